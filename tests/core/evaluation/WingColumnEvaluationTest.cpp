/*
 * Checks the evaluation of columns with one or two wings: compressed areas, nominal moments, hinge
 * values, report text and the refusal of bad input. Helpers build a section from its outline, then
 * its material and hoop fields, then its bars, and a test either calls single steps on it or runs
 * EvaluateColumnHinges, which goes through them all. Results are read back from the section's own
 * evaluation object, the hinge slots and the report stream. A single step takes its input from
 * fields, so P, L and the sizes it uses must be set before the call.
 */
#include "evaluation/WingColumnEvaluation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/evaluation/ColumnTestSupport.h"
#include "core/properties/SectionTestSupport.h"
#include "evaluation/RCCIRCLESection.h"
#include "evaluation/RCSWSection.h"
#include "evaluation/RCTeeSection.h"
#include "util/NumberText.h"

namespace {

using Slot = RCSectionFamily::HingeSlot;

// A template because rectangle, circle and wing sections all pass through it. The hoop argument is
// a bar number and not a diameter: 3 stands for #3, and 12 is refused as a size the bar table
// lacks. Strengths and the two hoop legs are the same for all callers.
template <class Section>
void SetColumnFields(Section& section, float fcp, float cover, float hoop, float spacing, int TR) {
  section.fcp = fcp;
  section.fyl = 4200.0f;
  section.fyt = 2800.0f;
  section.cover = cover;
  section.hoop = hoop;
  section.spacing = spacing;
  section.num_hoop = 2;
  section.TR = TR;
}

// W1: the wall 200 wide and 15 thick on a 40 x 60 column, f'c 210, #3
// hoops in two legs at 15 cm, transverse reinforcement; six #8 in the
// column and five #4 in the wall.
template <class Section>
void AddW1Fields(Section& section) {
  SetColumnFields(section, 210.0f, 4.0f, 3.0f, 15.0f, 1);
  // Three depths by two sides give the six #8, all within the 40 x 60 column.
  for (float top : {6.0f, 30.0f, 54.0f})
    for (float left : {6.0f, 34.0f}) AddBar(section, "#8", top, left, 4200.0f);
  // The depth 7.5 is the middle of the 15 thick wall, and from 60 on the bars lie outside the
  // column's 40 width. They keep these places for two wings and for either direction.
  for (float left : {60.0f, 90.0f, 120.0f, 150.0f, 180.0f}) AddBar(section, "#4", 7.5f, left, 4200.0f);
}

// With two wings the direction is not used. Both kinds get the same outline sizes, fields and
// bars, so a difference in results comes from the kind alone.
std::unique_ptr<RCWingColumnSection> MakeW1(bool twoWings, int direction = 0) {
  std::unique_ptr<RCWingColumnSection> section;
  if (twoWings)
    section = std::make_unique<RCTeeSection>("W1", 60.0, 200.0, 15.0, 40.0, 210.0);
  else
    section = std::make_unique<RCSWSection>("W1", 60.0, 200.0, 15.0, 40.0, 210.0, direction);
  AddW1Fields(*section);
  return section;
}

// The 60 x 30 column with three #8 at the top and four at the bottom,
// f'c 280, #4 hoops in two legs at 10 cm, cover 4, transverse reinforcement.
template <class Section>
void AddNarrowColumnFields(Section& section) {
  SetColumnFields(section, 280.0f, 4.0f, 4.0f, 10.0f, 1);
  for (float left : {6.0f, 15.0f, 24.0f}) AddBar(section, "#8", 6.0f, left, 4200.0f);
  // With more steel at the bottom, bending that compresses the top is the stronger: Mn(+) 5.290e6
  // against Mn(-) 4.362e6 in the test below.
  for (float left : {6.0f, 12.0f, 18.0f, 24.0f}) AddBar(section, "#8", 54.0f, left, 4200.0f);
}


class WingColumnEvaluationTest : public SectionFixture {};

}  // namespace

