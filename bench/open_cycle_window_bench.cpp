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
//   and each Close All. Counters: the resident memory before the first,
//   after each cycle (rss_1 ... rss_10), and the tenth over the first.
// - Shots: with KELMIR_BENCH_SHOTS naming a folder, saves what both views
//   show once the window is idle after the Open, and after a wheel notch up
//   and one down once the full picture is back, as PNG files for comparing
//   pictures between two builds.
#include <GL/gl.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QRegularExpression>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchFile.h"
#include "LoadedFrame.h"
#include "app/QtUserPort.h"
#include "app/TMainForm.h"
#include "files/ProjectFileWriter.h"
#include "model/NodeDB.h"
#include "model/UnitControlCenter.h"
#include "views/ViewSurfaceFormat.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

namespace {

constexpr int kElements = 101556, kBays = 30;

enum class Frame { Shaped, Plain };

const char* FrameName(Frame frame) { return frame == Frame::Shaped ? "shaped" : "plain"; }

std::string FrameText(Frame frame) {
  FrameContent content;
  content.areas = false;
  content.beamLoads = true;
  content.shapedSections = frame == Frame::Shaped;
  return MakeFrame(kElements, kBays, content);
}

// Answers every question with OK, prints notices and shows the progress
// window as the program does.
class BenchUser final : public UserPort {
 public:
  explicit BenchUser(QWidget* parent) : progress(parent) {}
  void Notify(const std::string& text) override { std::fprintf(stderr, "notice: %s\n", text.c_str()); }
  bool Confirm(const std::string&, const std::string&) override { return true; }
  // The typed default (the port's answer type differs between versions).
  using InputAnswer = decltype(std::declval<UserPort&>().InputText({}, {}, {}));
  InputAnswer InputText(const std::string&, const std::string&, const std::string& defaultText) override {
    return InputAnswer(defaultText);
  }
  void ProgressBegin(const std::string& caption, int maximum) override { progress.ProgressBegin(caption, maximum); }
  void ProgressStep(int position) override { progress.ProgressStep(position); }
  void ProgressEnd() override { progress.ProgressEnd(); }

 private:
  QtUserPort progress;
};

double ResidentMB() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1e6;
}

double HeapUsedMB() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd) / 1e6;
}

double Ms(const QElapsedTimer& clock) { return static_cast<double>(clock.nsecsElapsed()) / 1e6; }

// Turns the event loop until `done` holds; aborts after two minutes.
void WaitUntil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  QTimer tick;
  tick.start(20);
  while (!done()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    if (clock.elapsed() > 120000) {
      std::fprintf(stderr, "the main window did not answer within two minutes\n");
      std::abort();
    }
  }
}

// Every event and zero-time timer now pending runs.
void Settle() {
  bool idle = false;
  QTimer::singleShot(0, [&idle] { idle = true; });
  WaitUntil([&idle] { return idle; });
}

// The event loop turned for `ms` milliseconds, as while the user reaches for
// the mouse.
void Idle(int ms) {
  Settle();
  QElapsedTimer clock;
  clock.start();
  WaitUntil([&] { return clock.elapsed() >= ms; });
  Settle();
}

