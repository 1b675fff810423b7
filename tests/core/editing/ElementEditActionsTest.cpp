/*
 * Runs the delete, rename, convert, phi angle, flag, local axis, merge and divide actions on small
 * models and checks what each leaves behind. A test builds elements through the fixture's helpers,
 * fills selection.whole, scripts the answers of the dialogs and calls one action on a fresh
 * ElementEditActions. It then reads the result from four places: the ElementDB and NodeDB
 * singletons, the selection, the command history, and the calls recorded by the host. Dialog
 * entries pile up in user until Reset, so indexes into them count from the last Reset. A second
 * fixture adds a loaded floor to check how area loads are shared again after an edit.
 */
#include "editing/ElementEditActions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "EditingFixture.h"
#include "EditActionSupport.h"
#include "editing/DistributeAreaLoads.h"
#include "editing/DivideSettings.h"
#include "editing/ElementEditHost.h"
#include "editing/ProjectSession.h"
#include "editing/Selection.h"
#include "files/ProjectFileReader.h"
#include "model/AREA.h"
#include "model/AbsCommand.h"
#include "model/CommandHistoryCenter.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "properties/AnalysisFactory.h"
#include "properties/CompositeElementLoad.h"
#include "properties/LoadCaseFactory.h"
#include "properties/OneStepNLSAnalysisCommand.h"
#include "properties/UniformElementLoad.h"
#include "support/LoadedAreaFloor.h"
#include "support/ProjectSave.h"
#include "support/TempFolder.h"

// A plan of 6 x 4 at the story Y = 3, the story plane current.
class ElementEditActionsTest : public EditingFixture {
 protected:
  // The base fixture goes first, because the floor grid is laid over the state it prepares.
  void SetUp() override {
    EditingFixture::SetUp();
    LoadedAreaFloor::UseFloorGrid();
  }

  // Adds a line element between two points. Nodes are looked up by position first, so two calls
  // that name the same point share one node; the tests build connected models this way. The
  // element is handed to ElementDB and the tests do not delete it.
  static LineElement* Make(float x1, float y1, float z1, float x2, float y2, float z2,
                           ElementType kind = kBeamColumn) {
    NodeDB* nodes = NodeDB::Instance();
    auto* e = new LineElement(kind, nodes->FindOrAddNodeAt(x1, y1, z1), nodes->FindOrAddNodeAt(x2, y2, z2));
    ElementDB::Instance()->AddLineElement(e);
    return e;
  }
  // Drops what building the model left in the stores' change logs, so that
  // the next command records only its own edit.
  static void Settle() {
    // CreateMemento hands over the changes gathered so far and the caller owns the result, so
    // deleting it throws them away. Without this an Undo in a test could also take back the
    // building of the model.
    delete ElementDB::Instance()->CreateMemento();
    delete NodeDB::Instance()->CreateMemento();
  }
  static bool Listed(const LineElement* e) { return ElementDB::Instance()->IsListed(e); }
  // A node counts as listed in either store. Prime and secondary nodes are kept apart, and a check
  // of one list alone would miss the other kind.
  static bool Listed(const Node* n) {
    return NodeDB::Instance()->PrimeNodes().Contains(n) || NodeDB::Instance()->SecondaryNodes().Contains(n);
  }
  // A load of `value` in `direction` on `e` in case `caseName`.
  static void LoadUniform(LineElement* e, const std::string& caseName, const char* direction, float value) {
    // The uniform part is wrapped in a composite load of the same case name, and the element takes
    // the composite under the load case object that the factory gives for that name.
    auto* part = new UniformElementLoad(caseName);
    part->direction = direction;
    part->value = value;
    auto* load = new CompositeElementLoad(caseName);
    load->AddLoad(part);
    e->AddElementLoad(LoadCaseFactory::Instance()->GetLoadCase(caseName), load);
  }
  // An enabled gravity analysis of case DL.
  static void AnalyseDL() {
    auto* gravity = new OneStepNLSAnalysisCommand();
    gravity->SetTag("G");
    gravity->caseFactors["DL"] = 1.0f;
    AnalysisFactory::Instance()->AddAnalysisCommand(gravity);
  }
  // Gives a new object for each call, working on the fixture's own selection and host. Nothing is
  // carried from one action to the next except through those two and the singletons.
  ElementEditActions Actions() { return ElementEditActions(selection, host); }

  // The actions change this selection directly, so its whole and inPlane halves can be checked
  // after a call. A test that needs inPlane filled calls UpdatePlaneSelection or sets it by hand.
  Selection selection;
  RecordingEditHost host;
};

// ---------------------------------------------------------------------------
// Delete

TEST_F(ElementEditActionsTest, DeleteTakesTheSelectedBeamAndLeavesTheUnrelatedNodeUndoably) {
  LineElement* beam = Make(0, 3, 0, 6, 3, 0);
  // Shares the node at (6, 3, 0) with the first beam, which is what must keep that node in the
  // model when the beam goes.
  LineElement* other = Make(6, 3, 0, 6, 3, 4);
  Node* loose = NodeDB::Instance()->FindOrAddNodeAt(0, 3, 4);
  Node* freed = beam->GetNodeI();
  Node* shared = beam->GetNodeJ();
  selection.whole.lineElements = {beam};
  selection.whole.nodes = {loose};
  selection.UpdatePlaneSelection();

  EXPECT_TRUE(Actions().DeleteSelection());
  EXPECT_EQ(user.Confirmations(), std::vector<std::string>{"Delete Areas, Nodes or Elements?"});
  EXPECT_EQ(user.entries[0].title, "Please note!");
  EXPECT_FALSE(Listed(beam));
  EXPECT_TRUE(Listed(other));
  EXPECT_TRUE(Listed(loose));    // selected, but elements go first
  EXPECT_FALSE(Listed(freed));   // nothing uses it any more
  EXPECT_TRUE(Listed(shared));
  EXPECT_TRUE(selection.whole.Empty());
  EXPECT_TRUE(selection.inPlane.Empty());
  EXPECT_TRUE(CommandHistoryCenter::Instance()->CanUndo());
  // The list is compared whole and in order, so it also shows that no new distribution of area
  // loads is asked for in a model without areas.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"SelectViewPlane", "UpdateButtons"}));
  // The node left is named.
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"The selected node was not deleted: " + loose->Name() +
                                                     " (nothing uses it: Delete removes the selected nodes only "
                                                     "when no element is selected)."});
}

TEST_F(ElementEditActionsTest, DeleteWithOnlyNodesRemovesTheFreeOnesAndDeselectsAll) {
  LineElement* beam = Make(0, 3, 0, 6, 3, 0);
  Node* used = beam->GetNodeI();
  Node* loose = NodeDB::Instance()->FindOrAddNodeAt(0, 3, 4);
  // One node is an end of a beam and one is free. With no element selected, Delete works on the
  // nodes themselves and takes just the free one.
  selection.whole.nodes = {used, loose};
  // The Undo at the end must bring back the loose node only, so the changes from building the
  // model are dropped before the action records its own.
  Settle();
  EXPECT_TRUE(Actions().DeleteSelection());
  EXPECT_TRUE(Listed(used));
  EXPECT_FALSE(Listed(loose));
  EXPECT_EQ(user.Notices(),
            std::vector<std::string>{"1 of the 2 selected nodes was not deleted because it is still in use: " +
                                     used->Name() + " by the element " + beam->Name() + "."});
  // The node that stayed is deselected too, because something was deleted. When nothing at all can
  // be deleted the selection is kept instead.
  EXPECT_TRUE(selection.whole.Empty());
  EXPECT_TRUE(CommandHistoryCenter::Instance()->CanUndo());
  CommandHistoryCenter::Instance()->Undo();
  EXPECT_TRUE(Listed(loose));
}

