#pragma once

// What the benchmarks of the real main window share: the generated frames
// they open, the user who answers the window's questions, the window shown
// maximised and its Open action, the waits for the pictures the views draw,
// and the main that sets the process up as the program does.
#include <GL/gl.h>
#include <GL/glu.h>
#include <malloc.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QEventLoop>
#include <QImage>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BenchFile.h"
#include "LoadedFrame.h"
#include "app/QtUserPort.h"
#include "app/TMainForm.h"
#include "dialogs/StandardBoxes.h"
#include "files/ProjectFileWriter.h"
#include "model/GridDB.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/UnitControlCenter.h"
#include "view3d/Camera3D.h"
#include "views/ViewSurfaceFormat.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

// The generated regular frames: 30 x 30 bays and 36 stories (101 556
// elements), or 10 x 10 bays and 30 stories (10 230 elements).
constexpr int kBigFrame = 101556, kSmallFrame = 10230;

// The bays of the generated frame of `elements` elements.
inline int FrameBays(int elements) { return elements == kBigFrame ? 30 : 10; }

// What a generated frame is built of:
// - Shaped: a building as users make it, its sections with shapes (the
//   default display draws their solids); every beam carries a uniform load,
//   no areas;
// - Areas: sections without a shape (no solids), every floor bay an area
//   loaded in the gravity case and every beam a uniform load;
// - Plain: the shaped frame's loads on sections of entered properties (no
//   solids, no areas).
enum class Frame { Shaped, Areas, Plain };

inline const char* FrameName(Frame frame) {
  switch (frame) {
    case Frame::Shaped: return "shaped";
    case Frame::Areas: return "areas";
    case Frame::Plain: return "plain";
  }
  return "";
}

// The project text of the frame of `elements` elements.
inline std::string FrameText(Frame frame, int elements) {
  const int bays = FrameBays(elements);
  if (frame == Frame::Shaped) return MakeShapedFrame(elements, bays);
  if (frame == Frame::Areas) return MakeLoadedFrame(elements, bays, true);
  FrameContent plain;
  plain.areas = false;
  plain.beamLoads = true;
  return MakeFrame(elements, bays, plain);
}

// The frame's project file in the temporary folder, named by `stem` and the
// process.
inline std::unique_ptr<BenchFile> FrameFile(const std::string& stem, Frame frame, int elements) {
  return std::make_unique<BenchFile>(stem, ".ipt", FrameText(frame, elements));
}

// Answers every question with OK, prints notices and shows the progress
// window as the program does.
class BenchUser final : public UserPort {
 public:
  explicit BenchUser(QWidget* parent) : progress(parent) {}
  void Notify(const std::string& text) override { std::fprintf(stderr, "notice: %s\n", text.c_str()); }
  bool Confirm(const std::string&, const std::string&) override { return true; }
  std::optional<std::string> InputText(const std::string&, const std::string&,
                                       const std::string& defaultText) override {
    return defaultText;
  }
  void ProgressBegin(const std::string& caption, int maximum) override { progress.ProgressBegin(caption, maximum); }
  void ProgressStep(int position) override { progress.ProgressStep(position); }
  void ProgressEnd() override { progress.ProgressEnd(); }

 private:
  QtUserPort progress;
};

// The process's resident memory, in MB.
inline double ResidentMB() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1e6;
}

// The heap's bytes in use (small and mapped blocks), in MB.
inline double HeapUsedMB() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd) / 1e6;
}

// How the waits below turn the event loop: a timer wakes it every `tickMs`
// while it waits for the window system, and a wait that has not ended
// after `limitMs` aborts the process. Each benchmark sets its own.
struct WaitPace {
  int tickMs = 20;
  int limitMs = 60000;
};

inline WaitPace waitPace;

// Turns the event loop until `done` holds (waiting for the window system
// when nothing is pending); aborts after the pace's limit.
inline void WaitUntil(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  QTimer tick;
  tick.start(waitPace.tickMs);
  while (!done()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    if (clock.elapsed() > waitPace.limitMs) {
      std::fprintf(stderr, "the main window did not answer within %d seconds\n", waitPace.limitMs / 1000);
      std::abort();
    }
  }
}

