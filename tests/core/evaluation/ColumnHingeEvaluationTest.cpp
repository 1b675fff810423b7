/*
 * Checks the strengths, hinge materials and report that a rectangular column's evaluation
 * produces. The tests build a section, usually with MakeReportColumn, then run either one strength
 * step or the whole of EvaluateColumnHinges. A successful run is compared with formulas, with the
 * golden report or with an earlier run. A refused run is compared with a snapshot from ValuesOf,
 * because a failure must leave the materials and the colour alone and give the user one notice.
 * The strength steps share one evaluation object and overwrite its fields, so results have to be
 * read before the next step. After a full run it holds the pass about y.
 */
#include "evaluation/ColumnHingeEvaluation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/evaluation/ColumnTestSupport.h"
#include "properties/ElasticFlyweight.h"
#include "properties/FractureSecondFlyweight.h"
#include "core/properties/SectionTestSupport.h"

namespace {

// Adds nothing to the base; it gives these tests their own suite name and the `user` and
// `materials` members they work with.
class ColumnHingeEvaluationTest : public SectionFixture {};

}  // namespace

TEST_F(ColumnHingeEvaluationTest, SymmetricBarsWithoutAxialLoadGiveEqualMomentsBothWays) {
  // With `symmetric` set, all eight bars are #8 and mirror each other about both mid-lines (6 and
  // 44 about 25, 6 and 34 about 20), so reversing the bending must not change the strength.
  auto section = MakeReportColumn("C1", true);
  const RectangularColumnEvaluation& e = section->Evaluation();
  section->P = 0.0f;
  ASSERT_TRUE(section->ComputeMnzPositive());
  ASSERT_TRUE(section->ComputeMnzNegative());
  EXPECT_NEAR(e.Mn_pos, e.Mn_neg, e.Mn_pos * 1e-4f);
  // The y steps write into the same Mn_pos and Mn_neg as the z steps, so the z comparison has to
  // come first.
  ASSERT_TRUE(section->ComputeMnyPositive());
  ASSERT_TRUE(section->ComputeMnyNegative());
  EXPECT_NEAR(e.Mn_pos, e.Mn_neg, e.Mn_pos * 1e-4f);
  EXPECT_FLOAT_EQ(e.beta1, 0.85f);
  // The curvature is the concrete's limiting strain of 0.003 over the neutral-axis depth; x here
  // belongs to the last step run, the negative moment about y.
  EXPECT_FLOAT_EQ(e.PHI, 0.003f / e.x);
}

// Bottom bars only, no axial load: the moment is the textbook T (d - a/2).
TEST_F(ColumnHingeEvaluationTest, SinglyReinforcedSectionGivesTheTextbookMoment) {
  RCRectangularSection section("B1", 60.0, 30.0, 280.0);
  section.fyl = 4200.0f;
  // Three #8 bars lie in one layer 54 cm below the top, so d is 54 and there is no compression
  // steel.
  for (float left : {6.0f, 15.0f, 24.0f}) AddBar(section, "#8", 54.0f, left, 4200.0f);
  const RectangularColumnEvaluation& e = section.Evaluation();
  ASSERT_TRUE(section.ComputeMnzPositive());
  const double tension = 3 * 5.07 * 4200.0;
  // Worked through: the tension is 63882 kgf, a = 63882 / 7140 = 8.95 cm, and the moment is about
  // 3.16e6 kgf-cm. The neutral axis lies near 10.5 cm, so the steel strain is about 0.012, well
  // past yield, and using the full 4200 is justified.
  const double a = tension / (0.85 * 280.0 * 30.0);
  EXPECT_NEAR(e.Mn_pos, tension * (54.0 - a / 2.0), tension * (54.0 - a / 2.0) * 1e-3);
  // The ratio is taken over the gross area, 60 x 30 = 1800, and not over the effective depth of
  // 54.
  EXPECT_FLOAT_EQ(e.RHO, 3 * 5.07f / 1800.0f);
  EXPECT_EQ(e.RHOp, 0.0f);
}