TEST_F(ElementEditActionsTest, DeleteOfOnlyAreasSaysSoAndLeavesTheHistoryAsItWas) {
  NodeDB* nodes = NodeDB::Instance();
  std::vector<Node*> corners = {nodes->FindOrAddNodeAt(0, 3, 0), nodes->FindOrAddNodeAt(6, 3, 0),
                                nodes->FindOrAddNodeAt(6, 3, 4), nodes->FindOrAddNodeAt(0, 3, 4)};
  auto* area = new AREA(corners[0], corners[1], corners[2], corners[3]);
  ElementDB::Instance()->areas.push_back(area);
  // MarkHistory leaves one entry in the history. A later size of 1 then means that the action left
  // the history alone, and 0 means that it cleared it.
  MarkHistory();
  selection.whole.areas = {area};
  selection.inPlane.areas = {area};

  EXPECT_TRUE(Actions().DeleteSelection());
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Delete the AREAs Successfully!!"});
  EXPECT_TRUE(ElementDB::Instance()->areas.empty());
  EXPECT_TRUE(selection.whole.Empty());
  EXPECT_TRUE(selection.inPlane.Empty());
  // Deleting areas alone is neither recorded as a command nor a reason to clear the history, so
  // the marker is still the only entry.
  EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 1u);
  // The corner nodes stay in the model, so they must drop their link to the area that went.
  EXPECT_TRUE(corners[0]->Areas().empty());
}

TEST_F(ElementEditActionsTest, DeleteAsksFirstAndStopsOnCancelOrWithoutThePlaneView) {
  LineElement* beam = Make(0, 3, 0, 6, 3, 0);
  selection.whole.lineElements = {beam};

  // Scripts one answer only. The next question, asked with planeView off, finds no script left and
  // is taken as a yes, so that second refusal comes from the view and not from the user.
  user.ScriptAnswers({false});
  EXPECT_FALSE(Actions().DeleteSelection());
  host.planeView = false;
  EXPECT_FALSE(Actions().DeleteSelection());
  // Two questions were put, which shows that the check for the plane view comes after the
  // confirmation and not before it.
  EXPECT_EQ(user.Confirmations().size(), 2u);
  EXPECT_TRUE(Listed(beam));
  EXPECT_EQ(selection.whole.lineElements.size(), 1u);

  // Nothing selected: no question, one message, nothing done.
  selection.DeselectAll();
  host.planeView = true;
  user.Reset();
  EXPECT_FALSE(Actions().DeleteSelection());
  EXPECT_TRUE(user.Confirmations().empty());
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Nothing was deleted: select the AREAs, nodes or elements "
                                                     "first (nothing selected)."});
  EXPECT_TRUE(host.calls.empty());
  EXPECT_FALSE(CommandHistoryCenter::Instance()->CanUndo());
}

TEST_F(ElementEditActionsTest, DeletingAJointLeavesNoRemovedSecondaryNodeSelected) {
  NodeDB* nodes = NodeDB::Instance();
  ElementDB* db = ElementDB::Instance();
  LineElement* beam = Make(0, 3, 0, 6, 3, 0);
  Node* prime = beam->GetNodeJ();
  // The secondary node is made from the beam's far end and then tied to it by a joint. Deleting
  // the joint must remove this node as well, which is where a selected node can vanish without
  // being deleted by name.
  Node* secondary = nodes->AddSecondaryNodes({prime});
  ASSERT_NE(secondary, nullptr);
  db->AddJointElements({{prime, secondary}});
  ASSERT_EQ(db->joints.size(), 1u);
  JointElement* joint = db->joints.front();
  // A second secondary node that no joint uses stays selected.
  Node* spare = nodes->AddSecondaryNodes({beam->GetNodeI()});
  ASSERT_NE(spare, nullptr);
  selection.whole.jointElements = {joint};
  // Both nodes are selected beside the joint. The one of the joint goes with it, and its pointer
  // must leave both halves of the selection; the spare one shows that the selection is pruned and
  // not simply emptied.
  selection.whole.secondaryNodes = {secondary, spare};
  selection.UpdatePlaneSelection();
  ASSERT_EQ(selection.inPlane.secondaryNodes.size(), 2u);

  EXPECT_TRUE(Actions().DeleteSelection());
  EXPECT_FALSE(db->joints.Contains(joint));
  EXPECT_FALSE(Listed(secondary));
  EXPECT_EQ(selection.whole.secondaryNodes, std::vector<Node*>{spare});
  EXPECT_EQ(selection.inPlane.secondaryNodes, std::vector<Node*>{spare});
  EXPECT_TRUE(selection.whole.jointElements.empty());
}

// ---------------------------------------------------------------------------
// Area loads after the actions

// The loaded area floor with its loads distributed (2.4 on each beam).
class ElementEditAreaLoadTest : public ElementEditActionsTest {
 protected:
  // The floor is built after the base set-up, as it stands on the grid laid there. The beams are
  // copied out of the local floor object, so the pointers stay at hand for the tests once it has
  // gone.
  void SetUp() override {
    ElementEditActionsTest::SetUp();
    const LoadedAreaFloor floor = LoadedAreaFloor::Build();
    std::copy(std::begin(floor.beams), std::end(floor.beams), beams);
    area = floor.area;
    DistributeAreaLoads(kBeamSpanLoadMode);
    // The area load of 2.0 on 6 x 4 is 48 in all, and the beams around it measure 6 + 4 + 6 + 4 =
    // 20, which gives 48 / 20 = 2.4 on each unit of length.
    for (LineElement* beam : beams) EXPECT_FLOAT_EQ(AreaShare(beam), 2.4f);
  }
  // The uniform value of the element's load of the twin case of DL, or 0.
  static double AreaShare(const LineElement* e) { return UniformLoadOf(e, "GUI_AREA_LOAD_DL"); }
  // Counts the loads of the twin case over all line elements, so a load left behind or added twice
  // shows up even where the value on one beam looks right.
  static int TwinLoadsInModel() {
    int count = 0;
    for (LineElement* e : ElementDB::Instance()->GetLineElements())
      for (ElementLoad* load : e->ElementLoads()) count += load->LoadCaseName() == "GUI_AREA_LOAD_DL";
    return count;
  }
  LineElement* beams[4]{};
  AREA* area = nullptr;
};

