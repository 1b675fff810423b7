/*
 * Checks the editing commands that act on selected nodes: adding joints, panels and areas,
 * renaming a node, the checks before a move or a node-to-element relationship, and switching the
 * area-load mode. A test fills the selection, runs a command through Actions() and then looks at
 * the element and node stores, the undo history, the user's notices and the calls recorded by the
 * host. Commands that need nodes in the current plane read the in-plane selection, so it has to be
 * updated whenever the whole selection is set. The stores are shared instances reached through
 * Instance(), so a test sees the same objects as the command.
 */
#include "editing/NodeAndAreaActions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "EditActionSupport.h"
#include "EditingFixture.h"
#include "editing/NodeRename.h"
#include "editing/ProjectSession.h"
#include "editing/Selection.h"
#include "files/ProjectFileReader.h"
#include "model/AREA.h"
#include "model/CommandHistoryCenter.h"
#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "properties/AnalysisFactory.h"
#include "properties/CompositeElementLoad.h"
#include "properties/DispControlNLSAnalysisCommand.h"
#include "properties/LoadCaseFactory.h"
#include "properties/OneStepNLSAnalysisCommand.h"
#include "properties/RecorderDB.h"
#include "support/LoadedAreaFloor.h"
#include "support/ProjectSave.h"
#include "support/TempFolder.h"

// A plan of 6 x 4 at the story Y = 3, the story plane current.
class NodeAndAreaActionsTest : public EditingFixture {
 protected:
  void SetUp() override {
    EditingFixture::SetUp();
    LoadedAreaFloor::UseFloorGrid();
  }

  // Gives back the node already standing at that place, so a later call with the same coordinates
  // finds the same corner again. Two nodes at one place therefore have to come from Prime().
  static Node* At(float x, float y, float z) { return NodeDB::Instance()->FindOrAddNodeAt(x, y, z); }
  // A prime node "N" + number at (x, y, z), listed even where another node
  // stands.
  static Node* Prime(int number, float x, float y, float z) {
    auto* n = new Node(number, x, y, z);
    NodeDB::Instance()->AppendPrimeNode(n);
    return n;
  }
  // The four corners of the 6 x 4 plan at Y = 3, in no particular order.
  std::vector<Node*> PlanCorners() { return {At(6, 3, 4), At(0, 3, 0), At(0, 3, 4), At(6, 3, 0)}; }
  // Selects `nodes` in the whole selection and keeps the in-plane one true.
  void SelectNodes(const std::vector<Node*>& nodes) {
    selection.whole.nodes = nodes;
    selection.UpdatePlaneSelection();
  }
  // Each call makes a new object; what lasts from one command to the next is in the selection and
  // the host.
  NodeAndAreaActions Actions() { return NodeAndAreaActions(selection, host); }

  Selection selection;
  RecordingEditHost host;
};

// ---------------------------------------------------------------------------
// Joint

TEST_F(NodeAndAreaActionsTest, JointNeedsExactlyTwoNodesAtTheSamePlace) {
  // a, b and c stand at one place, so the case with all three can fail only by its count.
  Node* a = Prime(1, 0, 3, 0);
  Node* b = Prime(2, 0, 3, 0);
  Node* c = Prime(3, 0, 3, 0);
  // z one float step apart.
  Node* d = Prime(4, 0, 3, std::nextafter(0.0f, 1.0f));
  struct Case {
    std::vector<Node*> nodes;
    const char* message;
  } cases[] = {
      {{a, b, c}, "Two nodes must be selected!"},
      {{a}, "Two nodes must be selected!"},
      {{}, "Two nodes must be selected!"},
      {{a, d}, "Two nodes share the same location must be selected!"},
  };
  // The last case misses by the smallest float above 0. The two places must match exactly, and a
  // comparison with a tolerance would let that pair through.
  for (const Case& k : cases) {
    user.Reset();
    SelectNodes(k.nodes);
    EXPECT_FALSE(Actions().AddJointElement());
    EXPECT_EQ(user.Notices(), std::vector<std::string>{k.message});
    EXPECT_TRUE(ElementDB::Instance()->joints.empty());
    EXPECT_FALSE(CommandHistoryCenter::Instance()->CanUndo());
    // A refusal keeps the selection so that the user can correct it, while a joint that was added
    // empties it.
    EXPECT_EQ(selection.whole.nodes, k.nodes);
  }
}

