// The torsion constant of every section kind that sums rectangle pieces:
// each piece adds TC(b, t)·b·t³ with its longer side as b and its shorter as
// t, as the rectangle does. The expected values are written by hand, the
// longer side first, in the order in which each kind multiplies; a piece
// longer than thick gives today's figure to the last bit.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SectionTestSupport.h"
#include "evaluation/RCRectangularSection.h"
#include "evaluation/RCSHEARWALLSection.h"
#include "evaluation/RCSWSection.h"
#include "evaluation/RCTeeSection.h"
#include "properties/AngleSectionFlyweight.h"
#include "properties/ChannelSectionFlyweight.h"
#include "properties/DbChannelSectionFlyweight.h"
#include "properties/IShapeSectionFlyweight.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/TeeSectionFlyweight.h"

namespace {

using TorsionConstantTest = SectionFixture;

double TC(double b, double t) {
  return SectionFlyweight::TorsionCoefficient(static_cast<float>(b), static_cast<float>(t));
}
// One piece as the steel shapes and the rectangle multiply: from the left.
double Steel(double b, double t) { return TC(b, t) * b * t * t * t; }
// One piece as the wing columns and walls multiply: the cube of t first.
double Concrete(double b, double t) { return TC(b, t) * b * (t * t * t); }

struct Case {
  const char* name;
  std::function<std::unique_ptr<SectionFlyweight>()> make;
  double J;
};

template <typename Kind, typename... Args>
std::function<std::unique_ptr<SectionFlyweight>()> Make(Args... args) {
  return [=] { return std::make_unique<Kind>(args...); };
}

TEST_F(TorsionConstantTest, EveryPieceTakesItsLongerSideAsB) {
  const Case cases[] = {
      // Rectangle (t3, t2): one piece.
      {"rectangle deep", Make<RectSectionFlyweight>("R", 9.0, 5.0), Steel(9, 5)},
      {"rectangle wide", Make<RectSectionFlyweight>("R", 5.0, 9.0), Steel(9, 5)},
      // Tee (t3, t2, tf, tw): flange t2 × tf, stem (t3 − tf) × tw.
      {"tee", Make<TeeSectionFlyweight>("T", 10.0, 6.0, 1.0, 1.0), Steel(6, 1) + Steel(9, 1)},
      {"tee, stem 2 long and 3 thick", Make<TeeSectionFlyweight>("T", 4.0, 20.0, 2.0, 3.0),
       Steel(20, 2) + Steel(3, 2)},
      {"tee, flange 4 wide and 6 thick", Make<TeeSectionFlyweight>("T", 20.0, 4.0, 6.0, 2.0),
       Steel(6, 4) + Steel(14, 2)},
      // Angle (t3, t2, tf, tw): leg t3 × tw, leg (t2 − tw) × tf.
      {"angle", Make<AngleSectionFlyweight>("L", 10.0, 6.0, 1.0, 1.0), Steel(10, 1) + Steel(5, 1)},
      {"angle, leg 3 long and 4 thick", Make<AngleSectionFlyweight>("L", 10.0, 5.0, 4.0, 2.0),
       Steel(10, 2) + Steel(4, 3)},
      {"angle, leg 3 long and 5 thick", Make<AngleSectionFlyweight>("L", 3.0, 10.0, 1.0, 5.0),
       Steel(5, 3) + Steel(5, 1)},
      // I shape (t3, t2, tf, tw, t2b, tfb): flanges t2 × tf and t2b × tfb,
      // web (t3 − tf − tfb) × tw.
      {"I shape", Make<IShapeSectionFlyweight>("I", 4.16, 4.06, 0.345, 0.28, 4.06, 0.345),
       Steel(4.06, 0.345) + Steel(4.16 - 0.69, 0.28) + Steel(4.06, 0.345)},
      {"I shape, web 2 high and 3 thick", Make<IShapeSectionFlyweight>("I", 10.0, 20.0, 4.0, 3.0, 16.0, 4.0),
       Steel(20, 4) + Steel(3, 2) + Steel(16, 4)},
      {"I shape, flanges 3 wide and 5 thick", Make<IShapeSectionFlyweight>("I", 30.0, 3.0, 5.0, 2.0, 3.0, 5.0),
       Steel(5, 3) + Steel(20, 2) + Steel(5, 3)},
      // Double channel (t3, t2, tf, tw, dis): two webs (t3 − tf) × tw, four
      // flanges (t2 − dis)/2 × tf.
      {"double channel", Make<DbChannelSectionFlyweight>("D", 10.0, 6.0, 1.0, 0.5, 1.0),
       2 * TC(9, 0.5) * 9 * 0.5 * 0.5 * 0.5 + 4 * TC(2.5, 1) * 2.5 * 1 * 1 * 1},
      {"double channel, flanges 1 long and 2 thick", Make<DbChannelSectionFlyweight>("D", 10.0, 5.0, 2.0, 0.5, 3.0),
       2 * TC(8, 0.5) * 8 * 0.5 * 0.5 * 0.5 + 4 * TC(2, 1) * 2 * 1 * 1 * 1},
      // Channel (t3, t2, tf, tw): its own thin-plate sum,
      // (2·b·t³ of a flange + 0.91·b·t³ of the web) / 3.
      {"channel", Make<ChannelSectionFlyweight>("C", 10.0, 6.0, 1.0, 1.0),
       (2 * 5 * 1.0 * 1 * 1 + 0.91 * 10 * 1.0 * 1 * 1) / 3},
      {"channel, flanges 2 long and 3 thick", Make<ChannelSectionFlyweight>("C", 20.0, 5.0, 3.0, 3.0),
       (2 * 3 * 2.0 * 2 * 2 + 0.91 * 20 * 3.0 * 3 * 3) / 3},
      {"channel, web 10 high and 12 thick", Make<ChannelSectionFlyweight>("C", 10.0, 20.0, 2.0, 12.0),
       (2 * 8 * 2.0 * 2 * 2 + 0.91 * 12 * 10.0 * 10 * 10) / 3},
      // Two-wing column (t3, t2, tf, tw, fc'): wall t2 × tf, column below it
      // (t3 − tf) × tw.
      {"two-wing column", Make<RCTeeSection>("T", 60.0, 200.0, 15.0, 40.0, 210.0),
       Concrete(200, 15) + Concrete(45, 40)},
      {"two-wing column, web 30 long and 45 thick", Make<RCTeeSection>("T", 50.0, 180.0, 20.0, 45.0, 210.0),
       Concrete(180, 20) + Concrete(45, 30)},
      // One-wing column (t3, t2, tf, tw, fc', direction): column t3 × tw,
      // wall (t2 − tw) × tf.
      {"one-wing column", Make<RCSWSection>("W", 60.0, 200.0, 15.0, 40.0, 210.0, 0),
       Concrete(60, 40) + Concrete(160, 15)},
      {"one-wing column, column 40 deep and 60 wide",
       Make<RCSWSection>("W", 40.0, 200.0, 15.0, 60.0, 210.0, 1),
       Concrete(60, 40) + Concrete(140, 15)},
      // Shear wall (lw, t2, tf, tw, t2b, tfb, fc'): boundary elements t2 × tf
      // and t2b × tfb, web (lw − tf − tfb) × tw.
      {"shear wall", Make<RCSHEARWALLSection>("S", 300.0, 60.0, 40.0, 20.0, 50.0, 30.0, 280.0),
       Concrete(60, 40) + Concrete(230, 20) + Concrete(50, 30)},
      {"shear wall, boundary elements longer than wide",
       Make<RCSHEARWALLSection>("S", 300.0, 40.0, 60.0, 20.0, 30.0, 50.0, 280.0),
       Concrete(60, 40) + Concrete(190, 20) + Concrete(50, 30)},
      // Rectangular column: the rectangle's one piece.
      {"rectangular column", Make<RCRectangularSection>("C", 30.0, 50.0, 210.0), Steel(50, 30)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto section = c.make();
    EXPECT_EQ(section->Properties[SectionProperty::J], c.J);
  }
}

// A school building's two-wing column: the column below the wall band is
// 30 long and 45 thick, so 45 is its b.
TEST_F(TorsionConstantTest, TwoWingColumnOfTheSchoolBuilding) {
  RCTeeSection column("T", 50, 180, 20, 45, 210);
  EXPECT_NEAR(column.Properties[SectionProperty::J], 684074, 0.5);
}

// A piece that is no rectangle: of no length it adds nothing; of a negative
// length (parts that overlap) it adds a small negative amount, with its
// coefficient in range, rather than an overflowed or sign-flipped one.
TEST_F(TorsionConstantTest, DegeneratePiecesStayFiniteAndKeepTheirSign) {
  EXPECT_EQ(SectionFlyweight::RectangleTorsion(0, 3), 0.0);
  EXPECT_EQ(SectionFlyweight::RectangleTorsion(3, 0), 0.0);
  EXPECT_EQ(SectionFlyweight::RectangleTorsion(0, 0), 0.0);
  EXPECT_EQ(SectionFlyweight::RectangleTorsion(-0.1, 1), TC(1, -0.1) * 1 * -0.1 * -0.1 * -0.1);
  EXPECT_LT(SectionFlyweight::RectangleTorsion(-0.1, 1), 0.0);
  EXPECT_GT(SectionFlyweight::RectangleTorsion(-0.1, 1), -0.001);
  EXPECT_EQ(SectionFlyweight::RectangleTorsion(-5, 1), Steel(-5, 1));
  // A web of rounding-error height adds nothing worth a digit.
  EXPECT_LT(std::abs(SectionFlyweight::RectangleTorsion(2.7e-17, 0.5)), 1e-40);

  // A tee whose flange is thicker than its depth: the stem of -0.1 takes a
  // little off the flange's share.
  TeeSectionFlyweight tee("T", 10, 6, 10.1, 1);
  const double flange = Steel(10.1, 6);
  const double stem = 10 - 10.1;
  EXPECT_EQ(tee.Properties[SectionProperty::J], flange + TC(1, stem) * 1 * stem * stem * stem);
  EXPECT_LT(tee.Properties[SectionProperty::J], flange);
  EXPECT_GT(tee.Properties[SectionProperty::J], flange - 0.001);
}

}  // namespace