TEST_F(ColumnHingeEvaluationTest, ShearStrengthWithoutAxialLoadUsesA45DegreeCrack) {
  auto section = MakeReportColumn();
  RectangularColumnEvaluation& e = section->Evaluation();
  e.A_st = 2.54f;  // as the drift capacities leave them
  e.d = 40.0f;
  // ComputeVny reads A_st and d but sets h and b itself. The y shear goes with bending about z,
  // hence the depth of 50 and the width of 40.
  section->ComputeVny();
  EXPECT_EQ(e.h, 50.0f);
  EXPECT_EQ(e.b, 40.0f);
  EXPECT_NEAR(e.THETA_p, 0.785398f, 1e-5f);
  // At 45 degrees the crack's cotangent is 1 and drops out: 2.54 x 2800 x 40 / 10 = 28448 kgf from
  // the hoops, with about 14190 kgf from the concrete added to give V_n.
  EXPECT_NEAR(e.V_s, 2.54 * 2800.0 * 40.0 / 10.0, 0.05);
  EXPECT_NEAR(e.V_c, 0.53 * std::sqrt(280.0) * 40.0 * 40.0, 0.05);
  EXPECT_FLOAT_EQ(e.V_n, e.V_s + e.V_c);
  // The other direction swaps depth and width in the same object, so h and b describe only the
  // latest step.
  section->ComputeVnz();
  EXPECT_EQ(e.h, 40.0f);
  EXPECT_EQ(e.b, 50.0f);
}

TEST_F(ColumnHingeEvaluationTest, FillsTheHingeMaterialsWithTheBackbones) {
  auto section = MakeReportColumn();
  const auto before = ValuesOf(*section);
  std::ostringstream report;
  ASSERT_EQ(section->EvaluateColumnHinges(300.0f, 50000.0f, report), SectionEvaluation::Evaluated);
  EXPECT_TRUE(user.Notices().empty());
  EXPECT_EQ(section->Color, (std::array<float, 3>{1.0f, 1.0f, 0.0f}));
  const auto after = ValuesOf(*section);
  const RectangularColumnEvaluation& e = section->Evaluation();
  // Computed in float, about 250998, because the comparisons below are exact and a double result
  // would differ in its last digits.
  const float ec = 15000.0f * std::sqrt(280.0f);
  for (std::size_t slot = 0; slot < 9; ++slot) EXPECT_EQ(after[slot][0], ec) << slot;

  // Elastic materials: only E changes.
  for (std::size_t slot : {5u, 7u, 8u}) {
    ASSERT_EQ(after[slot].size(), 2u);
    EXPECT_EQ(after[slot][1], before[slot][1]);
  }
  // Moment materials: each side keeps its own strength; Nu and Ufac stay.
  // The y pass's backbones are the last ones held; check the y materials
  // against them, and the z materials by their shape.
  const double u = static_cast<double>(e.Mn_pos / e.Mn_neg);
  // A moment material holds E, strength, Nu and Ufac in elements 0 to 3, four x, y pairs for the
  // positive side in 4 to 11, and the negative side in 12 to 19.
  const auto& myI = after[2];
  const auto& myJ = after[3];
  for (std::size_t k = 0; k < 8; ++k) {
    EXPECT_EQ(myI[4 + k], e.backbone_neg[k]) << k;
    // A material has one reference strength, so its negative side must be rescaled to it. End i
    // refers to Mn_neg, and its negative side is therefore multiplied by Mn_pos / Mn_neg; end j
    // does the reverse. The product is formed in float and then widened, which keeps the equality
    // exact.
    EXPECT_EQ(myI[12 + k], static_cast<double>(-e.backbone_pos[k] * (e.Mn_pos / e.Mn_neg))) << k;
    EXPECT_EQ(myJ[4 + k], e.backbone_pos[k]) << k;
    EXPECT_EQ(myJ[12 + k], static_cast<double>(-e.backbone_neg[k] * (e.Mn_neg / e.Mn_pos))) << k;
  }
  // Element 13 is the y value of the negative side's first point. It is 1 before scaling, so it
  // shows the bare strength ratio.
  EXPECT_NEAR(myI[13], -u, 1e-6);
  EXPECT_FLOAT_EQ(static_cast<float>(myI[1]), e.Mn_neg / static_cast<float>(section->Properties[5]));
  EXPECT_FLOAT_EQ(static_cast<float>(myJ[1]), e.Mn_pos / static_cast<float>(section->Properties[5]));
  for (std::size_t slot : {0u, 1u, 2u, 3u, 4u, 6u}) {
    EXPECT_EQ(after[slot][2], 0.2f) << slot;
    EXPECT_EQ(after[slot][3], 1.0) << slot;
    EXPECT_EQ(after[slot][4], 1.0) << slot;  // B = (1, 1)
    EXPECT_EQ(after[slot][5], 1.0) << slot;
  }
  // Shear materials: the negative side is the exact negation; Dx from the
  // material's own Ei, fy and Nu.
  for (std::size_t slot : {4u, 6u}) {
    for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(after[slot][12 + k], -after[slot][4 + k]);
    // The comparison above treats 0.0 and -0.0 as equal, so the sign of the zero needs its own
    // check.
    EXPECT_TRUE(std::signbit(after[slot][17]));  // D'y is a negated zero
  }
  const auto& vz = after[6];
  // The shear modulus is E / (2 (1 + Nu)), with 1 + 0.2 = 1.2. Dividing the strength by it gives
  // the yield strain, and Dx is ETABS_c as a multiple of that strain. The factors stand in an
  // order that allows an exact float comparison.
  const float dx = ec * e.ETABS_c / (2.0f * static_cast<float>(vz[1]) * 1.2f);
  EXPECT_EQ(vz[8], dx);
  EXPECT_EQ(vz[10], 10.0f * dx);
  EXPECT_FLOAT_EQ(static_cast<float>(vz[1]), e.V_n / static_cast<float>(section->Properties[7]));
  EXPECT_LE(e.ETABS_c, 0.04f);
  // The state left behind: the y pass under the axial load.
  EXPECT_EQ(section->P, 50000.0f);
  EXPECT_EQ(section->L, 300.0f);
  EXPECT_EQ(section->E_c, ec);
  EXPECT_EQ(section->I_g, static_cast<float>(section->Properties[2]));
  EXPECT_EQ(e.h, 40.0f);
}

