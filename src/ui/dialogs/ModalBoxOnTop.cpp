#include "dialogs/ModalBoxOnTop.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <cstdlib>

#include "dialogs/WindowStacking.h"

#ifdef KELMIR_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace {

#ifdef KELMIR_HAVE_XCB
xcb_connection_t* Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name, std::size_t length) {
  const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 1, static_cast<uint16_t>(length), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
  const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
  std::free(reply);
  return atom;
}

// The window manager announces its changes of stacking and of the active
// window as property changes of the root window: the program listens to
// them (adding to, never replacing, what it listens to already).
void ListenToRootProperties(xcb_connection_t* c, xcb_window_t window) {
  const xcb_query_tree_cookie_t treeCookie = xcb_query_tree(c, window);
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, treeCookie, nullptr);
  if (!tree) return;
  const xcb_window_t root = tree->root;
  std::free(tree);
  const xcb_get_window_attributes_cookie_t cookie = xcb_get_window_attributes(c, root);
  xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(c, cookie, nullptr);
  if (!attributes) return;
  const uint32_t mask = attributes->your_event_mask;
  std::free(attributes);
  if (mask & XCB_EVENT_MASK_PROPERTY_CHANGE) return;
  const uint32_t values[] = {mask | XCB_EVENT_MASK_PROPERTY_CHANGE};
  xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, values);
  xcb_flush(c);
}
#endif

}  // namespace

ModalBoxOnTop::ModalBoxOnTop(QDialog& box) : box_(&box) {
#ifdef KELMIR_HAVE_XCB
  xcb_connection_t* c = Connection();
  if (!c) return;
  static const char kStacking[] = "_NET_CLIENT_LIST_STACKING";
  static const char kActive[] = "_NET_ACTIVE_WINDOW";
  stackingAtom_ = Atom(c, kStacking, sizeof kStacking - 1);
  activeAtom_ = Atom(c, kActive, sizeof kActive - 1);
  ListenToRootProperties(c, static_cast<xcb_window_t>(box.winId()));
  // Tied to the window that asked, the box would be raised only with it:
  // a window manager raises a modal box's parent in its stead (openbox
  // does), and the parent lies in the usual layer, under the viewers and
  // the dialogs kept on top. Belonging to no window of the program, the
  // box is raised itself; it still blocks the whole program.
  if (QWindow* handle = box.windowHandle()) handle->setTransientParent(nullptr);
  qApp->installNativeEventFilter(this);
#endif
}

ModalBoxOnTop::~ModalBoxOnTop() {
  if (qApp) qApp->removeNativeEventFilter(this);
}

bool ModalBoxOnTop::nativeEventFilter(const QByteArray& eventType, [[maybe_unused]] void* message, qintptr*) {
#ifdef KELMIR_HAVE_XCB
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  switch (event->response_type & 0x7f) {
    case XCB_PROPERTY_NOTIFY: {
      const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
      if (change->atom != XCB_ATOM_NONE && (change->atom == stackingAtom_ || change->atom == activeAtom_))
        CheckSoon();
      break;
    }
    case XCB_FOCUS_IN:
      // The window manager gave the keyboard to one of the program's
      // windows: the box takes it back (Qt asks for that too) and comes up.
      CheckSoon();
      break;
    default:
      break;
  }
#endif
  return false;
}

void ModalBoxOnTop::CheckSoon() {
  if (checkPending_) return;
  checkPending_ = true;
  QTimer::singleShot(0, &context_, [this] {
    checkPending_ = false;
    Check();
  });
}

void ModalBoxOnTop::Check() {
  // Only the innermost box acts: a box asked from this one lies above it.
  if (!box_ || !box_->isVisible() || QApplication::activeModalWidget() != box_) return;
  QWidget* top = TopmostWindow();
  if (!top || top == box_) return;
  box_->raise();
  if (QWindow* handle = box_->windowHandle()) handle->requestActivate();
}