TEST_F(NodeAndAreaActionsTest, JointBetweenTwoCoincidentNodesIsUndoable) {
  Node* a = Prime(1, 6, 3, 4);
  Node* b = Prime(2, 6, 3, 4);
  SelectNodes({a, b});
  ASSERT_TRUE(Actions().AddJointElement());
  ASSERT_EQ(ElementDB::Instance()->joints.size(), 1u);
  JointElement* joint = ElementDB::Instance()->joints.front();
  EXPECT_EQ(joint->Name(), "J1");
  EXPECT_EQ(joint->GetNodeI(), a);
  EXPECT_EQ(joint->GetNodeJ(), b);
  EXPECT_TRUE(user.Notices().empty());
  EXPECT_TRUE(CommandHistoryCenter::Instance()->CanUndo());
  EXPECT_TRUE(selection.nodePairs.empty());
  EXPECT_TRUE(selection.whole.Empty());
  EXPECT_TRUE(selection.inPlane.Empty());
  EXPECT_EQ(host.Count("UpdateButtons"), 1);

  // Takes the joint off the list again, so the pointer above is not used after this.
  CommandHistoryCenter::Instance()->Undo();
  EXPECT_TRUE(ElementDB::Instance()->joints.empty());
}

// ---------------------------------------------------------------------------
// Panel

TEST_F(NodeAndAreaActionsTest, PanelOnFourInPlaneNodesIsUndoable) {
  // The corners come in mixed order with (6, 3, 4) first, so corner 1 has to be found by its place
  // and not by the order of selection.
  SelectNodes(PlanCorners());
  ASSERT_TRUE(Actions().AddPanelElement(kPlaneStory));
  ASSERT_EQ(ElementDB::Instance()->panels.size(), 1u);
  PanelElement* panel = ElementDB::Instance()->panels.front();
  EXPECT_EQ(panel->Name(), "P1");
  // Corner 1 at the lowest x and z of the story plan.
  EXPECT_EQ(panel->GetCorner1(), At(0, 3, 0));
  EXPECT_TRUE(CommandHistoryCenter::Instance()->CanUndo());
  EXPECT_TRUE(selection.whole.Empty());

  CommandHistoryCenter::Instance()->Undo();
  EXPECT_TRUE(ElementDB::Instance()->panels.empty());
}

TEST_F(NodeAndAreaActionsTest, PanelWithoutExactlyFourInPlaneNodesSaysHowManyAreSelected) {
  // The fifth node also lies at Y = 3, so here it is the number of nodes in the plane that is too
  // high.
  std::vector<Node*> five = PlanCorners();
  five.push_back(At(3, 3, 0));
  // One of the four lies on the story below, outside the current plane.
  std::vector<Node*> oneOutside = PlanCorners();
  // The whole selection still has four nodes, but only three of them are in the plane. The notice
  // must give the in-plane number, 3.
  oneOutside[0] = At(6, 0, 4);
  // The user record is not reset between the two rounds, so both notices are compared together at
  // the end.
  for (const std::vector<Node*>& nodes : {five, oneOutside}) {
    SelectNodes(nodes);
    EXPECT_FALSE(Actions().AddPanelElement(kPlaneStory));
    EXPECT_TRUE(ElementDB::Instance()->panels.empty());
    EXPECT_FALSE(CommandHistoryCenter::Instance()->CanUndo());
    EXPECT_EQ(selection.whole.nodes, nodes);
  }
  EXPECT_TRUE(user.Confirmations().empty());
  EXPECT_EQ(user.Notices(),
            (std::vector<std::string>{
                "No panel element was added: select the four corner nodes in the plane view first (5 nodes selected).",
                "No panel element was added: select the four corner nodes in the plane view first (3 nodes "
                "selected)."}));
}

// ---------------------------------------------------------------------------
// Node rename

