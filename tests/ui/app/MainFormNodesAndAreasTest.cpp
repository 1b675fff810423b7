#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dialogs/TNodeTranslationForm.h"
#include "model/AREA.h"
#include "model/CommandHistoryCenter.h"
#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "properties/LoadCaseFactory.h"
#include "support/HistoryMarker.h"
#include "support/LoadedAreaFloor.h"
#include "support/ProjectSave.h"
#include "support/TempFolder.h"
#include "ui/MainFormFixture.h"
#include "ui/MenuItems.h"

// An open model of the loaded area floor (6 x 4 at Y = 3) with both views,
// the story plane Y = 3 chosen in the plane selector and its area loads
// distributed by beam span.
class MainFormNodesAndAreasTest : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    LoadedAreaFloor::UseFloorGrid();
    floor = LoadedAreaFloor::Build();
    form->New1Click();
    form->session.projectClosed = false;
    ShowPlane("Y - 2");
    ASSERT_EQ(ElementDB::Instance()->GetViewType(), kPlaneStory);
    form->DistributeAreaLoads();
  }
  void TearDown() override {
    // The views ask before they close with a project open.
    form->session.projectClosed = true;
    MainFormFixture::TearDown();
  }
  // Chooses the plane in the plane selector.
  void ShowPlane(const char* text) {
    form->ShowPlaneComboBox->setCurrentIndex(form->ShowPlaneComboBox->findText(text));
    form->ShowPlaneComboBoxChange();
  }
  QAction* Popup(std::initializer_list<const char*> path) { return ItemAt(form->MainPopupMenu, path); }
  QAction* AreaLoadItem(const char* text) { return ItemAt(MenuOf(*form, "Option"), {"AREA LOAD", text}); }
  void SelectNodes(const std::vector<Node*>& nodes) {
    form->selection.whole.nodes = nodes;
    form->UpdatePlaneSelection();
  }
  static double CornerLoadY(const Node* n) {
    auto it = n->nodalLoads.find("GUI_AREA_LOAD_DL");
    return it == n->nodalLoads.end() ? 0.0 : it->second[1];
  }

  LoadedAreaFloor floor;
};

TEST_F(MainFormNodesAndAreasTest, JointButtonJoinsTwoCoincidentNodesAndRefusesOthers) {
  QAction* joint = ToolAction(*form, "+Joint");
  ASSERT_NE(joint, nullptr);
  EXPECT_TRUE(joint->isEnabled());

  SelectNodes({floor.corners[0], floor.corners[1], floor.corners[2]});
  joint->trigger();
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Two nodes must be selected!"});
  EXPECT_EQ(form->selection.whole.nodes.size(), 3u);

  Node* twin = new Node(100, 0, 3, 0);
  NodeDB::Instance()->AppendPrimeNode(twin);
  SelectNodes({floor.corners[0], twin});
  joint->trigger();
  ASSERT_EQ(ElementDB::Instance()->joints.size(), 1u);
  EXPECT_EQ(ElementDB::Instance()->joints.front()->Name(), "J1");
  EXPECT_TRUE(CommandHistoryCenter::Instance()->CanUndo());
  EXPECT_TRUE(form->selection.whole.Empty());
  EXPECT_TRUE(form->selection.nodePairs.empty());
  // The repaint wrote the (empty) selection summary.
  EXPECT_EQ(form->StatusText(0), "");
}

