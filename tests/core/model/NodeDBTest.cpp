#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/GridDB.h"
#include "model/NodeDB.h"
#include "support/ModelFixture.h"

namespace {

class NodeDBTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    db = NodeDB::Instance();
    db->duplicateTolerance = 2;
    db->layerTolerance = 1;
    db->pointTolerance = 2;
  }

  std::vector<std::string> PrimeNames() const {
    std::vector<std::string> names;
    for (Node* n : db->GetPrimaryNodes()) names.push_back(n->Name());
    return names;
  }

  // A node as a model-file reader makes it: appended without logging.
  Node* ReadNode(int number, const std::string& name, float x, float y, float z) {
    Node* n = new Node(number, x, y, z);
    n->SetName(name);
    db->AppendPrimeNode(n);
    return n;
  }

  NodeDB* db = nullptr;
};

// --- find or create ----------------------------------------------------------

struct PlaneCase {
  int viewType;
  int planeIndex;
  // Point A, then B which differs from A only in the compared coordinate by
  // less than the tolerance, then C which differs by exactly the tolerance.
  float a[3], b[3], c[3];
};

TEST_F(NodeDBTest, FindsOrCreatesWithinTheDuplicateToleranceInEveryGridPlane) {
  const PlaneCase cases[] = {
      // Plane of constant X: key y, compared z.
      {kPlaneX, 1, {0, 120, 60}, {0, 120, 61.5f}, {0, 120, 62}},
      // Story plane: key x, compared z.
      {kPlaneStory, 2, {40, 120, 60}, {40, 120, 58.5f}, {40, 120, 58}},
      // Plane of constant Z: key y, compared x.
      {kPlaneZ, 1, {40, 120, 0}, {41.9f, 120, 0}, {42, 120, 0}},
  };
  for (const PlaneCase& pc : cases) {
    SCOPED_TRACE(pc.viewType);
    RestoreStartupState();
    db->duplicateTolerance = 2;
    db->SetView(pc.viewType, pc.planeIndex);

    Node* a = db->AddNode(pc.a[0], pc.a[1], pc.a[2]);
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(db->foundFlag);
    EXPECT_EQ(a->Name(), "N1");

    EXPECT_EQ(db->AddNode(pc.b[0], pc.b[1], pc.b[2]), a);
    EXPECT_TRUE(db->foundFlag);

    // Exactly the tolerance away is not a duplicate: the test is strict.
    Node* c = db->AddNode(pc.c[0], pc.c[1], pc.c[2]);
    EXPECT_NE(c, a);
    EXPECT_EQ(c->Name(), "N2");
    EXPECT_EQ(db->AddedPrimeNodes().size(), 2u);
  }
}

TEST_F(NodeDBTest, TheFirstKeyMustMatchExactly) {
  db->SetView(kPlaneStory, 2);
  Node* a = db->AddNode(40, 120, 60);
  const float nextX = std::nextafter(40.0f, 100.0f);
  Node* b = db->AddNode(nextX, 120, 60);
  EXPECT_NE(a, b);
  EXPECT_EQ(db->GetNodeCount(), 2);
}

TEST_F(NodeDBTest, TheLastMatchUnderAKeyWins) {
  db->SetView(kPlaneStory, 2);
  db->duplicateTolerance = 0.5f;
  Node* first = db->AddNode(40, 120, 60);
  Node* second = db->AddNode(40, 120, 60.8f);
  ASSERT_NE(first, second);
  db->duplicateTolerance = 2;
  // Both lie within 2 of 60.4; the scan runs on and takes the later one.
  EXPECT_EQ(db->AddNode(40, 120, 60.4f), second);
}

TEST_F(NodeDBTest, InTheInclinedPlaneNothingIsCreated) {
  db->viewType = kPlaneInclined;
  EXPECT_EQ(db->AddNode(1, 2, 3), nullptr);
  EXPECT_TRUE(db->IsEmpty());
  EXPECT_TRUE(db->AddedPrimeNodes().empty());
}

