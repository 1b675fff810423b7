/*
 * Checks MoveNodes, which takes three increments as typed text and moves the nodes of a prime and
 * a secondary list. The texts and the resulting coordinates are checked before a node moves, so a
 * refusal leaves the model as it was. After a move, what depends on the geometry has to follow:
 * fixed end forces, distributed area loads and the role list an element stands in. Two tests also
 * save the moved model and read it back, to show that the file agrees with the model in memory.
 */
#include "editing/NodeTranslation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "EditingFixture.h"
#include "editing/DistributeAreaLoads.h"
#include "editing/ProjectSession.h"
#include "files/ProjectFileReader.h"
#include "files/ProjectFileWriter.h"
#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/AnalysisFactory.h"
#include "properties/CompositeElementLoad.h"
#include "properties/LoadCaseFactory.h"
#include "properties/OneStepNLSAnalysisCommand.h"
#include "properties/UniformElementLoad.h"
#include "support/LoadedAreaFloor.h"
#include "support/ProjectSave.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "support/UniformLoad.h"

namespace {

// The node store is kept as a pointer because the tests go on using it after RestoreStartupState,
// which must therefore reset the store in place.
class NodeTranslationTest : public EditingFixture {
 protected:
  void SetUp() override {
    EditingFixture::SetUp();
    nodes = NodeDB::Instance();
  }
  // Registers an analysis that takes the load case DL with factor 1. The tests on fixed end forces
  // and on area loads call it before they add their loads.
  static void AnalyseDL() {
    auto* gravity = new OneStepNLSAnalysisCommand();
    gravity->SetTag("G");
    gravity->caseFactors["DL"] = 1.0f;
    AnalysisFactory::Instance()->AddAnalysisCommand(gravity);
  }
  // The "ElementLoad  FEF" line of the element's loads.
  static std::string FefLine(LineElement* e) {
    std::ostringstream os;
    e->WriteElementLoads(os);
    std::istringstream in(os.str());
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // The first such line is returned, and an empty text if the element writes none.
    for (std::string line; std::getline(in, line);)
      if (line.rfind("ElementLoad  FEF", 0) == 0) return line;
    return {};
  }
  NodeDB* nodes = nullptr;
};

}  // namespace

TEST_F(NodeTranslationTest, IncrementsMoveEveryNodeOfBothListsAndBadTextsMoveNothing) {
  Node* prime = nodes->FindOrAddNodeAt(1, 0, 1);
  nodes->AddSecondaryNodes({prime});
  ASSERT_EQ(nodes->GetSecondaryNodes().size(), 1u);
  Node* secondary = nodes->GetSecondaryNodes()[0];

  // The two lists are moved by the same increments: both nodes go from Y = 0 to Y = 3. The prime
  // must also be found at its new level afterwards, where the secondary node is not listed.
  ASSERT_TRUE(MoveNodes({prime}, {secondary}, "0", "3", "0", kBeamSpanLoadMode));
  EXPECT_FLOAT_EQ(prime->Y(), 3);
  EXPECT_FLOAT_EQ(secondary->Y(), 3);
  EXPECT_EQ(nodes->GetNodesAtLevel(3), std::vector<Node*>{prime});

  // The prime alone separates from its secondary node.
  ASSERT_TRUE(MoveNodes({prime}, {}, "1e-3", "0", "0", kBeamSpanLoadMode));
  EXPECT_FLOAT_EQ(prime->X(), 1.001f);
  EXPECT_FLOAT_EQ(secondary->X(), 1);

  // A refused increment is named; nothing moves.
  struct Bad {
    const char* text;
    const char* notice;
  };
  // The texts are read strictly: a trailing blank already makes "1 " no number. "1e39" is a valid
  // double but lies above the largest float, about 3.40282e+38.
  const Bad bads[] = {{"abc", "The Delta Y \"abc\" is not a number."},
                      {"", "The Delta Y is empty."},
                      {"1 ", "The Delta Y \"1 \" is not a number."},
                      {"nan", "The Delta Y \"nan\" is not a finite number."},
                      {"1e39", "The Delta Y \"1e39\" is too large: at most 3.40282e+38."}};
  for (const Bad& bad : bads) {
    user.Reset();
    // The X and Z increments are good numbers, and X comes before the bad Y. That X stays at 1.001
    // shows that the three texts are read before anything moves.
    EXPECT_FALSE(MoveNodes({prime}, {secondary}, "5", bad.text, "5", kBeamSpanLoadMode)) << bad.text;
    EXPECT_EQ(user.Notices(), std::vector<std::string>{bad.notice}) << bad.text;
    EXPECT_FLOAT_EQ(prime->X(), 1.001f);
    EXPECT_FLOAT_EQ(prime->Z(), 1);
  }
  user.Reset();
  // With no node to move the call returns false without a message.
  EXPECT_FALSE(MoveNodes({}, {}, "1", "1", "1", kBeamSpanLoadMode));
  EXPECT_TRUE(user.entries.empty());
}

