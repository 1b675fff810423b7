// The main window itself (the real TMainForm, shown maximised, the default
// display settings) on two generated regular frames, each at 30 x 30 bays
// and 36 stories (101 556 elements) and 10 x 10 bays and 30 stories (10 230
// elements):
// - "shaped": a building as users make it, its sections with shapes (box
//   columns, pipe columns at the plan's corners, I beams, reinforced
//   concrete rectangles for a few beams), so the default display draws the
//   section solids; every beam carries a uniform load, no areas;
// - "areas": sections without a shape (no solids), every floor bay an area
//   loaded in the gravity case and every beam a uniform load.
// Each frame and size runs with the default display items and then with
// node and element tags on. Run under Xvfb (xvfb-run -a -s "-screen 0
// 1280x1024x24"). For every configuration, in this order:
// - Open: from the file dialog's OK to both views drawn, through the Open
//   action; counters: the caption's reading time, the ratio of the two, the
//   time until the 3D view's full picture (section solids included) and its
//   ratio to the caption's, the paints each view made, the resident memory
//   before the open and after it.
// - Paint3D: one 3D paint after a camera change (from the request to the
//   end of the drawing); Paint3DNoSolids: the same with the section solids
//   switched off in the display items (the measure of a camera step).
// - WheelStep, RotateStep, ArrowKeyStep: one wheel notch, one move of a
//   rotate drag, one press of an arrow key in the 3D view, from the event to
//   the end of the picture it asks for (a picture while the camera moves).
//   PanStep: a translate drag (press, move, release), from the press to the
//   end of the 3D view's next picture.
// - CameraRest: one wheel notch, then from the event to the end of the
//   view's full picture once the camera rests; counter: the paints it took.
// - PaintPlane: one plane view paint after a pan of the view (from the
//   request to the end of the drawing); PaintPlaneDirect: the same with the
//   model drawn directly instead of replayed from its recording;
//   PaintStoryPlane, PaintStoryPlaneDirect: the same in the middle story's
//   plane (chosen in the plane box, the first plane chosen again after).
//   Counters: the primitives recorded and the batches they replay in.
// - Reference: one vertex array holding the solids' faces (as quads, with
//   normals, lit) and the line elements (as lines), drawn by one
//   glDrawArrays each in the 3D view's context with the view's camera.
//   Counter: the vertices (two per element when the sections give no solid).
// - ReferenceWithAreas: the same, then the AREAs' faces (two triangles
//   each, blended in the AREA colour as the picture draws them) by one more
//   glDrawArrays. Counter: the vertices.
// - ReferencePicture: the same, then the nodes as round points of the
//   picture's node size and colour by one more glDrawArrays: all the
//   geometry of the default picture but the few grid lines, support
//   symbols and the axes. Counter: the vertices.
// - RotateBurst: a 20-step rotate drag sent as one burst (the moves queue
//   while the view is busy), from the first event to the last paint;
//   RotatePaced: the same drag with the event loop turning after every move.
//   Counter: the paints it took.
// - WheelBurst: 30 wheel steps in the 3D view sent as one burst; counter:
//   the paints they gave.
// - PointPick3D, WindowPick3D, PointPickPlane, WindowPickPlane: a click in
//   the Select mode and a rubber band dragged to the right, from the press
//   to the end of the release handler (the pick and the selection).
// - CloseAll: the resident memory after Close All, and its ratio to that
//   before the open.
// - ClickSelect3D, ClickSelectPlane: a click in the Select mode at the
//   centre of the view, from the press until both views have drawn the new
//   selection; counters: the paints each view made, the objects selected.
// - FirstClickSelect3D, FirstClickSelectPlane: the first click in the
//   Select mode after an Open (each iteration opens the frame anew and lets
//   the window go idle), from the press until both views have drawn the
//   selection. Run each in a process of its own. Counters: the click's
//   median, the full 3D paint measured in the same process and their
//   ratio, the paints each view made and those that drew only the marks.
// - WindowSelect3D: a rubber band dragged to the right in the 3D view over
//   the middle sixth of its width and height (a few thousand elements),
//   from the press until both views have drawn the selection. Counters: the
//   first one after the Open, the median, the full 3D paint in the same
//   process and the ratios, the objects selected and the paints.
// - PanPlane: a drag of 40 pixels in the plane view's Translate mode, from
//   the press until the plane view has drawn the moved plane; counter: the
//   paints the 3D view made meanwhile (none needed).
// - PlaybackStep: one step of the deformed-shape playback (a history of
//   three steps written beside the project), from the timer's tick until
//   both views have drawn it; PlaybackStatic: a paint of both views of the
//   same deformed frame without a step.
// - TagsOffMemory: node and element tags switched on and off again through
//   the display flags, both views drawn each time; counters: the resident
//   memory before, with the tags and after, and after over before; the
//   heap's bytes in use before, with the tags and after, its free bytes
//   after, and the resident memory once the heap has been trimmed. Run it
//   in a process of its own (--benchmark_filter naming the one case): in a
//   process grown by the cases before it, the resident memory hides what
//   the tags leave.
// - WheelAfterOpen: the Open action, and a wheel notch in the 3D view 0.3 s
//   after both views have drawn their first pictures, from then until the
//   end of the picture it asks for (it waits while the window is busy);
//   counters: that time, the time of a wheel notch once the full picture is
//   up and the first over the second, the time from the first pictures
//   until the full one, and whether the picture the notch got was the full
//   one. Run it in a process of its own (--benchmark_filter naming the
//   one case), as what the window still does after an Open depends on what
//   ran before it.
// - TagsOffWindow (the default display only): node and element tags
//   switched on and off again as the user does, in the Set Building View
//   Options dialog (its check boxes, then OK), each time until both views
//   have drawn and the 3D view's full picture is up and the window is idle;
//   counters as TagsOffMemory's; with KELMIR_BENCH_SHOTS, the pictures the
//   views drew as the tags went off are saved as Shots saves its. Its
//   figures tell what the user gets only in a process of its own, opened
//   for it: run one case a process, e.g.
//   --benchmark_filter='^TagsOffWindow/shaped/101556/'.
// - OpenCloseCycles: ten Open + Close All; counters: the resident memory
//   before the first and after the tenth, and their ratio; the heap's bytes
//   in use before, after the first cycle and after the tenth.
#include <GL/gl.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchFile.h"
#include "MainWindowBench.h"
#include "app/TMainForm.h"
#include "dialogs/TSetDisplayItemForm.h"
#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "results/ResultDisplays.h"
#include "results/ResultFileNames.h"
#include "plane/PlaneScene.h"
#include "properties/SectionFlyweight.h"
#include "view3d/Camera3D.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

namespace {

constexpr int kBig = kBigFrame, kSmall = kSmallFrame;

// The full pictures (section solids included) the 3D view has drawn.
long FullPictures(TOpenGLForm* view) { return view->FullPictureCount(); }

struct Window : BenchMainWindow {
  Frame frame = Frame::Shaped;
  int elements = 0;
  bool tags = false;
  double residentBeforeOpen = 0;
  std::map<std::pair<Frame, int>, std::unique_ptr<BenchFile>> files;

  Window() {
    Show();
    Settle();
  }

  const BenchFile& File(Frame kind, int size) {
    auto& file = files[{kind, size}];
    if (!file)
      file = FrameFile(std::string("kelmir_main_window_bench_") + FrameName(kind) + "_" + std::to_string(size) + "_",
                       kind, size);
    return *file;
  }

