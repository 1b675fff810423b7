/*
 * Checks the section shapes against values worked out by hand: the eight properties, the text
 * records, and the outline drawn for each kind. Dimensions pass through the constructor into
 * stored properties and outline points; Write then prints the dimensions on one line and the
 * properties, scaled by the factors where the kind applies them, on another. Kinds with entered
 * properties store their numbers as given and have no outline. Further tests cover zero and
 * vanishing dimensions, which must give finite numbers, and the material slots each kind writes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "SectionTestSupport.h"
#include "properties/AngleSectionFlyweight.h"
#include "properties/BCSectionFlyweight.h"
#include "properties/BCSectionSecondFlyweight.h"
#include "properties/BCSectionThirdFlyweight.h"
#include "properties/BoxSectionFlyweight.h"
#include "properties/ChannelSectionFlyweight.h"
#include "properties/CircleSectionFlyweight.h"
#include "properties/DbChannelSectionFlyweight.h"
#include "properties/ElasticFlyweight.h"
#include "properties/Fiber.h"
#include "properties/FiberSectionFlyweight.h"
#include "properties/IShapeSectionFlyweight.h"
#include "properties/PipeSectionFlyweight.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/SteelInteractionSurface.h"
#include "properties/TeeSectionFlyweight.h"

namespace {

std::string Written(const SectionFlyweight& s) {
  std::ostringstream os;
  s.Write(os);
  return os.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream is(text);
  // Newlines are dropped but blanks at the end of a line are kept, which matters because some
  // records end in one. A final newline gives no extra empty line.
  for (std::string line; std::getline(is, line);) lines.push_back(line);
  return lines;
}

// Compares the eight properties with a relative tolerance.
void ExpectProperties(const SectionFlyweight& s, const std::vector<double>& expected,
                      double relative = 1e-6) {
  // The fatal assertion leaves this helper only, not the calling test; it is there to keep the
  // loop below from reading past the end.
  ASSERT_EQ(s.Properties.size(), 8u);
  const char* names[8] = {"A", "Iz", "Iy", "J", "Sz", "Sy", "Avy", "Avz"};
  // The tolerance scales with the expected value, so 303.75 may be off by about 0.0003. The small
  // constant added to it lets an expected zero pass with rounding noise.
  for (std::size_t k = 0; k < 8; ++k)
    EXPECT_NEAR(s.Properties[k], expected[k], std::abs(expected[k]) * relative + 1e-12)
        << s.GetTag() << " " << names[k];
}

constexpr double kPi = 3.141592654;

// Expected torsion constants use the same coefficient function as the shapes, so they check how
// the parts are summed. The coefficient itself is pinned by the 244.782 of the 9 by 5 rectangle
// and the 0.1406667 of the unit square.
double TC(double b, double t) {
  return SectionFlyweight::TorsionCoefficient(static_cast<float>(b), static_cast<float>(t));
}

class SectionShapesTest : public SectionFixture {
 protected:
  MaterialFlyweight* Material(const std::string& tag) {
    auto* m = new ElasticFlyweight(tag, 1, 0);
    EXPECT_TRUE(materials->AddMaterial(m));
    return m;
  }
};

// ---- the rectangle, fully ------------------------------------------------------

TEST_F(SectionShapesTest, RectangleNineByFive) {
  RectSectionFlyweight s("R1", 9, 5);
  EXPECT_EQ(s.GetType(), "RECTANGULAR_SECTION");
  EXPECT_EQ(s.Color, (std::array<float, 3>{0, 1, 1}));
  // With depth 9 and width 5: Iz = 5 * 729 / 12 = 303.75, and Sz = 303.75 / 4.5 = 67.5. Both shear
  // areas are 5/6 of 45, which is 37.5.
  ExpectProperties(s, {45, 303.75, 93.75, TC(9, 5) * 9 * 125, 67.5, 37.5, 37.5, 37.5});
  EXPECT_NEAR(s.Properties[SectionProperty::J], 244.782, 1e-3);
  // The ten zeros stand for nine empty material slots and the missing surface. Numbers carry six
  // significant digits, the default of the stream.
  EXPECT_EQ(Written(s),
            "GUI_Section RECTANGULAR_SECTION R1 0 0 0 0 0 0 0 0 0 0 9 5\n"
            "GUI_SECTION_PROPERTY_FACTOR R1 1 1 1 1 1 1 1 1 \n"
            "GUI_SECTION_DISPLAY_COLOR R1 0  1  1  \n"
            "Section  BCSection03 R1 0 0 0 0 0 0 0 0 0 0 45 303.75 93.75 244.782 67.5 37.5 37.5 "
            "37.5 \n");
}

TEST_F(SectionShapesTest, SquareUsesTheCoefficientOfEqualSides) {
  RectSectionFlyweight s("SQ", 1, 1);
  ExpectProperties(s, {1, 1.0 / 12, 1.0 / 12, 0.1406667, 1.0 / 6, 1.0 / 6, 5.0 / 6, 5.0 / 6});
}

TEST_F(SectionShapesTest, WiderRectangleTakesTheLongerSideAsB) {
  RectSectionFlyweight s("W", 5, 9);  // t3 <= t2
  // The cube goes with the shorter side whichever way the rectangle lies, so this constant equals
  // that of the 9 by 5 section.
  EXPECT_NEAR(s.Properties[SectionProperty::J], TC(9, 5) * 9 * 125, 1e-9);
}

TEST_F(SectionShapesTest, FactorsScaleOnlyTheSolverLine) {
  MaterialFlyweight* m = Material("STEEL");
  auto* surface = new SteelInteractionSurface("PM", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
  ASSERT_TRUE(surfaces->AddSurface(surface));
  RectSectionFlyweight s("R1", 9, 5);
  // Only Iz and Iy are reduced: 303.75 * 0.35 prints as 106.312 and 93.75 * 0.35 as 32.8125.
  s.Factors = {1, 0.35, 0.35, 1, 1, 1, 1, 1};
  s.SetMaterial(m);  // the main material is never written by a shape
  s.SetMaterialMzI(m);
  s.SetMaterialPT(m);
  s.SetInteractionSurface(surface);
  auto lines = Lines(Written(s));
  ASSERT_EQ(lines.size(), 4u);
  // STEEL in the first slot comes from MzI and the one before PM from PT. The dimensions close the
  // line and are not touched by the factors.
  EXPECT_EQ(lines[0], "GUI_Section RECTANGULAR_SECTION R1 STEEL 0 0 0 0 0 0 0 STEEL PM 9 5");
  EXPECT_EQ(lines[1], "GUI_SECTION_PROPERTY_FACTOR R1 1 0.35 0.35 1 1 1 1 1 ");
  EXPECT_EQ(lines[3],
            "Section  BCSection03 R1 STEEL 0 0 0 0 0 0 0 STEEL PM 45 106.312 32.8125 244.782 "
            "67.5 37.5 37.5 37.5 ");
  // The factors are applied while writing. If they were applied to the stored values, a second
  // write would reduce them again.
  EXPECT_DOUBLE_EQ(s.Properties[SectionProperty::Iz], 303.75);
  EXPECT_DOUBLE_EQ(s.Properties[SectionProperty::Iy], 93.75);
}

// ---- the other shapes ------------------------------------------------------------

TEST_F(SectionShapesTest, IShapeWithUnequalFlangesTakesTheWebAtItsMiddle) {
  // Top flange 6 by 2, web 7 by 0.5 and bottom flange 4 by 1 give an area of 12 + 3.5 + 4 = 19.5.
  // Their centres lie 9, 4.5 and 0.5 above the bottom, so the centroid is at 125.75 / 19.5 =
  // 6.448718.
  IShapeSectionFlyweight s("I1", 10, 6, 2, 0.5, 4, 1);
  // c = 6.448718 from the bottom face.
  EXPECT_NEAR(s.Properties[SectionProperty::A], 19.5, 1e-12);
  EXPECT_NEAR(s.Properties[SectionProperty::Iz], 251.5737, 1e-4);
  EXPECT_NEAR(s.Properties[SectionProperty::Sz], 39.01143, 1e-5);
  // Iz / Sz is the distance to the governing fibre. Here that is the bottom face at 6.45, as the
  // top face is only 3.55 away.
  EXPECT_NEAR(s.Properties[SectionProperty::Iz] / s.Properties[SectionProperty::Sz], 6.448718,
              1e-6);
  EXPECT_NEAR(s.Properties[SectionProperty::Iy], 2 * 216.0 / 12 + 64.0 / 12 + 7 * 0.125 / 12,
              1e-12);
  // Sy uses half the wider flange, 6 / 2 = 3, not half the bottom one.
  EXPECT_NEAR(s.Properties[SectionProperty::Sy], s.Properties[SectionProperty::Iy] / 3, 1e-12);
  EXPECT_NEAR(s.Properties[SectionProperty::Avy], 5, 1e-12);
  // The flanges count with 5/6 of their areas, 12 and 4, while Avy above is the full depth times
  // the web, 10 * 0.5.
  EXPECT_NEAR(s.Properties[SectionProperty::Avz], 5.0 / 6 * 12 + 5.0 / 6 * 4, 1e-12);
}

TEST_F(SectionShapesTest, IShapePresetOfTheDialog) {
  IShapeSectionFlyweight s("W", 4.16, 4.06, 0.345, 0.28, 4.06, 0.345);
  const double hw = 4.16 - 0.69;
  const double J =
      2 * TC(4.06, 0.345) * 4.06 * std::pow(0.345, 3) + TC(hw, 0.28) * hw * std::pow(0.28, 3);
  // The expected values are rounded decimals, so the tolerance is a little wider than the default.
  ExpectProperties(s, {3.773, 11.19575, 3.854444, J, 5.382572, 1.898741, 1.1648, 2.3345}, 2e-6);
}

TEST_F(SectionShapesTest, BoxProperties) {
  BoxSectionFlyweight s("B", 10, 6, 1, 0.5);
  // Outer rectangle less the hollow, which is 6 - 2 * 0.5 = 5 wide and 10 - 2 * 1 = 8 high. J is
  // that of a closed tube: 4 * (9 * 5.5)^2 over 2 * 5.5 / 1 + 2 * 9 / 0.5, which is 9801 / 47.
  const double Iz = 500 - 5 * 512.0 / 12, Iy = 180 - 8 * 125.0 / 12;
  ExpectProperties(s, {20, Iz, Iy, 9801.0 / 47, Iz / 5, Iy / 3, 10, 12});
}

TEST_F(SectionShapesTest, PipeProperties) {
  PipeSectionFlyweight s("P", 10, 1);
  // The radii are 5 and 4, so the fourth powers differ by 625 - 256 = 369 and the squares by 9.
  // The polar constant is twice I, and half the area counts for shear each way.
  const double I = kPi * 369 / 4, A = 9 * kPi;
  ExpectProperties(s, {A, I, I, 1.570796327 * 369, I / 5, I / 5, A / 2, A / 2});
}

TEST_F(SectionShapesTest, AngleDividesByTheFartherFibre) {
  AngleSectionFlyweight s("L", 10, 6, 1, 1);
  // cy = 3.5 (t3 - cy = 6.5 is farther), cz = 1.5 (t2 - cz = 4.5 is farther).
  const double J = TC(10, 1) * 10 + TC(5, 1) * 5;
  // The corner belongs to one leg only: 10 by 1 plus 5 by 1 makes 15. Dividing by the nearer
  // fibre, 3.5 instead of 6.5, would overstate Sz.
  ExpectProperties(s, {15, 151.25, 41.25, J, 151.25 / 6.5, 41.25 / 4.5, 9.5, 5.5});
}

TEST_F(SectionShapesTest, ChannelProperties) {
  ChannelSectionFlyweight s("C", 10, 6, 1, 1);
  // c = 2 from the web's outer face.
  const double Iz = 500 - 5 * 512.0 / 12, Iy = 200.0 / 3;
  // The web's centre is at 0.5 and those of the flanges at 3.5, each side with an area of 10,
  // which puts c at 2. The flange tips are then 6 - 2 = 4 away, the divisor of Iy.
  ExpectProperties(s, {20, Iz, Iy, 19.1 / 3, Iz / 5, Iy / 4, 10, 12});
}

TEST_F(SectionShapesTest, CircleOfDiameterTwo) {
  CircleSectionFlyweight s("O", 2);
  ExpectProperties(s,
                   {kPi, kPi / 4, kPi / 4, kPi / 2, kPi / 4, kPi / 4, 2.8274333886, 2.8274333886});
}

TEST_F(SectionShapesTest, TeeProperties) {
  TeeSectionFlyweight s("T", 10, 6, 1, 1);
  // c = 6.5 from the stem's tip.
  const double J = TC(6, 1) * 6 + TC(9, 1) * 9;
  // The flange of 6 sits at 9.5 and the stem of 9 at 4.5 above the tip: 97.5 / 15 = 6.5. The tip
  // is farther than the top face at 3.5 and so governs Sz.
  ExpectProperties(s, {15, 151.25, 18.75, J, 151.25 / 6.5, 6.25, 10, 5});
}

TEST_F(SectionShapesTest, DimensionsEditedInPlaceAreRecomputed) {
  TeeSectionFlyweight s("T", 1, 1, 0.1, 0.1);
  s.t3 = 10;
  s.t2 = 6;
  s.tf = 1;
  s.tw = 1;
  // Changing the dimension fields updates nothing by itself: the outline and the properties each
  // need their own call.
  s.BuildOutline();
  s.ComputeProperties();
  EXPECT_NEAR(s.Properties[SectionProperty::Iz], 151.25, 1e-9);
  // Half the new depth of 10, as the outline is centred on the middle of the depth and not on the
  // centroid, which would put the top at 3.5.
  EXPECT_FLOAT_EQ(s.OutlineV[0], 5.0f);
  EXPECT_EQ(s.OutlineV.size(), 16u);
}

// ---- records of every kind ---------------------------------------------------------

TEST_F(SectionShapesTest, FirstRecordOfEveryShapeKind) {
  struct Case {
    std::function<std::unique_ptr<SectionFlyweight>()> make;
    std::string line;
  };
  const std::string zeros = " 0 0 0 0 0 0 0 0 0 0 ";
  const std::vector<Case> cases = {
      {[] { return std::make_unique<IShapeSectionFlyweight>("S", 10, 6, 2, 0.5, 4, 1); },
       "GUI_Section I_SHAPE_SECTION S" + zeros + "10 6 2 0.5 4 1 "},
      {[] { return std::make_unique<BoxSectionFlyweight>("S", 10, 6, 1, 0.5); },
       "GUI_Section BOX_SECTION S" + zeros + "10 6 1 0.5 "},
      {[] { return std::make_unique<PipeSectionFlyweight>("S", 10, 1); },
       "GUI_Section PIPE_SECTION S" + zeros + "10 1"},
      {[] { return std::make_unique<AngleSectionFlyweight>("S", 10, 6, 1, 1); },
       "GUI_Section ANGLE_SECTION S" + zeros + "10 6 1 1"},
      {[] { return std::make_unique<RectSectionFlyweight>("S", 10, 6); },
       "GUI_Section RECTANGULAR_SECTION S" + zeros + "10 6"},
      {[] { return std::make_unique<ChannelSectionFlyweight>("S", 10, 6, 1, 1); },
       "GUI_Section CHANNEL_SECTION S" + zeros + "10 6 1 1"},
      {[] { return std::make_unique<CircleSectionFlyweight>("S", 2.5); },
       "GUI_Section CIRCLE_SECTION S" + zeros + "2.5 "},
      {[] { return std::make_unique<TeeSectionFlyweight>("S", 10, 6, 1, 1); },
       "GUI_Section TEE_SECTION S" + zeros + "10 6 1 1 "},
      {[] { return std::make_unique<FiberSectionFlyweight>("S", 1, 2, 3); },
       "GUI_Section FIBER_SECTION S" + zeros + "100 100"},
  };
  for (const Case& c : cases) {
    auto s = c.make();
    auto lines = Lines(Written(*s));
    ASSERT_EQ(lines.size(), 4u) << c.line;
    EXPECT_EQ(lines[0], c.line);
    EXPECT_EQ(lines[1], "GUI_SECTION_PROPERTY_FACTOR S 1 1 1 1 1 1 1 1 ");
    EXPECT_EQ(lines[2], "GUI_SECTION_DISPLAY_COLOR S 0  1  1  ");
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the property values to other tests.
    EXPECT_EQ(lines[3].rfind("Section  BCSection03 S" + zeros, 0), 0u) << lines[3];
    EXPECT_EQ(lines[3].back(), ' ');
  }
}

TEST_F(SectionShapesTest, ColourAndFactorsAreWrittenAsStored) {
  CircleSectionFlyweight s("O", 2);
  s.Color = {0.25f, 0.5f, 1.0f / 3.0f};
  s.Factors = {2, 1, 1, 1, 1, 1, 1, 0.5};
  auto lines = Lines(Written(s));
  EXPECT_EQ(lines[1], "GUI_SECTION_PROPERTY_FACTOR O 2 1 1 1 1 1 1 0.5 ");
  EXPECT_EQ(lines[2], "GUI_SECTION_DISPLAY_COLOR O 0.25  0.5  0.333333  ");
  // The area pi is doubled to 6.28319 and the last shear area halved from 2.82743 to 1.41372; the
  // six values between keep a factor of one.
  EXPECT_EQ(lines[3],
            "Section  BCSection03 O 0 0 0 0 0 0 0 0 0 0 6.28319 0.785398 0.785398 1.5708 "
            "0.785398 0.785398 2.82743 1.41372 ");
}

// ---- outlines --------------------------------------------------------------------

TEST_F(SectionShapesTest, OutlineSegmentsPerKind) {
  struct Case {
    std::function<std::unique_ptr<SectionFlyweight>()> make;
    std::size_t points;
  };
  const std::vector<Case> cases = {
      {[] { return std::make_unique<IShapeSectionFlyweight>("S", 10, 6, 2, 0.5, 4, 1); }, 24},
      {[] { return std::make_unique<BoxSectionFlyweight>("S", 10, 6, 1, 0.5); }, 8},
      {[] { return std::make_unique<PipeSectionFlyweight>("S", 10, 1); }, 42},
      {[] { return std::make_unique<AngleSectionFlyweight>("S", 10, 6, 1, 1); }, 12},
      {[] { return std::make_unique<RectSectionFlyweight>("S", 10, 6); }, 8},
      {[] { return std::make_unique<ChannelSectionFlyweight>("S", 10, 6, 1, 1); }, 16},
      {[] { return std::make_unique<CircleSectionFlyweight>("S", 2); }, 42},
      {[] { return std::make_unique<TeeSectionFlyweight>("S", 10, 6, 1, 1); }, 16},
      {[] { return std::make_unique<FiberSectionFlyweight>("S", 1, 2, 3); }, 8},
      {[] { return std::make_unique<DbChannelSectionFlyweight>("S", 10, 6, 1, 0.5, 1); }, 0},
      {[] { return std::make_unique<BCSectionFlyweight>("S", 1, 1, 1, 1, 1, 1, 1, 1); }, 0},
  };
  for (const Case& c : cases) {
    auto s = c.make();
    EXPECT_EQ(s->OutlineV.size(), c.points) << s->GetType();
    EXPECT_EQ(s->OutlineH.size(), c.points) << s->GetType();
    // Closed polygons: every segment ends where the next one starts.
    if (s->GetType() == "CIRCLE_SECTION" || s->GetType() == "PIPE_SECTION" || c.points == 0)
      continue;
    // Odd indices are segment ends and even ones starts. With 8 points, ends 1, 3 and 5 are
    // compared with starts 2, 4 and 6; the last end, 7, is compared with the first start after the
    // loop.
    for (std::size_t i = 1; i + 1 < c.points; i += 2) {
      std::size_t next = (i + 1) % c.points;
      EXPECT_FLOAT_EQ(s->OutlineH[i], s->OutlineH[next]) << s->GetType();
      EXPECT_FLOAT_EQ(s->OutlineV[i], s->OutlineV[next]) << s->GetType();
    }
    EXPECT_FLOAT_EQ(s->OutlineH.back(), s->OutlineH.front());
    EXPECT_FLOAT_EQ(s->OutlineV.back(), s->OutlineV.front());
  }
}

TEST_F(SectionShapesTest, IShapeOutlineFollowsItsCorners) {
  // Segment k holds corner k at index 2k and corner k + 1 at 2k + 1. Index 3 is therefore corner
  // 2, at half the web of 0.5, and indices 10 and 11 are corners 5 and 6.
  IShapeSectionFlyweight s("I", 10, 6, 2, 0.5, 4, 1);
  // Corners 0..2 and the bottom flange's edge (corner 5 to 6).
  EXPECT_FLOAT_EQ(s.OutlineH[0], 3);
  EXPECT_FLOAT_EQ(s.OutlineV[0], 5);
  EXPECT_FLOAT_EQ(s.OutlineH[1], 3);
  EXPECT_FLOAT_EQ(s.OutlineV[1], 3);
  EXPECT_FLOAT_EQ(s.OutlineH[3], 0.25f);
  EXPECT_FLOAT_EQ(s.OutlineH[10], 2);
  EXPECT_FLOAT_EQ(s.OutlineV[10], -5);
  EXPECT_FLOAT_EQ(s.OutlineH[11], -2);
}

TEST_F(SectionShapesTest, CircleOutlineHasTwentyOneChordsAndOverlapsItsStart) {
  CircleSectionFlyweight s("O", 4);
  ASSERT_EQ(s.OutlineH.size(), 42u);
  EXPECT_NEAR(s.OutlineH[0], 2 * std::cos(-3.14159f), 1e-6);
  EXPECT_NEAR(s.OutlineV[0], 2 * std::sin(-3.14159f), 1e-6);
  // The points lie on the circle itself, so the chords run slightly inside it.
  for (std::size_t i = 0; i < s.OutlineH.size(); ++i)
    EXPECT_NEAR(std::hypot(s.OutlineH[i], s.OutlineV[i]), 2, 1e-5);
  // The last chord ends past the start angle (angle -3.14159 + 21 * 0.314).
  const double endAngle = std::atan2(s.OutlineV.back(), s.OutlineH.back());
  // The end angle is about 3.4524, outside the range of atan2, so a full turn is taken off to give
  // -2.8308. The overlap with the start is about 0.311 radian.
  EXPECT_NEAR(endAngle, -3.14159 + 0.314 * 21 - 2 * kPi, 1e-4);
}

// ---- degenerate dimensions -------------------------------------------------------

bool HasNonFinite(const std::string& text) {
  // Lower-cased first, so that any spelling of infinity or not-a-number is found. The search
  // covers the tags as well, so a tag containing "inf" or "nan" would count as a hit.
  std::string lower = text;
  // The character is taken as unsigned because tolower is undefined for negative values other than
  // EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find("inf") != std::string::npos || lower.find("nan") != std::string::npos;
}

TEST_F(SectionShapesTest, DegenerateDimensionsGiveFiniteProperties) {
  std::vector<std::unique_ptr<SectionFlyweight>> shapes;
  shapes.push_back(std::make_unique<RectSectionFlyweight>("R", 0, 5));
  shapes.push_back(std::make_unique<RectSectionFlyweight>("R", 5, 0));
  shapes.push_back(std::make_unique<RectSectionFlyweight>("R", 0, 0));
  shapes.push_back(std::make_unique<IShapeSectionFlyweight>("I", 0, 0, 0, 0, 0, 0));
  shapes.push_back(std::make_unique<IShapeSectionFlyweight>("I", 2, 1, 1, 0.5, 1, 1));  // no web
  // No web either, but t3 - tf - tfb leaves a rounding error of a web.
  shapes.push_back(std::make_unique<IShapeSectionFlyweight>("I", 0.3, 1, 0.1, 0.5, 1, 0.2));
  shapes.push_back(std::make_unique<BoxSectionFlyweight>("B", 10, 6, 0, 0));
  shapes.push_back(std::make_unique<BoxSectionFlyweight>("B", 0, 0, 0, 0));
  shapes.push_back(std::make_unique<PipeSectionFlyweight>("P", 0, 0));
  shapes.push_back(std::make_unique<AngleSectionFlyweight>("L", 0, 0, 0, 0));
  shapes.push_back(std::make_unique<ChannelSectionFlyweight>("C", 0, 0, 0, 0));
  shapes.push_back(std::make_unique<CircleSectionFlyweight>("O", 0));
  shapes.push_back(std::make_unique<TeeSectionFlyweight>("T", 0, 0, 0, 0));
  // The flange thickness equals the whole depth, so the stem has zero height.
  shapes.push_back(std::make_unique<TeeSectionFlyweight>("T", 10, 6, 10, 1));  // no stem
  shapes.push_back(std::make_unique<DbChannelSectionFlyweight>("D", 0, 0, 0, 0, 0));
  // The gap takes up the full width of 2, which leaves nothing for either channel.
  shapes.push_back(std::make_unique<DbChannelSectionFlyweight>("D", 10, 2, 1, 0.5, 2));
  for (const auto& s : shapes) {
    for (double p : s->Properties) EXPECT_TRUE(std::isfinite(p)) << s->GetTag();
    std::string text = Written(*s);
    EXPECT_FALSE(HasNonFinite(text)) << text;
  }
  // Ten zeros for the slots and the surface, then eight zero properties. A negative zero would
  // print as "-0" and fail.
  EXPECT_EQ(Lines(Written(*shapes[0]))[3],
            "Section  BCSection03 R 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 ");
}

// ---- entered-property kinds --------------------------------------------------------

TEST_F(SectionShapesTest, EnteredPropertySectionWritesOneLine) {
  MaterialFlyweight* steel = Material("STEEL");
  BCSectionFlyweight s("S1", 1, 2, 3, 4, 5, 6, 7, 8);
  s.SetMaterial(steel);
  s.Factors = {2, 2, 2, 2, 2, 2, 2, 2};  // never written, never applied
  // The main material comes first, then the surface, then the eight values unscaled: with the
  // factors of 2 applied they would read 2 to 16.
  EXPECT_EQ(Written(s), "Section BCSection S1 STEEL 0 1 2 3 4 5 6 7 8 \n");
  EXPECT_EQ(s.Color, (std::array<float, 3>{0, 0, 0}));
}

TEST_F(SectionShapesTest, SecondKindWritesItsFiveSlots) {
  MaterialFlyweight* mz = Material("MZ");
  MaterialFlyweight* pt = Material("PT");
  auto* surface = new SteelInteractionSurface("PM", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
  ASSERT_TRUE(surfaces->AddSurface(surface));
  BCSectionSecondFlyweight s("S2", 1.5, 2, 3, 4, 5, 6, 7, 8);
  s.SetMaterialMz(mz);
  s.SetMaterialPT(pt);
  s.SetInteractionSurface(surface);
  // The slots are written as Mz, My, Vy, Vz and PT, followed by the surface. Empty ones print 0,
  // so the values keep their positions.
  EXPECT_EQ(Written(s), "Section BCSection02 S2 MZ 0 0 0 PT PM 1.5 2 3 4 5 6 7 8 \n");
  // Setting null empties the slot and also ends the use, so the material's count returns to zero.
  s.SetMaterialMz(nullptr);
  EXPECT_EQ(mz->SectionUserCount(), 0);
  EXPECT_EQ(s.GetMaterialMz(), nullptr);
}

TEST_F(SectionShapesTest, ThirdKindWritesTheNineHingeSlots) {
  MaterialFlyweight* a = Material("A");
  MaterialFlyweight* b = Material("B");
  BCSectionThirdFlyweight s("S3", 1, 2, 3, 4, 5, 6, 7, 8);
  s.SetMaterialMzJ(a);
  s.SetMaterialVzI(b);
  s.SetMaterial(b);  // the main material is not part of this record
  // MzJ is the second slot and VzI the seventh; the last zero before the values is the surface.
  EXPECT_EQ(Written(s), "Section BCSection03 S3 0 A 0 0 0 0 B 0 0 0 1 2 3 4 5 6 7 8 \n");
}

TEST_F(SectionShapesTest, EnteredValuesAreStoredUncheckedAndNotRecomputed) {
  BCSectionThirdFlyweight s("S3", -1, 0, 3, 4, 5, 6, 7, 8);
  // Does nothing for this kind, so the negative area and the zero Iz come through unchanged.
  s.ComputeProperties();
  EXPECT_EQ(s.Properties, (SectionProperties{-1, 0, 3, 4, 5, 6, 7, 8}));
  EXPECT_TRUE(s.OutlineV.empty());
}

// ---- double channel and fiber section -----------------------------------------------

TEST_F(SectionShapesTest, DoubleChannelCountsOnlyMaterial) {
  DbChannelSectionFlyweight s("D", 10, 6, 1, 0.5, 1);
  const double J = 2 * TC(9, 0.5) * 9 * 0.125 + 4 * TC(2.5, 1) * 2.5;
  // Overall width 6 less the gap of 1 leaves channels 2.5 wide, each with an area of 25 - 2 * 8 =
  // 9. Iy = 10 * (216 - 1) / 12 - 8 * (216 - 8) / 12 = 40.5, which has the webs next to the gap
  // and the hollows facing outwards.
  ExpectProperties(s, {18, 246, 40.5, J, 49.2, 13.5, 10, 10});
  EXPECT_EQ(s.Color, (std::array<float, 3>{0, 0, 0}));
}

TEST_F(SectionShapesTest, DoubleChannelWritesTwoLinesWithItsMainMaterialOnly) {
  MaterialFlyweight* hinge = Material("HINGE");
  DbChannelSectionFlyweight s("D", 10, 6, 1, 0.5, 1);
  // The hinge slots can be filled on this kind, but its records have no place for them, so the
  // name must not appear anywhere in the text.
  s.SetMaterialMzI(hinge);
  s.SetMaterialPT(hinge);
  std::string text = Written(s);
  auto lines = Lines(text);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "GUI_Section DbChannelSection D 0 0 10 6 1 0.5 1");
  EXPECT_EQ(lines[1].rfind("Section BCSection  D 0 0 18 246 40.5 ", 0), 0u) << lines[1];
  EXPECT_NE(lines[1].find(" 49.2 13.5 10 10 "), std::string::npos) << lines[1];
  EXPECT_EQ(text.find("HINGE"), std::string::npos);

  s.SetMaterial(Material("STEEL"));
  s.Factors.assign(8, 0.5);  // not applied
  lines = Lines(Written(s));
  EXPECT_EQ(lines[0], "GUI_Section DbChannelSection D STEEL 0 10 6 1 0.5 1");
  // The values are the same as before, 18, 246 and 40.5, although the factors are now 0.5.
  EXPECT_EQ(lines[1].rfind("Section BCSection  D STEEL 0 18 246 40.5 ", 0), 0u) << lines[1];
}

TEST_F(SectionShapesTest, FiberSectionWritesLikeAHundredByHundredRectangle) {
  FiberSectionFlyweight fiber("F", 7, 1, 20);
  Fiber f1("1", 0.5f, 1.5f, 2.5f, "CONC");
  // The section stores the address of a local fiber. Adding it changes neither the properties nor
  // the text, which stay those of the full 100 by 100 rectangle.
  fiber.Fibers["1"] = &f1;
  RectSectionFlyweight rect("F", 100, 100);
  EXPECT_EQ(fiber.Properties, rect.Properties);
  EXPECT_EQ(fiber.GetType(), "FIBER_SECTION");
  EXPECT_EQ(fiber.RecordNumbers, (std::array<int, 3>{7, 1, 20}));
  EXPECT_EQ(fiber.OutlineV, rect.OutlineV);
  std::string fromFiber = Written(fiber);
  std::string fromRect = Written(rect);
  // Nineteen is the length of "RECTANGULAR_SECTION". With the type name swapped, the two records
  // must agree to the last character.
  fromRect.replace(fromRect.find("RECTANGULAR_SECTION"), 19, "FIBER_SECTION");
  EXPECT_EQ(fromFiber, fromRect);
  EXPECT_EQ(fromFiber.find("CONC"), std::string::npos);
  EXPECT_EQ(f1.FiberTag, "1");
  EXPECT_EQ(f1.Values, (std::array<float, 3>{0.5f, 1.5f, 2.5f}));
  EXPECT_EQ(f1.MaterialName, "CONC");
}

}  // namespace