// Each increment is a float, and so is each coordinate it gives: a move
// that would take a node beyond that names the increment and the node, and
// nothing moves.
TEST_F(NodeTranslationTest, AMoveBeyondWhatACoordinateHoldsIsNamedAndMovesNothing) {
  Node* low = nodes->FindOrAddNodeAt(0, 0, 0);
  // The two coordinates lie close to the float limit in opposite directions, so that a moderate
  // increment can overflow on either side.
  Node* high = nodes->FindOrAddNodeAt(1, 3e38f, -3e38f);
  // This move still fits: 3e38 + 3e37 = 3.3e38 is below 3.40282e+38. It also puts the low node at
  // Y = 3e37, the value the refused moves must leave.
  ASSERT_TRUE(MoveNodes({low, high}, {}, "0", "3e37", "0", kBeamSpanLoadMode));
  EXPECT_FLOAT_EQ(high->Y(), 3.3e38f);
  struct Case {
    const char* dy;
    const char* dz;
    std::string notice;
  };
  // Y would become 3.3e38 + 1e38 = 4.3e38 and Z would become -3e38 - 5e37 = -3.5e38. Both are
  // beyond the limit, while each increment alone is a valid float.
  const Case cases[] = {
      {"1e38", "0", "The Delta Y \"1e38\" moves the node " + high->Name() + " beyond 3.40282e+38; nothing was moved."},
      {"0", "-5e37", "The Delta Z \"-5e37\" moves the node " + high->Name() + " beyond 3.40282e+38; nothing was moved."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice);
    user.Reset();
    // The low node comes first in the list and would fit in both cases. It must stay put all the
    // same, so the check has to cover the whole list before the first node is moved.
    EXPECT_FALSE(MoveNodes({low, high}, {}, "1", c.dy, c.dz, kBeamSpanLoadMode));
    EXPECT_EQ(user.Notices(), std::vector<std::string>{c.notice});
    EXPECT_FLOAT_EQ(low->X(), 0);
    EXPECT_FLOAT_EQ(low->Y(), 3e37f);
    EXPECT_FLOAT_EQ(high->Y(), 3.3e38f);
    EXPECT_FLOAT_EQ(high->Z(), -3e38f);
  }
}

TEST_F(NodeTranslationTest, NodesMovedOntoEachOtherStayApart) {
  Node* a = nodes->FindOrAddNodeAt(0, 0, 0);
  Node* b = nodes->FindOrAddNodeAt(2, 0, 0);
  // The node lands exactly on the other one, 2 - 2 = 0. FindOrAddNodeAt would return the node
  // already there, but a move does not merge: both remain in the store in their old order.
  ASSERT_TRUE(MoveNodes({b}, {}, "-2", "0", "0", kBeamSpanLoadMode));
  EXPECT_EQ(nodes->GetPrimaryNodes(), (std::vector<Node*>{a, b}));
  EXPECT_FLOAT_EQ(b->X(), 0);
}

