// The main window's view commands: zoom and restore of the two views, the
// structure display, and the group colours the group display draws with.
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/TMainForm.h"
#include "dialogs/DialogFocus.h"
#include "dialogs/TSeDisplayGroupForm.h"
#include "dialogs/TSetDisplayItemForm.h"
#include "dialogs/TSetLoadDisplayForm.h"
#include "editing/GroupColors.h"
#include "model/GridDB.h"
#include "results/ResultDisplayTexts.h"
#include "util/UserPort.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

namespace {

constexpr float kZoomStep = 1.1f;

// Multiplies the zoom of the active view by `factor`; a zoom out only acts
// while the view's first factor is above 0.
void ZoomActiveView(TMainForm& form, float factor, bool zoomOut) {
  if (!form.PlaneView || !form.View3D) return;
  QMdiSubWindow* active = form.MdiArea->activeSubWindow();
  QWidget* view = active ? active->widget() : nullptr;
  if (view == form.PlaneView.data()) {
    TChildForm& plane = *form.PlaneView;
    if (!zoomOut || plane.Zoom[0] > 0) {
      plane.Zoom[0] *= factor;
      plane.Zoom[1] *= factor;
    }
    plane.FormPaint();
  } else if (view == form.View3D.data()) {
    Camera3D& camera = form.View3D->camera;
    if (!zoomOut || camera.ScaleX > 0) {
      camera.ScaleX *= factor;
      camera.ScaleY *= factor;
      camera.ScaleZ *= factor;
    }
    form.View3D->FormPaint();
  }
}

void LetPendingMessagesRun() { QCoreApplication::processEvents(); }

}  // namespace

void TMainForm::SpeedButton13Click() { ZoomActiveView(*this, kZoomStep, false); }

void TMainForm::SpeedButton14Click() { ZoomActiveView(*this, 1 / kZoomStep, true); }

void TMainForm::SpeedButton12Click() {
  if (!PlaneView || !View3D) return;
  PlaneView->Zoom = {1, 1, 1};
  PlaneView->Pan = {0, 0, 0};
  View3D->FrameModel();
  RefreshViews();
}

void TMainForm::SpeedButton9Click() {
  // The playbacks stop one by one, letting what they queued run between.
  LetPendingMessagesRun();
  Timer1.stop();
  LetPendingMessagesRun();
  Timer2.stop();
  LetPendingMessagesRun();
  Timer3.stop();
  LetPendingMessagesRun();
  ShowReadStructure();
}

QString TMainForm::DisplayText() const {
  if (ModeShapeMode) return QString::fromLatin1(kModeShapeReady);
  if (DeformedShapeMode) return QString::fromLatin1(HingeMode ? kPlasticHingesReady : kDeformedShapeReady);
  return QStringLiteral("Show Structure - Ready");
}

void TMainForm::PressDisplayButton() {
  // The buttons form one exclusive group: pressing one raises the others.
  QAction* shown = ModeShapeMode       ? SpeedButton10
                   : DeformedShapeMode ? (HingeMode ? SpeedButton23 : SpeedButton11)
                                       : SpeedButton9;
  shown->setChecked(true);
}

void TMainForm::ShowDisplay() {
  PressDisplayButton();
  // Panel 0: the selection summary, or a result display's text while
  // nothing is selected.
  ShowSelectionSummary();
  // Both views draw anew in the display shown. The model is as it was:
  // what the views recorded of it stays valid, and their recordings and
  // kept pictures are keyed by the display.
  if (View3D) View3D->FormPaint();
  if (PlaneView) PlaneView->FormPaint();
  if (ResultDisplayShown()) return;
  if (PlaneView && selection.whole.Empty()) SetStatusText(0, DisplayText());
  SetStatusText(1, QString());
  SetStatusText(2, QString());
}

void TMainForm::ShowReadStructure() {
  StopTimers();
  FreeResultReaders();
  DeselectAll();
  HingeMode = false;
  display.DisplayLoadTag = display.DisplayNodalLoad = display.DisplayElementLoad = false;
  PushDisplayFlags();
  // Once in the mode that was current, once in the structure display.
  RefreshViews();
  ReleaseDrawButtons();
  ModeShapeMode = DeformedShapeMode = GroupMode = HingeMode = false;
  display.DisplayElementLoad = false;
  StructureMode = true;
  PressDisplayButton();
  RefreshViews();
  if (!PlaneView) {
    // No model: no structure is shown.
    ShowStatusWithoutModel();
    return;
  }
  SetStatusText(0, DisplayText());
  SetStatusText(1, QString());
  SetStatusText(2, QString());
}

void TMainForm::SetDisplayItems1Click() {
  if (SetDisplayItemForm) {
    UserPort::Current().Notify("SetDisplayItemForm exist");
    return;
  }
  SetDisplayItemForm = new TSetDisplayItemForm(this);
  SetDisplayItemForm->LoadSettings();
  ShowAbove(SetDisplayItemForm);
}

// The first steps of Show Loads and Show Groups: the playbacks stop, the
// result readers go, the selection empties, and the load and hinge displays
// switch off.
void TMainForm::LeaveResultAndLoadDisplays() {
  LetPendingMessagesRun();
  StopTimers();
  LetPendingMessagesRun();
  FreeResultReaders();
  DeselectAll();
  StopTimers();
  HingeMode = false;
  display.DisplayLoadTag = display.DisplayNodalLoad = display.DisplayElementLoad = false;
  PushDisplayFlags();
}

void TMainForm::SpeedButton25Click() {
  LeaveResultAndLoadDisplays();
  if (!PlaneView) return;
  StructureMode = true;
  ModeShapeMode = DeformedShapeMode = HingeMode = GroupMode = false;
  display.DisplayElementLoad = false;
  ShowDisplay();
  SetLoadDisplayForm = new TSetLoadDisplayForm(this);
  ShowAbove(SetLoadDisplayForm);
}

void TMainForm::SpeedButton26Click() {
  LeaveResultAndLoadDisplays();
  if (!PlaneView) return;
  if (GroupMode) {
    // A second press returns to the structure display.
    GroupMode = false;
    StructureMode = true;
    ShowDisplay();
    return;
  }
  StructureMode = true;
  ModeShapeMode = DeformedShapeMode = false;
  ShowDisplay();
  SeDisplayGroupForm = new TSeDisplayGroupForm(this);
  ShowAbove(SeDisplayGroupForm);
}

bool TMainForm::GetLineElementGroupColor(const LineElement& e, float& r, float& g, float& b) const {
  GroupColor c;
  if (!::GetLineElementGroupColor(ShownGroups, e, c)) return false;
  r = c[0], g = c[1], b = c[2];
  return true;
}

bool TMainForm::GetPanelElementGroupColor(const PanelElement& e, float& r, float& g, float& b) const {
  GroupColor c;
  if (!::GetPanelElementGroupColor(ShownGroups, e, c)) return false;
  r = c[0], g = c[1], b = c[2];
  return true;
}

bool TMainForm::GetJointElementGroupColor(const JointElement& e, float& r, float& g, float& b) const {
  GroupColor c;
  if (!::GetJointElementGroupColor(ShownGroups, e, c)) return false;
  r = c[0], g = c[1], b = c[2];
  return true;
}
