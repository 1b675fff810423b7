#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "app/TMainForm.h"

// The item reached through `path` (menu texts, then the item's text) in
// `menu`, or null.
inline QAction* ItemAt(QMenu* menu, std::initializer_list<const char*> path) {
  QAction* found = nullptr;
  for (const char* text : path) {
    if (!menu) return nullptr;
    found = nullptr;
    for (QAction* a : menu->actions())
      if (a->text() == QString::fromLatin1(text)) found = a;
    if (!found) return nullptr;
    menu = found->menu();
  }
  return found;
}

// The top-level menu of the menu bar with that title.
inline QMenu* MenuOf(TMainForm& form, const char* title) {
  for (QAction* a : form.menuBar()->actions())
    if (a->text() == QString::fromLatin1(title)) return a->menu();
  return nullptr;
}

// The window's action with that text that opens no menu (a tool button), or
// null.
inline QAction* ToolAction(TMainForm& form, const char* text) {
  for (QAction* a : form.findChildren<QAction*>())
    if (a->text() == QString::fromLatin1(text) && !a->menu()) return a;
  return nullptr;
}

// The item reached from `menu` through path[first], path[first + 1], …, or
// null.
inline QAction* ItemOnPath(QMenu* menu, const std::vector<const char*>& path, std::size_t first = 0) {
  QAction* found = nullptr;
  for (std::size_t i = first; i < path.size(); ++i) {
    if (!menu) return nullptr;
    found = nullptr;
    for (QAction* a : menu->actions())
      if (a->text() == QString::fromLatin1(path[i])) found = a;
    if (!found) return nullptr;
    menu = found->menu();
  }
  return found;
}
