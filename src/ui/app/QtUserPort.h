#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>

#include "util/CancelFirstQuestion.h"
#include "util/UserPort.h"

class QWidget;

// Tells and asks the user through message boxes, input boxes and a progress
// dialog. Every box is shown above the window that asked (the modal or
// active window, else the main window) and ends a progress window first.
class QtUserPort final : public UserPort, public CancelFirstQuestion {
 public:
  explicit QtUserPort(QWidget* parent = nullptr) : parent_(parent) {}

  void Notify(const std::string& text) override;
  bool Confirm(const std::string& text, const std::string& title) override;
  void NotifyWithDetails(const std::string& text, const std::string& details) override;
  bool ConfirmWithDetails(const std::string& text, const std::string& title, const std::string& details) override;
  void Refuse(const std::string& text, FieldRef field) override;
  bool ConfirmCancelFirst(const std::string& text, const std::string& title) override;
  SaveAnswer AskToSave(const std::string& text, const std::string& title) override;
  std::optional<std::string> InputText(const std::string& caption, const std::string& prompt,
                                       const std::string& defaultText) override;
  void ProgressBegin(const std::string& caption, int maximum) override;
  void ProgressStep(int position) override;
  void ProgressEnd() override;

 private:
  using Answer = QMessageBox::StandardButton;
  QWidget* AskingWindow() const;
  // `details` (when not empty) is the part of the box the user unfolds.
  Answer ShowBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                 QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
                 const QString& details = QString(), FieldRef refused = {});

  QWidget* parent_;
  QPointer<QProgressDialog> progress_;
};
