#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <string>
#include <vector>

// Helpers for tests that let the real message boxes of the program open and
// answer them as a user would, and that read the window stacking of the X
// server (the window manager's _NET_CLIENT_LIST_STACKING, bottom first).

// True when a window manager has announced itself on the display.
inline bool WindowManagerRunning() {
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
  if (!xprop.waitForFinished(5000)) return false;
  return QString::fromLatin1(xprop.readAllStandardOutput()).contains(QStringLiteral("window id"));
}

// The client windows the window manager stacks, bottom first.
inline std::vector<WId> StackingOrder() {
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
  std::vector<WId> order;
  if (!xprop.waitForFinished(5000)) return order;
  const QString text = QString::fromLatin1(xprop.readAllStandardOutput());
  static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
  for (const QRegularExpressionMatch& m : hex.globalMatch(text)) order.push_back(m.captured(0).toULong(nullptr, 16));
  return order;
}

// The position of `w`'s window in the stacking order, or -1.
inline int StackingPosition(const std::vector<WId>& order, const QWidget* w) {
  for (std::size_t i = 0; i < order.size(); ++i)
    if (order[i] == w->winId()) return static_cast<int>(i);
  return -1;
}

// Waits (at most 5 s, on the event loop) until `ready` holds.
inline bool WaitFor(const std::function<bool()>& ready) {
  return QTest::qWaitFor(ready, 5000);
}

// True once `box` is as the user sees it: its window is on the screen and
// its buttons have their places. A box is shown at a first size and laid out
// again once the window manager has placed it; a button clicked before that
// (no height yet) misses the click, as a user could not click it either.
inline bool ReadyForTheUser(const QWidget* box) {
  const QWindow* window = box->windowHandle();
  if (!box->isVisible() || !window || !window->isExposed()) return false;
  for (const QAbstractButton* button : box->findChildren<QAbstractButton*>())
    if (button->isVisible() && button->rect().isEmpty()) return false;
  return true;
}

// Runs `onBox` on each window of type Box (a message box, a file dialog)
// the program opens while `body` runs, once it is ready for the user; `onBox`
// must answer (close) it. Where `accepts` is given, only the windows it
// accepts are handled. Returns how many were handled.
template <class Box>
int WithBoxes(const std::function<void()>& body, const std::function<void(Box*)>& onBox,
              const std::function<bool(Box*)>& accepts = nullptr) {
  int handled = 0;
  QTimer poll;
  poll.setInterval(10);
  bool busy = false;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (busy) return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<Box*>(w);
      if (!box || !ReadyForTheUser(box) || (accepts && !accepts(box))) continue;
      busy = true;
      ++handled;
      onBox(box);
      busy = false;
      return;
    }
  });
  poll.start();
  body();
  poll.stop();
  return handled;
}

inline int WithMessageBoxes(const std::function<void()>& body, const std::function<void(QMessageBox*)>& onBox) {
  return WithBoxes<QMessageBox>(body, onBox);
}

// The user's answer to a message box: a click on its default button; a box
// without one is closed.
inline void ClickDefaultButton(QMessageBox* box) {
  if (box->defaultButton())
    QTest::mouseClick(box->defaultButton(), Qt::LeftButton);
  else
    box->reject();
}

// Runs `body` and answers each message box it opens with ClickDefaultButton;
// gives the boxes' texts in order.
inline std::vector<std::string> AnswerWithDefaultButtons(const std::function<void()>& body) {
  std::vector<std::string> seen;
  WithMessageBoxes(body, [&](QMessageBox* box) {
    seen.push_back(box->text().toStdString());
    ClickDefaultButton(box);
  });
  return seen;
}

// The window the window manager has made active (_NET_ACTIVE_WINDOW), or 0.
inline WId ActiveWindowOfManager() {
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
  if (!xprop.waitForFinished(5000)) return 0;
  static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
  const QRegularExpressionMatch m = hex.match(QString::fromLatin1(xprop.readAllStandardOutput()));
  return m.hasMatch() ? m.captured(0).toULong(nullptr, 16) : 0;
}

// True once `window` is the active window both for the window manager and
// for the application, so that the keys the user types go to it.
inline bool WaitUntilActive(QWidget* window) {
  return WaitFor([&] {
    return QApplication::activeWindow() == window && ActiveWindowOfManager() == window->winId();
  });
}

// True when xdotool, which presses keys and the mouse button through the X
// server as a user does, is installed.
inline bool XdotoolPresent() {
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("version")});
  return xdotool.waitForFinished(5000) && xdotool.exitCode() == 0;
}

// A click of the left mouse button at `point` of `w` (in `w`'s own
// coordinates) on the screen: it reaches whichever window the window manager
// has stacked there.
inline bool ClickOnScreenAt(const QWidget* w, QPoint point) {
  // The point is given relative to `w`'s window as the X server has it
  // placed now: a box just shown may still be on its way to where the
  // window manager puts it, and the application learns its new place only
  // after the move, so a point taken from the application's idea of it
  // could lie where the box was a moment before.
  const QWidget* window = w->window();
  const QPoint at = w->mapTo(window, point);
  QProcess xdotool;
  // The requests reach the server in order: the click lands where the
  // pointer was moved (no --sync, which waits for ever when the pointer is
  // there already).
  xdotool.start(QStringLiteral("xdotool"),
                {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window->winId()),
                 QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
  return xdotool.waitForFinished(5000) && xdotool.exitCode() == 0;
}

// A click of the left mouse button at the centre of `w` on the screen.
inline bool ClickOnScreen(const QWidget* w) { return ClickOnScreenAt(w, w->rect().center()); }

// A key (an X key name: "Return", "KP_Enter", "Escape") pressed on the
// keyboard: it reaches the window that has the X input focus.
inline bool PressKeyOnScreen(const char* key) {
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(key)});
  return xdotool.waitForFinished(5000) && xdotool.exitCode() == 0;
}

// Text typed on the keyboard: it reaches the window that has the X input
// focus.
inline bool TypeOnScreen(const QString& text) {
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("type"), text});
  return xdotool.waitForFinished(5000) && xdotool.exitCode() == 0;
}
