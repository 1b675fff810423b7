/*
 * Checks the bending strengths and the hinge evaluation of a shear wall section against worked
 * figures. Tests build a wall with MakeWall, or with the constructor for unequal ends, then either
 * set P and call the ComputeMn and ComputeMy methods directly or pass a load and a stream to
 * EvaluateShearWallHinges. The outcome is read from the wall's fields, the nine hinge materials,
 * the colour, the report text and the notices collected by the fixture's `user`. Failure cases go
 * through ExpectFailure, which compares the wall with a snapshot taken before the call.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/evaluation/RCTestSupport.h"
#include "core/evaluation/WallTestSupport.h"
#include "evaluation/ShearWallEvaluation.h"
#include "properties/ElasticFlyweight.h"

namespace {

// Copies the values rather than pointing at the materials, so a result taken before an evaluation
// can be compared with one taken after. The index is the hinge slot, as in RCSectionFamily::MzI.
std::array<std::vector<double>, 9> ValuesOf(const SectionFlyweight& section) {
  std::array<std::vector<double>, 9> values;
  const auto materials = section.GetHingeMaterials();
  for (std::size_t k = 0; k < 9; ++k) values[k] = materials[k]->values;
  return values;
}

// The whole line must match, label and spacing included; a line that merely contains the text does
// not count.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

// `actual` agrees with `expected` to the digits it is given with.
void ExpectNear(double actual, double expected, double relative, const char* name) {
  // The tolerance scales with the expected figure, so an expected zero would leave no tolerance at
  // all; zeros are compared with EXPECT_EQ instead.
  EXPECT_NEAR(actual, expected, std::fabs(expected) * relative) << name;
}

// The wall is cyan until an evaluation succeeds and yellow afterwards, so the colour tells whether
// results were stored.
constexpr std::array<float, 3> kCyan{0.0f, 1.0f, 1.0f};
constexpr std::array<float, 3> kYellow{1.0f, 1.0f, 0.0f};

// SW1 with its #8 bars at the positive end only (tops 6 and 34).
std::unique_ptr<RCSHEARWALLSection> MakeEndBarWall() {
  auto wall = MakeWall();
  // Keeps the first four bars, which relies on MakeWall adding the positive end's bars first.
  wall->Rebars.resize(4);
  return wall;
}

class ShearWallEvaluationTest : public SectionFixture {
 protected:
  // One case of a table of evaluations that must fail: the wall spoilt by
  // `spoil` is evaluated under `load` (which spoil may change); nothing may
  // change, and the one notice must hold `text`. Returns the report.
  std::string ExpectFailure(const char* name, void (*spoil)(RCSHEARWALLSection&, float& load),
                            const char* text) {
    // Drops the notices of the preceding table case, since exactly one is expected from this one.
    user.Reset();
    auto wall = MakeWall();
    const auto before = ValuesOf(*wall);
    // An arbitrary modulus no evaluation would compute, so a failed run that still stored its own
    // E_c would show up.
    const float ec = wall->E_c = 1234.0f;
    float load = 100000.0f;
    spoil(*wall, load);
    std::ostringstream report;
    EXPECT_EQ(wall->EvaluateShearWallHinges(load, report), SectionEvaluation::Failed) << name;
    EXPECT_EQ(ValuesOf(*wall), before) << name;
    EXPECT_EQ(wall->Color, kCyan) << name;
    EXPECT_EQ(wall->E_c, ec) << name;
    EXPECT_EQ(user.Notices().size(), 1u) << name;
    // EXPECT_EQ does not stop the function, so without this return the next line would index an
    // empty list.
    if (user.Notices().empty()) return report.str();
    EXPECT_NE(user.Notices()[0].find(text), std::string::npos) << name << user.Notices()[0];
    return report.str();
  }
};

}  // namespace

// ---- strengths ---------------------------------------------------------------------

TEST_F(ShearWallEvaluationTest, SymmetricWallWithoutAxialLoadHasEqualStrengthsBothWays) {
  auto wall = MakeWall();
  wall->P = 0.0f;
  ASSERT_TRUE(wall->ComputeMnPositive());
  ASSERT_TRUE(wall->ComputeMnNegative());
  ASSERT_TRUE(wall->ComputeMyPositive());
  // Has to stay the last of the four calls: PHI and x hold what the latest search left, and the
  // curvature check below reads both for the yield moment. The deepest bar lies at 300 - 6 = 294
  // from either face.
  ASSERT_TRUE(wall->ComputeMyNegative());
  ExpectNear(wall->Mn_pos, 3.200e7, 5e-4, "Mn+");
  ExpectNear(wall->Mn_neg, 3.200e7, 5e-4, "Mn-");
  ExpectNear(wall->My_pos, 2.661e7, 5e-4, "My+");
  ExpectNear(wall->My_neg, 2.661e7, 5e-4, "My-");
  // Compares the two directions with each other far more tightly than the four-digit figures above
  // allow.
  EXPECT_NEAR(wall->Mn_pos, wall->Mn_neg, 1e-5 * wall->Mn_pos);
  EXPECT_NEAR(wall->My_pos, wall->My_neg, 1e-5 * wall->My_pos);
  EXPECT_EQ(wall->hn, 300.0f);
  EXPECT_EQ(wall->beta1, 0.85f);
  // The yield moment's curvature reaches the yield strain at the deepest bar.
  EXPECT_FLOAT_EQ(wall->PHI, (4200.0f / 2038902.0f) / (294.0f - wall->x));
}

TEST_F(ShearWallEvaluationTest, CompressionZoneFollowsTheFlangesOfTheCompressedEnd) {
  // Unequal ends: the positive end 60 wide and 50 long, the negative end
  // 30 wide and 30 long. Without bars the zone balances the load alone, so
  // Acc = P / (0.85 f'c beta1) to within the search's 1 kgf.
  auto wall =
      std::make_unique<RCSHEARWALLSection>("SW2", 300.0, 60.0, 50.0, 20.0, 30.0, 30.0, 280.0);
  wall->f_y = 4200.0f;
  // Compression per cm² of zone area: 0.85 x 280 x 0.85 = 202.3 kgf. As beta1 is in this factor,
  // the areas below run to the full neutral-axis depth; the first case is 202.3 x 60 x 40 = 485520
  // kgf at depth 40.
  const float block = 0.85f * 280.0f * 0.85f;
  struct Case {
    bool positive;
    float load;
    float depth;  // the neutral-axis depth whose area balances the load
  };
  // Positive end: 60 x 50 flange, then the web; negative end: 30 x 30.
  const Case cases[] = {{true, block * 60.0f * 40.0f, 40.0f},
                        {true, block * (60.0f * 50.0f + 20.0f * 100.0f), 150.0f},
                        {false, block * 30.0f * 20.0f, 20.0f},
                        {false, block * (30.0f * 30.0f + 20.0f * 100.0f), 130.0f},
                        // past lw - tf = 250 the zone enters the other element
                        {false, block * (30.0f * 30.0f + 20.0f * 230.0f + 40.0f * 10.0f), 260.0f}};
  // In the last case the web strip runs from 30 to 260, hence 20 x 230, and the 60 wide element
  // adds only its extra 40 over the 10 beyond depth 250. The search's 1 kgf is worth at most 1 /
  // (202.3 x 20) = 0.00025 cm of depth, well inside the 1e-3 allowed.
  for (const Case& c : cases) {
    wall->P = c.load;
    ASSERT_TRUE(c.positive ? wall->ComputeMnPositive() : wall->ComputeMnNegative()) << c.depth;
    EXPECT_NEAR(wall->x, c.depth, 1e-3f) << c.depth;
    EXPECT_NEAR(wall->Cc, c.load, 1.0f) << c.depth;
  }
}

TEST_F(ShearWallEvaluationTest, YieldRuleFindsNoBalanceOnceTheAxisReachesTheDeepestBar) {
  auto wall = MakeEndBarWall();
  wall->P = 500000.0f;
  // The nominal strength does find a balance under this load, so the failure below belongs to the
  // yield rule alone.
  EXPECT_TRUE(wall->ComputeMnPositive());
  const float mn = wall->Mn_pos;
  // A marker value: a search that finds no balance must leave the stored strength as it was,
  // although x keeps the depth where it stopped.
  wall->My_pos = 123.0f;
  EXPECT_FALSE(wall->ComputeMyPositive());
  EXPECT_EQ(wall->My_pos, 123.0f);
  EXPECT_GE(wall->x, 34.0f);  // stopped once the axis passed the deepest bar
  EXPECT_EQ(wall->Mn_pos, mn);
}

// ---- the evaluation -----------------------------------------------------------------

TEST_F(ShearWallEvaluationTest, ComputesThePointsOfBothBackbones) {
  auto wall = MakeWall();
  std::ostringstream report;
  // ASSERT rather than EXPECT, because the figures read below mean nothing unless the evaluation
  // went through.
  ASSERT_EQ(wall->EvaluateShearWallHinges(100000.0f, report), SectionEvaluation::Evaluated);
  const ShearWallEvaluation& e = wall->Evaluation();
  const struct {
    const char* name;
    double actual;
    double expected;
  } values[] = {
      {"Mn(+)", wall->Mn_pos, 4.475e7},
      {"My(+)", wall->My_pos, 3.975e7},
      {"Vy", e.Vy, 1.325e5},
      {"Dy", e.Dy, 0.5718},
      {"Vfu", e.Vfu, 1.492e5},
      {"Dfu", e.Dfu, 8.1385},
      {"Dfp", e.Dfp, 12},
      {"RotationSF", e.RotationSF, 0.01249},
      {"dm", e.dm, 1.567},
      {"em", e.em, 0.8881},
      {"Vscr1", e.Vscr1, 8.988e4},
      {"Vscr2", e.Vscr2, 9.786e4},
      {"Vscr", e.Vscr, 8.988e4},
      {"zeta", e.zeta, 0.52},
      {"theta", e.theta, 1.190},
      {"rh", e.rh, 1},
      {"Kh", e.Kh, 1.131},
      {"Vsu", e.Vsu, 1.103e5},
      {"strain0", e.strain0, 0.002093},
      {"Dsu", e.Dsu, 4.498},
      {"DispSF", e.DispSF, 4.022},
      {"cm", e.cm, 2.936},
      {"fm", e.fm, 0.8152},
      {"d", e.d, 240},
  };
  // Rounding to four digits shifts a figure by at most half a unit in 1000, which is the 5e-4 used
  // here. The table also agrees within itself: My(+) / 300 = 3.975e7 / 300 = 1.325e5 is Vy, and
  // Vscr is the smaller of Vscr1 and Vscr2.
  for (const auto& v : values) ExpectNear(v.actual, v.expected, 5e-4, v.name);
  EXPECT_EQ(e.rv, 0.0f);
  EXPECT_EQ(e.P, 100000.0f);
  EXPECT_EQ(wall->E_c, e.E_c);
  EXPECT_EQ(wall->db, 2.54f);
  EXPECT_EQ(wall->dbh, 1.27f);
}

TEST_F(ShearWallEvaluationTest, FillsTheThreeBackbonesAndEveryModulus) {
  auto wall = MakeWall();
  std::ostringstream report;
  ASSERT_EQ(wall->EvaluateShearWallHinges(100000.0f, report), SectionEvaluation::Evaluated);
  EXPECT_EQ(wall->Color, kYellow);
  const auto values = ValuesOf(*wall);
  const double ec = wall->Evaluation().E_c;
  // Exact equality holds because the float modulus is widened to double without rounding.
  for (const auto& v : values) EXPECT_EQ(v[0], ec);
  EXPECT_EQ(values[RCSectionFamily::MzI], values[RCSectionFamily::MzJ]);

  const std::vector<double>& mz = values[RCSectionFamily::MzI];
  // Entry 0 is compared with value 1 of the material, entries 1 to 7 with values 4 to 10. Value 7
  // is Mn(+) / My(+) = 4.475e7 / 3.975e7 = 1.126, and value 9 is 0.4 of that.
  const double mzExpected[] = {82.52, 1, 1, 15.37, 1.126, 22.77, 0.4504, 23.91};
  ExpectNear(mz[1], mzExpected[0], 5e-4, "Mz fy");
  for (int k = 0; k < 7; ++k) ExpectNear(mz[4 + k], mzExpected[1 + k], 5e-4, "Mz point");
  EXPECT_EQ(mz[11], 0.0);
  EXPECT_FLOAT_EQ(mz[2], 0.17);  // Nu and Ufac stay
  EXPECT_EQ(mz[3], 1.0);

  const std::vector<double>& vy = values[RCSectionFamily::VyI];
  // Laid out like the Mz figures; here value 7 is Vsu / Vscr = 1.103e5 / 8.988e4 = 1.227.
  const double vyExpected[] = {37.45, 1, 1, 20.43, 1.227, 56.87, 0.4907, 59.71};
  ExpectNear(vy[1], vyExpected[0], 5e-4, "Vy fy");
  for (int k = 0; k < 7; ++k) ExpectNear(vy[4 + k], vyExpected[1 + k], 5e-4, "Vy point");
  EXPECT_EQ(vy[11], 0.0);

  // The negative halves mirror the positive ones, E'y as a negative zero.
  for (std::size_t slot : {RCSectionFamily::MzI, RCSectionFamily::VyI}) {
    // The last pair compares value 19 with minus value 11, and 0.0 == -0.0 holds, so the sign of
    // that zero needs the signbit check that follows.
    for (int k = 0; k < 8; ++k) EXPECT_EQ(values[slot][12 + k], -values[slot][4 + k]);
    EXPECT_TRUE(std::signbit(values[slot][19]));
  }
  // The Elastic materials only take the modulus.
  EXPECT_EQ(values[RCSectionFamily::PT][0], ec);
  EXPECT_FLOAT_EQ(values[RCSectionFamily::PT][1], 0.17);
}

TEST_F(ShearWallEvaluationTest, WallWithoutAxialLoad) {
  auto wall = MakeWall();
  std::ostringstream report;
  ASSERT_EQ(wall->EvaluateShearWallHinges(0.0f, report), SectionEvaluation::Evaluated);
  const ShearWallEvaluation& e = wall->Evaluation();
  // A quarter of the wall's length of 300; axial compression would add to it.
  EXPECT_FLOAT_EQ(e.aw, 75.0f);
  EXPECT_FLOAT_EQ(e.Vscr1, 0.87f * std::sqrt(280.0f) * 20.0f * 240.0f);
  EXPECT_GE(e.strainv, 0.0f);
  const auto lines = Lines(report.str());
  EXPECT_TRUE(Has(lines, "軸力P = 0 (kgf) [無軸力]"));
}

TEST_F(ShearWallEvaluationTest, SquatWallTakesTheFirstCrackingShearAndAFortyFiveDegreeStrut) {
  auto wall = MakeWall();
  wall->H = 250.0f;
  std::ostringstream report;
  ASSERT_EQ(wall->EvaluateShearWallHinges(0.0f, report), SectionEvaluation::Evaluated);
  const ShearWallEvaluation& e = wall->Evaluation();
  ExpectNear(e.Vscr1, 6.988e4, 5e-4, "Vscr1");
  // With H = 250 the wall is lower than its length of 300, and the second cracking shear takes
  // over the first one's value.
  EXPECT_EQ(e.Vscr2, e.Vscr1);
  EXPECT_EQ(e.lp, 125.0f);
  ExpectNear(e.theta, 0.7854, 5e-4, "theta");
  // At 45 degrees the tangent is 1 and (2 x 1 - 1) / 3 gives a third for both shares. The steeper
  // strut of the loaded wall, theta 1.190, has rh 1 and rv 0 instead.
  ExpectNear(e.rh, 1.0 / 3.0, 5e-4, "rh");
  ExpectNear(e.rv, 1.0 / 3.0, 5e-4, "rv");
}

TEST_F(ShearWallEvaluationTest, TensionIsLabelledInTheStrengthParts) {
  auto wall = MakeWall();
  std::ostringstream report;
  ASSERT_EQ(wall->EvaluateShearWallHinges(-20000.0f, report), SectionEvaluation::Evaluated);
  const auto lines = Lines(report.str());
  // Counted rather than looked up with Has, which would be content with one labelled part out of
  // the two.
  int labelled = 0;
  for (const std::string& line : lines)
    if (line == "軸力P = -20000 (kgf) [拉力Tension]") ++labelled;
  EXPECT_EQ(labelled, 2);
}

TEST_F(ShearWallEvaluationTest, TwoEvaluationsIntoOneStreamWriteTwoWholeReports) {
  auto wall = MakeWall();
  std::ostringstream both, one;
  ASSERT_EQ(wall->EvaluateShearWallHinges(100000.0f, both), SectionEvaluation::Evaluated);
  const auto values = ValuesOf(*wall);
  // Keeps the first report before the second is appended to the same stream. Equal halves show
  // that a run does not build on the materials, modulus or colour left by the previous one.
  one << both.str();
  ASSERT_EQ(wall->EvaluateShearWallHinges(100000.0f, both), SectionEvaluation::Evaluated);
  const auto lines = Lines(both.str());
  EXPECT_EQ(lines.size(), 528u);
  EXPECT_EQ(both.str(), one.str() + one.str());
  EXPECT_EQ(ValuesOf(*wall), values);
}

TEST_F(ShearWallEvaluationTest, InertiaIsTheSectionsOwnForUnequalBoundaryElements) {
  auto wall = MakeWall("SW1", 60.0);
  std::ostringstream report;
  ASSERT_EQ(wall->EvaluateShearWallHinges(100000.0f, report), SectionEvaluation::Evaluated);
  EXPECT_TRUE(Has(Lines(report.str()), "Ig = 7.60667e+07"));
  // I_g is a float and the property a double, so the property is narrowed first to make an exact
  // comparison possible.
  EXPECT_EQ(wall->I_g, static_cast<float>(wall->Properties[SectionProperty::Iz]));
}

TEST_F(ShearWallEvaluationTest, RefusesInputsTheFormulasHaveNoAnswerFor) {
  struct Case {
    const char* name;
    void (*spoil)(RCSHEARWALLSection&, float& load);
    const char* reason;
  };
  // For the load case, 300 x (0.25 + 0.85 x 1100000 / (6000 x 280)) = 241.964, just past the lever
  // of 0.8 x 300 = 240.
  const Case cases[] = {
      {"nh", [](RCSHEARWALLSection& w, float&) { w.nh = 0.0f; }, "nh must be positive"},
      {"nv", [](RCSHEARWALLSection& w, float&) { w.nv = 0.0f; }, "nv must be positive"},
      {"db", [](RCSHEARWALLSection& w, float&) { w.db_sz = "#99"; }, "\"#99\""},
      {"H", [](RCSHEARWALLSection& w, float&) { w.H = 0.0f; }, "H must be positive"},
      {"bars", [](RCSHEARWALLSection& w, float&) { w.Rebars.clear(); }, "no bars"},
      {"load", [](RCSHEARWALLSection&, float& load) { load = 1100000.0f; },
       "aw = 241.964 of the compression strut reaches the lever d = 240"},
      {"fc", [](RCSHEARWALLSection& w, float&) { w.f_c = 0.0f; }, "f_c must be positive"},
      {"fyv", [](RCSHEARWALLSection& w, float&) { w.f_yv = -1.0f; }, "f_yv must be positive"},
  };
  for (const Case& c : cases) {
    const std::string report = ExpectFailure(c.name, c.spoil, c.reason);
    if (!user.Notices().empty()) {
      // Such inputs are refused before any part of the report is written, so the notice is its
      // only line.
      EXPECT_EQ(report, user.Notices()[0] + "\n") << c.name;
    }
  }
}

TEST_F(ShearWallEvaluationTest, AFailedStepChangesNothingAndSaysWhere) {
  struct Case {
    const char* name;
    void (*spoil)(RCSHEARWALLSection&, float& load);
    const char* part;
  };
  const Case cases[] = {
      // A compression the yield rule cannot balance above the deepest bar
      // (bars only in the compressed end).
      {"yield",
       [](RCSHEARWALLSection& w, float& load) {
         // The same bars and load as in the yield rule test above: part (B) succeeds and part (C)
         // finds no balance.
         w.Rebars.resize(4);
         load = 500000.0f;
       },
       "part (C)"},
      // A tension beyond what the bars carry.
      {"tension", [](RCSHEARWALLSection&, float& load) { load = -300000.0f; }, "part (B)"},
      // A zero stiffness factor leaves the backbones without a number.
      {"factor", [](RCSHEARWALLSection& w, float&) { w.Factors[SectionProperty::Iz] = 0.0; },
       "not finite"},
  };
  for (const Case& c : cases) {
    const auto lines = Lines(ExpectFailure(c.name, c.spoil, c.part));
    // Guards the index below: size() is unsigned, so subtracting 3 from a shorter report would
    // wrap round to a huge number.
    ASSERT_GE(lines.size(), 3u) << c.name;
    if (!user.Notices().empty()) {
      // Unlike a refused input, a failed step leaves the earlier parts in the report, and two more
      // lines follow the notice.
      EXPECT_EQ(lines[lines.size() - 3], user.Notices()[0]) << c.name;
    }
  }
}

TEST_F(ShearWallEvaluationTest, LeavesAHingeMaterialOfAnotherKindAlone) {
  auto* elastic = new ElasticFlyweight("SW1_Mat_Mz_i", 5.0, 0.3);
  // Must be registered before MakeWall, which takes a material already known by this name for its
  // Mz_i slot.
  ASSERT_TRUE(materials->AddMaterial(elastic));
  auto wall = MakeWall();
  std::ostringstream report;
  EXPECT_EQ(wall->EvaluateShearWallHinges(100000.0f, report), SectionEvaluation::Evaluated);
  // Not even the modulus is written here, though the Elastic material in the P_T slot does receive
  // it.
  EXPECT_EQ(elastic->values, (std::vector<double>{5.0, 0.3}));
  ASSERT_EQ(user.Notices().size(), 1u);
  EXPECT_NE(user.Notices()[0].find("SW1_Mat_Mz_i"), std::string::npos);
  const auto values = ValuesOf(*wall);
  // The other end still gets its backbone, so one foreign material does not stop the rest.
  ExpectNear(values[RCSectionFamily::MzJ][1], 82.52, 5e-4, "Mz_j fy");
  const auto lines = Lines(report.str());
  EXPECT_EQ(lines.size(), 264u - 19u);  // Mz_i's listing has three lines, not twenty-two
  EXPECT_TRUE(Has(lines, "  (not a Fracture02 material of twenty values: left unchanged)"));
}

// The whole report of SW1 under 100 000 kgf, line for line.
TEST_F(ShearWallEvaluationTest, WritesTheReportLineForLine) {
  auto wall = MakeWall();
  std::ostringstream report;
  report.precision(2);  // the report's numbers do not depend on the stream's settings
  ASSERT_EQ(wall->EvaluateShearWallHinges(100000.0f, report), SectionEvaluation::Evaluated);
  // The count is passed separately, so a report and a golden file shortened alike would still
  // fail.
  ExpectGoldenReport(report.str(), "SHEARWALL SW1.txt", 264u);
}
