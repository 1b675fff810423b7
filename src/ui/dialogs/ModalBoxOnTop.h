#pragma once

#include <memory>

class QDialog;

// Keeps a modal box above every window of the program while it waits for
// its answer. The box blocks the mouse in the program's other windows, but
// the window manager still raises one of them when the user clicks its
// title bar (a viewer, the main window) and gives it the keyboard. Qt hands
// the keyboard of a blocked window on to the modal box by asking the window
// manager to activate the box, and the window manager raises the window it
// activates. Tied to the window that asked, though, the box would not be
// raised itself: a window manager raises a modal box's parent in its stead
// (openbox does), and the parent lies in the usual layer, under the viewers
// and the dialogs kept on top, so the box stayed under the clicked window
// and the program looked frozen. The box therefore belongs to no window of
// the program while it runs; it still blocks the whole program.
//
// A box that belongs to no window is minimised alone, and a window manager
// may offer it a minimise button whatever the box asks for (openbox does).
// A minimised box still blocks every window, and Qt hands the keyboard on
// only to a modal box that is shown: the program looked frozen, and a user
// without a task bar could not bring the box back. So while the box runs,
// it is shown, raised and given the keyboard again as soon as it is hidden
// by the window manager and any window of the program takes the keyboard
// (the user's click, Alt+Tab, the window manager handing the keyboard on)
// or a click or key. Qt delivers no input to a blocked window, so this is
// seen in the X server's own events. Lives as long as the box runs.
class ModalBoxOnTop final {
 public:
  explicit ModalBoxOnTop(QDialog& box);
  ~ModalBoxOnTop();
  ModalBoxOnTop(const ModalBoxOnTop&) = delete;
  ModalBoxOnTop& operator=(const ModalBoxOnTop&) = delete;

 private:
  class Watch;
  std::unique_ptr<Watch> watch_;
};