TEST_F(NodeAndAreaActionsTest, RenameRefusesNamesTheFileCannotCarryAndChangesNothingSilentlyOtherwise) {
  // Together with the prime node and the secondary node made next, this gives three names already
  // in use for the cases below: N1, N2 and the secondary's own.
  Node* node = Prime(1, 0, 3, 0);
  Prime(2, 6, 3, 0);
  Node* secondary = NodeDB::Instance()->AddSecondaryNodes({node});
  ASSERT_NE(secondary, nullptr);
  struct Case {
    std::optional<std::string> typed;
    std::vector<std::string> notices;
  } cases[] = {
      {"N 1", {"Incorrect Format"}},
      {" N1", {"Incorrect Format"}},
      {"N,1", {"Invalid Tag!"}},
      {"N\t1", {"Invalid Tag!"}},
      {"<N1", {"Invalid Tag!"}},
      {"Undefined!", {"Invalid Tag!"}},
      {"0", {"Invalid Tag!"}},
      {"", {"Invalid Tag!"}},
      {"N2", {}},               // another prime node's name
      {secondary->Name(), {}},  // a secondary node's name
      {"N1", {}},               // its own name
      {std::nullopt, {}},       // Cancel
  };
  for (const Case& k : cases) {
    user.Reset();
    // Puts an entry into the history so that CanUndo can tell whether the command cleared it. It
    // is needed in every round, because a typed name clears the history even when the name is then
    // refused.
    MarkHistory();
    selection.whole.nodes = {node};
    user.ScriptInputs({k.typed});
    // A name already taken is turned down without a notice, so the return value and the unchanged
    // name are the only signs of it.
    EXPECT_FALSE(Actions().RenameNode()) << k.typed.value_or("<Cancel>");
    EXPECT_EQ(user.Notices(), k.notices) << k.typed.value_or("<Cancel>");
    EXPECT_EQ(node->Name(), "N1");
    // Cancel leaves the history too; a typed name clears it first.
    EXPECT_EQ(CommandHistoryCenter::Instance()->CanUndo(), !k.typed.has_value());
    // One question per call: a refused name does not make the command ask again.
    ASSERT_EQ(user.Inputs().size(), 1u);
    EXPECT_EQ(user.Inputs()[0].title, "Rename this node");
    EXPECT_EQ(user.Inputs()[0].text, "New Tag");
    EXPECT_EQ(user.Inputs()[0].defaultText, "N1");
  }
  EXPECT_EQ(NodeDB::Instance()->FindNode("N1"), node);
}

TEST_F(NodeAndAreaActionsTest, RenameTakesThePrimeNodeFirstThenTheSecondary) {
  Node* prime = Prime(1, 0, 3, 0);
  Node* secondary = NodeDB::Instance()->AddSecondaryNodes({prime});
  ASSERT_NE(secondary, nullptr);
  const std::string secondaryName = secondary->Name();

  // With both kinds selected, only the prime node gets the new name. The rename then empties the
  // selection, which is why the secondary node must be selected again for the second part.
  selection.whole.nodes = {prime};
  selection.whole.secondaryNodes = {secondary};
  user.ScriptInputs({std::string("Base")});
  ASSERT_TRUE(Actions().RenameNode());
  EXPECT_EQ(prime->Name(), "Base");
  EXPECT_EQ(secondary->Name(), secondaryName);
  EXPECT_EQ(NodeDB::Instance()->FindNode("Base"), prime);
  EXPECT_EQ(NodeDB::Instance()->FindNode("N1"), nullptr);
  EXPECT_TRUE(selection.whole.Empty());

  selection.whole.secondaryNodes = {secondary};
  user.ScriptInputs({std::string("Base2")});
  ASSERT_TRUE(Actions().RenameNode());
  EXPECT_EQ(secondary->Name(), "Base2");
  EXPECT_EQ(NodeDB::Instance()->FindSecondaryNode("Base2"), secondary);

  // Nothing selected: no question, the history kept.
  MarkHistory();
  EXPECT_FALSE(Actions().RenameNode());
  // Still the two questions of the renames above, as the record is not reset in this test.
  EXPECT_EQ(user.Inputs().size(), 2u);
  EXPECT_TRUE(CommandHistoryCenter::Instance()->CanUndo());
}

