#pragma once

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
// the program while it runs; it still blocks the whole program. Lives as
// long as the box runs.
class ModalBoxOnTop final {
 public:
  explicit ModalBoxOnTop(QDialog& box);
  ModalBoxOnTop(const ModalBoxOnTop&) = delete;
  ModalBoxOnTop& operator=(const ModalBoxOnTop&) = delete;
};
