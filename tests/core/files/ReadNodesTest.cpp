/*
 * Feeds short project texts to the reader through ReadBody and checks what they leave in the node,
 * constraint, grid, load-case and output-settings singletons, along with the losses in the
 * reader's session, the user's notices and the echo. The singletons keep their contents after a
 * read, so a test that reads again first calls RestoreStartupState. Several texts mix good lines
 * with short lines or lines naming unknown nodes, so that one read shows both what is kept and
 * what is left out. The last test compares heap growth between two files of equal node count.
 */
#include <malloc.h>

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ReaderTestSupport.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/GridDB.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/LoadCaseFactory.h"
#include "properties/OutputSettings.h"

using ReadNodesTest = ReaderTest;

namespace {

// Gives null for a name that no node has, which the tests use to show that a line made no node.
Node* FindNode(const std::string& name) { return NodeDB::Instance()->FindNode(name); }

// Keeps the order of the member list, so comparing the result also checks order. The constraint
// must be registered, because the pointer is followed without a check.
std::vector<std::string> MemberNames(const std::string& constraint) {
  std::vector<std::string> names;
  for (Node* n : ConstraintDB::Instance()->GetRegistered(constraint)->GetMembers()) names.push_back(n->Name());
  return names;
}

}  // namespace

TEST_F(ReadNodesTest, NodesAreNumberedInFileOrderAndSetTheNameCounter) {
  // Seven lines give six nodes: "Node short 1" has too few words. N12 sets the name counter to 12;
  // n40 with its small letter and N13x with its trailing letter do not count, or it would end at
  // 40 or 13.
  ReadBody("Node N3 1 2 3\nNode  N12 4 5\nNode NX 0 0 0\nNode N 0 0 0\nNode n40 0 0 0\nNode N13x 0 0 0\nNode short 1\n");
  NodeDB* nodes = NodeDB::Instance();
  ASSERT_EQ(nodes->GetPrimaryNodes().size(), 6u);
  EXPECT_EQ(FindNode("N12")->number, 2);
  EXPECT_EQ(FindNode("N12")->Z(), 0.0f);  // a four-word line
  EXPECT_EQ(FindNode("N3")->Y(), 2.0f);
  EXPECT_EQ(nodes->nodeCounter, 12);
  EXPECT_EQ(FindNode("short"), nullptr);
  EXPECT_TRUE(reader->Session().readWithLosses);

  RestoreStartupState();
  // No name here is N followed by digits, and the counter ends at the number of nodes, 3.
  ReadBody("Node A 0 0 0\nNode B 1 0 0\nNode C 2 0 0\n");
  EXPECT_EQ(NodeDB::Instance()->nodeCounter, 3);
}

TEST_F(ReadNodesTest, NamesThatCannotBeWrittenBackAreLosses) {
  // A bracketed name may hold blanks; the file would carry it as two words.
  ReadBody("Node <n 1> 0 0 0\nNode N2 1 0 0\n");
  ASSERT_NE(FindNode("n 1"), nullptr);
  // X shows that the brackets were read as one word. Split at the blank, "1>" would stand in the
  // place of X and the coordinates would shift by one.
  EXPECT_EQ(FindNode("n 1")->X(), 0.0f);
  EXPECT_TRUE(reader->Session().lostKinds.count("nodes whose name cannot be written back"));

  RestoreStartupState();
  ReadBody("Node N1 0 0 0\nNode N2 1 0 0\n");
  // Ordinary names in a new read leave no loss, so the loss above came from the bracketed name and
  // did not carry over.
  EXPECT_FALSE(reader->Session().readWithLosses);
}