TEST_F(NodeDBTest, GridPlaneRebuildEntersOnlyPrimeNodesOfThatPlane) {
  db->SetView(kPlaneStory, 2);  // y = 120
  Node* inPlane = db->AddNode(0, 120, 0);
  Node* nearPlane = db->AddNode(40, 120.5f, 0);
  Node* offPlane = db->AddNode(80, 121, 0);  // |1| is not < layer tolerance 1
  db->AddSecondaryNodes({inPlane});

  db->SetView(kPlaneStory, 2);
  std::vector<Node*> view = db->GetPrimaryNodesInView();
  EXPECT_EQ(view, (std::vector<Node*>{inPlane, nearPlane}));
  EXPECT_TRUE(db->GetSecondaryNodesInView().empty());
  EXPECT_FLOAT_EQ(db->viewCoordinate, 120);
  (void)offPlane;

  db->SetView(kPlaneX, 1);  // x = 0
  EXPECT_EQ(db->GetPrimaryNodesInView(), (std::vector<Node*>{inPlane}));
}

// --- names --------------------------------------------------------------------

TEST_F(NodeDBTest, AfterClearTheNextNodeIsN1) {
  db->SetView(kPlaneStory, 2);
  db->AddNode(0, 120, 0);
  db->AddNode(40, 120, 0);
  db->Clear();
  EXPECT_TRUE(db->IsEmpty());
  EXPECT_TRUE(db->AddedPrimeNodes().empty());
  EXPECT_EQ(db->AddNode(0, 120, 0)->Name(), "N1");
}

TEST_F(NodeDBTest, AutomaticNamesSkipNamesThatNodesStillCarry) {
  db->SetView(kPlaneStory, 2);
  Node* n1 = db->AddNode(0, 120, 0);
  n1->SetName("N2");
  // N2 is taken by the renamed node.
  EXPECT_EQ(db->AddNode(40, 120, 0)->Name(), "N3");

  // A removed node may come back by undo: its name stays reserved even when
  // a reader has set the counter back.
  Node* n4 = db->AddNode(80, 120, 0);
  ASSERT_EQ(n4->Name(), "N4");
  db->RemoveNode(n4);
  db->nodeCounter = 3;
  EXPECT_EQ(db->AddNode(120, 120, 0)->Name(), "N5");
  // Secondary nodes' names are skipped too.
  db->nodeCounter = 0;
  db->AddSecondaryNodes({n1});
  EXPECT_EQ(db->GetSecondaryNodes().back()->Name(), "N1");
  db->nodeCounter = 0;
  EXPECT_EQ(db->AddNode(160, 120, 0)->Name(), "N6");
}

TEST_F(NodeDBTest, FindNodeAnswersTheFirstPrimeNodeOfThatNameThroughEveryChange) {
  Node* a = ReadNode(1, "A", 0, 0, 0);
  Node* twin = ReadNode(2, "A", 40, 0, 0);
  Node* b = ReadNode(3, "B", 80, 0, 0);
  EXPECT_EQ(db->FindNode("A"), a);
  EXPECT_EQ(db->FindPrimaryNode("B"), b);
  EXPECT_EQ(db->FindNode("C"), nullptr);

  // Removal: the twin is now the first "A".
  db->RemoveNode(a);
  EXPECT_EQ(db->FindNode("A"), twin);

  // Undo puts the removed node at the end of the list: the twin stays first.
  NodeDBMemento* m = db->CreateMemento();
  db->SetMemento(m);
  EXPECT_EQ(db->FindNode("A"), twin);
  delete m;

  // Renames follow.
  twin->SetName("T");
  EXPECT_EQ(db->FindNode("A"), a);
  EXPECT_EQ(db->FindNode("T"), twin);
  b->SetName("A");
  EXPECT_EQ(db->FindNode("A"), b);  // b precedes a after the undo

  // Secondary nodes are not found as prime nodes.
  db->SetView(kPlaneStory, 1);
  db->AddSecondaryNodes({b});
  Node* secondary = db->GetSecondaryNodes().front();
  EXPECT_EQ(db->FindNode(secondary->Name()), nullptr);
  EXPECT_EQ(db->FindSecondaryNode(secondary->Name()), secondary);
}