TEST_F(ColumnHingeEvaluationTest, NoAxialLoadRepeatsTheBlocksWithoutAxialLoad) {
  auto section = MakeReportColumn();
  std::ostringstream report;
  ASSERT_EQ(section->EvaluateColumnHinges(300.0f, 0.0f, report), SectionEvaluation::Evaluated);
  const auto lines = Lines(report.str());
  // A zero load does not shorten the report: the blocks for the loaded case are still written,
  // with the same results as the unloaded ones.
  ASSERT_EQ(lines.size(), 490u);
  for (const char* pair : {"AC", "BD", "LN", "MO"}) {
    // The headings of A and L have longer bars than those of the other blocks, so the search text
    // depends on the letter.
    const std::string first = std::string(pair[0] == 'A' || pair[0] == 'L' ? "=============(" : "===========(") +
                              pair[0] + (pair[0] == 'A' || pair[0] == 'L' ? ")============" : ")==========");
    const std::size_t a = Find(lines, first);
    const std::size_t c = Find(lines, std::string("===========(") + pair[1] + ")==========");
    // Find returns the number of lines when nothing matches, so these checks must precede the
    // indexing below.
    ASSERT_LT(a, lines.size()) << pair;
    ASSERT_LT(c, lines.size()) << pair;
    // Without the block's bar line and the "[無軸力彎矩強度分析]" line.
    EXPECT_EQ(lines[a + 4], "[無軸力彎矩強度分析]");
    EXPECT_EQ(lines[a + 3], lines[c + 3]);
    EXPECT_EQ(lines[a + 3].find("[無軸力]") != std::string::npos, true);
    // The first block of each pair has one extra line at offset 4, so its later lines sit one
    // further down: line a + 5 matches c + 4, and a + 10 matches c + 9.
    for (int k = 5; k <= 10; ++k) EXPECT_EQ(lines[a + k], lines[c + k - 1]) << pair << k;
  }
  for (const char* pair : {"HI", "ST"}) {
    const std::size_t hBlock = Find(lines, std::string("===========(") + pair[0] + ")==========");
    const std::size_t iBlock = Find(lines, std::string("===========(") + pair[1] + ")==========");
    EXPECT_EQ(lines[hBlock + 3], "P = 0 (kgf)[無軸力]");
    EXPECT_EQ(lines[iBlock + 3], lines[hBlock + 3]);
    for (int k = 6; k <= 12; ++k) EXPECT_EQ(lines[hBlock + k], lines[iBlock + k - 1]) << pair << k;
  }
}

