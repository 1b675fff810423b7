#include "dialogs/DialogFocus.h"
#include "dialogs/DialogDefaultButtons.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>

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

}  // namespace

QWidget* AskingWindow(QWidget* fallback, const QWidget* never) {
  for (QWidget* w : {QApplication::activeModalWidget(), QApplication::activeWindow()})
    if (w && w != never && w->isVisible()) return w;
  return fallback;
}

int ExecAbove(QDialog& box, QWidget* asker) {
  QPointer<QWidget> window = asker ? asker->window() : nullptr;
  // In the top layer, where the dialogs kept on top are: the newest window
  // there, the box lies above them all.
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  const int answer = box.exec();
  // The window manager hands the keyboard to whichever window it likes once
  // the box has gone (often the main window); the window that asked goes on.
  if (window && window->isVisible()) window->activateWindow();
  return answer;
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
  dialog->activateWindow();
}

void DialogActivation::Install() {
  static DialogActivation* filter = nullptr;
  if (filter || !qApp) return;
  filter = new DialogActivation(qApp);
  qApp->installEventFilter(filter);
}

bool DialogActivation::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && watched->isWidgetType()) {
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (dialog && dialog->isWindow() && !DialogDefaultButtons::IsStandardDialog(dialog) &&
        !dialog->testAttribute(Qt::WA_ShowWithoutActivating))
      ActivateWithFocus(dialog);
  }
  return QObject::eventFilter(watched, event);
}
