/*
 * Checks the evaluation of beam hinges on rectangular, circular and winged concrete sections.
 * EvaluateBeamHinges works out the two bending strengths, looks up plastic rotations, builds the
 * moment and shear backbones and writes them into the section's nine hinge materials, with a
 * report to a stream. The tests compare the numbers, the report lines and the material values
 * before and after. Refused or failed evaluations must leave the materials untouched. Some tests
 * call the inner steps directly and must then set the inputs that the full evaluation would fill
 * in.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/evaluation/ColumnTestSupport.h"
#include "core/properties/SectionTestSupport.h"
#include "editing/ReportFile.h"
#include "evaluation/BeamHingeEvaluation.h"
#include "evaluation/RCCIRCLESection.h"
#include "evaluation/RCSWSection.h"
#include "evaluation/RCTeeSection.h"
#include "properties/ElasticFlyweight.h"
#include "util/NumberText.h"

namespace {

using Slot = RCSectionFamily::HingeSlot;

// The strength fyl set here is separate from the yield strength that each bar gets from AddBar.
// Tests change one without the other: fyl for the balanced ratio, the bars' own value for a
// strength that is too small.
template <class Section>
void SetHoops(Section& section, float fcp, float hoop, float spacing, int TR) {
  section.fcp = fcp;
  section.fyl = 4200.0f;
  section.fyt = 2800.0f;
  section.cover = 4.0f;
  section.hoop = hoop;
  section.spacing = spacing;
  section.num_hoop = 2;
  section.TR = TR;
}

// The beam B1: 60 deep, 30 wide, f'c 280, #4 hoops in two legs at 10 cm,
// conforming; three #8 at the top and four at the bottom.
std::unique_ptr<RCRectangularSection> MakeBeam(float spacing = 10.0f, int TR = 1) {
  // The bars lie 6 from the top and 54 = 60 - 6 from it. The fourth bar at the bottom makes the
  // positive strength larger than the negative one, so a mix-up of the two directions shows.
  auto section = std::make_unique<RCRectangularSection>("B1", 60.0, 30.0, 280.0);
  SetHoops(*section, 280.0f, 4.0f, spacing, TR);
  for (float left : {6.0f, 15.0f, 24.0f}) AddBar(*section, "#8", 6.0f, left, 4200.0f);
  for (float left : {6.0f, 12.0f, 18.0f, 24.0f}) AddBar(*section, "#8", 54.0f, left, 4200.0f);
  return section;
}

// W1: a 40 x 60 column with walls 200 wide and 15 thick, f'c 210, #3 hoops
// at 15 cm; six #8 in the column and five #4 in the wall.
template <class Section, class... Direction>
std::unique_ptr<Section> MakeW1(const std::string& tag, Direction... direction) {
  // The direction argument is there for the one-wing section, whose constructor takes one more
  // value. The two-wing section is made with an empty pack.
  auto section = std::make_unique<Section>(tag, 60.0, 200.0, 15.0, 40.0, 210.0, direction...);
  SetHoops(*section, 210.0f, 3.0f, 15.0f, 1);
  for (float top : {6.0f, 30.0f, 54.0f})
    for (float left : {6.0f, 34.0f}) AddBar(*section, "#8", top, left, 4200.0f);
  // 7.5 is half the wall's thickness of 15, so these bars lie in the middle of the wall.
  for (float left : {60.0f, 90.0f, 120.0f, 150.0f, 180.0f})
    AddBar(*section, "#4", 7.5f, left, 4200.0f);
  return section;
}

std::string Evaluated(SectionFlyweight& section, float L, float P,
                      SectionEvaluation expected = SectionEvaluation::Evaluated) {
  std::ostringstream report;
  report.precision(2);  // the report's numbers do not depend on the stream's settings
  // An unexpected outcome is recorded as a failure, but the report is still returned, so the
  // caller's checks of its lines run as well.
  EXPECT_EQ(section.EvaluateBeamHinges(L, P, report), expected);
  return report.str();
}

class BeamHingeEvaluationTest : public SectionFixture {};

}  // namespace

TEST_F(BeamHingeEvaluationTest, StressBlockFactorAndBalancedRatio) {
  // The factors fit 0.85 up to a strength of 280, less 0.05 for each 70 above it: 420 gives 0.85 -
  // 0.10 = 0.75 and 560 gives 0.85 - 0.20 = 0.65. The balanced ratio fits 0.85 * 0.85 * 210 / 2800
  // * 6120 / (6120 + 2800) = 0.037178.
  const struct {
    float fcp, fyl, beta1;
    double rhoBal;  // 0: not checked
  } cases[] = {{280.0f, 4200.0f, 0.85f, 0.0},
               {560.0f, 4200.0f, 0.65f, 0.0},
               {420.0f, 4200.0f, 0.75f, 0.0},
               {210.0f, 2800.0f, 0.85f, 0.0371780}};
  for (const auto& c : cases) {
    auto section = MakeBeam();
    section->fcp = c.fcp;
    section->fyl = c.fyl;
    // The length is normally stored by EvaluateBeamHinges, which this test does not call.
    section->L = 600.0f;
    std::ostringstream lines;
    section->ComputeBeamHingeParameters(0.0f, lines);
    EXPECT_FLOAT_EQ(section->Evaluation().beta1, c.beta1) << c.fcp;
    if (c.rhoBal > 0.0) ExpectDigits(section->BeamEvaluation().RHObal, c.rhoBal, 6, "RHObal");
  }
}

// The moment argument is not read: both strengths are.
TEST_F(BeamHingeEvaluationTest, TheMomentArgumentHasNoEffect) {
  auto section = MakeBeam();
  RectangularColumnEvaluation& e = section->Evaluation();
  section->L = 600.0f;
  // Depth, width and both strengths are set by hand, because the full evaluation that fills them
  // in is skipped. The unequal strengths show that the shear takes the sum of the two.
  e.h = 60.0f;
  e.b = 30.0f;
  e.Mn_pos = 4.0e6f;
  e.Mn_neg = 3.0e6f;
  std::ostringstream first, second;
  section->ComputeBeamHingeParameters(1.0f, first);
  // The results are copied here because the second call writes to the same fields.
  const float a = section->bm_a, v = section->BeamEvaluation().bm_V;
  section->ComputeBeamHingeParameters(9.0e9f, second);
  EXPECT_EQ(first.str(), second.str());
  EXPECT_EQ(section->bm_a, a);
  // The shear is (4.0e6 + 3.0e6) / 600 = 11667. It is divided by 0.27 * sqrt(280) * 30 * 48 =
  // 6506, which gives about 1.793. The effective depth 48 is 0.8 * 60, not the 54 of the bottom
  // bars.
  ExpectDigits(v, 7.0e6 / 600.0 / (0.27 * std::sqrt(280.0) * 30.0 * 48.0), 6, "bm_V");
  const auto lines = Lines(first.str());
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], "L = 600");
  EXPECT_EQ(lines[7], "EI_c = " + StreamNumber(e.EI_c));
  EXPECT_EQ(lines[10], "bm_V = " + StreamNumber(v));
}

TEST_F(BeamHingeEvaluationTest, LooksUpThePlasticRotations) {
  const struct {
    float x, v;
    int flag;
    double a, b;
  } cases[] = {
      {0.25f, 4.5f, 1, 0.02, 0.035},  {0.25f, 4.5f, 0, 0.01125, 0.0175},
      {0.0f, 3.0f, 1, 0.025, 0.05},   {0.0f, 6.0f, 1, 0.02, 0.04},
      {0.5f, 6.0f, 0, 0.005, 0.01},   {0.5f, 3.0f, 1, 0.02, 0.03},
      {-0.3f, 3.0f, 1, 0.025, 0.05},  {0.8f, 6.0f, 0, 0.005, 0.01},
      {0.25f, 1.0f, 1, 0.0225, 0.04}, {0.25f, 9.0f, 1, 0.0175, 0.03},
      {-0.3f, 9.0f, 0, 0.01, 0.015},  {0.8f, 1.0f, 0, 0.01, 0.015},
  };
  auto section = MakeBeam();
  for (const auto& c : cases) {
    section->LookUpBeamRotations(c.x, c.v, c.flag);
    const std::string what =
        StreamNumber(c.x) + ", " + StreamNumber(c.v) + ", " + std::to_string(c.flag);
    EXPECT_FLOAT_EQ(section->bm_a, static_cast<float>(c.a)) << what;
    EXPECT_FLOAT_EQ(section->bm_b, static_cast<float>(c.b)) << what;
  }
  EXPECT_TRUE(user.Notices().empty());
}

TEST_F(BeamHingeEvaluationTest, AnInvalidFlagIsToldAndKeepsTheRotations) {
  auto section = MakeBeam();
  EXPECT_EQ(section->bm_a, 0.0f);
  EXPECT_EQ(section->bm_b, 0.0f);
  section->LookUpBeamRotations(0.25f, 4.5f, 1);
  // With a valid flag this point would give 0.025 and 0.05. The rotations stay at 0.02 and 0.035
  // from the call before, so nothing was stored.
  section->LookUpBeamRotations(0.0f, 3.0f, 2);
  EXPECT_EQ(section->bm_a, 0.02f);
  EXPECT_EQ(section->bm_b, 0.035f);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"!! 梁箍筋圍束狀態輸入錯誤 !!"});
}

// The beam of the report: strengths, rotations, the three backbones.
TEST_F(BeamHingeEvaluationTest, EvaluatesTheBeamIntoMzAndVy) {
  auto section = MakeBeam();
  // Taken before the evaluation, so that the end of the test can tell which material values it
  // changed.
  const auto before = ValuesOf(*section);
  const auto lines = Lines(Evaluated(*section, 600.0f, 0.0f));
  EXPECT_TRUE(user.Notices().empty());
  const RectangularColumnEvaluation& e = section->Evaluation();
  const BeamHingeEvaluation& beam = section->BeamEvaluation();
  ExpectDigits(e.Mn_pos, 4.205e6, 4, "Mn_pos");
  ExpectDigits(e.Mn_neg, 3.195e6, 4, "Mn_neg");
  ExpectDigits(beam.RHObal, 0.02856, 4, "RHObal");
  // The shear 1.8955 lies below 3 and is read at 3. The reinforcement term 0.0986 lies between the
  // corners 0 and 0.5, so a(+) = 0.025 - 0.0986 / 0.5 * 0.005 = 0.02401 and b(+) = 0.05 - 0.0986 /
  // 0.5 * 0.02 = 0.04606. For negative bending the term is -0.0986, which is held at 0 and gives
  // the full 0.025 and 0.05.
  ExpectDigits(beam.bm_a_pos, 0.02401, 4, "a(+)");
  ExpectDigits(beam.bm_b_pos, 0.04606, 4, "b(+)");
  EXPECT_FLOAT_EQ(beam.bm_a_neg, 0.025f);
  EXPECT_FLOAT_EQ(beam.bm_b_neg, 0.05f);
  ExpectDigits(beam.bm_V, 1.8955, 5, "bm_V");
  const std::size_t c = Find(lines, "===========(C)===========");
  const std::size_t d = Find(lines, "===========(D)===========");
  ASSERT_LT(d, lines.size());
  // The bottom has one #8 bar more than the top. Its area of 5.07 over 30 * 60, divided by the
  // balanced ratio 0.02856, gives 0.0986. Negative bending swaps the two faces and so the sign.
  EXPECT_EQ(lines[c + 13], "bm_RHO = " + StreamNumber(0.0986091f));
  EXPECT_EQ(lines[d + 13], "bm_RHO = " + StreamNumber(-0.0986091f));
  EXPECT_EQ(Find(lines, "    D         0.2         0.0240139", c), c + 25);
  EXPECT_LT(Find(lines, "    C         1        0.003"), lines.size());

  const auto after = ValuesOf(*section);
  // Value 0 is the concrete modulus, 15000 * sqrt(280) = 2.510e+05. The yield stress 177.5 is
  // Mn(-) over the section modulus: 3.195e6 / (30 * 60 * 60 / 6). Mz_j holds 233.6 from Mn(+) in
  // the same way.
  const std::vector<double> mzI{2.510e+05, 177.5,  1,      1,       2.856,  1,
                                2.622,     0.2,    3.9125, 0.2,     -1.316, -1.316,
                                -3.099,    -1.316, -2.687, -0.2632, -3.683, -0.2632};
  // Values 2 and 3 are not compared, so the list jumps from 1 to 4.
  const std::size_t positions[18] = {0,  1,  4,  5,  6,  7,  8,  9,  10,
                                     11, 12, 13, 14, 15, 16, 17, 18, 19};
  for (std::size_t k = 0; k < 18; ++k)
    ExpectDigits(after[Slot::MzI][positions[k]], mzI[k], 4,
                 "Mz_i value " + std::to_string(positions[k]));
  ExpectDigits(after[Slot::MzJ][1], 233.6, 4, "Mz_j fy");
  // The positive backbone sits in Mz_j; it gives back the moment yield
  // displacement of the mended shear term: 1.05 (t / thetaY + 0.2) = Dx with
  // t = 1.02 (a L + 0.8 D_y) / L.
  const double thetaY = e.Mn_pos * 600.0 / (3.0 * e.EI_c);
  const double t = (after[Slot::MzJ][8] / 1.05 - 0.2) * thetaY;
  ExpectDigits((t * 600.0 / 1.02 - beam.bm_a_pos * 600.0) / 0.8, 4.726, 4, "moment D_y");

  ExpectDigits(e.V_s, 3.405e4, 4, "V_s");
  ExpectDigits(e.V_c, 1.277e4, 4, "V_c");
  // V_n is the sum of the two parts above: 3.405e4 + 1.277e4 = 4.682e4. The stress 31.21 checked
  // below is this force over five sixths of the area, 4.682e4 / 1500.
  ExpectDigits(e.V_n, 4.682e4, 4, "V_n");
  EXPECT_EQ(beam.bv_e, 0.02f);
  const auto& vy = after[Slot::VyI];
  ExpectDigits(vy[1], 31.21, 4, "Vy_i fy");
  const double points[8] = {1, 1, 11.05, 1, 94.07, 0.2, 67.21, 0.2};
  for (std::size_t k = 0; k < 8; ++k) {
    ExpectDigits(vy[4 + k], points[k], 4, "Vy_i value " + std::to_string(4 + k));
    // The shear backbone is symmetric: values 12 to 19 are exactly the negatives of values 4 to
    // 11. The moment backbone in Mz_i is not, because the two strengths differ.
    EXPECT_EQ(vy[12 + k], -vy[4 + k]) << k;
  }
  // The six others change in value 0 alone; all nine take E_c.
  const float ec = section->E_c;
  EXPECT_EQ(ec, static_cast<float>(15000.0 * std::sqrt(280.0)));
  for (std::size_t slot = 0; slot < 9; ++slot) {
    EXPECT_EQ(after[slot][0], ec) << slot;
    if (slot == Slot::MzI || slot == Slot::MzJ || slot == Slot::VyI) continue;
    // The earlier values with only value 0 replaced are what the material must hold now, so a
    // change to any other value fails the comparison.
    auto expected = before[slot];
    expected[0] = ec;
    EXPECT_EQ(after[slot], expected) << slot;
  }
  EXPECT_EQ(section->Color, RCSectionFamily::kEvaluatedColor);
  EXPECT_EQ(section->L, 600.0f);
  EXPECT_EQ(e.MSF, e.Mn_neg);
}

TEST_F(BeamHingeEvaluationTest, WritesTheReportsLineForLine) {
  auto beam = MakeBeam();
  ExpectGoldenReport(Evaluated(*beam, 600.0f, 0.0f), "rectangle beam report.txt", 193);
  auto tee = MakeW1<RCTeeSection>("W1");
  const std::string report = Evaluated(*tee, 300.0f, 0.0f);
  ExpectGoldenReport(report, "two wing beam report.txt", 194);
  const auto lines = Lines(report);
  const std::size_t d = Find(lines, "===========(D)===========");
  ASSERT_LT(d, lines.size());
  // Part (D) of the report belongs to negative bending, so its rotation and its scale factor must
  // come from the negative results and not from the positive ones.
  EXPECT_EQ(lines[d + 16], "[ETABS][M3] b = " + StreamNumber(tee->BeamEvaluation().bm_b_neg));
  EXPECT_EQ(lines[d + 17], "[ETABS][M3] MSF = " + StreamNumber(tee->Evaluation().Mn_neg));
  ExpectDigits(tee->Evaluation().Mn_pos, 3.659e6, 4, "Mn(+)");
  ExpectDigits(tee->Evaluation().Mn_neg, 4.339e6, 4, "Mn(-)");
  ExpectDigits(tee->BeamEvaluation().bm_a_pos, 0.02051, 4, "a(+)");
  ExpectDigits(tee->BeamEvaluation().bm_a_neg, 0.02248, 4, "a(-)");
}

// The report goes to a file like the column report.
TEST_F(BeamHingeEvaluationTest, WritesItsReportThroughTheReportFile) {
  const auto path = std::filesystem::temp_directory_path() / "kelmir beam report test.txt";
  auto beam = MakeBeam();
  SectionEvaluation result = SectionEvaluation::NotEvaluated;
  ASSERT_TRUE(WriteReportFile(path.string(), [&](std::ostream& os) {
    // The callback keeps the outcome in a variable outside, because WriteReportFile itself only
    // tells whether the file was written.
    result = beam->EvaluateBeamHinges(600.0f, 0.0f, os);
  }));
  EXPECT_EQ(result, SectionEvaluation::Evaluated);
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // This is the same reference text as for the report taken from a string stream of precision 2,
  // so the way to the file must not change a character.
  ExpectGoldenReport(text.str(), "rectangle beam report.txt", 193);
  std::filesystem::remove(path);
}

TEST_F(BeamHingeEvaluationTest, EveryKindThroughTheSectionInterface) {
  auto circle = std::make_unique<RCCIRCLESection>("C1", 60.0, 280.0);
  SetHoops(*circle, 280.0f, 4.0f, 10.0f, 0);
  for (float top : {8.0f, 30.0f, 52.0f}) AddBar(*circle, "#8", top, 30.0f, 4200.0f);
  auto oneWing = MakeW1<RCSWSection>("S1", 1);
  auto twoWings = MakeW1<RCTeeSection>("T1");
  const struct {
    SectionFlyweight* section;
    const char* shape;
    std::size_t lines;
    // The expected width b is the diameter 60 for the circle and the column's width 40 for both
    // wing kinds, not the wall's 200.
    float b;
  } kinds[] = {{circle.get(), "斷面型式: 圓形", 193, 60.0f},
               {oneWing.get(), "斷面型式: 單翼", 193, 40.0f},
               {twoWings.get(), "斷面型式: 雙翼T型", 194, 40.0f}};
  for (const auto& kind : kinds) {
    const auto lines = Lines(Evaluated(*kind.section, 300.0f, 20000.0f));
    ASSERT_EQ(lines.size(), kind.lines) << kind.shape;
    EXPECT_EQ(lines[4], kind.shape);
    EXPECT_EQ(lines[Find(lines, "===========(C)===========") + 6], "b = " + StreamNumber(kind.b));
    EXPECT_EQ(kind.section->Color, RCSectionFamily::kEvaluatedColor);
  }
  // The wing kinds share the strengths and Sz, not the shear area.
  EXPECT_EQ(ValuesOf(*oneWing)[Slot::MzJ][1], ValuesOf(*twoWings)[Slot::MzJ][1]);
  EXPECT_NE(ValuesOf(*oneWing)[Slot::VyI][1], ValuesOf(*twoWings)[Slot::VyI][1]);
  EXPECT_TRUE(user.Notices().empty());
}

// With equal strengths the rectangle's positive Dx is 1.05 / 1.02 times the
// negative one; a wing kind's are equal.
TEST_F(BeamHingeEvaluationTest, EqualStrengthsGiveTheBackbonesOfTheFactorK) {
  auto section = MakeReportColumn("S", true);
  Evaluated(*section, 600.0f, 0.0f);
  const RectangularColumnEvaluation& e = section->Evaluation();
  // The ratio below means something only when both strengths are equal, so this is asserted first.
  // 1.05 / 1.02 is about 1.029, well outside the tolerance of 0.001.
  ASSERT_NEAR(e.Mn_pos, e.Mn_neg, e.Mn_pos * 1e-4f);
  EXPECT_NEAR(e.backbone_pos[4] / e.backbone_neg[4], 1.05 / 1.02, 1e-3);
  EXPECT_NEAR(e.backbone_pos[2], e.backbone_neg[2], 1e-3);
  const auto values = ValuesOf(*section);
  EXPECT_NEAR(values[Slot::MzI][1], values[Slot::MzJ][1], values[Slot::MzJ][1] * 1e-4);
}

TEST_F(BeamHingeEvaluationTest, TheAxialLoadIsLabelledInBothStrengths) {
  const struct {
    float P;
    const char* line;
  } cases[] = {{50000.0f, "軸力P = 50000 (kgf) [壓力Compression]"},
               {-50000.0f, "軸力P = -50000 (kgf) [拉力Tension]"},
               {0.0f, "軸力P = 0 (kgf) [無軸力]"}};
  for (const auto& c : cases) {
    auto section = MakeBeam();
    std::ostringstream report;
    section->EvaluateBeamHinges(600.0f, c.P, report);
    const auto lines = Lines(report.str());
    ASSERT_GT(lines.size(), 21u);
    // The label stands twice, once for each bending direction. A positive P is compression and a
    // negative one tension.
    EXPECT_EQ(lines[11], c.line);
    EXPECT_EQ(lines[21], c.line);
  }
}

TEST_F(BeamHingeEvaluationTest, HoopSpacingUpToHalfTheDepthDoublesTheShearRotation) {
  // The limit is half the effective depth, 0.8 * 60 / 2 = 24, not half of the full 60. A spacing
  // of exactly 24 still gets the larger rotation.
  for (const auto& [spacing, e] : {std::pair{24.0f, 0.02f}, std::pair{24.5f, 0.01f}}) {
    auto section = MakeBeam(spacing);
    const auto lines = Lines(Evaluated(*section, 600.0f, 0.0f));
    EXPECT_EQ(section->BeamEvaluation().bv_e, e) << spacing;
    EXPECT_LT(Find(lines, "    E         0.2         " + StreamNumber(e)), lines.size()) << spacing;
  }
}

// A flag other than 0 and 1 has no row of the table: the beam is refused
// before anything runs, rather than evaluated with rotations of no row.
TEST_F(BeamHingeEvaluationTest, AnInvalidFlagIsRefused) {
  for (bool lookedUp : {false, true}) {
    auto section = MakeBeam(10.0f, 2);
    if (lookedUp) {
      // The second round starts with rotations already stored. The refusal must keep them, just as
      // it keeps the zeros of a new section in the first round.
      section->bm_a = 0.03f;
      section->bm_b = 0.06f;
    }
    ExpectRefused(
        *section, user,
        [&](std::ostream& report) { return section->EvaluateBeamHinges(600.0f, 0.0f, report); },
        "The section B1 cannot be evaluated: its transverse-reinforcement flag is 2, not 0 or 1.", "flag 2");
    EXPECT_EQ(section->bm_a, lookedUp ? 0.03f : 0.0f);
    EXPECT_EQ(section->bm_b, lookedUp ? 0.06f : 0.0f);
  }
}

// Inputs that would divide by zero: refused before anything runs.
TEST_F(BeamHingeEvaluationTest, RefusedInputsChangeNothing) {
  const struct {
    const char* name;
    std::function<void(RCRectangularSection&, float&)> spoil;
    const char* reason;
  } cases[] = {
      {"L 0", [](RCRectangularSection&, float& L) { L = 0.0f; }, "member length"},
      {"spacing 0", [](RCRectangularSection& s, float&) { s.spacing = 0.0f; }, "spacing"},
      {"hoop 12", [](RCRectangularSection& s, float&) { s.hoop = 12.0f; },
       "#12 is not in the bar table"},
      {"fyl 0", [](RCRectangularSection& s, float&) { s.fyl = 0.0f; }, "fyl must be positive"},
      {"fc 0", [](RCRectangularSection& s, float&) { s.fcp = 0.0f; }, "f'c"},
      {"Avy factor", [](RCRectangularSection& s, float&) { s.Factors[6] = 0.0; },
       "modification factors"},
      {"no bars", [](RCRectangularSection& s, float&) { s.Rebars.clear(); }, "it has no longitudinal bars"},
  };
  for (const auto& c : cases) {
    auto section = MakeBeam();
    // The length is set anew for each case, because the first one sets it to zero. Each case then
    // spoils a single input of a beam that is otherwise valid.
    float length = 600.0f;
    c.spoil(*section, length);
    ExpectRefused(
        *section, user,
        [&](std::ostream& report) { return section->EvaluateBeamHinges(length, 0.0f, report); },
        c.reason, c.name);
  }
}

// A tension no bar can carry finds no balance; a compression the section
// cannot carry balances only beyond it with a moment that is not positive;
// bars too weak to matter give a strength far below the cracking moment.
TEST_F(BeamHingeEvaluationTest, AStrengthWithoutAnswerLeavesEverythingAsItWas) {
  const struct {
    float P;
    const char* reason;
    float fy = 4200.0f;
  } cases[] = {{-1.0e6f, "no neutral-axis depth balances the forces of Mn(+)"},
               {2.0e6f, "the strength Mn(+) under the axial load 2e+06 kgf is"},
               {0.0f, "not above 0.001 of the gross section's cracking moment", 1e-4f}};
  for (const auto& c : cases) {
    // Drops the notices of the case before, so the count of one below holds for each case alone.
    user.Reset();
    auto section = MakeBeam();
    for (auto& bar : section->Rebars) bar->YieldStrength = c.fy;
    // A completed evaluation would store about 251000 here, so 1234 shows at once whether a failed
    // one wrote the modulus.
    section->E_c = 1234.0f;
    const auto before = ValuesOf(*section);
    const auto lines = Lines(Evaluated(*section, 600.0f, c.P, SectionEvaluation::Failed));
    EXPECT_EQ(ValuesOf(*section), before) << c.P;
    EXPECT_EQ(section->Color, RCSectionFamily::kConstructedColor) << c.P;
    EXPECT_EQ(section->E_c, 1234.0f) << c.P;
    ASSERT_EQ(user.Notices().size(), 1u) << c.P;
    EXPECT_NE(user.Notices()[0].find(c.reason), std::string::npos) << user.Notices()[0];
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], user.Notices()[0]);
    // Find returns the number of lines when nothing matches, so this says that the heading of part
    // (A) was not written.
    EXPECT_EQ(Find(lines, "===========(A)=========="), lines.size()) << c.P;
  }
}

TEST_F(BeamHingeEvaluationTest, SkipsAHingeMaterialOfAnotherKind) {
  // This material takes the name of the beam's Mz_i before the beam is made. The evaluation then
  // meets a material with two values instead of twenty, and has to skip it and go on with the
  // others.
  auto* elastic = new ElasticFlyweight("B1_Mat_Mz_i", 5.0, 0.3);
  ASSERT_TRUE(materials->AddMaterial(elastic));
  auto section = MakeBeam();
  const auto lines = Lines(Evaluated(*section, 600.0f, 0.0f));
  EXPECT_EQ(elastic->values, (std::vector<double>{5.0, 0.3}));
  ASSERT_EQ(user.Notices().size(), 1u);
  EXPECT_NE(user.Notices()[0].find("B1_Mat_Mz_i"), std::string::npos);
  EXPECT_LT(Find(lines, "  (not a Fracture02 material of twenty values: left unchanged)"),
            lines.size());
  // The other materials are written as with a fitting Mz_i.
  const auto values = ValuesOf(*section);
  // The section goes first and then the materials. Otherwise the next beam B1 would meet the
  // elastic material again and could not serve as the plain case for comparison.
  section.reset();
  Reset();
  user.Reset();
  auto plain = MakeBeam();
  Evaluated(*plain, 600.0f, 0.0f);
  const auto plainValues = ValuesOf(*plain);
  for (std::size_t slot = 1; slot < 9; ++slot) EXPECT_EQ(values[slot], plainValues[slot]) << slot;
}

// A Poisson's ratio of -1 leaves the shear backbone without a yield strain:
// nothing is written.
TEST_F(BeamHingeEvaluationTest, ValuesThatAreNotFiniteNeverReachTheMaterials) {
  auto section = MakeBeam();
  // The shear modulus is E / (2 * (1 + ratio)), so a ratio of -1 divides by zero. This is met only
  // while the backbones are computed, so the result is a failed evaluation and not a refused
  // input.
  section->GetMaterialVyI()->values[2] = -1.0;
  const auto before = ValuesOf(*section);
  const auto lines = Lines(Evaluated(*section, 600.0f, 0.0f, SectionEvaluation::Failed));
  EXPECT_EQ(ValuesOf(*section), before);
  EXPECT_EQ(section->Color, RCSectionFamily::kConstructedColor);
  ASSERT_EQ(user.Notices().size(), 1u);
  EXPECT_NE(user.Notices()[0].find("not finite numbers"), std::string::npos);
  EXPECT_EQ(lines[lines.size() - 3], user.Notices()[0]);
}

TEST_F(BeamHingeEvaluationTest, EvaluatingAgainGivesTheSameReportAndValues) {
  auto section = MakeBeam();
  const std::string first = Evaluated(*section, 600.0f, 0.0f);
  const auto values = ValuesOf(*section);
  std::ostringstream column;
  // The column evaluation in between works on the same section and its materials. The second beam
  // report must not pick up anything that it left behind.
  ASSERT_EQ(section->EvaluateColumnHinges(300.0f, 50000.0f, column), SectionEvaluation::Evaluated);
  EXPECT_EQ(Evaluated(*section, 600.0f, 0.0f), first);
  const auto again = ValuesOf(*section);
  // Only the three materials that the beam evaluation fills with a backbone are compared. In the
  // other six it changes just value 0, so they may still hold what the column evaluation wrote.
  for (std::size_t slot : {Slot::MzI, Slot::MzJ, Slot::VyI})
    EXPECT_EQ(again[slot], values[slot]) << slot;
}