TEST_F(ReadNodesTest, TheFirstDofLineOfANodeGivesItsCodesAndLinks) {
  // The second N5 line holds zeros and would clear the codes if it replaced the first. N6 gives
  // two codes and the other four stay 0. N99 has no Node line and must not create a node.
  ReadBody(
      "Node N2 0 0 0\nNode N5 0 0 0\nNode N6 0 0 0\n"
      "DOF  N5 -1 0 0 0 N2 0 \n"
      "DOF N5 0 0 0 0 0 0\n"
      "DOF N6 -1 -1\n"
      "DOF N99 -1 -1 -1 -1 -1 -1\n");
  Node* n5 = FindNode("N5");
  // The fifth word after the name is N2, so index 4 holds kLinkedDof and the linked name is kept
  // apart, under LinkName(4). An unlinked direction has an empty name.
  EXPECT_EQ(n5->dofCodes, (std::array<int, 6>{-1, 0, 0, 0, kLinkedDof, 0}));
  EXPECT_EQ(n5->LinkName(4), "N2");
  EXPECT_EQ(n5->LinkName(0), "");
  EXPECT_EQ(FindNode("N6")->dofCodes, (std::array<int, 6>{-1, -1, 0, 0, 0, 0}));
  // Being the target of a link leaves the target's own codes at 0.
  EXPECT_EQ(FindNode("N2")->dofCodes, (std::array<int, 6>{}));
  EXPECT_EQ(NodeDB::Instance()->GetPrimaryNodes().size(), 3u);
}

TEST_F(ReadNodesTest, NodalLoadsComeFromTheTwinsWhenTheFileHasThem) {
  ReadBody(
      "Node N1 0 0 0\nNode N2 1 0 0\n"
      "GUI_LoadCase  DL  LL  \n"
      "LoadPattern  NodalLoad  DL N1 100 0 0 0 0 0 \n"
      "GUI_LoadPattern  NodalLoad  DL N1 1 2 3 4 5 6 \n"
      "GUI_LoadPattern  NodalLoad  DL N1 1 1 1 1 1 1 \n"
      "GUI_LoadPattern  NodalLoad  LL N2 0 0 0 0 0 0 \n"
      "GUI_LoadPattern  NodalLoad  EQ N404 1 0 0 0 0 0 \n"
      "GUI_LoadPattern  NodalLoad  XX\n"
      "LoadPattern  GroundAccel  G1_XGndMot file 1 1\n");
  // The two twin lines for N1 add up, 1+1=2 through 6+1=7. The solver line's 100 is not added,
  // since the file has twins.
  EXPECT_EQ(FindNode("N1")->nodalLoads.at("DL"), (Load6{2, 3, 4, 5, 6, 7}));
  // A zero twin stays a load.
  ASSERT_EQ(FindNode("N2")->nodalLoads.count("LL"), 1u);
  // EQ has no GUI_LoadCase line; its load line alone adds the case, even though node N404 does not
  // exist. The short XX line adds no case and gives the notice checked next.
  EXPECT_EQ(LoadCaseFactory::Instance()->GetLoadCaseNames(), (std::vector<std::string>{"DL", "LL", "EQ"}));
  EXPECT_TRUE(Noticed("NodalLoad data is lack!"));
  const std::string echo = Echo();
  EXPECT_NE(echo.find("[5]ReadNodalLoad()\n----------------------------------------\n  b.Get COMMAND of [GUI_LOADPATTERN]\n"),
            std::string::npos);
  // A load on an unknown node is dropped from the model, but the echo still tells its node, case
  // and components.
  EXPECT_NE(echo.find("    [*ERROR][NODE_TAG] = N404<--NOT FOUND!\n      [LOAD_CASE] = EQ\n        [FX] = 1\n"),
            std::string::npos);
}

TEST_F(ReadNodesTest, NodalLoadsOfAnAreaLoadTwinCaseGoWithTheSpreadingAfterReading) {
  // Without areas the spreading after reading has nothing to spread; in
  // either mode it still removes what a file gives under the twin case.
  for (const char* mode : {"BY_BEAN_SPAN_LOAD", "BY_NODAL_LOAD"}) {
    RestoreStartupState();
    ReadBody(std::string("GUI_AREA_LOAD_ASSIGNED_TYPE  ") + mode +
             "\n"
             "GUI_Analysis  Gravity  G1  DL  1  ON\n"
             "Node N1 0 0 0\n"
             "GUI_LoadCase  DL\n"
             "GUI_LoadPattern  NodalLoad  DL N1 1 0 0 0 0 0\n"
             "GUI_LoadPattern  NodalLoad  GUI_AREA_LOAD_DL N1 0 -4 0 0 0 0\n");
    EXPECT_EQ(FindNode("N1")->nodalLoads.count("GUI_AREA_LOAD_DL"), 0u) << mode;
    // The load under DL sits on the same node and stays, so the removal goes by load case and does
    // not empty the node.
    EXPECT_EQ(FindNode("N1")->nodalLoads.count("DL"), 1u) << mode;
  }
}

