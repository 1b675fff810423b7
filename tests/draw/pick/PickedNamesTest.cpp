/*
 * Follows pick names from the engine into a selection. One test registers objects by hand and
 * checks how the engine's name table is split by kind. The fixture instead draws three column
 * lines in a real GL pick pass, and its test passes the names from each pick on to the selection
 * functions, so the table has to be converted before the next pick.
 */
#include "pick/PickedNames.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <memory>

#include "editing/PickSelection.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "pick/PickEngine.h"
#include "support/ModelFixture.h"
#include "support/gl/GLFixture.h"

namespace {

// Keys are the order of the NameObject calls, starting at 1. The support (3) and the constraint
// (8) are dropped but still use up their numbers, so E1 keeps key 7 and the panel key 4.
TEST(PickedNamesTest, KeepsTheSelectableKindsByNameAndDropsTheRest) {
  PickEngine engine;
  engine.BeginModelPass();
  engine.NameObject(kPickLineElement, "E2");
  engine.NameObject(kPickNode, "N1");
  engine.NameObject(kPickSupport, "N1");
  engine.NameObject(kPickPanel, "P1");
  engine.NameObject(kPickJoint, "J1");
  engine.NameObject(kPickArea, "A_1");
  engine.NameObject(kPickLineElement, "E1");
  engine.NameObject(kPickConstraint, "D1");
  const Selection::PickedNames picked = ToPickedNames(engine.PickNames);
  EXPECT_EQ(picked.lineElements, (std::map<int, std::string>{{1, "E2"}, {7, "E1"}}));
  EXPECT_EQ(picked.nodes, (std::map<int, std::string>{{2, "N1"}}));
  EXPECT_EQ(picked.panelElements, (std::map<int, std::string>{{4, "P1"}}));
  EXPECT_EQ(picked.jointElements, (std::map<int, std::string>{{5, "J1"}}));
  EXPECT_EQ(picked.areas, (std::map<int, std::string>{{6, "A_1"}}));
}

// Columns of the element store drawn as vertical lines in window pixels,
// picked through the engine and merged into a selection.
class PickIntoSelectionTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    gl = std::make_unique<GLContext>(200, 100);
    ASSERT_TRUE(gl->Valid());
    ElementDB::Instance()->SetView(kPlaneZ, 1);
    // The lines stand at x = 50, 100 and 150 and run from y = 10 to 90. The projection below maps
    // one unit to one pixel of the 200 x 100 window, so picks can use these numbers directly.
    for (int k = 0; k < 3; ++k) {
      auto* e = new LineElement(kBeamColumn, 50.0f * (k + 1), 10, 0, 50.0f * (k + 1), 90, 0);
      ElementDB::Instance()->columns.push_back(e);
      columns.push_back(e);
    }
    pass.projection = [] { glOrtho(0, 200, 0, 100, -1, 1); };
    pass.model = [this] {
      engine.BeginModelPass();
      for (LineElement* e : ElementDB::Instance()->columns) {
        engine.NameObject(kPickLineElement, e->Name());
        glBegin(GL_LINES);
        glVertex2f(e->GetNodeI()->X(), e->GetNodeI()->Y());
        glVertex2f(e->GetNodeJ()->X(), e->GetNodeJ()->Y());
        glEnd();
      }
      engine.EndNamedObjects();
    };
  }
  std::unique_ptr<GLContext> gl;
  PickEngine engine;
  PickEngine::Pass pass;
  std::vector<LineElement*> columns;
};

TEST_F(PickIntoSelectionTest, PointingTogglesAndABandAddsInCreationOrder) {
  Selection selection;
  engine.PickAtPoint(100, 50, 5, pass);
  ApplyPointSelection(selection, ToPickedNames(engine.PickNames));
  EXPECT_EQ(selection.whole.lineElements, std::vector<LineElement*>{columns[1]});
  engine.PickAtPoint(100, 50, 5, pass);
  ApplyPointSelection(selection, ToPickedNames(engine.PickNames));
  // The second pick at the same spot toggles the column off again.
  EXPECT_TRUE(selection.whole.lineElements.empty());
  // Pointing at nothing leaves the selection as it was.
  engine.PickAtPoint(125, 50, 5, pass);
  ApplyPointSelection(selection, ToPickedNames(engine.PickNames));
  EXPECT_TRUE(selection.whole.lineElements.empty());

  engine.PickAtPoint(150, 50, 5, pass);
  ApplyPointSelection(selection, ToPickedNames(engine.PickNames));
  // The band overlaps all three lines near one end. The column at 150 is already selected, yet it
  // must neither drop out nor appear twice, and it must come last although it was chosen first.
  engine.PickInRectangle(10, 10, 190, 20, pass);
  ApplyRubberBandSelection(selection, ToPickedNames(engine.PickNames));
  EXPECT_EQ(selection.whole.lineElements, columns);
}

}  // namespace
