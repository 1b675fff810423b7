/*
 * Builds the solver's full path from the chosen folder and starts a program detached, returning
 * whether the start succeeded.
 */
#include "analysis/SolverProcessLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStringList>

std::string SolverProcessLauncher::SolverPath() const {
  const QString dir = folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
  // cleanPath drops a trailing slash, so "bin/" and "bin" both give "bin/vortan".
  return (QDir::cleanPath(dir) + QLatin1Char('/') + QLatin1String(kSolverName)).toStdString();
}

bool SolverProcessLauncher::StartDetached(const std::string& program, const std::string& argument) {
  // No working folder: the solver starts in the program's current folder.
  return QProcess::startDetached(QString::fromStdString(program), QStringList{QString::fromStdString(argument)});
}