TEST_F(ReadNodesTest, APlainFileTakesTheSolverLinesAndDropsZeroPlaceholders) {
  // With no GUI_LoadPattern line in the file, the solver lines are read. The LL line stops after
  // two components, and the other four become 0.
  ReadBody(
      "Node N1 0 0 0\n"
      "LoadPattern  NodalLoad  DL N1 0 0 0 0 0 0 \n"
      "LoadPattern  NodalLoad  LL N1 0 -5\n");
  // The zero load is dropped here, while a zero twin is kept. Its case name DL still enters the
  // list below.
  EXPECT_EQ(FindNode("N1")->nodalLoads.count("DL"), 0u);
  EXPECT_EQ(FindNode("N1")->nodalLoads.at("LL"), (Load6{0, -5, 0, 0, 0, 0}));
  EXPECT_EQ(LoadCaseFactory::Instance()->GetLoadCaseNames(), (std::vector<std::string>{"DL", "LL"}));
  EXPECT_NE(Echo().find("  a.Get COMMAND of [LOADPATTERN]W/O[GUI_LOADPATTERN]\n"), std::string::npos);
}

TEST_F(ReadNodesTest, MassesAndSprings) {
  // The name N1 is given twice on purpose, and N9 has no node. A spring line holds six stiffnesses
  // by position, then pairs of a name and a value.
  ReadBody(
      "Node N1 0 0 0\nNode N2 1 0 0\nNode N1 5 0 0\n"
      "Mass  N1 1 2 3 0 0 0 \n"
      "Mass N2 0 0 0 0 0 0\n"
      "Mass N9 1 1 1 1 1 1\n"
      "Spring  N1  1000\n"
      "Spring N2 1 2 3 4 5 6 Kuxuy 50 Kuzrx 7 dangling\n");
  int massesOfN1 = 0;
  // Walks the whole list because FindNode returns a single node, which could not show that the
  // mass reached both.
  for (Node* n : NodeDB::Instance()->GetPrimaryNodes()) {
    if (n->Name() != "N1") continue;
    EXPECT_EQ(n->mass, (std::vector<double>{1, 2, 3, 0, 0, 0}));
    ++massesOfN1;
  }
  EXPECT_EQ(massesOfN1, 2);  // both nodes of that name
  // A mass line of six zeros counts as no mass.
  EXPECT_FALSE(FindNode("N2")->HasMass());
  // One value was given, yet all six keys exist: the missing stiffnesses are stored as 0, not left
  // out.
  const std::map<std::string, float> n1 = {{"Kux", 1000}, {"Kuy", 0}, {"Kuz", 0}, {"Krx", 0}, {"Kry", 0}, {"Krz", 0}};
  EXPECT_EQ(FindNode("N1")->springs, n1);
  EXPECT_EQ(FindNode("N2")->springs.at("Kuxuy"), 50.0f);
  EXPECT_EQ(FindNode("N2")->springs.at("Kuzrx"), 7.0f);
  // Six stiffnesses and two pairs make 8. The last word has no value after it and adds no entry.
  EXPECT_EQ(FindNode("N2")->springs.size(), 8u);
}

TEST_F(ReadNodesTest, GridLinesFromGridLinesThenNodesThenZeroAndTen) {
  // In X, 6.005 lies too near 6 and is dropped, and the nodes' 1 and 2 do not join because the
  // grid line already gives enough. The single value of YDIR is not enough, so the nodes' Y values
  // are used. The nodes share Z = 0, which leads to 0 and 10. The small letters of xdir are
  // accepted.
  ReadBody(
      "GUI_GRID  xdir  0  6  6.005  12\n"
      "GUI_GRID  YDIR  0\n"
      "GUI_GRID  WDIR  1 2 3\n"
      "Node N1 0 0 0\nNode N2 1 3.8 0\nNode N3 2 7.6 0\n");
  GridDB* grid = GridDB::Instance();
  EXPECT_EQ(grid->Lines(kPlaneX), (std::vector<float>{0, 6, 12}));
  EXPECT_EQ(grid->Lines(kPlaneStory), (std::vector<float>{0, 3.8f, 7.6f}));
  EXPECT_EQ(grid->Lines(kPlaneZ), (std::vector<float>{0, 10}));
}

