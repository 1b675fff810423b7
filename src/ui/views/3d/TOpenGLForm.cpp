#include "views/3d/TOpenGLForm.h"

#include <GL/gl.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <malloc.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "app/TMainForm.h"
#include "editing/DisplaySettings.h"
#include "editing/Selection.h"
#include "model/AREA.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "picture/JpegPicture.h"
#include "scene/SceneBatches.h"
#include "text/BitmapFont.h"
#include "view3d/Scene3D.h"
#include "views/plane/TChildForm.h"

namespace {
enum { kSelect, kRubberBand, kTranslate, kRotate };

std::size_t HeapInUse() {
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks;
}

std::size_t HeapFree() {
  const struct mallinfo2 heap = mallinfo2();
  return heap.fordblks;
}
}  // namespace

TOpenGLForm::TOpenGLForm(TMainForm* mainForm, QWidget* parent)
    : ModelViewForm(mainForm, parent),
      gridDB(GridDB::Instance()),
      elementDB(ElementDB::Instance()),
      nodeDB(NodeDB::Instance()),
      constraintDB(ConstraintDB::Instance()) {
  setWindowTitle(QStringLiteral("3D Perspective View"));
  resize(662, 574);
  // Moves arrive with or without a button down; the rotate drag follows the
  // main window's pressed flag.
  setMouseTracking(true);
  FrameModel();
  restTimer_ = new QTimer(this);
  restTimer_->setSingleShot(true);
  restTimer_->setInterval(kCameraRestMs);
  connect(restTimer_, &QTimer::timeout, this, [this] {
    cameraMoving_ = false;
    if (!lastPictureFull_) FullPictureWhenIdle();
  });
  partsTimer_ = new QTimer(this);
  partsTimer_->setSingleShot(true);
  connect(partsTimer_, &QTimer::timeout, this, [this] { DrawFullPart(); });
  idleTimer_ = new QTimer(this);
  idleTimer_->setSingleShot(true);
  connect(idleTimer_, &QTimer::timeout, this, [this] { IdleWorkStep(); });
  fillTimer_ = new QTimer(this);
  fillTimer_->setSingleShot(true);
  connect(fillTimer_, &QTimer::timeout, this, [this] { PutSolidsSlice(); });
  if (!mainForm) ownDisplay_ = std::make_unique<DisplaySettings>();
  scene_ = std::make_unique<Scene3D>(mainForm ? mainForm->display : *ownDisplay_, pickEngine);
}

TOpenGLForm::~TOpenGLForm() {
  ReleaseHeapRoom();
  if (HasUsableContext()) {
    makeCurrent();
    ReleaseContextObjects();
    doneCurrent();
  }
}

void TOpenGLForm::ReleaseContextObjects() {
  DropFullParts();
  DestroyBitmapFont(labelFont_);
  DestroyBitmapFont(axisFont_);
  labelFont_ = axisFont_ = nullptr;
  scene_->ReleaseRecordings();
}

void TOpenGLForm::initializeGL() {
  // A new context: what the old one held was deleted before it went
  // (ReleaseContextObjects), so the fonts are made anew below.
  scene_->ForgetRecordings();
  pickPrepared_ = false;
  pickMarksPrepared_ = false;
  pickPiece_ = 0;
  ModelViewForm::initializeGL();
  if (!HasUsableContext()) return;
  labelFont_ = CreateBitmapFont("Arial", 12, 400, true);
  axisFont_ = CreateBitmapFont("Arial", 18, 400, true);
}

