#include "dialogs/DialogFocus.h"

#include "dialogs/BoxFitsScreen.h"
#include "dialogs/DialogDefaultButtons.h"
#include "dialogs/ModalBoxOnTop.h"
#include "dialogs/RefusedField.h"
#include "dialogs/WindowStacking.h"
#include "dialogs/WindowsKeptWhileAsking.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <algorithm>

namespace {

// A widget the user types into or picks from.
bool IsInput(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
         qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

// Any widget that takes the keyboard other than a button, a tab or a scroll
// bar (a check box, a radio button, a slider).
bool IsOtherField(const QWidget* w) {
  return !qobject_cast<const QPushButton*>(w) && !qobject_cast<const QToolButton*>(w) &&
         !qobject_cast<const QTabBar*>(w) && !qobject_cast<const QScrollBar*>(w);
}

// The first widget of `dialog`'s tab order that `accepts`, that the user can
// reach (shown, enabled, taking Tab) and that belongs to `dialog` itself.
QWidget* FirstInTabOrder(QDialog* dialog, bool (*accepts)(const QWidget*)) {
  for (QWidget* w = dialog->nextInFocusChain(); w && w != dialog; w = w->nextInFocusChain()) {
    if (w->window() != dialog || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() ||
        !w->isVisibleTo(dialog))
      continue;
    if (accepts(w)) return w;
  }
  return nullptr;
}

// The window the program has last asked the window manager to make active,
// until the window manager has done so, for at most a second. The answer
// comes later: when a box has closed, the window manager first hands the
// keyboard to a window of its choice (often the main window), or to none,
// and a box asked for before the answer came would belong to that window
// and lie under the dialog, which the window manager then raises. When the
// request follows a closed window, the window manager may also make its own
// choice after it has granted the request (it had not yet learnt that the
// window was gone): the request is then made once more. Any other change of
// the active window (the user's click or keys, another program) ends the
// wait.
QPointer<QWidget> awaited;
QElapsedTimer awaitedSince;
bool awaitedGranted = false;
int awaitedRetries = 0;
constexpr qint64 kAwaitedMs = 1000;

QWidget* Awaited() {
  if (awaited && awaitedSince.elapsed() > kAwaitedMs) awaited = nullptr;
  return awaited.data();
}

// The window that had the keyboard last. Qt forgets the active window as
// soon as it hides it, before the hide is told.
QPointer<QWidget> lastActive;

void RequestActivation(QWidget* window) {
  // Asked of the window itself: QWidget::activateWindow does nothing while
  // Qt still counts a window active through the box just closed over it.
  if (QWindow* handle = window->windowHandle())
    handle->requestActivate();
  else
    window->activateWindow();
}

// `afterClose`: asked for because a window has just closed, so that the
// window manager makes a choice of its own as well.
void Activate(QWidget* window, bool afterClose) {
  awaited = window;
  awaitedSince.start();
  awaitedGranted = false;
  awaitedRetries = afterClose ? 1 : 0;
  RequestActivation(window);
}

// `active` has become the active window.
void Activated(QWidget* active) {
  lastActive = active;
  QWidget* wanted = Awaited();
  if (!wanted) return;
  if (active == wanted) {
    awaitedGranted = true;
    return;
  }
  if (awaitedRetries <= 0 || QApplication::activeModalWidget()) {
    awaited = nullptr;
    return;
  }
  --awaitedRetries;
  awaitedGranted = false;
  QTimer::singleShot(0, qApp, [] {
    QWidget* still = Awaited();
    if (still && still->isVisible() && QApplication::activeWindow() != still) RequestActivation(still);
  });
}

// The window the program waits to see active, while it is not.
QWidget* Pending() {
  QWidget* wanted = Awaited();
  return wanted && !awaitedGranted ? wanted : nullptr;
}

// Once the window with the keyboard has closed, the window manager gives
// the keyboard to a window of its choice: the main window, or none, rather
// than a tool window or a dialog kept on top. The window the user sees on
// top of the program's windows takes it: the dialog that opened the closed
// one, or the next of a stack of viewers.
void ActivateTopmostSoon() {
  static bool pending = false;
  if (pending) return;
  pending = true;
  QTimer::singleShot(0, qApp, [] {
    pending = false;
    // A modal box gives the keyboard back itself when answered.
    if (QApplication::activeModalWidget()) return;
    QWidget* top = TopmostWindow();
    if (top && top != QApplication::activeWindow()) Activate(top, true);
  });
}

// A message box makes itself as wide as its text needs and leaves 50 pixels
// beside its title for the window manager's icon and buttons; a window
// manager draws up to four of them (openbox draws minimise and maximise
// too, greyed where the box does not allow them), and a narrow box's title
// was cut ("Pleas...note!"). The box is made wide enough for its title in
// bold beside six squares of the title bar's height (the icon, three
// buttons, the room around the title and the frame), up to half the screen.
void MakeRoomForTitle(QMessageBox& box) {
  auto* buttons = box.findChild<QDialogButtonBox*>();
  if (!buttons || !box.layout()) return;
  QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
  titleFont.setBold(true);
  const QFontMetrics metrics(titleFont);
  const int titleBarHeight = metrics.height() + 8;
  int width = metrics.horizontalAdvance(box.windowTitle()) + 6 * titleBarHeight;
  if (const QScreen* screen = box.screen()) width = std::min(width, screen->availableGeometry().width() / 2);
  const QMargins margins = box.layout()->contentsMargins();
  buttons->setMinimumWidth(std::max(buttons->minimumWidth(), width - margins.left() - margins.right()));
}

}  // namespace

QWidget* AskingWindow(QWidget* fallback, const QWidget* never) {
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != never && modal->isVisible())
    return modal;
  if (QWidget* wanted = Pending(); wanted && wanted != never && wanted->isVisible()) return wanted;
  if (QWidget* active = QApplication::activeWindow(); active && active != never && active->isVisible())
    return active;
  return fallback;
}