TEST_F(ReadNodesTest, InclinedPlanesBuildingPropertiesAndTheAreaLoadMode) {
  // Set before the read and to a value other than the one the second read ends with, so that a
  // reset by the reader would show.
  LoadCaseFactory::Instance()->areaLoadMode = "BY_NODAL_LOAD";
  // P1 has ten numbers after its name and P2 nine, so P2 is not kept. The second building line has
  // no name and gets "?".
  ReadBody(
      "GUI_INCLINED_PLANE  P1  1  0  -1  0  0  10  0  10  0  10\n"
      "GUI_INCLINED_PLANE  P2  1  0  -1  0  0  10  0  10  0\n"
      "GUI_BUILDING_PROPERTIES  3.8  120  2F\n"
      "GUI_BUILDING_PROPERTIES  7.6  100\n");
  GridDB* grid = GridDB::Instance();
  ASSERT_EQ(grid->InclinedPlanes().size(), 1u);
  EXPECT_EQ(grid->InclinedPlanes()[0]->name, "P1");
  EXPECT_EQ(grid->buildingPropertyNames.at(3.8f), "2F");
  EXPECT_EQ(grid->buildingPropertyNames.at(7.6f), "?");
  EXPECT_EQ(grid->buildingPropertyValues.at(7.6f), 100.0f);
  // Without a mode line the mode stays.
  EXPECT_EQ(LoadCaseFactory::Instance()->areaLoadMode, "BY_NODAL_LOAD");

  RestoreStartupState();
  // Of two mode lines, the later one holds.
  ReadBody("GUI_AREA_LOAD_ASSIGNED_TYPE  BY_NODAL_LOAD\nGUI_AREA_LOAD_ASSIGNED_TYPE  BY_BEAN_SPAN_LOAD\n");
  EXPECT_EQ(LoadCaseFactory::Instance()->areaLoadMode, "BY_BEAN_SPAN_LOAD");
}

TEST_F(ReadNodesTest, ConstraintsKeepTheirMemberOrder) {
  ReadBody(
      "Node N5 0 0 0\nNode N6 1 0 0\nNode N7 2 0 0\nNode N9 3 0 0\n"
      "Constraint  Diaphragm  D1  N5  N6  N7  \n"
      "Constraint  Diaphragm  D3  N1\n"
      "Constraint  Diaphragm  D4  N9  N7\n"
      "Constraint  Rigid  R1  N9  N5\n"
      "GUI_Constraint  Diaphragm  D2\n"
      "GUI_Constraint  Diaphragm\n");
  // N7 is listed in D1 and then in D4. A node belongs to one constraint, so joining D4 takes it
  // out of D1.
  EXPECT_EQ(MemberNames("D1"), (std::vector<std::string>{"N5", "N6"}));
  EXPECT_EQ(MemberNames("D4"), (std::vector<std::string>{"N9", "N7"}));
  EXPECT_EQ(FindNode("N7")->GetConstraint(), ConstraintDB::Instance()->GetRegistered("D4"));
  EXPECT_FALSE(ConstraintDB::Instance()->GetRegistered("D2")->HasMembers());
  // D3, whose one node does not exist, and the Rigid R1 register nothing; R1 also leaves N9 in D4
  // and N5 in D1. D2 is registered without members.
  EXPECT_EQ(ConstraintDB::Instance()->GetConstraintNames(), (std::vector<std::string>{"D1", "D4", "D2"}));
  EXPECT_EQ(NoticeCount("Constraint Command is lack!"), 2);
}

