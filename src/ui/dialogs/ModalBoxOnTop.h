#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>

class QDialog;

// Keeps a modal box above every window of the program while it waits for
// its answer. The box blocks the mouse in the program's other windows, but
// the window manager still raises one of them when the user clicks its
// title bar (a viewer, the main window): the window then lay over the box,
// the box kept the keyboard, and the program looked frozen. On X11 the
// window manager's changes of stacking and of the active window are
// watched; whenever another window of the program has come above the box,
// the box is raised and made active again. Lives as long as the box runs.
class ModalBoxOnTop final : public QAbstractNativeEventFilter {
 public:
  explicit ModalBoxOnTop(QDialog& box);
  ~ModalBoxOnTop() override;
  ModalBoxOnTop(const ModalBoxOnTop&) = delete;
  ModalBoxOnTop& operator=(const ModalBoxOnTop&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  // Looks once the events at hand are handled: one look for a burst.
  void CheckSoon();
  void Check();

  QPointer<QDialog> box_;
  // Owns the pending look, which goes with this object.
  QObject context_;
  bool checkPending_ = false;
  unsigned stackingAtom_ = 0;
  unsigned activeAtom_ = 0;
};