TEST_F(ColumnHingeEvaluationTest, TensionIsLabelledInTheBlocksUnderAxialLoad) {
  auto section = MakeReportColumn();
  std::ostringstream report;
  ASSERT_EQ(section->EvaluateColumnHinges(300.0f, -20000.0f, report), SectionEvaluation::Evaluated);
  const auto lines = Lines(report.str());
  ASSERT_EQ(lines.size(), 490u);
  const std::size_t c = Find(lines, "===========(C)==========");
  const std::size_t i = Find(lines, "===========(I)==========");
  const std::size_t h = Find(lines, "===========(H)==========");
  EXPECT_EQ(lines[c + 3], "軸力P = -20000 (kgf) [拉力Tension]");
  EXPECT_EQ(lines[i + 3], "P = -20000 (kgf)[拉力Tension]");
  // Block H is the unloaded case and keeps its zero label whatever load is passed in.
  EXPECT_EQ(lines[h + 3], "P = 0 (kgf)[無軸力]");
}

TEST_F(ColumnHingeEvaluationTest, TransverseReinforcementGivesKapaOne) {
  auto section = MakeReportColumn();
  section->TR = 1;
  section->spacing = 30.0f;  // few hoops: KAPA would drop below 1
  std::ostringstream report;
  ASSERT_EQ(section->EvaluateColumnHinges(300.0f, 80000.0f, report), SectionEvaluation::Evaluated);
  const RectangularColumnEvaluation& e = section->Evaluation();
  EXPECT_EQ(e.KAPA, 1.0f);
  // With KAPA at 1, D_a has to equal D_an exactly.
  EXPECT_EQ(e.D_a, e.D_an);
  for (const std::string& line : Lines(report.str()))
    if (line.rfind("KAPA = ", 0) == 0) {
      EXPECT_EQ(line, "KAPA = 1");
    }
}

// A long member yields after its shear failure: the fixed backbone.
TEST_F(ColumnHingeEvaluationTest, ShearFailureBeforeYieldGivesTheFixedBackbone) {
  auto section = MakeReportColumn();
  std::ostringstream report;
  ASSERT_EQ(section->EvaluateColumnHinges(10000.0f, 50000.0f, report), SectionEvaluation::Evaluated);
  const RectangularColumnEvaluation& e = section->Evaluation();
  ASSERT_GE(e.D_y, e.D_s);
  const auto values = ValuesOf(*section);
  // Four x, y pairs: (1, 1), (1.005, 1), (1.01, 0) and (10, 0). The float suffixes matter, since
  // the stored values were widened from float and would not equal the double literals.
  const std::vector<double> fixed{1.0, 1.0, 1.005f, 1.0, 1.01f, 0.0, 10.0, 0.0};
  EXPECT_EQ(std::vector<double>(values[1].begin() + 4, values[1].begin() + 12), fixed);
  EXPECT_EQ(std::vector<double>(values[0].begin() + 4, values[0].begin() + 12), fixed);
}

TEST_F(ColumnHingeEvaluationTest, AShortColumnLimitsTheAxialFailureAngle) {
  auto section = MakeReportColumn();
  std::ostringstream report;
  ASSERT_EQ(section->EvaluateColumnHinges(80.0f, 50000.0f, report), SectionEvaluation::Evaluated);
  // The limit is member length over section depth, here 80 / 40 = 2.
  EXPECT_EQ(section->Evaluation().tanTHETA, 80.0f / 40.0f);  // y pass: h = 40
}

