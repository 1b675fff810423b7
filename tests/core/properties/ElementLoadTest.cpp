/*
 * Checks how point, uniform and user-defined loads turn into the twelve fixed-end forces of a line
 * element, how they are written as records, and how a composite combines them. Small helpers build
 * a geometry and single loads; one runs a load into an empty target and another compares the
 * result entry by entry. Parts go into a composite as raw pointers from release(), so the
 * composite owns them until a merge or another AddLoad moves them, or RemoveLoad gives them back.
 * A composite's summed forces come from UpdateFixedEndForces and its diagram from the Build
 * methods, so these must run before either is read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/LineElement.h"
#include "properties/CompositeElementLoad.h"
#include "properties/PointElementLoad.h"
#include "properties/UDefineFEFElementLoad.h"
#include "properties/UniformElementLoad.h"
#include "support/ModelFixture.h"

namespace {

using Forces = std::vector<double>;

// An element from end i to end j with the axes the line element gives it.
ElementGeometry Geometry(double dx, double dy, double dz, double angle = 0) {
  // The length goes both into the axes and into the geometry, so the two always agree: (3, 3, 0)
  // gives √18, about 4.243.
  double length = std::sqrt(dx * dx + dy * dy + dz * dz);
  LocalAxes axes = LineElement::ComputeLocalAxes(angle, length, dx, dy, dz);
  return ElementGeometry{length, axes.x, axes.y, axes.z};
}

// The position is a fraction of the length counted from end i, not a distance: 0.25 on an element
// of length 4 puts the load 1 from end i.
std::unique_ptr<PointElementLoad> Point(const std::string& dir, float p, float a,
                                        const std::string& lc = "DL") {
  auto load = std::make_unique<PointElementLoad>(lc);
  load->direction = dir;
  load->value = p;
  load->position = a;
  return load;
}

// The value is a load per unit of length, so the total grows with the element: 2 on length 3 makes
// 6, and each end takes 3.
std::unique_ptr<UniformElementLoad> Uniform(const std::string& dir, float w,
                                            const std::string& lc = "DL") {
  auto load = std::make_unique<UniformElementLoad>(lc);
  load->direction = dir;
  load->value = w;
  return load;
}

// This kind carries its end forces itself, in the order three forces and three moments at end i,
// then the same at end j. The helper sets no value, and the list may be empty.
std::unique_ptr<UDefineFEFElementLoad> User(const std::string& dir, Forces values) {
  auto load = std::make_unique<UDefineFEFElementLoad>("DL");
  load->direction = dir;
  load->fixedEndForces = std::move(values);
  return load;
}

// Starts from an empty target, which the load has to grow to twelve entries. The check is
// EXPECT_TRUE because gtest's ASSERT macros return without a value and so cannot stand in a
// function that returns one.
Forces Compute(const ElementLoad& load, const ElementGeometry& g) {
  Forces target;
  EXPECT_TRUE(load.ComputeFixedEndForces(g, target));
  return target;
}

// The size check is an ASSERT so that the loop never indexes past a shorter result. It leaves only
// this helper; the calling test goes on.
void ExpectNear(const Forces& actual, const Forces& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-9) << "entry " << i;
}

class ElementLoadTest : public ModelFixture {};

// --- fixed-end forces -------------------------------------------------------

TEST_F(ElementLoadTest, PointLoadInLocalDirectionsGivesFixedEndReactions) {
  ElementGeometry g = Geometry(4, 0, 0);
  // Entries 0 to 2 are forces and 3 to 5 moments at end i, 6 to 11 the same at end j. They are
  // reactions, so a positive load gives negative forces. A load along z bends about y with moment
  // signs opposite to those that a load along y gives about z.
  struct Case {
    const char* dir;
    float p, a;
    Forces expected;
  } cases[] = {
      {kLoadDirLY, 10, 0.5f, {0, -5, 0, 0, 0, -5, 0, -5, 0, 0, 0, 5}},
      {kLoadDirLZ, 10, 0.5f, {0, 0, -5, 0, 5, 0, 0, 0, -5, 0, -5, 0}},
      {kLoadDirLX, 10, 0.25f, {-7.5, 0, 0, 0, 0, 0, -2.5, 0, 0, 0, 0, 0}},
      // All of the load at one end: that end takes it, no end moments.
      {kLoadDirLY, 10, 0.0f, {0, -10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {kLoadDirLY, 10, 1.0f, {0, 0, 0, 0, 0, 0, 0, -10, 0, 0, 0, 0}},
      // a = 0.25, b = 0.75, L = 4: Fy i = -10·0.5625·1.5, Mz i = -10·0.25·0.5625·4.
      {kLoadDirLY, 10, 0.25f, {0, -8.4375, 0, 0, 0, -5.625, 0, -1.5625, 0, 0, 0, 1.875}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.dir) + " a=" + std::to_string(c.a));
    ExpectNear(Compute(*Point(c.dir, c.p, c.a), g), c.expected);
  }
}

TEST_F(ElementLoadTest, UniformLoadInLocalDirections) {
  ElementGeometry g = Geometry(3, 0, 0);
  // With w = 2 and L = 3 each end force is wL/2 = 3 and each end moment wL²/12 = 1.5. The axial
  // load has no moments.
  ExpectNear(Compute(*Uniform(kLoadDirLZ, 2), g), {0, 0, -3, 0, 1.5, 0, 0, 0, -3, 0, -1.5, 0});
  ExpectNear(Compute(*Uniform(kLoadDirLY, 2), g), {0, -3, 0, 0, 0, -1.5, 0, -3, 0, 0, 0, 1.5});
  ExpectNear(Compute(*Uniform(kLoadDirLX, 2), g), {-3, 0, 0, 0, 0, 0, -3, 0, 0, 0, 0, 0});
}

TEST_F(ElementLoadTest, GravityOnBeamActsAlongLocalYAndOnColumnAxially) {
  // A beam along X: local y is global Y, so gravity is LOAD_DIR_LY with -v.
  ElementGeometry beam = Geometry(4, 0, 0);
  // The comparisons below only mean something if local y really is global Y, so the test stops
  // here when the axes differ.
  ASSERT_NEAR(beam.y[1], 1.0, 1e-12);
  ExpectNear(Compute(*Uniform(kLoadDirGravity, 2.5f), beam),
             Compute(*Uniform(kLoadDirLY, -2.5f), beam));
  ExpectNear(Compute(*Point(kLoadDirGravity, 10, 0.25f), beam),
             Compute(*Point(kLoadDirLY, -10, 0.25f), beam));
  // Upward global Y on the beam of the saved-file example.
  ExpectNear(Compute(*Uniform(kLoadDirGY, 2.5f), beam),
             {0, -5, 0, 0, 0, -40.0 / 12, 0, -5, 0, 0, 0, 40.0 / 12});

  // A column from bottom to top: only axial forces, pushing down on both ends.
  ElementGeometry column = Geometry(0, 3, 0);
  // Local x points up the column, so gravity is a negative axial load and its reactions are
  // positive: 2·3/2 = 3 at each end. The point load at 0.25 splits by lever arm into 10·0.75 = 7.5
  // at the bottom and 2.5 at the top.
  ExpectNear(Compute(*Uniform(kLoadDirGravity, 2), column), {3, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0});
  ExpectNear(Compute(*Point(kLoadDirGravity, 10, 0.25f), column),
             {7.5, 0, 0, 0, 0, 0, 2.5, 0, 0, 0, 0, 0});
}

TEST_F(ElementLoadTest, GlobalLoadOnInclinedMemberSplitsIntoLocalParts) {
  // GX on a brace at 45° in the XY plane: half along x, the rest along y.
  ElementGeometry g = Geometry(3, 3, 0);
  Forces sum = Compute(*Uniform(kLoadDirLX, 2 * g.x[0]), g);
  // The target already holds twelve values, so this call and the next add to them.
  Uniform(kLoadDirLY, 2 * g.y[0])->ComputeFixedEndForces(g, sum);
  Uniform(kLoadDirLZ, 2 * g.z[0])->ComputeFixedEndForces(g, sum);
  Forces global = Compute(*Uniform(kLoadDirGX, 2), g);
  // The tolerance is wider than in ExpectNear because the projected values, such as 2·0.7071, are
  // rounded to float when passed to Uniform, while the geometry works in double.
  for (std::size_t i = 0; i < 12; ++i) EXPECT_NEAR(global[i], sum[i], 1e-6) << i;
  // Rules out a match made of zeros on both sides: the load must reach both the axial and the
  // transverse entry.
  EXPECT_NE(global[0], 0);
  EXPECT_NE(global[1], 0);
}

TEST_F(ElementLoadTest, ComputingAddsIntoTheTargetInEitherOrder) {
  ElementGeometry g = Geometry(4, 0, 0);
  auto p = Point(kLoadDirLY, 10, 0.5f);
  auto w = Uniform(kLoadDirLY, 2);
  Forces pw, wp;
  p->ComputeFixedEndForces(g, pw);
  w->ComputeFixedEndForces(g, pw);
  w->ComputeFixedEndForces(g, wp);
  p->ComputeFixedEndForces(g, wp);
  ExpectNear(pw, wp);
  // The point load gives -5 and the uniform one -2·4/2 = -4, together -9. The uniform load's end
  // moment is 2·16/12 = 32/12.
  ExpectNear(pw, {0, -9, 0, 0, 0, -5 - 32.0 / 12, 0, -9, 0, 0, 0, 5 + 32.0 / 12});
}

TEST_F(ElementLoadTest, UserDefinedAddsItsValuesUnchangedAndUnknownDirectionAddsNothing) {
  ElementGeometry g = Geometry(4, 0, 0);
  Forces values{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  ExpectNear(Compute(*User(kUserDefinedInGlobal, values), g), values);
  ExpectNear(Compute(*User(kUserDefinedInLocal, values), g), values);
  // Direction names are matched with their case. An unmatched one still yields twelve zeros and a
  // true result, so a caller cannot tell a misspelt direction from a zero load by the return
  // value.
  ExpectNear(Compute(*Point("load_dir_ly", 10, 0.5f), g), Forces(12, 0.0));
  ExpectNear(Compute(*Uniform(kUserDefinedInLocal, 10), g), Forces(12, 0.0));
}

TEST_F(ElementLoadTest, SimpleLoadsKeepTheirEndForcesOnUpdate) {
  auto user = User(kUserDefinedInLocal, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -2});
  EXPECT_TRUE(user->UpdateFixedEndForces(Geometry(4, 0, 0)));
  EXPECT_EQ(user->fixedEndForces[11], -2);
  auto point = Point(kLoadDirLY, 10, 0.5f);
  EXPECT_TRUE(point->UpdateFixedEndForces(Geometry(4, 0, 0)));
  // A simple load's own end forces stay empty after an update; they are obtained through
  // ComputeFixedEndForces with a target.
  EXPECT_TRUE(point->fixedEndForces.empty());
}

TEST_F(ElementLoadTest, MagnitudeLargestValuesAndNonZero) {
  auto p = Point(kLoadDirLY, -7, 0.5f);
  EXPECT_EQ(p->Magnitude(), 7);
  EXPECT_TRUE(p->IsNonZero());
  // The largest values are read from the stored end forces, which a point load does not fill, so
  // they are 0 although the load itself is not.
  EXPECT_EQ(p->LargestForceFEF(), 0);
  EXPECT_EQ(p->LargestMomentFEF(), 0);
  EXPECT_FALSE(Point(kLoadDirLY, 0, 0.5f)->IsNonZero());
  EXPECT_FALSE(Uniform(kLoadDirLY, 0)->IsNonZero());

  auto u = User(kUserDefinedInLocal, {1, -9, 3, 40, 5, 6, 7, 8, -2, 10, -50, 12});
  EXPECT_EQ(u->Magnitude(), 0);
  // Forces and moments are searched apart and by absolute value: 1, -9, 3, 7, 8, -2 give 9, and
  // 40, 5, 6, 10, -50, 12 give 50.
  EXPECT_EQ(u->LargestForceFEF(), 9);
  EXPECT_EQ(u->LargestMomentFEF(), 50);
  EXPECT_FALSE(User(kUserDefinedInLocal, Forces(12, 0.0))->IsNonZero());
  EXPECT_FALSE(User(kUserDefinedInLocal, {})->IsNonZero());
}

// --- records ----------------------------------------------------------------

TEST_F(ElementLoadTest, EachKindWritesPrefixAndTail) {
  const std::string prefix = "GUI_ElementLoad FEF DL  E5  ";
  std::ostringstream os;
  Point(kLoadDirLY, 12.5f, 0.3f)->Write(os, prefix);
  Uniform(kLoadDirGY, 2.5f)->Write(os, prefix);
  User(kUserDefinedInGlobal, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.5})->Write(os, prefix);
  // The spacing is part of the record and differs between the kinds. The user-defined tail puts
  // two spaces after each value, the last one included, so its line ends in blanks.
  EXPECT_EQ(os.str(),
            "GUI_ElementLoad FEF DL  E5    PointElementLoad  LOAD_DIR_LY 12.5  0.3\n"
            "GUI_ElementLoad FEF DL  E5   UniformElementLoad LOAD_DIR_GY 2.5\n"
            "GUI_ElementLoad FEF DL  E5    User_Define_FEF  USER_DEFINED_IN_GLOBAL "
            "1  0  0  0  0  0  0  0  0  0  0  0.5  \n");
}

// --- composites -------------------------------------------------------------

TEST_F(ElementLoadTest, CompositeSumsItsPartsInEitherOrder) {
  ElementGeometry g = Geometry(4, 0, 0);
  CompositeElementLoad pw("DL"), wp("DL");
  pw.AddLoad(Point(kLoadDirLY, 10, 0.5f).release());
  pw.AddLoad(Uniform(kLoadDirGravity, 2).release());
  wp.AddLoad(Uniform(kLoadDirGravity, 2).release());
  wp.AddLoad(Point(kLoadDirLY, 10, 0.5f).release());
  EXPECT_TRUE(pw.UpdateFixedEndForces(g));
  EXPECT_TRUE(wp.UpdateFixedEndForces(g));
  ExpectNear(pw.fixedEndForces, wp.fixedEndForces);
  // Gravity 2 acts as -2 along local y and gives +4 at each end against -5 from the point load,
  // hence -1. The moments offset each other in the same way.
  ExpectNear(pw.fixedEndForces, {0, -1, 0, 0, 0, -5 + 32.0 / 12, 0, -1, 0, 0, 0, 5 - 32.0 / 12});
  // The composite takes the direction of the part added last, so the two orders differ here
  // although their sums agree.
  EXPECT_EQ(pw.direction, kLoadDirGravity);
  EXPECT_EQ(wp.direction, kLoadDirLY);
  EXPECT_EQ(pw.LoadType(), "COMPOSITELOAD");
  // The magnitude is the largest among the parts, here 10 against 2, not their sum.
  EXPECT_EQ(pw.Magnitude(), 10);
  EXPECT_FALSE(pw.IsAllPoint());
  EXPECT_FALSE(pw.IsAllUniform());
  // Updating again recomputes instead of adding twice.
  pw.UpdateFixedEndForces(g);
  EXPECT_NEAR(pw.fixedEndForces[1], -1, 1e-12);
}

TEST_F(ElementLoadTest, EmptyCompositeHasNoForcesWritesNothingAndPassesEveryKindTest) {
  CompositeElementLoad c("DL");
  c.UpdateFixedEndForces(Geometry(4, 0, 0));
  // Without parts an update leaves no entries at all, not twelve zeros, so indexing needs a check
  // first.
  EXPECT_TRUE(c.fixedEndForces.empty());
  EXPECT_FALSE(c.IsNonZero());
  // With nothing to compare the result is -1e10 rather than 0, and the kind tests below hold
  // because no part contradicts them. Code relying on either has to check for parts first.
  EXPECT_EQ(c.Magnitude(), -1e10);
  EXPECT_TRUE(c.IsAllPoint() && c.IsAllUniform() && c.IsAllUserDefined());
  EXPECT_TRUE(c.IsUserDefinedLocal() && c.IsUserDefinedGlobal());
  std::ostringstream os;
  c.Write(os, "X");
  EXPECT_EQ(os.str(), "");
}

TEST_F(ElementLoadTest, CompositeWritesOnlyNonZeroParts) {
  CompositeElementLoad c("DL");
  c.AddLoad(Point(kLoadDirLY, 0, 0.5f).release());
  c.AddLoad(Uniform(kLoadDirLY, 3).release());
  c.AddLoad(User(kUserDefinedInLocal, Forces(12, 0.0)).release());
  std::ostringstream os;
  c.Write(os, "P ");
  // The composite hands its prefix on to each part it writes and adds no line of its own. The zero
  // point load and the twelve zeros leave no trace.
  EXPECT_EQ(os.str(), "P  UniformElementLoad LOAD_DIR_LY 3\n");
}

TEST_F(ElementLoadTest, UserDefinedKindTests) {
  CompositeElementLoad global("DL"), local("DL");
  global.AddLoad(User(kUserDefinedInGlobal, Forces(12, 1.0)).release());
  local.AddLoad(User(kUserDefinedInLocal, Forces(12, 1.0)).release());
  EXPECT_TRUE(global.IsUserDefinedGlobal());
  EXPECT_FALSE(global.IsUserDefinedLocal());
  EXPECT_TRUE(local.IsUserDefinedLocal());
  EXPECT_FALSE(local.IsUserDefinedGlobal());
  EXPECT_TRUE(local.IsAllUserDefined());
  // One part in the other system is enough to make both tests false, so "not local" does not mean
  // "global".
  local.AddLoad(User(kUserDefinedInGlobal, Forces(12, 1.0)).release());
  EXPECT_FALSE(local.IsUserDefinedLocal());
  EXPECT_FALSE(local.IsUserDefinedGlobal());
}

// Lists the pairs in the order the parts are held, so a comparison also checks that order.
std::vector<std::pair<float, float>> PointParts(const CompositeElementLoad& c) {
  std::vector<std::pair<float, float>> out;
  for (const ElementLoad* p : c.GetParts()) out.emplace_back(p->position, p->value);
  return out;
}

TEST_F(ElementLoadTest, MergeAddsIntoLikePartsAndMovesTheOthersOver) {
  using PV = std::vector<std::pair<float, float>>;
  // The order of the incoming parts matters because a moved part leaves the incoming list during
  // the merge. With the 0.25 part first, the 0.5 part behind it must still be reached.
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed);
    CompositeElementLoad held("DL");
    held.AddLoad(Point(kLoadDirLY, 2, 0.5f).release());
    auto incoming = std::make_unique<CompositeElementLoad>("DL");
    if (!reversed) incoming->AddLoad(Point(kLoadDirLY, 5, 0.25f).release());
    incoming->AddLoad(Point(kLoadDirLY, 3, 0.5f).release());
    if (reversed) incoming->AddLoad(Point(kLoadDirLY, 5, 0.25f).release());
    held.MergeLoad(incoming.get());
    // 2 + 3 = 5 at 0.5, and the 0.25 part arrives with its own 5. The held part stays first in
    // both orders.
    EXPECT_EQ(PointParts(held), (PV{{0.5f, 5}, {0.25f, 5}}));
    // The moved part belongs to the held composite only; the part added into
    // an own part stays with the incoming composite.
    EXPECT_EQ(incoming->GetParts().size(), 1u);
    EXPECT_EQ(held.GetParts()[1]->Owner(), &held);
    incoming.reset();  // frees the merged part, not the moved one
    EXPECT_EQ(held.GetParts().size(), 2u);
  }
}

TEST_F(ElementLoadTest, MergeAppendsANewPositionOnceAndAddsUniformValues) {
  CompositeElementLoad held("DL");
  held.AddLoad(Point(kLoadDirLY, 1, 0.2f).release());
  // Two held parts that both fail to match: the new position must be appended once after the whole
  // search, not once for each mismatch, which would make four parts.
  held.AddLoad(Point(kLoadDirLY, 1, 0.4f).release());
  CompositeElementLoad incoming("DL");
  incoming.AddLoad(Point(kLoadDirLY, 7, 0.9f).release());
  held.MergeLoad(&incoming);
  EXPECT_EQ(held.GetParts().size(), 3u);
  EXPECT_EQ(held.GetParts()[2]->value, 7);

  CompositeElementLoad u("DL"), more("DL");
  u.AddLoad(Uniform(kLoadDirLY, 2).release());
  more.AddLoad(Uniform(kLoadDirLY, 3).release());
  u.MergeLoad(&more);
  // Uniform loads have no position to compare, so the same direction is enough to add 2 + 3 into
  // one part.
  ASSERT_EQ(u.GetParts().size(), 1u);
  EXPECT_EQ(u.GetParts()[0]->value, 5);
}

TEST_F(ElementLoadTest, MergeNeedsTheSameDirectionAndAddsIntoTheFirstLikePartOnly) {
  // Two like parts held (as read from a file): only the first takes the load.
  CompositeElementLoad held("DL");
  held.AddLoad(Uniform(kLoadDirLY, 1).release());
  held.AddLoad(Uniform(kLoadDirLY, 1).release());
  CompositeElementLoad incoming("DL");
  incoming.AddLoad(Uniform(kLoadDirLY, 4).release());
  incoming.AddLoad(Uniform(kLoadDirGravity, 6).release());
  held.MergeLoad(&incoming);
  ASSERT_EQ(held.GetParts().size(), 3u);
  EXPECT_EQ(held.GetParts()[0]->value, 5);
  EXPECT_EQ(held.GetParts()[1]->value, 1);
  // A uniform load in another direction is a part of its own.
  EXPECT_EQ(held.GetParts()[2]->direction, kLoadDirGravity);
  EXPECT_EQ(held.GetParts()[2]->value, 6);
  // A part moved over by a merge sets the composite's direction, just as an added one does.
  EXPECT_EQ(held.direction, kLoadDirGravity);
}

TEST_F(ElementLoadTest, MergeAddsUserDefinedValuesEntryByEntry) {
  CompositeElementLoad held("DL"), incoming("DL");
  held.AddLoad(User(kUserDefinedInLocal, Forces(12, 1.0)).release());
  incoming.AddLoad(User(kUserDefinedInLocal, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}).release());
  incoming.AddLoad(User(kUserDefinedInGlobal, Forces(12, 1.0)).release());
  held.MergeLoad(&incoming);
  // The global part stays apart because its direction differs, even though both are user-defined.
  ASSERT_EQ(held.GetParts().size(), 2u);
  ExpectNear(held.GetParts()[0]->fixedEndForces, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
  held.UpdateFixedEndForces(Geometry(4, 0, 0));
  // The update adds the global part's ones to the local values without rotating them: 2 + 1 = 3 up
  // to 13 + 1 = 14.
  ExpectNear(held.fixedEndForces, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
}

TEST_F(ElementLoadTest, APartBelongsToOneCompositeOnly) {
  auto first = std::make_unique<CompositeElementLoad>("DL");
  CompositeElementLoad second("DL");
  ElementLoad* part = Point(kLoadDirLY, 1, 0.5f).release();
  first->AddLoad(part);
  first->AddLoad(part);  // not held twice
  EXPECT_EQ(first->GetParts().size(), 1u);
  second.AddLoad(part);  // moves over
  EXPECT_TRUE(first->GetParts().empty());
  EXPECT_EQ(part->Owner(), &second);
  // Destroying the former owner must not free the part, which now belongs to the second composite
  // and is used again below.
  first.reset();
  EXPECT_EQ(second.GetParts().size(), 1u);

  // Composites are not parts; merging a composite into itself changes nothing.
  CompositeElementLoad third("DL");
  second.AddLoad(&third);
  second.MergeLoad(&second);
  EXPECT_EQ(second.GetParts().size(), 1u);

  // Removing hands the part back to the caller; destroying a held part takes
  // it out of its composite.
  second.RemoveLoad(part);
  EXPECT_EQ(part->Owner(), nullptr);
  EXPECT_TRUE(second.GetParts().empty());
  second.AddLoad(part);
  delete part;
  EXPECT_TRUE(second.GetParts().empty());
}

// --- drawing data -------------------------------------------------------------

TEST_F(ElementLoadTest, PointMapKeepsTheLaterPartAtOnePosition) {
  CompositeElementLoad c("DL");
  c.AddLoad(Point(kLoadDirLY, 2, 0.5f).release());
  c.AddLoad(Point(kLoadDirLY, 9, 0.5f).release());
  c.AddLoad(Point(kLoadDirLY, 4, 0.1f).release());
  c.BuildPointMap();
  // The later value replaces the earlier one at 0.5; they are not added to 11. The map sorts by
  // position, so 0.1 comes first although it was added last.
  EXPECT_EQ(c.diagram, (std::map<float, float>{{0.1f, 4}, {0.5f, 9}}));
}

TEST_F(ElementLoadTest, LoadDiagramSamplesTheSumAtElevenPositions) {
  CompositeElementLoad c("DL");
  c.BuildLoadDiagram();
  EXPECT_TRUE(c.diagram.empty());
  c.AddLoad(Uniform(kLoadDirLY, 2).release());
  c.AddLoad(Uniform(kLoadDirGravity, 3).release());
  c.BuildLoadDiagram();
  ASSERT_EQ(c.diagram.size(), 11u);
  // The diagram adds the plain values 2 + 3 without regard to direction, although these two loads
  // act against each other on a horizontal beam.
  for (const auto& [position, load] : c.diagram) EXPECT_EQ(load, 5) << position;
  EXPECT_EQ(c.diagram.begin()->first, 0.0f);
  EXPECT_EQ(c.diagram.rbegin()->first, 1.0f);
}

// A load mixing point and uniform parts shows both: the summed uniform
// value at the eleven stations and each point value at its position, the
// point value winning a shared position; user-defined parts add nothing.
TEST_F(ElementLoadTest, MixedDiagramJoinsPointAndUniformStations) {
  CompositeElementLoad c("DL");
  c.diagram = {{0.75f, 99}};  // left from an earlier build
  c.AddLoad(Uniform(kLoadDirGravity, 2).release());
  c.AddLoad(Point(kLoadDirGravity, 9, 0.3f).release());
  c.AddLoad(Uniform(kLoadDirGravity, 3).release());
  c.AddLoad(Point(kLoadDirGravity, 4, 0.35f).release());
  c.AddLoad(User(kUserDefinedInGlobal, Forces(12, 1.0)).release());
  c.BuildMixedDiagram();
  // Eleven stations plus 0.35 make twelve, because 0.3 falls on a station. This needs the computed
  // station to equal 0.3f exactly; a rounding difference would leave two keys there and give
  // thirteen.
  ASSERT_EQ(c.diagram.size(), 12u);
  EXPECT_FALSE(c.diagram.contains(0.75f));
  for (const auto& [position, load] : c.diagram) {
    // At 0.3 the point value 9 replaces the uniform 2 + 3 = 5 instead of adding to it.
    const float expected = position == 0.3f ? 9 : position == 0.35f ? 4 : 5;
    EXPECT_EQ(load, expected) << position;
  }
  EXPECT_EQ(c.diagram.begin()->first, 0.0f);
  EXPECT_EQ(c.diagram.rbegin()->first, 1.0f);

  // Without uniform parts only the points remain.
  CompositeElementLoad points("DL");
  points.AddLoad(Point(kLoadDirGY, -1, 0.5f).release());
  points.AddLoad(User(kUserDefinedInLocal, Forces(12, 1.0)).release());
  points.BuildMixedDiagram();
  // No stations with zero load are filled in, and the value keeps its sign.
  EXPECT_EQ(points.diagram, (std::map<float, float>{{0.5f, -1}}));
}

TEST_F(ElementLoadTest, SubdivideAddsInnerPositions) {
  CompositeElementLoad c("DL");
  std::vector<float> positions;
  c.Subdivide(positions, 0, 0.5f);
  // 10.1 × 0.5 = 5.05 makes five pieces and so four inner positions, 0.1 to 0.4. The two ends are
  // left out.
  ASSERT_EQ(positions.size(), 4u);
  for (int k = 0; k < 4; ++k) EXPECT_NEAR(positions[k], 0.1 * (k + 1), 1e-6);
  positions.clear();
  c.Subdivide(positions, 0, 0.15f);  // 10.1 × 0.15 is below 2
  EXPECT_TRUE(positions.empty());
  // An interval of no length has no inner positions.
  c.Subdivide(positions, 0.5f, 0.5f);
  EXPECT_TRUE(positions.empty());
}

}  // namespace
