/*
 * Checks two helpers that work on typed text: one finds the plane through three points, the other
 * turns a slider position into a domain bound. PlaneThroughPoints takes nine texts, x, y and z for
 * each point in turn, and returns a, b, c and d scaled so that c is 1. MoveDomainBar uses the grid
 * lines in the shared store and reports whether the opposite bound has to move too. Bad input
 * gives a notice and a false result.
 */
#include "editing/InclinedPlaneSolver.h"

#include <gtest/gtest.h>

#include "EditingFixture.h"
#include "model/GridDB.h"

namespace {

class InclinedPlaneSolverTest : public EditingFixture {};

}  // namespace

// For the first row the plane is x + y + z - 1 = 0: the point (2, 0, -1) gives 2 + 0 - 1 - 1 = 0.
// The second row swaps the last two points and must give the same signs, which scaling to c = 1
// ensures.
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
      // Puts the points back into the equation, a check that does not depend on the expected
      // coefficients.
      EXPECT_NEAR(abcd[0] * x + abcd[1] * y + abcd[2] * z + abcd[3], 0, 1e-5);
    }
  }
  EXPECT_TRUE(user.entries.empty());
  EXPECT_EQ(PlaneCoefficientText(-1.0f), "-1");
  EXPECT_EQ(PlaneCoefficientText(0.5f), "0.5");
}

// "Error" goes on to say what is wrong: the entry by its label, or the
// points that give no plane of the c = 1 form; nothing is computed.
TEST_F(InclinedPlaneSolverTest, ErrorNamesTheEntryOrWhyThePointsGiveNoPlane) {
  const std::string noPlane =
      "Error: the points 1, 2 and 3 give no plane a x + b y + z + d = 0: they lie on one line, or in a plane "
      "parallel to the Z axis.";
  const std::string tiny = "is too small: a number other than 0 must be at least 1.17549e-38 in size.";
  // In the last row each coordinate fits a float, yet z falls by 6e38 while x grows by 1e-30. That
  // makes a about 6e68, far beyond a float, so the result needs its own range check after the
  // inputs have passed theirs.
  struct Case {
    std::array<std::string, 9> texts;
    std::string notice;
  } cases[] = {
      {{"0", "0", "0", "1", "1", "1", "2", "2", "2"}, noPlane},  // collinear
      {{"0", "0", "0", "0", "0", "1", "1", "0", "0"}, noPlane},  // the plane y = 0 has no c = 1 form
      {{"0", "0", "0", "abc", "0", "1", "1", "1", "0"}, "Error: the X2 \"abc\" is not a number."},
      {{"1,5", "0", "0", "1", "0", "1", "1", "1", "0"}, "Error: the X1 \"1,5\" is not a number."},
      {{"0", "0", "0", "1", "1e308", "1", "1", "1", "0"},
       "Error: the Y2 \"1e308\" is too large: at most 3.40282e+38."},
      {{"0", "0", "0", "1", "0", "1", "1", "1", "-1e39"},
       "Error: the Z3 \"-1e39\" is too large: at most 3.40282e+38."},
      {{"0", "0", "1e-50", "1", "0", "1", "1", "1", "0"}, "Error: the Z1 \"1e-50\" " + tiny},
      {{"0", "nan", "0", "1", "0", "1", "1", "1", "0"}, "Error: the Y1 \"nan\" is not a finite number."},
      {{"0", "0", "0", "1", "0", "1", "inf", "1", "0"}, "Error: the X3 \"inf\" is not a finite number."},
      {{"0", "0", "0", "1", "0", "1", "1", "", "0"}, "Error: the Y3 is empty."},
      // Points a float keeps whose plane a float cannot show.
      {{"0", "0", "3e38", "1e-30", "0", "-3e38", "0", "1", "0"},
       "Error: the plane through the points 1, 2 and 3 has a coefficient beyond a float's range: the points "
       "lie too close to one line or too far out."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice);
    user.Reset();
    // The sevens show that a refusal leaves the caller's array untouched, with no coefficient half
    // written.
    std::array<float, 4> abcd{7, 7, 7, 7};
    EXPECT_FALSE(PlaneThroughPoints(c.texts, abcd));
    EXPECT_EQ(user.Notices(), std::vector<std::string>{c.notice});
    EXPECT_EQ(abcd, (std::array<float, 4>{7, 7, 7, 7}));
  }
}

TEST_F(InclinedPlaneSolverTest, DomainBarsSpanTheWholeGridAndPushTheOppositeBound) {
  GridDB::Instance()->gridLines[kPlaneX] = {0, 6, 12};
  DomainBarMove move;
  // Positions run over ten steps of the grid's extent: 5 of 10 on 0 to 12 gives 6. The flag true
  // moves the minimum, and the text is the current maximum, so 1000 need not follow.
  ASSERT_TRUE(MoveDomainBar(kPlaneX, 5, true, "1000", move));
  EXPECT_EQ(move.text, "6.");
  EXPECT_FALSE(move.otherFollows);
  ASSERT_TRUE(MoveDomainBar(kPlaneX, 10, true, "12", move));
  EXPECT_EQ(move.text, "12.");
  EXPECT_TRUE(move.otherFollows);  // a maximum not above the minimum
  // Now the maximum moves: 2 of 10 gives 2.4, which is below the minimum of 3, so the minimum has
  // to follow. With a minimum of 0 it stays.
  ASSERT_TRUE(MoveDomainBar(kPlaneX, 2, false, "3", move));
  EXPECT_EQ(move.text, "2.4");
  EXPECT_TRUE(move.otherFollows);
  ASSERT_TRUE(MoveDomainBar(kPlaneX, 2, false, "0", move));
  EXPECT_FALSE(move.otherFollows);
  EXPECT_TRUE(user.entries.empty());
  // The opposite bound must convert even though only this one is moved, because the two are
  // compared.
  EXPECT_FALSE(MoveDomainBar(kPlaneX, 2, false, "x", move));
  EXPECT_EQ(user.Notices().size(), 1u);
}
