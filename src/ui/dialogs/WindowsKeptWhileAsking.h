#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

class QDialog;
class QEvent;
class QWidget;

// Keeps every window of the program alive while a box waits for its answer.
// A box runs in a loop of its own, inside the handler that asked (a
// dialog's OK, a command of the main window); events still reach the other
// windows there: a screen reader presses a button through its accessibility
// action, a timer or Close All closes the modeless dialogs. A window freed
// in that loop was freed under the handler still running in it, and the
// program aborted on the next click. So while a box waits, a window (or a
// view inside the main window) asked to close or to be freed stays as it
// is; once the last box is answered, it closes or goes, after the handler
// has returned. The box itself closes as asked: that is its answer.
class WindowsKeptWhileAsking final {
 public:
  // Keeps the windows while `box` runs.
  explicit WindowsKeptWhileAsking(QDialog& box);
  ~WindowsKeptWhileAsking();
  WindowsKeptWhileAsking(const WindowsKeptWhileAsking&) = delete;
  WindowsKeptWhileAsking& operator=(const WindowsKeptWhileAsking&) = delete;

  // True while some box waits and `window` is kept.
  static bool IsKept(const QWidget* window);

 private:
  class Filter;
};