TEST_F(ElementEditAreaLoadTest, DeletingABeamSpreadsTheAreaOverTheOtherThree) {
  selection.whole.lineElements = {beams[0]};  // length 6
  EXPECT_TRUE(Actions().DeleteSelection());
  // The action must ask for the distribution exactly once after the edit.
  EXPECT_EQ(host.Count("DistributeAreaLoads"), 1);
  // The total of 48 does not change but the length that carries it falls from 20 to 14, so the
  // share on each remaining beam rises from 2.4 to about 3.43.
  for (int k = 1; k < 4; ++k) EXPECT_NEAR(AreaShare(beams[k]), 2.0 * 24 / 14, 1e-5);
}

TEST_F(ElementEditAreaLoadTest, DeletingTheAreaLeavesNoLoadOfIt) {
  selection.whole.areas = {area};
  EXPECT_TRUE(Actions().DeleteSelection());
  // It is not enough that the area is gone: the loads it had put on the beams have to be taken off
  // them too.
  EXPECT_EQ(TwinLoadsInModel(), 0);
}

TEST_F(ElementEditAreaLoadTest, ConvertingABeamToATrussMovesItsShareToTheBeamColumns) {
  selection.whole.lineElements = {beams[1]};  // length 4
  EXPECT_TRUE(Actions().ChangeType(kTruss));
  EXPECT_EQ(beams[1]->Kind(), kTruss);
  // The truss is left out of the sharing. The other three beams have 20 - 4 = 16 of length between
  // them, so each takes 48 / 16 = 3.0.
  EXPECT_EQ(AreaShare(beams[1]), 0.0);
  for (int k : {0, 2, 3}) EXPECT_NEAR(AreaShare(beams[k]), 2.0 * 24 / 16, 1e-5);
}

TEST_F(ElementEditAreaLoadTest, DividedAndMergedBeamsCarryTheShareARereadGives) {
  selection.whole.lineElements = {beams[0]};
  EXPECT_TRUE(Actions().DivideSelected(2, 1.0f));
  EXPECT_FALSE(Listed(beams[0]));
  std::vector<LineElement*> pieces;
  // The action returns only whether it did something, so the new pieces are found by their place:
  // both ends on the line Z = 0, where the divided beam lay.
  for (LineElement* e : ElementDB::Instance()->GetLineElements())
    if (e->GetNodeI()->Z() == 0 && e->GetNodeJ()->Z() == 0) pieces.push_back(e);
  ASSERT_EQ(pieces.size(), 2u);
  // Dividing does not change the total length of 20, so the share stays 2.4 per unit of length on
  // the pieces as on the untouched beams.
  for (LineElement* piece : pieces) EXPECT_FLOAT_EQ(AreaShare(piece), 2.4f);
  // Three whole beams and two pieces carry one load each. A count above 5 would mean that a piece
  // had both a copied load and a newly distributed one.
  EXPECT_EQ(TwinLoadsInModel(), 5);
  for (LineElement* e : ElementDB::Instance()->beams) EXPECT_FLOAT_EQ(AreaShare(e), 2.4f);

  // Merging the two pieces brings the model back to four beams. The count falls to 4 and the share
  // must still be 2.4, since the two loads become one load on a longer beam and are not added up.
  selection.whole.lineElements = pieces;
  EXPECT_TRUE(Actions().MergeSelected());
  EXPECT_EQ(TwinLoadsInModel(), 4);
  for (LineElement* e : ElementDB::Instance()->GetLineElements()) EXPECT_FLOAT_EQ(AreaShare(e), 2.4f);
}

TEST_F(ElementEditAreaLoadTest, ActionsThatKeepTheBeamsLeaveTheLoadsAlone) {
  selection.whole.lineElements = {beams[0]};
  EXPECT_TRUE(Actions().SetGeometricNonlinear(true));
  // Setting a flag does not change which beams carry the area, so no new distribution is asked
  // for.
  EXPECT_EQ(host.Count("DistributeAreaLoads"), 0);
  EXPECT_FLOAT_EQ(AreaShare(beams[0]), 2.4f);
}

// ---------------------------------------------------------------------------
// Rename

TEST_F(ElementEditActionsTest, RenameNeedsALineElementAndCancelChangesNothing) {
  EXPECT_FALSE(Actions().RenameLineElement());
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Please select an element!"});
  EXPECT_TRUE(user.Inputs().empty());

  LineElement* e = Make(0, 3, 0, 6, 3, 0);
  // A second element, not selected, stands in the model while the first one is being renamed.
  Make(6, 3, 0, 6, 3, 4);
  selection.whole.lineElements = {e};
  MarkHistory();
  user.Reset();
  // An empty optional stands for Cancel, which differs from OK on an empty text: that one is an
  // invalid name and brings a message.
  user.ScriptInputs({std::nullopt});  // Cancel: no message, nothing changes
  EXPECT_FALSE(Actions().RenameLineElement());
  ASSERT_EQ(user.Inputs().size(), 1u);
  EXPECT_EQ(user.Inputs()[0].title, "Rename the element");
  EXPECT_EQ(user.Inputs()[0].text, "New Tag");
  EXPECT_EQ(user.Inputs()[0].defaultText, "E1");
  EXPECT_TRUE(user.Notices().empty());
  EXPECT_EQ(e->Name(), "E1");
  // Cancel leaves the marker in place, so the history is not touched until the user has pressed
  // OK.
  EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 1u);
  EXPECT_EQ(selection.whole.lineElements, std::vector<LineElement*>{e});

  // OK on its own name is a name in use; the history goes before the check.
  user.Reset();
  user.ScriptInputs({std::string("E1")});
  EXPECT_FALSE(Actions().RenameLineElement());
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Duplicate Tag!"});
  EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 0u);
  EXPECT_EQ(selection.whole.lineElements.size(), 1u);
}

TEST_F(ElementEditActionsTest, RenameRefusesNamesTheFileCannotCarryAndNamesInUse) {
  LineElement* e = Make(0, 3, 0, 6, 3, 0);
  NodeDB* nodes = NodeDB::Instance();
  // Gives the model a joint so that the last case below can try a name used by another kind of
  // element.
  ElementDB::Instance()->AddJointElements({{e->GetNodeJ(), nodes->AddSecondaryNodes({e->GetNodeJ()})}});
  // The "J1" case depends on this name. If the joint were called something else, the rename would
  // succeed and the case would fail for a reason that is hard to see.
  ASSERT_EQ(ElementDB::Instance()->joints.front()->Name(), "J1");
  struct Case {
    const char* typed;
    const char* message;
  } cases[] = {
      {"Undefined!", "Invalid Tag!"}, {"E 1", "Invalid Tag!"}, {"E,1", "Invalid Tag!"}, {"<E1", "Invalid Tag!"},
      {"", "Invalid Tag!"},           {"E\t1", "Invalid Tag!"}, {"0", "Invalid Tag!"},   {"J1", "Duplicate Tag!"},
  };
  // The cases share one element, and its name is checked after each refusal, so a name that slips
  // through is reported at the case that let it in.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    selection.whole.lineElements = {e};
    user.Reset();
    user.ScriptInputs({std::string(c.typed)});
    EXPECT_FALSE(Actions().RenameLineElement());
    // Blanks, tabs, commas, an opening angle bracket, an empty text and a lone 0 are all refused
    // as invalid. J1 is well formed but taken, so names must be unique across the kinds of element
    // and not just among line elements.
    EXPECT_EQ(user.Notices(), std::vector<std::string>{c.message});
    EXPECT_EQ(e->Name(), "E1");
  }
}

