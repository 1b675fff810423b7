// Element loads through dividing and merging line elements: which loads the
// new elements carry, where, which ones are named as not carried, and what
// an undo gives back.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/model/DivideMergeFixture.h"
#include "model/DivideLineElementCommand.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/LoadCarryOver.h"
#include "model/MergeLineElementCommand.h"
#include "model/NodeDB.h"
#include "model/Tolerances.h"
#include "properties/CompositeElementLoad.h"
#include "properties/LoadCase.h"
#include "properties/LoadCaseFactory.h"
#include "properties/PointElementLoad.h"
#include "properties/UDefineFEFElementLoad.h"
#include "properties/UniformElementLoad.h"
#include "support/ElementLoadsText.h"

namespace {

using P3 = std::array<float, 3>;

// One part of a load as a test writes it: 'U'niform, 'P'oint or user-'D'efined.
struct PartSpec {
  char kind;
  const char* direction;
  float value;
  float position = 0;
};

class DivideMergeLoadsTest : public DivideMergeFixture {
 protected:
  // Gives `e` one composite load of `caseName` made of `parts`, as the
  // element-load dialog and the reader do.
  static void Load(LineElement* e, const std::string& caseName, std::vector<PartSpec> parts) {
    auto* load = new CompositeElementLoad(caseName);
    for (const PartSpec& p : parts) {
      ElementLoad* part = nullptr;
      if (p.kind == 'U') part = new UniformElementLoad(caseName);
      if (p.kind == 'P') part = new PointElementLoad(caseName);
      if (p.kind == 'D') {
        part = new UDefineFEFElementLoad(caseName);
        part->fixedEndForces.assign(12, 0.0);
        part->fixedEndForces[1] = p.value;
      }
      part->direction = p.direction;
      if (p.kind != 'D') part->value = p.value;
      part->position = p.position;
      load->AddLoad(part);
    }
    e->AddElementLoad(LoadCaseFactory::Instance()->GetLoadCase(caseName), load);
  }
  // The loads of `e`: "case: part, part | case: ...", each part its kind,
  // direction, value and (point loads) position to four decimals.
  static std::string Loads(const LineElement* e) { return ElementLoadsText(e, 4); }
  static std::vector<LineElement*> CaseElements(const std::string& caseName) {
    const auto& members = LoadCaseFactory::Instance()->GetLoadCase(caseName)->LineElements();
    return std::vector<LineElement*>(members.begin(), members.end());
  }
  static std::vector<std::string> Reasons(const LoadCarryOver::Losses& losses) {
    std::vector<std::string> out;
    for (const LoadCarryOver::Loss& l : losses) out.push_back(l.elements + " " + l.caseName + ": " + l.reason);
    return out;
  }
};

// ---------------------------------------------------------------------------
// Dividing

TEST_F(DivideMergeLoadsTest, PiecesCarryUniformLoadsWholeAndPointLoadsWhereTheyAct) {
  // 9 long, divided 3 times with ratio 2: pieces of 2, 3 and 4.
  LineElement* beam = Make(kBeamColumn, {0, 3, 0}, {0, 3, 9});
  Load(beam, "DL", {{'U', "GRAVITY", 20}, {'P', "LOAD_DIR_GY", -30, 0.5f}});
  Load(beam, "LL", {{'P', "LOAD_DIR_LX", 7, 1.0f}, {'P', "LOAD_DIR_LY", 5, 0.1f}});
  EXPECT_TRUE(db->UncarriedLoadsOfDivision({beam}, 3, 2.0f).empty());
  SettleLogs();

  db->DivideLineElements({beam}, 3, 2.0f);
  const std::vector<LineElement*> pieces = db->beams.ToVector();
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(Loads(pieces[0]), "DL: U GRAVITY 20 | LL: P LOAD_DIR_LY 5 @0.4500");
  EXPECT_EQ(Loads(pieces[1]), "DL: U GRAVITY 20 P LOAD_DIR_GY -30 @0.8333");
  EXPECT_EQ(Loads(pieces[2]), "DL: U GRAVITY 20 | LL: P LOAD_DIR_LX 7 @1.0000");
  // The cases list the pieces that carry their loads, not the divided beam.
  EXPECT_EQ(CaseElements("DL"), pieces);
  EXPECT_EQ(CaseElements("LL"), (std::vector<LineElement*>{pieces[0], pieces[2]}));
  // Each piece's end forces are its own: the uniform load's end shear is
  // half of w times the piece's length.
  for (const LineElement* p : pieces) {
    ASSERT_FALSE(p->ElementLoads().empty());
    ASSERT_EQ(p->ElementLoads().front()->fixedEndForces.size(), 12u);
  }
  EXPECT_NEAR(pieces[0]->ElementLoads().front()->fixedEndForces[1], 20.0, 1e-4);
  EXPECT_NEAR(pieces[2]->ElementLoads().front()->fixedEndForces[1], 40.0, 1e-4);
}

TEST_F(DivideMergeLoadsTest, LoadsThatCannotBeDividedExactlyAreNamedAndNotCarried) {
  // Typed end forces, a point outside the element, and a local y load on a
  // turned truss (the pieces take the default angle).
  LineElement* beam = Make(kBeamColumn, {0, 3, 0}, {0, 3, 8});
  Load(beam, "DL", {{'U', "GRAVITY", 10}});
  Load(beam, "EQ", {{'D', "USER_DEFINED_IN_LOCAL", 12}});
  LineElement* truss = Make(kTruss, {0, 6, 0}, {0, 6, 8});
  truss->localAxisAngle = 30;
  Load(truss, "DL", {{'U', "LOAD_DIR_LY", 3}, {'U', "LOAD_DIR_LX", 2}});
  Load(truss, "LL", {{'P', "LOAD_DIR_GY", 4, 1.5f}});
  const std::vector<std::string> expected = {
      "E1 EQ: end forces typed by the user",
      "E2 DL: a load along a local axis that the new element does not keep",
      "E2 LL: a point load outside its element"};
  EXPECT_EQ(Reasons(db->UncarriedLoadsOfDivision({beam, truss}, 2, 1.0f)), expected);
  // Nothing is named for a count the division refuses.
  EXPECT_TRUE(db->UncarriedLoadsOfDivision({beam, truss}, 1, 1.0f).empty());

  db->DivideLineElements({beam, truss}, 2, 1.0f);
  for (const LineElement* p : db->beams.ToVector()) {
    SCOPED_TRACE(p->Name());
    EXPECT_EQ(Loads(p), p->Kind() == kTruss ? "DL: U LOAD_DIR_LX 2" : "DL: U GRAVITY 10");
  }
  EXPECT_TRUE(CaseElements("EQ").empty());
}

TEST_F(DivideMergeLoadsTest, UndoingADivisionGivesTheLoadsBackAndRedoCarriesThemAgain) {
  LineElement* beam = Make(kBeamColumn, {0, 3, 0}, {0, 3, 10});
  Load(beam, "DL", {{'U', "GRAVITY", 20}});
  Load(beam, "EQ", {{'D', "USER_DEFINED_IN_LOCAL", 12}});
  const std::vector<ElementLoad*> held = beam->ElementLoads();
  const std::string before = Loads(beam);
  SettleLogs();

  DivideLineElementCommand command({beam}, 2, 1.0f);
  command.Execute();
  ASSERT_EQ(db->beams.size(), 2u);
  EXPECT_EQ(CaseElements("DL"), db->beams.ToVector());
  EXPECT_TRUE(CaseElements("EQ").empty());

  command.Unexecute();
  EXPECT_EQ(db->GetLineElements(), (std::vector<LineElement*>{beam}));
  EXPECT_EQ(beam->ElementLoads(), held);
  EXPECT_EQ(Loads(beam), before);
  EXPECT_EQ(CaseElements("DL"), (std::vector<LineElement*>{beam}));
  EXPECT_EQ(CaseElements("EQ"), (std::vector<LineElement*>{beam}));

  command.Execute();
  ASSERT_EQ(db->beams.size(), 2u);
  for (const LineElement* p : db->beams.ToVector()) EXPECT_EQ(Loads(p), "DL: U GRAVITY 20");
  EXPECT_EQ(CaseElements("DL"), db->beams.ToVector());
}

// ---------------------------------------------------------------------------
// Merging

TEST_F(DivideMergeLoadsTest, AMergeCarriesSharedUniformLoadsAndEveryPointLoad) {
  // A (0..2), B drawn backwards (5..2), C (5..9). The axial load of B reads
  // -4 along its own reversed x: the same pull as A's and C's 4.
  LineElement* a = Make(kBeamColumn, {0, 3, 0}, {0, 3, 2});
  LineElement* b = Make(kBeamColumn, {0, 3, 5}, {0, 3, 2});
  LineElement* c = Make(kBeamColumn, {0, 3, 5}, {0, 3, 9});
  for (LineElement* e : {a, b, c}) Load(e, "DL", {{'U', "GRAVITY", 20}});
  Load(a, "AX", {{'U', "LOAD_DIR_LX", 4}});
  Load(b, "AX", {{'U', "LOAD_DIR_LX", -4}});
  Load(c, "AX", {{'U', "LOAD_DIR_LX", 4}});
  Load(b, "LL", {{'P', "LOAD_DIR_GY", -10, 0.5f}});
  Load(c, "LL", {{'P', "LOAD_DIR_LX", 6, 0.25f}});
  EXPECT_TRUE(db->UncarriedLoadsOfMerge({a, b, c}).empty());
  SettleLogs();

  db->MergeLineElements({a, b, c});
  ASSERT_EQ(db->beams.size(), 1u);
  const LineElement* merged = db->beams.front();
  ASSERT_EQ(merged->GetNodeI()->Z(), 0.0f);
  ASSERT_EQ(merged->GetNodeJ()->Z(), 9.0f);
  // B's point at Z 3.5 and C's at Z 6 on the element from Z 0 to Z 9.
  EXPECT_EQ(Loads(merged),
            "DL: U GRAVITY 20 | AX: U LOAD_DIR_LX 4 | LL: P LOAD_DIR_GY -10 @0.3889 P LOAD_DIR_LX 6 @0.6667");
  for (const char* name : {"DL", "AX", "LL"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(CaseElements(name), (std::vector<LineElement*>{const_cast<LineElement*>(merged)}));
  }
}

TEST_F(DivideMergeLoadsTest, LoadsAMergeCannotCarryAreNamedAsTheMergeDropsThem) {
  struct Case {
    const char* what;
    std::vector<std::vector<PartSpec>> dl;  // the DL parts of A, B, C
    std::vector<std::string> named;
    std::string kept;  // the merged element's loads
  } cases[] = {
      {"one value", {{{'U', "GRAVITY", 20}}, {{'U', "GRAVITY", 20}}, {{'U', "GRAVITY", 20}}}, {}, "DL: U GRAVITY 20"},
      {"a piece without the load",
       {{{'U', "GRAVITY", 20}}, {}, {{'U', "GRAVITY", 20}}},
       {"E1 DL: the merged elements carry different uniform loads",
        "E3 DL: the merged elements carry different uniform loads"},
       ""},
      {"different values with a point load beside",
       {{{'U', "GRAVITY", 20}, {'P', "GRAVITY", 5, 1.0f}}, {{'U', "GRAVITY", 25}}, {{'U', "GRAVITY", 25}}},
       {"E1, E2 DL: the merged elements carry different uniform loads",
        "E1, E2, E3 DL: the merged elements carry different uniform loads"},
       "DL: P GRAVITY 5 @0.2222"},
      {"typed end forces",
       {{{'U', "GRAVITY", 20}}, {{'U', "GRAVITY", 20}, {'D', "USER_DEFINED_IN_LOCAL", 3}}, {{'U', "GRAVITY", 20}}},
       {"E2 DL: end forces typed by the user"},
       "DL: U GRAVITY 20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RestoreStartupState();
    Tolerances::Reset(0.005);
    db->SetView(kPlaneX, 1);
    std::vector<LineElement*> run = {Make(kBeamColumn, {0, 3, 0}, {0, 3, 2}), Make(kBeamColumn, {0, 3, 2}, {0, 3, 5}),
                                     Make(kBeamColumn, {0, 3, 5}, {0, 3, 9})};
    for (std::size_t k = 0; k < 3; ++k)
      if (!c.dl[k].empty()) Load(run[k], "DL", c.dl[k]);
    EXPECT_EQ(Reasons(db->UncarriedLoadsOfMerge(run)), c.named);
    db->MergeLineElements(run);
    ASSERT_EQ(db->beams.size(), 1u);
    EXPECT_EQ(Loads(db->beams.front()), c.kept);
  }
}

TEST_F(DivideMergeLoadsTest, LocalLoadsOnPiecesTurnedOtherwiseThanTheMergedElementAreNamed) {
  // The merged element takes the default angle; a piece turned by 30
  // degrees has other local y and z axes, the same local x.
  LineElement* a = Make(kBeamColumn, {0, 3, 0}, {0, 3, 2});
  LineElement* b = Make(kBeamColumn, {0, 3, 2}, {0, 3, 5});
  a->localAxisAngle = 30;
  b->localAxisAngle = 30;
  for (LineElement* e : {a, b}) Load(e, "DL", {{'U', "LOAD_DIR_LY", 2}, {'U', "LOAD_DIR_LX", 1}});
  const std::vector<std::string> named = {"E1 DL: a load along a local axis that the new element does not keep",
                                          "E2 DL: a load along a local axis that the new element does not keep"};
  EXPECT_EQ(Reasons(db->UncarriedLoadsOfMerge({a, b})), named);
  db->MergeLineElements({a, b});
  ASSERT_EQ(db->beams.size(), 1u);
  EXPECT_EQ(Loads(db->beams.front()), "DL: U LOAD_DIR_LX 1");
}

TEST_F(DivideMergeLoadsTest, UndoingAMergeGivesEachPieceItsLoadsBack) {
  LineElement* a = Make(kBeamColumn, {0, 3, 0}, {0, 3, 2});
  LineElement* b = Make(kBeamColumn, {0, 3, 2}, {0, 3, 5});
  Load(a, "DL", {{'U', "GRAVITY", 20}});
  Load(b, "DL", {{'U', "GRAVITY", 25}});
  Load(b, "LL", {{'P', "GRAVITY", 3, 0.5f}});
  const std::string beforeA = Loads(a), beforeB = Loads(b);
  SettleLogs();
  MergeLineElementCommand command({a, b});
  command.Execute();
  ASSERT_EQ(db->beams.size(), 1u);
  EXPECT_EQ(Loads(db->beams.front()), "LL: P GRAVITY 3 @0.7000");
  command.Unexecute();
  EXPECT_EQ(db->GetLineElements(), (std::vector<LineElement*>{a, b}));
  EXPECT_EQ(Loads(a), beforeA);
  EXPECT_EQ(Loads(b), beforeB);
  EXPECT_EQ(CaseElements("DL"), (std::vector<LineElement*>{a, b}));
  EXPECT_EQ(CaseElements("LL"), (std::vector<LineElement*>{b}));
}

}  // namespace
