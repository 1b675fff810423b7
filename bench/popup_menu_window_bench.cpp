// How soon the main pop-up menu is up after a right click in a view of the
// real main window (TMainForm shown maximised, the default display
// settings), timed from outside the program: the right button is pressed
// through the X server's test extension, as a hand presses it (the release
// 100 ms later, held back by the server), and a second connection of its
// own watches the screen's root window until the menu's window is mapped.
// Frames: "tiny" (2 x 2 bays, some hundred elements), "small" (10 x 10
// bays, 10 230 elements) and "big" (30 x 30 bays, 101 556 elements), all
// shaped as users make them. Run under Xvfb with a window manager, one
// frame a process (--benchmark_filter naming it), and each "after_open"
// case in a process of its own.
// - RightClick/<frame>/<moment>/<view>: right clicks at the middle of the
//   3D view ("3d") or of the plane view ("plane"), the Select mode down:
//   "idle", the window left idle after the Open and between the clicks;
//   "after_pick", each right click 150 ms after a left click at the same
//   place; "after_open", one right click as soon as the Open has shown its
//   first full picture (the views' idle work still to run). The menu is
//   closed again (Escape through the server) after each. Counters: the first right click, the
//   median, the slowest; and where the time of the first went: until the
//   press reached the view (press_in_ms), from there until the view had
//   the context-menu request (menu_request_ms), and the rest until the
//   window was mapped.
#include <dlfcn.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchFile.h"
#include "MainWindowBench.h"
#include "XTestInput.h"
#include "app/TMainForm.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

// After the Qt headers: Xlib defines macros that clash with their names.
#include <X11/Xlib.h>

namespace {

constexpr int kHoldMs = 100;

double NowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The X server: the test extension's pointer and keys (XInput), and a
// second connection, reached at run time as XInput is, that watches the
// windows mapped on the root window.
class XServer {
 public:
  XServer() {
    x11_ = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    if (!x11_ || !input_.Usable()) return;
    open_ = reinterpret_cast<OpenFn>(dlsym(x11_, "XOpenDisplay"));
    close_ = reinterpret_cast<CloseFn>(dlsym(x11_, "XCloseDisplay"));
    flush_ = reinterpret_cast<CloseFn>(dlsym(x11_, "XFlush"));
    pending_ = reinterpret_cast<CloseFn>(dlsym(x11_, "XPending"));
    next_ = reinterpret_cast<NextFn>(dlsym(x11_, "XNextEvent"));
    select_ = reinterpret_cast<SelectFn>(dlsym(x11_, "XSelectInput"));
    root_ = reinterpret_cast<RootFn>(dlsym(x11_, "XDefaultRootWindow"));
    if (!open_ || !close_ || !flush_ || !pending_ || !next_ || !select_ || !root_) return;
    watch_ = open_(nullptr);
    if (watch_) {
      select_(watch_, root_(watch_), SubstructureNotifyMask);
      flush_(watch_);
    }
  }
  ~XServer() {
    if (watch_) close_(watch_);
  }
  bool Usable() const { return input_.Usable() && watch_; }
  void MoveTo(QPoint at) {
    input_.MoveTo(at);
    input_.Flush();
  }
  // The right button pressed now and released `holdMs` later.
  void RightClick(unsigned long holdMs) { Click(3, holdMs); }
  // The left button the same way.
  void LeftClick(unsigned long holdMs) { Click(1, holdMs); }
  void Click(unsigned button, unsigned long holdMs) {
    input_.Button(true, 0, button);
    input_.Button(false, holdMs, button);
    input_.Flush();
  }
  void Escape() {
    input_.Escape(true);
    input_.Escape(false);
    input_.Flush();
  }
  // Reads what the watching connection has received: true when an
  // override-redirect window (a pop-up) was mapped, or unmapped when
  // `unmapped`.
  bool PopupEvent(bool unmapped) {
    bool seen = false;
    while (pending_(watch_) > 0) {
      XEvent event;
      next_(watch_, &event);
      if (!unmapped && event.type == MapNotify && event.xmap.override_redirect) seen = true;
      if (unmapped && event.type == UnmapNotify) seen = true;
    }
    return seen;
  }
  void Forget() { PopupEvent(false); }

 private:
  using OpenFn = Display* (*)(const char*);
  using CloseFn = int (*)(Display*);
  using NextFn = int (*)(Display*, XEvent*);
  using SelectFn = int (*)(Display*, Window, long);
  using RootFn = Window (*)(Display*);
  XInput input_;
  void* x11_ = nullptr;
  OpenFn open_ = nullptr;
  CloseFn close_ = nullptr, flush_ = nullptr, pending_ = nullptr;
  NextFn next_ = nullptr;
  SelectFn select_ = nullptr;
  RootFn root_ = nullptr;
  Display* watch_ = nullptr;
};

// When the application delivered the pointer's moves, the right press and
// the context-menu request.
class EventWatch : public QObject {
 public:
  EventWatch() { qApp->installEventFilter(this); }
  ~EventWatch() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* object, QEvent* event) override {
    if (!object->isWidgetType()) return false;
    if (event->type() == QEvent::MouseMove) lastGlobal = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton &&
        pressAt == 0)
      pressAt = NowMs();
    if (event->type() == QEvent::ContextMenu && menuRequestAt == 0) menuRequestAt = NowMs();
    return false;
  }
  QPoint lastGlobal{-1, -1};
  double pressAt = 0, menuRequestAt = 0;
};

struct PopupWindow : BenchMainWindow {
  std::unique_ptr<BenchFile> file;
  XServer server;
  std::string opened;

