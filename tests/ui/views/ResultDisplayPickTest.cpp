// Clicks in the result displays: the 3D view picks what it shows at the
// displaced places (load areas and hinge symbols never), the plane view
// picks the structure at its undeformed places.
#include <GL/gl.h>
#include <GL/glu.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "editing/QuickModel.h"
#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/ViewPlaneType.h"
#include "results/HingeMarks.h"
#include "ui/MainFormFixture.h"
#include "view3d/Camera3D.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"
#include "ui/views/ViewProjection.h"

namespace {

bool Contains(const std::vector<Node*>& nodes, const Node* n) {
  return std::find(nodes.begin(), nodes.end(), n) != nodes.end();
}

// Every node at rest and every line element's straight 11-point curve
// between its nodes' deformed positions.
void StoreRestingResults() {
  for (Node* n : NodeDB::Instance()->GetPrimaryNodes()) n->deformedX = n->X(), n->deformedY = n->Y(), n->deformedZ = n->Z();
}

void StoreCurves() {
  for (LineElement* e : ElementDB::Instance()->GetLineElements()) {
    const Node* i = e->GetNodeI();
    const Node* j = e->GetNodeJ();
    e->curve.clear();
    for (int k = 0; k <= 10; ++k) {
      const float t = k / 10.0f;
      e->curve.push_back({i->deformedX + t * (j->deformedX - i->deformedX), i->deformedY + t * (j->deformedY - i->deformedY),
                          i->deformedZ + t * (j->deformedZ - i->deformedZ)});
    }
  }
}

// The main window over a quick-model frame of 2 × 1 bays and 2 stories in
// the deformed-shape display with hinges shown.
class ResultDisplayPickTest : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    GridDB* grid = GridDB::Instance();
    grid->SetXZGrid(2, 6, 1, 8);
    grid->SetStoryGrid(2, 3, 3);
    QuickModelGeneration();
    form->resize(1200, 900);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->New1Click();
    view = form->View3D;
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    QCoreApplication::processEvents();
    ASSERT_TRUE(view->HasUsableContext());
    view->camera.RotationX = 20;
    view->camera.RotationY = 30;
    // Zoomed out so that the whole frame shows.
    view->camera.ScaleX *= 0.5f;
    view->camera.ScaleY *= 0.5f;
    view->camera.ScaleZ *= 0.5f;
    StoreRestingResults();
    form->StructureMode = false;
    form->DeformedShapeMode = true;
    form->HingeMode = true;
    form->display.Display_Area = true;
    form->SelectSpeedButton->click();
  }

  QPoint Project(float x, float y, float z) { return ProjectInView(view, x, y, z); }

  Node* NodeAt(float x, float y, float z) {
    for (Node* n : NodeDB::Instance()->GetPrimaryNodes())
      if (n->X() == x && n->Y() == y && n->Z() == z) return n;
    return nullptr;
  }

  bool Inside(const QPoint& p) const {
    return p.x() > 20 && p.x() < view->width() - 20 && p.y() > 20 && p.y() < view->height() - 20;
  }

  void Click(const QPoint& at) {
    form->selection.DeselectAll();
    QTest::mouseClick(view, Qt::LeftButton, {}, at);
  }

  TOpenGLForm* view = nullptr;
};