TEST_F(NodeAndAreaActionsTest, RenameCarriesTheNameToLinksOutputListsAndMonitorNodeThroughASave) {
  Node* n4 = Prime(4, 0, 3, 0);
  // N40 begins with the same characters as N4. A rename that replaced text instead of whole names
  // would turn it into M40, and the DOF line checked below would no longer match.
  Node* n40 = Prime(40, 6, 3, 0);
  Prime(5, 6, 3, 4);
  // Links each of the six degrees of freedom to N4, so a rename that stopped after the first one
  // would be noticed.
  for (int dof = 0; dof < 6; ++dof) {
    n40->dofCodes[dof] = kLinkedDof;
    n40->SetLinkName(dof, "N4");
  }
  n40->UpdateSupportSymbol();
  NodeDB* store = NodeDB::Instance();
  store->absOutputNodes = {"N4", "N5"};
  // The old name stands in the first pair only; the second pair has N40, which is another node.
  store->relOutputNodes["Drift"] = {{"N4", "N5"}, {"N5", "N40"}};
  auto* push = new DispControlNLSAnalysisCommand();
  push->SetTag("Push");
  push->caseFactors["DL"] = 1.0f;
  push->TotalDisp = 0.1f;
  push->Steps = 10;
  push->MonitorNode = "N4";
  push->DOF = "UX";
  AnalysisFactory::Instance()->AddAnalysisCommand(push);
  auto* recorder = new Recorder("R1", kNodeResponse);
  recorder->items = {"N4", "0", "2"};
  RecorderDB::Instance()->AddRecorder(recorder);

  selection.whole.nodes = {n4};
  user.ScriptInputs({std::string("M4")});
  ASSERT_TRUE(Actions().RenameNode());
  for (int dof = 0; dof < 6; ++dof) EXPECT_EQ(n40->LinkName(dof), "M4");
  EXPECT_EQ(store->absOutputNodes, (std::set<std::string>{"M4", "N5"}));
  EXPECT_EQ(store->relOutputNodes["Drift"][0].first, "M4");
  EXPECT_EQ(push->MonitorNode, "M4");
  EXPECT_EQ(recorder->items.front(), "M4");

  TempFolder folder("kelmir_node_rename");
  auto save = [&folder](const std::string& name) { return SaveProjectText(folder / name); };
  const std::string first = save("first.ipt");
  EXPECT_NE(first.find("DOF  N40 M4  M4 M4 M4 M4 M4 \n"), std::string::npos);
  EXPECT_NE(first.find("GUI_Output  NodeAbs  M4  N5"), std::string::npos) << first;
  EXPECT_NE(first.find("  M4  UX  ON\n"), std::string::npos);
  // The blank after the name matters: it catches an old reference to N4 but does not match N40,
  // where a 0 follows.
  EXPECT_EQ(first.find("N4 "), std::string::npos);

  // The file is read into the startup state, so the M4 found afterwards comes from the file and
  // not from the model renamed above. The checks ask the store again instead of using the earlier
  // pointers.
  RestoreStartupState();
  ASSERT_TRUE(ProjectFileReader::Instance()->Read((folder / "first.ipt").string()).opened);
  EXPECT_EQ(NodeDB::Instance()->absOutputNodes.count("M4"), 1u);
  // Saving what was read must give the very same text, so no renamed reference is lost or changed
  // on the way.
  EXPECT_EQ(save("second.ipt"), first);
}

TEST_F(NodeAndAreaActionsTest, ReferencesStayWithAnotherNodeOfTheOldName) {
  // Two prime nodes of one name, as a hand-written file can give.
  Node* first = Prime(4, 0, 3, 0);
  // The same number gives the same name N4, at a different place.
  Node* twin = Prime(4, 6, 3, 0);
  Node* linked = Prime(7, 6, 3, 4);
  linked->dofCodes[0] = kLinkedDof;
  linked->SetLinkName(0, "N4");
  NodeDB::Instance()->absOutputNodes = {"N4"};

  // Called directly, without a selection or a question to the user, since only the handling of
  // references is tested.
  RenameNodeAndReferences(first, "M4");
  EXPECT_EQ(first->Name(), "M4");
  EXPECT_EQ(NodeDB::Instance()->FindNode("N4"), twin);
  // A reference holds just a name, and N4 still finds the twin. Had the link and the output list
  // followed to M4, they would have left a node that still exists.
  EXPECT_EQ(linked->LinkName(0), "N4");
  EXPECT_EQ(NodeDB::Instance()->absOutputNodes, std::set<std::string>{"N4"});
}

// ---------------------------------------------------------------------------
// Add AREA

TEST_F(NodeAndAreaActionsTest, AddAreaOnFourStoryNodesLeavesTheHistoryAlone) {
  // One entry is in the history before the area is added. Size 1 afterwards shows that AddArea
  // neither adds an entry nor clears the history.
  MarkHistory();
  SelectNodes(PlanCorners());
  ASSERT_TRUE(Actions().AddArea(kPlaneStory));
  ASSERT_EQ(ElementDB::Instance()->areas.size(), 1u);
  AREA* area = ElementDB::Instance()->areas.front();
  EXPECT_EQ(area->name, "A_1");
  EXPECT_EQ(area->node1, At(0, 3, 0));
  // The plan measures 6 x 4 = 24.
  EXPECT_FLOAT_EQ(area->area, 24.0f);
  EXPECT_TRUE(selection.whole.Empty());
  EXPECT_TRUE(selection.inPlane.Empty());
  EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 1u);
  // Adding an area makes no call to the host, unlike a joint, which asks it to update the buttons.
  EXPECT_TRUE(host.calls.empty());

  // Undoing what came before leaves the area.
  CommandHistoryCenter::Instance()->Undo();
  EXPECT_EQ(ElementDB::Instance()->areas.size(), 1u);
  EXPECT_TRUE(user.entries.empty());
}

