// The plane view's mouse tools: snapping, drawing nodes and line elements,
// panning by dragging, the panel and AREA cell clicks, and selection by
// pointing and by rubber band.
#include <GL/gl.h>

#include <QAction>
#include <QToolButton>
#include <cmath>
#include <cstdio>

#include "app/TMainForm.h"
#include "model/AddDamperCommand.h"
#include "model/AddNodeCommand.h"
#include "model/AddTrussCommand.h"
#include "model/CommandHistoryCenter.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/NodeDB.h"
#include "model/OnlyAddBeamCloumnCommand.h"
#include "model/ViewPlaneType.h"
#include "views/plane/TChildForm.h"

void TChildForm::SnapPoint(PlanePair& point, bool snapped[2]) const {
  snapped[0] = snapped[1] = false;
  if (mainForm_->SanptoGridIntersections1->isChecked())
    snapped[0] = gridDB_->SnapToGrid(ViewType, point[0], point[1]);
  if (mainForm_->SnaptoNodes1->isChecked()) snapped[1] = nodeDB_->SnapToNode(point[0], point[1]);
}

// ---------------------------------------------------------------------------
// Press, move, release

void TChildForm::FormMouseDown(Qt::MouseButton button, int x, int y) {
  if (button != Qt::LeftButton || !Inside(x, y)) return;
  PressedPixel = {x, y};
  mainForm_->MousePressed = true;
  ViewType = elementDB_->GetViewType();
  PressedPoint = PlanePointAt(x, y);
  if (DrawToolSnaps()) {
    bool snapped[2];
    SnapPoint(PressedPoint, snapped);
  }
}

void TChildForm::FormMouseMove(int x, int y) {
  if (!Inside(x, y)) return;
  PointerPoint = PlanePointAt(x, y);
  const bool draw = mainForm_->IsDrawMode();
  if (DrawToolSnaps()) {
    // The paint snaps too and shows the marker; snapping here keeps the
    // status text right when the view does not paint.
    bool snapped[2];
    SnapPoint(PointerPoint, snapped);
  }
  // The snap marker, the rubber line and the rubber band go over the kept
  // picture.
  if (draw || (mainForm_->RBSpeedButton->isChecked() && mainForm_->MousePressed)) FormPaintMarks();
  char text[128];
  std::snprintf(text, sizeof text, "( %.1f , %.1f )", static_cast<double>(PointerPoint[0]),
                static_cast<double>(PointerPoint[1]));
  PositionText = QString::fromLatin1(text);
  mainForm_->SetStatusText(1, QStringLiteral("Position (X,Y):") + PositionText);
}

void TChildForm::FormMouseUp(Qt::MouseButton button, int x, int y) {
  TMainForm& main = *mainForm_;
  if (!main.MousePressed) return;
  if (!Inside(x, y)) {
    main.MousePressed = false;
    main.RepaintViews();
    return;
  }
  // Another button's release leaves the left drag open.
  if (button != Qt::LeftButton) return;

  if (main.SelectSpeedButton->isChecked()) {
    PickAtPoint(x, y);
    ApplyPointSelection();
  } else if (main.RBSpeedButton->isChecked()) {
    const int px = PressedPixel[0], py = PressedPixel[1];
    if (std::abs(px - x) >= 0.01 || std::abs(py - y) >= 0.01) {
      if (px < x)
        PickInsideWindow(px, py, x, y);
      else
        PickInRectangle(px, py, x, y);
      ApplyRubberBandSelection();
    }
  } else {
    ViewType = elementDB_->GetViewType();
    ReleasedPoint = PlanePointAt(x, y);
    main.MousePressed = false;
    if (main.IsDrawMode()) {
      if (ViewType != kPlaneInclined) PlaneCoordinate = elementDB_->GetViewCoordinate();
      if (DrawToolSnaps()) {
        bool snapped[2];
        SnapPoint(ReleasedPoint, snapped);
      }
      if (main.AddNodeSpeedButton->isChecked())
        AddNodeAtPick();
      else if (main.AddPanelSpeedButton->isChecked())
        SelectCellNodes(true);
      else if (main.AddAREASpeedButton->isChecked())
        SelectCellNodes(false);
      else
        AddLineElementAtPick();
    } else if (main.SpeedButton19->isChecked()) {
      // Translate: the picture follows the drag.
      Pan[0] += ReleasedPoint[0] - PressedPoint[0];
      Pan[1] += ReleasedPoint[1] - PressedPoint[1];
    }
    main.UpdateSaveButton();
  }
  main.MousePressed = false;
  if (main.IsDrawMode()) {
    main.RefreshViews();
  } else if (main.SelectSpeedButton->isChecked() || main.RBSpeedButton->isChecked()) {
    // A pick changes the selection only: both views draw its marks over
    // the pictures they kept.
    main.RepaintViews();
  } else {
    // A pan (or a click in no mode) moves only this view's picture.
    main.ShowSelectionSummary();
    FormPaint();
  }
}

// ---------------------------------------------------------------------------
// Tools

void TChildForm::PlanePointTo3D(float u, float v) {
  const float c = elementDB_->GetViewCoordinate();
  switch (ViewType) {
    case kPlaneX:
      NodePoint = {c, v, u};
      break;
    case kPlaneStory:
      NodePoint = {u, c, v};
      break;
    case kPlaneZ:
      NodePoint = {u, v, c};
      break;
    default:
      break;  // the inclined plane leaves the point as it was
  }
}