TEST_F(MainFormNodesAndAreasTest, PopupAddsAPanelAndAnAreaOnFourPlaneNodes) {
  QAction* panel = Popup({"Add Panel Element"});
  QAction* addArea = Popup({"Add AREA"});
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(addArea, nullptr);
  EXPECT_TRUE(panel->isEnabled());
  EXPECT_TRUE(addArea->isEnabled());
  const std::vector<Node*> corners(std::begin(floor.corners), std::end(floor.corners));

  SelectNodes(corners);
  panel->trigger();
  ASSERT_EQ(ElementDB::Instance()->panels.size(), 1u);
  EXPECT_EQ(ElementDB::Instance()->panels.front()->Name(), "P1");
  EXPECT_TRUE(CommandHistoryCenter::Instance()->CanUndo());
  EXPECT_TRUE(form->selection.whole.Empty());

  const std::size_t historySize = CommandHistoryCenter::Instance()->Size();
  // The floor's AREA stands on these corners: a second would carry its load
  // twice, and nothing is added.
  const std::string floorArea = floor.area->name;
  SelectNodes(corners);
  addArea->trigger();
  EXPECT_EQ(ElementDB::Instance()->areas.size(), 1u);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"No AREA was added: the AREA " + floorArea +
                                                     " already stands on these four corner nodes."});
  EXPECT_EQ(form->selection.whole.nodes.size(), 4u);
  // Once it is deleted, the corners take a new AREA.
  ElementDB::Instance()->DeleteAreas({floor.area});
  user.Reset();
  SelectNodes(corners);
  addArea->trigger();
  ASSERT_EQ(ElementDB::Instance()->areas.size(), 1u);
  EXPECT_EQ(ElementDB::Instance()->areas.back()->name, "A_2");
  EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), historySize);
  EXPECT_TRUE(form->selection.whole.Empty());
  EXPECT_TRUE(user.Notices().empty());

  // In the plane X = 0 neither the panel nor the AREA item makes anything of
  // its four nodes; the AREA item says why.
  ShowPlane("X - 1");
  Node* low = NodeDB::Instance()->FindOrAddNodeAt(0, 0, 0);
  Node* lowBack = NodeDB::Instance()->FindOrAddNodeAt(0, 0, 4);
  SelectNodes({low, lowBack, floor.corners[0], floor.corners[3]});
  ASSERT_EQ(form->selection.inPlane.nodes.size(), 4u);
  addArea->trigger();
  EXPECT_EQ(ElementDB::Instance()->areas.size(), 1u);
  EXPECT_EQ(form->selection.whole.nodes.size(), 4u);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"No AREA was added: AREAs are drawn in a story plane (Y), and "
                                                     "the plane view shows an X plane."});
}

TEST_F(MainFormNodesAndAreasTest, BothRenameItemsRenameTheNodeWithTheScriptedAnswer) {
  QAction* popupRename = Popup({"Edit Node", "Rename"});
  QAction* menuRename = ItemAt(MenuOf(*form, "Edit"), {"Edit Nodes", "Rename"});
  ASSERT_NE(popupRename, nullptr);
  ASSERT_NE(menuRename, nullptr);
  EXPECT_TRUE(popupRename->isEnabled());
  EXPECT_TRUE(menuRename->isEnabled());
  const std::string oldName = floor.corners[1]->Name();

  SelectNodes({floor.corners[1]});
  user.ScriptInputs({std::string("Corner B")});
  popupRename->trigger();
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Incorrect Format"});
  EXPECT_EQ(floor.corners[1]->Name(), oldName);
  // A refused name leaves the selection.
  EXPECT_EQ(form->selection.whole.nodes.size(), 1u);

  user.ScriptInputs({std::string("B")});
  popupRename->trigger();
  EXPECT_EQ(floor.corners[1]->Name(), "B");
  EXPECT_TRUE(form->selection.whole.Empty());

  SelectNodes({floor.corners[1]});
  user.ScriptInputs({std::string("B2")});
  menuRename->trigger();
  EXPECT_EQ(floor.corners[1]->Name(), "B2");
  ASSERT_EQ(user.Inputs().size(), 3u);
  EXPECT_EQ(user.Inputs()[2].title, "Rename this node");
  EXPECT_EQ(user.Inputs()[2].defaultText, "B");
}

