/*
 * Checks what a ProjectSession resets and what it keeps. The state is spread over singletons
 * (grid, nodes, elements, units, output settings, model session) and the session object, so the
 * first test dirties them before one ResetModel call and reads them back. The second covers the
 * values of a fresh session and the result stem derived from the project path.
 */
#include "properties/OutputSettings.h"
#include "editing/ProjectSession.h"

#include <gtest/gtest.h>

#include "EditingFixture.h"
#include "editing/QuickModel.h"
#include "files/ModelSession.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/NodeDB.h"
#include "model/UnitControlCenter.h"

class ProjectSessionTest : public EditingFixture {};

TEST_F(ProjectSessionTest, ResetModelEmptiesModelAndSessionButKeepsUnitsAndPath) {
  UnitControlCenter::Instance()->SetUnitsByName("kN", "mm");
  GridDB::Instance()->SetXZGrid(1, 6, 1, 8);
  GridDB::Instance()->SetStoryGrid(2, 3, 3);
  QuickModelGeneration();
  ASSERT_FALSE(NodeDB::Instance()->IsEmpty());

  ProjectSession session;
  // Held by reference and read again after the reset, so the reset has to act on this same object.
  SessionState& model = ModelSession::Instance()->state;
  model.title = "Frame";
  model.geometricNL = 2;
  OutputSettings::Instance()->nodeInterval = 7;
  OutputSettings::Instance()->solverOutputOn = false;
  model.readWithLosses = true;
  model.readIncompletely = true;
  session.importedFrom = "a.s2k";
  session.SetProjectPath("/tmp/frame.ipt");

  session.ResetModel();

  EXPECT_EQ(model.title, "");
  EXPECT_EQ(model.geometricNL, 1);
  EXPECT_EQ(OutputSettings::Instance()->nodeInterval, 1);
  EXPECT_TRUE(OutputSettings::Instance()->solverOutputOn);
  // Covers both flags set above, since either one would make the answer true.
  EXPECT_FALSE(ModelSession::Instance()->ReadIncompleteOrWithLosses());
  EXPECT_EQ(session.importedFrom, "");
  EXPECT_EQ(session.projectPath, "/tmp/frame.ipt");
  EXPECT_TRUE(NodeDB::Instance()->IsEmpty());
  EXPECT_EQ(ElementDB::Instance()->GetElementCount(), 0);
  EXPECT_TRUE(GridDB::Instance()->IsEmpty());
  EXPECT_EQ(UnitControlCenter::Instance()->GetForceUnit()->GetName(), "kN");
  EXPECT_EQ(UnitControlCenter::Instance()->GetLengthUnit()->GetName(), "mm");
}

TEST_F(ProjectSessionTest, OutputDefaultsAndResultStem) {
  ProjectSession session;
  EXPECT_TRUE(session.projectClosed);
  EXPECT_EQ(session.areaLoadMode, "BY_BEAN_SPAN_LOAD");
  session.SetProjectPath("/data/frame.ipt");
  // The stem is the path without its last four characters, here ".ipt"; the folder stays.
  EXPECT_EQ(session.resultStem, "/data/frame");
  session.SetProjectPath("abc");  // shorter than an extension: no stem
  EXPECT_EQ(session.resultStem, "");
  session.ClearProjectPath();
  EXPECT_EQ(session.projectPath, "");
}