TEST_F(WingColumnEvaluationTest, CompressedAreasFromEitherFace) {
  RCSWSection section("W", 60.0, 200.0, 15.0, 40.0, 210.0, 0);
  WingColumnEvaluation& e = section.Evaluation();
  // No evaluation runs in this test, so the sizes the area methods read are set by hand.
  e.Input.t3 = 60.0;
  e.Input.t2 = 200.0;
  e.tf = 15.0;
  e.tw = 40.0;
  // From the top the 200 wide wall comes first: depth 30 gives 200 x 15 + 40 x 15 = 3600. A depth
  // beyond 60 stays at the whole 4800.
  const float top[][2] = {{10, 2000}, {15, 3000}, {30, 3600}, {60, 4800}, {75, 4800}};
  for (const auto& c : top) EXPECT_EQ(e.AreaFromTop(c[0]), c[1]) << c[0];
  // From the bottom the 40 wide column comes first, 45 deep: depth 50 gives 40 x 45 + 200 x 5 =
  // 2800.
  const float bottom[][2] = {{10, 400}, {45, 1800}, {50, 2800}, {60, 4800}, {90, 4800}};
  for (const auto& c : bottom) EXPECT_EQ(e.AreaFromBottom(c[0]), c[1]) << c[0];
  EXPECT_EQ(section.A_g, 4800.0f);
}

// With the column as wide as the outline both wing kinds are the 60 x 30
// rectangle about z, but for the shear area Avy of each outline.
TEST_F(WingColumnEvaluationTest, FullWidthColumnIsTheRectangleAboutZ) {
  RCRectangularSection rectangle("R", 60.0, 30.0, 280.0);
  AddNarrowColumnFields(rectangle);
  RCSWSection oneWing("S", 60.0, 30.0, 15.0, 30.0, 280.0, 0);
  AddNarrowColumnFields(oneWing);
  RCTeeSection twoWings("T", 60.0, 30.0, 15.0, 30.0, 280.0);
  AddNarrowColumnFields(twoWings);
  for (const SectionFlyweight* section :
       std::vector<const SectionFlyweight*>{&rectangle, &oneWing, &twoWings})
    for (double property : section->Properties) EXPECT_TRUE(std::isfinite(property));
  // The torsion constant of a plain 60 x 30 rectangle, 0.2289 x 60 x 30^3, although the outline is
  // made of a wall and a column part.
  ExpectDigits(oneWing.Properties[SectionProperty::J], 3.708e5, 4, "J");

  std::ostringstream rectangleReport;
  ASSERT_EQ(rectangle.EvaluateColumnHinges(300.0f, 50000.0f, rectangleReport),
            SectionEvaluation::Evaluated);
  const auto rectangleValues = ValuesOf(rectangle);
  ExpectDigits(rectangleValues[Slot::MzI][1], 242.3, 4, "Mz_i fy");
  ExpectDigits(rectangleValues[Slot::VyI][1], 46.57, 4, "rectangle Vy_i fy");
  const auto zPass = Lines(rectangleReport.str());

  struct Kind {
    RCWingColumnSection* section;
    double vyFy;
  };
  for (const Kind& kind : {Kind{&oneWing, 44.35}, Kind{&twoWings, 38.81}}) {
    RCWingColumnSection& wing = *kind.section;
    const std::string& tag = wing.GetTag();
    std::ostringstream report;
    ASSERT_EQ(wing.EvaluateColumnHinges(300.0f, 50000.0f, report), SectionEvaluation::Evaluated);
    const WingColumnEvaluation& e = wing.Evaluation();
    ExpectDigits(e.Mn_pos, 5.290e6, 4, tag + " Mn(+)");
    ExpectDigits(e.Mn_neg, 4.362e6, 4, tag + " Mn(-)");
    ExpectDigits(e.V_n, 6.985e4, 4, tag + " V_n");
    const auto values = ValuesOf(wing);
    // Compared without tolerance: with equal widths the wing formulas must come to the very
    // numbers of the rectangle.
    EXPECT_EQ(values[Slot::MzI], rectangleValues[Slot::MzI]) << tag;
    EXPECT_EQ(values[Slot::MzJ], rectangleValues[Slot::MzJ]) << tag;
    ExpectDigits(values[Slot::VyI][1], kind.vyFy, 4, tag + " Vy_i fy");

    // Block (E) reads as the rectangle's, D_y 1.673, D_s 15.09, D_a 24.06.
    const auto lines = Lines(report.str());
    ASSERT_EQ(lines.size(), 252u) << tag;
    const std::size_t wingE = Find(lines, "===========(E)==========");
    const std::size_t rectangleE = Find(zPass, "===========(E)==========");
    ASSERT_LT(wingE, lines.size());
    for (std::size_t k = 1; k < 35; ++k)
      if (k != 2) EXPECT_EQ(lines[wingE + k], zPass[rectangleE + k]) << tag << k;
    // The label "D_y = " takes six characters, so the number starts at position 6.
    ExpectDigits(std::stod(lines[wingE + 17].substr(6)), 1.673, 4, "D_y");
    ExpectDigits(std::stod(lines[wingE + 18].substr(6)), 15.09, 4, "D_s");
    ExpectDigits(std::stod(lines[wingE + 19].substr(6)), 24.06, 4, "D_a");
  }
}

