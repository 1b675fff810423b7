// How soon menus, a question box and a dialog of the real main window
// (TMainForm shown maximised, the default display settings) are on the
// screen and gone again, with the 101 556-element shaped frame open (opened
// through the program's own file dialog, as a user opens it), timed from
// outside the program: the mouse and the keys are the X server's, sent
// through its test extension as a hand gives them (a button held 100 ms),
// and a thread with a connection of its own reads the screen until it has
// come to what it finally shows (ScreenWatch.h). Run under Xvfb with a
// window manager, one case a process (--benchmark_filter naming it).
// - FileMenu, DefineMenu: the menu's title in the menu bar pressed; timed
//   from the press until the menu is drawn, then from Escape until the
//   window shows what it showed before.
// - CloseAllBox: the File menu opened, its "Close All" item clicked; timed
//   from the release until the question "Close All?" is drawn, then from
//   Escape (the model kept) until the box is gone.
// - DefineMaterials: the Define menu opened, its "Define Material
//   Properties" item clicked; timed from the release until the dialog is
//   drawn, then from Escape until it is gone.
// - DefineSections: the same with "Define Frame Sections", the section
//   dialog of every section of the frame.
// - AnalysisSetting: the Analyze menu opened, its "Analysis Setting" item
//   clicked; the same timing.
// With KELMIR_BENCH_SHOTS naming a folder, the screen after the Open and
// with the first answer drawn is saved there as PNG files.
// Each case five times; counters: open_ms and close_ms (min, median, max)
// and the most changes of the screen one answer took (..._steps_max).
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QTimer>
#include <QMenu>
#include <QMenuBar>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "BenchFile.h"
#include "MainWindowBench.h"
#include "XTestInput.h"
#include "app/QtUserPort.h"
#include "app/TMainForm.h"

// After the Qt headers: Xlib defines macros that clash with their names.
#include "ScreenWatch.h"

namespace {

constexpr int kHoldMs = 100;
constexpr int kShownMs = 900;  // from an answer's input to the Escape
constexpr int kRepeats = 5;

enum class Case { FileMenu, DefineMenu, CloseAllBox, DefineMaterials, DefineSections, AnalysisSetting };

struct Window : BenchMainWindow {
  std::unique_ptr<BenchFile> file;
  XInput input;
  ScreenWatch screen;
  // The program's own boxes, above the window that asked.
  QtUserPort boxes{&form};

  Window() {
    openThroughDialog = true;
    Show();
    Idle(300);
    file = FrameFile("kelmir_menu_box_bench_shaped_", Frame::Shaped, kBigFrame);
    QElapsedTimer clock;
    OpenProject(file->Path(), clock, [this] { return BothViewsDrawn() && form.View3D->FullPictureCount() > 0; });
    std::filesystem::remove(file->Path() + "_COPY");
    UserPort::Install(&boxes);
    Idle(1500);
    Shot("after_open");
  }

  // The screen saved as <KELMIR_BENCH_SHOTS>/<name>.png, when asked for.
  void Shot(const std::string& name) {
    const char* folder = std::getenv("KELMIR_BENCH_SHOTS");
    if (!folder) return;
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels = screen.Pixels(width, height);
    if (pixels.empty()) return;
    QImage image(reinterpret_cast<const uchar*>(pixels.data()), width, height, width * 4, QImage::Format_RGB32);
    image.save(QString::fromStdString((std::filesystem::path(folder) / (name + ".png")).string()));
  }

  QMenu* MenuOf(const QString& title) const {
    for (QAction* action : form.menuBar()->actions())
      if (action->menu() && action->text() == title) return action->menu();
    return nullptr;
  }

  QPoint TitleOf(QMenu* menu) const {
    QMenuBar* bar = form.menuBar();
    return bar->mapToGlobal(bar->actionGeometry(menu->menuAction()).center());
  }

  static QPoint ItemOf(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions())
      if (action->text() == text) return menu->mapToGlobal(menu->actionGeometry(action).center());
    return {};
  }

  // The pointer to `at`, the move delivered and the window idle.
  void PointAt(QPoint at) {
    input.MoveTo(at);
    input.Flush();
    WaitUntil([&] { return QCursor::pos() == at; });
    Settle();
  }

  // The menu opened by a press on its title, drawn and idle.
  void OpenMenu(QMenu* menu) {
    PointAt(TitleOf(menu));
    input.Button(true);
    input.Button(false, kHoldMs);
    input.Flush();
    WaitUntil([menu] { return menu->isVisible() && menu->windowHandle() && menu->windowHandle()->isExposed(); });
    Idle(300);
  }

  struct Timed {
    ScreenWatch::Answer open, close;
  };