// Lets the window go idle as it does between a user's actions: every
// event and zero-time timer now pending runs (the work a paint leaves for
// the idle window among them).
inline void Settle() {
  bool idle = false;
  QTimer::singleShot(0, [&idle] { idle = true; });
  WaitUntil([&idle] { return idle; });
}

// The window left alone for `ms` milliseconds, as while the user reaches
// for the mouse: every pending event and zero-time timer, then the event
// loop turned for that long, then what is pending again.
inline void Idle(int ms = 500) {
  Settle();
  QElapsedTimer clock;
  clock.start();
  WaitUntil([&] { return clock.elapsed() >= ms; });
  Settle();
}

// Runs every event now pending, the deferred deletions among them.
inline void Drain() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Waits until the GL has finished what the view asked it to draw.
inline void FinishDrawing(ModelViewForm* view) {
  view->makeCurrent();
  glFinish();
  view->doneCurrent();
}

// Waits for the picture the last event asked of the view (its paints now
// more than `before`) and finishes it.
inline void WaitForPicture(TOpenGLForm* view, long before) {
  WaitUntil([&] { return view->PaintCount() > before; });
  FinishDrawing(view);
}

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The milliseconds of a full 3D paint (the picture with the solids, from
// the request to the end of the drawing after a camera step of a degree,
// to and fro), the median of `repeats`. The camera is left stepped: the
// caller puts it back.
inline double MedianFullPaint3DMs(TOpenGLForm* view, int repeats) {
  std::vector<double> times;
  for (int k = 0; k < repeats; ++k) {
    const long before = view->PaintCount();
    QElapsedTimer clock;
    clock.start();
    view->camera.RotationY += k % 2 ? -1 : 1;
    view->update();
    WaitForPicture(view, before);
    times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    if (!view->LastPictureFull()) std::fprintf(stderr, "a paint of the full picture was a lighter one\n");
  }
  return Median(times);
}

// What the view shows now, read from its framebuffer without drawing, as a
// PNG file.
inline void SaveShown(ModelViewForm* view, const std::string& path) {
  view->makeCurrent();
  const qreal ratio = view->devicePixelRatioF();
  QImage image(static_cast<int>(view->width() * ratio), static_cast<int>(view->height() * ratio),
               QImage::Format_RGBA8888);
  glReadPixels(0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
  view->doneCurrent();
  image.mirrored().save(QString::fromStdString(path));
}

// `notches` wheel notches at the centre of the 3D view.
inline void SendWheel(TOpenGLForm* view, int notches) {
  const QPointF centre(view->width() / 2.0, view->height() / 2.0);
  QWheelEvent event(centre, view->mapToGlobal(centre), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(view, &event);
}

// Puts a mode button down as the user does, by clicking it while it is up.
inline void PutDown(QToolButton* button) {
  if (!button->isChecked()) button->click();
}

// The client pixel (y down) of the prime node that the 3D view shows
// nearest to the centre of its client area: where a user clicks to pick
// an object in the middle of the picture.
inline QPoint NodeNearCentre(TOpenGLForm* view) {
  view->makeCurrent();
  GLdouble projection[16], modelview[16];
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  ApplyPerspective(view->width(), view->height());
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  ApplyCamera(view->camera, *GridDB::Instance());
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
  glPopMatrix();
  view->doneCurrent();
  const GLint viewport[4] = {0, 0, view->width(), view->height()};
  const QPoint centre(view->width() / 2, view->height() / 2);
  QPoint best = centre;
  double bestDistance = -1;
  for (const Node* n : NodeDB::Instance()->PrimeNodes()) {
    GLdouble wx, wy, wz;
    gluProject(n->X(), n->Y(), n->Z(), modelview, projection, viewport, &wx, &wy, &wz);
    const QPoint at(static_cast<int>(std::lround(wx)), view->height() - static_cast<int>(std::lround(wy)));
    const double distance = std::hypot(at.x() - centre.x(), at.y() - centre.y());
    if (bestDistance < 0 || distance < bestDistance) {
      best = at;
      bestDistance = distance;
    }
  }
  return best;
}

// The program's main window with the benchmark's user answering it. A
// benchmark's own window adds what it keeps between its cases.
struct BenchMainWindow {
  TMainForm form;
  std::unique_ptr<BenchUser> user = std::make_unique<BenchUser>(&form);
  // Open chooses the file in the program's own file dialog, as a user
  // does, instead of handing the path over.
  bool openThroughDialog = false;

  // Installs the user, shows the window maximised and waits until the
  // window system has exposed it.
  void Show() {
    UserPort::Install(user.get());
    form.showMaximized();
    WaitUntil([this] { return form.windowHandle() && form.windowHandle()->isExposed(); });
  }

  // Both views are there and each has drawn a picture.
  bool BothViewsDrawn() const {
    return form.View3D && form.PlaneView && form.View3D->PaintCount() > 0 && form.PlaneView->PaintCount() > 0;
  }

  // Opens the project at `path` through the Open action, the path chosen in
  // its file dialog (the copy a read leaves beside the file removed first),
  // `clock` started as the action is triggered; turns the event loop until
  // `drawn` holds and finishes both views' drawing. The milliseconds since
  // the action.
  double OpenProject(const std::string& path, QElapsedTimer& clock, const std::function<bool()>& drawn) {
    form.ChooseOpenFile = [this, path] {
      if (!openThroughDialog) return QString::fromStdString(path);
      // The program's own file dialog, shown over the window; the file
      // chosen in it once it is on the screen.
      QTimer poll;
      poll.setInterval(20);
      QObject::connect(&poll, &QTimer::timeout, [&poll, &path] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->windowHandle() || !dialog->windowHandle()->isExposed()) return;
        poll.stop();
        // The file's name typed where the dialog has the keyboard, and Return.
        QWidget* focused = QApplication::focusWidget();
        auto* edit = qobject_cast<QLineEdit*>(focused);
        if (!edit) edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        edit->setText(QString::fromStdString(path));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &press);
        QCoreApplication::sendEvent(edit, &release);
      });
      poll.start();
      return ChooseFileToOpen(&form, QStringLiteral("Open"));
    };
    std::filesystem::remove(path + "_COPY");
    clock.start();
    form.DataRead->trigger();
    WaitUntil(drawn);
    FinishDrawing(form.View3D);
    FinishDrawing(form.PlaneView);
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
  }

  // The same, until both views have drawn their first pictures.
  double OpenProject(const std::string& path, QElapsedTimer& clock) {
    return OpenProject(path, clock, [this] { return BothViewsDrawn(); });
  }

  // Close All when a model is open, then every pending event.
  void CloseViews() {
    if (form.View3D || form.PlaneView) form.CloseAll->trigger();
    Drain();
  }

  // The reading time the caption shows after an Open, in seconds (0 when
  // it shows none).
  double CaptionSeconds() const {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("\\[([^ ]+) sec\\.\\]")).match(form.windowTitle());
    return m.hasMatch() ? m.captured(1).toDouble() : 0;
  }
};

// The main of a benchmark of the main window: the surface the program
// itself sets up, a fresh preference folder named by `stem` and the process
// (the display preference files of whoever runs the benchmark must not
// change what it draws), the application and the registries as the program
// starts them, the waits at `pace`; then the benchmarks `registerAll`
// registers, and `closeWindow` (when given) before the application goes.
inline int RunMainWindowBenchmarks(int argc, char** argv, const std::string& stem, WaitPace pace,
                                   void (*registerAll)(), const std::function<void()>& closeWindow = {}) {
  waitPace = pace;
  UseViewSurfaceFormat();
  const std::filesystem::path config = std::filesystem::temp_directory_path() / (stem + std::to_string(::getpid()));
  std::filesystem::create_directories(config);
  setenv("XDG_CONFIG_HOME", config.string().c_str(), 1);
  QApplication app(argc, argv);
  NodeDB::Instance();
  UnitControlCenter::Instance();
  ProjectFileWriter::InstallProjectFileIO();
  benchmark::Initialize(&argc, argv);
  registerAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (closeWindow) closeWindow();
  std::filesystem::remove_all(config);
  return 0;
}