TEST_F(ResultDisplayPickTest, In3DADisplacedNodeIsPickedWhereItIsShownAreasAndHingeSymbolsNever) {
  const float top = GridDB::Instance()->Lines(kPlaneStory).back();
  // A top node at x = 12 that the view shows rises by 1.5 and leans out
  // in x.
  Node* moved = nullptr;
  for (float z : {0.0f, 8.0f}) {
    Node* n = NodeAt(12, top, z);
    if (n && Inside(Project(13.5f, top + 1.5f, z)) && Inside(Project(12, top, z))) moved = n;
  }
  ASSERT_NE(moved, nullptr);
  moved->deformedX += 1.5f;
  moved->deformedY += 1.5f;
  // A load area over the top bay at x 0 to 6; a big hinge circle at end i
  // of the top beam (0, top, 0)-(6, top, 0), radius 1.
  ElementDB::Instance()->areas.push_back(
      new AREA("A1", NodeAt(0, top, 0), NodeAt(6, top, 0), NodeAt(6, top, 8), NodeAt(0, top, 8)));
  LineElement* beam = nullptr;
  for (LineElement* e : ElementDB::Instance()->GetLineElements())
    if (e->GetNodeI() == NodeAt(0, top, 0) && e->GetNodeJ() == NodeAt(6, top, 0)) beam = e;
  ASSERT_NE(beam, nullptr);
  StoreCurves();
  HingeMarks::SetHingeSymbolScale(1);
  beam->hingeResults[1] = 2;
  beam->BuildHingeSymbols();
  view->FormPaint();

  Click(Project(moved->deformedX, moved->deformedY, moved->deformedZ));
  EXPECT_TRUE(Contains(form->selection.whole.nodes, moved));
  Click(Project(moved->X(), moved->Y(), moved->Z()));
  EXPECT_FALSE(Contains(form->selection.whole.nodes, moved));

  // The middle of the area: nothing.
  ASSERT_TRUE(Inside(Project(3, top, 4)));
  Click(Project(3, top, 4));
  EXPECT_TRUE(form->selection.whole.Empty());
  // The top of the hinge circle, one unit above curve point 1: nothing.
  const Point3f& c = beam->curve[1];
  Click(Project(c[0], c[1] + 1, c[2]));
  EXPECT_TRUE(form->selection.whole.Empty());
  // The beam itself is picked at its displaced curve.
  const Point3f& m = beam->curve[5];
  Click(Project(m[0], m[1], m[2]));
  EXPECT_EQ(form->selection.whole.lineElements, std::vector<LineElement*>{beam});

  // The structure display picks the area at the same place.
  form->StructureMode = true;
  form->DeformedShapeMode = false;
  Click(Project(3, top, 4));
  EXPECT_EQ(form->selection.whole.areas.size(), 1u);
}

TEST_F(ResultDisplayPickTest, ThePlaneViewPicksANodeAtItsUndeformedPlace) {
  TChildForm* plane = form->PlaneView.data();
  ASSERT_NE(plane, nullptr);
  form->ShowPlaneComboBox->setCurrentText(QStringLiteral("Z - 1"));
  form->ShowPlaneComboBoxChange();
  QCoreApplication::processEvents();
  const float top = GridDB::Instance()->Lines(kPlaneStory).back();
  Node* moved = NodeAt(12, top, 0);
  ASSERT_NE(moved, nullptr);
  moved->deformedX += 1.5f;
  moved->deformedY += 1.5f;
  StoreCurves();
  plane->FormPaint();
  // The client pixel of a plane point (plane Z: u = x, v = y).
  const GridDB& grid = *GridDB::Instance();
  auto pixel = [&](float u, float v) {
    return std::array<int, 2>{static_cast<int>(std::lround((u * plane->Zoom[0] - grid.viewLeft) / grid.scale)),
                              plane->ClientHeight() -
                                  static_cast<int>(std::lround((v * plane->Zoom[1] - grid.viewBottom) / grid.scale))};
  };
  form->selection.DeselectAll();
  auto at = pixel(moved->X(), moved->Y());
  plane->FormMouseDown(Qt::LeftButton, at[0], at[1]);
  plane->FormMouseUp(Qt::LeftButton, at[0], at[1]);
  EXPECT_TRUE(Contains(form->selection.whole.nodes, moved));
  form->selection.DeselectAll();
  at = pixel(moved->deformedX, moved->deformedY);
  plane->FormMouseDown(Qt::LeftButton, at[0], at[1]);
  plane->FormMouseUp(Qt::LeftButton, at[0], at[1]);
  EXPECT_FALSE(Contains(form->selection.whole.nodes, moved));
}

}  // namespace
