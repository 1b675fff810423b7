#include "views/plane/TChildForm.h"

#include <GL/gl.h>

#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "app/TMainForm.h"
#include "model/CommandHistoryCenter.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/NodeDB.h"
#include "model/ViewPlaneType.h"
#include "plane/PlaneMapping.h"
#include "text/BitmapFont.h"
#include "views/3d/TOpenGLForm.h"

TChildForm::TChildForm(TMainForm* mainForm, QWidget* parent)
    : ModelViewForm(mainForm, parent),
      gridDB_(GridDB::Instance()),
      elementDB_(ElementDB::Instance()),
      nodeDB_(NodeDB::Instance()),
      history_(CommandHistoryCenter::Instance()),
      constraintDB_(ConstraintDB::Instance()) {
  setWindowTitle(QStringLiteral("Plane View"));
  setMouseTracking(true);
  resize(840, 502);
  ViewType = elementDB_->GetViewType();
  // The scale (model units per pixel) is fitted once, to the first client
  // size; resizing later shows more or less of the plane at the same size.
  gridDB_->FitToClient(ClientWidth(), ClientHeight());
  if (mainForm_) {
    mainForm_->ResetTolerances();
    Scene.display = &mainForm_->display;
    Scene.selection = &mainForm_->selection;
  }
  Scene.pick = &pickEngine;
}

TChildForm::~TChildForm() {
  if (HasUsableContext()) {
    makeCurrent();
    ReleaseContextObjects();
    doneCurrent();
  }
}

void TChildForm::ReleaseContextObjects() {
  DestroyBitmapFont(captionFont_);
  DestroyBitmapFont(legendFont_);
  captionFont_ = legendFont_ = nullptr;
  Scene.staticScene.Release();
}

void TChildForm::initializeGL() {
  // A new context: what the old one held was deleted before it went
  // (ReleaseContextObjects), so the fonts are made anew below.
  Scene.staticScene.Forget();
  ModelViewForm::initializeGL();
  if (!HasUsableContext()) return;
  glViewport(0, 0, ClientWidth(), ClientHeight());
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  captionFont_ = CreateBitmapFont("Arial", 18, 400, true);
  legendFont_ = CreateBitmapFont("Arial", 18, 400, true);
}

int TChildForm::ClientWidth() const { return static_cast<int>(std::lround(width() * devicePixelRatioF())); }

int TChildForm::ClientHeight() const {
  return static_cast<int>(std::lround(height() * devicePixelRatioF()));
}

bool TChildForm::Inside(int x, int y) const {
  return x >= 0 && x <= ClientWidth() && y >= 0 && y <= ClientHeight();
}

TChildForm::PlanePair TChildForm::PlanePointAt(int x, int y) {
  ViewType = elementDB_->GetViewType();
  gridDB_->FitView(ViewType, ClientWidth(), ClientHeight());
  const PlanePoint p = PointerToPlane(*gridDB_, ViewType, ClientHeight(), x, y, Zoom[0], Zoom[1], Pan[0], Pan[1]);
  return {p.u, p.v};
}

// ---------------------------------------------------------------------------
// Paint

void TChildForm::SetUpProjection() {
  ViewType = elementDB_->GetViewType();
  gridDB_->FitView(ViewType, ClientWidth(), ClientHeight());
  glOrtho(gridDB_->viewLeft, gridDB_->viewRight, gridDB_->viewBottom, gridDB_->viewTop, 0, 1000);
}

void TChildForm::DrawElementSearchBox() { Scene.DrawElementSearchBox(mainForm_->ElementSearchOption); }

void TChildForm::DrawNodeSearchBox() { Scene.DrawNodeSearchBox(mainForm_->NodeSearchOption); }

bool TChildForm::CellToolDown() const {
  return mainForm_ && (mainForm_->AddPanelSpeedButton->isChecked() || mainForm_->AddAREASpeedButton->isChecked());
}

bool TChildForm::DrawToolSnaps() const { return mainForm_ && mainForm_->IsDrawMode() && !CellToolDown(); }