TEST_F(ElementEditActionsTest, RenameTakesTheFirstSelectedOnlyAndRaisesTheNameCounter) {
  LineElement* first = Make(0, 3, 0, 6, 3, 0);
  LineElement* second = Make(6, 3, 0, 6, 3, 4);
  // Both elements are selected, in this order. Only the first is renamed, yet the whole selection
  // is cleared afterwards.
  selection.whole.lineElements = {first, second};
  user.ScriptInputs({std::string("E40")});
  EXPECT_TRUE(Actions().RenameLineElement());
  EXPECT_EQ(first->Name(), "E40");
  EXPECT_EQ(second->Name(), "E2");
  EXPECT_EQ(ElementDB::Instance()->FindLineElement("E40"), first);
  // The old name must no longer find the element, so a lookup by name follows the rename in both
  // directions.
  EXPECT_EQ(ElementDB::Instance()->FindLineElement("E1"), nullptr);
  EXPECT_TRUE(selection.whole.Empty());
  // The counter of line elements was at 2 and the typed name lifted it to 40, so the next element
  // is E41 and cannot collide with the renamed one.
  EXPECT_EQ(Make(0, 3, 4, 6, 3, 4)->Name(), "E41");

  // A panel or joint prefix raises that kind's counter.
  selection.whole.lineElements = {second};
  user.ScriptInputs({std::string("P9")});
  EXPECT_TRUE(Actions().RenameLineElement());
  NodeDB* nodes = NodeDB::Instance();
  // This panel is a local object built only to read the name it is given. The line element renamed
  // to P9 lifted the counter of panels, so the name is P10.
  PanelElement panel(kPlaneStory, nodes->FindOrAddNodeAt(0, 3, 0), nodes->FindOrAddNodeAt(6, 3, 0),
                     nodes->FindOrAddNodeAt(6, 3, 4), nodes->FindOrAddNodeAt(0, 3, 4));
  EXPECT_EQ(panel.Name(), "P10");
  // The corner nodes outlive this local panel, so it is detached from them before it goes out of
  // scope.
  panel.DetachFromNodes();
}

TEST_F(ElementEditActionsTest, NameCountersCountNamesOfEveryKindInEveryList) {
  LineElement* e = Make(0, 3, 0, 6, 3, 0);
  NodeDB* nodes = NodeDB::Instance();
  ElementDB* db = ElementDB::Instance();
  db->AddJointElements({{e->GetNodeJ(), nodes->AddSecondaryNodes({e->GetNodeJ()})}});
  auto* panel = new PanelElement(kPlaneStory, nodes->FindOrAddNodeAt(0, 3, 0), nodes->FindOrAddNodeAt(6, 3, 0),
                                 nodes->FindOrAddNodeAt(6, 3, 4), nodes->FindOrAddNodeAt(0, 3, 4));
  db->panels.push_back(panel);
  // The names are crossed on purpose: a panel gets an E name, a joint a P name and a line element
  // a J name. Each counter can then reach its value only if the names in the lists of the other
  // kinds are read as well.
  db->RenameElement(panel, "E50");
  db->RenameElement(db->joints.front(), "P8");
  db->RenameElement(e, "J12");
  // Renaming raises the counters too. They are set to 0 first, so the values below can come only
  // from ResetNameCounters going through the names.
  LineElement::serialCounter = PanelElement::serialCounter = JointElement::serialCounter = 0;
  db->ResetNameCounters();
  EXPECT_EQ(LineElement::serialCounter, 50);
  EXPECT_EQ(PanelElement::serialCounter, 8);
  EXPECT_EQ(JointElement::serialCounter, 12);
}

// ---------------------------------------------------------------------------
// Change type

TEST_F(ElementEditActionsTest, ChangeTypeAsksConvertsAndDeselectsEvenOnCancel) {
  LineElement* truss = Make(0, 3, 0, 6, 3, 0, kTruss);
  LineElement* beam = Make(6, 3, 0, 6, 3, 4);
  LineElement* damper = Make(0, 3, 4, 6, 3, 4, kDamper);
  // A value other than 0, so that the check at the end can tell a reset coefficient from one that
  // was kept.
  damper->dampingCoefficient = 3;

  // Nothing selected: one message, no question.
  EXPECT_FALSE(Actions().ChangeType(kTruss));
  EXPECT_TRUE(user.Confirmations().empty());
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"No line element was converted: select the line elements "
                                                     "first (no line element selected)."});
  user.Reset();

  MarkHistory();
  selection.whole.lineElements = {truss, beam};
  user.ScriptAnswers({false});
  // Cancel returns true here and clears the selection, unlike the flag actions, where it returns
  // false and keeps it. A caller cannot take the result as a sign that something was converted.
  EXPECT_TRUE(Actions().ChangeType(kTruss));
  EXPECT_EQ(user.Confirmations(), std::vector<std::string>{"Convert to Truss!"});
  EXPECT_EQ(beam->Kind(), kBeamColumn);
  EXPECT_TRUE(selection.whole.Empty());
  EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 1u);

  selection.whole.lineElements = {truss, beam};
  // The selection mixes an element that already is a truss with one that is not. The first keeps
  // its kind and the second is converted.
  EXPECT_TRUE(Actions().ChangeType(kTruss));
  EXPECT_EQ(truss->Kind(), kTruss);
  EXPECT_EQ(beam->Kind(), kTruss);
  // A conversion that goes through clears the history, so the marker that survived the Cancel is
  // gone.
  EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 0u);

  // The damper goes to a beam column and back. The coefficient of 3 does not survive the round
  // trip: the element comes back as a damper with 0.
  selection.whole.lineElements = {damper};
  EXPECT_TRUE(Actions().ChangeType(kBeamColumn));
  EXPECT_EQ(damper->Kind(), kBeamColumn);
  selection.whole.lineElements = {damper};
  EXPECT_TRUE(Actions().ChangeType(kDamper));
  EXPECT_EQ(damper->Kind(), kDamper);
  EXPECT_EQ(damper->dampingCoefficient, 0.0f);
  // Indexes 0 and 1 are the two truss questions, the cancelled one and the accepted one, so the
  // beam column question is number 2.
  EXPECT_EQ(user.Confirmations()[2], "Convert to BeamColumn!");
  EXPECT_EQ(user.Confirmations()[3], "Convert to Damper!");
}

// ---------------------------------------------------------------------------
// Phi angle

