/*
 * Tests how the element store divides line elements into pieces and merges collinear ones, by
 * direct calls and through the two undoable commands. A test draws elements between pairs of
 * points, usually settles the change logs so that they show just the operation under test, runs
 * it, and compares lists, logs, nodes and property links. Names such as E2 or N4 come from running
 * serials, so a loop over cases restores the start-up state before each drawing. Merging is tested
 * at two levels: a whole selection, and the joining of two parts, which leaves both parts listed.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/model/DivideMergeFixture.h"
#include "model/DivideLineElementCommand.h"
#include "model/ElementDB.h"
#include "model/ElementDBMemento.h"
#include "model/LineElement.h"
#include "model/MergeLineElementCommand.h"
#include "model/NodeDB.h"
#include "model/NodeDBMemento.h"
#include "model/Tolerances.h"
#include "properties/EnergyGpDB.h"
#include "properties/EnergyGroup.h"
#include "properties/ForceGpDB.h"
#include "properties/ForceGroup.h"
#include "properties/REZ.h"
#include "properties/REZFactory.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "properties/VelocityDepProperties.h"
#include "properties/VelocityDepPropertiesFactory.h"

namespace {

using P3 = std::array<float, 3>;

P3 At(const Node* n) { return {n->X(), n->Y(), n->Z()}; }

class DivideMergeTest : public DivideMergeFixture {
 protected:
  std::vector<LineElement*> Lines() const { return db->GetLineElements(); }
};

// ---------------------------------------------------------------------------
// Dividing

TEST_F(DivideMergeTest, PiecesGrowLinearlyFromNodeI) {
  struct Case {
    int count;
    float ratio;
    std::vector<double> fractions;
  };
  // Lengths change in equal steps from the first piece to the last, and the ratio is last over
  // first. For 3 pieces and ratio 2 the weights are 1, 1.5 and 2, sum 4.5, which gives 2/9, 3/9
  // and 4/9. For 4 pieces and ratio 0.5 they are 1, 5/6, 4/6 and 1/2, sum 3, so the pieces shrink
  // from 1/3 to 1/6.
  const Case cases[] = {
      {3, 2.0f, {2.0 / 9, 3.0 / 9, 4.0 / 9}},
      {2, 3.0f, {0.25, 0.75}},
      {2, 1.0f, {0.5, 0.5}},
      {4, 0.5f, {1.0 / 3, 5.0 / 18, 2.0 / 9, 1.0 / 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("count " + std::to_string(c.count) + " ratio " + std::to_string(c.ratio));
    // Each case needs a fresh store: the brace must be E1 for its pieces to start at E2, and the
    // brace list must hold this case's pieces alone.
    RestoreStartupState();
    Tolerances::Reset(0.005);
    // A skew brace, so that every coordinate is divided.
    LineElement* e = Make(kBeamColumn, {1, 2, 3}, {7, 11, 15});
    Node* nodeI = e->GetNodeI();
    Node* nodeJ = e->GetNodeJ();
    const double length = e->GetLength();
    SettleLogs();

    db->DivideLineElements({e}, c.count, c.ratio);
    const std::vector<LineElement*> pieces = db->braces.ToVector();
    ASSERT_EQ(pieces.size(), c.fractions.size());
    EXPECT_FALSE(db->IsListed(e));
    EXPECT_EQ(pieces.front()->GetNodeI(), nodeI);
    EXPECT_EQ(pieces.back()->GetNodeJ(), nodeJ);
    for (std::size_t k = 0; k < pieces.size(); ++k) {
      // Names follow the order along the element, so E2 starts at the old node i.
      EXPECT_EQ(pieces[k]->Name(), "E" + std::to_string(k + 2));
      EXPECT_NEAR(pieces[k]->GetLength() / length, c.fractions[k], 1e-5);
      if (k > 0) {
        EXPECT_EQ(pieces[k]->GetNodeI(), pieces[k - 1]->GetNodeJ());
      }
    }
    // The logs hold the pieces as added and the divided element as removed;
    // the new intermediate nodes are logged by the node store.
    EXPECT_EQ(db->AddedBraces(), pieces);
    EXPECT_EQ(db->RemovedBraces(), (std::vector<LineElement*>{e}));
    // n pieces need n - 1 inner nodes; the two outer nodes are the old ones and must not be logged
    // as new.
    EXPECT_EQ(nodes->AddedPrimeNodes().size(), c.fractions.size() - 1);
  }
}

// The midpoint (0, 60, 0) has the same x and z as the column's top node (0, 120, 0), which lies in
// the current story plane. A node search by plan position alone would return that top node, and
// the lower piece would then span the whole column.
TEST_F(DivideMergeTest, AColumnDividedWhileAStoryPlaneIsCurrentGetsNewIntermediateNodes) {
  LineElement* column = Make(kBeamColumn, {0, 0, 0}, {0, 120, 0});
  Make(kBeamColumn, {0, 120, 0}, {40, 120, 0});
  db->SetView(kPlaneStory, 2);  // y = 120: its nodes share the column's x and z
  SettleLogs();

  db->DivideLineElements({column}, 2, 1.0f);
  ASSERT_EQ(db->columns.size(), 2u);
  const LineElement* lower = db->columns.front();
  const LineElement* upper = db->columns.back();
  EXPECT_EQ(At(lower->GetNodeI()), (P3{0, 0, 0}));
  EXPECT_EQ(At(lower->GetNodeJ()), (P3{0, 60, 0}));
  EXPECT_EQ(lower->GetNodeJ(), upper->GetNodeI());
  EXPECT_EQ(At(upper->GetNodeJ()), (P3{0, 120, 0}));
  EXPECT_EQ(lower->GetNodeJ()->Name(), "N4");
  EXPECT_EQ(nodes->AddedPrimeNodes(), (std::vector<Node*>{lower->GetNodeJ()}));
}

// The exact midpoint is z = 5 and the existing node stands at 5.004, near enough to count as the
// same place. The first piece therefore ends at 5.004, and no second node appears beside the old
// one.
TEST_F(DivideMergeTest, ANodeAlreadyAtADivisionPointIsUsed) {
  LineElement* beam = Make(kBeamColumn, {0, 3, 0}, {0, 3, 10});
  Node* middle = nodes->FindOrAddNodeAt(0, 3, 5.004f);
  SettleLogs();
  db->DivideLineElements({beam}, 2, 1.0f);
  ASSERT_EQ(db->beams.size(), 2u);
  EXPECT_EQ(db->beams.front()->GetNodeJ(), middle);
  EXPECT_TRUE(nodes->AddedPrimeNodes().empty());
}

// A count must be at least 2, and a ratio must be finite and above zero. Other values are turned
// down with the list, the added log and the nodes left as they were.
TEST_F(DivideMergeTest, BadCountsAndRatiosChangeNothing) {
  const std::pair<int, float> refused[] = {{1, 1.0f},  {0, 1.0f},  {-3, 1.0f},
                                           {2, 0.0f},  {2, -1.0f}, {3, std::nanf("")},
                                           {3, std::numeric_limits<float>::infinity()}};
  // The logs are not settled after this, so the beam is still in the added log. A refusal that
  // emptied the log first would show up below.
  LineElement* beam = Make(kBeamColumn, {0, 3, 0}, {0, 3, 10});
  for (const auto& [count, ratio] : refused) {
    SCOPED_TRACE(count);
    db->DivideLineElements({beam}, count, ratio);
    EXPECT_EQ(Lines(), (std::vector<LineElement*>{beam}));
    // The adder's log is left as it was.
    EXPECT_EQ(db->AddedBeams(), (std::vector<LineElement*>{beam}));
    EXPECT_EQ(nodes->PrimeNodes().size(), 2u);
  }
}

// Count and ratio are valid here, but each half would be just 0.0075 long. The refusal must not
// leave a midpoint node behind.
TEST_F(DivideMergeTest, AnElementTooShortForItsPiecesStaysWhole) {
  LineElement* stub = Make(kBeamColumn, {0, 3, 0}, {0, 3, 0.015f});
  SettleLogs();
  db->DivideLineElements({stub}, 2, 1.0f);
  EXPECT_EQ(Lines(), (std::vector<LineElement*>{stub}));
  EXPECT_TRUE(nodes->AddedPrimeNodes().empty());
}

// Follows each setting from a divided element to its pieces. Some go to pieces of every kind, some
// to certain kinds only, and some are not passed on at all, so the three elements get the same
// values before their pieces are compared.
TEST_F(DivideMergeTest, PiecesTakeTheSettingsOfTheirKind) {
  auto* section = new RectSectionFlyweight("S", 0.5, 0.3);
  ASSERT_TRUE(SectionFlyweightFactory::Instance()->AddSection(section));
  auto* zone = new REZ("R", {0.1f, 0, 0}, {0.2f, 0, 0});
  ASSERT_TRUE(REZFactory::Instance()->AddREZ(zone));
  ForceGpDB::Instance()->AddGroup("F");
  EnergyGpDB::Instance()->AddGroup("G");
  auto* force = static_cast<ForceGroup*>(ForceGpDB::Instance()->GetGroup("F"));
  auto* energy = static_cast<EnergyGroup*>(EnergyGpDB::Instance()->GetGroup("G"));
  auto* damping = new VelocityDepProperties("V", "KELVIN_MODEL", "DEFINED_By_SECTION",
                                            "DEFINED_By_DAMPER");
  ASSERT_TRUE(VelocityDepPropertiesFactory::Instance()->AddProperties(damping));

  // The values differ from those a piece shows when nothing is passed on, such as 7 against 4 for
  // KZii, so a copied setting can be told from an untouched one.
  auto dress = [&](LineElement* e) {
    e->SetSection(section);
    e->SetREZ(zone);
    e->SetForceGroup(force);
    e->SetEnergyGroup(energy);
    e->geometricNonlinear = true;
    e->outputResponse = true;
    e->localAxisAngle = 30;
    e->dampingCoefficient = 3;
    e->dampingExponent = 0.5f;
    e->KZii = 7;
    e->sourceTag = "LC";
  };
  LineElement* frame = Make(kBeamColumn, {0, 3, 0}, {0, 3, 10});
  LineElement* truss = Make(kTruss, {0, 6, 0}, {0, 6, 10});
  LineElement* damper = Make(kDamper, {0, 9, 0}, {0, 9, 10});
  for (LineElement* e : {frame, truss, damper}) dress(e);
  damper->SetVelocityDepProperties(damping);
  SettleLogs();

  db->DivideLineElements({frame, truss, damper}, 2, 1.0f);
  const std::vector<LineElement*> pieces = db->beams.ToVector();
  ASSERT_EQ(pieces.size(), 6u);
  for (const LineElement* p : pieces) {
    SCOPED_TRACE(p->Name());
    EXPECT_EQ(p->GetSection(), section);
    EXPECT_EQ(p->GetForceGroup(), force);
    EXPECT_EQ(p->GetEnergyGroup(), energy);
    EXPECT_TRUE(p->outputResponse);
    EXPECT_EQ(p->KZii, 4.0f);
    EXPECT_EQ(p->sourceTag, "0");
    EXPECT_EQ(p->GetVelocityDepProperties(), nullptr);
    const bool isFrame = p->Kind() == kBeamColumn;
    const bool isDamper = p->Kind() == kDamper;
    // Frame pieces alone keep the zone and the axis angle; truss and damper pieces drop both,
    // although their elements had them.
    EXPECT_EQ(p->GetREZ(), isFrame ? zone : nullptr);
    EXPECT_EQ(p->localAxisAngle, isFrame ? 30.0f : 0.0f);
    EXPECT_EQ(p->geometricNonlinear, !isDamper);
    // The damping numbers go the other way: damper pieces take 3 and 0.5, while the other kinds
    // end up with 0 and 1.
    EXPECT_EQ(p->dampingCoefficient, isDamper ? 3.0f : 0.0f);
    EXPECT_EQ(p->dampingExponent, isDamper ? 0.5f : 1.0f);
  }
  // Two-sided links: the divided elements let go, the pieces registered.
  EXPECT_EQ(section->GetLineElements().size(), 6u);
  EXPECT_EQ(zone->ElementCount(), 2);
  EXPECT_FALSE(damping->IsInUse());
}

// Execute replaces the beam with three pieces and adds two inner nodes, 4 in all. Unexecute must
// withdraw those nodes and bring back the same beam object, not an equal copy.
TEST_F(DivideMergeTest, UndoingADivisionPutsTheElementBack) {
  LineElement* beam = Make(kBeamColumn, {0, 3, 0}, {0, 3, 10});
  SettleLogs();
  DivideLineElementCommand command({beam}, 3, 1.0f);
  command.Execute();
  EXPECT_EQ(db->beams.size(), 3u);
  EXPECT_EQ(nodes->PrimeNodes().size(), 4u);
  command.Unexecute();
  EXPECT_EQ(Lines(), (std::vector<LineElement*>{beam}));
  EXPECT_EQ(nodes->PrimeNodes().size(), 2u);
  EXPECT_EQ(beam->GetNodeI()->LineElements(), (std::vector<LineElement*>{beam}));
  EXPECT_EQ(db->GetViewLineElements(), (std::vector<LineElement*>{beam}));
}

// ---------------------------------------------------------------------------
// Merging

TEST_F(DivideMergeTest, CollinearPiecesSelectedInAnyOrderBecomeOneElement) {
  // Indices into the run below. In 2, 0, 1 the first two elements are C, from z 5 to 9, and A,
  // from 0 to 2, which do not touch. A merge that gave up after that pair would fail; B has to
  // join them.
  const std::vector<std::vector<int>> orders = {{2, 0, 1}, {0, 1, 2}, {1, 2, 0}, {2, 1, 0}};
  for (const auto& order : orders) {
    SCOPED_TRACE(std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]));
    RestoreStartupState();
    Tolerances::Reset(0.005);
    // A, B and C drawn with mixed orientations.
    std::vector<LineElement*> run = {Make(kBeamColumn, {0, 3, 0}, {0, 3, 2}),
                                     Make(kBeamColumn, {0, 3, 5}, {0, 3, 2}),
                                     Make(kBeamColumn, {0, 3, 5}, {0, 3, 9})};
    SettleLogs();
    db->MergeLineElements({run[order[0]], run[order[1]], run[order[2]]});
    ASSERT_EQ(db->beams.size(), 1u);
    const LineElement* merged = db->beams.front();
    const float zi = merged->GetNodeI()->Z(), zj = merged->GetNodeJ()->Z();
    EXPECT_EQ(std::min(zi, zj), 0.0f);
    EXPECT_EQ(std::max(zi, zj), 9.0f);
    // The inner nodes went with the pieces; the logs hold the three pieces
    // as removed and only the final element as added.
    EXPECT_EQ(nodes->PrimeNodes().size(), 2u);
    EXPECT_EQ(db->RemovedBeams().size(), 3u);
    EXPECT_EQ(db->AddedBeams(), (std::vector<LineElement*>{const_cast<LineElement*>(merged)}));
  }
}

// Joins two parts directly, once for each way they can share a node. The result runs from a's far
// end to b's far end: with both reversed, a runs from 2 to 0 and b from 5 to 2, so it starts at
// a's node j and ends at b's node i, again 0 to 5.
TEST_F(DivideMergeTest, MergeTwoSpansTheFarEndsForEverySharedNodeCase) {
  // a lies from z 0 to 2 and b from z 2 to 5, each drawn both ways round.
  struct Case {
    bool aForward, bForward;
    float from, to;
  };
  const Case cases[] = {
      {true, true, 0, 5},    // a.j = b.i
      {true, false, 0, 5},   // a.j = b.j
      {false, true, 0, 5},   // a.i = b.i: from a's node j
      {false, false, 0, 5},  // a.i = b.j
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.aForward) + std::to_string(c.bForward));
    RestoreStartupState();
    Tolerances::Reset(0.005);
    P3 a0{0, 3, 0}, a1{0, 3, 2}, b0{0, 3, 2}, b1{0, 3, 5};
    LineElement* a = c.aForward ? Make(kBeamColumn, a0, a1) : Make(kBeamColumn, a1, a0);
    LineElement* b = c.bForward ? Make(kBeamColumn, b0, b1) : Make(kBeamColumn, b1, b0);
    ASSERT_TRUE(db->MergeTwo(a, b));
    const LineElement* m = db->GetLastMerged();
    EXPECT_EQ(m->GetNodeI()->Z(), c.from);
    EXPECT_EQ(m->GetNodeJ()->Z(), c.to);
    EXPECT_EQ(m->Name(), "E3");
    // Both parts let go of their nodes; they stay listed until the merge
    // that called this deletes them.
    EXPECT_TRUE(nodes->FindNodeAt(0, 3, 2)->LineElements().empty());
    EXPECT_TRUE(db->IsListed(m));
    EXPECT_TRUE(db->IsListed(a));
  }
}

// Each pair fails for its own reason: up stands at a right angle to a, over starts at a's first
// node and covers it, kinked rises 0.1 over a run of 2 and so bends by about 3 degrees, and an
// element cannot join itself.
TEST_F(DivideMergeTest, AngledOrOverlappingPiecesAreNotMerged) {
  LineElement* a = Make(kBeamColumn, {0, 3, 0}, {0, 3, 2});
  LineElement* up = Make(kBeamColumn, {0, 3, 2}, {0, 6, 2});
  LineElement* over = Make(kBeamColumn, {0, 3, 0}, {0, 3, 3});
  LineElement* kinked = Make(kBeamColumn, {0, 3, 2}, {0, 3.1f, 4});
  EXPECT_FALSE(db->IsMergeable(a, up));
  EXPECT_FALSE(db->IsMergeable(a, over));
  EXPECT_FALSE(db->IsMergeable(a, kinked));
  EXPECT_FALSE(db->IsMergeable(a, a));
  SettleLogs();
  db->MergeLineElements({a, up, over, kinked});
  EXPECT_EQ(db->GetLineElements().size(), 4u);
  EXPECT_TRUE(db->AddedBeams().empty());
}

// The frame comes first but has no section, so the merge takes the one found on the truss. The
// other truss settings do not follow: the result is a beam-column and is not geometrically
// nonlinear.
TEST_F(DivideMergeTest, TheMergedElementTakesTheFirstSectionFound) {
  auto* section = new RectSectionFlyweight("S", 0.5, 0.3);
  ASSERT_TRUE(SectionFlyweightFactory::Instance()->AddSection(section));
  LineElement* frame = Make(kBeamColumn, {0, 3, 0}, {0, 3, 2});
  LineElement* truss = Make(kTruss, {0, 3, 2}, {0, 3, 5});
  truss->SetSection(section);
  truss->geometricNonlinear = true;
  SettleLogs();
  db->MergeLineElements({frame, truss});
  ASSERT_EQ(db->beams.size(), 1u);
  const LineElement* merged = db->beams.front();
  EXPECT_EQ(merged->Kind(), kBeamColumn);
  EXPECT_EQ(merged->GetSection(), section);
  EXPECT_FALSE(merged->geometricNonlinear);
  EXPECT_EQ(section->GetLineElements().size(), 1u);
}

// Both parts start at the shared node, so the merged element's two ends are the parts' j ends,
// each with the offset 0.2. As no third element uses the zone, it can be rewritten: its end i goes
// from 0.1 to 0.2.
TEST_F(DivideMergeTest, AZoneOnlyTheMergedPiecesUseChangesInPlace) {
  auto* zone = new REZ("R", {0.1f, 0, 0}, {0.2f, 0, 0});
  ASSERT_TRUE(REZFactory::Instance()->AddREZ(zone));
  // Meeting at their i ends.
  LineElement* a = Make(kBeamColumn, {0, 3, 2}, {0, 3, 0});
  LineElement* b = Make(kBeamColumn, {0, 3, 2}, {0, 3, 5});
  a->SetREZ(zone);
  b->SetREZ(zone);
  SettleLogs();
  db->MergeLineElements({a, b});
  ASSERT_EQ(db->beams.size(), 1u);
  EXPECT_EQ(db->beams.front()->GetREZ(), zone);
  EXPECT_EQ(zone->iEnd, (P3{0.2f, 0, 0}));
  EXPECT_EQ(zone->jEnd, (P3{0.2f, 0, 0}));
  EXPECT_FLOAT_EQ(zone->GetILength(), 0.2f);
  EXPECT_EQ(zone->ElementCount(), 1);
}

// The geometry is that of the in-place case, but rewriting the zone here would also change the
// third element. The merged element therefore gets a zone of its own with the new offsets.
TEST_F(DivideMergeTest, AZoneSharedWithAThirdElementIsLeftUnchanged) {
  auto* zone = new REZ("R", {0.1f, 0, 0}, {0.2f, 0, 0});
  ASSERT_TRUE(REZFactory::Instance()->AddREZ(zone));
  LineElement* a = Make(kBeamColumn, {0, 3, 2}, {0, 3, 0});
  LineElement* b = Make(kBeamColumn, {0, 3, 2}, {0, 3, 5});
  LineElement* third = Make(kBeamColumn, {0, 6, 0}, {0, 6, 5});
  for (LineElement* e : {a, b, third}) e->SetREZ(zone);
  // The merged element will be E4; its zone's first-choice name is taken.
  ASSERT_TRUE(REZFactory::Instance()->AddREZ(new REZ("E4_REZ", {}, {})));
  SettleLogs();

  db->MergeLineElements({a, b});
  EXPECT_EQ(zone->iEnd, (P3{0.1f, 0, 0}));
  EXPECT_EQ(zone->jEnd, (P3{0.2f, 0, 0}));
  EXPECT_EQ(zone->ElementCount(), 1);
  const LineElement* merged = db->FindLineElement("E4");
  ASSERT_NE(merged, nullptr);
  REZ* own = merged->GetREZ();
  ASSERT_NE(own, nullptr);
  // E4_REZ is already taken, so a number is added to the name.
  EXPECT_EQ(own->GetTag(), "E4_REZ_1");
  EXPECT_EQ(REZFactory::Instance()->GetREZ("E4_REZ_1"), own);
  EXPECT_EQ(own->iEnd, (P3{0.2f, 0, 0}));
  EXPECT_EQ(own->jEnd, (P3{0.2f, 0, 0}));
  EXPECT_FLOAT_EQ(own->GetJLength(), 0.2f);
}

// Offsets at the far ends survive. The 2 of za and the 4 of zb belong to the shared node and are
// dropped, which leaves 1 at the start and 3 at the end.
TEST_F(DivideMergeTest, ZoneOffsetsFollowTheFarEndsOfTheParts) {
  // a runs towards the shared node (a.j = b.j): the merged element keeps a's
  // end-i offsets and takes b's end-i offsets at its far end.
  auto* za = new REZ("A", {1, 0, 0}, {2, 0, 0});
  auto* zb = new REZ("B", {3, 0, 0}, {4, 0, 0});
  ASSERT_TRUE(REZFactory::Instance()->AddREZ(za));
  ASSERT_TRUE(REZFactory::Instance()->AddREZ(zb));
  LineElement* a = Make(kBeamColumn, {0, 3, 0}, {0, 3, 2});
  LineElement* b = Make(kBeamColumn, {0, 3, 5}, {0, 3, 2});
  a->SetREZ(za);
  b->SetREZ(zb);
  ASSERT_TRUE(db->MergeTwo(a, b));
  LineElement* merged = db->GetLastMerged();
  EXPECT_EQ(At(merged->GetNodeI()), (P3{0, 3, 0}));
  EXPECT_EQ(At(merged->GetNodeJ()), (P3{0, 3, 5}));
  EXPECT_EQ(merged->GetREZ(), za);
  EXPECT_EQ(za->iEnd, (P3{1, 0, 0}));
  EXPECT_EQ(za->jEnd, (P3{3, 0, 0}));
  EXPECT_FALSE(zb->IsInUse());
}

// The two offsets trade places within one zone, from 1 and 2 to 2 and 1. Both must be read before
// either is written: writing 2 to end i and then reading end i for end j would give 2 and 2.
TEST_F(DivideMergeTest, ASharedZoneIsReadAsItWasBeforeTheMerge) {
  // a.i = b.j: the merged element runs from a's node j to b's node i and
  // takes the zone's end-j offsets at its start and its end-i offsets at
  // its end, even though both parts share the one definition.
  auto* zone = new REZ("R", {1, 0, 0}, {2, 0, 0});
  ASSERT_TRUE(REZFactory::Instance()->AddREZ(zone));
  LineElement* a = Make(kBeamColumn, {0, 3, 2}, {0, 3, 0});
  LineElement* b = Make(kBeamColumn, {0, 3, 5}, {0, 3, 2});
  a->SetREZ(zone);
  b->SetREZ(zone);
  ASSERT_TRUE(db->MergeTwo(a, b));
  EXPECT_EQ(At(db->GetLastMerged()->GetNodeI()), (P3{0, 3, 0}));
  EXPECT_EQ(zone->iEnd, (P3{2, 0, 0}));
  EXPECT_EQ(zone->jEnd, (P3{1, 0, 0}));
}

// The stub has the same node at both ends, so it has no direction to compare. Both argument orders
// are tried because either element may be the one without length.
TEST_F(DivideMergeTest, AnElementOfNoLengthIsNeverMergeable) {
  LineElement* a = Make(kBeamColumn, {0, 3, 0}, {0, 3, 2});
  Node* end = a->GetNodeJ();
  auto* stub = new LineElement(kBeamColumn, end, end);
  db->AddLineElement(stub);
  EXPECT_FALSE(db->IsMergeable(a, stub));
  EXPECT_FALSE(db->IsMergeable(stub, a));
}

// The nodes stand at z 0, 2 and 5; the merge removes the middle one and the undo brings it back.
// The pieces return as the same objects, in their old order, and attached to the shared node
// again.
TEST_F(DivideMergeTest, UndoingAMergePutsThePiecesBack) {
  LineElement* a = Make(kBeamColumn, {0, 3, 0}, {0, 3, 2});
  LineElement* b = Make(kBeamColumn, {0, 3, 2}, {0, 3, 5});
  SettleLogs();
  MergeLineElementCommand command({a, b});
  command.Execute();
  ASSERT_EQ(db->beams.size(), 1u);
  command.Unexecute();
  EXPECT_EQ(Lines(), (std::vector<LineElement*>{a, b}));
  EXPECT_EQ(nodes->PrimeNodes().size(), 3u);
  EXPECT_EQ(a->GetNodeJ()->LineElements(), (std::vector<LineElement*>{a, b}));
}

}  // namespace
