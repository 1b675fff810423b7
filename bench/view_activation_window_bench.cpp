// The first answers a user meets in the real main window (TMainForm shown
// maximised, the default display settings) after opening a generated
// regular frame of 30 x 30 bays and 36 stories (101 556 elements):
// - "shaped": a building as users make it, its sections with shapes, so
//   that the default display draws the section solids; every beam carries
//   a uniform load, no areas;
// - "plain": the shaped frame's loads on sections of entered properties
//   (no solids, no areas);
// - "areas": sections without a shape (no solids), every floor bay an area.
// The mouse is the X server's: each click is sent through its test
// extension as a hand gives it, the button held 100 ms (the server holds
// the release back, whatever the window is doing meanwhile), and each
// answer is timed from the release until both views have drawn what it
// asked for. Run under Xvfb with a window manager, one case a process
// (--benchmark_filter naming it): what the window does after an Open
// depends on what ran before.
// - ActivatingClick: the Select mode down, the window idle after the Open;
//   clicks at the middle of the view that is not the active one: first the
//   3D view (the plane view is active after an Open; at the node it shows
//   nearest to its centre), then the plane view, and so on, each click
//   activating the view it falls in. Counters: the first click, the median
//   of the clicks in the 3D view and in the plane view, a full 3D paint
//   (the picture with the solids after a camera step) measured in the same
//   process after the clicks and the ratios to it, the paints each view
//   made during the first click and those of them that drew only the marks;
//   then three clicks in the view that is active already (the last one
//   clicked), their median as well.
// - WindowPickAfterOpen: the first window pick after the Open, a rubber
//   band dragged to the right over the middle sixth of the 3D view (not
//   the active view), the press and the release held as a hand holds them.
//   Counters as above, and the same window picked again later in the view
//   then active (the selection cleared by Deselect first) with the first
//   pick's ratio to it.
// - Deselect: a block of the building selected by a rubber band in the 3D
//   view, then the tool bar's "Deselect" button clicked as a hand clicks
//   it; five times. Counters: the first, the median, the full 3D paint and
//   the ratios, paints and marks paints of the last.
// Every answer is also timed as the user sees it: a thread with a
// connection of its own reads the screen until the window has gone idle
// (ScreenWatch.h); each kind of answer is printed as ratios to the full
// paint (min, median, max, "..._screen_over_full_paint") with the most
// changes of the screen one answer took ("..._screen_steps_max", 1 when
// answered in one update). The full paint is timed on the screen as well
// ("full_paint_3d_screen_ms": from the request until the screen showed it,
// which holds the cost of putting the window together after a paint), and
// each answer is printed as ratios to that too
// ("..._screen_over_screen_full_paint"). The file is opened through the program's own
// file dialog, as a user opens it (KELMIR_BENCH_NO_DIALOG hands the path
// over instead): what the window does after a dialog has been shown over it
// is what the user meets.
// With KELMIR_BENCH_SHOTS naming a folder, what both views show after the
// Open, after the first click, after the first window pick and after the
// first Deselect is saved there as PNG files (the views' framebuffers), for
// comparing two builds.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QToolButton>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchFile.h"
#include "MainWindowBench.h"
#include "XTestInput.h"
#include "app/TMainForm.h"
#include "view3d/Camera3D.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

// After the Qt headers: Xlib defines macros that clash with their names.
#include "ScreenWatch.h"

namespace {

constexpr int kElements = kBigFrame;
constexpr int kHoldMs = 100;

double NowMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Watches the mouse events the application delivers: where the pointer
// is, and when the last left-button release arrived, with the paints both
// views had made by then.
class MouseWatch : public QObject {
 public:
  MouseWatch(TOpenGLForm* v3, TChildForm* vp) : v3_(v3), vp_(vp) { qApp->installEventFilter(this); }
  ~MouseWatch() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* object, QEvent* event) override {
    if (!object->isWidgetType()) return false;
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress ||
        event->type() == QEvent::MouseButtonRelease) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      lastGlobal = mouse->globalPosition().toPoint();
      if (event->type() == QEvent::MouseButtonPress) pressTimestamp = mouse->timestamp();
      if (event->type() == QEvent::MouseButtonRelease && !released) {
        released = true;
        releaseTimestamp = mouse->timestamp();
        paints3DAtRelease = v3_->PaintCount();
        paintsPlaneAtRelease = vp_->PaintCount();
      }
    }
    return false;
  }
  QPoint lastGlobal{-1, -1};
  bool released = false;
  quint64 pressTimestamp = 0, releaseTimestamp = 0;
  long paints3DAtRelease = 0, paintsPlaneAtRelease = 0;

 private:
  TOpenGLForm* v3_;
  TChildForm* vp_;
};