TEST_F(ColumnHingeEvaluationTest, TensionBeyondTheBarsLeavesEverythingAsItWas) {
  auto section = MakeReportColumn();
  // A colour that is neither the constructed one nor the yellow of success, so a write of either
  // would show.
  section->Color = {0.2f, 0.3f, 0.4f};
  const auto before = ValuesOf(*section);
  const float ecBefore = section->E_c = 1234.0f;
  std::ostringstream report;
  // Eight #8 bars would yield at 8 x 5.07 x 4200, about 170000 kgf, and this column has less steel
  // than that, so a pull of 1.0e6 has no balance.
  EXPECT_EQ(section->EvaluateColumnHinges(300.0f, -1.0e6f, report), SectionEvaluation::Failed);
  EXPECT_EQ(ValuesOf(*section), before);
  EXPECT_EQ(section->Color, (std::array<float, 3>{0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(section->E_c, ecBefore);
  ASSERT_EQ(user.Notices().size(), 1u);
  EXPECT_NE(user.Notices()[0].find("No neutral-axis depth balances the forces of Mn_z(+)"),
            std::string::npos);
  EXPECT_NE(report.str().find(user.Notices()[0]), std::string::npos);
}

// A tension the bars carry but the concrete's tensile strength does not:
// the shear formulas have no real value, so nothing is written.
TEST_F(ColumnHingeEvaluationTest, ValuesThatAreNotFiniteNeverReachTheMaterials) {
  auto section = MakeReportColumn();
  const auto before = ValuesOf(*section);
  std::ostringstream report;
  EXPECT_EQ(section->EvaluateColumnHinges(300.0f, -50000.0f, report), SectionEvaluation::Failed);
  // A failed run leaves its intermediate results in the evaluation object, not-a-number values
  // included; the protection covers the materials and the colour.
  EXPECT_TRUE(std::isnan(section->Evaluation().V_n));
  EXPECT_EQ(ValuesOf(*section), before);
  EXPECT_EQ(section->Color, (std::array<float, 3>{0.0f, 1.0f, 1.0f}));
  ASSERT_EQ(user.Notices().size(), 1u);
  EXPECT_NE(user.Notices()[0].find("not finite numbers"), std::string::npos);
  const auto lines = Lines(report.str());
  ASSERT_GE(lines.size(), 3u);
  // The reason is followed by two more lines, which puts it third from the end; the size check
  // above keeps the subtraction from wrapping around.
  EXPECT_EQ(lines[lines.size() - 3], user.Notices()[0]);
}

TEST_F(ColumnHingeEvaluationTest, RefusesInputsThatWouldDivideByZero) {
  struct Case {
    const char* name;
    // The length is passed by reference because it is an argument of the evaluation and not part
    // of the section. The lambdas capture nothing, so they convert to plain function pointers.
    void (*spoil)(RCRectangularSection&, float& length);
    const char* reason;
  };
  // Each row breaks one input of a column that otherwise evaluates. Changes to t3 or t2 are
  // followed by ComputeProperties so that the derived properties match. The cover of 20 is the
  // boundary case: 40 - 2 x 20 leaves a core of zero width.
  const Case cases[] = {
      {"depth", [](RCRectangularSection& s, float&) { s.t3 = 0.0; s.ComputeProperties(); },
       "depth and width"},
      {"width", [](RCRectangularSection& s, float&) { s.t2 = -5.0; s.ComputeProperties(); },
       "depth and width"},
      {"fc", [](RCRectangularSection& s, float&) { s.fcp = 0.0f; }, "f'c"},
      {"fyt", [](RCRectangularSection& s, float&) { s.fyt = 0.0f; }, "fyt"},
      {"spacing", [](RCRectangularSection& s, float&) { s.spacing = 0.0f; },
       "spacing"},
      {"hoops", [](RCRectangularSection& s, float&) { s.num_hoop = 0; },
       "number of hoops"},
      {"hoop 12", [](RCRectangularSection& s, float&) { s.hoop = 12.0f; },
       "#12 is not in the bar table"},
      {"hoop 2", [](RCRectangularSection& s, float&) { s.hoop = 2.0f; },
       "#2 is not in the bar table"},
      {"length", [](RCRectangularSection&, float& length) { length = 0.0f; }, "member length"},
      {"cover", [](RCRectangularSection& s, float&) { s.cover = 20.0f; }, "no core"},
      {"bar", [](RCRectangularSection& s, float&) { AddBar(s, "#12", 10.0f, 10.0f, 4200.0f); },
       "\"#12\""},
      {"factor", [](RCRectangularSection& s, float&) { s.Factors[4] = 0.0; }, "modification factors"},
      {"no bars", [](RCRectangularSection& s, float&) { s.Rebars.clear(); },
       "The section C1 cannot be evaluated: it has no longitudinal bars."},
      {"TR 2", [](RCRectangularSection& s, float&) { s.TR = 2; },
       "its transverse-reinforcement flag is 2, not 0 or 1"},
      {"TR -1", [](RCRectangularSection& s, float&) { s.TR = -1; }, "flag is -1, not 0 or 1"},
  };
  for (const Case& c : cases) {
    // Notices accumulate, and each case expects exactly one.
    user.Reset();
    auto section = MakeReportColumn();
    // Taken before the input is spoiled, so the comparison covers the spoiling step as well as the
    // evaluation.
    const auto before = ValuesOf(*section);
    float length = 300.0f;
    c.spoil(*section, length);
    std::ostringstream report;
    EXPECT_EQ(section->EvaluateColumnHinges(length, 50000.0f, report), SectionEvaluation::Failed)
        << c.name;
    EXPECT_EQ(ValuesOf(*section), before) << c.name;
    EXPECT_EQ(section->Color, (std::array<float, 3>{0.0f, 1.0f, 1.0f})) << c.name;
    ASSERT_EQ(user.Notices().size(), 1u) << c.name;
    EXPECT_NE(user.Notices()[0].find(c.reason), std::string::npos) << c.name << user.Notices()[0];
  }
}

TEST_F(ColumnHingeEvaluationTest, SkipsAHingeMaterialOfAnotherKind) {
  // Registered under the section's own hinge material names before the section is built, so the
  // section finds these in place of materials of its own.
  auto* elastic = new ElasticFlyweight("C1_Mat_Mz_i", 5.0, 0.3);
  ASSERT_TRUE(materials->AddMaterial(elastic));
  auto* shortFracture = new FractureSecondFlyweight("C1_Mat_Vz_i");
  // The right kind but four values long where the evaluation writes twenty, so checking the type
  // alone would not be enough.
  shortFracture->values.assign(4, 7.0);
  ASSERT_TRUE(materials->AddMaterial(shortFracture));
  auto section = MakeReportColumn();
  std::ostringstream report;
  // An unsuitable material does not fail the run: it is skipped, the others are written, and one
  // notice names all that were skipped.
  EXPECT_EQ(section->EvaluateColumnHinges(300.0f, 50000.0f, report), SectionEvaluation::Evaluated);
  EXPECT_EQ(elastic->values, (std::vector<double>{5.0, 0.3}));
  EXPECT_EQ(shortFracture->values, std::vector<double>(4, 7.0));
  ASSERT_EQ(user.Notices().size(), 1u);
  EXPECT_NE(user.Notices()[0].find("C1_Mat_Mz_i, C1_Mat_Vz_i"), std::string::npos);
  EXPECT_EQ(ValuesOf(*section)[1][0], section->Evaluation().E_c);  // Mz_j is written
  const auto lines = Lines(report.str());
  EXPECT_LT(Find(lines, "  (not a Fracture02 material of twenty values: left unchanged)"), lines.size());
}

TEST_F(ColumnHingeEvaluationTest, EvaluatingAgainGivesTheSameReportAndValues) {
  auto section = MakeReportColumn();
  std::ostringstream first, second;
  section->EvaluateColumnHinges(300.0f, 50000.0f, first);
  const auto values = ValuesOf(*section);
  // Calls through the base class to confirm that the override is reached. The second run also
  // starts from the load, E_c and evaluation state left by the first, none of which may influence
  // its result.
  SectionFlyweight& asTheDialogSeesIt = *section;
  EXPECT_EQ(asTheDialogSeesIt.EvaluateColumnHinges(300.0f, 50000.0f, second),
            SectionEvaluation::Evaluated);
  EXPECT_EQ(first.str(), second.str());
  EXPECT_EQ(ValuesOf(*section), values);
}

// The whole report of a column with bars on all four faces, line for line.
TEST_F(ColumnHingeEvaluationTest, WritesTheReportLineForLine) {
  auto section = MakeReportColumn();
  std::ostringstream report;
  // If the report used the stream's own precision, 50000 would appear as 5e+04 and the comparison
  // would fail.
  report.precision(2);  // the report's numbers do not depend on the stream's settings
  ASSERT_EQ(section->EvaluateColumnHinges(300.0f, 50000.0f, report), SectionEvaluation::Evaluated);
  ExpectGoldenReport(report.str(), "SCHOOL SECTION.txt", 490);
}

// A compression the section cannot carry balances only far beyond the
// outline, where the moment is negative: nothing is written.
TEST_F(ColumnHingeEvaluationTest, AStrengthThatIsNotPositiveLeavesEverythingAsItWas) {
  auto section = MakeReportColumn();
  section->P = 2.0e6f;
  // Shows that the search itself succeeds at this load, so the refusal below comes from the sign
  // of the moment and not from a missing balance.
  ASSERT_TRUE(section->ComputeMnzPositive());
  ASSERT_LT(section->Evaluation().Mn_pos, 0.0f);
  const auto before = ValuesOf(*section);
  std::ostringstream report;
  EXPECT_EQ(section->EvaluateColumnHinges(300.0f, 2.0e6f, report), SectionEvaluation::Failed);
  EXPECT_EQ(ValuesOf(*section), before);
  EXPECT_EQ(section->Color, RCSectionFamily::kConstructedColor);
  ASSERT_EQ(user.Notices().size(), 1u);
  EXPECT_NE(user.Notices()[0].find("The strength Mn_z(+) of section C1 under the axial load 2e+06 kgf"),
            std::string::npos)
      << user.Notices()[0];
  // The report ends after (B) with the reason.
  const auto lines = Lines(report.str());
  EXPECT_LT(Find(lines, "===========(B)=========="), lines.size());
  // An index equal to the number of lines means the heading is absent.
  EXPECT_EQ(Find(lines, "===========(C)=========="), lines.size());
  EXPECT_EQ(lines[lines.size() - 3], user.Notices()[0]);
}

// Bars too weak to matter give a strength far below the cracking moment of
// the concrete alone: no hinge is built from it, whatever the axial load.
TEST_F(ColumnHingeEvaluationTest, AStrengthFarBelowTheCrackingMomentIsRefused) {
  for (float load : {0.0f, 1000.0f}) {
    user.Reset();
    auto section = MakeReportColumn();
    // Yield strength is nearly removed while the bars stay in place, so the check for missing bars
    // does not catch this case.
    for (auto& bar : section->Rebars) bar->YieldStrength = 1e-4f;
    const auto before = ValuesOf(*section);
    std::ostringstream report;
    EXPECT_EQ(section->EvaluateColumnHinges(300.0f, load, report), SectionEvaluation::Failed) << load;
    EXPECT_EQ(ValuesOf(*section), before) << load;
    EXPECT_EQ(section->Color, RCSectionFamily::kConstructedColor) << load;
    ASSERT_EQ(user.Notices().size(), 1u) << load;
    const std::string notice = user.Notices()[0];
    // Searching backwards from position 0 can match only at the start, so this tests the notice's
    // opening words.
    EXPECT_EQ(notice.rfind("The section C1 was not evaluated: its strength Mn_z(+) under the axial load ", 0), 0u)
        << notice;
    EXPECT_NE(notice.find("of the gross section's cracking moment 557773 kgf-cm"), std::string::npos) << notice;
    EXPECT_NE(notice.find("the section cannot carry a moment"), std::string::npos) << notice;
    const auto lines = Lines(report.str());
    EXPECT_LT(Find(lines, notice), lines.size());
  }
  // 2 sqrt(280) (40 x 50^3 / 12) / 25 about z, the 40 wide face about y.
  auto section = MakeReportColumn();
  section->ComputeMnzPositive();  // hands the section over to its evaluation
  // Written as b h^2 / 6, which equals the inertia over half the depth: 33.466 x 40 x 2500 / 6
  // gives the 557773 quoted in the notice, and about y the result is roughly 446219.
  EXPECT_NEAR(section->Evaluation().CrackingMoment(BendingAxis::Z), 2 * std::sqrt(280.0) * 40 * 50 * 50 / 6, 1.0);
  EXPECT_NEAR(section->Evaluation().CrackingMoment(BendingAxis::Y), 2 * std::sqrt(280.0) * 50 * 40 * 40 / 6, 1.0);
}
