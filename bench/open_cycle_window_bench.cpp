// What the main window does by itself after an Open, as the user meets it:
// the real TMainForm, shown maximised, the default display settings, on the
// generated 101 556-element frame (30 x 30 bays, 36 stories), in two forms:
// - "shaped": a building as users make it, its sections with shapes, so the
//   default display draws the section solids; every beam carries a uniform
//   load;
// - "plain": the same frame with sections of entered properties (no solid).
// Run every case in a process of its own (--benchmark_filter naming it, e.g.
// '^WheelAfterFull/shaped/300$'): what the window still does after an Open
// depends on what ran before it. Run under Xvfb (xvfb-run -a -s "-screen 0
// 1280x1024x24").
// - FirstPicture: from the Open action (the file dialog's OK) until both
//   views have drawn their first pictures, and until the 3D view's full one
//   (section solids included). Counters: both times, the reading time the
//   caption shows, and the ratios to it.
// - WheelAfterFull/<ms>: the Open, and a wheel notch in the 3D view <ms>
//   milliseconds after its full picture was drawn, from the notch until the
//   end of the picture it asks for (it waits while the window is busy with
//   what it does after the full picture). Then, once the window has been
//   idle for two seconds, the median of five wheel notches on the resting
//   view (the lines-only pictures of a moving camera). Counters: the notch,
//   the resting step and their ratio; the longest stretch the event loop
//   was held up between the full picture and the notch's picture.
// - OpenCloseCycles: ten Open + Close All, the window idle after each Open
//   and each Close All, each Open through the program's file dialog.
//   Counters: the resident memory before the first, after the first Open
//   (rss_after_open_MB), after each cycle (rss_1 ... rss_10), and the
//   tenth over the first.
// - Shots: with KELMIR_BENCH_SHOTS naming a folder, saves what both views
//   show once the window is idle after the Open, and after a wheel notch up
//   and one down once the full picture is back, as PNG files for comparing
//   pictures between two builds.
#include <QElapsedTimer>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchFile.h"
#include "MainWindowBench.h"
#include "app/TMainForm.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

namespace {

constexpr int kElements = kBigFrame;

double Ms(const QElapsedTimer& clock) { return static_cast<double>(clock.nsecsElapsed()) / 1e6; }

// The longest time the event loop went without turning while it runs: a
// timer every 2 ms notes the gaps between its ticks.
class LoopWatch {
 public:
  LoopWatch() {
    timer.setInterval(2);
    QObject::connect(&timer, &QTimer::timeout, [this] {
      const double now = Ms(clock);
      longest = std::max(longest, now - last);
      last = now;
    });
  }
  void Start() {
    clock.start();
    last = 0;
    longest = 0;
    timer.start();
  }
  double Stop() {
    timer.stop();
    return std::max(longest, Ms(clock) - last);
  }

 private:
  QTimer timer;
  QElapsedTimer clock;
  double last = 0, longest = 0;
};

struct Window : BenchMainWindow {
  std::unique_ptr<BenchFile> file;
  Frame frame = Frame::Shaped;

  explicit Window(Frame kind) : frame(kind) {
    file = FrameFile(std::string("kelmir_open_cycle_bench_") + FrameName(kind) + "_", kind, kElements);
    Show();
    Settle();
  }

  TOpenGLForm* View() const { return form.View3D; }

  // The Open action with the file chosen; returns when both views have
  // drawn, the milliseconds since the action.
  double Open() {
    QElapsedTimer clock;
    return OpenProject(file->Path(), clock);
  }

  void CloseModel() {
    CloseViews();
    std::filesystem::remove(file->Path() + "_COPY");
  }

  double CaptionMs() const { return CaptionSeconds() * 1000; }
};

void BM_FirstPicture(benchmark::State& state, Frame frame) {
  Window w(frame);
  double firstMs = 0, fullMs = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    firstMs = w.Open();
    WaitUntil([&] { return w.View()->FullPictureCount() > 0; });
    FinishDrawing(w.View());
    fullMs = Ms(clock);
  }
  const double read = w.CaptionMs();
  state.counters["first_ms"] = firstMs;
  state.counters["full_ms"] = fullMs;
  state.counters["read_ms"] = read;
  state.counters["first_over_read"] = read > 0 ? firstMs / read : 0;
  state.counters["full_over_read"] = read > 0 ? fullMs / read : 0;
  state.counters["paints_3d"] = static_cast<double>(w.View()->PaintCount());
  w.CloseModel();
}