struct Window : BenchMainWindow {
  std::unique_ptr<BenchFile> file;
  XInput mouse;

  Window() {
    openThroughDialog = std::getenv("KELMIR_BENCH_NO_DIALOG") == nullptr;
    Show();
    Idle(300);
  }

  // Opens the frame through the Open action, waits for the 3D view's full
  // picture and lets the window go idle.
  void Open(Frame kind) {
    file = FrameFile(std::string("kelmir_view_activation_bench_") + FrameName(kind) + "_", kind, kElements);
    const std::string path = file->Path();
    QElapsedTimer clock;
    OpenProject(path, clock, [this] {
      return form.View3D && form.PlaneView && form.View3D->FullPictureCount() > 0 &&
             form.PlaneView->PaintCount() > 0;
    });
    std::filesystem::remove(path + "_COPY");
    Idle(1500);
  }

  // The pointer moved to `at` (screen pixels) and the move delivered.
  void PointAt(QPoint at, MouseWatch& watch) {
    // A step beside it first, delivered before the last step: a pointer
    // there already would get no move.
    for (const QPoint to : {at + QPoint(1, 0), at}) {
      mouse.MoveTo(to);
      mouse.Flush();
      WaitUntil([&] { return watch.lastGlobal == to; });
    }
    Settle();
  }

  // A click held as a hand holds it at `at` (screen pixels), or a drag
  // from `at` to `to` (the pointer there 50 ms after the press): the press
  // now, the release 100 ms after it (the server holds it back). Waits
  // until both views have drawn after the release and returns the
  // milliseconds from the release until then.
  double HeldClick(QPoint at, const QPoint* to = nullptr) {
    MouseWatch watch(form.View3D, form.PlaneView);
    PointAt(at, watch);
    watch.released = false;
    screen.Start();
    mouse.Button(true);
    if (to) {
      mouse.MoveTo(*to, kHoldMs / 2);
      mouse.Button(false, kHoldMs - kHoldMs / 2);
    } else {
      mouse.Button(false, kHoldMs);
    }
    mouse.Flush();
    const double releaseAt = NowMs() + kHoldMs;
    TOpenGLForm* v3 = form.View3D;
    TChildForm* vp = form.PlaneView;
    WaitUntil([&] {
      return watch.released && v3->PaintCount() > watch.paints3DAtRelease &&
             vp->PaintCount() > watch.paintsPlaneAtRelease;
    });
    FinishDrawing(v3);
    FinishDrawing(vp);
    const double answer = NowMs() - releaseAt;
    holdMs = static_cast<double>(watch.releaseTimestamp - watch.pressTimestamp);
    // What the screen shows once the window has gone idle is the answer as
    // the user sees it: when it got there, and in how many changes.
    Idle(400);
    screen.Stop();
    onScreen = screen.AnswerSince(releaseAt);
    return answer;
  }

  // The window's widget for the tool bar's action of that text.
  QToolButton* ToolButton(const char* text) {
    for (QToolButton* b : form.findChildren<QToolButton*>())
      if (b->defaultAction() && b->defaultAction()->text() == QString::fromLatin1(text) && b->isVisible()) return b;
    return nullptr;
  }

  void Shots(Frame frame, const char* when) {
    const char* folder = std::getenv("KELMIR_BENCH_SHOTS");
    if (!folder || !*folder) return;
    const std::string stem = std::string(folder) + "/" + FrameName(frame) + "_" + when;
    SaveShown(form.View3D, stem + "_3d.png");
    SaveShown(form.PlaneView, stem + "_plane.png");
  }

  double holdMs = 0;
  ScreenWatch screen;
  // How the last held click's answer reached the screen.
  ScreenWatch::Answer onScreen;
};