// Many nodes of one name (a file pasted together from copies): the first
// listed is found, and after it goes the next listed, whichever order the
// others were named in.
TEST_F(NodeDBTest, ANameManyNodesShareFindsTheFirstListedThroughRemovalsAndRenames) {
  std::vector<Node*> nodes;
  for (int k = 0; k < 5; ++k) nodes.push_back(ReadNode(k + 1, "N1", 40.0f * static_cast<float>(k), 0, 0));
  EXPECT_EQ(db->FindNode("N1"), nodes[0]);
  db->RemoveNode(nodes[0]);
  EXPECT_EQ(db->FindNode("N1"), nodes[1]);
  db->RemoveNode(nodes[2]);
  EXPECT_EQ(db->FindNode("N1"), nodes[1]);
  db->RemoveNode(nodes[1]);
  EXPECT_EQ(db->FindNode("N1"), nodes[3]);
  // A node renamed to the name later is found only when listed earlier.
  Node* other = ReadNode(9, "X", 0, 40, 0);
  other->SetName("N1");
  EXPECT_EQ(db->FindNode("N1"), nodes[3]);
  nodes[3]->SetName("Y");
  nodes[4]->SetName("Z");
  EXPECT_EQ(db->FindNode("N1"), other);
  nodes[4]->SetName("N1");
  EXPECT_EQ(db->FindNode("N1"), nodes[4]);
}

TEST_F(NodeDBTest, NamesThatLookAutomaticOrNotAreAllFoundAndRenamedAlike) {
  const char* names[] = {"N7", "N0", "N07", "n7", "N123456789", "N99999999", "Beam-3", "N"};
  std::vector<Node*> nodes;
  int number = 1;
  for (const char* name : names) nodes.push_back(ReadNode(number++, name, 0, 0, 0));
  for (std::size_t i = 0; i < nodes.size(); ++i) EXPECT_EQ(db->FindNode(names[i]), nodes[i]) << names[i];

  // Swap an automatic and a free-form name through a third one.
  nodes[0]->SetName("tmp");
  nodes[6]->SetName("N7");
  nodes[0]->SetName("Beam-3");
  EXPECT_EQ(db->FindNode("N7"), nodes[6]);
  EXPECT_EQ(db->FindNode("Beam-3"), nodes[0]);
  EXPECT_EQ(db->FindNode("tmp"), nullptr);
  EXPECT_FALSE(db->IsNewNodeName("N99999999"));
  EXPECT_TRUE(db->IsNewNodeName("N8"));
}

TEST_F(NodeDBTest, FindNodesSkipsEmptyAndUnknownNames) {
  Node* a = ReadNode(1, "A", 0, 0, 0);
  Node* b = ReadNode(2, "B", 40, 0, 0);
  std::map<int, std::string> picks{{5, "B"}, {2, ""}, {7, "nope"}, {9, "A"}};
  EXPECT_EQ(db->FindNodes(picks), (std::vector<Node*>{b, a}));
}

TEST_F(NodeDBTest, NewNodeNameCheck) {
  ReadNode(1, "P", 0, 0, 0);
  db->SetView(kPlaneStory, 1);
  db->AddSecondaryNodes({db->FindNode("P")});
  const std::string secondaryName = db->GetSecondaryNodes().front()->Name();

  EXPECT_FALSE(db->IsNewNodeName(""));
  EXPECT_FALSE(db->IsNewNodeName("Undefined!"));
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{"Invalid Tag!", "Invalid Tag!"}));

  user.Reset();
  EXPECT_FALSE(db->IsNewNodeName("P"));
  EXPECT_FALSE(db->IsNewNodeName(secondaryName));
  EXPECT_TRUE(db->IsNewNodeName("Q"));
  EXPECT_TRUE(user.entries.empty());
}