void TChildForm::DrawView() {
  bool freeDriverQueues = false;
  const DisplaySettings& d = mainForm_->display;
  Scene.elementTagFont = ElementTagFont();
  Scene.captionFont = captionFont_;
  Scene.nodeTagFont = NodeTagFont();
  Scene.legendFont = legendFont_;
  Scene.hingeMode = mainForm_->HingeMode;
  Scene.hingeLegendText = mainForm_->HingeLegendText;
  Scene.zoom = Zoom[0];

  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  SetUpProjection();
  Scene.viewType = ViewType;
  // Only the structure display marks the selection: the others draw
  // everything every time.
  const bool keeps = mainForm_->StructureMode && !mainForm_->GroupMode;
  const StaticSceneKey key = keeps ? FrameKey() : StaticSceneKey();
  const bool over = keeps && CanDrawOverKeptFrame(key);
  if (!over) {
    glClearColor(d.Background[0], d.Background[1], d.Background[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  glViewport(0, 0, ClientWidth(), ClientHeight());
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();

  // Fixed in the window: drawn before zoom and pan.
  if (!over) {
    if (d.DisplayCoordinateRef) Scene.DrawAxesAndCaption();
    if (mainForm_->HingeMode) DrawHingeLegend();
  }

  glScalef(Zoom[0], Zoom[1], Zoom[2]);
  glTranslatef(Pan[0], Pan[1], Pan[2]);
  glDisable(GL_DEPTH_TEST);

  if (mainForm_->GroupMode) {
    if (d.DisplayGrid) Scene.DrawGrid();
    DrawGroups();
  } else if (mainForm_->StructureMode) {
    if (over) {
      RestoreKeptFrame();
    } else {
      const int recordings = Scene.staticScene.recordings;
      Scene.DrawUnmarkedModel();
      KeepFrame(key);
      // Far fewer texts than the picture before (the tags switched off):
      // the graphics library lets go of what it kept of the heavier ones.
      const PlaneSceneRecording& r = Scene.staticScene;
      freeDriverQueues = r.recordings != recordings && r.textsBefore > 4 * r.texts + 1000;
    }
    Scene.DrawSelectionHighlights();
    if (mainForm_->ElementSearchOption != 2) DrawElementSearchBox();
    if (mainForm_->NodeSearchOption != 2) DrawNodeSearchBox();
  } else if (mainForm_->ModeShapeMode) {
    DrawResultShapes();
  } else if (mainForm_->DeformedShapeMode) {
    DrawResultShapes();
    if (mainForm_->HingeMode) DrawPlasticHinges();
  }

  if (DrawToolSnaps()) {
    if (mainForm_->SanptoGridIntersections1->isChecked() &&
        gridDB_->SnapToGrid(ViewType, PointerPoint[0], PointerPoint[1]))
      Scene.DrawSnapMarker(PointerPoint[0], PointerPoint[1]);
    if (mainForm_->SnaptoNodes1->isChecked() && nodeDB_->SnapToNode(PointerPoint[0], PointerPoint[1]))
      Scene.DrawSnapMarker(PointerPoint[0], PointerPoint[1]);
  }

  if (mainForm_->MousePressed) {
    if (mainForm_->IsDrawMode())
      Scene.DrawRubberLine(PressedPoint, PointerPoint);
    else if (mainForm_->SpeedButton28->isChecked())
      Scene.DrawIntersectLine(PressedPoint, PointerPoint);
    else if (mainForm_->RBSpeedButton->isChecked())
      Scene.DrawRubberBand(PressedPoint, PointerPoint);
  }
  glFlush();
  if (freeDriverQueues) EmptyIdleDriverQueues();
  // Without a 3D view, which asks for it once its own work while the
  // window is idle is done, the view prepares its first pick pass itself
  // once its first picture is up and the window idle.
  if (!pickPrepared_ && !pickQueued_ && !(mainForm_ && mainForm_->View3D)) {
    pickQueued_ = true;
    QTimer::singleShot(0, this, [this] { PreparePicking(); });
  }
}

void TChildForm::PreparePicking() {
  if (pickPrepared_ || !HasUsableContext()) return;
  pickPrepared_ = true;
  PickAtPoint(ClientWidth() / 2, ClientHeight() / 2);
  pickEngine.PickNames.Clear();
  // A pick pass draws the marks of the selection too, and the software
  // renderer prepared their drawing in the first pick after the user had
  // selected something (20-40 ms): a few objects of each kind stand in
  // for any selection.
  const Selection few = StandInSelection(8);
  const Selection* shown = Scene.selection;
  Scene.selection = &few;
  PickAtPoint(ClientWidth() / 2, ClientHeight() / 2);
  pickEngine.PickNames.Clear();
  Scene.selection = shown;
  doneCurrent();
}

StaticSceneKey TChildForm::FrameKey() const {
  StaticSceneKey key = Scene.StructureKey();
  key.view.insert(key.view.end(), {Zoom[0], Zoom[1], Zoom[2], Pan[0], Pan[1], Pan[2],
                                   static_cast<double>(ClientWidth()), static_cast<double>(ClientHeight()),
                                   static_cast<double>(mainForm_->HingeMode),
                                   static_cast<double>(std::hash<std::string>{}(mainForm_->HingeLegendText))});
  return key;
}

void TChildForm::DrawGroups() { Scene.DrawGroups(mainForm_->ShownGroups); }

void TChildForm::DrawHingeLegend() { Scene.DrawHingeLegend(); }
void TChildForm::DrawResultShapes() { Scene.DrawResultShapes(); }
void TChildForm::DrawPlasticHinges() { Scene.DrawPlasticHinges(); }

// ---------------------------------------------------------------------------
// Zoom and keys

void TChildForm::FormMouseWheelUp() {
  Zoom[0] *= 1.1f;
  Zoom[1] *= 1.1f;
  FormPaint();
}

void TChildForm::FormMouseWheelDown() {
  if (Zoom[0] > 0) {
    Zoom[0] *= 1 / 1.1f;
    Zoom[1] *= 1 / 1.1f;
  }
  FormPaint();
}

void TChildForm::FormKeyDown(int key) {
  const std::array<float, 3> pan = Pan;
  if (mainForm_ && mainForm_->SpeedButton19->isChecked()) {
    const int type = elementDB_->GetViewType();
    switch (key) {
      case Qt::Key_Left:
        Pan[0] -= 5;
        break;
      case Qt::Key_Right:
        Pan[0] += 5;
        break;
      case Qt::Key_Up:
        // The story plane's vertical axis runs down the screen.
        if (type == kPlaneStory) Pan[1] -= 5;
        else if (type != kPlaneInclined) Pan[1] += 5;
        break;
      case Qt::Key_Down:
        if (type == kPlaneStory) Pan[1] += 5;
        else if (type != kPlaneInclined) Pan[1] -= 5;
        break;
      default:
        break;
    }
  }
  // A key that moved nothing (a modifier of a shortcut among them) only
  // repaints: the kept picture goes back with the marks.
  if (Pan == pan)
    FormPaintMarks();
  else
    FormPaint();
}

void TChildForm::keyPressEvent(QKeyEvent* event) { FormKeyDown(event->key()); }

void TChildForm::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  if (delta > 0) FormMouseWheelUp();
  else if (delta < 0) FormMouseWheelDown();
  event->accept();
}

// ---------------------------------------------------------------------------
// Qt mouse events, turned into device pixels

namespace {

int DevicePixel(double logical, double ratio) { return static_cast<int>(std::floor(logical * ratio)); }

}  // namespace

void TChildForm::mousePressEvent(QMouseEvent* event) {
  const double r = devicePixelRatioF();
  FormMouseDown(event->button(), DevicePixel(event->position().x(), r), DevicePixel(event->position().y(), r));
}

void TChildForm::mouseMoveEvent(QMouseEvent* event) {
  const double r = devicePixelRatioF();
  FormMouseMove(DevicePixel(event->position().x(), r), DevicePixel(event->position().y(), r));
}

void TChildForm::mouseReleaseEvent(QMouseEvent* event) {
  const double r = devicePixelRatioF();
  FormMouseUp(event->button(), DevicePixel(event->position().x(), r), DevicePixel(event->position().y(), r));
}

void TChildForm::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double click still starts a drag, as a press does.
  mousePressEvent(event);
  FormDblClick();
}
