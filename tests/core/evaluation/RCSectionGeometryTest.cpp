/*
 * Checks the numbers and outlines that each section kind derives from its dimensions, against
 * values worked out by hand. Constructors compute both at once, so most tests build a section and
 * read its Properties, OutlineV and OutlineH directly. Properties hold eight values in a fixed
 * order: area, Iz, Iy, J, Sz, Sy and two shear areas. An outline is a flat list of point pairs,
 * which Segments turns into line segments so that ExpectClosed can follow them round.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/evaluation/RCTestSupport.h"
#include "evaluation/RCBRICKWALLSection.h"
#include "evaluation/RCCIRCLESection.h"
#include "evaluation/RCRectangularSection.h"
#include "evaluation/RCSHEARWALLSection.h"
#include "evaluation/RCSWSection.h"
#include "evaluation/RCTeeSection.h"

namespace {

using RCSectionGeometryTest = SectionFixture;
using Segment = std::pair<std::pair<float, float>, std::pair<float, float>>;

// Outline segments as ((w, d), (w, d)) pairs.
std::vector<Segment> Segments(const SectionFlyweight& s) {
  // Points 2k and 2k + 1 form segment k, so a corner shared by two segments is stored twice.
  // Writing the bound as i + 1 < size keeps an empty outline from wrapping the unsigned size below
  // zero.
  std::vector<Segment> segments;
  for (std::size_t i = 0; i + 1 < s.OutlineV.size(); i += 2)
    segments.push_back({{s.OutlineH[i], s.OutlineV[i]}, {s.OutlineH[i + 1], s.OutlineV[i + 1]}});
  return segments;
}

// Each segment starts where the one before ends; the last ends at the first.
void ExpectClosed(const SectionFlyweight& s) {
  // An ASSERT in this helper leaves the helper alone and the calling test goes on. The check for
  // an empty list is needed because the loop would otherwise pass without comparing anything.
  ASSERT_EQ(s.OutlineH.size(), s.OutlineV.size());
  auto seg = Segments(s);
  ASSERT_FALSE(seg.empty());
  for (std::size_t k = 0; k < seg.size(); ++k)
    EXPECT_EQ(seg[k].second, seg[(k + 1) % seg.size()].first) << "segment " << k;
}

void ExpectProperties(const SectionFlyweight& s, const std::vector<double>& expected,
                      double relative) {
  // The tolerance is relative to each expected value: 1500 with 1e-7 allows a difference of
  // 0.00015. An expected zero therefore has to be met exactly.
  ASSERT_EQ(s.Properties.size(), 8u);
  for (std::size_t k = 0; k < 8; ++k)
    EXPECT_NEAR(s.Properties[k], expected[k], std::abs(expected[k]) * relative) << "property " << k;
}

TEST_F(RCSectionGeometryTest, RectangleProperties) {
  RCRectangularSection c1("C1", 50, 30, 210);
  // For a depth of 50 and a width of 30, Iz = 30 * 50^3 / 12 = 312500 and Sz = 312500 / 25 =
  // 12500, while Iy = 112500 gives Sy = 112500 / 15 = 7500. The last two are 5/6 of the area,
  // 1250.
  ExpectProperties(
      c1, {1500, 30.0 * 125000 / 12, 50.0 * 27000 / 12, 281719.6, 12500, 7500, 1250, 1250}, 1e-7);
  EXPECT_EQ(c1.A_g, 1500.0f);
  EXPECT_EQ(c1.I_g, 312500.0f);

  // Turned: the same J, Iz and Iy swapped.
  RCRectangularSection turned("C2", 30, 50, 210);
  // J depends on the longer and the shorter side, not on which of them is the depth, so turning
  // the section must not change it.
  EXPECT_DOUBLE_EQ(turned.Properties[SectionProperty::J], c1.Properties[SectionProperty::J]);
  EXPECT_DOUBLE_EQ(turned.Properties[SectionProperty::Iz], c1.Properties[SectionProperty::Iy]);
  EXPECT_DOUBLE_EQ(turned.Properties[SectionProperty::Sy], c1.Properties[SectionProperty::Sz]);

  RCRectangularSection square("C3", 40, 40, 210);
  EXPECT_NEAR(square.Properties[SectionProperty::J], 360106.7, 0.1);

  // Four segments from (a, b) around the rectangle.
  EXPECT_EQ(Segments(c1), (std::vector<Segment>{{{15, 25}, {15, -25}},
                                                {{15, -25}, {-15, -25}},
                                                {{-15, -25}, {-15, 25}},
                                                {{-15, 25}, {15, 25}}}));
}

TEST_F(RCSectionGeometryTest, CircleProperties) {
  RCCIRCLESection c("D40", 40, 210);
  // With radius 20 the area is pi * 400 and Iz is pi * 160000 / 4; J is twice Iz, the moduli are
  // Iz / 20 and the shear areas are 0.9 of the area.
  ExpectProperties(
      c, {1256.637, 125663.7, 125663.7, 251327.4, 6283.185, 6283.185, 1130.973, 1130.973}, 1e-6);
  EXPECT_FLOAT_EQ(c.A_g, 1256.637f);
  EXPECT_FLOAT_EQ(c.I_g, 125663.7f);
  EXPECT_EQ(c.OutlineV.size(), 42u);
  EXPECT_EQ(c.OutlineH.size(), 42u);
  for (std::size_t i = 0; i < 42; ++i)
    EXPECT_NEAR(std::hypot(c.OutlineV[i], c.OutlineH[i]), 20.0, 1e-4);
}

TEST_F(RCSectionGeometryTest, OneWingColumnPropertiesAndOutlines) {
  // The direction mirrors the outline and must leave the properties alone. Column and wing have
  // 2400 each, with centroids 30 and 7.5 below the top, so the common one lies at 18.75 and the
  // far edge at 60 - 18.75 = 41.25. Sideways the centroid is 70 from the column's outer face,
  // which leaves 200 - 70 = 130 for Sy.
  for (int direction : {0, 1}) {
    SCOPED_TRACE(direction);
    RCSWSection w("W" + std::to_string(direction), 60, 200, 15, 40, 210, direction);
    ExpectProperties(
        w, {4800, 1372500, 17440000, 920534, 1372500 / 41.25, 17440000.0 / 130, 2100, 2700}, 1e-6);
    EXPECT_EQ(w.A_g, 4800.0f);
    EXPECT_EQ(w.I_g, 1372500.0f);
    ExpectClosed(w);
  }
  // Outline coordinates are measured from the middle of the 200 by 60 box and not from the
  // centroid. Direction 0 puts the column at the negative end, from -100 to -60; direction 1 puts
  // it between 60 and 100.
  RCSWSection plus("P", 60, 200, 15, 40, 210, 0);
  EXPECT_EQ(Segments(plus), (std::vector<Segment>{{{100, 30}, {100, 15}},
                                                  {{100, 15}, {-60, 15}},
                                                  {{-60, 15}, {-60, -30}},
                                                  {{-60, -30}, {-100, -30}},
                                                  {{-100, -30}, {-100, 30}},
                                                  {{-100, 30}, {100, 30}}}));
  RCSWSection minus("M", 60, 200, 15, 40, 210, 1);
  EXPECT_EQ(Segments(minus), (std::vector<Segment>{{{100, 30}, {100, -30}},
                                                   {{100, -30}, {60, -30}},
                                                   {{60, -30}, {60, 15}},
                                                   {{60, 15}, {-100, 15}},
                                                   {{-100, 15}, {-100, 30}},
                                                   {{-100, 30}, {100, 30}}}));
}

TEST_F(RCSectionGeometryTest, TwoWingColumnPropertiesAndOutline) {
  // Splitting the wing into two halves of 80 moves area sideways but not in depth, so the area and
  // Iz equal those of the one-wing column. Iy is smaller because the section is now symmetric, and
  // Sy divides it by half the width: 10240000 / 100.
  RCTeeSection t("T", 60, 200, 15, 40, 210);
  ExpectProperties(t, {4800, 1372500, 10240000, 664471, 1372500 / 41.25, 102400, 2400, 2500}, 1e-6);
  EXPECT_EQ(t.I_g, 1372500.0f);
  ExpectClosed(t);
  auto seg = Segments(t);
  // A T has eight corners and so eight segments. The two picked out below are the right face of
  // the stem and the underside of the left wing.
  ASSERT_EQ(seg.size(), 8u);
  EXPECT_EQ(seg[2], (Segment{{20, 15}, {20, -30}}));
  EXPECT_EQ(seg[5], (Segment{{-20, 15}, {-100, 15}}));
}

TEST_F(RCSectionGeometryTest, ShearWallProperties) {
  RCSHEARWALLSection wall("S", 300, 40, 40, 20, 40, 40, 280);
  const double Iz = 72253333.333333;
  // The area is two end elements of 1600 and a web of 220 * 20 = 4400. The shear areas are 300 *
  // 20 = 6000 along the wall and 5/6 of the end elements' 3200 across it.
  ExpectProperties(
      wall,
      {7600, Iz, 2 * 40.0 * 64000 / 12 + 220.0 * 8000 / 12, wall.Properties[SectionProperty::J],
       Iz / 150, wall.Properties[SectionProperty::Iy] / 20, 6000, 2666.6666667},
      1e-9);
  EXPECT_EQ(wall.A_g, 7600.0f);
  EXPECT_FLOAT_EQ(wall.I_g, static_cast<float>(Iz));
  ExpectClosed(wall);
  ASSERT_EQ(Segments(wall).size(), 12u);
  // Symmetric about both axes: every point has its mirror images.
  for (std::size_t i = 0; i < wall.OutlineV.size(); ++i) {
    // The partner looked for has both signs flipped, which is the point opposite through the
    // centre: the corner at 20, 150 needs one at -20, -150.
    bool mirrored = false;
    for (std::size_t j = 0; j < wall.OutlineV.size(); ++j)
      mirrored |= wall.OutlineV[j] == -wall.OutlineV[i] && wall.OutlineH[j] == -wall.OutlineH[i];
    EXPECT_TRUE(mirrored) << i;
  }
}

// With unequal boundary elements the centroid takes the web's first moment
// at the middle of the web, so that Iz is the moment of inertia about the
// true centroid (sum of the three rectangles' own and parallel-axis parts).
TEST_F(RCSectionGeometryTest, ShearWallWithUnequalBoundaryElements) {
  RCSHEARWALLSection wall("S", 300, 40, 60, 20, 40, 40, 280);
  const double yBar = 155;  // (270 * 2400 + 20 * 1600 + 140 * 4000) / 8000
  // Width, depth and centre distance of one rectangle, the distance being measured from the
  // negative end of the wall. The web runs from 40 to 240, hence its centre at 140.
  struct Rect {
    double b, h, c;
  };
  double Iz = 0;
  for (Rect r : {Rect{40, 60, 270}, Rect{40, 40, 20}, Rect{20, 200, 140}})
    Iz += r.b * r.h * r.h * r.h / 12 + r.b * r.h * (r.c - yBar) * (r.c - yBar);
  EXPECT_DOUBLE_EQ(wall.Properties[SectionProperty::A], 8000);
  EXPECT_NEAR(wall.Properties[SectionProperty::Iz], Iz, 1e-6 * Iz);
  // The modulus uses the farther edge: 155 to the negative end against 300 - 155 = 145 to the
  // positive one.
  EXPECT_NEAR(wall.Properties[SectionProperty::Sz], Iz / yBar, 1e-6 * Iz / yBar);

  // A negative-end element of another width is drawn that wide.
  RCSHEARWALLSection wide("S2", 300, 40, 40, 20, 60, 40, 280);
  auto seg = Segments(wide);
  EXPECT_EQ(seg[4], (Segment{{30, -110}, {30, -150}}));
  EXPECT_EQ(seg[5], (Segment{{30, -150}, {-30, -150}}));
  EXPECT_EQ(seg[6], (Segment{{-30, -150}, {-30, -110}}));
  // Sy divides by half of the widest part, here 60 / 2 = 30, and not by half of the other
  // element's 40.
  EXPECT_DOUBLE_EQ(wide.Properties[SectionProperty::Sy], wide.Properties[SectionProperty::Iy] / 30);
}

TEST_F(RCSectionGeometryTest, BrickWallStrutAreaAndOutline) {
  RCBRICKWALLSection w1("W1", 20, 100, 200, 0, 3, 2, 0, 0);
  EXPECT_EQ(w1.Properties, (std::vector<double>{400, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(w1.W_b, 100.0f);
  EXPECT_EQ(w1.H_b, 100.0f);
  EXPECT_EQ(w1.OutlineV, (std::vector<float>{50, -50, -50, -50, -50, 50, 50, 50}));
  EXPECT_EQ(w1.OutlineH, (std::vector<float>{10, 10, 10, -10, -10, -10, -10, 10}));
  // Sets the outline's depth to 250, so the first point moves from 50 to 125.
  w1.SetOutlineDepth(250);
  EXPECT_EQ(w1.H_b, 250.0f);
  EXPECT_EQ(w1.OutlineV.front(), 125.0f);
  // The other seven properties keep what they hold.
  w1.Properties[SectionProperty::Iz] = 5;
  w1.thick = 10;
  // Assigning `thick` alone does not update the properties. The recomputation rewrites the area,
  // which falls from 400 to 100 when the thickness is halved, and the 5 planted in Iz shows that
  // the other entries are not cleared.
  w1.ComputeProperties();
  EXPECT_EQ(w1.Properties, (std::vector<double>{100, 5, 0, 0, 0, 0, 0, 0}));
}

// Zero dimensions give zero properties, never infinite or undefined ones.
TEST_F(RCSectionGeometryTest, DegenerateDimensionsGiveFiniteProperties) {
  // Zero sizes put zeros under the divisions for centroids and moduli. Testing with isfinite
  // catches both infinity and NaN. Section "V" is a subtler case: its full width of 40 equals the
  // column's, which leaves a wing of length 40 - 40 = 0 beside a sound column.
  std::vector<std::unique_ptr<SectionFlyweight>> all;
  all.push_back(std::make_unique<RCRectangularSection>("R", 0, 0, 210));
  all.push_back(std::make_unique<RCCIRCLESection>("C", 0, 210));
  all.push_back(std::make_unique<RCSWSection>("W", 0, 0, 0, 0, 210, 0));
  all.push_back(std::make_unique<RCSWSection>("V", 60, 40, 15, 40, 210, 1));  // no wall
  all.push_back(std::make_unique<RCTeeSection>("T", 0, 0, 0, 0, 210));
  all.push_back(std::make_unique<RCSHEARWALLSection>("S", 0, 0, 0, 0, 0, 0, 280));
  all.push_back(std::make_unique<RCBRICKWALLSection>("B", 0, 0, 0, 0, 3, 2, 0, 0));
  for (const auto& s : all)
    for (std::size_t k = 0; k < 8; ++k)
      EXPECT_TRUE(std::isfinite(s->Properties[k])) << s->GetTag() << " property " << k;
}

}  // namespace