// A full 3D paint (the picture with the solids after a camera step), the
// median of five each way: `ms` from the request to the end of the drawing
// in the process, `screenMs` from the request until the screen showed the
// new picture (what the answers are timed by). The camera is put back and
// its full picture drawn after.
struct FullPaint {
  double ms = 0;
  double screenMs = 0;
};

FullPaint FullPaint3D(Window& w) {
  TOpenGLForm* view = w.form.View3D;
  const Camera3D camera = view->camera;
  FullPaint full;
  full.ms = MedianFullPaint3DMs(view, 5);
  std::vector<double> onScreen;
  for (int k = 0; k < 5; ++k) {
    Idle(300);
    const long before = view->PaintCount();
    w.screen.Start();
    const double from = NowMs();
    view->camera.RotationY += k % 2 ? -1 : 1;
    view->update();
    WaitForPicture(view, before);
    Idle(400);
    w.screen.Stop();
    const ScreenWatch::Answer answer = w.screen.AnswerSince(from);
    if (!view->LastPictureFull()) std::fprintf(stderr, "a paint of the full picture was a lighter one\n");
    if (answer.ms > 0) onScreen.push_back(answer.ms);
  }
  full.screenMs = onScreen.empty() ? 0 : Median(onScreen);
  view->camera = camera;
  view->camera.RotationY += 0.5f;
  view->update();
  const long pictures = view->FullPictureCount();
  WaitUntil([&] { return view->FullPictureCount() > pictures; });
  view->camera = camera;
  view->update();
  WaitUntil([&] { return view->FullPictureCount() > pictures + 1; });
  Idle(300);
  return full;
}

ModelViewForm* ActiveView(TMainForm& form) {
  QMdiSubWindow* active = form.MdiArea->activeSubWindow();
  return active ? qobject_cast<ModelViewForm*>(active->widget()) : nullptr;
}

std::unique_ptr<Window> theWindow;

Window& TheWindow() {
  if (!theWindow) theWindow = std::make_unique<Window>();
  return *theWindow;
}

// Paints and marks paints of both views since `before`.
struct Paints {
  long v3 = 0, vp = 0, marks3 = 0, marksp = 0;
  static Paints Of(TMainForm& f) {
    return {f.View3D->PaintCount(), f.PlaneView->PaintCount(), f.View3D->MarksPaintCount(),
            f.PlaneView->MarksPaintCount()};
  }
  void Count(benchmark::State& state, const Paints& after) const {
    state.counters["paints_3d"] = static_cast<double>(after.v3 - v3);
    state.counters["paints_plane"] = static_cast<double>(after.vp - vp);
    state.counters["marks_paints_3d"] = static_cast<double>(after.marks3 - marks3);
    state.counters["marks_paints_plane"] = static_cast<double>(after.marksp - marksp);
  }
};

// The answers as the screen showed them: for each kind, the milliseconds
// from the release until the screen had come to what it shows after the
// answer, as ratios to the full paint (min, median, max), and the most
// changes of the screen one answer took (1: answered in one update).
struct OnScreen {
  std::vector<std::pair<std::string, std::vector<ScreenWatch::Answer>>> kinds;
  void Add(const std::string& kind, const ScreenWatch::Answer& answer) {
    for (auto& [name, answers] : kinds)
      if (name == kind) return answers.push_back(answer);
    kinds.push_back({kind, {answer}});
  }
  // Also as ratios to the full paint as the screen showed it
  // ("..._screen_over_screen_full_paint"): both timed the same way.
  void Count(benchmark::State& state, const FullPaint& full) const {
    for (const auto& [name, answers] : kinds) {
      int steps = 0;
      for (const ScreenWatch::Answer& a : answers) steps = std::max(steps, a.steps);
      for (const auto& [over, paint] : {std::pair{"_screen_over_full_paint", full.ms},
                                        std::pair{"_screen_over_screen_full_paint", full.screenMs}}) {
        std::vector<double> ratios;
        for (const ScreenWatch::Answer& a : answers) ratios.push_back(paint > 0 ? a.ms / paint : 0);
        state.counters[name + over + "_min"] = *std::min_element(ratios.begin(), ratios.end());
        state.counters[name + over] = Median(ratios);
        state.counters[name + over + "_max"] = *std::max_element(ratios.begin(), ratios.end());
      }
      state.counters[name + "_screen_steps_max"] = steps;
    }
  }
};