TEST_F(NodeDBTest, FirstNodeName) {
  EXPECT_EQ(db->FirstNodeName(), "GUI_EMPTY_NODE");
  ReadNode(4, "N4", 0, 0, 0);
  ReadNode(5, "N5", 0, 0, 0);
  EXPECT_EQ(db->FirstNodeName(), "N4");
}

// --- secondary nodes -----------------------------------------------------------

TEST_F(NodeDBTest, SecondaryNodesAreMadeOncePerViewAndLinkAllButTheNormalRotation) {
  db->SetView(kPlaneStory, 2);
  Node* p = db->AddNode(40, 120, 60);
  Node* s = db->AddSecondaryNodes({p});
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->prime);
  EXPECT_EQ(s->Name(), "N2");
  EXPECT_FLOAT_EQ(s->X(), 40);
  EXPECT_FLOAT_EQ(s->Y(), 120);
  EXPECT_FLOAT_EQ(s->Z(), 60);
  for (int dof = 0; dof < 6; ++dof) {
    SCOPED_TRACE(dof);
    if (dof == 4) {  // rotation about y, the story plane's normal
      EXPECT_EQ(s->dofCodes[dof], kFreeDof);
      EXPECT_EQ(s->LinkName(dof), "");
    } else {
      EXPECT_EQ(s->dofCodes[dof], kLinkedDof);
      EXPECT_EQ(s->LinkName(dof), "N1");
    }
  }
  EXPECT_EQ(db->AddedSecondaryNodes(), (std::vector<Node*>{s}));

  // A second run in the same view finds it and changes nothing.
  EXPECT_EQ(db->AddSecondaryNodes({p}), s);
  EXPECT_TRUE(db->foundFlag);
  EXPECT_EQ(db->GetSecondaryNodes().size(), 1u);

  // After a change of the working plane the secondary tables are empty, so a
  // further secondary node is made at the same place.
  db->SetView(kPlaneStory, 2);
  Node* again = db->AddSecondaryNodes({p});
  EXPECT_NE(again, s);
  EXPECT_EQ(db->GetSecondaryNodes().size(), 2u);
}

TEST_F(NodeDBTest, SecondaryNodeFreeRotationFollowsThePlaneKind) {
  const struct {
    int viewType;
    int freeDof;
  } cases[] = {{kPlaneX, 3}, {kPlaneZ, 5}};
  for (const auto& c : cases) {
    RestoreStartupState();
    Node* p = ReadNode(1, "P", 0, 0, 0);
    db->SetView(c.viewType, 1);
    Node* s = db->AddSecondaryNodes({p});
    ASSERT_NE(s, nullptr);
    for (int dof = 0; dof < 6; ++dof)
      EXPECT_EQ(s->dofCodes[dof], dof == c.freeDof ? kFreeDof : kLinkedDof) << c.viewType << " " << dof;
  }
}

TEST_F(NodeDBTest, SecondaryNodesInAnInclinedPlaneFreeTheRotationsAboutTheNormal) {
  GridDB* grid = GridDB::Instance();
  auto plane = std::make_unique<InclinedPlane>("I1", 0.6f, 0, 0.8f, -48);
  plane->SetBounds(0, 240, 0, 360, 0, 240);
  ASSERT_TRUE(plane->IsBuilt());
  grid->AddInclinedPlane(std::move(plane));
  ASSERT_TRUE(grid->SelectInclinedPlane("I1"));

  Node* p = ReadNode(1, "P", 40, 100, 30);  // 0.6*40 + 0.8*30 - 48 = 0
  db->SetView(kPlaneInclined, 1);
  EXPECT_EQ(db->GetPrimaryNodesInView(), (std::vector<Node*>{p}));

  Node* s = db->AddSecondaryNodes({p});
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->dofCodes[3], kFreeDof);
  EXPECT_EQ(s->dofCodes[4], kLinkedDof);
  EXPECT_EQ(s->dofCodes[5], kFreeDof);
  EXPECT_FLOAT_EQ(s->planeU, p->planeU);
  EXPECT_FLOAT_EQ(s->planeV, p->planeV);
  // Found again in the same view.
  EXPECT_EQ(db->AddSecondaryNodes({p}), s);
}