TEST_F(NodeAndAreaActionsTest, AddAreaSaysWhyOutsideAStoryPlaneOrWithoutFourNodes) {
  std::vector<Node*> three = PlanCorners();
  three.pop_back();
  SelectNodes(three);
  EXPECT_FALSE(Actions().AddArea(kPlaneStory));
  EXPECT_EQ(selection.whole.nodes.size(), 3u);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"No AREA was added: select the four corner nodes in the plane "
                                                     "view first (3 nodes selected)."});
  user.Reset();

  // A wall of the plane Z = 0: the user is told, the four nodes stay.
  ElementDB::Instance()->SetView(kPlaneZ, 1);
  SelectNodes({At(0, 0, 0), At(6, 0, 0), At(6, 3, 0), At(0, 3, 0)});
  // The four nodes do lie in the current plane, so the refusal below can only come from the kind
  // of plane and not from their number.
  ASSERT_EQ(selection.inPlane.nodes.size(), 4u);
  EXPECT_FALSE(Actions().AddArea(kPlaneZ));
  EXPECT_EQ(selection.whole.nodes.size(), 4u);
  // The view is still at a Z plane here; only the argument says X, and the notice goes by the
  // argument.
  EXPECT_FALSE(Actions().AddArea(kPlaneX));
  EXPECT_EQ(user.Notices(),
            (std::vector<std::string>{
                "No AREA was added: AREAs are drawn in a story plane (Y), and the plane view shows a Z plane.",
                "No AREA was added: AREAs are drawn in a story plane (Y), and the plane view shows an X plane."}));
  EXPECT_TRUE(ElementDB::Instance()->areas.empty());
}

TEST_F(NodeAndAreaActionsTest, MoveNodesAndTheNodeToElementRelationshipSayWhatTheyNeed) {
  // a and b share one place and c stands apart, so {a, b} is the one selection below that can be
  // accepted.
  Node* a = Prime(1, 0, 0, 0);
  Node* b = Prime(2, 0, 0, 0);
  Node* c = Prime(3, 6, 0, 0);
  // The notice given here is dropped by the reset in the loop; the same refusal is checked for its
  // text at the end.
  EXPECT_FALSE(Actions().NodesToMoveSelected());
  SelectNodes({a});
  EXPECT_TRUE(Actions().NodesToMoveSelected());
  struct Case {
    std::vector<Node*> selected;
    bool found;
    const char* notice;
  } cases[] = {
      {{}, false, "no node selected"},
      {{a}, false, "1 node selected"},
      {{a, b, c}, false, "3 nodes selected"},
      {{a, b}, true, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.selected.size());
    user.Reset();
    SelectNodes(k.selected);
    // A refusal is told by a null first node.
    const auto [first, second] = Actions().RelationshipNodes();
    EXPECT_EQ(first != nullptr, k.found);
    // A null notice means that none is expected. It has to be tested first, because adding a null
    // pointer to a std::string is undefined.
    EXPECT_EQ(user.Notices(),
              k.notice ? std::vector<std::string>{std::string("No node-to-element relationship was set: select two "
                                                              "nodes at one place, a node and its secondary node (") +
                                                  k.notice + ")."}
                       : std::vector<std::string>{});
    EXPECT_EQ(selection.whole.nodes, k.selected);
  }
  user.Reset();
  SelectNodes({});
  EXPECT_FALSE(Actions().NodesToMoveSelected());
  EXPECT_EQ(user.Notices(),
            std::vector<std::string>{"No node was moved: select the nodes to move first (no node selected)."});
}

// ---------------------------------------------------------------------------
// Area-load mode

