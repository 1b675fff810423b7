/*
 * Puts each message or question to the user as a modal box and hands the answer back to the
 * caller. The message methods differ in icon, buttons, default button and details, and all go
 * through ShowBox; InputText runs its own dialog by the same steps. Both first end the progress
 * window, so a caller that asks in the middle of a long task loses it, and later steps do nothing
 * until ProgressBegin is called again.
 */
#include "app/QtUserPort.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

#include "app/NameText.h"
#include "dialogs/DialogFocus.h"
#include "dialogs/RefusedField.h"

QWidget* QtUserPort::AskingWindow() const {
  // The progress window never asks.
  return ::AskingWindow(parent_, progress_.data());
}

QtUserPort::Answer QtUserPort::ShowBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                                       QMessageBox::StandardButtons buttons,
                                       QMessageBox::StandardButton defaultButton, const QString& details,
                                       FieldRef refused) {
  // A progress window left open would sit over the box and take its input.
  ProgressEnd();
  QWidget* asker = AskingWindow();
  // The text is left empty here because it may be set only after the plain format.
  QMessageBox box(icon, title, QString(), buttons, asker);
  // The model's texts are plain: a name such as "<b>" is shown as it is.
  box.setTextFormat(Qt::PlainText);
  box.setText(text);
  if (!details.isEmpty()) box.setDetailedText(details);
  box.setDefaultButton(defaultButton);
  if (refused.field) MarkRefusal(&box, refused);
  return static_cast<QMessageBox::StandardButton>(ExecAbove(box, asker));
}

void QtUserPort::Notify(const std::string& text) {
  ShowBox(QMessageBox::Information, QApplication::applicationName(), NameText::Shown(text), QMessageBox::Ok,
          QMessageBox::Ok);
}

void QtUserPort::Refuse(const std::string& text, FieldRef field) {
  ShowBox(QMessageBox::Information, QApplication::applicationName(), NameText::Shown(text), QMessageBox::Ok,
          QMessageBox::Ok, QString(), field);
}

bool QtUserPort::Confirm(const std::string& text, const std::string& title) {
  // Enter agrees, since OK is the default; Cancel and Escape both count as no.
  return ShowBox(QMessageBox::Question, QString::fromStdString(title), NameText::Shown(text),
                 QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok) == QMessageBox::Ok;
}

void QtUserPort::NotifyWithDetails(const std::string& text, const std::string& details) {
  ShowBox(QMessageBox::Information, QApplication::applicationName(), NameText::Shown(text), QMessageBox::Ok,
          QMessageBox::Ok, NameText::Shown(details));
}

bool QtUserPort::ConfirmWithDetails(const std::string& text, const std::string& title, const std::string& details) {
  return ShowBox(QMessageBox::Question, QString::fromStdString(title), NameText::Shown(text),
                 QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, NameText::Shown(details)) == QMessageBox::Ok;
}

// Cancel is the default button, so an unthinking Enter declines.
bool QtUserPort::ConfirmCancelFirst(const std::string& text, const std::string& title) {
  return ShowBox(QMessageBox::Question, QString::fromStdString(title), QString::fromStdString(text),
                 QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) == QMessageBox::Ok;
}

UserPort::SaveAnswer QtUserPort::AskToSave(const std::string& text, const std::string& title) {
  switch (ShowBox(QMessageBox::Question, QString::fromStdString(title), NameText::Shown(text),
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save)) {
    case QMessageBox::Save:
      return SaveAnswer::kSave;
    case QMessageBox::Discard:
      return SaveAnswer::kDiscard;
    // Escape and closing the box land here too, so nothing is saved or discarded without a clear
    // answer.
    default:
      return SaveAnswer::kCancel;
  }
}

std::optional<std::string> QtUserPort::InputText(const std::string& caption, const std::string& prompt,
                                                 const std::string& defaultText) {
  ProgressEnd();
  QWidget* asker = AskingWindow();
  QInputDialog box(asker);
  box.setWindowTitle(QString::fromStdString(caption));
  box.setLabelText(QString::fromStdString(prompt));
  box.setTextValue(NameText::Shown(defaultText));
  // A cancelled box gives nullopt, while OK on an empty field gives an empty string; callers can
  // tell them apart.
  if (ExecAbove(box, asker) != QDialog::Accepted) return std::nullopt;
  // A default text left unchanged comes back as the bytes it was shown from, even when they are
  // not UTF-8.
  return NameText::Bytes(box.textValue());
}

void QtUserPort::ProgressBegin(const std::string& caption, int maximum) {
  ProgressEnd();
  // The empty button text leaves out the Cancel button: the task cannot be stopped from here.
  progress_ = new QProgressDialog(QString::fromStdString(caption), QString(), 0, maximum, parent_);
  progress_->setWindowModality(Qt::WindowModal);
  // Shows the window at once; by default Qt waits to see whether the task takes long.
  progress_->setMinimumDuration(0);
  progress_->setValue(0);
}

void QtUserPort::ProgressStep(int position) {
  // For a modal window setValue also handles waiting events. Reaching the maximum, such as step
  // 100 of 100, resets and hides the window, but ProgressEnd is still needed to free it.
  if (progress_) progress_->setValue(position);
}

void QtUserPort::ProgressEnd() {
  if (progress_) {
    progress_->close();
    // Deletion waits for the event loop, as the dialog may still be handling an event. The pointer
    // is cleared at once, so a second call does nothing.
    progress_->deleteLater();
    progress_ = nullptr;
  }
}