TEST_F(NodeDBTest, AnEmptyVectorOfPrimesMakesNothing) {
  EXPECT_EQ(db->AddSecondaryNodes({}), nullptr);
  EXPECT_TRUE(db->GetSecondaryNodes().empty());
}

// --- removal and undo ------------------------------------------------------------

TEST_F(NodeDBTest, RemovalSkipsNodesInUseAndUndoAppendsRemovedNodes) {
  for (int i = 1; i <= 6; ++i) ReadNode(i, "N" + std::to_string(i), 40.0f * i, 0, 0);
  Node* n2 = db->FindNode("N2");
  Node* n3 = db->FindNode("N3");
  Node* n5 = db->FindNode("N5");

  // A node of a constraint is not free: nothing happens, nothing is logged.
  ConstraintDB::Instance()->CreateConstraint("D1");
  Constraint* d1 = ConstraintDB::Instance()->FindConstraint("D1");
  n2->SetConstraint(d1);
  db->RemoveNode(n2);
  EXPECT_EQ(db->GetNodeCount(), 6);
  EXPECT_TRUE(db->RemovedPrimeNodes().empty());

  db->RemoveNodes({n3, n5});
  EXPECT_EQ(PrimeNames(), (std::vector<std::string>{"N1", "N2", "N4", "N6"}));
  std::unique_ptr<NodeDBMemento> m(db->CreateMemento());
  EXPECT_EQ(m->removedPrimeNodes, (std::vector<Node*>{n3, n5}));
  EXPECT_TRUE(db->RemovedPrimeNodes().empty());

  db->SetMemento(m.get());
  EXPECT_EQ(PrimeNames(), (std::vector<std::string>{"N1", "N2", "N4", "N6", "N3", "N5"}));
}

TEST_F(NodeDBTest, UndoOfAnAddRemovesTheNodeAndItsNumberIsNotGivenAgain) {
  db->SetView(kPlaneStory, 2);
  for (int i = 0; i < 6; ++i) db->AddNode(40.0f * i, 120, 0);
  std::unique_ptr<NodeDBMemento> before(db->CreateMemento());
  Node* n7 = db->AddNode(0, 120, 60);
  ASSERT_EQ(n7->Name(), "N7");
  std::unique_ptr<NodeDBMemento> m(db->CreateMemento());
  db->SetMemento(m.get());
  EXPECT_EQ(db->FindNode("N7"), nullptr);
  EXPECT_EQ(db->GetNodeCount(), 6);
  // The undone node's table entry is stale and is not handed out again.
  Node* n8 = db->AddNode(0, 120, 60);
  EXPECT_EQ(n8->Name(), "N8");
}

TEST_F(NodeDBTest, AnEmptyMementoUndoesNothing) {
  ReadNode(1, "N1", 0, 0, 0);
  std::unique_ptr<NodeDBMemento> m(db->CreateMemento());
  EXPECT_TRUE(m->addedPrimeNodes.empty() && m->removedPrimeNodes.empty() &&
              m->addedSecondaryNodes.empty() && m->removedSecondaryNodes.empty());
  EXPECT_EQ(db->LastMemento(), m.get());
  db->SetMemento(m.get());
  EXPECT_EQ(PrimeNames(), (std::vector<std::string>{"N1"}));
}

