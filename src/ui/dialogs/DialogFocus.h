#pragma once

#include <QObject>

class QDialog;
class QWidget;

// Where the program's dialogs and boxes open and where the keyboard goes.
//
// Many of the program's dialogs stay on top of other windows (the grid
// dialog, the plot window, the definition dialogs). A box shown in the usual
// layer (a message, file, colour, print or input box) opened under them,
// held the input, and the program looked frozen; every such box is run
// through ExecAbove. A modeless dialog opened from a menu or a tool button
// must take the keyboard, or typing and Escape go to the main window;
// DialogActivation makes every dialog the active window when it is shown,
// and when the window with the keyboard closes, gives it to the program's
// window on top (the dialog under a closed sub-dialog, the next viewer of a
// stack), where the window manager would hand it to the main window.

// The window the user works in: the modal box or dialog first, then the
// window the program has just asked to become active (the dialog a box has
// given the keyboard back to, before the window manager has done so), then
// the active window, else `fallback`. `never` is a window that never asks
// (a progress window).
QWidget* AskingWindow(QWidget* fallback, const QWidget* never = nullptr);

// Runs `box` modally above `asker`'s window, even when that window is kept on
// top of others, and gives that window the keyboard back once the box is
// answered. The box asks the window manager for no minimise or maximise
// button, and a message box is wide enough for its whole title. While it
// waits, the box comes back above any window of the program the user
// clicks, and comes back from minimised as soon as the user turns to the
// program again (ModalBoxOnTop); no window of the program is closed or
// freed (WindowsKeptWhileAsking). A message box that refused a field of
// that window by its name leaves the keyboard in that field, its text
// selected (FocusNamedField). `box` must have been made with `asker`'s
// window as its parent.
int ExecAbove(QDialog& box, QWidget* asker);

// Shows `window`, a window the program opens without waiting for it (a
// dialog, a viewer, a plot), above every window of the program that is open,
// also above the dialogs kept on top. As a box run through ExecAbove it goes
// into the top layer, where the window shown last lies above the others; a
// window left in the usual layer opened under a dialog kept on top and yet
// took the keyboard, so that a blind Return acted in a window the user could
// not see. Every such window of the program is shown through here.
void ShowAbove(QWidget* window);

// Makes `dialog` the active window with the keyboard in its first field: the
// widget the dialog chose itself, else the first input in its tab order.
void ActivateWithFocus(QDialog* dialog);

// Activates every dialog of the application (not Qt's own boxes, which are
// modal and run through ExecAbove) when it is shown, and the window on top
// when the window with the keyboard closes.
class DialogActivation final : public QObject {
 public:
  // Installed once; further calls do nothing.
  static void Install();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  using QObject::QObject;
};