  PopupWindow() {
    // Opened through the program's own file dialog, as a user opens it.
    openThroughDialog = std::getenv("KELMIR_BENCH_NO_DIALOG") == nullptr;
    Show();
    Idle(300);
  }

  void Open(const std::string& name, const std::string& text, bool idle = true) {
    file = std::make_unique<BenchFile>("kelmir_popup_menu_bench_" + name + "_", ".ipt", text);
    const std::string path = file->Path();
    QElapsedTimer clock;
    OpenProject(path, clock, [this] {
      return form.View3D && form.PlaneView && form.View3D->FullPictureCount() > 0 &&
             form.PlaneView->PaintCount() > 0;
    });
    std::filesystem::remove(path + "_COPY");
    if (idle) Idle(1500);
  }

  void PointAt(QPoint at) {
    EventWatch watch;
    for (const QPoint to : {at + QPoint(1, 0), at}) {
      server.MoveTo(to);
      WaitUntil([&] { return watch.lastGlobal == to; });
    }
    Settle();
  }

  // A right click at `at` (screen pixels): the milliseconds from the press
  // until the server mapped the menu's window; the press's arrival and the
  // context-menu request, from the press, into `pressIn` and `request`.
  // With `pickFirst`, a left click (held 100 ms) at the same place comes
  // first, and the right press 150 ms after its release, as a user selects
  // an object and asks for the menu of it.
  double RightClick(QPoint at, double& pressIn, double& request, bool pickFirst = false) {
    PointAt(at);
    if (pickFirst) {
      server.LeftClick(kHoldMs);
      const double pressAt = NowMs() + kHoldMs + 150;
      WaitUntil([&] { return NowMs() >= pressAt; });
    }
    server.Forget();
    EventWatch watch;
    const double pressed = NowMs();
    server.RightClick(kHoldMs);
    WaitUntil([&] { return server.PopupEvent(false); });
    const double mapped = NowMs() - pressed;
    pressIn = watch.pressAt > 0 ? watch.pressAt - pressed : -1;
    request = watch.menuRequestAt > 0 ? watch.menuRequestAt - pressed : -1;
    // The release held back by the server comes, then Escape closes the
    // menu.
    const double releaseAt = pressed + kHoldMs + 50;
    WaitUntil([&] { return NowMs() >= releaseAt; });
    server.Escape();
    WaitUntil([&] { return !form.MainPopupMenu->isVisible(); });
    return mapped;
  }
};

std::unique_ptr<PopupWindow> theWindow;

PopupWindow& TheWindow() {
  if (!theWindow) theWindow = std::make_unique<PopupWindow>();
  return *theWindow;
}

struct FrameCase {
  const char* name;
  int elements;
  int bays;
};

// How the right click comes: in a window left idle, right after a left
// click that picks (the Select mode down), or right after the Open (the
// first full picture up, the window not left idle).
enum class Moment { Idle, AfterPick, AfterOpen };

void BM_RightClick(benchmark::State& state, FrameCase frame, bool in3D, Moment moment) {
  PopupWindow& w = TheWindow();
  if (!w.server.Usable()) return state.SkipWithError("the X server's test extension is not at hand");
  if (moment == Moment::AfterOpen && !w.opened.empty())
    return state.SkipWithError("the right click after the Open needs a process of its own");
  if (w.opened != frame.name) {
    w.CloseViews();
    w.Open(frame.name, MakeShapedFrame(frame.elements, frame.bays), moment != Moment::AfterOpen);
    w.opened = frame.name;
  }
  PutDown(w.form.SelectSpeedButton);
  ModelViewForm* view = in3D ? static_cast<ModelViewForm*>(w.form.View3D) : w.form.PlaneView;
  const QPoint at = view->mapToGlobal(QPoint(view->width() / 2, view->height() / 2));
  std::vector<double> times;
  double firstPressIn = 0, firstRequest = 0;
  for (auto _ : state) {
    double pressIn = 0, request = 0;
    const double ms = w.RightClick(at, pressIn, request, moment == Moment::AfterPick);
    if (times.empty()) {
      firstPressIn = pressIn;
      firstRequest = request;
    }
    times.push_back(ms);
    state.SetIterationTime(ms / 1000);
    Idle(500);
  }
  if (times.empty()) return;
  state.counters["first_ms"] = times.front();
  state.counters["median_ms"] = Median(times);
  state.counters["slowest_ms"] = *std::max_element(times.begin(), times.end());
  state.counters["press_in_ms"] = firstPressIn;
  state.counters["menu_request_ms"] = firstRequest;
}

void Register() {
  const FrameCase frames[] = {{"tiny", 200, 2}, {"small", kSmallFrame, 10}, {"big", kBigFrame, 30}};
  const std::pair<const char*, Moment> moments[] = {
      {"idle", Moment::Idle}, {"after_pick", Moment::AfterPick}, {"after_open", Moment::AfterOpen}};
  for (const FrameCase& frame : frames)
    for (const auto& [when, moment] : moments)
      for (const bool in3D : {true, false}) {
        const std::string name = std::string("RightClick/") + frame.name + "/" + when + (in3D ? "/3d" : "/plane");
        auto* b = benchmark::RegisterBenchmark(
            name.c_str(), [frame, in3D, moment](benchmark::State& s) { BM_RightClick(s, frame, in3D, moment); });
        b->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(moment == Moment::AfterOpen ? 1 : 7);
      }
}

}  // namespace

int main(int argc, char** argv) {
  return RunMainWindowBenchmarks(argc, argv, "kelmir_popup_menu_bench_", WaitPace{1, 120000}, Register, [] {
    if (theWindow && (theWindow->form.View3D || theWindow->form.PlaneView)) theWindow->form.CloseAll->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    theWindow.reset();
  });
}