  // One answer and its undoing: the press (on the menu's title, or on the
  // item of the menu open now) and its release, then Escape kShownMs after
  // the input the answer is timed from; the window left idle after.
  Timed Answer(QPoint at, bool fromRelease, const std::string& shot = {}) {
    PointAt(at);
    screen.Start();
    const double pressAt = NowMs();
    input.Button(true);
    input.Button(false, kHoldMs);
    input.Escape(true, kShownMs - (fromRelease ? 0 : kHoldMs));
    input.Escape(false, 30);
    input.Flush();
    const double from = fromRelease ? pressAt + kHoldMs : pressAt;
    const double escapeAt = from + kShownMs;
    // The picture of the answer: taken while the screen watch rests (it
    // is read again at once after), before the Escape.
    QTimer shotTimer;
    shotTimer.setSingleShot(true);
    if (!shot.empty() && std::getenv("KELMIR_BENCH_SHOTS")) {
      QObject::connect(&shotTimer, &QTimer::timeout, [&] {
        screen.Stop();
        Shot(shot);
        screen.Resume();
      });
      shotTimer.start(static_cast<int>(escapeAt - 150 - NowMs()));
    }
    // A box or dialog runs its own event loop inside this wait until
    // Escape ends it.
    WaitUntil([&] { return NowMs() > escapeAt + 200; });
    Idle(500);
    screen.Stop();
    return {screen.AnswerBetween(from, escapeAt), screen.AnswerSince(escapeAt)};
  }

  static double NowMs() { return ScreenWatch::NowMs(); }
};

Window* window = nullptr;

Window& TheWindow() {
  if (!window) window = new Window;
  return *window;
}

void Stats(benchmark::State& state, const std::string& name, std::vector<double> values) {
  std::sort(values.begin(), values.end());
  state.counters[name + "_min"] = values.front();
  state.counters[name] = Median(values);
  state.counters[name + "_max"] = values.back();
}

void BM_MenuBox(benchmark::State& state, Case what) {
  Window& w = TheWindow();
  if (!w.input.Usable() || !w.screen.Usable()) {
    state.SkipWithError("no X test extension or shared-memory screen reading");
    return;
  }
  QMenu* fileMenu = w.MenuOf(QStringLiteral("File"));
  QMenu* defineMenu = w.MenuOf(QStringLiteral("Define"));
  QMenu* analyzeMenu = w.MenuOf(QStringLiteral("Analyze"));
  std::vector<double> open, close;
  int stepsMax = 0;
  for (auto _ : state) {
    for (int k = 0; k < kRepeats; ++k) {
      Window::Timed t;
      switch (what) {
        case Case::FileMenu: t = w.Answer(w.TitleOf(fileMenu), false, k == 0 ? "file_menu" : ""); break;
        case Case::DefineMenu: t = w.Answer(w.TitleOf(defineMenu), false, k == 0 ? "define_menu" : ""); break;
        case Case::CloseAllBox:
          w.OpenMenu(fileMenu);
          t = w.Answer(Window::ItemOf(fileMenu, QStringLiteral("Close All")), true, k == 0 ? "close_all_box" : "");
          break;
        case Case::DefineMaterials:
          w.OpenMenu(defineMenu);
          t = w.Answer(Window::ItemOf(defineMenu, QStringLiteral("Define Material Properties")), true,
                       k == 0 ? "define_materials" : "");
          break;
        case Case::DefineSections:
          w.OpenMenu(defineMenu);
          t = w.Answer(Window::ItemOf(defineMenu, QStringLiteral("Define Frame Sections")), true,
                       k == 0 ? "define_sections" : "");
          break;
        case Case::AnalysisSetting:
          w.OpenMenu(analyzeMenu);
          t = w.Answer(Window::ItemOf(analyzeMenu, QStringLiteral("Analysis Setting")), true,
                       k == 0 ? "analysis_setting" : "");
          break;
      }
      open.push_back(t.open.ms);
      close.push_back(t.close.ms);
      stepsMax = std::max({stepsMax, t.open.steps, t.close.steps});
    }
    state.SetIterationTime(Median(open) / 1000.0);
  }
  if (!w.form.View3D) state.SkipWithError("the model was closed: Escape did not answer the question");
  Stats(state, "open_ms", open);
  Stats(state, "close_ms", close);
  state.counters["steps_max"] = stepsMax;
}

void Register() {
  const std::pair<const char*, Case> cases[] = {{"FileMenu", Case::FileMenu},
                                                {"DefineMenu", Case::DefineMenu},
                                                {"CloseAllBox", Case::CloseAllBox},
                                                {"DefineMaterials", Case::DefineMaterials},
                                                {"DefineSections", Case::DefineSections},
                                                {"AnalysisSetting", Case::AnalysisSetting}};
  for (const auto& [name, what] : cases) {
    const std::string full = std::string(name) + "/shaped";
    benchmark::RegisterBenchmark(full.c_str(), [what = what](benchmark::State& s) { BM_MenuBox(s, what); })
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  return RunMainWindowBenchmarks(argc, argv, "kelmir_menu_box_bench_", WaitPace{5, 120000}, Register, [] {
    delete window;
    window = nullptr;
  });
}