TEST_F(WingColumnEvaluationTest, W1StrengthsAndHingesOfBothKinds) {
  for (bool twoWings : {false, true}) {
    auto section = MakeW1(twoWings);
    const WingColumnEvaluation& e = section->Evaluation();
    // The moment methods take no argument and read the axial load from P, so it is set before each
    // pair of calls. Raising it from 0 to 50000 raises both moments.
    section->P = 0.0f;
    ASSERT_TRUE(section->ComputeMnzPositive());
    ExpectDigits(e.Mn_pos, 3.659e6, 4, "Mn(+) at P 0");
    ASSERT_TRUE(section->ComputeMnzNegative());
    ExpectDigits(e.Mn_neg, 4.339e6, 4, "Mn(-) at P 0");
    section->P = 50000.0f;
    ASSERT_TRUE(section->ComputeMnzPositive());
    ExpectDigits(e.Mn_pos, 4.8925e6, 5, "Mn(+)");
    // The compressed depth is less than the wall's 15, so the area is a plain strip 200 wide,
    // about 200 x 5.275 = 1055. Both values are read before the negative moment is computed, while
    // they belong to positive bending.
    ExpectDigits(e.x, 5.275, 4, "x inside the wall");
    EXPECT_EQ(e.Acc, static_cast<float>(200.0 * e.x));
    ASSERT_TRUE(section->ComputeMnzNegative());
    ExpectDigits(e.Mn_neg, 5.119e6, 4, "Mn(-)");

    std::ostringstream report;
    ASSERT_EQ(section->EvaluateColumnHinges(300.0f, 50000.0f, report), SectionEvaluation::Evaluated);
    EXPECT_TRUE(user.Notices().empty());
    EXPECT_EQ(e.KAPA, 1.0f);
    EXPECT_EQ(e.h, 60.0f);
    // The width used is the column's 40, not the 200 of the outline.
    EXPECT_EQ(e.b, 40.0f);
    const auto values = ValuesOf(*section);
    ExpectDigits(values[Slot::MzI][1], 153.8, 4, "Mz_i fy");
    ExpectDigits(values[Slot::MzJ][1], 147.0, 4, "Mz_j fy");
    ExpectDigits(values[Slot::VyI][1], twoWings ? 14.77 : 16.88, 4, "Vy_i fy");
    // The six other materials take E_c alone.
    const float ec = 15000.0f * std::sqrt(210.0f);
    for (Slot slot : {Slot::MyI, Slot::MyJ, Slot::VyJ, Slot::VzI, Slot::VzJ, Slot::PT})
      EXPECT_EQ(values[slot], (std::vector<double>{ec, 0.2})) << slot;
    EXPECT_EQ(section->E_c, ec);
    EXPECT_EQ(section->Color, RCSectionFamily::kEvaluatedColor);
  }
}

TEST_F(WingColumnEvaluationTest, WingDirectionChangesNothing) {
  std::ostringstream left, right;
  auto plus = MakeW1(false, 0);
  ASSERT_EQ(plus->EvaluateColumnHinges(300.0f, 50000.0f, left), SectionEvaluation::Evaluated);
  const auto values = ValuesOf(*plus);
  // The second wall has the same tag W1, so the first is destroyed and the fixture reset before it
  // is made. The first report and hinge values are already held in local copies.
  plus.reset();
  Reset();
  auto minus = MakeW1(false, 1);
  ASSERT_EQ(minus->EvaluateColumnHinges(300.0f, 50000.0f, right), SectionEvaluation::Evaluated);
  EXPECT_EQ(left.str(), right.str());
  EXPECT_EQ(ValuesOf(*minus), values);
}