void TChildForm::AddNodeAtPick() {
  // Drawing stays inert in the inclined plane: it has no plane coordinate
  // and no mapping of its plane points into the model yet.
  if (ViewType == kPlaneInclined) return;
  PlanePointTo3D(PressedPoint[0], PressedPoint[1]);
  auto* command = new AddNodeCommand(NodePoint[0], NodePoint[1], NodePoint[2]);
  command->Execute();
  LastCommand = command;
  history_->AddCommand(command);
  mainForm_->UpdateSaveButton();
}

void TChildForm::AddLineElementAtPick() {
  if (ViewType == kPlaneInclined) return;
  const TMainForm& main = *mainForm_;
  const float du = PressedPoint[0] - ReleasedPoint[0];
  const float dv = PressedPoint[1] - ReleasedPoint[1];
  if (std::sqrt(du * du + dv * dv) < main.MinimumElementLength) return;
  const float pu = PressedPoint[0], pv = PressedPoint[1], ru = ReleasedPoint[0], rv = ReleasedPoint[1];
  AbsCommand* command = nullptr;
  if (main.AddBeamColumnSpeedButton->isChecked())
    command = new OnlyAddBeamCloumnCommand(ViewType, pu, pv, ru, rv, PlaneCoordinate);
  else if (main.AddTrussSpeedButton->isChecked())
    command = new AddTrussCommand(ViewType, pu, pv, ru, rv, PlaneCoordinate);
  else if (main.AddDamperSpeedButton->isChecked())
    command = new AddDamperCommand(ViewType, pu, pv, ru, rv, PlaneCoordinate);
  if (!command) return;
  // A refused duplicate is reported by the element store; the command is
  // recorded all the same.
  command->Execute();
  LastCommand = command;
  history_->AddCommand(command);
  mainForm_->UpdateSaveButton();
}

void TChildForm::SelectCellNodes(bool panel) {
  TMainForm& main = *mainForm_;
  main.DeselectAll();
  main.selection.inPlane.nodes = nodeDB_->FindSurroundingNodes(ReleasedPoint[0], ReleasedPoint[1]);
  main.CommitPlaneSelection();
  // Each builds its object only from exactly four selected in-plane nodes.
  if (panel)
    main.AddPanelElementExecute();
  else
    main.AddAREAActionExecute();
}

std::vector<TChildForm::DataViewer> TChildForm::DataViewersFor(const Selection& selection) {
  std::vector<DataViewer> viewers;
  if (!selection.whole.nodes.empty()) viewers.push_back(kPointData);
  if (!selection.whole.lineElements.empty()) viewers.push_back(kLineData);
  if (!selection.whole.panelElements.empty()) viewers.push_back(kPanelData);
  if (!selection.whole.jointElements.empty()) viewers.push_back(kJointData);
  return viewers;
}

void TChildForm::FormDblClick() {
  TMainForm& main = *mainForm_;
  if (!main.SelectSpeedButton->isChecked()) return;
  for (DataViewer viewer : DataViewersFor(main.selection)) {
    switch (viewer) {
      case kPointData:
        main.ShowPointDataExecute();
        break;
      case kLineData:
        main.ShowLineDataExecute();
        break;
      case kPanelData:
        main.ShowPanelDataExecute();
        break;
      case kJointData:
        main.ShowJointDataExecute();
        break;
    }
  }
}

// ---------------------------------------------------------------------------
// Picking

PickEngine::Pass TChildForm::PickPass() {
  PickEngine::Pass pass;
  pass.projection = [this] { SetUpProjection(); };
  pass.modelview = [this] {
    glScalef(Zoom[0], Zoom[1], Zoom[2]);
    glTranslatef(Pan[0], Pan[1], Pan[2]);
  };
  // Picks always run the structure drawing, whatever the display shows, so
  // objects are found at their undeformed places.
  pass.model = [this] {
    Scene.viewType = ViewType;
    Scene.elementTagFont = ElementTagFont();
    Scene.nodeTagFont = NodeTagFont();
    Scene.DrawModel();
  };
  return pass;
}

namespace {

// Prepares the view's context for a pick pass: current, viewport over the
// client area.
template <class View>
bool BeginPick(View& view, int w, int h) {
  if (!view.HasUsableContext()) return false;
  view.makeCurrent();
  glViewport(0, 0, w, h);
  return true;
}

}  // namespace

void TChildForm::PickAtPoint(int x, int y) {
  if (!BeginPick(*this, ClientWidth(), ClientHeight())) return;
  pickEngine.PickAtPoint(x, y, mainForm_->PickAperture, PickPass());
}

void TChildForm::PickInRectangle(int x1, int y1, int x2, int y2) {
  if (!BeginPick(*this, ClientWidth(), ClientHeight())) return;
  pickEngine.PickInRectangle(x1, y1, x2, y2, PickPass());
}

void TChildForm::PickInsideWindow(int x1, int y1, int x2, int y2) {
  if (!BeginPick(*this, ClientWidth(), ClientHeight())) return;
  pickEngine.PickInsideWindow(x1, y1, x2, y2, ClientWidth(), ClientHeight(), PickPass());
}
