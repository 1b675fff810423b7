/*
 * Checks the reader of the node history, in which a step holds one record of 19 doubles per node:
 * the time, then six displacements, six velocities and six accelerations. ResultState attaches the
 * generated file and hands out the reader. Single values are read by position, while whole-step
 * passes use the step and scale set on the reader beforehand and write into the nodes and line
 * elements of the shared databases. A pass that no longer fits must leave those untouched.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/NodeDB.h"
#include "results/ReadNodeDis3D.h"
#include "results/ResultState.h"
#include "ResultTestSupport.h"

namespace {

class ReadNodeDis3DTest : public ResultTest {
 protected:
  // Three nodes and the unnumbered history of two steps, attached.
  ReadNodeDis3D* AttachThreeNodes() {
    AddNodes(3);
    auto o = Files();
    o.nodes = 3;
    o.nodeSteps = 2;
    Generate(o);
    // A fatal assertion cannot be used in a function that returns a value, so a failed attach is
    // recorded here and the test goes on.
    EXPECT_TRUE(state.AttachNodeHistory(inputStem, 700000));
    return state.NodeParts.Current();
  }
  std::vector<Node*> Nodes() const {
    std::vector<Node*> all = NodeDB::Instance()->GetPrimaryNodes();
    for (Node* n : NodeDB::Instance()->GetSecondaryNodes()) all.push_back(n);
    return all;
  }

  ResultState state;
};

TEST_F(ReadNodeDis3DTest, SingleValuesComeFromTheirColumnsAtTheComputedOffsets) {
  ReadNodeDis3D* reader = AttachThreeNodes();
  ASSERT_NE(reader, nullptr);
  // Column 4 of node 2 at step 2 lies at byte 8 * (19 * 3 + 19 + 4) = 640.
  EXPECT_EQ(DoubleAt(".showNode", 640), 200000204.0);

  // The arguments are step, degree of freedom and node. Velocity 1 lies in column 7 and
  // acceleration 1 in column 13, as the last digits of the expected values show.
  EXPECT_EQ(reader->ReadDisplacement(2, 4, 2), 200000204.0);
  EXPECT_EQ(reader->ReadVelocity(2, 1, 2), 200000207.0);
  EXPECT_EQ(reader->ReadAcceleration(2, 1, 2), 200000213.0);
  EXPECT_EQ(reader->ReadTime(2), 1.0);
  EXPECT_EQ(reader->ReadTime(1), 0.5);
  EXPECT_FALSE(reader->LastReadFailed());
  // Nothing outside the records is read.
  for (auto read : {+[](ReadNodeDis3D* r) { return r->ReadDisplacement(3, 1, 1); },
                    +[](ReadNodeDis3D* r) { return r->ReadDisplacement(1, 1, 4); },
                    +[](ReadNodeDis3D* r) { return r->ReadDisplacement(1, 7, 1); },
                    +[](ReadNodeDis3D* r) { return r->ReadTime(0); }}) {
    // The calls ask for step 3 of 2, node 4 of 3, degree of freedom 7 of 6, and the time of step
    // 0.
    EXPECT_EQ(read(reader), 0.0);
    EXPECT_TRUE(reader->LastReadFailed());
  }
  EXPECT_TRUE(user.Notices().empty());
}

TEST_F(ReadNodeDis3DTest, StoreNodeResultsGivesEveryNodeNineteenValuesStartingWithTheStepTime) {
  AddNodes(2);
  // A secondary node takes the number after the prime nodes.
  Node* secondary = NodeDB::Instance()->AddSecondaryNodes({NodeDB::Instance()->GetPrimaryNodes()[0]});
  ASSERT_NE(secondary, nullptr);
  secondary->number = 3;
  auto o = Files();
  // The count includes the secondary node, because it has a record of its own in the history.
  o.nodes = 3;
  o.nodeSteps = 2;
  Generate(o);
  ASSERT_TRUE(state.AttachNodeHistory(inputStem, 700000));
  ReadNodeDis3D* reader = state.NodeParts.ReaderOfStep(2);
  // The pass takes its step from this field, so it has to be set before the call.
  reader->step = 2;
  ASSERT_TRUE(reader->StoreNodeResults());
  for (const Node* n : Nodes()) {
    SCOPED_TRACE(n->number);
    ASSERT_EQ(n->stepResults.size(), 19u);
    EXPECT_EQ(n->stepResults[0], 1.0);
    for (int j = 1; j < 19; ++j) EXPECT_EQ(n->stepResults[j], resultgen::NodeValue(2, n->number, j));
  }
}

TEST_F(ReadNodeDis3DTest, NodePositionsAreTheScaledDisplacementsAddedToThePositions) {
  ReadNodeDis3D* reader = AttachThreeNodes();
  reader->step = 1;
  // The generated values are around a hundred million; this scale brings them near 1, for example
  // 200000204 to about 2, so that adding them to a position still shows in a float.
  reader->scale = 1e-8;
  ASSERT_TRUE(reader->ComputeNodePositions());
  for (const Node* n : Nodes()) {
    for (int d = 1; d <= 6; ++d)
      EXPECT_EQ(n->displacements[d - 1], static_cast<float>(resultgen::NodeValue(1, n->number, d) * 1e-8));
    EXPECT_EQ(n->deformedX, n->X() + n->displacements[0]);
    EXPECT_EQ(n->deformedY, n->Y() + n->displacements[1]);
    EXPECT_EQ(n->deformedZ, n->Z() + n->displacements[2]);
  }

  // Scale 0: the undeformed structure, every curve straight.
  Node* i = NodeDB::Instance()->GetPrimaryNodes()[0];
  Node* j = NodeDB::Instance()->GetPrimaryNodes()[2];
  auto* beam = new LineElement(kBeamColumn, i, j);
  ElementDB::Instance()->AddLineElement(beam);
  reader->scale = 0;
  ASSERT_TRUE(reader->ComputeDeformedShape());
  ASSERT_EQ(beam->curve.size(), 11u);
  // The beam spans x from 0 to 20, and its 11 curve points split that into ten equal parts of 2.
  for (int k = 0; k <= 10; ++k) EXPECT_NEAR(beam->curve[k][0], 2.0 * k, 1e-5);
  for (const Node* n : Nodes()) EXPECT_EQ(n->deformedX, n->X());
}

TEST_F(ReadNodeDis3DTest, TheDeformedShapeGivesEveryLineElementItsCurveBetweenTheDisplacedNodes) {
  ReadNodeDis3D* reader = AttachThreeNodes();
  std::vector<Node*> n = NodeDB::Instance()->GetPrimaryNodes();
  auto* truss = new LineElement(kTruss, n[0], n[1]);
  auto* beam = new LineElement(kBeamColumn, n[1], n[2]);
  ElementDB::Instance()->AddLineElement(truss);
  ElementDB::Instance()->AddLineElement(beam);
  reader->step = 2;
  reader->scale = 1e-9;
  ASSERT_TRUE(reader->ComputeDeformedShape());
  for (const LineElement* e : {truss, beam}) {
    ASSERT_EQ(e->curve.size(), 11u);
    // Points 0 and 10 of a curve must meet the displaced end nodes, for the truss as well as the
    // beam; otherwise elements would come apart at their joints.
    EXPECT_NEAR(e->curve[0][0], e->GetNodeI()->deformedX, 1e-5);
    EXPECT_NEAR(e->curve[0][1], e->GetNodeI()->deformedY, 1e-5);
    EXPECT_NEAR(e->curve[10][0], e->GetNodeJ()->deformedX, 1e-4);
    EXPECT_NEAR(e->curve[10][1], e->GetNodeJ()->deformedY, 1e-4);
    EXPECT_NEAR(e->curve[10][2], e->GetNodeJ()->deformedZ, 1e-4);
  }
}

// A pass over a file or a model that no longer fits writes nothing, says so
// once and fails, so that a playback stops.
TEST_F(ReadNodeDis3DTest, APassThatDoesNotFitWritesNothingAndFailsOnce) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
  };
  // A step takes 152 * 3 = 456 bytes, so the cut leaves step 1 whole and 7 bytes of step 2. The
  // other two cases leave the file alone and change the model: a fourth node, or a number 4 where
  // three records exist.
  const std::vector<Case> cases = {
      {"the file was cut by a new run",
       [this] { std::filesystem::resize_file(Name(".showNode"), 152 * 3 + 7); }},
      {"a node was added since attaching",
       [] { NodeDB::Instance()->FindOrAddNodeAt(50, 0, 0); }},
      {"a node number out of range",
       [] { NodeDB::Instance()->GetPrimaryNodes()[1]->number = 4; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RestoreStartupState();
    user.Reset();
    ReadNodeDis3D* reader = AttachThreeNodes();
    ASSERT_NE(reader, nullptr);
    c.spoil();
    for (Node* n : Nodes()) {
      // The value 7 and the length 2 are marks that a pass would overwrite, since it stores 19
      // values per node.
      n->displacements.fill(7);
      n->stepResults.assign(2, 7);
    }
    reader->step = 2;
    EXPECT_FALSE(reader->ComputeDeformedShape());
    EXPECT_FALSE(reader->StoreNodeResults());
    for (const Node* n : Nodes()) {
      EXPECT_EQ(n->displacements[0], 7.0f);
      EXPECT_EQ(n->stepResults.size(), 2u);
    }
    // Two passes were tried, so the notice stands there twice, once for each.
    EXPECT_EQ(user.Notices(), std::vector<std::string>(2, Name(".showNode") + "  does not match the model!"));
    // The state outlives the round, so its readers are released before the next one resets the
    // model and writes the file again.
    state.FreeResultReaders();
  }
}

}  // namespace