void Ratios(benchmark::State& state, const std::vector<std::pair<const char*, double>>& times,
            const FullPaint& full) {
  state.counters["full_paint_3d_ms"] = full.ms;
  state.counters["full_paint_3d_screen_ms"] = full.screenMs;
  for (const auto& [name, ms] : times) {
    state.counters[std::string(name) + "_ms"] = ms;
    state.counters[std::string(name) + "_over_full_paint"] = full.ms > 0 ? ms / full.ms : 0;
  }
}

void BM_ActivatingClick(benchmark::State& state, Frame frame) {
  Window& w = TheWindow();
  if (!w.mouse.Usable()) return state.SkipWithError("the X server's test extension is not at hand");
  PutDown(w.form.SelectSpeedButton);
  w.Open(frame);
  w.Shots(frame, "open");
  TOpenGLForm* v3 = w.form.View3D;
  TChildForm* vp = w.form.PlaneView;
  if (ActiveView(w.form) != vp) return state.SkipWithError("the plane view is not the active view after the Open");
  const QPoint at3D = v3->mapToGlobal(NodeNearCentre(v3));
  const QPoint atPlane = vp->mapToGlobal(QPoint(vp->width() / 2, vp->height() / 2));
  std::vector<double> clicks3D, clicksPlane;
  OnScreen seen;
  double first = 0;
  Paints before, after;
  int k = 0;
  for (auto _ : state) {
    const bool in3D = k % 2 == 0;
    ModelViewForm* target = in3D ? static_cast<ModelViewForm*>(v3) : vp;
    if (ActiveView(w.form) == target) state.SkipWithError("the view clicked is the active one already");
    const Paints p = Paints::Of(w.form);
    const double ms = w.HeldClick(in3D ? at3D : atPlane);
    if (ActiveView(w.form) != target) state.SkipWithError("the click did not activate the view");
    (in3D ? clicks3D : clicksPlane).push_back(ms);
    seen.Add(k == 0 ? "first_click" : in3D ? "click_3d" : "click_plane", w.onScreen);
    state.SetIterationTime(ms / 1000);
    if (k == 0) {
      first = ms;
      before = p;
      after = Paints::Of(w.form);
      w.Shots(frame, "click");
    }
    ++k;
    Idle(300);
  }
  // Then clicks in the view that is active already: the last one clicked.
  std::vector<double> later;
  const bool last3D = ActiveView(w.form) == v3;
  for (int i = 0; i < 3; ++i) {
    later.push_back(w.HeldClick(last3D ? at3D : atPlane));
    seen.Add("later_click", w.onScreen);
    Idle(300);
  }
  const FullPaint full = FullPaint3D(w);
  Ratios(state,
         {{"first_click", first},
          {"click_3d", Median(clicks3D)},
          {"click_plane", Median(clicksPlane)},
          {last3D ? "later_click_3d" : "later_click_plane", Median(later)}},
         full);
  seen.Count(state, full);
  before.Count(state, after);
  state.counters["hold_ms"] = w.holdMs;
}

void BM_WindowPickAfterOpen(benchmark::State& state, Frame frame) {
  Window& w = TheWindow();
  if (!w.mouse.Usable()) return state.SkipWithError("the X server's test extension is not at hand");
  PutDown(w.form.RBSpeedButton);
  w.Open(frame);
  TOpenGLForm* v3 = w.form.View3D;
  const QPoint centre(v3->width() / 2, v3->height() / 2);
  const QPoint half(v3->width() / 12, v3->height() / 12);
  const QPoint from = v3->mapToGlobal(centre - half), to = v3->mapToGlobal(centre + half);
  double ms = 0;
  Paints before, after;
  OnScreen seen;
  for (auto _ : state) {
    if (ActiveView(w.form) == v3) state.SkipWithError("the 3D view is the active one already");
    before = Paints::Of(w.form);
    ms = w.HeldClick(from, &to);
    after = Paints::Of(w.form);
    seen.Add("pick", w.onScreen);
    state.SetIterationTime(ms / 1000);
  }
  w.Shots(frame, "pick");
  state.counters["selected_elements"] = static_cast<double>(w.form.selection.whole.lineElements.size());
  // The same window picked again once the view is active and the window
  // idle, the selection cleared by Deselect first: what the first pick is
  // compared with.
  double laterMs = 0;
  if (QToolButton* deselect = w.ToolButton("Deselect")) {
    Idle(300);
    w.HeldClick(deselect->mapToGlobal(QPoint(deselect->width() / 2, deselect->height() / 2)));
    Idle(300);
    laterMs = w.HeldClick(from, &to);
    seen.Add("later_pick", w.onScreen);
  }
  const FullPaint full = FullPaint3D(w);
  Ratios(state, {{"pick", ms}, {"later_pick", laterMs}}, full);
  seen.Count(state, full);
  state.counters["pick_over_later_pick"] = laterMs > 0 ? ms / laterMs : 0;
  before.Count(state, after);
}