int ExecAbove(QDialog& box, QWidget* asker) {
  QPointer<QWidget> window = asker ? asker->window() : nullptr;
  // In the top layer, where the dialogs kept on top are: the newest window
  // there, the box lies above them all. A title, a menu and a close button,
  // and no minimise or maximise: a box that waits for its answer is not put
  // away (a window manager that offers minimise all the same finds the box
  // brought back, see ModalBoxOnTop).
  const Qt::WindowFlags titleAndClose = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                        Qt::WindowStaysOnTopHint;
  box.setWindowFlags((box.windowFlags() | titleAndClose) & ~Qt::WindowMinMaxButtonsHint);
  if (auto* message = qobject_cast<QMessageBox*>(&box)) {
    MakeRoomForTitle(*message);
    FitBoxToScreen(*message);
  }
  int answer = 0;
  {
    // The box stays above the program's windows the user clicks, and no
    // window is freed under the handler waiting for the answer.
    const WindowsKeptWhileAsking kept(box);
    const ModalBoxOnTop onTop(box);
    answer = box.exec();
  }
  // The window manager hands the keyboard to whichever window it likes once
  // the box has gone (often the main window); the window that asked goes on.
  if (window && window->isVisible()) {
    Activate(window, true);
    // A box that refused a field by its name leaves the keyboard there.
    if (auto* message = qobject_cast<QMessageBox*>(&box); message && !FocusRefusedField(window, message))
      FocusNamedField(window, message->text());
  }
  return answer;
}

void ShowAbove(QWidget* window) {
  // Set before the window is first shown: on a shown window the change of
  // flags hides it, and show() below shows it again.
  if (!(window->windowFlags() & Qt::WindowStaysOnTopHint)) window->setWindowFlag(Qt::WindowStaysOnTopHint);
  window->show();
  window->raise();
}

void ActivateWithFocus(QDialog* dialog) {
  if (!dialog->focusWidget()) {
    QWidget* first = FirstInTabOrder(dialog, IsInput);
    if (!first) first = FirstInTabOrder(dialog, IsOtherField);
    if (first) first->setFocus(Qt::ActiveWindowFocusReason);
  }
  dialog->raise();
  // Before the window manager has mapped the dialog, Qt keeps the request
  // and makes it once the dialog is mapped.
  Activate(dialog, false);
}

void DialogActivation::Install() {
  static DialogActivation* filter = nullptr;
  if (filter || !qApp) return;
  filter = new DialogActivation(qApp);
  qApp->installEventFilter(filter);
}

bool DialogActivation::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
      if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow() &&
                                                            !DialogDefaultButtons::IsStandardDialog(dialog) &&
                                                            !dialog->testAttribute(Qt::WA_ShowWithoutActivating))
        ActivateWithFocus(dialog);
      break;
    case QEvent::Hide:
      // A window with the keyboard (or about to have it) closes; a modal
      // box is left to ExecAbove, which knows the window that asked.
      if (auto* window = qobject_cast<QWidget*>(watched);
          window && window->isWindow() && !window->isModal() && window->windowType() != Qt::Popup &&
          window->windowType() != Qt::ToolTip &&
          (window == lastActive.data() || window == Pending()))
        ActivateTopmostSoon();
      break;
    case QEvent::WindowActivate:
      if (QWidget* active = QApplication::activeWindow(); active && watched == active) Activated(active);
      break;
    case QEvent::MouseButtonPress:
      // The user picks a window: the keyboard goes where the user clicked.
      if (auto* w = qobject_cast<QWidget*>(watched); w && w->window() != awaited.data()) awaited = nullptr;
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