// The kinds' own drift capacities set the moduli and write lines 5 to 33
// of block (E).
TEST_F(WingColumnEvaluationTest, OwnDriftCapacitiesWriteTheirLinesAndTable) {
  auto section = MakeW1(true);
  WingColumnEvaluation& e = section->Evaluation();
  // Starting from 0 proves that the call below sets E_c itself. The other fields are filled by
  // hand because EvaluateColumnHinges is not run here.
  section->E_c = 0.0f;
  section->L = 300.0f;
  section->P = 50000.0f;
  e.h = 60.0f;
  e.b = 40.0f;
  std::ostringstream out;
  section->ComputeDriftCapacities(4.89248e6f, out);
  EXPECT_EQ(section->E_c, 15000.0f * std::sqrt(210.0f));
  EXPECT_EQ(section->E_s, 2038902.0f);
  EXPECT_EQ(e.EI_c, 0.35f * section->E_c * section->I_g);
  const auto lines = Lines(out.str());
  ASSERT_EQ(lines.size(), 29u);
  EXPECT_EQ(lines[0], "L = 300");
  EXPECT_EQ(lines[16], "[ETABS][M3] a = " + StreamNumber(e.ETABS_a));
  EXPECT_EQ(lines[21], "[M3] Hinge Properties of RC Column for ETABS");
  EXPECT_EQ(lines[28], "------------------------");
}

// The 252-line reports of both wing kinds, line for line.
TEST_F(WingColumnEvaluationTest, WritesTheReportsLineForLine) {
  for (bool twoWings : {false, true}) {
    Reset();
    auto section = MakeW1(twoWings);
    std::ostringstream report;
    ASSERT_EQ(section->EvaluateColumnHinges(300.0f, 50000.0f, report), SectionEvaluation::Evaluated);
    ExpectGoldenReport(report.str(),
                       twoWings ? "two wing column report.txt" : "one wing column report.txt", 252);
  }
}

// Inputs the evaluation refuses before it computes anything, with the
// message, for a circle and the wing kinds.
TEST_F(WingColumnEvaluationTest, RefusedInputsChangeNothing) {
  struct Case {
    const char* name;
    // A function rather than a finished section, so that each section is made only after the reset
    // at the start of its round.
    std::function<std::unique_ptr<RCColumnSection>()> make;
    const char* reason;
  };
  const auto circle = [](double D, float spacing, float hoop) {
    auto section = std::make_unique<RCCIRCLESection>("C", D, 280.0);
    SetColumnFields(*section, 280.0f, 4.0f, hoop, spacing, 0);
    AddBar(*section, "#8", 10.0f, 30.0f, 4200.0f);
    return section;
  };
  // The remaining fields and bars are those of W1, so the size under test is the only bad input.
  const auto oneWing = [](double t2, double tf, double tw) {
    auto section = std::make_unique<RCSWSection>("W", 60.0, t2, tf, tw, 210.0, 0);
    AddW1Fields(*section);
    return section;
  };
  const auto twoWings = [](double t3, double tf) {
    auto section = std::make_unique<RCTeeSection>("T", t3, 200.0, tf, 40.0, 210.0);
    AddW1Fields(*section);
    return section;
  };
  // Zero outline sizes also break a second rule, as t2 0 is less than tw 40 and t3 0 less than tf
  // 15, yet the message expected is the one on depth and width.
  const Case cases[] = {
      {"D 0", [&] { return circle(0.0, 10.0f, 4.0f); }, "depth and width"},
      {"spacing 0", [&] { return circle(60.0, 0.0f, 4.0f); }, "spacing"},
      {"hoop 12", [&] { return circle(60.0, 10.0f, 12.0f); }, "#12 is not in the bar table"},
      {"tw 250", [&] { return oneWing(200.0, 15.0, 250.0); }, "tw must not exceed the overall width t2"},
      {"tw 0", [&] { return oneWing(200.0, 15.0, 0.0); }, "tw must be positive"},
      {"tf -1", [&] { return oneWing(200.0, -1.0, 40.0); }, "tf and column width tw must be positive"},
      {"t2 0", [&] { return oneWing(0.0, 15.0, 40.0); }, "depth and width"},
      {"tf 70", [&] { return twoWings(60.0, 70.0); }, "tf must not exceed the depth t3"},
      {"t3 0", [&] { return twoWings(0.0, 15.0); }, "depth and width"},
  };
  for (const Case& c : cases) {
    Reset();
    auto section = c.make();
    ExpectRefused(
        *section, user,
        [&](std::ostream& report) { return section->EvaluateColumnHinges(300.0f, 50000.0f, report); },
        c.reason, c.name);
  }
}
