#include "dialogs/ModalBoxOnTop.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <cstring>

#ifdef KELMIR_HAVE_XCB
#include <xcb/xcb.h>
#endif

#ifdef KELMIR_HAVE_XCB
namespace {

xcb_connection_t* Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// The major opcode of the X input extension, whose events carry the
// pointer's presses to Qt, or 0 without it. Asked once.
uint8_t InputExtensionOpcode(xcb_connection_t* c) {
  static const uint8_t opcode = [c]() -> uint8_t {
    static const char kName[] = "XInputExtension";
    xcb_query_extension_reply_t* reply =
        xcb_query_extension_reply(c, xcb_query_extension(c, sizeof kName - 1, kName), nullptr);
    const uint8_t found = reply && reply->present ? reply->major_opcode : 0;
    std::free(reply);
    return found;
  }();
  return opcode;
}

// Event types of the X input extension (version 2) that a press of the
// pointer or a touch sends.
constexpr uint16_t kInputButtonPress = 4;
constexpr uint16_t kInputTouchBegin = 18;

// Asks the window manager to show `window` where the user is, raised and
// with the keyboard, as a task bar or a pager does for the user: the window
// manager then also brings it back from minimised, from another desktop or
// from behind "show the desktop".
void ActivateAsTheUser(xcb_connection_t* c, xcb_window_t window) {
  static const char kName[] = "_NET_ACTIVE_WINDOW";
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kName - 1, kName), nullptr);
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  if (atom && atom->atom != XCB_ATOM_NONE && screen) {
    xcb_client_message_event_t message;
    std::memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom->atom;
    message.data.data32[0] = 2;  // asked for by the user
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
  }
  std::free(atom);
}

}  // namespace
#endif

// Watches the X server's events while the box runs: whether the box's
// window is mapped, and every input or keyboard focus that reaches one of
// the program's windows. Installed only while the box runs.
class ModalBoxOnTop::Watch final : public QObject, public QAbstractNativeEventFilter {
 public:
  explicit Watch(QDialog& box) : box_(&box) {
#ifdef KELMIR_HAVE_XCB
    connection_ = Connection();
    if (!connection_) return;
    window_ = static_cast<xcb_window_t>(box.winId());
    inputOpcode_ = InputExtensionOpcode(connection_);
    qApp->installNativeEventFilter(this);
#endif
  }
  ~Watch() override {
#ifdef KELMIR_HAVE_XCB
    if (connection_) qApp->removeNativeEventFilter(this);
#endif
  }
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;

  bool nativeEventFilter([[maybe_unused]] const QByteArray& type, [[maybe_unused]] void* message,
                         qintptr*) override {
#ifdef KELMIR_HAVE_XCB
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    bool userTurnsToTheProgram = false;
    switch (event->response_type & 0x7f) {
      case XCB_MAP_NOTIFY:
        if (reinterpret_cast<const xcb_map_notify_event_t*>(event)->window == window_)
          mapped_ = mappedOnce_ = true;
        break;
      case XCB_UNMAP_NOTIFY:
        if (reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window == window_) mapped_ = false;
        break;
      case XCB_FOCUS_IN: {
        // A window of the program has the keyboard: the user clicked it or
        // picked it with Alt+Tab, or the window manager handed it the
        // keyboard of the box it hid. The moves of the keyboard between the
        // pointer's windows say nothing of the user's choice.
        const auto* focus = reinterpret_cast<const xcb_focus_in_event_t*>(event);
        userTurnsToTheProgram =
            focus->event != window_ && focus->detail <= XCB_NOTIFY_DETAIL_NONLINEAR_VIRTUAL;
        break;
      }
      case XCB_BUTTON_PRESS:
      case XCB_KEY_PRESS:
        userTurnsToTheProgram = true;
        break;
      case XCB_GE_GENERIC: {
        const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
        userTurnsToTheProgram =
            inputOpcode_ != 0 && generic->extension == inputOpcode_ &&
            (generic->event_type == kInputButtonPress || generic->event_type == kInputTouchBegin);
        break;
      }
      default:
        break;
    }
    // The box is brought back once Qt has handled the event: within it, Qt
    // may still be learning that the window manager hid the box.
    if (userTurnsToTheProgram && mappedOnce_ && !mapped_ && !restoreAsked_) {
      restoreAsked_ = true;
      QTimer::singleShot(0, this, [this] {
        restoreAsked_ = false;
        Restore();
      });
    }
#endif
    return false;
  }

 private:
#ifdef KELMIR_HAVE_XCB
  // Shows the box again, above the program's windows and with the keyboard
  // when it is the box the program waits on.
  void Restore() {
    if (!box_ || !box_->isVisible() || mapped_) return;
    // Mapped again, as a minimised window is brought back under any window
    // manager; the window manager tells Qt the box's new state.
    if (box_->isMinimized()) box_->setWindowState(box_->windowState() & ~Qt::WindowMinimized);
    box_->raise();
    QWidget* waitedOn = QApplication::activeModalWidget();
    if (waitedOn == box_.data())
      ActivateAsTheUser(connection_, window_);
    else if (waitedOn)
      // A box that this one asked itself (a file dialog's question) waits
      // above it.
      waitedOn->raise();
  }

  xcb_connection_t* connection_ = nullptr;
  xcb_window_t window_ = 0;
  uint8_t inputOpcode_ = 0;
  // The box's window is mapped now, and has been since the box runs.
  bool mapped_ = false;
  bool mappedOnce_ = false;
  bool restoreAsked_ = false;
#endif
  QPointer<QDialog> box_;
};

ModalBoxOnTop::ModalBoxOnTop([[maybe_unused]] QDialog& box) {
#ifdef KELMIR_HAVE_XCB
  // The box's native window exists from here on; Qt would tie it to the
  // asking window when it is shown.
  box.winId();
  if (QWindow* handle = box.windowHandle()) handle->setTransientParent(nullptr);
#endif
  watch_ = std::make_unique<Watch>(box);
}

ModalBoxOnTop::~ModalBoxOnTop() = default;