TEST_F(NodeDBTest, SecondaryRemovalAndUndo) {
  db->SetView(kPlaneStory, 2);
  Node* p = db->AddNode(0, 120, 0);
  Node* s = db->AddSecondaryNodes({p});
  std::unique_ptr<NodeDBMemento> added(db->CreateMemento());
  EXPECT_EQ(added->addedSecondaryNodes, (std::vector<Node*>{s}));

  db->RemoveSecondaryNode(s);
  std::unique_ptr<NodeDBMemento> removed(db->CreateMemento());
  EXPECT_EQ(removed->removedSecondaryNodes, (std::vector<Node*>{s}));
  EXPECT_TRUE(db->GetSecondaryNodes().empty());
  EXPECT_EQ(db->FindSecondaryNode(s->Name()), nullptr);

  db->SetMemento(removed.get());
  EXPECT_EQ(db->GetSecondaryNodes(), (std::vector<Node*>{s}));
  EXPECT_EQ(db->FindSecondaryNode(s->Name()), s);

  // A prime node is not removed as a secondary node, and vice versa.
  db->RemoveSecondaryNodes({p});
  db->RemoveNode(s);
  EXPECT_EQ(db->GetNodeCount(), 2);
}

// --- snapping and picking ----------------------------------------------------------

TEST_F(NodeDBTest, SnapToNodeInTheStoryPlanMayTakeEachAxisFromAnotherNode) {
  db->SetView(kPlaneStory, 2);
  db->AddNode(40, 120, 0);
  db->AddNode(0, 120, 60);
  float h = 41, v = 59;
  EXPECT_TRUE(db->SnapToNode(h, v));
  EXPECT_FLOAT_EQ(h, 40);
  EXPECT_FLOAT_EQ(v, 60);

  float h2 = 41, v2 = 30;
  EXPECT_FALSE(db->SnapToNode(h2, v2));
  EXPECT_FLOAT_EQ(h2, 40);
  EXPECT_FLOAT_EQ(v2, 30);
}

TEST_F(NodeDBTest, SnapToNodeInAVerticalPlaneSnapsToKeysAndNodes) {
  db->SetView(kPlaneX, 1);  // h = z, v = y
  db->AddNode(0, 120, 60);
  float h = 61, v = 121;
  EXPECT_TRUE(db->SnapToNode(h, v));
  EXPECT_FLOAT_EQ(h, 60);
  EXPECT_FLOAT_EQ(v, 120);

  db->viewType = kPlaneInclined;
  float hi = 61, vi = 121;
  EXPECT_FALSE(db->SnapToNode(hi, vi));
  EXPECT_FLOAT_EQ(hi, 61);
}

TEST_F(NodeDBTest, SurroundingNodesNeedAllFourQuadrants) {
  db->SetView(kPlaneStory, 2);
  Node* ll = db->AddNode(0, 120, 0);
  Node* ul = db->AddNode(0, 120, 60);
  Node* ur = db->AddNode(40, 120, 60);
  EXPECT_TRUE(db->FindSurroundingNodes(20, 30).empty());
  Node* lr = db->AddNode(40, 120, 0);
  db->AddNode(80, 120, 0);  // farther in the lower-right quadrant
  EXPECT_EQ(db->FindSurroundingNodes(20, 30), (std::vector<Node*>{ll, ul, ur, lr}));
}

// The cell around a point is one cell wherever the point lies in it: in
// the middle, a hair from a line, on a line or on a node, where the nodes on
// the point's lines count on its right and upper side.
TEST_F(NodeDBTest, SurroundingNodesAreTheCornersOfOneCellEvenOnItsLines) {
  db->SetView(kPlaneStory, 2);
  // Three by three nodes 600 apart: four cells.
  Node* at[3][3];
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) at[i][k] = db->AddNode(600.0f * i, 120, 600.0f * k);
  // The corners of the cell from (600 i, 600 k).
  auto cell = [&](int i, int k) { return std::vector<Node*>{at[i][k], at[i][k + 1], at[i + 1][k + 1], at[i + 1][k]}; };
  const float hair = std::nextafter(600.0f, 0.0f);
  const struct {
    const char* what;
    float h, v;
    std::vector<Node*> corners;
  } cases[] = {
      {"the middle of the first cell", 300, 300, cell(0, 0)},
      {"a hair before the middle line", hair, 300, cell(0, 0)},
      {"a hair before the middle lines both ways", hair, hair, cell(0, 0)},
      {"on the middle vertical line", 600, 300, cell(0, 0)},
      {"on the middle horizontal line", 300, 600, cell(0, 0)},
      {"on the middle node", 600, 600, cell(0, 0)},
      {"the middle of the last cell", 900, 900, cell(1, 1)},
      {"on the middle line of the last column", 600, 900, cell(0, 1)},
      {"on the far outer line: the cell before it", 1200, 300, cell(1, 0)},
      {"on the near outer line: no cell beyond it", 0, 300, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(db->FindSurroundingNodes(c.h, c.v), c.corners);
  }
}

