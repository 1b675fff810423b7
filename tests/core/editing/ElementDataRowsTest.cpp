/*
 * Checks the titles, values and row counts that line, joint and panel elements are described with.
 * A test typically builds an element through the fixture, describes it, changes the element or its
 * property set, and describes it again to see which rows follow. Rows are looked up by position,
 * so adding or moving a row in a description shifts the indexes expected here. Names such as E1
 * depend on creation order and therefore on the store being empty when a test starts.
 */
#include "editing/ElementDataRows.h"

#include <gtest/gtest.h>

#include "ElementAssignmentFixture.h"
#include "editing/ElementLoadAssignment.h"
#include "model/GridDB.h"
#include "model/JointElement.h"
#include "model/PanelElement.h"
#include "properties/JointElementProperties.h"
#include "properties/JointElementPropertiesFactory.h"
#include "properties/REZ.h"
#include "properties/VelocityDepProperties.h"
#include "properties/VelocityDepPropertiesFactory.h"
#include "properties/REZFactory.h"

namespace {

class ElementDataRowsTest : public ElementAssignmentFixture {};

TEST_F(ElementDataRowsTest, BeamColumnRows) {
  // The small Z offset of end J gives the last location row a value shown with an exponent, while
  // the length, about 3.000004, still reads "3.".
  LineElement* e = Line(kBeamColumn, 0, 0, 0, 0, 3, 0.005f);
  ElementData d = DescribeLineElement(*e);
  EXPECT_EQ(d.caption, "BeamColumn : E1");
  EXPECT_EQ(d.elementType, "BEAMCOLUMN");
  EXPECT_EQ(d.idNumber, "1");
  ASSERT_EQ(d.location.size(), 9u);
  EXPECT_EQ(d.location[0].title, "[1] Length");
  EXPECT_EQ(d.location[0].value, "3.");
  EXPECT_EQ(d.location[2].title, "       End I Node X");
  EXPECT_EQ(d.location[8].value, "5.000E-03");
  ASSERT_EQ(d.assignments.size(), 14u);
  EXPECT_EQ(d.assignments[0].value, "?");
  EXPECT_EQ(d.assignments[1].value, "Undefined");
  EXPECT_EQ(d.assignments[6].title, "[7] Force  Group");
  EXPECT_EQ(d.assignments[8].title, std::string(18, ' ') + "KZii");
  // Rows 8 to 13 of an element that was assigned nothing: the run 4, 4, 2 appears twice.
  const char* k[6] = {"4.", "4.", "2.", "4.", "4.", "2."};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(d.assignments[8 + i].value, k[i]);

  auto* zone = new REZ("R1", {0, 0.5f, 0}, {0, 0.25f, 0});
  REZFactory::Instance()->AddREZ(zone);
  e->SetREZ(zone);
  e->localAxisAngle = 2e10f;
  d = DescribeLineElement(*e);
  EXPECT_EQ(d.assignments[1].value, "R1 ( I = 0.5 ; J = 0.25 ) ");
  EXPECT_EQ(d.assignments[4].value, "2.000E+10");
}

TEST_F(ElementDataRowsTest, DamperWithoutSetAndTrussLoads) {
  // Six beam-columns come first so that the damper is named E7: the number runs on across element
  // kinds.
  for (int i = 0; i < 6; ++i) Line(kBeamColumn, 10, float(i), 0, 14, float(i), 0);
  LineElement* damper = Line(kDamper, 0, 0, 0, 4, 0, 0);
  ElementData d = DescribeLineElement(*damper);
  EXPECT_EQ(d.caption, "Damper : E7");
  EXPECT_EQ(d.elementType, "UNDEFINED!");
  EXPECT_TRUE(d.assignments.empty());
  EXPECT_TRUE(d.loadCases.empty());

  LineElement* truss = Line(kTruss, 0, 3, 0, 4, 3, 0);
  ElementLoadFields fields;
  fields.uniform.SetText("1");
  ASSERT_TRUE(ApplyUniformLoad({truss}, "LC1", ElementLoadOption::kReplace, fields));
  // The same fields object is reused, so the uniform text "1" is still set here; LC2 must
  // nevertheless come out as user-defined end forces.
  fields.fef[1].SetText("2");
  fields.fef[7].SetText("-3");
  fields.fefFrame = 1;
  ASSERT_TRUE(ApplyFixedEndForces({truss}, "LC2", ElementLoadOption::kReplace, fields));
  d = DescribeLineElement(*truss);
  EXPECT_EQ(d.assignments.size(), 5u);
  EXPECT_EQ(d.loadCases, (std::vector<std::string>{"LC1", "LC2"}));
  FixedEndForceView view;
  ASSERT_TRUE(DescribeElementLoad(*truss, "LC2", view));
  EXPECT_EQ(view.type, "USERDEFINE");
  EXPECT_TRUE(view.global);
  EXPECT_EQ(view.forces[1], "2.");
  EXPECT_EQ(view.forces[7], "-3.");
  EXPECT_EQ(view.forces[0], "0.");
  // A case the element has no load in is reported by the return value.
  EXPECT_FALSE(DescribeElementLoad(*truss, "LC9", view));
}

TEST_F(ElementDataRowsTest, DamperSetsChooseTheLayout) {
  LineElement* damper = Line(kDamper, 0, 0, 0, 4, 0, 0);
  auto* bilinear = new VelocityDepProperties("B1", "KELVIN_MODEL", "DEFINED_By_SECTION", "DEFINED_By_BILINEAR_DAMPER");
  VelocityDepPropertiesFactory::Instance()->AddProperties(bilinear);
  bilinear->Fr = 10;
  damper->SetVelocityDepProperties(bilinear);
  ElementData d = DescribeLineElement(*damper);
  EXPECT_EQ(d.caption, "Bilinear Damper : E1");
  EXPECT_EQ(d.frameCaption, "Bilinear Damper Identification");
  EXPECT_EQ(d.elementType, "BILINEAR_DAMPER");
  ASSERT_EQ(d.assignments.size(), 11u);
  EXPECT_EQ(d.assignments[2].value, "Defined by Section");
  EXPECT_EQ(d.assignments[3].value, "?");
  EXPECT_EQ(d.assignments[5].value, "10.");
  EXPECT_EQ(d.columnWidth, 200);

  auto* plain = new VelocityDepProperties("D1", "MAXWELL_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
  VelocityDepPropertiesFactory::Instance()->AddProperties(plain);
  plain->stiffness = 2000;
  // The set is swapped on the same damper, so the name stays E1 while the caption, the type and
  // the row count, 11 before and 10 now, follow the new set.
  damper->SetVelocityDepProperties(plain);
  d = DescribeLineElement(*damper);
  EXPECT_EQ(d.caption, "Damper : E1");
  EXPECT_EQ(d.elementType, "DAMPER");
  ASSERT_EQ(d.assignments.size(), 10u);
  EXPECT_EQ(d.assignments[1].value, "MAXWELL_MODEL");
  EXPECT_EQ(d.assignments[3].title, std::string(13, ' ') + "Stiffness");
  EXPECT_EQ(d.assignments[3].value, "2000.");
  EXPECT_EQ(d.assignments[9].title, "[4] Force Group");
}

TEST_F(ElementDataRowsTest, JointShiftedPanelUnshifted) {
  GridDB* grid = GridDB::Instance();
  // The first line of each axis acts as its origin for joints. The node at (0, 3, 10) is therefore
  // shown as 0 - (-5) = 5, 3 - 0 = 3 and 10 - 10 = 0.
  grid->gridLines[0] = {-5, 0};
  grid->gridLines[1] = {0, 3};
  grid->gridLines[2] = {10, 20};
  NodeDB* nodes = NodeDB::Instance();
  ElementDB::Instance()->AddJointElements(
      {{nodes->FindOrAddNodeAt(0, 3, 10), nodes->FindOrAddNodeAt(1, 3, 10)}});
  JointElement* joint = ElementDB::Instance()->joints.back();
  ElementData d = DescribeJointElement(*joint);
  EXPECT_EQ(d.location[0].value, "0");
  EXPECT_EQ(d.location[2].value, "5.");
  EXPECT_EQ(d.location[3].value, "3.");
  EXPECT_EQ(d.location[4].value, "0.");
  ASSERT_EQ(d.assignments.size(), 7u);
  EXPECT_EQ(d.assignments[0].value, "UNDEFINED!");
  EXPECT_EQ(d.assignments[1].value, "");
  // A set whose axis is given by node K adds the three NK rows.
  auto* set = new JointElementProperties("J1", "BILINEAR");
  JointElementPropertiesFactory::Instance()->AddProperties(set);
  // The third entry, 3, is expected in row 7, the last of the added rows, which pushes the energy
  // group down to row 9.
  set->nodeK = {1, 2, 3};
  joint->SetProperties(set);
  d = DescribeJointElement(*joint);
  ASSERT_EQ(d.assignments.size(), 10u);
  EXPECT_EQ(d.assignments[2].value, "UNDEFINED!");
  EXPECT_EQ(d.assignments[4].value, "Defined by node K");
  EXPECT_EQ(d.assignments[7].value, "3.");
  EXPECT_EQ(d.assignments[9].title, "[3] Energy Group");
  // The set is changed in place without another SetProperties call, so the joint has to read it
  // through the pointer. Node K is still filled in, yet its rows go: the axis alone decides, and
  // 10 rows become 7.
  set->axis = "2";
  EXPECT_EQ(DescribeJointElement(*joint).assignments.size(), 7u);
  // An axis without grid lines has origin 0.
  grid->gridLines.erase(0);
  EXPECT_EQ(DescribeJointElement(*joint).location[2].value, "0.");

  // The Z grid lines still start at 10, so a shifted panel would show 0 here; the expected "10."
  // proves that panels keep model coordinates.
  PanelElement* panel = Panel(10);
  d = DescribePanelElement(*panel);
  // Sixteen rows are four for each of the four corners, so corner L starts at row 12 and its Z is
  // row 15.
  ASSERT_EQ(d.location.size(), 16u);
  EXPECT_EQ(d.location[12].title, "[4] End L Node Tag");
  EXPECT_EQ(d.location[15].value, "10.");
  EXPECT_EQ(d.assignments[0].value, "UNDEFINED!");
  EXPECT_EQ(d.assignments[5].value, "Undefined");
}

}  // namespace