TEST_F(NodeTranslationTest, AMovedBeamEndRecomputesItsFixedEndForcesAsAReReadGivesThem) {
  AnalyseDL();
  Node* n1 = nodes->FindOrAddNodeAt(0, 0, 0);
  Node* n2 = nodes->FindOrAddNodeAt(4, 0, 0);
  n2->SetName("N2");
  auto* beam = new LineElement(kBeamColumn, "E5", n1, n2);
  ElementDB::Instance()->AddLineElement(beam);
  beam->AddElementLoad(LoadCaseFactory::Instance()->GetLoadCase("DL"), UniformLoad("DL", "LOAD_DIR_GY", 2.5f));
  // For a uniform load w on length L the end force is wL/2 = 2.5 * 4 / 2 = 5 and the end moment
  // wL^2/12 = 2.5 * 16 / 12 = 3.33333.
  EXPECT_EQ(FefLine(beam), "ElementLoad  FEF  E5_DL  0  0  -5  0  0  0  -3.33333  0  -5  0  0  0  3.33333  ");

  ASSERT_TRUE(MoveNodes({n2}, {}, "2", "0", "0", kBeamSpanLoadMode));
  const std::string moved = FefLine(beam);
  // The length is now 6: the force is 2.5 * 6 / 2 = 7.5 and the moment 2.5 * 36 / 12 = 7.5, so the
  // two agree by chance of the numbers.
  EXPECT_EQ(moved, "ElementLoad  FEF  E5_DL  0  0  -7.5  0  0  0  -7.5  0  -7.5  0  0  0  7.5  ");

  // Saved and read back, the element carries the same end forces.
  TempFolder folder("move-nodes");
  const std::string path = (folder / "moved.ipt").string();
  {
    std::ofstream out(path, std::ios::binary);
    ProjectFileWriter::Instance()->Write(out, path);
  }
  // Empties the model first, so that E5 can only come from the file. The expected line was kept as
  // text because the element it came from belongs to the old model.
  RestoreStartupState();
  ASSERT_TRUE(ProjectFileReader::Instance()->Read(path).opened);
  LineElement* reread = ElementDB::Instance()->FindLineElement("E5");
  ASSERT_NE(reread, nullptr);
  EXPECT_EQ(FefLine(reread), moved);
}

TEST_F(NodeTranslationTest, MovingAreaCornersDistributesTheAreaLoadsAgain) {
  AnalyseDL();
  Node* c[4] = {nodes->FindOrAddNodeAt(0, 3, 0), nodes->FindOrAddNodeAt(6, 3, 0), nodes->FindOrAddNodeAt(6, 3, 4),
                nodes->FindOrAddNodeAt(0, 3, 4)};
  LineElement* beams[4];
  for (int k = 0; k < 4; ++k) {
    // The modulo closes the ring: the fourth beam runs from corner 3 back to corner 0, so each
    // edge of the area carries one beam.
    beams[k] = new LineElement(kBeamColumn, c[k], c[(k + 1) % 4]);
    ElementDB::Instance()->AddLineElement(beams[k]);
  }
  auto* area = new AREA(c[0], c[1], c[2], c[3]);
  ElementDB::Instance()->areas.push_back(area);
  area->AddLoad(LoadCaseFactory::Instance()->GetLoadCase("DL"), 2.0f);
  DistributeAreaLoads(kBeamSpanLoadMode);
  // Gives the value of the first part of the beam's load from the areas, or 0 if it has none. The
  // 0 makes a beam that got no load fail the comparison.
  auto uniformOn = [](LineElement* beam) {
    for (ElementLoad* load : beam->ElementLoads())
      if (load->LoadCaseName() == "GUI_AREA_LOAD_DL")
        return static_cast<double>(dynamic_cast<CompositeElementLoad*>(load)->GetParts()[0]->value);
    return 0.0;
  };
  // The load 2 on 6 x 4 = 24 is spread over a perimeter of 2 * (6 + 4) = 20, which gives 2.4 per
  // unit of length.
  EXPECT_NEAR(uniformOn(beams[0]), 2.0 * 24 / 20, 1e-5);

  // The plan grows to 10 x 4: q A / total length = 2 * 40 / 28.
  ASSERT_TRUE(MoveNodes({c[1], c[2]}, {}, "4", "0", "0", kBeamSpanLoadMode));
  EXPECT_FLOAT_EQ(area->area, 40);
  // Each beam is checked, also the one between corners 3 and 0 whose ends did not move: its share
  // changes because the area and the total length did.
  for (LineElement* beam : beams) EXPECT_NEAR(uniformOn(beam), 80.0 / 28, 1e-5);
  EXPECT_NE(FefLine(beams[0]).find("E1_GUI_AREA_LOAD_DL"), std::string::npos);
}