TEST_F(ElementEditActionsTest, PhiCancelOrOkAsShownChangesNothingAndATypedAngleIsTaken) {
  // The input boxes are not reset in this test, so each call of the action adds one entry and the
  // indexes further down count all the calls from here on.
  std::vector<LineElement*> three = {Make(0, 3, 0, 6, 3, 0), Make(6, 3, 0, 6, 3, 4), Make(0, 3, 4, 6, 3, 4)};
  three[0]->localAxisAngle = 30;
  MarkHistory();
  selection.whole.lineElements = three;
  user.ScriptInputs({std::nullopt});
  EXPECT_FALSE(Actions().AssignPhiAngle());
  ASSERT_EQ(user.Inputs().size(), 1u);
  EXPECT_EQ(user.Inputs()[0].title, "Set Phi angle");
  EXPECT_EQ(user.Inputs()[0].text, "Phi angle");
  // The angles differ: the box shows none.
  EXPECT_EQ(user.Inputs()[0].defaultText, "");
  EXPECT_EQ(three[0]->localAxisAngle, 30.0f);
  EXPECT_EQ(three[1]->localAxisAngle, 0.0f);
  EXPECT_EQ(selection.whole.lineElements, three);
  EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 1u);

  // OK on the box as shown: each keeps its own angle.
  EXPECT_FALSE(Actions().AssignPhiAngle());
  EXPECT_EQ(three[0]->localAxisAngle, 30.0f);
  EXPECT_EQ(three[1]->localAxisAngle, 0.0f);
  EXPECT_EQ(selection.whole.lineElements, three);
  EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 1u);

  // A typed angle reaches every element.
  user.ScriptInputs({std::string("90")});
  EXPECT_TRUE(Actions().AssignPhiAngle());
  for (LineElement* e : three) EXPECT_EQ(e->localAxisAngle, 90.0f);
  EXPECT_TRUE(selection.whole.Empty());
  EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 0u);

  // One element's angle, shown rounded, is kept unrounded on OK.
  three[1]->localAxisAngle = 12.345f;
  selection.whole.lineElements = {three[1]};
  EXPECT_FALSE(Actions().AssignPhiAngle());
  // Entry 3, because Cancel, the unchanged OK and the typed 90 came before it.
  EXPECT_EQ(user.Inputs()[3].defaultText, "12.35");
  EXPECT_EQ(three[1]->localAxisAngle, 12.345f);
  // Typing exactly the text that was shown is treated like leaving it alone, so the unrounded
  // angle stays.
  user.ScriptInputs({std::string("12.35")});
  EXPECT_FALSE(Actions().AssignPhiAngle());
  EXPECT_EQ(three[1]->localAxisAngle, 12.345f);
  // 12.3 differs from the text shown and is therefore taken as a real edit.
  user.ScriptInputs({std::string("12.3")});
  EXPECT_TRUE(Actions().AssignPhiAngle());
  EXPECT_FLOAT_EQ(three[1]->localAxisAngle, 12.3f);

  // The main window's number text of an angle of 90 still reads back.
  selection.whole.lineElements = {three[2]};
  user.ScriptInputs({std::string("90.")});
  EXPECT_FALSE(Actions().AssignPhiAngle());
  EXPECT_EQ(user.Inputs()[6].defaultText, "90.");
  EXPECT_EQ(three[2]->localAxisAngle, 90.0f);
}

TEST_F(ElementEditActionsTest, PhiThatDoesNotConvertOrThatAnElementCannotKeepChangesNothing) {
  LineElement* e = Make(0, 3, 0, 6, 3, 0);
  // An angle other than 0, so that a refused text read as 0 would be noticed.
  e->localAxisAngle = 5;
  const struct {
    const char* typed;
    const char* notice;
  } cases[] = {
      {"abc", "'abc' is not a valid floating point value"},
      {"1e308", "The Phi angle \"1e308\" is too large: at most 3.40282e+38."},
      {"-3.5e38", "The Phi angle \"-3.5e38\" is too large: at most 3.40282e+38."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    user.Reset();
    selection.whole.lineElements = {e};
    user.ScriptInputs({std::string(c.typed)});
    // The last two numbers convert as a double but lie beyond the range of the float that holds
    // the angle. The test is on the size, so the negative one is refused as well, and the message
    // quotes the text as typed.
    EXPECT_FALSE(Actions().AssignPhiAngle());
    EXPECT_EQ(user.Notices(), std::vector<std::string>{c.notice});
    EXPECT_EQ(e->localAxisAngle, 5.0f);
    EXPECT_EQ(selection.whole.lineElements.size(), 1u);
  }
}

TEST_F(ElementEditActionsTest, PhiTurnsTheEndForcesOfTheLoadsAsAReread) {
  // Two like beams; one takes its angle before the load (as a reader
  // builds it), the other through the action after it.
  LineElement* turned = Make(0, 3, 0, 6, 3, 0);
  LineElement* built = Make(0, 3, 4, 6, 3, 4);
  built->localAxisAngle = 90;
  for (LineElement* e : {turned, built}) LoadUniform(e, "DL", "LOAD_DIR_GY", 2.0f);
  // A copy and not a reference, since the action changes the end forces and a reference could not
  // show the old values. The later two can be references, as nothing changes after them.
  const std::vector<double> before = turned->ElementLoads()[0]->fixedEndForces;
  selection.whole.lineElements = {turned};
  user.ScriptInputs({std::string("90")});
  EXPECT_TRUE(Actions().AssignPhiAngle());
  EXPECT_NE(turned->ElementLoads()[0]->fixedEndForces, before);
  const std::vector<double>& got = turned->ElementLoads()[0]->fixedEndForces;
  const std::vector<double>& want = built->ElementLoads()[0]->fixedEndForces;
  // Twelve values, six for each end. The size is asserted before the loop so that the loop cannot
  // read past the end.
  ASSERT_EQ(got.size(), 12u);
  // The angle set before the load and the angle set after it must give the same end forces.
  // Otherwise a project would change its forces by being saved and opened again.
  for (std::size_t i = 0; i < 12; ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << i;
}

// ---------------------------------------------------------------------------
// Flags

TEST_F(ElementEditActionsTest, GeometricNonlinearOnAsksAndOffDoesNot) {
  LineElement* e = Make(0, 3, 0, 6, 3, 0);
  EXPECT_FALSE(Actions().SetGeometricNonlinear(true));
  EXPECT_TRUE(user.Confirmations().empty());
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Geometric nonlinearity was not set: select the line "
                                                     "elements first (no line element selected)."});
  user.Reset();

  selection.whole.lineElements = {e};
  MarkHistory();
  user.ScriptAnswers({false});
  EXPECT_FALSE(Actions().SetGeometricNonlinear(true));
  EXPECT_EQ(user.Confirmations(), std::vector<std::string>{"Do you want to set geometric nonlinear?"});
  EXPECT_FALSE(e->geometricNonlinear);
  EXPECT_EQ(selection.whole.lineElements.size(), 1u);
  // The history is lost even though the user cancels, because it is emptied before the question is
  // put. Here the size of 0 does not mean that an edit took place.
  EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 0u);  // cleared before the question

  EXPECT_TRUE(Actions().SetGeometricNonlinear(true));
  EXPECT_TRUE(e->geometricNonlinear);
  EXPECT_TRUE(selection.whole.Empty());

  selection.whole.lineElements = {e};
  EXPECT_TRUE(Actions().SetGeometricNonlinear(false));
  EXPECT_FALSE(e->geometricNonlinear);
  // Two questions in all, the cancelled one and the accepted one. Switching the flag off added
  // none.
  EXPECT_EQ(user.Confirmations().size(), 2u);
}

