#pragma once

#include <QObject>

class QDialog;

// Enter in a dialog's edit field confirms the dialog: OK (or Apply where a
// dialog has no OK) is its default button, and no other button (a preset
// such as "Fixed" or a pin choice) takes Enter. Qt makes every push button
// of a dialog an auto-default button, so that Enter pressed the first of
// them, often a preset that undid what the user had typed.
class DialogDefaultButtons final : public QObject {
 public:
  // Watches every dialog of the application and sets its buttons when it is
  // shown. Installed once; further calls do nothing.
  static void Install();
  // Makes OK, else Apply, the only button of `dialog` that takes Enter; a
  // dialog with neither lets no button take it. Qt's own standard dialogs
  // (message, input, file, progress, print boxes) keep their buttons.
  static void Apply(QDialog* dialog);
  // Marks a dialog whose edit fields take Enter themselves (a table of
  // cells that Enter confirms one by one): no button takes Enter there.
  static void LeaveEnterToEdits(QDialog* dialog);
  static bool LeavesEnterToEdits(const QDialog* dialog);
  // One of Qt's own standard dialogs (message, input, file, colour, font,
  // progress, print boxes), which keep their own buttons and focus.
  static bool IsStandardDialog(const QDialog* dialog);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using QObject::QObject;
};
