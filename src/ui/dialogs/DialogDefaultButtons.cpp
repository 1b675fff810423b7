/*
 * Decides which push button of a dialog answers Enter, each time the dialog is shown. A filter on
 * the application object sees the Show events and hands each dialog to Apply, which rewrites the
 * default flags of its buttons. The mark for dialogs that keep Enter in their fields is a dynamic
 * property on the dialog, read only in Apply, so it must be set before the dialog is shown.
 */
#include "dialogs/DialogDefaultButtons.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPushButton>

namespace {

const char* const kEnterToEdits = "enterStaysInEdits";

// The button text without its mnemonic marks.
QString Plain(const QPushButton* button) {
  QString text = button->text();
  text.remove(QLatin1Char('&'));
  return text.trimmed();
}

}  // namespace

void DialogDefaultButtons::Install() {
  static DialogDefaultButtons* filter = nullptr;
  // Without an application object nothing is stored, so a later call can still install the filter.
  if (filter || !qApp) return;
  filter = new DialogDefaultButtons(qApp);
  qApp->installEventFilter(filter);
}

void DialogDefaultButtons::Apply(QDialog* dialog) {
  if (IsStandardDialog(dialog)) return;
  // The dialog's own buttons: those inside a nested dialog belong to it.
  QList<QPushButton*> buttons;
  for (QPushButton* b : dialog->findChildren<QPushButton*>()) {
    QWidget* owner = b->parentWidget();
    while (owner && !qobject_cast<QDialog*>(owner)) owner = owner->parentWidget();
    if (owner == dialog) buttons.push_back(b);
  }
  // OK, else Apply; of several, the first the user can see.
  QPushButton* chosen = nullptr;
  // A hidden match is kept only until a later one with the same text replaces it. Any OK, even a
  // hidden one, ends the search before Apply is tried.
  for (const char* text : {"OK", "Apply"}) {
    if (LeavesEnterToEdits(dialog)) break;
    for (QPushButton* b : buttons)
      if (Plain(b).compare(QLatin1String(text), Qt::CaseInsensitive) == 0 &&
          (!chosen || !chosen->isVisibleTo(dialog)))
        chosen = b;
    if (chosen) break;
  }
  // Both flags are cleared on the other buttons, since an auto-default button becomes the default
  // when it gets the focus.
  for (QPushButton* b : buttons) {
    b->setAutoDefault(b == chosen);
    b->setDefault(b == chosen);
  }
}

void DialogDefaultButtons::LeaveEnterToEdits(QDialog* dialog) { dialog->setProperty(kEnterToEdits, true); }

bool DialogDefaultButtons::LeavesEnterToEdits(const QDialog* dialog) {
  return dialog->property(kEnterToEdits).toBool();
}

bool DialogDefaultButtons::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && watched->isWidgetType()) {
    if (auto* dialog = qobject_cast<QDialog*>(watched)) Apply(dialog);
  }
  return QObject::eventFilter(watched, event);
}

bool DialogDefaultButtons::IsStandardDialog(const QDialog* dialog) {
  // Matching by class name through the meta-object covers subclasses too and needs none of these
  // classes' headers.
  for (const char* kind : {"QMessageBox", "QInputDialog", "QFileDialog", "QProgressDialog", "QColorDialog",
                           "QFontDialog", "QErrorMessage", "QWizard", "QAbstractPrintDialog", "QPageSetupDialog",
                           "QPrintPreviewDialog"})
    if (dialog->inherits(kind)) return true;
  return false;
}