  void CloseModel() {
    CloseViews();
    elements = 0;
  }

  // Opens the frame through the Open action and waits until both views have
  // drawn it; the milliseconds it took. `fullMs`: until the 3D view's full
  // picture (section solids included) was drawn as well.
  double Open(Frame kind, int size, bool withTags, double* fullMs = nullptr) {
    const std::string path = File(kind, size).Path();
    form.display.DisplayNodeTag = withTags;
    form.display.DisplayElementTag = withTags;
    form.PushDisplayFlags();
    QElapsedTimer clock;
    const double ms = OpenProject(path, clock);
    WaitUntil([this] { return FullPictures(form.View3D) > 0; });
    FinishDrawing(form.View3D);
    if (fullMs) *fullMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    std::filesystem::remove(path + "_COPY");
    frame = kind;
    elements = size;
    tags = withTags;
    return ms;
  }

  void Ensure(Frame kind, int size, bool withTags) {
    if (frame == kind && elements == size && tags == withTags && form.View3D) return;
    CloseModel();
    Open(kind, size, withTags);
    Drain();
    Settle();
  }
};

std::unique_ptr<Window> theWindow;

Window& TheWindow() {
  if (!theWindow) theWindow = std::make_unique<Window>();
  return *theWindow;
}

void Send(QWidget* view, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
  QMouseEvent event(type, QPointF(at), QPointF(view->mapToGlobal(at)), button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(view, &event);
}

void Press(QWidget* view, QPoint at) { Send(view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton); }
void Move(QWidget* view, QPoint at) { Send(view, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
void Release(QWidget* view, QPoint at) { Send(view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); }

void BM_Open(benchmark::State& state, Frame frame, int size, bool tags) {
  Window& w = TheWindow();
  double residentOpen = 0, caption = 0, ms = 0, fullMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    w.CloseModel();
    w.File(frame, size);
    Settle();
    w.residentBeforeOpen = ResidentMB();
    state.ResumeTiming();
    ms = w.Open(frame, size, tags, &fullMs);
    state.PauseTiming();
    residentOpen = ResidentMB();
    caption = w.CaptionSeconds();
    state.counters["paints_3d"] = static_cast<double>(w.form.View3D->PaintCount());
    state.counters["paints_plane"] = static_cast<double>(w.form.PlaneView->PaintCount());
    Drain();
    state.ResumeTiming();
  }
  state.counters["open_ms"] = ms;
  state.counters["caption_ms"] = caption * 1000;
  state.counters["open_over_caption"] = caption > 0 ? ms / (caption * 1000) : 0;
  state.counters["open_full_ms"] = fullMs;
  state.counters["full_over_caption"] = caption > 0 ? fullMs / (caption * 1000) : 0;
  state.counters["rss_before_MB"] = w.residentBeforeOpen;
  state.counters["rss_open_MB"] = residentOpen;
  state.counters["elements"] = static_cast<double>(ElementDB::Instance()->GetLineElements().size());
}

void BM_Paint3D(benchmark::State& state, Frame frame, int size, bool tags) {
  Window& w = TheWindow();
  w.Ensure(frame, size, tags);
  TOpenGLForm* view = w.form.View3D;
  for (auto _ : state) {
    const long before = view->PaintCount();
    view->camera.RotationY += 1;
    view->update();
    WaitUntil([&] { return view->PaintCount() > before; });
    FinishDrawing(view);
  }
  Drain();
}

// Paint3D with the section solids switched off in the display items, as
// the user switches them off (the items pushed to the model); they are
// switched on again after.
void BM_Paint3DNoSolids(benchmark::State& state, Frame frame, int size, bool tags) {
  Window& w = TheWindow();
  w.Ensure(frame, size, tags);
  TOpenGLForm* view = w.form.View3D;
  w.form.display.DisplayCrossSection = false;
  w.form.PushDisplayFlags();
  w.form.RepaintViews();
  Drain();
  Settle();
  for (auto _ : state) {
    const long before = view->PaintCount();
    view->camera.RotationY += 1;
    view->update();
    WaitUntil([&] { return view->PaintCount() > before; });
    FinishDrawing(view);
  }
  w.form.display.DisplayCrossSection = true;
  w.form.PushDisplayFlags();
  w.form.RepaintViews();
  Drain();
  Settle();
}

void SendKey(TOpenGLForm* view, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(view, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QCoreApplication::sendEvent(view, &release);
}

// The camera is put back after a camera benchmark, the full picture drawn.
void RestoreCamera(Window& w, const Camera3D& camera) {
  TOpenGLForm* view = w.form.View3D;
  view->camera = camera;
  view->update();
  const long full = FullPictures(view);
  WaitUntil([&] { return FullPictures(view) > full; });
  Drain();
  Settle();
}

// One step of a camera move per iteration: `step(k)` sends the k-th event,
// the iteration ends with the picture it asked for.
void CameraSteps(benchmark::State& state, Frame frame, int size, bool tags,
                 const std::function<void(TOpenGLForm*, int)>& step) {
  Window& w = TheWindow();
  w.Ensure(frame, size, tags);
  TOpenGLForm* view = w.form.View3D;
  const Camera3D camera = view->camera;
  int k = 0;
  for (auto _ : state) {
    const long before = view->PaintCount();
    step(view, k++);
    WaitForPicture(view, before);
  }
  RestoreCamera(w, camera);
}

void BM_WheelStep(benchmark::State& state, Frame frame, int size, bool tags) {
  CameraSteps(state, frame, size, tags, [](TOpenGLForm* view, int k) { SendWheel(view, k % 2 ? -1 : 1); });
}

void BM_ArrowKeyStep(benchmark::State& state, Frame frame, int size, bool tags) {
  CameraSteps(state, frame, size, tags,
              [](TOpenGLForm* view, int k) { SendKey(view, k % 2 ? Qt::Key_Right : Qt::Key_Left); });
}

void BM_RotateStep(benchmark::State& state, Frame frame, int size, bool tags) {
  Window& w = TheWindow();
  w.Ensure(frame, size, tags);
  TOpenGLForm* view = w.form.View3D;
  PutDown(w.form.SpeedButton24);
  const QPoint centre(view->width() / 2, view->height() / 2);
  Press(view, centre);
  CameraSteps(state, frame, size, tags, [centre](TOpenGLForm* v, int k) {
    Move(v, centre + (k % 2 ? QPoint(0, 0) : QPoint(6, 4)));
  });
  Release(view, centre);
  Drain();
  Settle();
}

void BM_PanStep(benchmark::State& state, Frame frame, int size, bool tags) {
  Window& w = TheWindow();
  w.Ensure(frame, size, tags);
  PutDown(w.form.SpeedButton19);
  const QPoint centre(w.form.View3D->width() / 2, w.form.View3D->height() / 2);
  CameraSteps(state, frame, size, tags, [centre](TOpenGLForm* v, int k) {
    const QPoint to = centre + (k % 2 ? QPoint(-10, -6) : QPoint(10, 6));
    Press(v, centre);
    Move(v, to);
    Release(v, to);
  });
  PutDown(w.form.SpeedButton24);
}

// A wheel notch, then the view left alone: from the event to the end of
// the full picture that follows once the camera rests.
void BM_CameraRest(benchmark::State& state, Frame frame, int size, bool tags) {
  Window& w = TheWindow();
  w.Ensure(frame, size, tags);
  TOpenGLForm* view = w.form.View3D;
  const Camera3D camera = view->camera;
  long paints = 0;
  int direction = 1;
  for (auto _ : state) {
    const long before = view->PaintCount();
    const long full = FullPictures(view);
    SendWheel(view, direction);
    WaitUntil([&] { return FullPictures(view) > full; });
    FinishDrawing(view);
    paints = view->PaintCount() - before;
    direction = -direction;
  }
  state.counters["paints"] = static_cast<double>(paints);
  RestoreCamera(w, camera);
}

void ChoosePlane(Window& w, const QString& entry) {
  QComboBox* box = w.form.ShowPlaneComboBox;
  const int index = box->findText(entry);
  box->setCurrentIndex(index);
  emit box->activated(index);
}

void PaintPlane(benchmark::State& state, Frame frame, int size, bool tags, bool recorded, bool story = false) {
  Window& w = TheWindow();
  w.Ensure(frame, size, tags);
  TChildForm* view = w.form.PlaneView;
  view->Scene.recordStatic = recorded;
  view->Pan[0] = 0;
  if (story) {
    int stories = 0;
    for (int i = 0; i < w.form.ShowPlaneComboBox->count(); ++i)
      stories += w.form.ShowPlaneComboBox->itemText(i).startsWith(QStringLiteral("Y - "));
    ChoosePlane(w, QStringLiteral("Y - %1").arg((stories + 1) / 2));
    const long before = view->PaintCount();
    view->update();
    WaitUntil([&] { return view->PaintCount() > before; });
    FinishDrawing(view);
  }
  float step = 1;
  for (auto _ : state) {
    const long before = view->PaintCount();
    view->Pan[0] += step;
    step = -step;
    view->update();
    WaitUntil([&] { return view->PaintCount() > before; });
    FinishDrawing(view);
  }
  if (recorded) {
    state.counters["primitives"] = static_cast<double>(view->Scene.staticScene.primitives);
    state.counters["batches"] = static_cast<double>(view->Scene.staticScene.batches);
  }
  view->Scene.recordStatic = true;
  view->Pan[0] = 0;
  if (story) ChoosePlane(w, w.form.ShowPlaneComboBox->itemText(0));
  Drain();
}

void BM_PaintPlane(benchmark::State& s, Frame frame, int size, bool tags) { PaintPlane(s, frame, size, tags, true); }
void BM_PaintPlaneDirect(benchmark::State& s, Frame frame, int size, bool tags) { PaintPlane(s, frame, size, tags, false); }
void BM_PaintStoryPlane(benchmark::State& s, Frame frame, int size, bool tags) { PaintPlane(s, frame, size, tags, true, true); }
void BM_PaintStoryPlaneDirect(benchmark::State& s, Frame frame, int size, bool tags) { PaintPlane(s, frame, size, tags, false, true); }

// The geometry of the default 3D picture in one vertex array: the faces of
// the section solids, then the line elements, then (drawn by the second
// and third references only) the faces of the AREAs as two triangles each,
// then (drawn by the third only) the prime nodes.
struct ReferenceGeometry {
  std::vector<float> vertices, normals;
  GLsizei quadVertices = 0, lineVertices = 0, areaVertices = 0, nodeVertices = 0;

  ReferenceGeometry() {
    for (const LineElement* e : ElementDB::Instance()->GetLineElements()) {
      const SectionFlyweight* section = e->GetSection();
      if (!section) continue;
      for (const auto& q : PlaneScene::SweptQuads(*e, *section)) {
        const float ux = q[1][0] - q[0][0], uy = q[1][1] - q[0][1], uz = q[1][2] - q[0][2];
        const float vx = q[2][0] - q[0][0], vy = q[2][1] - q[0][1], vz = q[2][2] - q[0][2];
        const float n[3] = {uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
        for (const auto& p : q) {
          vertices.insert(vertices.end(), {p[0], p[1], p[2]});
          normals.insert(normals.end(), {n[0], n[1], n[2]});
          ++quadVertices;
        }
      }
    }
    for (const LineElement* e : ElementDB::Instance()->GetLineElements()) {
      const Node* i = e->GetNodeI();
      const Node* j = e->GetNodeJ();
      vertices.insert(vertices.end(), {i->X(), i->Y(), i->Z(), j->X(), j->Y(), j->Z()});
      normals.insert(normals.end(), {0, 0, 1, 0, 0, 1});
      lineVertices += 2;
    }
    for (const AREA* area : ElementDB::Instance()->areas) {
      const Node* corner[4] = {area->node1, area->node2, area->node3, area->node4};
      if (!corner[0] || !corner[1] || !corner[2] || !corner[3]) continue;
      for (int k : {0, 1, 2, 0, 2, 3}) {
        vertices.insert(vertices.end(), {corner[k]->X(), corner[k]->Y(), corner[k]->Z()});
        normals.insert(normals.end(), {0, 0, 1});
        ++areaVertices;
      }
    }
    for (const Node* n : NodeDB::Instance()->PrimeNodes()) {
      vertices.insert(vertices.end(), {n->X(), n->Y(), n->Z()});
      normals.insert(normals.end(), {0, 0, 1});
      ++nodeVertices;
    }
  }
};

// One picture of the reference geometry in the 3D view's context with the
// view's camera: the solids' faces lit, the lines, and with `areas` the
// AREA faces blended in the AREA colour, one glDrawArrays each.
void DrawReference(benchmark::State& state, Frame frame, int size, bool tags, bool areas, bool nodes = false) {
  Window& w = TheWindow();
  w.Ensure(frame, size, tags);
  TOpenGLForm* view = w.form.View3D;
  const ReferenceGeometry g;
  view->makeCurrent();
  const qreal ratio = view->devicePixelRatioF();
  glViewport(0, 0, static_cast<int>(view->width() * ratio), static_cast<int>(view->height() * ratio));
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHT0);
  glEnable(GL_NORMALIZE);
  glEnable(GL_COLOR_MATERIAL);
  for (auto _ : state) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    ApplyPerspective(view->width(), view->height());
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    ApplyCamera(view->camera, *GridDB::Instance());
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, g.vertices.data());
    glNormalPointer(GL_FLOAT, 0, g.normals.data());
    glEnable(GL_LIGHTING);
    glColor3f(0.6f, 0.6f, 0.6f);
    glDrawArrays(GL_QUADS, 0, g.quadVertices);
    glDisable(GL_LIGHTING);
    glColor3f(1, 1, 1);
    glDrawArrays(GL_LINES, g.quadVertices, g.lineVertices);
    if (areas) {
      const DisplayColor& c = w.form.display.AREA;
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glColor4f(c[0], c[1], c[2], c[3]);
      glDrawArrays(GL_TRIANGLES, g.quadVertices + g.lineVertices, g.areaVertices);
      glDisable(GL_BLEND);
    }
    if (nodes) {
      const DisplayColor& c = w.form.display.Node;
      glPointSize(w.form.display.NodePointSize);
      glEnable(GL_POINT_SMOOTH);
      glColor3f(c[0], c[1], c[2]);
      glDrawArrays(GL_POINTS, g.quadVertices + g.lineVertices + g.areaVertices, g.nodeVertices);
    }
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    glFinish();
  }
  view->doneCurrent();
  state.counters["vertices"] = static_cast<double>(g.quadVertices + g.lineVertices + (areas ? g.areaVertices : 0) +
                                                  (nodes ? g.nodeVertices : 0));
  // The view's own picture back in its framebuffer.
  view->repaint();
  Drain();
}

void BM_Reference(benchmark::State& state, Frame frame, int size, bool tags) { DrawReference(state, frame, size, tags, false); }
void BM_ReferenceWithAreas(benchmark::State& state, Frame frame, int size, bool tags) { DrawReference(state, frame, size, tags, true); }
void BM_ReferencePicture(benchmark::State& state, Frame frame, int size, bool tags) { DrawReference(state, frame, size, tags, true, true); }

void RotateDrag(benchmark::State& state, Frame frame, int size, bool tags, bool paced) {
  Window& w = TheWindow();
  w.Ensure(frame, size, tags);
  TOpenGLForm* view = w.form.View3D;
  PutDown(w.form.SpeedButton24);
  const QPoint centre(view->width() / 2, view->height() / 2);
  const Camera3D camera = view->camera;  // put back for the picks that follow
  long paints = 0;
  for (auto _ : state) {
    const long before = view->PaintCount();
    Press(view, centre);
    for (int step = 1; step <= 20; ++step) {
      Move(view, centre + QPoint(3 * step, 2 * step));
      if (paced) QCoreApplication::processEvents();
    }
    Release(view, centre + QPoint(60, 40));
    // The last move is drawn by the paint that follows it.
    const long afterEvents = view->PaintCount();
    QCoreApplication::processEvents();
    if (view->PaintCount() == afterEvents && afterEvents == before) WaitUntil([&] { return view->PaintCount() > before; });
    FinishDrawing(view);
    paints = view->PaintCount() - before;
  }
  state.counters["paints"] = static_cast<double>(paints);
  view->camera = camera;
  view->update();
  Drain();
}

void BM_RotateBurst(benchmark::State& state, Frame frame, int size, bool tags) { RotateDrag(state, frame, size, tags, false); }
void BM_RotatePaced(benchmark::State& state, Frame frame, int size, bool tags) { RotateDrag(state, frame, size, tags, true); }

void BM_WheelBurst(benchmark::State& state, Frame frame, int size, bool tags) {
  Window& w = TheWindow();
  w.Ensure(frame, size, tags);
  TOpenGLForm* view = w.form.View3D;
  const QPointF centre(view->width() / 2.0, view->height() / 2.0);
  // An odd number of iterations would leave the view zoomed in by 30
  // steps; the camera is put back for the picks that follow.
  const Camera3D camera = view->camera;
  long paints = 0;
  int direction = 1;
  for (auto _ : state) {
    const long before = view->PaintCount();
    for (int step = 0; step < 30; ++step) {
      QWheelEvent event(centre, view->mapToGlobal(centre), QPoint(), QPoint(0, 120 * direction), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(view, &event);
    }
    QCoreApplication::processEvents();
    if (view->PaintCount() == before) WaitUntil([&] { return view->PaintCount() > before; });
    FinishDrawing(view);
    paints = view->PaintCount() - before;
    direction = -direction;
  }
  state.counters["paints"] = static_cast<double>(paints);
  view->camera = camera;
  view->update();
  Drain();
}

// A pick in `view`: a click in the Select mode, or a rubber band of 120 x 120
// pixels about the centre dragged to the right.
void Pick(benchmark::State& state, Frame frame, int size, bool tags, bool in3D, bool window) {
  Window& w = TheWindow();
  w.Ensure(frame, size, tags);
  ModelViewForm* view = in3D ? static_cast<ModelViewForm*>(w.form.View3D) : w.form.PlaneView;
  PutDown(window ? w.form.RBSpeedButton : w.form.SelectSpeedButton);
  const QPoint centre(view->width() / 2, view->height() / 2);
  for (auto _ : state) {
    if (window) {
      Press(view, centre - QPoint(60, 60));
      Move(view, centre + QPoint(60, 60));
      Release(view, centre + QPoint(60, 60));
    } else {
      Press(view, centre);
      Release(view, centre);
    }
    state.PauseTiming();
    state.counters["selected_nodes"] = static_cast<double>(w.form.selection.whole.nodes.size());
    state.counters["selected_elements"] = static_cast<double>(w.form.selection.whole.lineElements.size());
    w.form.DeselectAll();
    Drain();
    state.ResumeTiming();
  }
  PutDown(w.form.SpeedButton24);
}

void BM_PointPick3D(benchmark::State& s, Frame frame, int size, bool tags) { Pick(s, frame, size, tags, true, false); }
void BM_WindowPick3D(benchmark::State& s, Frame frame, int size, bool tags) { Pick(s, frame, size, tags, true, true); }
void BM_PointPickPlane(benchmark::State& s, Frame frame, int size, bool tags) { Pick(s, frame, size, tags, false, false); }
void BM_WindowPickPlane(benchmark::State& s, Frame frame, int size, bool tags) { Pick(s, frame, size, tags, false, true); }

void BM_CloseAll(benchmark::State& state, Frame frame, int size, bool tags) {
  Window& w = TheWindow();
  w.Ensure(frame, size, tags);
  double closed = 0;
  for (auto _ : state) {
    w.CloseModel();
    closed = ResidentMB();
  }
  state.counters["rss_closed_MB"] = closed;
  state.counters["rss_before_open_MB"] = w.residentBeforeOpen;
  state.counters["closed_over_before"] = w.residentBeforeOpen > 0 ? closed / w.residentBeforeOpen : 0;
}

// A click in the Select mode at the centre of the 3D or the plane view, until
// both views show the selection.
void ClickSelect(benchmark::State& state, Frame frame, int size, bool tags, bool in3D) {
  Window& w = TheWindow();
  w.Ensure(frame, size, tags);
  ModelViewForm* view = in3D ? static_cast<ModelViewForm*>(w.form.View3D) : w.form.PlaneView;
  PutDown(w.form.SelectSpeedButton);
  Settle();
  const QPoint centre(view->width() / 2, view->height() / 2);
  long paints3D = 0, paintsPlane = 0;
  for (auto _ : state) {
    const long before3D = w.form.View3D->PaintCount(), beforePlane = w.form.PlaneView->PaintCount();
    Press(view, centre);
    Release(view, centre);
    WaitUntil([&] {
      return w.form.View3D->PaintCount() > before3D && w.form.PlaneView->PaintCount() > beforePlane;
    });
    FinishDrawing(w.form.View3D);
    FinishDrawing(w.form.PlaneView);
    state.PauseTiming();
    paints3D = w.form.View3D->PaintCount() - before3D;
    paintsPlane = w.form.PlaneView->PaintCount() - beforePlane;
    state.counters["selected_nodes"] = static_cast<double>(w.form.selection.whole.nodes.size());
    state.counters["selected_elements"] = static_cast<double>(w.form.selection.whole.lineElements.size());
    w.form.DeselectAll();
    Settle();
    state.ResumeTiming();
  }
  state.counters["paints_3d"] = static_cast<double>(paints3D);
  state.counters["paints_plane"] = static_cast<double>(paintsPlane);
  PutDown(w.form.SpeedButton24);
  w.form.RefreshViews();
  Settle();
}

void BM_ClickSelect3D(benchmark::State& s, Frame f, int size, bool tags) { ClickSelect(s, f, size, tags, true); }
void BM_ClickSelectPlane(benchmark::State& s, Frame f, int size, bool tags) { ClickSelect(s, f, size, tags, false); }

// The milliseconds of a full 3D paint (the picture with the solids, from
// the request to the end of the drawing after a camera change), the median
// of `repeats`; the camera is put back and its picture drawn after.
double FullPaint3DMs(Window& w, int repeats = 5) {
  TOpenGLForm* view = w.form.View3D;
  const Camera3D camera = view->camera;
  const double median = MedianFullPaint3DMs(view, repeats);
  RestoreCamera(w, camera);
  return median;
}

// The first click in the Select mode after an Open, at the centre of the 3D
// or the plane view (in the 3D view at the node shown nearest to it), until
// both views show the selection: each iteration
// opens the frame anew (the Select mode already on), waits until the window
// is idle and times the click. Counters: the click's median, the full 3D
// paint measured in the same process after the clicks and the ratio of the
// two, the paints of each view and those that drew only the marks.
void FirstClickSelect(benchmark::State& state, Frame frame, int size, bool tags, bool in3D) {
  Window& w = TheWindow();
  std::vector<double> clicks;
  long paints3D = 0, paintsPlane = 0, marks3D = 0, marksPlane = 0;
  for (auto _ : state) {
    state.PauseTiming();
    w.CloseModel();
    Settle();
    PutDown(w.form.SelectSpeedButton);
    w.Open(frame, size, tags);
    Idle();
    ModelViewForm* view = in3D ? static_cast<ModelViewForm*>(w.form.View3D) : w.form.PlaneView;
    TOpenGLForm* v3 = w.form.View3D;
    TChildForm* vp = w.form.PlaneView;
    const QPoint centre = in3D ? NodeNearCentre(v3) : QPoint(view->width() / 2, view->height() / 2);
    const long before3D = v3->PaintCount(), beforePlane = vp->PaintCount();
    const long marksBefore3D = v3->MarksPaintCount(), marksBeforePlane = vp->MarksPaintCount();
    QElapsedTimer clock;
    state.ResumeTiming();
    clock.start();
    Press(view, centre);
    Release(view, centre);
    WaitUntil([&] { return v3->PaintCount() > before3D && vp->PaintCount() > beforePlane; });
    FinishDrawing(v3);
    FinishDrawing(vp);
    clicks.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    state.PauseTiming();
    paints3D = v3->PaintCount() - before3D;
    paintsPlane = vp->PaintCount() - beforePlane;
    marks3D = v3->MarksPaintCount() - marksBefore3D;
    marksPlane = vp->MarksPaintCount() - marksBeforePlane;
    state.counters["selected_nodes"] = static_cast<double>(w.form.selection.whole.nodes.size());
    state.counters["selected_elements"] = static_cast<double>(w.form.selection.whole.lineElements.size());
    state.ResumeTiming();
  }
  const double full = FullPaint3DMs(w);
  const double click = Median(clicks);
  state.counters["click_ms"] = click;
  state.counters["full_paint_3d_ms"] = full;
  state.counters["click_over_full_paint"] = full > 0 ? click / full : 0;
  state.counters["paints_3d"] = static_cast<double>(paints3D);
  state.counters["paints_plane"] = static_cast<double>(paintsPlane);
  state.counters["marks_paints_3d"] = static_cast<double>(marks3D);
  state.counters["marks_paints_plane"] = static_cast<double>(marksPlane);
  w.form.DeselectAll();
  w.form.RepaintViews();
  Settle();
  PutDown(w.form.SpeedButton24);
}

void BM_FirstClickSelect3D(benchmark::State& s, Frame f, int size, bool tags) { FirstClickSelect(s, f, size, tags, true); }
void BM_FirstClickSelectPlane(benchmark::State& s, Frame f, int size, bool tags) { FirstClickSelect(s, f, size, tags, false); }

// A rubber band dragged to the right in the 3D view over a block of the
// building (a few thousand elements inside it), from the press until both
// views have drawn the selection; the selection is emptied and drawn
// between iterations (with KELMIR_BENCH_SHOTS naming a folder, the first
// selection's pictures are saved there). Counters: the first window pick
// after the Open and
// the median of all, the full 3D paint measured in the same process and
// the ratios to it, the objects selected, the paints each view made and
// those that drew only the marks.
void BM_WindowSelect3D(benchmark::State& state, Frame frame, int size, bool tags) {
  Window& w = TheWindow();
  w.Ensure(frame, size, tags);
  Idle();
  TOpenGLForm* v3 = w.form.View3D;
  TChildForm* vp = w.form.PlaneView;
  PutDown(w.form.RBSpeedButton);
  Settle();
  const QPoint centre(v3->width() / 2, v3->height() / 2);
  const QPoint half(v3->width() / 12, v3->height() / 12);
  std::vector<double> picks;
  long paints3D = 0, paintsPlane = 0, marks3D = 0, marksPlane = 0;
  for (auto _ : state) {
    const long before3D = v3->PaintCount(), beforePlane = vp->PaintCount();
    const long marksBefore3D = v3->MarksPaintCount(), marksBeforePlane = vp->MarksPaintCount();
    QElapsedTimer clock;
    clock.start();
    Press(v3, centre - half);
    Move(v3, centre + half);
    Release(v3, centre + half);
    WaitUntil([&] { return v3->PaintCount() > before3D && vp->PaintCount() > beforePlane; });
    FinishDrawing(v3);
    FinishDrawing(vp);
    picks.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    state.PauseTiming();
    paints3D = v3->PaintCount() - before3D;
    paintsPlane = vp->PaintCount() - beforePlane;
    marks3D = v3->MarksPaintCount() - marksBefore3D;
    marksPlane = vp->MarksPaintCount() - marksBeforePlane;
    state.counters["selected_nodes"] = static_cast<double>(w.form.selection.whole.nodes.size());
    state.counters["selected_elements"] = static_cast<double>(w.form.selection.whole.lineElements.size());
    // With KELMIR_BENCH_SHOTS naming a folder, the first selection's
    // pictures (both views drawn whole) are saved for comparing builds.
    if (const char* folder = std::getenv("KELMIR_BENCH_SHOTS"); folder && picks.size() == 1) {
      const std::string stem = std::string(folder) + "/" + FrameName(frame) + "_" + std::to_string(size) +
                               (tags ? "_tags" : "_default") + "_window_selection";
      v3->grabFramebuffer().save(QString::fromStdString(stem + "_3d.png"));
      vp->grabFramebuffer().save(QString::fromStdString(stem + "_plane.png"));
    }
    const long after3D = v3->PaintCount(), afterPlane = vp->PaintCount();
    w.form.DeselectAll();
    w.form.RepaintViews();
    WaitUntil([&] { return v3->PaintCount() > after3D && vp->PaintCount() > afterPlane; });
    Settle();
    state.ResumeTiming();
  }
  const double full = FullPaint3DMs(w);
  const double median = Median(picks);
  state.counters["first_ms"] = picks.empty() ? 0 : picks.front();
  state.counters["pick_ms"] = median;
  state.counters["full_paint_3d_ms"] = full;
  state.counters["first_over_full_paint"] = full > 0 && !picks.empty() ? picks.front() / full : 0;
  state.counters["pick_over_full_paint"] = full > 0 ? median / full : 0;
  state.counters["paints_3d"] = static_cast<double>(paints3D);
  state.counters["paints_plane"] = static_cast<double>(paintsPlane);
  state.counters["marks_paints_3d"] = static_cast<double>(marks3D);
  state.counters["marks_paints_plane"] = static_cast<double>(marksPlane);
  PutDown(w.form.SpeedButton24);
  Settle();
}

// What every answer of the window costs before any work of its own, in
// the real window after an Open: the main window puts a new text in its
// status bar (a Qt composition of the whole window, both views'
// pictures included); both views draw their marks again over their kept
// frames with nothing changed; and both together, as after a pick that
// changes the selection summary. Each is timed from the request until the
// window's frame is on the screen (QOpenGLWidget::frameSwapped) and
// given as a ratio to a full 3D paint measured in the same process.
void BM_UpdateFloor(benchmark::State& state, Frame frame, int size, bool tags) {
  Window& w = TheWindow();
  w.Ensure(frame, size, tags);
  Idle();
  TOpenGLForm* v3 = w.form.View3D;
  TChildForm* vp = w.form.PlaneView;
  const QString text = w.form.StatusText(0);
  long step = 0;
  auto timed = [&](bool status, bool views) {
    Settle();
    bool swapped = false;
    const auto connection = QObject::connect(v3, &QOpenGLWidget::frameSwapped, [&] { swapped = true; });
    QElapsedTimer clock;
    clock.start();
    if (status) w.form.SetStatusText(0, QString("%1 BeamColumns selected").arg(++step % 2 ? 115 : 2886));
    if (views) {
      v3->FormPaintMarks();
      vp->FormPaintMarks();
    }
    WaitUntil([&] { return swapped; });
    FinishDrawing(v3);
    FinishDrawing(vp);
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    QObject::disconnect(connection);
    return ms;
  };
  std::vector<double> statusOnly, marksOnly, both;
  for (auto _ : state) {
    statusOnly.push_back(timed(true, false));
    marksOnly.push_back(timed(false, true));
    both.push_back(timed(true, true));
  }
  w.form.SetStatusText(0, text);
  const double full = FullPaint3DMs(w);
  const double status = Median(statusOnly), marks = Median(marksOnly), together = Median(both);
  state.counters["full_paint_3d_ms"] = full;
  state.counters["status_text_ms"] = status;
  state.counters["marks_repaint_ms"] = marks;
  state.counters["marks_and_status_ms"] = together;
  state.counters["status_text_over_full_paint"] = full > 0 ? status / full : 0;
  state.counters["marks_repaint_over_full_paint"] = full > 0 ? marks / full : 0;
  state.counters["marks_and_status_over_full_paint"] = full > 0 ? together / full : 0;
}

void BM_PanPlane(benchmark::State& state, Frame frame, int size, bool tags) {
  Window& w = TheWindow();
  w.Ensure(frame, size, tags);
  TChildForm* view = w.form.PlaneView;
  PutDown(w.form.SpeedButton19);
  Settle();
  const QPoint centre(view->width() / 2, view->height() / 2);
  int direction = 1;
  long paints3D = 0;
  for (auto _ : state) {
    const long before3D = w.form.View3D->PaintCount(), before = view->PaintCount();
    Press(view, centre);
    Move(view, centre + QPoint(20 * direction, 0));
    Release(view, centre + QPoint(40 * direction, 0));
    WaitUntil([&] { return view->PaintCount() > before; });
    FinishDrawing(view);
    state.PauseTiming();
    Settle();
    paints3D += w.form.View3D->PaintCount() - before3D;
    direction = -direction;
    state.ResumeTiming();
  }
  state.counters["paints_3d"] = static_cast<double>(paints3D);
  PutDown(w.form.SpeedButton24);
  view->Pan = {0, 0, 0};
  view->update();
  Settle();
}

constexpr int kPlaybackSteps = 3;

void WriteInt32(std::ofstream& out, std::int32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); }

// Writes a node history of three steps (a sway growing with the step) and
// an element history of zeros beside the open project, and attaches them.
bool AttachPlaybackHistory(Window& w) {
  const std::string stem = ResultStem(w.form.session.resultStem);
  const int nodes = NodeDB::Instance()->GetNodeCount();
  const int elements = ElementDB::Instance()->GetElementCount();
  {
    std::ofstream header(stem + ".ZEMLOR", std::ios::binary);
    for (std::int32_t v : {kPlaybackSteps, kPlaybackSteps, 0, 0}) WriteInt32(header, v);
  }
  {
    std::ofstream history(stem + ".showNode", std::ios::binary);
    std::vector<double> record(19);
    for (int s = 1; s <= kPlaybackSteps; ++s)
      for (int k = 1; k <= nodes; ++k) {
        record[0] = 0.5 * s;
        for (int j = 1; j < 19; ++j) record[j] = 1e-4 * s * ((k + j) % 7);
        history.write(reinterpret_cast<const char*>(record.data()), 19 * 8);
      }
  }
  const std::string elem = stem + ".showElem";
  { std::ofstream(elem, std::ios::binary); }
  std::filesystem::resize_file(elem, static_cast<std::uintmax_t>(kPlaybackSteps) * elements * 1600);
  return w.form.Results.AttachNodeHistory(w.form.session.resultStem, w.form.ResultChunkBudget);
}

void RemovePlaybackHistory(Window& w) {
  w.form.StopTimers();
  w.form.Results.deformedPlaybackRunning = false;
  w.form.FreeResultReaders();
  const std::string stem = ResultStem(w.form.session.resultStem);
  for (const char* extension : {".ZEMLOR", ".showNode", ".showElem"}) std::filesystem::remove(stem + extension);
  w.form.ModeShapeMode = w.form.DeformedShapeMode = w.form.HingeMode = false;
  w.form.StructureMode = true;
  NodeDB::Instance()->ClearNodeResults();
  w.form.RefreshViews();
  Settle();
}

// One playback step (`step`) or one paint of both views of the deformed
// frame the first step left.
void Playback(benchmark::State& state, Frame frame, int size, bool tags, bool step) {
  Window& w = TheWindow();
  w.Ensure(frame, size, tags);
  if (!AttachPlaybackHistory(w)) return state.SkipWithError("the history was not attached");
  w.form.Results.deformedPlaybackRunning = true;
  w.form.ResultDisplayLogic().integerScale = 20;
  // A timer that never fires by itself: the benchmark ticks.
  w.form.Timer2.start(1000000);
  w.form.ResultDisplayLogic().nodeStep = 0;
  w.form.Timer2Timer();
  Settle();
  int i = 1;
  for (auto _ : state) {
    const long before3D = w.form.View3D->PaintCount(), beforePlane = w.form.PlaneView->PaintCount();
    if (step) {
      w.form.ResultDisplayLogic().nodeStep = i++ % kPlaybackSteps;
      w.form.Timer2Timer();
    } else {
      w.form.View3D->update();
      w.form.PlaneView->update();
    }
    WaitUntil([&] {
      return w.form.View3D->PaintCount() > before3D && w.form.PlaneView->PaintCount() > beforePlane;
    });
    FinishDrawing(w.form.View3D);
    FinishDrawing(w.form.PlaneView);
  }
  if (!w.form.Timer2.isActive()) state.SkipWithError("the playback stopped");
  RemovePlaybackHistory(w);
}

void BM_PlaybackStep(benchmark::State& s, Frame f, int size, bool tags) { Playback(s, f, size, tags, true); }
void BM_PlaybackStatic(benchmark::State& s, Frame f, int size, bool tags) { Playback(s, f, size, tags, false); }

void ShowTags(Window& w, bool on) {
  const long before3D = w.form.View3D->PaintCount(), beforePlane = w.form.PlaneView->PaintCount();
  w.form.display.DisplayNodeTag = on;
  w.form.display.DisplayElementTag = on;
  w.form.PushDisplayFlags();
  w.form.RefreshViews();
  WaitUntil([&] {
    return w.form.View3D->PaintCount() > before3D && w.form.PlaneView->PaintCount() > beforePlane;
  });
  FinishDrawing(w.form.View3D);
  FinishDrawing(w.form.PlaneView);
  Settle();
}

void BM_TagsOffMemory(benchmark::State& state, Frame frame, int size, bool tags) {
  Window& w = TheWindow();
  w.Ensure(frame, size, tags);
  double before = 0, on = 0, off = 0, usedBefore = 0, usedOn = 0;
  for (auto _ : state) {
    ShowTags(w, tags);
    before = ResidentMB();
    usedBefore = HeapUsedMB();
    ShowTags(w, !tags);
    on = ResidentMB();
    usedOn = HeapUsedMB();
    ShowTags(w, tags);
    off = ResidentMB();
  }
  state.counters["heap_used_before_MB"] = usedBefore;
  state.counters["heap_used_tags_MB"] = usedOn;
  state.counters["rss_before_MB"] = before;
  state.counters["rss_tags_MB"] = on;
  state.counters["rss_after_MB"] = off;
  state.counters["after_over_before"] = before > 0 ? off / before : 0;
  // What the heap holds in use and keeps free after the tags went off, and
  // the resident memory once the heap has handed its free pages back: tells
  // memory still held from memory freed but not given back.
  state.counters["heap_used_MB"] = HeapUsedMB();
  state.counters["heap_free_MB"] = static_cast<double>(mallinfo2().fordblks) / 1e6;
  malloc_trim(0);
  state.counters["rss_trimmed_MB"] = ResidentMB();
}

void BM_WheelAfterOpen(benchmark::State& state, Frame frame, int size, bool tags) {
  Window& w = TheWindow();
  double answerMs = 0, restingMs = 0, fullMs = 0, lateMs = 0;
  bool answeredFull = false;
  constexpr int kAfterMs = 300;
  for (auto _ : state) {
    state.PauseTiming();
    w.CloseModel();
    const std::string path = w.File(frame, size).Path();
    Settle();
    w.form.display.DisplayNodeTag = tags;
    w.form.display.DisplayElementTag = tags;
    w.form.PushDisplayFlags();
    QElapsedTimer opening;
    w.OpenProject(path, opening);
    state.ResumeTiming();
    TOpenGLForm* view = w.form.View3D;
    QElapsedTimer clock;
    clock.start();
    long before = -1;
    QTimer::singleShot(kAfterMs, [&] {
      lateMs = static_cast<double>(clock.nsecsElapsed()) / 1e6 - kAfterMs;
      before = view->PaintCount();
      SendWheel(view, 1);
    });
    WaitUntil([&] { return before >= 0 && view->PaintCount() > before; });
    FinishDrawing(view);
    answerMs = static_cast<double>(clock.nsecsElapsed()) / 1e6 - kAfterMs;
    answeredFull = view->LastPictureFull();
    state.PauseTiming();
    WaitUntil([&] { return FullPictures(view) > 0; });
    FinishDrawing(view);
    fullMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    Settle();
    // A wheel notch on the resting view: the lines-only picture of a
    // moving camera.
    const long resting = view->PaintCount();
    const long full = FullPictures(view);
    QElapsedTimer step;
    step.start();
    SendWheel(view, -1);
    WaitForPicture(view, resting);
    restingMs = static_cast<double>(step.nsecsElapsed()) / 1e6;
    // The full picture once the camera rests (at once on a building drawn
    // without lighter pictures).
    WaitUntil([&] { return FullPictures(view) > full; });
    FinishDrawing(view);
    if (const char* folder = std::getenv("KELMIR_BENCH_SHOTS"))
      SaveShown(view, std::string(folder) + "/" + FrameName(frame) + "_" + std::to_string(size) +
                          (tags ? "_tags" : "_default") + "_wheel_3d.png");
    std::filesystem::remove(path + "_COPY");
    w.frame = frame;
    w.elements = size;
    w.tags = tags;
    Drain();
    state.ResumeTiming();
  }
  state.counters["answer_ms"] = answerMs;
  state.counters["sent_late_ms"] = lateMs;
  state.counters["resting_step_ms"] = restingMs;
  state.counters["answer_over_step"] = restingMs > 0 ? answerMs / restingMs : 0;
  state.counters["full_ms"] = fullMs;
  state.counters["answered_full"] = answeredFull ? 1 : 0;
}

// Ticks the two tag boxes of the Set Building View Options dialog, opened
// from its tool button, to `on` and presses OK; waits until both views have
// drawn, the 3D view's full picture is up and the window is idle.
void ShowTagsInDialog(Window& w, bool on) {
  QAction* options = nullptr;
  for (QAction* a : w.form.findChildren<QAction*>())
    if (a->text() == QStringLiteral("Set Building View Options")) options = a;
  if (!options) {
    std::fprintf(stderr, "no Set Building View Options action\n");
    std::abort();
  }
  options->trigger();
  TSetDisplayItemForm* dialog = w.form.SetDisplayItemForm;
  WaitUntil([dialog] { return dialog->windowHandle() && dialog->windowHandle()->isExposed(); });
  for (const char* caption : {"Node Tag", "Element Tag"})
    for (QCheckBox* box : dialog->CheckBoxes)
      if (box->text() == QLatin1String(caption) && box->isChecked() != on) box->click();
  const long before3D = w.form.View3D->PaintCount(), beforePlane = w.form.PlaneView->PaintCount();
  const long full = FullPictures(w.form.View3D);
  dialog->BitBtn1->click();
  WaitUntil([&] {
    return w.form.View3D->PaintCount() > before3D && w.form.PlaneView->PaintCount() > beforePlane &&
           FullPictures(w.form.View3D) > full;
  });
  FinishDrawing(w.form.View3D);
  FinishDrawing(w.form.PlaneView);
  Drain();
  Settle();
}

void BM_TagsOffWindow(benchmark::State& state, Frame frame, int size, bool tags) {
  Window& w = TheWindow();
  w.Ensure(frame, size, tags);
  double before = 0, on = 0, off = 0, usedBefore = 0, usedOn = 0, usedOff = 0;
  for (auto _ : state) {
    Settle();
    before = ResidentMB();
    usedBefore = HeapUsedMB();
    ShowTagsInDialog(w, true);
    on = ResidentMB();
    usedOn = HeapUsedMB();
    ShowTagsInDialog(w, false);
    off = ResidentMB();
    usedOff = HeapUsedMB();
  }
  state.counters["rss_before_MB"] = before;
  state.counters["rss_tags_MB"] = on;
  state.counters["rss_after_MB"] = off;
  state.counters["after_over_before"] = before > 0 ? off / before : 0;
  state.counters["heap_used_before_MB"] = usedBefore;
  state.counters["heap_used_tags_MB"] = usedOn;
  state.counters["heap_used_MB"] = usedOff;
  // With KELMIR_BENCH_SHOTS naming a folder: the pictures the views drew as
  // the tags went off, as Shots saves its pictures.
  if (const char* folder = std::getenv("KELMIR_BENCH_SHOTS")) {
    const std::string stem = std::string(folder) + "/" + FrameName(frame) + "_" + std::to_string(size) + "_tagsoff";
    SaveShown(w.form.View3D, stem + "_3d.png");
    SaveShown(w.form.PlaneView, stem + "_plane.png");
  }
  state.counters["heap_free_MB"] = static_cast<double>(mallinfo2().fordblks) / 1e6;
  malloc_trim(0);
  state.counters["rss_trimmed_MB"] = ResidentMB();
}

void BM_OpenCloseCycles(benchmark::State& state, Frame frame, int size, bool tags) {
  Window& w = TheWindow();
  double before = 0, after = 0, usedBefore = 0, usedAfterFirst = 0, usedAfter = 0;
  for (auto _ : state) {
    w.CloseModel();
    Settle();
    before = ResidentMB();
    usedBefore = HeapUsedMB();
    for (int cycle = 0; cycle < 10; ++cycle) {
      w.Open(frame, size, tags);
      Settle();
      w.CloseModel();
      Settle();
      if (cycle == 0) usedAfterFirst = HeapUsedMB();
    }
    after = ResidentMB();
    usedAfter = HeapUsedMB();
  }
  state.counters["rss_before_MB"] = before;
  state.counters["rss_after_MB"] = after;
  state.counters["after_over_before"] = before > 0 ? after / before : 0;
  // Memory the heap holds in use before the cycles, after the first and
  // after the last (growth over the first cycle is what the program keeps
  // once it has opened a building; growth over the nine after it is a leak),
  // the free memory it keeps, and the resident memory once the heap has
  // handed its free pages back.
  state.counters["heap_used_before_MB"] = usedBefore;
  state.counters["heap_used_after_first_MB"] = usedAfterFirst;
  state.counters["heap_used_after_MB"] = usedAfter;
  state.counters["heap_free_MB"] = static_cast<double>(mallinfo2().fordblks) / 1e6;
  malloc_trim(0);
  state.counters["rss_trimmed_MB"] = ResidentMB();
}

// Not a measurement: with KELMIR_BENCH_SHOTS naming a folder, saves what
// both views show (their framebuffers as the last pictures left them, as
// PNG files named by size and display items) for comparing pictures
// between two builds.
void BM_Shots(benchmark::State& state, Frame frame, int size, bool tags) {
  Window& w = TheWindow();
  w.Ensure(frame, size, tags);
  const char* folder = std::getenv("KELMIR_BENCH_SHOTS");
  for (auto _ : state) {
    if (!folder) continue;
    const std::string stem = std::string(folder) + "/" + FrameName(frame) + "_" + std::to_string(size) +
                             (tags ? "_tags" : "_default");
    SaveShown(w.form.View3D, stem + "_3d.png");
    SaveShown(w.form.PlaneView, stem + "_plane.png");
  }
}

void Register() {
  using Bench = void (*)(benchmark::State&, Frame, int, bool);
  const std::pair<const char*, Bench> benches[] = {
      {"Open", BM_Open},
      {"Paint3D", BM_Paint3D},
      {"Paint3DNoSolids", BM_Paint3DNoSolids},
      {"WheelStep", BM_WheelStep},
      {"RotateStep", BM_RotateStep},
      {"ArrowKeyStep", BM_ArrowKeyStep},
      {"PanStep", BM_PanStep},
      {"CameraRest", BM_CameraRest},
      {"PaintPlane", BM_PaintPlane},
      {"PaintPlaneDirect", BM_PaintPlaneDirect},
      {"PaintStoryPlane", BM_PaintStoryPlane},
      {"PaintStoryPlaneDirect", BM_PaintStoryPlaneDirect},
      {"Reference", BM_Reference},
      {"ReferenceWithAreas", BM_ReferenceWithAreas},
      {"ReferencePicture", BM_ReferencePicture},
      {"RotateBurst", BM_RotateBurst},
      {"RotatePaced", BM_RotatePaced},
      {"WheelBurst", BM_WheelBurst},
      {"PointPick3D", BM_PointPick3D},
      {"WindowPick3D", BM_WindowPick3D},
      {"PointPickPlane", BM_PointPickPlane},
      {"WindowPickPlane", BM_WindowPickPlane},
      {"CloseAll", BM_CloseAll},
      {"Shots", BM_Shots},
      {"ClickSelect3D", BM_ClickSelect3D},
      {"ClickSelectPlane", BM_ClickSelectPlane},
      {"FirstClickSelect3D", BM_FirstClickSelect3D},
      {"FirstClickSelectPlane", BM_FirstClickSelectPlane},
      {"WindowSelect3D", BM_WindowSelect3D},
      {"UpdateFloor", BM_UpdateFloor},
      {"PanPlane", BM_PanPlane},
      {"PlaybackStep", BM_PlaybackStep},
      {"PlaybackStatic", BM_PlaybackStatic},
      {"TagsOffMemory", BM_TagsOffMemory},
      {"TagsOffWindow", BM_TagsOffWindow},
      {"OpenCloseCycles", BM_OpenCloseCycles},
      {"WheelAfterOpen", BM_WheelAfterOpen},
  };
  for (const Frame frame : {Frame::Shaped, Frame::Areas})
    for (const int size : {kSmall, kBig})
      for (const bool tags : {false, true})
        for (const auto& [name, bench] : benches) {
          if (tags && std::string(name) == "TagsOffWindow") continue;
          const std::string full = std::string(name) + "/" + FrameName(frame) + "/" + std::to_string(size) +
                                   (tags ? "/tags" : "/default");
          auto* b = benchmark::RegisterBenchmark(full.c_str(), [bench, frame, size, tags](benchmark::State& s) {
            bench(s, frame, size, tags);
          });
          b->Unit(benchmark::kMillisecond)->UseRealTime();
          const std::string n = name;
          const bool step = n.size() > 4 && n.compare(n.size() - 4, 4, "Step") == 0;
          if (n == "Open" || n == "CloseAll" || n == "Shots" || n == "TagsOffMemory" || n == "TagsOffWindow" ||
              n == "OpenCloseCycles" || n == "WheelAfterOpen")
            b->Iterations(1);
          else if (n == "FirstClickSelect3D" || n == "FirstClickSelectPlane") b->Iterations(size == kBig ? 3 : 5);
          else if (n == "WindowSelect3D") b->Iterations(size == kBig ? 5 : 10);
          else if (n == "UpdateFloor") b->Iterations(20);
          else if (size == kBig) b->Iterations(n == "RotatePaced" ? 1 : step ? 10 : 3);
          else b->Iterations(n == "RotatePaced" ? 5 : 20);
        }
}

}  // namespace

int main(int argc, char** argv) {
  return RunMainWindowBenchmarks(argc, argv, "kelmir_main_window_bench_", WaitPace{20, 60000}, Register, [] {
    if (theWindow) theWindow->CloseModel();
    theWindow.reset();
  });
}