class AreaLoadModeTest : public NodeAndAreaActionsTest {
 protected:
  // The base class sets the floor grid before the loaded floor is built. The host gets the session
  // that the tests pass to ChangeAreaLoadMode, so both refer to the same one.
  void SetUp() override {
    NodeAndAreaActionsTest::SetUp();
    floor = LoadedAreaFloor::Build();
    host.session = &session;
  }
  // Reads the second value of the load made from the areas. A node without that load gives 0, so a
  // missing load fails the comparison with -12 instead of throwing.
  static double CornerLoadY(const Node* n) {
    auto it = n->nodalLoads.find("GUI_AREA_LOAD_DL");
    return it == n->nodalLoads.end() ? 0.0 : it->second[1];
  }

  LoadedAreaFloor floor;
  ProjectSession session;
};

TEST_F(AreaLoadModeTest, SwitchingModesMovesTheLoadBetweenCornersAndBeams) {
  ChangeAreaLoadMode(session, kNodalLoadMode, host);
  EXPECT_EQ(session.areaLoadMode, "BY_NODAL_LOAD");
  EXPECT_EQ(LoadCaseFactory::Instance()->areaLoadMode, "BY_NODAL_LOAD");
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Done!"});
  // Four corners with 12 each carry 48. Spread along the 2 x (6 + 4) = 20 of edge around the plan,
  // the same 48 gives the 2.4 expected on the beams after the switch back.
  for (const Node* c : floor.corners) EXPECT_NEAR(CornerLoadY(c), -12.0, 1e-5);
  // The beams must hold nothing in this mode, otherwise the floor load would count twice.
  for (const LineElement* b : floor.beams) EXPECT_FALSE(b->HasElementLoads());

  user.Reset();
  ChangeAreaLoadMode(session, kBeamSpanLoadMode, host);
  EXPECT_EQ(session.areaLoadMode, "BY_BEAN_SPAN_LOAD");
  EXPECT_EQ(LoadCaseFactory::Instance()->areaLoadMode, "BY_BEAN_SPAN_LOAD");
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Done!"});
  // The entry itself has to go; a load of zeros left behind would still be counted here.
  for (const Node* c : floor.corners) EXPECT_EQ(c->nodalLoads.count("GUI_AREA_LOAD_DL"), 0u);
  for (const LineElement* b : floor.beams) {
    EXPECT_NEAR(UniformLoadOf(b, "GUI_AREA_LOAD_DL"), 2.4, 1e-5);
    // Stops the test if the list is empty, since front() may not be called then. One load also
    // shows that the switch added no second one beside an older one.
    ASSERT_EQ(b->ElementLoads().size(), 1u);
    const auto* composite = dynamic_cast<const CompositeElementLoad*>(b->ElementLoads().front());
    ASSERT_NE(composite, nullptr);
    // The beam value is positive and the direction says that it acts downwards, while the corner
    // loads carry a minus sign along Y.
    EXPECT_EQ(composite->GetParts()[0]->direction, "GRAVITY");
  }
  EXPECT_TRUE(LoadCaseFactory::Instance()->HasLoadCase("GUI_AREA_LOAD_DL"));
  // One distribution for each of the two switches; resetting the user record leaves the host's
  // count alone.
  EXPECT_EQ(host.Count("DistributeAreaLoads"), 2);
}

TEST_F(AreaLoadModeTest, WithoutAnEnabledGravityAnalysisNoLoadChanges) {
  // Loads of an earlier distribution stay as they are.
  ChangeAreaLoadMode(session, kBeamSpanLoadMode, host);
  floor.gravity->enabled = false;
  // The flag was changed directly on the analysis, so the load cases have to be collected again
  // before the next distribution can take account of it.
  AnalysisFactory::Instance()->CollectAnalysisLoadCases();
  for (const char* mode : {kNodalLoadMode, kBeamSpanLoadMode}) {
    user.Reset();
    ChangeAreaLoadMode(session, mode, host);
    // The mode changes and the user is told "Done!" even though no load is redistributed.
    EXPECT_EQ(session.areaLoadMode, mode);
    EXPECT_EQ(user.Notices(), std::vector<std::string>{"Done!"});
    // In the first round the beams keep their 2.4 and the corners get nothing, although the mode
    // is now the nodal one. Clearing the old loads before finding that no gravity case is left
    // would fail here.
    for (const Node* c : floor.corners) EXPECT_FALSE(c->HasNodalLoads());
    for (const LineElement* b : floor.beams) EXPECT_NEAR(UniformLoadOf(b, "GUI_AREA_LOAD_DL"), 2.4, 1e-5);
  }
}