TEST_F(ReadNodesTest, ADuplicateConstraintNameIsRefusedBeforeAnyNodeJoinsIt) {
  ReadBody(
      "Node N1 0 0 0\nNode N2 1 0 0\nNode N3 2 0 0\n"
      "Constraint  Diaphragm  D1  N1  N2\n"
      "Constraint  Diaphragm  D1  N2  N3\n"
      "GUI_Constraint  Diaphragm  D1\n");
  Constraint* d1 = ConstraintDB::Instance()->GetRegistered("D1");
  EXPECT_EQ(MemberNames("D1"), (std::vector<std::string>{"N1", "N2"}));
  EXPECT_EQ(FindNode("N2")->GetConstraint(), d1);
  // N3 stands in the refused line alone. If nodes joined before the name was checked, it would
  // point to a constraint the database does not hold.
  EXPECT_EQ(FindNode("N3")->GetConstraint(), nullptr);
  EXPECT_EQ(ConstraintDB::Instance()->Count(), 1);
  EXPECT_TRUE(reader->Session().lostKinds.count("constraints defined twice under one name"));
}

namespace {
// The output settings in the order of the output-flag record.
std::array<int, 7> OutputValues() {
  const OutputSettings* o = OutputSettings::Instance();
  // For "OutFlag 2 3 1 0 1 4 6" this gives nodeInterval 2, envelopeInterval 1, nodeCode 0 and
  // forceGroupInterval 6.
  return {o->nodeInterval, o->elementInterval, o->envelopeInterval, o->nodeCode,
          o->elementCode,  o->energyGroupInterval, o->forceGroupInterval};
}
}  // namespace

// The "GUI_Output" lines hold what the model keeps, as every record's
// "GUI_" line does; their "Output" twins tell that the solver writes it. A
// twin that gives other values is named, and a save writes it from the
// "GUI_" line. A plain solver file gives its values in the "Output" lines.
TEST_F(ReadNodesTest, OutputSettingsPreferTheGuiLineAndNameAContradictingSolverLine) {
  // The text of the loss begins with its count, which stoi reads up to the first character that is
  // no digit. Without such a loss the result is 0. The session is looked up at each call, so call
  // this after the read in question.
  const auto contradictions = [this] {
    int count = 0;
    for (const std::string& kind : reader->Session().lostKinds)
      if (kind.find("whose Output line") != std::string::npos || kind.find("whose Output lines") != std::string::npos)
        count = std::stoi(kind);
    return count;
  };
  ReadBody(
      "Node N1 0 0 0\nNode N2 1 0 0\n"
      "GUI_Output  OutFlag  5  5  5  5  5  5  5\n"
      "Output  OutFlag  2  3  1  0  1  4  6\n"
      "GUI_Output  NodeAbs  N1  N2\n"
      "Output  NodeAbs  N1\n"
      "GUI_Output  NodeRel  UX  N1  N2  N1  N404\n"
      "Output  NodeRel  UX  N1  N2  N1  N404\n");
  EXPECT_EQ(OutputValues(), (std::array<int, 7>{5, 5, 5, 5, 5, 5, 5}));
  EXPECT_TRUE(OutputSettings::Instance()->solverOutputOn);
  EXPECT_EQ(NodeDB::Instance()->absOutputNodes, (std::set<std::string>{"N1", "N2"}));
  EXPECT_TRUE(NodeDB::Instance()->absOutputOn);
  // The nodes after UX are taken in pairs: N1 with N2 is kept, N1 with the unknown N404 is not.
  ASSERT_EQ(NodeDB::Instance()->relOutputNodes.at("UX").size(), 1u);
  EXPECT_TRUE(NodeDB::Instance()->relOutputOn);
  EXPECT_EQ(contradictions(), 2);  // OutFlag and NodeAbs; the NodeRel lines agree

  // Without the "GUI_" lines the solver lines give the values.
  RestoreStartupState();
  ReadBody("Node N1 0 0 0\nOutput  OutFlag  2  3  1  0  1  4  6\nOutput  NodeAbs  N1  N404\n");
  EXPECT_EQ(OutputValues(), (std::array<int, 7>{2, 3, 1, 0, 1, 4, 6}));
  EXPECT_TRUE(OutputSettings::Instance()->solverOutputOn);
  EXPECT_EQ(NodeDB::Instance()->absOutputNodes, (std::set<std::string>{"N1"}));
  EXPECT_EQ(contradictions(), 0);

  // Twins that agree, the numbers written otherwise, name nothing.
  RestoreStartupState();
  // 6 and 6.0 differ as text but agree as numbers, so the twins are compared by value.
  ReadBody("GUI_Output  OutFlag  2  3  1  0  1  4  6\nOutput  OutFlag  2  3  1  0  1  4  6.0\n");
  EXPECT_EQ(OutputValues(), (std::array<int, 7>{2, 3, 1, 0, 1, 4, 6}));
  EXPECT_EQ(contradictions(), 0);

  RestoreStartupState();
  ReadBody("GUI_Output  OutFlag  5  5  5  5  5  5  5\n");
  EXPECT_EQ(OutputValues(), (std::array<int, 7>{5, 5, 5, 5, 5, 5, 5}));
  // A "GUI_" line alone sets the values but does not switch on the solver's output.
  EXPECT_FALSE(OutputSettings::Instance()->solverOutputOn);

  RestoreStartupState();
  // An empty body shows the startup values, which the reads above must not have left changed.
  ReadBody("");
  EXPECT_EQ(OutputValues(), (std::array<int, 7>{1, 1, 0, 2, 2, 1, 1}));
}