void Drain() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void FinishDrawing(ModelViewForm* view) {
  view->makeCurrent();
  glFinish();
  view->doneCurrent();
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void SendWheel(TOpenGLForm* view, int notches) {
  const QPointF centre(view->width() / 2.0, view->height() / 2.0);
  QWheelEvent event(centre, view->mapToGlobal(centre), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(view, &event);
}

// What the view shows now, read from its framebuffer without drawing.
void SaveShown(ModelViewForm* view, const std::string& path) {
  view->makeCurrent();
  const qreal ratio = view->devicePixelRatioF();
  QImage image(static_cast<int>(view->width() * ratio), static_cast<int>(view->height() * ratio),
               QImage::Format_RGBA8888);
  glReadPixels(0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
  view->doneCurrent();
  image.mirrored().save(QString::fromStdString(path));
}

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

struct Window {
  TMainForm form;
  std::unique_ptr<BenchUser> user;
  std::unique_ptr<BenchFile> file;
  Frame frame = Frame::Shaped;

  explicit Window(Frame kind) : frame(kind) {
    user = std::make_unique<BenchUser>(&form);
    UserPort::Install(user.get());
    file = std::make_unique<BenchFile>(std::string("kelmir_open_cycle_bench_") + FrameName(kind) + "_", ".ipt",
                                       FrameText(kind));
    form.showMaximized();
    WaitUntil([this] { return form.windowHandle() && form.windowHandle()->isExposed(); });
    Settle();
  }

  TOpenGLForm* View() const { return form.View3D; }

  // The Open action with the file chosen; returns when both views have
  // drawn (`firstMs`: milliseconds since the action) and calls `onFull` as
  // the 3D view's full picture is drawn.
  double Open() {
    const std::string path = file->Path();
    form.ChooseOpenFile = [path] { return QString::fromStdString(path); };
    std::filesystem::remove(path + "_COPY");
    QElapsedTimer clock;
    clock.start();
    form.DataRead->trigger();
    WaitUntil([this] {
      return form.View3D && form.PlaneView && form.View3D->PaintCount() > 0 && form.PlaneView->PaintCount() > 0;
    });
    FinishDrawing(form.View3D);
    FinishDrawing(form.PlaneView);
    return Ms(clock);
  }

  void CloseModel() {
    if (form.View3D || form.PlaneView) form.CloseAll->trigger();
    Drain();
    std::filesystem::remove(file->Path() + "_COPY");
  }

  double CaptionMs() const {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("\\[([^ ]+) sec\\.\\]")).match(form.windowTitle());
    return m.hasMatch() ? m.captured(1).toDouble() * 1000 : 0;
  }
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
    const QMetaObject::Connection full = QObject::connect(view, &TOpenGLForm::PictureDrawn, [&](bool isFull) {
      if (!isFull || clock.isValid()) return;
      clock.start();
      watch.Start();
      QTimer::singleShot(afterMs, [&] {
        lateMs = Ms(clock) - afterMs;
        before = view->PaintCount();
        sent = true;
        SendWheel(view, 1);
      });
    });
    if (view->FullPictureCount() > 0) {
      std::fprintf(stderr, "the full picture came with the first\n");
      clock.start();
      watch.Start();
      QTimer::singleShot(afterMs, [&] {
        lateMs = Ms(clock) - afterMs;
        before = view->PaintCount();
        sent = true;
        SendWheel(view, 1);
      });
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
    WaitUntil([&] { return view->PaintCount() > before; });
    FinishDrawing(view);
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
  std::vector<double> resident, heap;
  double before = 0;
  for (auto _ : state) {
    Idle(200);
    before = ResidentMB();
    resident.clear();
    heap.clear();
    for (int cycle = 0; cycle < 10; ++cycle) {
      w.Open();
      WaitUntil([&] { return w.View()->FullPictureCount() > 0; });
      Idle(1000);
      w.CloseModel();
      Idle(200);
      resident.push_back(ResidentMB());
      heap.push_back(HeapUsedMB());
    }
  }
  state.counters["rss_before_MB"] = before;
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
  // The surface the program itself sets up.
  UseViewSurfaceFormat();
  // The display preference files of whoever runs the benchmark must not
  // change what it draws: the preference folder is a fresh one.
  const std::filesystem::path config =
      std::filesystem::temp_directory_path() / ("kelmir_open_cycle_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(config);
  setenv("XDG_CONFIG_HOME", config.string().c_str(), 1);
  QApplication app(argc, argv);
  NodeDB::Instance();
  UnitControlCenter::Instance();
  ProjectFileWriter::InstallProjectFileIO();
  benchmark::Initialize(&argc, argv);
  Register();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(config);
  return 0;
}