void BM_WheelAfterFull(benchmark::State& state, Frame frame, int afterMs) {
  Window w(frame);
  double answerMs = 0, lateMs = 0, stallMs = 0;
  bool answeredFull = false;
  for (auto _ : state) {
    state.PauseTiming();
    w.Open();
    TOpenGLForm* view = w.View();
    // The notch is sent `afterMs` after the full picture, from a timer
    // started as it is drawn (a picture drawn in parts and shown by a paint
    // of the marks is counted by that paint).
    QElapsedTimer clock;
    LoopWatch watch;
    long before = -1;
    bool sent = false;
    auto notchAfter = [&] {
      clock.start();
      watch.Start();
      QTimer::singleShot(afterMs, [&] {
        lateMs = Ms(clock) - afterMs;
        before = view->PaintCount();
        sent = true;
        SendWheel(view, 1);
      });
    };
    const QMetaObject::Connection full = QObject::connect(view, &TOpenGLForm::PictureDrawn, [&](bool isFull) {
      if (!isFull || clock.isValid()) return;
      notchAfter();
    });
    if (view->FullPictureCount() > 0) {
      std::fprintf(stderr, "the full picture came with the first\n");
      notchAfter();
    }
    state.ResumeTiming();
    WaitUntil([&] { return sent && view->PaintCount() > before; });
    FinishDrawing(view);
    answerMs = Ms(clock) - afterMs - lateMs;
    stallMs = watch.Stop();
    answeredFull = view->LastPictureFull();
    QObject::disconnect(full);
  }
  // The resting view: five notches, each waited for (the camera moving:
  // the lines-only pictures).
  TOpenGLForm* view = w.View();
  Idle(2000);
  std::vector<double> steps;
  for (int k = 0; k < 5; ++k) {
    const long before = view->PaintCount();
    QElapsedTimer step;
    step.start();
    SendWheel(view, k % 2 ? 1 : -1);
    WaitForPicture(view, before);
    steps.push_back(Ms(step));
  }
  const double step = Median(steps);
  state.counters["answer_ms"] = answerMs;
  state.counters["sent_late_ms"] = lateMs;
  state.counters["step_ms"] = step;
  state.counters["answer_over_step"] = step > 0 ? answerMs / step : 0;
  state.counters["longest_stall_ms"] = stallMs;
  state.counters["answered_full"] = answeredFull ? 1 : 0;
  Idle(500);
  w.CloseModel();
}

void BM_OpenCloseCycles(benchmark::State& state, Frame frame) {
  Window w(frame);
  // Opened as a user opens a file: through the program's own file dialog.
  w.openThroughDialog = true;
  std::vector<double> resident, heap;
  double before = 0, afterOpen = 0;
  for (auto _ : state) {
    Idle(200);
    before = ResidentMB();
    resident.clear();
    heap.clear();
    for (int cycle = 0; cycle < 10; ++cycle) {
      w.Open();
      WaitUntil([&] { return w.View()->FullPictureCount() > 0; });
      Idle(1000);
      if (cycle == 0) afterOpen = ResidentMB();
      w.CloseModel();
      Idle(200);
      resident.push_back(ResidentMB());
      heap.push_back(HeapUsedMB());
    }
  }
  state.counters["rss_before_MB"] = before;
  state.counters["rss_after_open_MB"] = afterOpen;
  for (std::size_t k = 0; k < resident.size(); ++k) {
    state.counters["rss_" + std::to_string(k + 1)] = resident[k];
    state.counters["heap_" + std::to_string(k + 1)] = heap[k];
  }
  state.counters["tenth_over_first"] = resident.front() > 0 ? resident.back() / resident.front() : 0;
}

void BM_Shots(benchmark::State& state, Frame frame) {
  Window w(frame);
  const char* folder = std::getenv("KELMIR_BENCH_SHOTS");
  for (auto _ : state) {
    w.Open();
    TOpenGLForm* view = w.View();
    WaitUntil([&] { return view->FullPictureCount() > 0; });
    Idle(2000);
    const std::string stem = std::string(folder ? folder : "") + "/" + FrameName(frame);
    if (folder) {
      SaveShown(view, stem + "_open_3d.png");
      SaveShown(w.form.PlaneView, stem + "_open_plane.png");
    }
    for (const int notch : {1, -1}) {
      const long full = view->FullPictureCount();
      SendWheel(view, notch);
      WaitUntil([&] { return view->FullPictureCount() > full; });
      Idle(1000);
    }
    if (folder) SaveShown(view, stem + "_wheel_3d.png");
  }
  w.CloseModel();
}

void Register() {
  for (const Frame frame : {Frame::Shaped, Frame::Plain}) {
    const std::string name = FrameName(frame);
    auto add = [](const std::string& full, std::function<void(benchmark::State&)> run) {
      benchmark::RegisterBenchmark(full.c_str(), [run](benchmark::State& s) { run(s); })
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime()
          ->Iterations(1);
    };
    add("FirstPicture/" + name, [frame](benchmark::State& s) { BM_FirstPicture(s, frame); });
    for (const int after : {0, 150, 300, 600})
      add("WheelAfterFull/" + name + "/" + std::to_string(after),
          [frame, after](benchmark::State& s) { BM_WheelAfterFull(s, frame, after); });
    add("OpenCloseCycles/" + name, [frame](benchmark::State& s) { BM_OpenCloseCycles(s, frame); });
    add("Shots/" + name, [frame](benchmark::State& s) { BM_Shots(s, frame); });
  }
}

}  // namespace

int main(int argc, char** argv) {
  return RunMainWindowBenchmarks(argc, argv, "kelmir_open_cycle_bench_", WaitPace{20, 120000}, Register);
}