TEST_F(NodeTranslationTest, AnElementWhoseRoleTheMoveChangesGoesToTheListOfItsNewRole) {
  ElementDB* db = ElementDB::Instance();
  // Each case gives the two ends of an element, the movement of its end j and the list it must be
  // in afterwards. A rise of 0.005 still counts as level, one of 0.3 does not.
  struct Case {
    const char* what;
    float from[3], to[3];
    float move[3];  // of node j
    const ElementDB::List<LineElement>* role;
  } cases[] = {
      {"beam raised at one end 0.3", {0, 3, 0}, {4, 3, 0}, {0, 0.3f, 0}, &db->braces},
      {"beam raised within the level tolerance", {0, 3, 0}, {4, 3, 0}, {0, 0.005f, 0}, &db->beams},
      {"beam moved along", {0, 3, 0}, {4, 3, 0}, {2, 0, 1}, &db->beams},
      {"column whose top moves sideways", {0, 0, 0}, {0, 3, 0}, {0.5f, 0, 0}, &db->braces},
      {"brace laid flat", {0, 0, 0}, {4, 3, 0}, {0, -3, 0}, &db->beams},
      {"brace stood upright", {0, 0, 0}, {4, 3, 0}, {-4, 0, 0}, &db->columns},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case with an empty model. Otherwise the count of one element below would not
    // hold and the name E1 would be taken. The list pointers in the cases remain valid only
    // because the store itself stays in place.
    RestoreStartupState();
    Node* i = nodes->FindOrAddNodeAt(c.from[0], c.from[1], c.from[2]);
    Node* j = nodes->FindOrAddNodeAt(c.to[0], c.to[1], c.to[2]);
    // The kind is the same in each case, so the role can come only from where the two ends lie.
    auto* e = new LineElement(kBeamColumn, "E1", i, j);
    db->AddLineElement(e);
    ASSERT_TRUE(MoveNodes({j}, {}, std::to_string(c.move[0]), std::to_string(c.move[1]), std::to_string(c.move[2]),
                          kBeamSpanLoadMode));
    EXPECT_TRUE(c.role->Contains(e));
    // A total of one shows that the element also left its old list and is not held in two.
    EXPECT_EQ(db->beams.size() + db->columns.size() + db->braces.size(), 1u);
    EXPECT_EQ(db->FindLineElement("E1"), e);
    // Compares addresses: RoleListOf must return the store's own list, not an equal copy.
    EXPECT_EQ(&db->RoleListOf(*e), c.role);
  }
}

TEST_F(NodeTranslationTest, RaisingARoofCornerKeepsTheSavedFileAFixpointAndNamesTheAreaLeftWithoutBeams) {
  // The framed floor of 6 x 4 at Y = 3 on four columns, with a brace.
  LoadedAreaFloor floor = LoadedAreaFloor::Build();
  ElementDB* db = ElementDB::Instance();
  for (int k = 0; k < 4; ++k) {
    Node* corner = floor.corners[k];
    db->AddLineElement(new LineElement(kBeamColumn, nodes->FindOrAddNodeAt(corner->X(), 0, corner->Z()), corner));
  }
  db->AddLineElement(new LineElement(kBeamColumn, nodes->FindOrAddNodeAt(0, 0, 0), floor.corners[1]));
  DistributeAreaLoads(kBeamSpanLoadMode);
  TempFolder folder("move-nodes-fixpoint");
  SaveProjectText(folder / "before.ipt");

  // Corner 2 up by 0.3: the two beams at it slope, and the AREA has no beam
  // level with its corners any more.
  ASSERT_TRUE(MoveNodes({floor.corners[2]}, {}, "0", "0.3", "0", kBeamSpanLoadMode));
  // Beams 1 and 2 meet at the raised corner and now slope, so they count as braces. The other two
  // stay level and are the two left in the beam list.
  EXPECT_TRUE(db->braces.Contains(floor.beams[1]));
  EXPECT_TRUE(db->braces.Contains(floor.beams[2]));
  EXPECT_EQ(db->beams.size(), 2u);
  ASSERT_EQ(user.Notices().size(), 1u);
  // Only the start of the notice is compared, up to the full stop after the area's name; the text
  // that follows is left open.
  EXPECT_EQ(user.Notices()[0].rfind("1 AREA whose loads reach no beam (no beam-column level with the corners): " +
                                        floor.area->name + ".",
                                    0),
            0u)
      << user.Notices()[0];

  // The text is taken before the model is cleared. Reading that file and saving again must give
  // the same text, so neither the sloping beams nor the area without beams may change on the way.
  const std::string first = SaveProjectText(folder / "moved.ipt");
  RestoreStartupState();
  ASSERT_TRUE(ProjectFileReader::Instance()->Read((folder / "moved.ipt").string()).opened);
  EXPECT_EQ(SaveProjectText(folder / "again.ipt"), first);
}
