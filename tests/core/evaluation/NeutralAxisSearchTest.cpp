#include "evaluation/NeutralAxisSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "properties/Rebar.h"

TEST(NeutralAxisSearch, StressBlockFactorFollowsConcreteStrength) {
  struct Case {
    float fc, beta1;
  } cases[] = {{210.0f, 0.85f}, {280.0f, 0.85f}, {420.0f, 0.75f}, {560.0f, 0.65f}, {700.0f, 0.65f}};
  for (const Case& c : cases) EXPECT_NEAR(NeutralAxisSearch::Beta1(c.fc), c.beta1, 1e-6f) << c.fc;
}

// With no concrete force and a compression load the residual stays positive:
// the axis deepens by 1, 0.5, ..., 2^-17 cm, then by 1 again, and the search
// gives up after its pass limit.
TEST(NeutralAxisSearch, KeepsItsStepSequenceAndStopsAtThePassLimit) {
  NeutralAxisSearch search;
  search.Fc = 280.0f;
  search.P = 1.0e6f;
  search.HnHalf = 25.0f;
  search.Start = 10.0f;
  std::vector<float> depths;
  std::vector<BarAtDepth> none;
  bool balanced = search.Run(none, [&](float x) {
    if (depths.size() < 40) depths.push_back(x);
    return 0.0f;
  });
  EXPECT_FALSE(balanced);
  EXPECT_EQ(search.Passes, NeutralAxisSearch::kPassLimit);
  ASSERT_EQ(depths.size(), 40u);
  EXPECT_EQ(depths[0], 11.0f);  // the first pass always deepens by 1
  double expected = 1.0;
  float previous = 10.0f;
  for (std::size_t k = 0; k < 20; ++k) {
    EXPECT_NEAR(depths[k] - previous, expected, 2e-6) << k;
    previous = depths[k];
    expected = expected > 0.00001 ? expected * 0.5 : 1.0;
  }
  EXPECT_NEAR(depths[18] - depths[17], 1.0, 1e-6);  // reset after 2^-17
}

// A bar exactly at the neutral axis belongs to the tension side, with no
// strain and no force.
TEST(NeutralAxisSearch, BarAtTheNeutralAxisCountsAsTension) {
  Rebar bar("#8", 0.0f, 0.0f, 4200.0f);
  NeutralAxisSearch search;
  search.Fc = 280.0f;
  search.Beta = 0.85f;
  search.HnHalf = 25.0f;
  search.Start = 10.0f;
  const float area = 400.0f;
  search.P = 0.85f * 280.0f * 0.85f * area;  // balances the concrete after one pass
  std::vector<BarAtDepth> bars{{&bar, 11.0f}};
  ASSERT_TRUE(search.Run(bars, [&](float) { return area; }));
  EXPECT_EQ(search.Passes, 1);
  EXPECT_EQ(search.X, 11.0f);
  EXPECT_EQ(bar.Strain, 0.0f);
  EXPECT_EQ(bar.Force, 0.0f);
  EXPECT_EQ(search.Asp, 0.0f);
  EXPECT_EQ(search.As, bar.Area);
  EXPECT_EQ(search.Cs, 0.0f);
}

TEST(NeutralAxisSearch, StopsWhenTheAxisReachesZero) {
  NeutralAxisSearch search;
  search.Fc = 280.0f;
  search.P = -1.0e9f;
  search.Start = 0.5f;  // the tension pulls the axis back until it lands on 0
  std::vector<BarAtDepth> none;
  EXPECT_FALSE(search.Run(none, [](float x) { return x * 40.0f; }));
  EXPECT_LT(search.Passes, 100);
  EXPECT_EQ(search.X, 0.0f);
}

// Compression bars carry their stress less the concrete they displace; the
// moment is taken about mid-depth through the neutral axis.
TEST(NeutralAxisSearch, BalancesForcesAndTakesTheMomentAboutMidDepth) {
  Rebar top("#8", 0.0f, 0.0f, 4200.0f), bottom("#8", 0.0f, 0.0f, 4200.0f);
  NeutralAxisSearch search;
  search.Fc = 280.0f;
  search.Beta = 0.85f;
  search.HnHalf = 25.0f;
  search.P = 20000.0f;
  search.Start = NeutralAxisSearch::StartDepth(25.0f, 4200.0f, 2038902.0f);
  std::vector<BarAtDepth> bars{{&top, 5.0f}, {&bottom, 45.0f}};
  ASSERT_TRUE(search.Run(bars, [](float x) { return x * 40.0f; }));
  EXPECT_LE(std::fabs(search.Residual), 1.0f);
  EXPECT_NEAR(search.Cs + search.Cc - search.T, search.P, 1.0f);
  const double x = search.X;
  const double expectedTop = top.Area * (std::min(std::fabs(x - 5.0) * 0.003 / x * 2038902.0, 4200.0) - 0.85 * 280.0);
  EXPECT_NEAR(top.Force, expectedTop, 0.5);
  EXPECT_EQ(bottom.Force, bottom.Area * 4200.0f);  // yielded
  const double moment = (25.0 - x) * 20000.0 + (x - 0.85 * x * 0.5) * search.Cc +
                        top.Force * std::fabs(x - 5.0) + bottom.Force * std::fabs(x - 45.0);
  EXPECT_NEAR(search.Mn, moment, moment * 1e-5);
  EXPECT_EQ(search.Asp, top.Area);
  EXPECT_EQ(search.As, bottom.Area);
}

// Under the yield rule the strain divides by XMax - x: an axis that would
// have to reach the deepest bar finds no balance, and the search stops
// there rather than going on with strains of the wrong sign.
TEST(NeutralAxisSearch, YieldRuleStopsWhereTheAxisReachesTheDeepestBar) {
  Rebar bar("#8", 0.0f, 0.0f, 4200.0f);
  NeutralAxisSearch search;
  search.Fc = 280.0f;
  search.HnHalf = 25.0f;
  search.Rule = NeutralAxisSearch::StrainRule::Yield;
  search.YieldStrain = 4200.0f / 2038902.0f;
  search.XMax = 44.0f;
  search.Start = 20.0f;
  std::vector<BarAtDepth> bars{{&bar, 44.0f}};
  float deepest = 0.0f;
  auto area = [&](float x) {
    deepest = std::max(deepest, x);
    return x * 40.0f;
  };
  search.P = 1.0e6f;  // more than the whole depth can carry
  EXPECT_FALSE(search.Run(bars, area));
  EXPECT_LT(deepest, 44.0f);
  EXPECT_GE(search.X, 44.0f);
  search.P = 1.0e5f;  // balanced above the bar
  EXPECT_TRUE(search.Run(bars, area));
  EXPECT_LT(search.X, 44.0f);
  EXPECT_NEAR(search.Residual, 0.0f, 1.0f);
}