bool TOpenGLForm::SaveJpeg(const std::string& stem, std::string& error) {
  const std::string path = stem + "_3D.jpg";
  if (!HasUsableContext()) {
    error = "Cannot write the file " + path + ": the 3D view has no picture";
    return false;
  }
  // The framebuffer the view last painted, read in the view's own context;
  // a paint asked for and not yet run is run first, so that the file holds
  // what the view shows for the current state; a lighter picture is
  // replaced by the full one first.
  DropFullParts();
  if (!lastPictureFull_ && PaintCount() > 0) {
    restTimer_->stop();
    cameraMoving_ = false;
    solidsDue_ = true;
    solidsNow_ = true;
    update();
  }
  FinishRequestedPaint();
  makeCurrent();
  const qreal ratio = devicePixelRatioF();
  const int w = static_cast<int>(width() * ratio);
  const int h = static_cast<int>(height() * ratio);
  std::vector<unsigned char> rows(static_cast<std::size_t>(w > 0 ? w : 0) * (h > 0 ? h : 0) * 3);
  if (!rows.empty()) {
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
  }
  doneCurrent();
  // OpenGL gives the bottom row first; the file wants the top row first.
  const std::size_t stride = static_cast<std::size_t>(w) * 3;
  std::vector<unsigned char> picture(rows.size());
  for (int y = 0; y < h; ++y)
    std::copy_n(rows.data() + static_cast<std::size_t>(h - 1 - y) * stride, stride,
                picture.data() + static_cast<std::size_t>(y) * stride);
  return WriteJpegPicture(path, picture.data(), w, h, -1, error);
}

void TOpenGLForm::SyncScene() {
  Scene3D& s = *scene_;
  if (mainForm_) {
    s.modes.StructureMode = mainForm_->StructureMode;
    s.modes.ModeShapeMode = mainForm_->ModeShapeMode;
    s.modes.DeformedShapeMode = mainForm_->DeformedShapeMode;
    s.modes.HingeMode = mainForm_->HingeMode;
    s.modes.GroupMode = mainForm_->GroupMode;
    s.modes.ElementSearchOption = mainForm_->ElementSearchOption;
    s.modes.NodeSearchOption = mainForm_->NodeSearchOption;
    s.selection = &mainForm_->selection;
    s.modes.ShownGroups = &mainForm_->ShownGroups;
  }
  s.fonts.LabelFont = labelFont_;
  s.fonts.AxisFont = axisFont_;
  s.fonts.NodeTagFont = NodeTagFont();
  s.fonts.ElementTagFont = ElementTagFont();
}

StaticSceneKey TOpenGLForm::FrameKey() const {
  StaticSceneKey key = scene_->StructureKey();
  const ElementDB& elements = *ElementDB::Instance();
  const SceneModes& m = scene_->modes;
  key.view.insert(key.view.end(),
                  {camera.RotationX, camera.RotationY, camera.RotationZ, camera.ScaleX, camera.ScaleY, camera.ScaleZ,
                   camera.PanX, camera.PanY, camera.PanZ, static_cast<double>(width()),
                   static_cast<double>(height()), static_cast<double>(elements.GetViewType()),
                   elements.GetViewCoordinate(),
                   static_cast<double>(reinterpret_cast<std::uintptr_t>(gridDB->currentInclinedPlane)),
                   static_cast<double>(m.StructureMode), static_cast<double>(m.ModeShapeMode),
                   static_cast<double>(m.DeformedShapeMode), static_cast<double>(m.GroupMode),
                   static_cast<double>(m.HingeMode)});
  return key;
}

