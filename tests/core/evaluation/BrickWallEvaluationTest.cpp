/*
 * Runs the brick wall hinge evaluation for a given panel width and height and checks what it
 * leaves behind. A successful run turns panel and wall data into an equivalent diagonal strut,
 * stores the intermediate values in the wall's evaluation record, writes modulus, strength and
 * backbone into the axial P-T material, and recolours the wall. A refused run must leave material,
 * area, colour and dimensions as they were and raise one notice that also goes into the report.
 * The fixture supplies the shared material store and the notice recorder, so a wall's materials
 * are found by names built from its tag.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/evaluation/RCTestSupport.h"
#include "core/evaluation/WallTestSupport.h"
#include "evaluation/BrickWallEvaluation.h"
#include "properties/ElasticFlyweight.h"

namespace {

// The tolerance scales with the expected value: 2.780e4 at 5e-4 allows 13.9 either way. An
// expected zero leaves no tolerance at all, so the zeros in the tables below must be met exactly.
void ExpectNear(double actual, double expected, double relative, const std::string& name) {
  EXPECT_NEAR(actual, expected, std::fabs(expected) * relative) << name;
}

// Matches whole lines, so leading and trailing blanks in the expected text count.
bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Extent of the outline along V; the outline must not be empty, because both iterators are
// dereferenced.
float OutlineDepth(const SectionFlyweight& section) {
  return *std::max_element(section.OutlineV.begin(), section.OutlineV.end()) -
         *std::min_element(section.OutlineV.begin(), section.OutlineV.end());
}

// Cyan is what a wall still shows after a refused evaluation, yellow what a completed one gives
// it.
constexpr std::array<float, 3> kCyan{0.0f, 1.0f, 1.0f};
constexpr std::array<float, 3> kYellow{1.0f, 1.0f, 0.0f};

class BrickWallEvaluationTest : public SectionFixture {};

}  // namespace

TEST_F(BrickWallEvaluationTest, EvaluatesTheStrutOfAWindowsillWall) {
  auto wall = MakeBrickWall();
  std::ostringstream report;
  ASSERT_EQ(wall->EvaluateBrickWallHinges(300.0f, 250.0f, report), SectionEvaluation::Evaluated);
  const BrickWallEvaluation& e = wall->Evaluation();
  // The values hang together for the 300 x 250 panel: L_d = sqrt(300² + 250²) = 390.5, FORCESFP =
  // 1.440e4 * 390.5 / 300 = 1.875e4, DISPSFP = 0.8570 * 300 / 390.5 = 0.6584.
  const struct {
    const char* name;
    double actual;
    double expected;
  } values[] = {
      {"tanTHETA", e.tanTHETA, 0.8784},
      {"TAU_f", e.TAU_f, 1.984},
      {"f_mbt", e.f_mbt, 5.117},
      {"f_bt", e.f_bt, 44},
      {"H_1", e.H_1, 263.5},
      {"H_bp", e.H_bp, 250},
      {"H_2", e.H_2, 131.8},
      {"V_n", e.V_n, 1.440e4},
      {"gamma", e.gamma, 0.8333},
      {"E_u", e.E_u, 4153},
      {"LAMBDA", e.LAMBDA, 4.943},
      {"u_u", e.u_u, 0.8570},
      {"V_r", e.V_r, 8334.5},
      {"PHI", e.PHI, 0.6947},
      {"L_d", e.L_d, 390.5},
      {"W_d", e.W_d, 20},
      {"E_d", e.E_d, 2.780e4},
      {"FORCESFP", e.FORCESFP, 1.875e4},
      {"DISPSFP", e.DISPSFP, 0.6584},
      {"C force", e.C_force, 0.5787},
      {"C disp", e.C_disp, 1.421},
      {"D force", e.D_force, 0.5787},
      {"D disp", e.D_disp, 5.256},
      {"E disp", e.E_disp, 5.256},
  };
  for (const auto& v : values) ExpectNear(v.actual, v.expected, 5e-4, v.name);
  EXPECT_EQ(e.E_force, 0.0f);
  EXPECT_TRUE(Has(Lines(report.str()), "    C         0.578689    1.42131"));

  // The P-T material: Ei, fy, Nu and Ufac kept, then the backbone.
  const std::vector<double>& pt = wall->GetMaterialPT()->values;
  // Stops the test here if the size is wrong, since the indexing below runs up to 19.
  ASSERT_EQ(pt.size(), 20u);
  // After the four leading values come displacement and force pairs, four positive and then their
  // mirror images. The displacements exceed those in the evaluation record by the residual force
  // ratio: 1.421 + 0.5787 = 2 and 5.256 + 0.5787 = 5.834. The zeros at 2 and 3 are fillers that
  // the loop skips.
  const double expected[] = {2.780e4, 46.87, 0,  0,  1,  1,       2,      0.5787,  5.834,  0.5787,
                             5.834,   0,     -1, -1, -2, -0.5787, -5.834, -0.5787, -5.834, 0};
  for (std::size_t k = 0; k < 20; ++k)
    if (k != 2 && k != 3) ExpectNear(pt[k], expected[k], 5e-4, "P_T value " + std::to_string(k));
  EXPECT_EQ(pt[0], e.E_d);
  EXPECT_FLOAT_EQ(pt[2], 0.15);
  EXPECT_EQ(pt[3], 1.0);
  // The last force is the negated zero of the mirrored half; an equality check cannot tell -0 from
  // 0, so the sign bit is tested.
  EXPECT_TRUE(std::signbit(pt[19]));
  EXPECT_EQ(wall->Properties[SectionProperty::A], 400.0);
  EXPECT_EQ(wall->Color, kYellow);
  // The eight other materials are not touched.
  for (std::size_t slot = 0; slot < RCSectionFamily::PT; ++slot)
    EXPECT_EQ(wall->GetHingeMaterials()[slot]->values.size(), 2u);
  EXPECT_FLOAT_EQ(static_cast<float>(wall->GetMaterialMzI()->values[0]), 150000.0f);
}

TEST_F(BrickWallEvaluationTest, FourSidedWallTallerThanItsDiagonalTakesTheSecondFormula) {
  auto wall = MakeBrickWall("W2", 2, 4);
  std::ostringstream report;
  ASSERT_EQ(wall->EvaluateBrickWallHinges(200.0f, 350.0f, report), SectionEvaluation::Evaluated);
  const BrickWallEvaluation& e = wall->Evaluation();
  ExpectNear(e.tanTHETA, 0.39275, 5e-5, "tanTHETA");
  ExpectNear(e.V_n, 3.840e4, 5e-4, "V_n");
  EXPECT_FLOAT_EQ(e.u_u, 7.0f);  // limited to 0.02 H_b
  const std::vector<double>& pt = wall->GetMaterialPT()->values;
  // With u_u at its limit, 0.02 * 350 = 7, the yield and ultimate displacements coincide, so each
  // point sits at displacement 1 and just the force drops.
  const double expected[] = {1, 1, 1, 0.2067, 1, 0.2067, 1, 0};
  for (std::size_t k = 0; k < 8; ++k) ExpectNear(pt[4 + k], expected[k], 5e-4, "P_T point");
  EXPECT_TRUE(Has(Lines(report.str()), "Confinement = 四面圍束(4-sides)"));
  EXPECT_TRUE(Has(Lines(report.str()), "Confinement = 非台度磚牆!"));
}

TEST_F(BrickWallEvaluationTest, OffsetsShrinkTheWallButNotItsOutline) {
  auto wall = MakeBrickWall("W1", 3, 2, 40.0f, 60.0f);
  std::ostringstream report;
  ASSERT_EQ(wall->EvaluateBrickWallHinges(300.0f, 250.0f, report), SectionEvaluation::Evaluated);
  // The offsets come off the panel size passed in: 300 - 40 = 260 and 250 - 60 = 190.
  EXPECT_EQ(wall->W_b, 260.0f);
  EXPECT_EQ(wall->H_b, 190.0f);
  EXPECT_EQ(OutlineDepth(*wall), 100.0f);
  const auto lines = Lines(report.str());
  EXPECT_TRUE(Has(lines, "W_b = 260 (cm)"));
  EXPECT_TRUE(Has(lines, "H_b = 190 (cm) "));
}

TEST_F(BrickWallEvaluationTest, RefusesCodesAndSizesTheFormulasHaveNoAnswerFor) {
  struct Case {
    const char* name;
    int bond;
    int confinement;
    float widthOffset;
    float thick;
    const char* reason;
  };
  // The codes lie just outside the accepted ones: bond 3 and confinement 2 pass in other tests. In
  // the width case the offset uses up the whole panel, 40 - 40 = 0.
  const Case cases[] = {
      {"bond 0", 0, 2, 0.0f, 20.0f, "bond 0"},
      {"bond 5", 5, 2, 0.0f, 20.0f, "bond 5"},
      {"confinement 1", 3, 1, 0.0f, 20.0f, "confinement 1"},
      {"confinement 6", 3, 6, 0.0f, 20.0f, "confinement 6"},
      {"width", 3, 2, 40.0f, 20.0f, "the width 40 less the offset 40 leaves no wall"},
      {"thick", 3, 2, 0.0f, 0.0f, "thickness must be positive"},
  };
  for (const Case& c : cases) {
    // The cases reuse the tag W1, so the fixture starts afresh, and the notices are cleared for
    // the count of one below to hold per case.
    Reset();
    user.Reset();
    auto wall = std::make_unique<RCBRICKWALLSection>("W1", c.thick, 100.0f, 200.0f, 0.0f, c.bond,
                                                     c.confinement, c.widthOffset, 0.0f);
    const std::vector<double> before = wall->GetMaterialPT()->values;
    const double area = wall->Properties[SectionProperty::A];
    std::ostringstream report;
    EXPECT_EQ(wall->EvaluateBrickWallHinges(40.0f, 250.0f, report), SectionEvaluation::Failed)
        << c.name;
    EXPECT_EQ(wall->GetMaterialPT()->values, before) << c.name;
    EXPECT_EQ(wall->Properties[SectionProperty::A], area) << c.name;
    EXPECT_EQ(wall->Color, kCyan) << c.name;
    EXPECT_EQ(wall->W_b, 100.0f) << c.name;
    ASSERT_EQ(user.Notices().size(), 1u) << c.name;
    EXPECT_NE(user.Notices()[0].find(c.reason), std::string::npos) << c.name << user.Notices()[0];
    // These refusals come before any calculation is reported, so the notice is the whole report.
    EXPECT_EQ(report.str(), user.Notices()[0] + "\n") << c.name;
  }
}

TEST_F(BrickWallEvaluationTest, ALateralStrengthThatIsNotPositiveChangesNothing) {
  // A vertical tension takes the joints' friction below zero; the wall
  // without side confinement then has no strength.
  auto wall =
      std::make_unique<RCBRICKWALLSection>("W1", 20.0f, 100.0f, 200.0f, -10.0f, 3, 5, 0.0f, 0.0f);
  const std::vector<double> before = wall->GetMaterialPT()->values;
  std::ostringstream report;
  EXPECT_EQ(wall->EvaluateBrickWallHinges(300.0f, 250.0f, report), SectionEvaluation::Failed);
  // The negative strength stays readable in the evaluation record although the wall itself is left
  // as it was.
  EXPECT_LT(wall->Evaluation().V_n, 0.0f);
  EXPECT_EQ(wall->GetMaterialPT()->values, before);
  EXPECT_EQ(wall->Properties[SectionProperty::A], 400.0);
  EXPECT_EQ(wall->Color, kCyan);
  EXPECT_EQ(wall->H_b, 100.0f);
  ASSERT_EQ(user.Notices().size(), 1u);
  EXPECT_NE(user.Notices()[0].find("block (B)"), std::string::npos);
  const auto lines = Lines(report.str());
  // Guards the subtraction below, which would wrap around on an unsigned size under 3.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[lines.size() - 3], user.Notices()[0]);
}

TEST_F(BrickWallEvaluationTest, LeavesAnAxialMaterialOfAnotherKindAlone) {
  auto* elastic = new ElasticFlyweight("W1_Mat_P_T", 5.0, 0.3);
  // Must happen before the wall is made, so that the name of its axial material is already taken
  // by another kind.
  ASSERT_TRUE(materials->AddMaterial(elastic));
  auto wall = MakeBrickWall();
  std::ostringstream report;
  EXPECT_EQ(wall->EvaluateBrickWallHinges(300.0f, 250.0f, report), SectionEvaluation::Evaluated);
  EXPECT_EQ(elastic->values, (std::vector<double>{5.0, 0.3}));
  // The mismatch does not fail the evaluation: area and colour are still updated, and the notice
  // names the material that was passed over.
  EXPECT_EQ(wall->Properties[SectionProperty::A], 400.0);
  EXPECT_EQ(wall->Color, kYellow);
  ASSERT_EQ(user.Notices().size(), 1u);
  EXPECT_NE(user.Notices()[0].find("W1_Mat_P_T"), std::string::npos);
  EXPECT_TRUE(
      Has(Lines(report.str()), "  (not a Fracture02 material of twenty values: left unchanged)"));
}

TEST_F(BrickWallEvaluationTest, MakeElasticAfterAnEvaluationKeepsTheModulusAndStrength) {
  auto wall = MakeBrickWall();
  std::ostringstream report;
  ASSERT_EQ(wall->EvaluateBrickWallHinges(300.0f, 250.0f, report), SectionEvaluation::Evaluated);
  // A copy, because MakeElastic rewrites the same vector in place.
  const std::vector<double> evaluated = wall->GetMaterialPT()->values;
  wall->MakeElastic();
  const std::vector<double>& pt = wall->GetMaterialPT()->values;
  EXPECT_EQ(std::vector<double>(pt.begin(), pt.begin() + 4),
            std::vector<double>(evaluated.begin(), evaluated.begin() + 4));
  EXPECT_EQ(Backbone(wall->GetMaterialPT()), Placeholders());
}

// The whole report of W1 in a 300 x 250 panel, line for line.
TEST_F(BrickWallEvaluationTest, WritesTheReportLineForLine) {
  auto wall = MakeBrickWall();
  std::ostringstream report;
  // A leaked setting would show at once: 0.578689 would print as 0.58.
  report.precision(2);  // the report's numbers do not depend on the stream's settings
  ASSERT_EQ(wall->EvaluateBrickWallHinges(300.0f, 250.0f, report), SectionEvaluation::Evaluated);
  ExpectGoldenReport(report.str(), "BRICKWALL W1.txt", 105u);
}
