#include <gtest/gtest.h>

#include "model/ConstraintDB.h"
#include "model/GridDB.h"
#include "model/NodeDB.h"
#include "model/Tolerances.h"
#include "support/ModelFixture.h"

namespace {

class TolerancesTest : public ModelFixture {};

// Every tolerance the reset sets is its pixel count times the scale, the
// node store's point tolerance and the constraint store's layer tolerance
// included; the inclined-plane tolerance is not scale-bound and stays.
TEST_F(TolerancesTest, ResetSetsEveryToleranceFromItsPixelCountAndTheScale) {
  NodeDB* nodes = NodeDB::Instance();
  const float inclined = nodes->inclinedTolerance;
  for (double scale : {1.0, 0.25, 2.5}) {
    Tolerances::Reset(scale);
    EXPECT_DOUBLE_EQ(GridDB::Instance()->snapTolerance, 10 * scale) << scale;
    EXPECT_FLOAT_EQ(nodes->layerTolerance, static_cast<float>(1 * scale)) << scale;
    EXPECT_FLOAT_EQ(nodes->duplicateTolerance, static_cast<float>(2 * scale)) << scale;
    EXPECT_FLOAT_EQ(nodes->pointTolerance, static_cast<float>(2 * scale)) << scale;
    EXPECT_FLOAT_EQ(ConstraintDB::Instance()->layerTolerance, static_cast<float>(1 * scale)) << scale;
    EXPECT_EQ(nodes->inclinedTolerance, inclined);
  }
}

}  // namespace
