#include "app/QtUserPort.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace {

// The window the user works in asked: a modal window, else the active one
// (a dialog that stays on top of the main window), else the main window. A
// box owned by it stands above it.
QWidget* Asker(QWidget* fallback) {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  return fallback;
}

}  // namespace

void QtUserPort::Notify(const std::string& text) {
  QMessageBox::information(Asker(parent_), QApplication::applicationName(), QString::fromStdString(text));
}

bool QtUserPort::Confirm(const std::string& text, const std::string& title) {
  return QMessageBox::question(Asker(parent_), QString::fromStdString(title), QString::fromStdString(text),
                               QMessageBox::Ok | QMessageBox::Cancel,
                               QMessageBox::Ok) == QMessageBox::Ok;
}

std::string QtUserPort::InputText(const std::string& caption, const std::string& prompt,
                                  const std::string& defaultText) {
  bool ok = false;
  const QString text = QInputDialog::getText(Asker(parent_), QString::fromStdString(caption), QString::fromStdString(prompt),
                                             QLineEdit::Normal, QString::fromStdString(defaultText), &ok);
  return ok ? text.toStdString() : defaultText;
}

void QtUserPort::ProgressBegin(const std::string& caption, int maximum) {
  ProgressEnd();
  progress_ = new QProgressDialog(QString::fromStdString(caption), QString(), 0, maximum, parent_);
  progress_->setWindowModality(Qt::WindowModal);
  progress_->setMinimumDuration(0);
  progress_->setValue(0);
}

void QtUserPort::ProgressStep(int position) {
  if (progress_) progress_->setValue(position);
}

void QtUserPort::ProgressEnd() {
  if (progress_) {
    progress_->close();
    progress_->deleteLater();
    progress_ = nullptr;
  }
}
