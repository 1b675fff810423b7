#include "dialogs/WindowsKeptWhileAsking.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEvent>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <unordered_set>
#include <utility>

namespace {

// A box that waits, with the windows that were there when it came: their
// handlers may be under it. A window made while it waits (a progress
// window) comes and goes freely, unless a later box keeps it.
struct Waiting {
  QPointer<QDialog> box;
  std::unordered_set<const QWidget*> windows;
};

// The boxes that wait, outermost first.
std::vector<Waiting> waiting;
// What was asked of the kept windows meanwhile, in the order asked.
std::vector<QPointer<QWidget>> closeAsked;
std::vector<QPointer<QWidget>> freeAsked;

void Remember(std::vector<QPointer<QWidget>>& list, QWidget* w) {
  if (std::none_of(list.begin(), list.end(), [w](const QPointer<QWidget>& p) { return p == w; })) list.emplace_back(w);
}

// A window of its own or a view in the main window's work area: what can
// be closed or freed as a whole. Pop-ups and tool tips come and go as the
// pointer moves.
bool IsWindowLike(const QWidget* w) {
  if (qobject_cast<const QMdiSubWindow*>(w)) return true;
  return w->isWindow() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip;
}

}  // namespace

class WindowsKeptWhileAsking::Filter final : public QObject {
 public:
  using QObject::QObject;

  static void Install() {
    static Filter* filter = nullptr;
    if (filter || !qApp) return;
    filter = new Filter(qApp);
    qApp->installEventFilter(filter);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type != QEvent::Close && type != QEvent::DeferredDelete) || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (!IsKept(w)) return false;
    if (type == QEvent::Close) {
      // Refused now: the window stays shown and whole; it closes once the
      // boxes are answered.
      event->ignore();
      Remember(closeAsked, w);
    } else {
      Remember(freeAsked, w);
    }
    return true;
  }
};

WindowsKeptWhileAsking::WindowsKeptWhileAsking(QDialog& box) {
  Filter::Install();
  Waiting frame{&box, {}};
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!IsWindowLike(top) || top == &box) continue;
    frame.windows.insert(top);
    for (const QMdiSubWindow* view : top->findChildren<QMdiSubWindow*>()) frame.windows.insert(view);
  }
  waiting.push_back(std::move(frame));
}

WindowsKeptWhileAsking::~WindowsKeptWhileAsking() {
  if (!waiting.empty()) waiting.pop_back();
  // Boxes freed without running to their end leave no trace.
  while (!waiting.empty() && !waiting.back().box) waiting.pop_back();
  if (!waiting.empty()) return;
  // The last box is answered; the handler that asked goes on. What was
  // asked meanwhile is done once it has returned to the event loop (or,
  // should it ask again first, once that box is answered too).
  for (const QPointer<QWidget>& w : std::exchange(closeAsked, {}))
    if (w) QTimer::singleShot(0, w.data(), [w] {
        if (w) w->close();
      });
  for (const QPointer<QWidget>& w : std::exchange(freeAsked, {}))
    if (w) w->deleteLater();
}

bool WindowsKeptWhileAsking::IsKept(const QWidget* window) {
  if (waiting.empty() || !window || !IsWindowLike(window)) return false;
  // The innermost box answers by closing, and so do the boxes it asks
  // itself (a file dialog's question); the boxes under it wait.
  const QDialog* innermost = waiting.back().box.data();
  if (!innermost) return false;
  for (const QWidget* w = window; w; w = w->parentWidget())
    if (w == innermost) return false;
  if (window == QApplication::activeModalWidget()) return false;
  return std::any_of(waiting.begin(), waiting.end(), [window](const Waiting& w) { return w.windows.count(window) > 0; });
}