void BM_Deselect(benchmark::State& state, Frame frame) {
  Window& w = TheWindow();
  if (!w.mouse.Usable()) return state.SkipWithError("the X server's test extension is not at hand");
  w.Open(frame);
  TOpenGLForm* v3 = w.form.View3D;
  QToolButton* deselect = w.ToolButton("Deselect");
  if (!deselect) return state.SkipWithError("no Deselect button");
  const QPoint at = deselect->mapToGlobal(QPoint(deselect->width() / 2, deselect->height() / 2));
  const QPoint centre(v3->width() / 2, v3->height() / 2);
  const QPoint half(v3->width() / 12, v3->height() / 12);
  std::vector<double> times;
  Paints before, after;
  OnScreen seen;
  for (auto _ : state) {
    state.PauseTiming();
    // A block of the building selected, as by a rubber band in the 3D view.
    PutDown(w.form.RBSpeedButton);
    const QPoint from = v3->mapToGlobal(centre - half), to = v3->mapToGlobal(centre + half);
    w.HeldClick(from, &to);
    Idle(300);
    if (w.form.selection.whole.Empty()) state.SkipWithError("nothing was selected");
    state.counters["selected_elements"] = static_cast<double>(w.form.selection.whole.lineElements.size());
    state.ResumeTiming();
    before = Paints::Of(w.form);
    const double ms = w.HeldClick(at);
    after = Paints::Of(w.form);
    seen.Add(times.empty() ? "first_deselect" : "deselect", w.onScreen);
    if (!w.form.selection.whole.Empty()) state.SkipWithError("Deselect left a selection");
    times.push_back(ms);
    state.SetIterationTime(ms / 1000);
    if (times.size() == 1) w.Shots(frame, "deselect");
    Idle(300);
  }
  const FullPaint full = FullPaint3D(w);
  Ratios(state, {{"first_deselect", times.empty() ? 0 : times.front()}, {"deselect", Median(times)}}, full);
  seen.Count(state, full);
  before.Count(state, after);
}

void Register() {
  using Bench = void (*)(benchmark::State&, Frame);
  const std::pair<const char*, Bench> benches[] = {
      {"ActivatingClick", BM_ActivatingClick},
      {"WindowPickAfterOpen", BM_WindowPickAfterOpen},
      {"Deselect", BM_Deselect},
  };
  for (const Frame frame : {Frame::Shaped, Frame::Plain, Frame::Areas})
    for (const auto& [name, bench] : benches) {
      const std::string full = std::string(name) + "/" + FrameName(frame);
      auto* b = benchmark::RegisterBenchmark(full.c_str(), [bench, frame](benchmark::State& s) { bench(s, frame); });
      b->Unit(benchmark::kMillisecond)->UseManualTime();
      const std::string n = name;
      b->Iterations(n == "ActivatingClick" ? 7 : n == "Deselect" ? 5 : 1);
    }
}

}  // namespace

int main(int argc, char** argv) {
  return RunMainWindowBenchmarks(argc, argv, "kelmir_view_activation_bench_", WaitPace{5, 120000}, Register, [] {
    if (theWindow && (theWindow->form.View3D || theWindow->form.PlaneView)) theWindow->form.CloseAll->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    theWindow.reset();
  });
}
