#include "evaluation/ShearWallEvaluation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/evaluation/RCTestSupport.h"
#include "core/evaluation/WallTestSupport.h"

namespace {

class ShearWallEvaluationTest : public SectionFixture {};

}  // namespace

TEST_F(ShearWallEvaluationTest, Dump) {
  auto wall = MakeWall();
  std::ostringstream report;
  EXPECT_EQ(wall->EvaluateShearWallHinges(100000.0f, report), SectionEvaluation::Evaluated);
  std::ofstream("/tmp/i43/sw1.txt", std::ios::binary) << report.str();
  auto brick = MakeBrickWall();
  std::ostringstream r2;
  EXPECT_EQ(brick->EvaluateBrickWallHinges(300.0f, 250.0f, r2), SectionEvaluation::Evaluated);
  std::ofstream("/tmp/i43/w1.txt", std::ios::binary) << r2.str();
}
