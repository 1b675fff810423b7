/*
 * Runs the edit commands against the element and node stores and checks what Execute adds or
 * removes, what Unexecute puts back and what the command's records then hold. Drawing commands
 * take points in the coordinates of a view plane, snap nearly level or plumb lines and file them
 * as beams, columns or braces. Some tests call the commands directly; others hand an executed
 * command to the history and go through its Undo and Redo. Executing again builds new objects and
 * replaces the records.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/AddDamperCommand.h"
#include "model/AddDoubleNodeCommand.h"
#include "model/AddJointElementCommand.h"
#include "model/AddNodeCommand.h"
#include "model/AddPanelElementCommand.h"
#include "model/AddTrussCommand.h"
#include "model/CommandHistoryCenter.h"
#include "model/DeleteElementCommand.h"
#include "model/DeleteNodeCommand.h"
#include "model/ElementDB.h"
#include "model/ElementDBMemento.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/NodeDB.h"
#include "model/NodeDBMemento.h"
#include "model/OnlyAddBeamCloumnCommand.h"
#include "model/PanelElement.h"
#include "model/Tolerances.h"
#include "support/ModelFixture.h"

namespace {

// Empties the node store's change logs so that a command's records show only
// what that command did; the records taken here are not needed.
void DiscardNodeLog(NodeDB* nodes) {
  // Taking a memento is what empties the logs. The store is told to forget the records while they
  // still exist, before the unique_ptr destroys them at the end of the function.
  std::unique_ptr<NodeDBMemento> records(nodes->CreateMemento());
  nodes->ForgetMemento(records.get());
}

class EditCommandTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    // Model units: tolerances of 0.01 for columns, beams and duplicates.
    Tolerances::Reset(0.005);
  }

  // Puts end i before end j, so an element drawn the wrong way round fails too. The values are
  // compared exactly, which shows that a coordinate was snapped and not just close.
  static std::vector<float> Ends(const LineElement* e) {
    const Node* i = e->GetNodeI();
    const Node* j = e->GetNodeJ();
    return {i->X(), i->Y(), i->Z(), j->X(), j->Y(), j->Z()};
  }

  ElementDB* db = ElementDB::Instance();
  NodeDB* nodes = NodeDB::Instance();
  CommandHistoryCenter* history = CommandHistoryCenter::Instance();
};

TEST_F(EditCommandTest, NearlyLevelTrussInAnXPlaneBecomesOneBeam) {
  db->SetView(kPlaneX, 1);  // x = 0
  AddTrussCommand command(kPlaneX, 0, 3, 6, 3.001f, 0);
  command.Execute();
  ASSERT_EQ(db->beams.size(), 1u);
  EXPECT_TRUE(db->braces.empty());
  EXPECT_EQ(Ends(db->beams.front()), (std::vector<float>{0, 3, 0, 0, 3, 6}));
  EXPECT_EQ(db->beams.front()->Kind(), kTruss);
}

// In a Z plane the points are x, y pairs. The run of 0.005 is within 0.01, so the second x is
// snapped to 2 and the damper becomes a column.
TEST_F(EditCommandTest, NearlyPlumbDamperInAZPlaneBecomesAColumn) {
  db->SetView(kPlaneZ, 1);  // z = 0
  AddDamperCommand command(kPlaneZ, 2, 0, 2.005f, 3, 0);
  command.Execute();
  ASSERT_EQ(db->columns.size(), 1u);
  EXPECT_EQ(Ends(db->columns.front()), (std::vector<float>{2, 0, 0, 2, 3, 0}));
  EXPECT_EQ(db->columns.front()->Kind(), kDamper);
}

TEST_F(EditCommandTest, GridPlaneClassificationIsInclusiveAndTheStoryPlanAlwaysMakesBeams) {
  // Both tolerances are exact in binary, as are 1.5 - 1 and 8.25 - 8, so the lines below meet the
  // limits with no rounding and show that equality still counts as level or plumb.
  db->beamTolerance = 0.5f;
  db->columnTolerance = 0.25f;
  db->SetView(kPlaneX, 1);
  OnlyAddBeamCloumnCommand beam(kPlaneX, 0, 1, 6, 1.5f, 0);  // rise equals the tolerance
  beam.Execute();
  OnlyAddBeamCloumnCommand column(kPlaneX, 8, 0, 8.25f, 4, 0);  // run equals the tolerance
  column.Execute();
  OnlyAddBeamCloumnCommand brace(kPlaneX, 10, 0, 14, 4, 0);
  brace.Execute();
  ASSERT_EQ(db->beams.size(), 1u);
  ASSERT_EQ(db->columns.size(), 1u);
  ASSERT_EQ(db->braces.size(), 1u);
  EXPECT_EQ(Ends(db->beams.front()), (std::vector<float>{0, 1, 0, 0, 1, 6}));
  EXPECT_EQ(Ends(db->columns.front()), (std::vector<float>{0, 0, 8, 0, 4, 8}));

  db->SetView(kPlaneStory, 2);  // y = 120
  // Here the points are x, z pairs and the last argument is y. The line differs by 40 in x and 60
  // in z, far beyond either tolerance, yet it is filed as a beam.
  OnlyAddBeamCloumnCommand diagonal(kPlaneStory, 0, 0, 40, 60, 120);
  diagonal.Execute();
  ASSERT_EQ(db->beams.size(), 2u);
  EXPECT_EQ(Ends(db->beams.back()), (std::vector<float>{0, 120, 0, 40, 120, 60}));
  EXPECT_EQ(db->columns.size(), 1u);
  EXPECT_EQ(db->braces.size(), 1u);
}

// The second Execute starts from the stored input and snaps 3.004 to 3 once more. It builds a new
// beam rather than reviving the undone one, so the records must be replaced as well or a later
// undo would look for the old beam.
TEST_F(EditCommandTest, RedoAddsTheSameSnappedElementAgainAndTakesNewRecords) {
  db->SetView(kPlaneX, 1);
  OnlyAddBeamCloumnCommand command(kPlaneX, 0, 3, 6, 3.004f, 0);
  command.Execute();
  ASSERT_EQ(db->beams.size(), 1u);
  const LineElement* first = db->beams.front();
  command.Unexecute();
  EXPECT_TRUE(db->beams.empty());
  EXPECT_TRUE(nodes->PrimeNodes().empty());

  command.Execute();
  ASSERT_EQ(db->beams.size(), 1u);
  const LineElement* again = db->beams.front();
  EXPECT_NE(again, first);
  EXPECT_EQ(Ends(again), (std::vector<float>{0, 3, 0, 0, 3, 6}));
  // The records now hold what the second execution made.
  ASSERT_NE(command.Records().GetElementMemento(), nullptr);
  EXPECT_EQ(command.Records().GetElementMemento()->addedBeams,
            (std::vector<LineElement*>{const_cast<LineElement*>(again)}));
  ASSERT_EQ(command.Records().GetNodeMemento()->addedPrimeNodes.size(), 2u);
  EXPECT_EQ(command.Records().GetNodeMemento()->addedPrimeNodes[0], again->GetNodeI());
}

TEST_F(EditCommandTest, UndoThenDrawingAtTheSamePlaceCreatesFreshNodes) {
  db->SetView(kPlaneX, 1);
  auto* command = new OnlyAddBeamCloumnCommand(kPlaneX, 0, 3, 6, 3, 0);
  // The command is executed before it is handed over; adding it to the history does not run it.
  command->Execute();
  history->AddCommand(command);
  const Node* oldI = db->beams.front()->GetNodeI();
  const Node* oldJ = db->beams.front()->GetNodeJ();
  history->Undo();
  EXPECT_TRUE(db->beams.empty());

  auto* redraw = new OnlyAddBeamCloumnCommand(kPlaneX, 0, 3, 6, 3, 0);
  redraw->Execute();
  history->AddCommand(redraw);
  ASSERT_EQ(db->beams.size(), 1u);
  const LineElement* beam = db->beams.front();
  EXPECT_NE(beam->GetNodeI(), oldI);
  EXPECT_NE(beam->GetNodeJ(), oldJ);
  // The undone nodes used up N1 and N2, and their names are not given out again.
  EXPECT_EQ(beam->GetNodeI()->Name(), "N3");
  EXPECT_EQ(nodes->PrimeNodes().size(), 2u);
  EXPECT_TRUE(user.Notices().empty());
}

// A refused drawing changes nothing but still takes its place in the history, with records that
// exist and are empty. Undoing it then has nothing to withdraw and needs no special case.
TEST_F(EditCommandTest, ARefusedDuplicateIsStillACompleteCommand) {
  db->SetView(kPlaneX, 1);
  OnlyAddBeamCloumnCommand first(kPlaneX, 0, 3, 6, 3, 0);
  first.Execute();
  auto* duplicate = new OnlyAddBeamCloumnCommand(kPlaneX, 0, 3, 6, 3, 0);
  duplicate->Execute();
  history->AddCommand(duplicate);
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{" Duplication Beam "}));
  EXPECT_EQ(db->beams.size(), 1u);
  EXPECT_EQ(history->Size(), 1u);
  EXPECT_TRUE(duplicate->Records().GetElementMemento()->addedBeams.empty());
}

TEST_F(EditCommandTest, EmptyJointAndSmallPanelCommandsTakeEmptyRecords) {
  AddJointElementCommand joints({});
  joints.Execute();
  EXPECT_EQ(user.Notices(),
            (std::vector<std::string>{
                "Error: no joint element was added: no pair of nodes at one place was given."}));
  ASSERT_NE(joints.Records().GetElementMemento(), nullptr);
  ASSERT_NE(joints.Records().GetNodeMemento(), nullptr);
  EXPECT_TRUE(joints.Records().GetElementMemento()->addedJoints.empty());

  db->SetView(kPlaneX, 1);
  std::vector<Node*> three{nodes->AddNode(0, 0, 0), nodes->AddNode(0, 0, 5),
                           nodes->AddNode(0, 5, 5)};
  // The three corners were made directly, so without this they would appear in the panel command's
  // node records checked below.
  DiscardNodeLog(nodes);
  AddPanelElementCommand panel(kPlaneX, three);
  panel.Execute();
  EXPECT_TRUE(db->panels.empty());
  ASSERT_NE(panel.Records().GetElementMemento(), nullptr);
  EXPECT_TRUE(panel.Records().GetElementMemento()->addedPanels.empty());
  EXPECT_TRUE(panel.Records().GetNodeMemento()->addedPrimeNodes.empty());
}

TEST_F(EditCommandTest, PanelJointAndSecondaryNodeCommandsUndoAndRedo) {
  db->SetView(kPlaneX, 1);
  std::vector<Node*> corners{nodes->AddNode(0, 0, 0), nodes->AddNode(0, 0, 5),
                             nodes->AddNode(0, 5, 5), nodes->AddNode(0, 5, 0)};
  // Otherwise the panel's records would name the corners as nodes that the command itself had
  // added.
  DiscardNodeLog(nodes);
  AddPanelElementCommand panel(kPlaneX, corners);
  panel.Execute();
  EXPECT_EQ(db->panels.size(), 1u);
  panel.Unexecute();
  EXPECT_TRUE(db->panels.empty());
  panel.Execute();
  EXPECT_EQ(db->panels.size(), 1u);

  AddDoubleNodeCommand secondary({corners[0]});
  secondary.Execute();
  ASSERT_EQ(nodes->SecondaryNodes().size(), 1u);
  Node* copy = nodes->SecondaryNodes().Front();
  AddJointElementCommand joint(std::vector<std::pair<Node*, Node*>>{{corners[0], copy}});
  joint.Execute();
  EXPECT_EQ(db->joints.size(), 1u);
  // Undone in reverse order: the joint uses the secondary node, so it has to go before that node
  // is withdrawn.
  joint.Unexecute();
  EXPECT_TRUE(db->joints.empty());
  secondary.Unexecute();
  EXPECT_TRUE(nodes->SecondaryNodes().empty());
}

// Deleting the beam also removes its two nodes, which nothing else uses. The undo must restore the
// same objects and rebuild the links between them in both directions.
TEST_F(EditCommandTest, UndoingAnElementDeletionBringsBackElementAndNodes) {
  db->SetView(kPlaneX, 1);
  OnlyAddBeamCloumnCommand draw(kPlaneX, 0, 3, 6, 3, 0);
  draw.Execute();
  LineElement* beam = db->beams.front();
  Node* i = beam->GetNodeI();

  DeleteElementCommand remove({beam}, {}, {});
  remove.Execute();
  EXPECT_TRUE(db->beams.empty());
  EXPECT_TRUE(nodes->PrimeNodes().empty());
  remove.Unexecute();
  ASSERT_EQ(db->beams.size(), 1u);
  EXPECT_EQ(db->beams.front(), beam);
  EXPECT_EQ(nodes->PrimeNodes().size(), 2u);
  // The element came back before its nodes, and is attached to them again.
  EXPECT_EQ(i->LineElements(), (std::vector<LineElement*>{beam}));
  EXPECT_FALSE(i->IsFree());
  // The rebuilt plane tables list the beam again.
  EXPECT_EQ(db->GetViewLineElements(), (std::vector<LineElement*>{beam}));
}

// The undo does not restore the old position: the order a, b, c becomes b, c, a. Code that reads
// the list must not count on the order surviving a delete and undo.
TEST_F(EditCommandTest, UndoingANodeDeletionPutsTheNodesAtTheListEnd) {
  db->SetView(kPlaneX, 1);
  AddNodeCommand a(0, 0, 0), b(0, 0, 5), c(0, 0, 10);
  a.Execute();
  b.Execute();
  c.Execute();
  Node* first = a.GetNode();
  DeleteNodeCommand remove({first}, {});
  remove.Execute();
  EXPECT_EQ(nodes->GetPrimaryNodes(), (std::vector<Node*>{b.GetNode(), c.GetNode()}));
  remove.Unexecute();
  EXPECT_EQ(nodes->GetPrimaryNodes(), (std::vector<Node*>{b.GetNode(), c.GetNode(), first}));
  // Found again in the working plane once it is back.
  EXPECT_EQ(nodes->AddNode(0, 0, 0), first);
}

// Redo makes another node at the same place instead of finding the withdrawn one, and both the
// command and its records must then refer to the new node.
TEST_F(EditCommandTest, UndoneNodesAreNeverFoundAgain) {
  db->SetView(kPlaneX, 1);
  auto* add = new AddNodeCommand(0, 3, 3);
  add->Execute();
  history->AddCommand(add);
  Node* withdrawn = add->GetNode();
  history->Undo();
  EXPECT_TRUE(nodes->PrimeNodes().empty());
  history->Redo();
  ASSERT_EQ(nodes->PrimeNodes().size(), 1u);
  EXPECT_NE(add->GetNode(), withdrawn);
  EXPECT_EQ(add->Records().GetNodeMemento()->addedPrimeNodes,
            (std::vector<Node*>{add->GetNode()}));
}

}  // namespace