TEST_F(ElementEditActionsTest, OutputResponseCoversLineElementsJointsAndPanels) {
  LineElement* e = Make(0, 3, 0, 6, 3, 0);
  NodeDB* nodes = NodeDB::Instance();
  ElementDB* db = ElementDB::Instance();
  // Gives the model a joint and, below, a panel, so that the action can be tried on three kinds of
  // element at once.
  db->AddJointElements({{e->GetNodeJ(), nodes->AddSecondaryNodes({e->GetNodeJ()})}});
  JointElement* joint = db->joints.front();
  auto* panel = new PanelElement(kPlaneStory, nodes->FindOrAddNodeAt(0, 3, 0), nodes->FindOrAddNodeAt(6, 3, 0),
                                 nodes->FindOrAddNodeAt(6, 3, 4), nodes->FindOrAddNodeAt(0, 3, 4));
  db->panels.push_back(panel);

  // A panel alone is enough; Cancel keeps the selection and every flag.
  selection.whole.panelElements = {panel};
  user.ScriptAnswers({false});
  EXPECT_FALSE(Actions().SetOutputResponse(true));
  EXPECT_EQ(user.Confirmations(), std::vector<std::string>{"Do you want to output response?"});
  EXPECT_FALSE(panel->outputResponse);
  EXPECT_EQ(selection.whole.panelElements.size(), 1u);

  selection.whole.lineElements = {e};
  selection.whole.jointElements = {joint};
  // All three kinds are selected by now, because the Cancel above kept the panel in the selection.
  EXPECT_TRUE(Actions().SetOutputResponse(true));
  EXPECT_TRUE(e->outputResponse && joint->outputResponse && panel->outputResponse);
  EXPECT_TRUE(selection.whole.Empty());

  // Only the joint is selected this time. The line element has to keep its flag, so switching off
  // reaches the selection and not the whole model.
  selection.whole.jointElements = {joint};
  EXPECT_TRUE(Actions().SetOutputResponse(false));
  EXPECT_FALSE(joint->outputResponse);
  EXPECT_TRUE(e->outputResponse);
  EXPECT_EQ(user.Confirmations().size(), 2u);
}

// ---------------------------------------------------------------------------
// Default local axes

// With no element to turn round there is nothing to ask: one message says
// why nothing was done.
TEST_F(ElementEditActionsTest, DefaultLocalAxesWithNothingToTurnAsksNothing) {
  // This first call runs on an empty model and the second on one where nothing needs turning. The
  // messages are not reset in between, so both appear in the list checked at the end.
  EXPECT_FALSE(Actions().DefaultLocalAxes());
  // This beam runs towards growing X and the column below towards growing Y, which is the default
  // direction, so neither has to be turned round.
  Make(0, 3, 0, 6, 3, 0);
  Make(6, 0, 0, 6, 3, 0);
  EXPECT_FALSE(Actions().DefaultLocalAxes());
  EXPECT_TRUE(user.Confirmations().empty());
  EXPECT_EQ(user.Notices(),
            (std::vector<std::string>{"No local axis was reset: the model has no line element.",
                                      "No local axis was reset: every line element already has the default local "
                                      "axes."}));
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(ElementEditActionsTest, DefaultLocalAxesRecomputesTheEndForcesAsAReread) {
  AnalyseDL();
  // Built from X = 4 to X = 0, against the default direction, so that the action has something to
  // turn.
  LineElement* beam = Make(4, 0, 0, 0, 0, 0);
  LoadUniform(beam, "DL", "LOAD_DIR_GX", 2.0f);
  // The load of 2.0 along X over a length of 4 is 8 in all, half of it at each end. The element
  // runs against X, so in its own axes the value at the first end is +4.
  ASSERT_FLOAT_EQ(beam->ElementLoads()[0]->fixedEndForces[0], 4.0f);
  MarkHistory();

  // After this Cancel the first end must still be at X = 4. The next call finds no scripted answer
  // and counts as a yes.
  user.ScriptAnswers({false});
  EXPECT_FALSE(Actions().DefaultLocalAxes());
  EXPECT_EQ(beam->GetNodeI()->X(), 4.0f);

  EXPECT_TRUE(Actions().DefaultLocalAxes());
  EXPECT_EQ(user.entries[0].text, "Reset the local axis by the default setting?");
  EXPECT_EQ(user.entries[0].title, "Please note");
  EXPECT_EQ(beam->GetNodeI()->X(), 0.0f);
  EXPECT_EQ(beam->GetNodeJ()->X(), 4.0f);
  const std::vector<double>& fef = beam->ElementLoads()[0]->fixedEndForces;
  // The ends are now swapped and the element's own axis points along X, so the same load gives -4
  // at both ends. Values 0 and 6 are the ones along the axis at the first and the second end.
  EXPECT_DOUBLE_EQ(fef[0], -4.0);
  EXPECT_DOUBLE_EQ(fef[6], -4.0);
  // Turning the axes leaves the history alone, whereas converting a type or setting an angle
  // clears it.
  EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 1u);  // untouched

  // A save now and a save after reopening write the same lines.
  TempFolder folder("kelmir_local_axes");
  auto save = [&folder](const std::string& name) { return SaveProjectText(folder / name); };
  const std::string first = save("first.ipt");
  // Makes sure that the text compared below really contains end forces. Without such a line the
  // two saves could agree while saying nothing about them.
  EXPECT_NE(first.find("ElementLoad  FEF"), std::string::npos);
  // The model is emptied before reading, so that the second save shows only what came from the
  // file. Pointers into the old model, such as beam, are not used from here on.
  RestoreStartupState();
  ASSERT_TRUE(ProjectFileReader::Instance()->Read((folder / "first.ipt").string()).opened);
  EXPECT_EQ(save("second.ipt"), first);
}