// The whole client as the viewport, the view's perspective, and the
// model-view matrix at identity, ready for the lighting and the camera.
void TOpenGLForm::LoadViewMatrices() {
  const qreal ratio = devicePixelRatioF();
  glViewport(0, 0, static_cast<int>(width() * ratio), static_cast<int>(height() * ratio));
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  ApplyPerspective(width(), height());
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void TOpenGLForm::BeginPicture() {
  glLineWidth(2);
  LoadViewMatrices();
  ApplyViewLighting();
  glEnable(GL_DEPTH_TEST);
  glPushMatrix();
  ApplyCamera(camera, *gridDB);
}

void TOpenGLForm::FrameModel() {
  camera = InitialCamera(gridDB->scale);
  camera.ScaleX = camera.ScaleY = camera.ScaleZ = FramingZoom(*gridDB, width(), height());
  framed_ = camera;
}

void TOpenGLForm::resizeEvent(QResizeEvent* event) {
  ModelViewForm::resizeEvent(event);
  const Camera3D& c = camera;
  const Camera3D& f = framed_;
  const bool untouched = c.RotationX == f.RotationX && c.RotationY == f.RotationY && c.RotationZ == f.RotationZ &&
                         c.ScaleX == f.ScaleX && c.ScaleY == f.ScaleY && c.ScaleZ == f.ScaleZ && c.PanX == f.PanX &&
                         c.PanY == f.PanY && c.PanZ == f.PanZ;
  if (untouched) FrameModel();
}

void TOpenGLForm::DrawView() {
  SyncScene();
  const DisplaySettings& d = mainForm_ ? mainForm_->display : *ownDisplay_;
  Scene3D& s = *scene_;
  // Only the structure display marks the selection: the others draw
  // everything every time. Only a full picture is kept, so the marks are
  // never drawn over a picture that still lacks the solids.
  const bool keeps = s.modes.StructureMode;
  // The key is that of the full picture, the only one kept: the solids not
  // left for later, whatever the last picture did.
  s.solidsLater = false;
  const StaticSceneKey key = keeps ? FrameKey() : StaticSceneKey();
  const bool over = keeps && CanDrawOverKeptFrame(key);
  // A building with many solid faces: a moving camera gets the picture
  // without them (from the same recording). The very first picture is
  // recorded without waiting for their faces and drawn without them; the
  // faces go into the recording in slices while the window is idle (the
  // camera answering between them), and the full picture follows.
  const bool heavy = !over && s.modes.StructureMode && s.recordStatic && d.DisplayElement &&
                     d.DisplayCrossSection && s.SolidFaceCount() > lightAboveFaces;
  s.solidsLater = heavy && !solidsDue_;
  const bool solidsPending = s.solidsLater || s.staticScene.QuadsPending();
  s.lightPicture = heavy && (cameraMoving_ || (solidsPending && !solidsNow_));
  solidsNow_ = false;
  // Many labels: a moving camera gets the picture without them. Their
  // number is that of the last recording, which the picture replays
  // unless the model or the display items have changed since.
  s.lightLabels = !over && cameraMoving_ && s.modes.StructureMode && s.recordStatic &&
                  s.staticScene.LabelCount() > lightAboveLabels;
  // The solids' faces are computed on worker threads while this picture
  // and the plane view's are drawn, ready for the full recording.
  if (s.solidsLater) s.PrepareSolidFaces();
  if (!over) {
    glClearColor(d.Background[0], d.Background[1], d.Background[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  BeginPicture();
  const bool full = !s.solidsLater && !s.lightPicture && !s.lightLabels;
  if (over) {
    RestoreKeptFrame();
  } else {
    // What the graphics library holds of the heap while it draws the
    // picture (see KeepHeapRoom).
    const std::size_t inUse = HeapInUse();
    s.DrawSceneModel();
    const std::size_t drawn = HeapInUse();
    pictureHeapRise_ = drawn > inUse ? drawn - inUse : 0;
    if (keeps && full) KeepFrame(key);
  }
  s.DrawSceneMarks();
  glPopMatrix();
  glFlush();
  lastLeftSolidsOut_ = s.lightPicture;
  s.lightPicture = false;
  s.lightLabels = false;
  // A recording that left much of the heap free (the tags switched off on
  // a large building): the graphics library lets go of what it kept of the
  // heavier pictures, and once the picture is drawn and the window idle,
  // the heap's free pages go back to the system.
  if (s.staticScene.TakeTrimDue()) {
    EmptyIdleDriverQueues();
    QTimer::singleShot(0, this, [this] {
      if (HasUsableContext()) {
        makeCurrent();
        glFinish();
        doneCurrent();
      }
      malloc_trim(0);
    });
  }
  if (s.solidsLater) {
    // Only the view's first picture leaves the solids for later.
    solidsDue_ = true;
    s.solidsLater = false;
  }
  if (s.staticScene.QuadsPending()) QueueSolidsSlice();
  lastPictureFull_ = full;
  if (full) {
    ++fullPictures_;
    // Only the view's first picture leaves the solids for later.
    solidsDue_ = true;
  }
  emit PictureDrawn(full);
  // A changed model's pick indexes are rebuilt once the picture is up and
  // the window idle, not by the first pick; after the full picture, so that
  // a lighter one is not kept up by them.
  if (full && scene_->PickIndexesStale()) QueueIdleWork();
}

void TOpenGLForm::QueueIdleWork() {
  roomKept_ = 0;
  roomNeeded_ = std::max(pictureHeapRise_, leastHeapRoom);
  idleStage_ = kIdleRoom;
  if (!idleTimer_->isActive()) idleTimer_->start(0);
}

bool TOpenGLForm::ViewsBusy() const {
  if (cameraMoving_ || PaintRequested() || partsUnderway_ || partsTimer_->isActive() || fillTimer_->isActive())
    return true;
  return mainForm_ && mainForm_->PlaneView && mainForm_->PlaneView->PaintRequested();
}

void TOpenGLForm::IdleWorkStep() {
  if (!HasUsableContext() || idleStage_ == kIdleDone) return;
  // The user comes first: while the camera moves or a picture waits to be
  // drawn, the work waits until the camera may have come to rest.
  if (ViewsBusy()) {
    idleTimer_->start(kCameraRestMs);
    return;
  }
  ++idleSteps_;
  KeepHeapRoom();
  switch (idleStage_) {
    case kIdleRoom:
      // First, so that a picture between the later steps finds the room.
      if (MakeHeapRoomSome(std::chrono::steady_clock::now() + std::chrono::milliseconds(idleSliceMs)))
        idleStage_ = kIdleIndexes;
      break;
    case kIdleIndexes:
      if (scene_->RefreshPickIndexesSome(std::chrono::steady_clock::now() + std::chrono::milliseconds(idleSliceMs)))
        idleStage_ = kIdleNames;
      break;
    case kIdleNames:
      // A pick looks the picked objects up by name.
      elementDB->FileNamesNow();
      idleStage_ = pickPrepared_ ? kIdleMarks : kIdlePick;
      break;
    case kIdlePick:
      // The first pick pass of a context is slow: the driver prepares its
      // selection drawing then. Passes at the centre, one piece of the
      // picture each, their results dropped, have it ready before the
      // user's first pick.
      RehearsePickPiece(pickPiece_++);
      if (pickPiece_ == Scene3D::kPickPieces) {
        pickPrepared_ = true;
        idleStage_ = kIdleMarks;
      }
      break;
    case kIdleMarks:
      if (!marksPrepared_ && lastPictureFull_) marksPrepared_ = RehearseMarks();
      if (!pickMarksPrepared_) pickMarksPrepared_ = RehearsePickMarks();
      idleStage_ = kIdlePlane;
      break;
    default:
      // The plane view's first pick pass, once this view's work is done.
      if (mainForm_ && mainForm_->PlaneView) mainForm_->PlaneView->PreparePicking();
      idleStage_ = kIdleDone;
      ++idleWorkDone_;
      break;
  }
  ReleaseHeapRoom();
  if (idleStage_ != kIdleDone) idleTimer_->start(0);
}

void TOpenGLForm::KeepHeapRoom() {
  if (!roomBlocks_.empty()) return;
  const std::size_t room = std::min(HeapFree(), roomNeeded_);
  roomBlocks_.reserve(room / kRoomBlockBytes);
  for (std::size_t k = 0; k < room / kRoomBlockBytes; ++k) {
    void* block = std::malloc(kRoomBlockBytes);
    if (!block) break;
    roomBlocks_.push_back(block);
  }
  roomKept_ = std::max(roomKept_, HeapRoomHeld());
}

bool TOpenGLForm::MakeHeapRoomSome(std::chrono::steady_clock::time_point deadline) {
  // A byte written in each page makes the system give the page now.
  constexpr std::size_t kPage = 4096;
  while (HeapRoomHeld() < roomNeeded_) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    void* block = std::malloc(kRoomBlockBytes);
    if (!block) return true;
    roomBlocks_.push_back(block);
    volatile char* bytes = static_cast<volatile char*>(block);
    for (std::size_t k = 0; k < kRoomBlockBytes; k += kPage) bytes[k] = 0;
  }
  roomKept_ = std::max(roomKept_, HeapRoomHeld());
  return true;
}

void TOpenGLForm::ReleaseHeapRoom() {
  for (void* block : roomBlocks_) std::free(block);
  roomBlocks_.clear();
}

void TOpenGLForm::RehearsePickPiece(int piece) {
  DropFullParts();
  makeCurrent();
  PickEngine::Pass pass = ScenePass();
  pass.model = [this, piece] { scene_->DrawPickPiece(piece); };
  pickEngine.PickAtPoint(width() / 2, height() / 2, mainForm_ ? mainForm_->PickAperture : 5.0, pass);
  pickEngine.PickNames.Clear();
  doneCurrent();
}

bool TOpenGLForm::RehearseMarks() {
  SyncScene();
  Scene3D& s = *scene_;
  if (!s.modes.StructureMode) return false;
  makeCurrent();
  if (!KeptFrameShows(FrameKey())) {
    doneCurrent();
    return false;
  }
  // Stand-in selections of the model's first objects of each kind: many
  // (their marks drawn in layers) and a few (drawn one by one). One object
  // of each kind was not enough: the first real marks still paid most of
  // the cost.
  const Selection many = StandInSelection(Scene3D::kMarksLayeredFrom + 8);
  const Selection few = StandInSelection(8);
  const Selection* shown = s.selection;
  // As a paint of marks draws them, the real selection's last.
  for (const Selection* marks : {&many, &few, shown}) {
    BeginPicture();
    PutKeptFrameBack();
    s.selection = marks;
    s.DrawSceneMarks();
    glPopMatrix();
  }
  s.selection = shown;
  glFinish();
  doneCurrent();
  return true;
}

bool TOpenGLForm::RehearsePickMarks() {
  Scene3D& s = *scene_;
  DropFullParts();
  makeCurrent();
  PickEngine::Pass pass = ScenePass();
  if (!s.modes.StructureMode) {
    doneCurrent();
    return false;
  }
  // A pick pass draws the marks one by one whatever their number: a few
  // of each kind stand in for any selection.
  const Selection few = StandInSelection(8);
  const Selection* shown = s.selection;
  s.selection = &few;
  pass.model = [&s] { s.DrawSceneMarks(); };
  pickEngine.PickAtPoint(width() / 2, height() / 2, mainForm_ ? mainForm_->PickAperture : 5.0, pass);
  pickEngine.PickNames.Clear();
  s.selection = shown;
  doneCurrent();
  return true;
}

PickEngine::Pass TOpenGLForm::ScenePass() {
  SyncScene();
  PickEngine::Pass pass;
  const int w = width(), h = height();
  pass.projection = [w, h] { ApplyPerspective(w, h); };
  pass.modelview = [this] { ApplyCamera(camera, *gridDB); };
  pass.model = [this] { scene_->DrawScene(); };
  return pass;
}

void TOpenGLForm::PickPoint(int x, int y) {
  if (!HasUsableContext()) return;
  DropFullParts();
  makeCurrent();
  pickEngine.PickAtPoint(x, y, mainForm_ ? mainForm_->PickAperture : 5.0, ScenePass());
  doneCurrent();
}

void TOpenGLForm::PickWindow(int x1, int y1, int x2, int y2) {
  if (!HasUsableContext()) return;
  DropFullParts();
  makeCurrent();
  pickEngine.PickInsideWindow(x1, y1, x2, y2, width(), height(), ScenePass());
  doneCurrent();
}

void TOpenGLForm::PickCrossing(int x1, int y1, int x2, int y2) {
  if (!HasUsableContext()) return;
  DropFullParts();
  makeCurrent();
  pickEngine.PickInRectangle(x1, y1, x2, y2, ScenePass());
  doneCurrent();
}

void TOpenGLForm::keyPressEvent(QKeyEvent* event) {
  CameraKey key = CameraKey::Other;
  switch (event->key()) {
    case Qt::Key_Left: key = CameraKey::Left; break;
    case Qt::Key_Right: key = CameraKey::Right; break;
    case Qt::Key_Up: key = CameraKey::Up; break;
    case Qt::Key_Down: key = CameraKey::Down; break;
    case Qt::Key_A: key = CameraKey::A; break;
    case Qt::Key_D: key = CameraKey::D; break;
    case Qt::Key_E: key = CameraKey::E; break;
    case Qt::Key_Q: key = CameraKey::Q; break;
    case Qt::Key_S: key = CameraKey::S; break;
    case Qt::Key_W: key = CameraKey::W; break;
    default: break;
  }
  ApplyCameraKey(camera, key);
  if (key != CameraKey::Other) {
    CameraMoving();
    FormPaint();
    return;
  }
  // Any other key (a modifier of a shortcut among them) only repaints:
  // nothing the picture shows has changed.
  FormPaintMarks();
}

void TOpenGLForm::QueueSolidsSlice() {
  if (fillTimer_->isActive()) return;
  // While the workers still compute the faces the view looks again soon
  // without keeping the window busy; then each slice follows the events
  // that came meanwhile.
  fillTimer_->start(scene_->staticScene.QuadsReady() ? 0 : kSolidsWaitMs);
}

void TOpenGLForm::PutSolidsSlice() {
  SceneBatches& batches = scene_->staticScene;
  if (!HasUsableContext() || !batches.QuadsPending()) return;
  makeCurrent();
  const bool done = batches.FillLater(solidsSliceBytes);
  doneCurrent();
  if (!done) {
    QueueSolidsSlice();
    return;
  }
  // The full picture follows once the camera rests (the rest timer asks
  // for it while it moves).
  if (!cameraMoving_ && !lastPictureFull_) FullPictureWhenIdle();
}

void TOpenGLForm::FullPictureWhenIdle() {
  if (!lastLeftSolidsOut_ || !HasUsableContext()) {
    update();
    return;
  }
  DropFullParts();
  partsTimer_->start(0);
}

void TOpenGLForm::DropFullParts() {
  partsTimer_->stop();
  if (!partsUnderway_) return;
  partsUnderway_ = false;
  scene_->staticScene.DropReplayInParts();
}

void TOpenGLForm::DrawFullPart() {
  // A paint since the last part (a moving camera, an edit) drew over the
  // context's state: the parts start again, or are not needed any more.
  if (partsUnderway_ && PaintCount() != partsPaintCount_) DropFullParts();
  if (!HasUsableContext() || cameraMoving_ || lastPictureFull_ || scene_->staticScene.QuadsPending()) return;
  makeCurrent();
  SyncScene();
  Scene3D& s = *scene_;
  const DisplaySettings& d = mainForm_ ? mainForm_->display : *ownDisplay_;
  const bool first = !partsUnderway_;
  if (first && !BeginFrameInParts()) {
    doneCurrent();
    update();
    return;
  }
  if (!first) ResumeFrameInParts();
  // The state and matrices of a whole picture (DrawView), the model drawn
  // from the recording part by part.
  LoadViewMatrices();
  if (first) {
    glClearColor(d.Background[0], d.Background[1], d.Background[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLineWidth(2);
    ApplyViewLighting();
    glEnable(GL_DEPTH_TEST);
    if (!s.BeginModelInParts()) {
      LeaveFrameInParts();
      doneCurrent();
      update();
      return;
    }
    partsUnderway_ = true;
    partsPaintCount_ = PaintCount();
    partsKey_ = FrameKey();
  }
  ApplyCamera(camera, *gridDB);
  const bool done = s.DrawModelSome(std::chrono::steady_clock::now() + std::chrono::milliseconds(fullPartMs));
  // Each part is drawn before the window's events are looked at.
  glFinish();
  // What changed meanwhile without a paint (the paint asked for follows)
  // is not drawn over the frame of before.
  const bool same = done && partsKey_ == FrameKey();
  if (same) KeepFrameDrawnInParts(partsKey_);
  LeaveFrameInParts();
  doneCurrent();
  if (!done) {
    partsTimer_->start(0);
    return;
  }
  partsUnderway_ = false;
  if (!same) {
    FormPaint();
    return;
  }
  // The kept frame holds the model's picture: the paint draws the marks
  // over it, the full picture.
  FormPaintMarks();
}

void TOpenGLForm::CameraMoving() {
  cameraMoving_ = true;
  restTimer_->start();
}

void TOpenGLForm::CameraMoved() {
  CameraMoving();
  FormPaint();
}

bool TOpenGLForm::ButtonDown(int which) const {
  if (!mainForm_) return false;
  switch (which) {
    case kSelect: return mainForm_->SelectSpeedButton->isChecked();
    case kRubberBand: return mainForm_->RBSpeedButton->isChecked();
    case kTranslate: return mainForm_->SpeedButton19->isChecked();
    default: return mainForm_->SpeedButton24->isChecked();
  }
}

void TOpenGLForm::RefreshAll() {
  if (mainForm_)
    mainForm_->RefreshViews();
  else
    FormPaint();
}

void TOpenGLForm::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPointF p = event->position();
  if (p.x() < 0 || p.x() > width() || p.y() < 0 || p.y() > height()) return;
  DownX = static_cast<int>(p.x());
  DownY = static_cast<int>(p.y());
  pressX = LastX = static_cast<float>(DownX);
  pressY = LastY = static_cast<float>(DownY);
  if (mainForm_) mainForm_->MousePressed = true;
}

void TOpenGLForm::mouseMoveEvent(QMouseEvent* event) {
  if (!mainForm_ || !mainForm_->MousePressed || !ButtonDown(kRotate)) return;
  const float x = static_cast<float>(static_cast<int>(event->position().x()));
  const float y = static_cast<float>(static_cast<int>(event->position().y()));
  RotateDrag(camera, LastX, LastY, x, y);
  CameraMoved();
  LastX = x;
  LastY = y;
}

void TOpenGLForm::mouseReleaseEvent(QMouseEvent* event) {
  if (!mainForm_ || !mainForm_->MousePressed) return;
  const int x = static_cast<int>(event->position().x());
  const int y = static_cast<int>(event->position().y());
  if (x < 0 || x > width() || y < 0 || y > height()) {
    mainForm_->MousePressed = false;
    mainForm_->RepaintViews();
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  if (ButtonDown(kSelect)) {
    PickPoint(x, y);
    ApplyPointSelection();
  } else if (ButtonDown(kRubberBand)) {
    if (std::abs(DownX - x) < 0.01 && std::abs(DownY - y) < 0.01) {
      mainForm_->MousePressed = false;
      mainForm_->RepaintViews();
      return;
    }
    if (DownX < x)
      PickWindow(DownX, DownY, x, y);
    else
      PickCrossing(DownX, DownY, x, y);
    ApplyRubberBandSelection();
  } else {
    // Translate, Rotate or no mode: the drag ends with the status bar
    // refreshed and this view drawn anew (a translate moves the camera
    // now; a rotate has moved it already); the plane view shows nothing
    // that changed.
    releaseX = static_cast<float>(x);
    releaseY = static_cast<float>(y);
    mainForm_->MousePressed = false;
    if (ButtonDown(kTranslate)) {
      TranslateDrag(camera, pressX, pressY, releaseX, releaseY);
      CameraMoved();
    } else {
      FormPaintMarks();
    }
    mainForm_->ShowSelectionSummary();
    return;
  }
  // A pick changes the selection only: the views draw its marks over the
  // pictures they kept.
  mainForm_->MousePressed = false;
  mainForm_->RepaintViews();
}

void TOpenGLForm::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  if (delta > 0) {
    WheelUp(camera);
    CameraMoved();
  } else if (delta < 0 && WheelDown(camera)) {
    CameraMoved();
  }
}