TEST_F(NodeDBTest, NodesAtLevelComeInListOrder) {
  Node* a = ReadNode(1, "A", 0, 120.4f, 0);
  ReadNode(2, "B", 0, 200, 0);
  Node* c = ReadNode(3, "C", 0, 119.7f, 0);
  ReadNode(4, "D", 0, 121, 0);
  EXPECT_EQ(db->GetNodesAtLevel(120), (std::vector<Node*>{a, c}));
  // Moving a node moves it between levels.
  c->SetPosition(0, 200, 0);
  EXPECT_EQ(db->GetNodesAtLevel(120), (std::vector<Node*>{a}));
  EXPECT_EQ(db->GetNodesAtLevel(200).size(), 2u);
}

// --- whole-model queries -------------------------------------------------------------

TEST_F(NodeDBTest, ModelHeight) {
  EXPECT_DOUBLE_EQ(db->GetModelHeight(), -2e10);
  ReadNode(1, "A", 0, -5, 0);
  db->SetView(kPlaneStory, 1);
  db->AddSecondaryNodes({ReadNode(2, "B", 0, 360, 0)});
  EXPECT_DOUBLE_EQ(db->GetModelHeight(), 365);
}

TEST_F(NodeDBTest, FormatValue) {
  const struct {
    float value;
    const char* text;
  } cases[] = {{0, "0."}, {0.005f, "5.000E-03"}, {2, "2."}, {-1.25f, "-1.25"}, {2e10f, "2.000E+10"}};
  for (const auto& c : cases) EXPECT_EQ(db->FormatValue(c.value), c.text) << c.value;
}

TEST_F(NodeDBTest, LoadDisplayScalesTheLargestArrowTo50Pixels) {
  GridDB::Instance()->scale = 2;
  Node* a = ReadNode(1, "A", 0, 0, 0);
  Node* b = ReadNode(2, "B", 0, 0, 0);
  a->AddLoadByName("DL", {10, -40, 0, 0, 0, 5});
  b->AddLoadByName("DL", {0, 20, 0, -8, 0, 0});
  ASSERT_TRUE(db->PrepareLoadDisplay("DL"));
  EXPECT_DOUBLE_EQ(db->maxForce, 40);
  EXPECT_DOUBLE_EQ(db->maxMoment, 8);
  EXPECT_FLOAT_EQ(db->forceScale, 2.5f);
  EXPECT_FLOAT_EQ(db->momentScale, 12.5f);

  EXPECT_FALSE(db->PrepareLoadDisplay("LL"));
  EXPECT_FLOAT_EQ(db->forceScale, 2.5f);
  EXPECT_FLOAT_EQ(db->momentScale, 12.5f);

  db->RemoveLoadByName("DL");
  EXPECT_FALSE(a->HasNodalLoads());
  EXPECT_FALSE(b->HasNodalLoads());
}

TEST_F(NodeDBTest, ResetDisplacementsMovesTheDeformedPosition) {
  Node* a = ReadNode(1, "A", 1, 2, 3);
  a->stepResults = {1, 2, 3};
  db->ResetDisplacements(1);
  EXPECT_FLOAT_EQ(a->deformedX, 2);
  EXPECT_FLOAT_EQ(a->deformedY, 3);
  EXPECT_FLOAT_EQ(a->deformedZ, 4);
  db->ResetDisplacements(0);
  EXPECT_FLOAT_EQ(a->deformedY, 2);
  db->ClearNodeResults();
  EXPECT_TRUE(a->stepResults.empty());
}

}  // namespace
