#include "dialogs/StandardBoxes.h"

#include <QColorDialog>
#include <QFileDialog>

#include "dialogs/DialogFocus.h"

namespace {

QWidget* WindowOf(QWidget* asker) { return asker ? asker->window() : AskingWindow(nullptr); }

QString ChooseFile(QWidget* asker, const QString& caption, const QString& filter, QFileDialog::AcceptMode mode,
                   const QString& defaultSuffix) {
  QWidget* window = WindowOf(asker);
  QFileDialog dialog(window, caption, QString(), filter);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (!defaultSuffix.isEmpty()) dialog.setDefaultSuffix(defaultSuffix);
  if (ExecAbove(dialog, window) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().front();
}

}  // namespace

QString ChooseFileToOpen(QWidget* asker, const QString& caption, const QString& filter) {
  return ChooseFile(asker, caption, filter, QFileDialog::AcceptOpen, QString());
}

QString ChooseFileToSave(QWidget* asker, const QString& caption, const QString& filter,
                         const QString& defaultSuffix) {
  return ChooseFile(asker, caption, filter, QFileDialog::AcceptSave, defaultSuffix);
}

QColor ChooseColour(QWidget* asker, const QColor& start) {
  QWidget* window = WindowOf(asker);
  QColorDialog dialog(start, window);
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  return ExecAbove(dialog, window) == QDialog::Accepted ? dialog.selectedColor() : QColor();
}