namespace {

// Heap bytes in use, those of large blocks the allocator maps on its own
// included.
std::size_t HeapInUse() {
  // mallinfo2 counts in size_t; the int fields of the older mallinfo would wrap on a large heap.
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// `count` nodes whose numbers lie `spread` apart.
std::string NodesSpread(long long count, long long spread) {
  // Numbers start at 1: a spread of 4096 gives N1, N4097, N8193, and a spread of 1 gives N1, N2,
  // N3.
  std::string body;
  for (long long i = 0; i < count; ++i) body += "Node  N" + std::to_string(1 + i * spread) + "  0  0  0\n";
  return body;
}

}  // namespace

// Node names one page of the name table apart cost memory by their count:
// such a file takes no more than a file of as many consecutive numbers
// (with a wide margin for the allocator).
TEST_F(ReadNodesTest, SparseNodeNumbersCostMemoryByTheirCountNotByTheLargestNumber) {
  // As many nodes as make 500 KB with numbers a page apart.
  long long count = 0;
  // A line takes about 25 bytes, so 500 KB hold somewhat over 20,000 nodes, the last numbered near
  // 84 million.
  for (std::size_t size = 0; size < 500 * 1024; ++count)
    size += ("Node  N" + std::to_string(1 + count * 4096) + "  0  0  0\n").size();
  std::size_t growth[2] = {};
  std::size_t nodes[2] = {};
  const long long spreads[2] = {1, 4096};
  for (int k = 0; k < 2; ++k) {
    RestoreStartupState();
    // The previous reader must go before the first measurement. Freed during the read, its memory
    // would hide part of the growth. The body is built before it too, so its text is not counted.
    reader.reset();
    const std::string body = NodesSpread(count, spreads[k]);
    const std::size_t before = HeapInUse();
    ReadBody(body);
    nodes[k] = NodeDB::Instance()->GetPrimaryNodes().size();
    const std::size_t after = HeapInUse();
    // The sizes are unsigned, so a heap that shrank would wrap to a huge growth without this test.
    growth[k] = after > before ? after - before : 0;
  }
  EXPECT_EQ(nodes[0], nodes[1]);
  EXPECT_GT(nodes[1], 15000u);
  // The model still holds the sparse file, so its highest name must be found: saving memory may
  // not cost the lookup.
  EXPECT_NE(NodeDB::Instance()->FindNode("N" + std::to_string(1 + (nodes[1] - 1) * 4096)), nullptr);
  // One eight-byte pointer for each number up to 84 million would take some 670 MB, far beyond the
  // 50 MB margin.
  EXPECT_LT(growth[1], growth[0] + 50u * 1024 * 1024) << "dense " << growth[0] << ", sparse " << growth[1];
}
