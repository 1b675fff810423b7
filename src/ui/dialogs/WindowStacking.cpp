/*
 * Finds which of the program's own windows lies highest by matching the X server's window list
 * against Qt's top-level widgets. TopmostWindow gathers the candidates that pass TakesKeyboard,
 * hands one of their ids to StackingOrder, and walks the returned list from its end. Without
 * KELMIR_HAVE_XCB the list stays empty, so the search ends in null.
 */
#include "dialogs/WindowStacking.h"

#include <QApplication>
#include <QGuiApplication>
#include <cstdlib>
#include <unordered_map>

#ifdef KELMIR_HAVE_XCB
#include <xcb/xcb.h>
#endif

bool TakesKeyboard(const QWidget* w) {
  if (!w->isWindow() || !w->isVisible() || w->isMinimized() || w->testAttribute(Qt::WA_ShowWithoutActivating) ||
      (w->windowFlags() & Qt::WindowDoesNotAcceptFocus))
    return false;
  switch (w->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
      return false;
    default:
      return true;
  }
}

std::vector<WId> StackingOrder([[maybe_unused]] WId any) {
  std::vector<WId> order;
#ifdef KELMIR_HAVE_XCB
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return order;
  static const char kName[] = "_NET_CLIENT_LIST_STACKING";
  // Both requests go out before either reply is awaited, which saves a round trip. The 1 asks for
  // an existing atom only, so a name nobody has registered comes back as XCB_ATOM_NONE.
  const xcb_intern_atom_cookie_t atomCookie = xcb_intern_atom(c, 1, sizeof kName - 1, kName);
  const xcb_query_tree_cookie_t treeCookie = xcb_query_tree(c, static_cast<xcb_window_t>(any));
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, atomCookie, nullptr);
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, treeCookie, nullptr);
  if (atom && tree && atom->atom != XCB_ATOM_NONE) {
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(c, 0, tree->root, atom->atom, XCB_ATOM_WINDOW, 0, 1u << 16);
    if (xcb_get_property_reply_t* list = xcb_get_property_reply(c, cookie, nullptr)) {
      if (list->format == 32) {
        const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(list));
        // The length is in bytes and an id takes four: 12 bytes give 3 windows.
        order.assign(ids, ids + xcb_get_property_value_length(list) / 4);
      }
      std::free(list);
    }
  }
  std::free(atom);
  std::free(tree);
#endif
  return order;
}

QWidget* TopmostWindow() {
  std::unordered_map<WId, QWidget*> ours;
  // internalWinId is 0 for a widget without a native window, where winId would create one.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (TakesKeyboard(w) && w->internalWinId()) ours.emplace(w->internalWinId(), w);
  if (ours.empty()) return nullptr;
  const std::vector<WId> order = StackingOrder(ours.begin()->first);
  for (auto it = order.rbegin(); it != order.rend(); ++it)
    if (auto found = ours.find(*it); found != ours.end()) return found->second;
  return nullptr;
}