TEST_F(MainFormNodesAndAreasTest, ModeItemsSwapTheirCheckMarksAndMoveTheLoads) {
  QAction* beamSpan = AreaLoadItem("by Beam Span Load");
  QAction* nodal = AreaLoadItem("by Nodal Load");
  ASSERT_EQ(beamSpan, form->BeamSpanLoad1);
  ASSERT_EQ(nodal, form->NodalLoad1);
  EXPECT_TRUE(beamSpan->isEnabled());
  EXPECT_TRUE(nodal->isEnabled());
  EXPECT_TRUE(beamSpan->isChecked());
  EXPECT_FALSE(nodal->isChecked());

  form->selection.whole.areas = {floor.area};
  form->SpeedButton9->setChecked(false);
  nodal->trigger();
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Done!"});
  // The mode change shows the structure with its tool button down.
  EXPECT_TRUE(form->SpeedButton9->isChecked());
  EXPECT_FALSE(beamSpan->isChecked());
  EXPECT_TRUE(nodal->isChecked());
  EXPECT_EQ(form->session.areaLoadMode, "BY_NODAL_LOAD");
  EXPECT_EQ(LoadCaseFactory::Instance()->areaLoadMode, "BY_NODAL_LOAD");
  for (const Node* c : floor.corners) EXPECT_NEAR(CornerLoadY(c), -12.0, 1e-5);
  for (const LineElement* b : floor.beams) EXPECT_FALSE(b->HasElementLoads());
  // "Show Structure" ran first: the selection is gone.
  EXPECT_TRUE(form->selection.whole.Empty());

  // Choosing the checked item again keeps its mark.
  nodal->trigger();
  EXPECT_TRUE(nodal->isChecked());
  EXPECT_FALSE(beamSpan->isChecked());

  user.Reset();
  beamSpan->trigger();
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Done!"});
  EXPECT_TRUE(beamSpan->isChecked());
  EXPECT_FALSE(nodal->isChecked());
  EXPECT_EQ(form->session.areaLoadMode, "BY_BEAN_SPAN_LOAD");
  for (const Node* c : floor.corners) EXPECT_EQ(CornerLoadY(c), 0.0);
  for (const LineElement* b : floor.beams) EXPECT_NEAR(UniformLoadOf(b, "GUI_AREA_LOAD_DL"), 2.4, 1e-5);
  EXPECT_EQ(form->StatusText(0), "Show Structure - Ready");
}

TEST_F(MainFormNodesAndAreasTest, AreaLoadAndAreaDataHandOverTheSelectedAreas) {
  std::vector<std::vector<AREA*>> handedLoads;
  std::vector<AREA*> shown;
  form->OpenAssignAreaLoadForm = [&](const std::vector<AREA*>& areas) { handedLoads.push_back(areas); };
  form->OpenAreaDataForm = [&](AREA* area) { shown.push_back(area); };
  ASSERT_NE(form->AssignAreaLoad, nullptr);
  ASSERT_NE(form->ShowAreaData1, nullptr);

  // Nothing selected: neither window opens, and the history stays.
  MarkHistory();
  form->AssignAreaLoadExecute();
  form->ShowAreaDataClick();
  EXPECT_TRUE(handedLoads.empty());
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 1u);

  form->selection.whole.areas = {floor.area};
  form->AssignAreaLoadExecute();
  form->ShowAreaDataClick();
  ASSERT_EQ(handedLoads.size(), 1u);
  EXPECT_EQ(handedLoads[0], std::vector<AREA*>{floor.area});
  EXPECT_EQ(shown, std::vector<AREA*>{floor.area});
  // The selection stays; the windows work on their own copy.
  EXPECT_EQ(form->selection.whole.areas.size(), 1u);
}

// Move Nodes of the loaded floor's far edge onto its near edge would fold
// the AREA to no area and drop its 48 of floor load from the solver's file:
// the move is refused by the AREA's name, the window keeps what was typed,
// and the file saved afterwards is the file saved before.
TEST_F(MainFormNodesAndAreasTest, MoveNodesRefusesToFoldTheLoadedAreaAndTheFileKeepsItsLoad) {
  TempFolder folder("kelmir_folded_area");
  const std::string before = SaveProjectText(folder / "floor.ipt");
  ASSERT_NE(before.find("GUI_AREA_LOAD  " + floor.area->name + "  DL  2"), std::string::npos) << before;
  SelectNodes({floor.corners[1], floor.corners[2]});
  form->Moveodes1->trigger();
  QPointer<TNodeTranslationForm> move = form->NodeTranslationForm;
  ASSERT_TRUE(move);
  move->DeltaXEdit->setText("-6");
  user.Reset();
  move->BitBtn1->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(move);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"No node was moved: two corners of the AREA " + floor.area->name +
                                                     " would stand at one place in plan, and it would no longer "
                                                     "enclose its floor."});
  EXPECT_EQ(move->DeltaXEdit->text(), "-6");
  EXPECT_FLOAT_EQ(floor.area->area, 24.0f);
  for (const LineElement* b : floor.beams) EXPECT_NEAR(UniformLoadOf(b, "GUI_AREA_LOAD_DL"), 2.4, 1e-5);
  EXPECT_EQ(SaveProjectText(folder / "floor.ipt"), before);
  move->BitBtn2->click();
}
