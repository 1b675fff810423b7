#include "dialogs/ModelResetClose.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace {

// A window of its own (not a menu, pop-up, tool tip or splash picture) that
// no command is waiting on.
bool IsModelWindow(const QWidget* w, const QWidget* mainWindow) {
  if (w == mainWindow || !w->isWindow() || w->windowModality() != Qt::NonModal) return false;
  switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Tool:
      return true;
    default:
      return false;
  }
}

}  // namespace

void CloseModelWindows(const QWidget* mainWindow) {
  // Taken first: a window closing may close or free another.
  std::vector<QPointer<QWidget>> windows;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (IsModelWindow(w, mainWindow)) windows.emplace_back(w);
  for (const QPointer<QWidget>& w : windows)
    if (w) w->close();
}