TEST_F(ElementEditActionsTest, DeleteOfNodesInUseNamesThemAndWhatUsesThem) {
  // One node for each way of being in use is set up: the end of a beam, the corner of a load area
  // and the member of a constraint. They lie apart in Z, so no node has two reasons to be kept.
  LineElement* beam = Make(0, 3, 0, 6, 3, 0);
  NodeDB* nodes = NodeDB::Instance();
  Node* corner[4] = {nodes->FindOrAddNodeAt(0, 3, 8), nodes->FindOrAddNodeAt(6, 3, 8), nodes->FindOrAddNodeAt(6, 3, 12),
                     nodes->FindOrAddNodeAt(0, 3, 12)};
  ElementDB::Instance()->AddArea(kPlaneStory, {corner[0], corner[1], corner[2], corner[3]});
  Node* member = nodes->FindOrAddNodeAt(3, 3, 20);
  ConstraintDB::Instance()->CreateConstraint("D1");
  member->SetConstraint(ConstraintDB::Instance()->LastCreated());
  std::vector<Node*> loose;
  // Twelve free nodes, which form the one case where the action deletes and returns true. They
  // bring no message however many there are.
  for (int k = 0; k < 12; ++k) loose.push_back(nodes->FindOrAddNodeAt(10 + static_cast<float>(k), 3, 30));

  const std::string area = ElementDB::Instance()->areas.back()->name;
  struct Case {
    std::vector<Node*> selected;
    std::string notice;
  } cases[] = {
      {{beam->GetNodeI()}, "The selected node was not deleted because it is still in use: " +
                               beam->GetNodeI()->Name() + " by the element " + beam->Name() + "."},
      {{corner[0], member, beam->GetNodeJ()},
       "The 3 selected nodes were not deleted because they are still in use:\n" + corner[0]->Name() +
           " by the load area " + area + ".\n" + member->Name() + " by the constraint D1.\n" +
           beam->GetNodeJ()->Name() + " by the element " + beam->Name() + "."},
      {loose, ""},
  };
  for (const Case& c : cases) {
    user.Reset();
    selection.whole.nodes = c.selected;
    // Nodes that all stay: the notice only, the selection kept.
    EXPECT_EQ(Actions().DeleteSelection(), c.notice.empty());
    EXPECT_EQ(user.Notices(), c.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.notice});
    if (!c.notice.empty()) {
      EXPECT_EQ(selection.whole.nodes, c.selected);
      // The notice says it all.
      EXPECT_EQ(user.Details().back(), "");
    }
  }
  for (const Node* n : loose) EXPECT_FALSE(Listed(n));

  // Only the first ten are named, one a line; the part the user unfolds
  // names all twelve.
  std::vector<Node*> used;
  for (int k = 0; k < 12; ++k) {
    // The beams are 10 apart in Z and share no end, so each selected node has exactly one element
    // to name.
    LineElement* e = Make(20, 3, 10 * static_cast<float>(k), 30, 3, 10 * static_cast<float>(k));
    used.push_back(e->GetNodeI());
  }
  user.Reset();
  selection.whole.nodes = used;
  EXPECT_FALSE(Actions().DeleteSelection());
  ASSERT_EQ(user.Notices().size(), 1u);
  const std::string notice = user.Notices()[0];
  // rfind with position 0 matches only at the very start of the text, so this checks how the
  // notice begins and not merely what it contains.
  EXPECT_EQ(notice.rfind("The 12 selected nodes were not deleted because they are still in use:\n" + used[0]->Name() +
                             " by the element " + used[0]->LineElements()[0]->Name() + ".\n",
                         0),
            0u)
      << notice;
  // Node 9 is the tenth and last one named. The remark on the rest has to follow right after it:
  // 12 selected less 10 named leaves 2.
  EXPECT_NE(notice.find("\n" + used[9]->Name() + " by the element " + used[9]->LineElements()[0]->Name() +
                        ".\nAnd 2 more nodes."),
            std::string::npos)
      << notice;
  // The eleventh node must not be named in the notice itself. The blank after the name keeps it
  // from matching the beginning of a longer name.
  EXPECT_EQ(notice.find(used[10]->Name() + " "), std::string::npos) << notice;
  const std::string details = user.Details().back();
  EXPECT_NE(details.find("\n" + used[11]->Name() + " by the element " + used[11]->LineElements()[0]->Name() + "."),
            std::string::npos)
      << details;
}

// Delete of elements with nodes selected: the elements go, and with them
// the end nodes nothing else uses; every selected node left is named with
// what keeps it (other elements, a load area, a constraint), a node many
// elements use with their count and first names. What is deleted does not
// change.
TEST_F(ElementEditActionsTest, DeleteOfElementsNamesTheSelectedNodesItKeepsAndWhatKeepsThem) {
  NodeDB* nodes = NodeDB::Instance();
  LineElement* doomed = Make(0, 3, 0, 6, 3, 0);
  Node* shared = doomed->GetNodeJ();
  Node* freed = doomed->GetNodeI();
  // Five more beams meet at the far end.
  std::vector<LineElement*> others;
  // All five start at (6, 3, 0), the far end of the doomed beam, and fan out to different points,
  // so that node stays in use by exactly five elements.
  for (int k = 1; k <= 5; ++k) others.push_back(Make(6, 3, 0, 6 + static_cast<float>(k), 3, 4));
  // A second beam whose end is in a constraint and carries a load.
  LineElement* braced = Make(0, 3, 8, 6, 3, 8);
  Node* member = braced->GetNodeI();
  ConstraintDB::Instance()->CreateConstraint("D1");
  member->SetConstraint(ConstraintDB::Instance()->LastCreated());
  // The load goes on the same node as the constraint. The message below gives the constraint alone
  // as what keeps this node.
  member->AddLoadByName("DL", {0, -10, 0, 0, 0, 0});
  Node* loose = nodes->FindOrAddNodeAt(0, 3, 20);
  Settle();

  selection.whole.lineElements = {doomed, braced};
  // Four nodes, one for each outcome: one goes with its beam, one is kept by other elements, one
  // is kept by a constraint and one has no use at all. Hence the "3 of the 4" in the notice.
  selection.whole.nodes = {freed, shared, member, loose};
  selection.UpdatePlaneSelection();
  EXPECT_TRUE(Actions().DeleteSelection());
  EXPECT_FALSE(Listed(doomed));
  EXPECT_FALSE(Listed(braced));
  EXPECT_FALSE(Listed(freed));
  // This end was not selected, yet it goes because nothing uses it once its beam has gone. The
  // beam can still be asked for its node, as the deletion can be undone and the element object is
  // kept for that.
  EXPECT_FALSE(Listed(braced->GetNodeJ()));
  for (const Node* n : {shared, member, loose}) EXPECT_TRUE(Listed(n));
  ASSERT_EQ(user.Notices().size(), 1u);
  EXPECT_EQ(user.Notices()[0], "3 of the 4 selected nodes were not deleted:\n" + shared->Name() + " by 5 elements: " +
                                   others[0]->Name() + ", " + others[1]->Name() + ", " + others[2]->Name() +
                                   " and 2 more.\n" + member->Name() + " by the constraint D1.\n" + loose->Name() +
                                   " (nothing uses it: Delete removes the selected nodes only when no element is "
                                   "selected).");
  // The notice stops at three names and a count, while the details name all five elements that
  // meet at the node.
  EXPECT_NE(user.Details().back().find(shared->Name() + " by 5 elements: " + others[0]->Name() + ", " +
                                   others[1]->Name() + ", " + others[2]->Name() + ", " + others[3]->Name() + " and " +
                                   others[4]->Name() + ".\n"),
            std::string::npos)
      << user.Details().back();
  EXPECT_TRUE(selection.whole.Empty());

  // The same Delete without nodes selected says nothing more.
  CommandHistoryCenter::Instance()->Undo();
  ASSERT_TRUE(Listed(doomed));
  user.Reset();
  selection.whole.lineElements = {doomed};
  EXPECT_TRUE(Actions().DeleteSelection());
  EXPECT_TRUE(user.Notices().empty()) << user.Notices()[0];
}

// ---------------------------------------------------------------------------
// Merge and divide

