/*
 * Checks that ResetTolerances derives the snap, layer, column, beam, point and duplicate
 * tolerances from the grid scale and settles the area load mode. Scale and mode are read from
 * singletons, so a test sets them before the call and then looks at the singletons and the
 * session.
 */
#include "editing/ToleranceReset.h"

#include <gtest/gtest.h>

#include "EditingFixture.h"
#include "editing/ProjectSession.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/NodeDB.h"
#include "properties/LoadCaseFactory.h"

class ToleranceResetTest : public EditingFixture {};

TEST_F(ToleranceResetTest, SetsEveryToleranceFromTheCurrentScale) {
  GridDB::Instance()->scale = 0.05;
  LoadCaseFactory::Instance()->areaLoadMode = "BY_BEAN_SPAN_LOAD";
  ProjectSession session;
  EXPECT_TRUE(ResetTolerances(session));

  // With a scale of 0.05, snapping gets ten times the scale, the layer tolerances the scale itself
  // and the others twice the scale.
  EXPECT_DOUBLE_EQ(GridDB::Instance()->snapTolerance, 0.5);
  EXPECT_FLOAT_EQ(NodeDB::Instance()->layerTolerance, 0.05f);
  EXPECT_FLOAT_EQ(ElementDB::Instance()->layerTolerance, 0.05f);
  EXPECT_FLOAT_EQ(ConstraintDB::Instance()->layerTolerance, 0.05f);
  EXPECT_FLOAT_EQ(ElementDB::Instance()->columnTolerance, 0.1f);
  EXPECT_FLOAT_EQ(ElementDB::Instance()->beamTolerance, 0.1f);
  EXPECT_FLOAT_EQ(NodeDB::Instance()->duplicateTolerance, 0.1f);
  EXPECT_FLOAT_EQ(NodeDB::Instance()->pointTolerance, 0.1f);
  EXPECT_FLOAT_EQ(ElementDB::Instance()->pointTolerance, 0.1f);
  EXPECT_EQ(session.areaLoadMode, "BY_BEAN_SPAN_LOAD");
}

TEST_F(ToleranceResetTest, AnyAreaLoadModeButBeamSpanBecomesNodal) {
  // The match is exact: different case or spelling falls back to nodal, in the session and the
  // factory alike.
  for (const char* mode : {"BY_NODAL_LOAD", "", "by_bean_span_load", "BY_BEAM_SPAN_LOAD"}) {
    LoadCaseFactory::Instance()->areaLoadMode = mode;
    ProjectSession session;
    EXPECT_FALSE(ResetTolerances(session)) << mode;
    EXPECT_EQ(session.areaLoadMode, "BY_NODAL_LOAD") << mode;
    EXPECT_EQ(LoadCaseFactory::Instance()->areaLoadMode, "BY_NODAL_LOAD") << mode;
  }
}
