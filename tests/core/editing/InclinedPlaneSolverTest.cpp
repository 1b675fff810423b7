#include "editing/InclinedPlaneSolver.h"

#include <gtest/gtest.h>

#include "EditingFixture.h"
#include "model/GridDB.h"

namespace {

class InclinedPlaneSolverTest : public EditingFixture {};

}  // namespace

TEST_F(InclinedPlaneSolverTest, ThreePointsGiveThePlaneWhicheverOrderTheyCome) {
  struct Case {
    std::array<std::string, 9> texts;
    std::array<float, 4> abcd;
  } cases[] = {
      {{"1", "0", "0", "2", "0", "-1", "1", "1", "-1"}, {1, 1, 1, -1}},
      {{"1", "0", "0", "1", "1", "-1", "2", "0", "-1"}, {1, 1, 1, -1}},
      // u_x = 0: the first point's own plane, which a := 0 would miss.
      {{"0", "0", "0", "0", "1", "0", "1", "0", "2"}, {-2, 0, 1, 0}},
      {{"0", "0", "5", "1", "0", "5", "0", "1", "5"}, {0, 0, 1, -5}},
  };
  for (const Case& c : cases) {
    std::array<float, 4> abcd{};
    ASSERT_TRUE(PlaneThroughPoints(c.texts, abcd));
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(abcd[i], c.abcd[i]) << c.texts[0] << c.texts[3] << " " << i;
    // Every point lies in the plane.
    for (int p = 0; p < 3; ++p) {
      const double x = std::stod(c.texts[3 * p]), y = std::stod(c.texts[3 * p + 1]), z = std::stod(c.texts[3 * p + 2]);
      EXPECT_NEAR(abcd[0] * x + abcd[1] * y + abcd[2] * z + abcd[3], 0, 1e-5);
    }
  }
  EXPECT_TRUE(user.entries.empty());
  EXPECT_EQ(PlaneCoefficientText(-1.0f), "-1");
  EXPECT_EQ(PlaneCoefficientText(0.5f), "0.5");
}

TEST_F(InclinedPlaneSolverTest, CollinearPointsAndBadTextsGiveError) {
  const std::array<std::string, 9> bad[] = {
      {"0", "0", "0", "1", "1", "1", "2", "2", "2"},     // collinear
      {"0", "0", "0", "0", "0", "1", "1", "0", "0"},     // the plane y = 0 has no c = 1 form
      {"0", "0", "0", "abc", "0", "1", "1", "1", "0"},   // not a number
  };
  for (const auto& texts : bad) {
    user.Reset();
    std::array<float, 4> abcd{7, 7, 7, 7};
    EXPECT_FALSE(PlaneThroughPoints(texts, abcd));
    EXPECT_EQ(user.Notices(), std::vector<std::string>{"Error"});
    EXPECT_EQ(abcd[0], 7);
  }
}

TEST_F(InclinedPlaneSolverTest, DomainBarsSpanTheWholeGridAndPushTheOppositeBound) {
  GridDB::Instance()->gridLines[kPlaneX] = {0, 6, 12};
  DomainBarMove move;
  ASSERT_TRUE(MoveDomainBar(kPlaneX, 5, true, "1000", move));
  EXPECT_EQ(move.text, "6.");
  EXPECT_FALSE(move.otherFollows);
  ASSERT_TRUE(MoveDomainBar(kPlaneX, 10, true, "12", move));
  EXPECT_EQ(move.text, "12.");
  EXPECT_TRUE(move.otherFollows);  // a maximum not above the minimum
  ASSERT_TRUE(MoveDomainBar(kPlaneX, 2, false, "3", move));
  EXPECT_EQ(move.text, "2.4");
  EXPECT_TRUE(move.otherFollows);
  ASSERT_TRUE(MoveDomainBar(kPlaneX, 2, false, "0", move));
  EXPECT_FALSE(move.otherFollows);
  EXPECT_TRUE(user.entries.empty());
  EXPECT_FALSE(MoveDomainBar(kPlaneX, 2, false, "x", move));
  EXPECT_EQ(user.Notices().size(), 1u);
}