TEST_F(ElementEditActionsTest, MergeSaysDoneAndCannotBeUndone) {
  LineElement* a = Make(0, 3, 0, 2, 3, 0);
  LineElement* b = Make(2, 3, 0, 4, 3, 0);
  LineElement* c = Make(4, 3, 0, 6, 3, 0);
  // The three are selected out of order. The action has to put them in line by their shared nodes,
  // since c and a do not touch.
  selection.whole.lineElements = {c, a, b};
  selection.whole.nodes = {a->GetNodeJ()};
  selection.UpdatePlaneSelection();

  EXPECT_TRUE(Actions().MergeSelected());
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Done!"});
  const std::vector<LineElement*> left = ElementDB::Instance()->GetLineElements();
  ASSERT_EQ(left.size(), 1u);
  // Three pieces of length 2 become one element of 6.
  EXPECT_NEAR(left[0]->GetLength(), 6.0, 1e-6);
  // The history is cleared, so earlier edits cannot be undone either.
  EXPECT_FALSE(CommandHistoryCenter::Instance()->CanUndo());
  EXPECT_TRUE(selection.whole.Empty());
  EXPECT_TRUE(selection.inPlane.Empty());
  EXPECT_EQ(host.calls, (std::vector<std::string>{"SelectViewPlane", "UpdateButtons", "ClearCommandHistory",
                                                  "AssignGroupColors"}));
}

TEST_F(ElementEditActionsTest, MergeOfElementsThatDoNotContinueSaysSoAndChangesNothing) {
  // The elements are named E1 to E4 in the order they are made here, and the expected notices rely
  // on that.
  LineElement* a = Make(0, 3, 0, 2, 3, 0);
  LineElement* corner = Make(2, 3, 0, 2, 3, 4);   // meets a at an angle
  LineElement* apart = Make(4, 3, 0, 6, 3, 0);    // shares no node with a
  LineElement* back = Make(2, 3, 0, 1, 3, 0);     // runs back over a
  struct Case {
    std::vector<LineElement*> selected;
    std::string notice;
  } cases[] = {
      {{}, "Nothing was merged: select at least two line elements that continue one another (no line element "
           "selected)."},
      {{a}, "Nothing was merged: select at least two line elements that continue one another (1 line element "
            "selected)."},
      {{a, corner}, "Nothing was merged: E1 and E2 do not continue one another (2 line elements selected)."},
      {{apart, a, corner, back},
       "Nothing was merged: E3 and E1 do not continue one another (4 line elements selected)."},
  };
  MarkHistory();
  for (const Case& c : cases) {
    user.Reset();
    host.calls.clear();
    selection.whole.lineElements = c.selected;
    EXPECT_FALSE(Actions().MergeSelected());
    EXPECT_EQ(user.Notices(), std::vector<std::string>{c.notice});
    EXPECT_EQ(ElementDB::Instance()->GetLineElements().size(), 4u);
    for (LineElement* e : {a, corner, apart, back}) EXPECT_TRUE(Listed(e));
    EXPECT_EQ(selection.whole.lineElements, c.selected);
    EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 1u);
    EXPECT_TRUE(host.calls.empty());
  }
}

TEST_F(ElementEditActionsTest, DivideWithNothingSelectedSaysSoAndChangesNothing) {
  LineElement* a = Make(0, 3, 0, 2, 3, 0);
  // A node is selected but no line element, so a selection that is not empty still has to be
  // refused.
  selection.whole.nodes = {a->GetNodeI()};
  MarkHistory();
  EXPECT_FALSE(Actions().DivideSelected(2, 1.0f));
  EXPECT_EQ(user.Notices(),
            std::vector<std::string>{"Nothing was divided: select the line elements to divide (no line element "
                                     "selected)."});
  EXPECT_TRUE(Listed(a));
  EXPECT_EQ(selection.whole.nodes, std::vector<Node*>{a->GetNodeI()});
  EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 1u);
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(ElementEditActionsTest, DivideSplitsByTheRatioAndClearsTheHistory) {
  struct Case {
    int count;
    float ratio;
    std::vector<double> fractions;
  } cases[] = {
      {2, 1.0f, {0.5, 0.5}},
      {2, 2.0f, {1.0 / 3, 2.0 / 3}},
      {3, 2.0f, {2.0 / 9, 3.0 / 9, 4.0 / 9}},
  };
  float z = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count * 10 + c.ratio);
    // Each case divides an element of its own line Z = z.
    LineElement* e = Make(0, 3, z, 9, 3, z);
    // Puts an entry in the history before each division, so that finding nothing to undo
    // afterwards shows that it was cleared and not just empty all along.
    MarkHistory();
    selection.whole.lineElements = {e};
    EXPECT_TRUE(Actions().DivideSelected(c.count, c.ratio));
    EXPECT_FALSE(Listed(e));
    std::vector<LineElement*> pieces;
    for (LineElement* p : ElementDB::Instance()->GetLineElements())
      if (p->GetNodeI()->Z() == z) pieces.push_back(p);
    ASSERT_EQ(pieces.size(), c.fractions.size());
    // The store's order of the pieces is not relied on. Sorting by the X of the first end puts
    // them in the order of the expected fractions.
    std::sort(pieces.begin(), pieces.end(),
              [](LineElement* p, LineElement* q) { return p->GetNodeI()->X() < q->GetNodeI()->X(); });
    for (std::size_t k = 0; k < pieces.size(); ++k) EXPECT_NEAR(pieces[k]->GetLength(), 9 * c.fractions[k], 1e-4);
    EXPECT_FALSE(CommandHistoryCenter::Instance()->CanUndo());
    EXPECT_TRUE(selection.whole.Empty());
    // Moves the next case to a line of its own, so that its pieces are not mixed with those
    // already lying on the earlier lines.
    z += 10;
  }
  // Nothing selected: nothing happens.
  host.calls.clear();
  EXPECT_FALSE(Actions().DivideSelected(2, 1.0f));
  EXPECT_TRUE(host.calls.empty());
}

TEST_F(ElementEditActionsTest, DivideSettingsRefuseWhatCannotMakePieces) {
  struct Case {
    const char* count;
    const char* ratio;
    const char* message;  // null: accepted
  } cases[] = {
      {"2", "1", nullptr},
      {"3", "0.5", nullptr},
      {"1", "1", "Divide into must be at least 2."},
      {"-4", "1", "Divide into must be at least 2."},
      {"2", "0", "Last/First ratio must be greater than 0."},
      {"2", "-1", "Last/First ratio must be greater than 0."},
      {"2", "1e-60",
       "The Last/First ratio \"1e-60\" is too small: a number other than 0 must be at least 1.17549e-38 in size."},
      {"abc", "1", "'abc' is not a valid integer value"},
      {"2.5", "1", "'2.5' is not a valid integer value"},
      {"2", "x", "'x' is not a valid floating point value"},
      {"2", "1e39", "The Last/First ratio \"1e39\" is too large: at most 3.40282e+38."},
      {"2", "1e308", "The Last/First ratio \"1e308\" is too large: at most 3.40282e+38."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.count) + " / " + c.ratio);
    user.Reset();
    DivideSettings settings;
    // A count that no case types. In the cases with a good count and a bad ratio it shows that the
    // count is not stored before both texts have been accepted.
    settings.count = 7;
    EXPECT_EQ(settings.Read(c.count, c.ratio), c.message == nullptr);
    if (c.message) {
      EXPECT_EQ(user.Notices(), std::vector<std::string>{c.message});
      EXPECT_EQ(settings.count, 7);
    } else {
      EXPECT_TRUE(user.Notices().empty());
      EXPECT_EQ(settings.count, std::stoi(c.count));
      EXPECT_FLOAT_EQ(settings.ratio, std::stof(c.ratio));
    }
  }
}
