/*
 * Runs edit commands of the main window (Delete, popup items, Divide, Merge, Default Local Axes)
 * on a small loaded floor and checks what they do to the model. A test fills
 * form->selection.whole, scripts the user's answers, triggers an action or handler, then reads the
 * databases, the recorded dialogs and the status panel. The floor's area load ties the beams
 * together: it is shared out evenly over the length of beam that carries it, so a change to one
 * beam shows in AreaShare of the others. Answers have to be scripted before the command is
 * triggered, because it asks while it runs.
 */
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/TDivideElemForm.h"
#include "model/AREA.h"
#include "model/CommandHistoryCenter.h"
#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/AnalysisFactory.h"
#include "properties/ElementLoad.h"
#include "properties/LoadCaseFactory.h"
#include "properties/OneStepNLSAnalysisCommand.h"
#include "support/LoadedAreaFloor.h"
#include "ui/MainFormFixture.h"
#include "ui/MenuItems.h"
#include "views/plane/TChildForm.h"

// An open model of the loaded area floor with its loads distributed, and
// both views.
class MainFormEditTest : public MainFormFixture {
 protected:
  // The floor grid and the floor come before New1Click, and the beam pointers taken here stay in
  // use after it. DistributeAreaLoads comes last, so that a test starts with the load already on
  // the beams: 2.0 over an area of 24, shared by 20 of beam length, is 2.4 on each.
  void SetUp() override {
    MainFormFixture::SetUp();
    LoadedAreaFloor::UseFloorGrid();
    const LoadedAreaFloor floor = LoadedAreaFloor::Build();
    std::copy(std::begin(floor.beams), std::end(floor.beams), beams);
    area = floor.area;
    form->New1Click();
    form->session.projectClosed = false;
    form->DistributeAreaLoads();
  }
  void TearDown() override {
    // The views ask before they close with a project open.
    form->session.projectClosed = true;
    MainFormFixture::TearDown();
  }
  // Finds the beam's uniform load by its name. A beam without that load gives exactly 0.0, so the
  // tests compare that case with EXPECT_EQ and real shares with EXPECT_NEAR.
  static double AreaShare(const LineElement* e) { return UniformLoadOf(e, "GUI_AREA_LOAD_DL"); }
  QAction* Popup(std::initializer_list<const char*> path) { return ItemAt(form->MainPopupMenu, path); }
  QAction* DeleteButton() { return ToolAction(*form, "Delete"); }
  // Uses EXPECT and an explicit null return because the ASSERT macros only work in functions that
  // return void. The result is null when the command opened no window. A closed window that still
  // awaits deletion would be found as well, so flush deferred deletes before calling this again.
  TDivideElemForm* OpenDivideWindow() {
    QAction* divide = ItemAt(MenuOf(*form, "Edit"), {"Edit Line Elements", "Divide"});
    EXPECT_TRUE(divide && divide->isEnabled());
    if (!divide) return nullptr;
    divide->trigger();
    return form->findChild<TDivideElemForm*>();
  }

  // Pointers into the model, in order around the floor: beams[0] and beams[2] are 6 long, beams[1]
  // and beams[3] are 4 long. The expected shares in the tests follow from these lengths. Once a
  // beam is deleted or divided, its entry no longer stands for a listed element.
  LineElement* beams[4]{};
  AREA* area = nullptr;
};

// Three deletes in a row on the same form: a beam, then the area alone, then nothing. Each step
// starts from the model the one before it left, so their order matters.
TEST_F(MainFormEditTest, DeleteWithAScriptedOkRedistributesAndShowsErase) {
  QAction* remove = DeleteButton();
  ASSERT_NE(remove, nullptr);
  ASSERT_TRUE(remove->isEnabled());
  ASSERT_NEAR(AreaShare(beams[1]), 2.4, 1e-5);
  form->selection.whole.lineElements = {beams[0]};
  form->UpdatePlaneSelection();
  user.ScriptAnswers({true});
  remove->trigger();
  EXPECT_EQ(user.Confirmations(), std::vector<std::string>{"Delete Areas, Nodes or Elements?"});
  EXPECT_FALSE(ElementDB::Instance()->IsListed(beams[0]));
  // Without beams[0] the load of 48 rests on 20 - 6 = 14 of length, so each remaining beam rises
  // from 2.4 to about 3.43.
  for (int k = 1; k < 4; ++k) EXPECT_NEAR(AreaShare(beams[k]), 2.0 * 24 / 14, 1e-5);
  EXPECT_TRUE(form->selection.whole.Empty());
  EXPECT_EQ(form->StatusText(0), "Erase");
  EXPECT_TRUE(CommandHistoryCenter::Instance()->CanUndo());

  // Only the area: the notice, the history as it was, no load of it left.
  form->selection.whole.areas = {area};
  remove->trigger();
  // The notices were not reset since the start, so this single entry also shows that deleting the
  // beam gave no notice.
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Delete the AREAs Successfully!!"});
  // The one entry is the beam's deletion; deleting the area adds none to the history.
  EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), 1u);
  for (int k = 1; k < 4; ++k) EXPECT_EQ(AreaShare(beams[k]), 0.0);
  EXPECT_EQ(form->StatusText(0), "Erase");

  // Nothing selected: no question, one message, the panel as it was.
  form->SetStatusText(0, "Mode");
  // Clears the question and the notice recorded by the earlier steps, which would otherwise be
  // counted in the checks below.
  user.Reset();
  remove->trigger();
  EXPECT_TRUE(user.Confirmations().empty());
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Nothing was deleted: select the AREAs, nodes or elements "
                                                     "first (nothing selected)."});
  EXPECT_EQ(form->StatusText(0), "Mode");
}

// Nodes that are all in use selected with the AREA: the nodes stay (and the
// notice says why), the AREA goes, and with it its load on the beams.
TEST_F(MainFormEditTest, DeleteWithEveryNodeInUseStillDeletesTheSelectedArea) {
  form->selection.whole.nodes = {beams[0]->GetNodeI(), beams[0]->GetNodeJ()};
  form->selection.whole.areas = {area};
  form->UpdatePlaneSelection();
  user.ScriptAnswers({true});
  DeleteButton()->trigger();
  EXPECT_EQ(user.Confirmations(), std::vector<std::string>{"Delete Areas, Nodes or Elements?"});
  EXPECT_TRUE(ElementDB::Instance()->areas.empty());
  for (Node* node : {beams[0]->GetNodeI(), beams[0]->GetNodeJ()})
    EXPECT_TRUE(NodeDB::Instance()->PrimeNodes().Contains(node));
  // Both notices come from one command, and their order is checked too: first the nodes that were
  // kept, then the area that was deleted.
  const std::vector<std::string> notices = user.Notices();
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_NE(notices[0].find("still in use"), std::string::npos) << notices[0];
  EXPECT_EQ(notices[1], "Delete the AREAs Successfully!!");
  for (int k = 0; k < 4; ++k) EXPECT_EQ(AreaShare(beams[k]), 0.0);
  EXPECT_TRUE(form->selection.whole.Empty());
  EXPECT_EQ(form->StatusText(0), "Erase");
}

// Two ways for Delete to do nothing: the user cancels, or there is no plane view. The text "Mode"
// is set beforehand so that a wrongly written "Erase" would show.
TEST_F(MainFormEditTest, DeleteCancelledOrWithoutThePlaneViewLeavesThePanel) {
  form->selection.whole.lineElements = {beams[0]};
  form->SetStatusText(0, "Mode");
  user.ScriptAnswers({false});
  form->SpeedButton17Click();
  EXPECT_TRUE(ElementDB::Instance()->IsListed(beams[0]));
  EXPECT_EQ(form->StatusText(0), "Mode");

  // The scripted refusal was used up by the first click, so here it is the absence of the view
  // that keeps the beam.
  delete form->PlaneView.data();
  form->SpeedButton17Click();
  EXPECT_TRUE(ElementDB::Instance()->IsListed(beams[0]));
  EXPECT_EQ(form->StatusText(0), "Mode");
}

TEST_F(MainFormEditTest, PopupItemsChangeTypeRenameAndSetTheFlags) {
  // The first entry spells out its type because a loop over nested braces cannot deduce one
  // otherwise; the rest then convert to it. The last word of a path, *(path.end() - 1), names the
  // item in a failure message.
  for (auto path : {std::initializer_list<const char*>{"Change Type", "Convert to BeamColumn"},
                    {"Change Type", "Convert to Damper"},
                    {"Change Type", "Convert to Truss"},
                    {"Edit BeamColumn", "Assign Phi angle"},
                    {"Rename Line Element"},
                    {"Set Geometric Nonlinear", "On"},
                    {"Set Geometric Nonlinear", "Off"},
                    {"Output Element Response", "On"},
                    {"Output Element Response", "Off"}}) {
    QAction* a = Popup(path);
    ASSERT_NE(a, nullptr) << *(path.end() - 1);
    EXPECT_TRUE(a->isEnabled()) << *(path.end() - 1);
  }

  form->selection.whole.lineElements = {beams[1]};
  Popup({"Change Type", "Convert to Truss"})->trigger();
  EXPECT_EQ(beams[1]->Kind(), kTruss);
  EXPECT_EQ(AreaShare(beams[1]), 0.0);
  // A truss takes no share of the area load. With beams[1] converted, the load of 48 rests on 20 -
  // 4 = 16 of length, which is 3.0 on each of the other beams.
  for (int k : {0, 2, 3}) EXPECT_NEAR(AreaShare(beams[k]), 2.0 * 24 / 16, 1e-5);
  EXPECT_TRUE(form->selection.whole.Empty());
  EXPECT_EQ(form->StatusText(0), "");

  form->selection.whole.lineElements = {beams[2]};
  user.ScriptInputs({std::string("E40")});
  Popup({"Rename Line Element"})->trigger();
  EXPECT_EQ(beams[2]->Name(), "E40");
  ASSERT_EQ(user.Inputs().size(), 1u);
  EXPECT_EQ(user.Inputs()[0].title, "Rename the element");

  form->selection.whole.lineElements = {beams[0], beams[3]};
  // std::nullopt stands for a cancelled input box. Both angles stay 0 and the selection is kept,
  // so the next trigger works on the same two beams without selecting them again.
  user.ScriptInputs({std::nullopt});
  Popup({"Edit BeamColumn", "Assign Phi angle"})->trigger();
  EXPECT_EQ(beams[0]->localAxisAngle, 0.0f);
  EXPECT_EQ(beams[3]->localAxisAngle, 0.0f);
  EXPECT_EQ(form->selection.whole.lineElements.size(), 2u);
  user.ScriptInputs({std::string("90")});
  Popup({"Edit BeamColumn", "Assign Phi angle"})->trigger();
  EXPECT_EQ(beams[0]->localAxisAngle, 90.0f);
  EXPECT_EQ(beams[3]->localAxisAngle, 90.0f);

  form->selection.whole.lineElements = {beams[0]};
  user.ScriptAnswers({false});
  Popup({"Set Geometric Nonlinear", "On"})->trigger();
  EXPECT_FALSE(beams[0]->geometricNonlinear);
  EXPECT_EQ(form->selection.whole.lineElements.size(), 1u);
  // No answer is scripted this time; a confirmation without a scripted answer counts as OK. The
  // selection survived the refusal, so the flag is now set on the same beam.
  Popup({"Set Geometric Nonlinear", "On"})->trigger();
  EXPECT_TRUE(beams[0]->geometricNonlinear);

  form->selection.whole.lineElements = {beams[0]};
  Popup({"Output Element Response", "On"})->trigger();
  EXPECT_TRUE(beams[0]->outputResponse);
  form->selection.whole.lineElements = {beams[0]};
  Popup({"Output Element Response", "Off"})->trigger();
  EXPECT_FALSE(beams[0]->outputResponse);
  form->selection.whole.lineElements = {beams[0]};
  Popup({"Set Geometric Nonlinear", "Off"})->trigger();
  EXPECT_FALSE(beams[0]->geometricNonlinear);

  // The Assign menu's twin of "Assign Phi angle".
  QAction* assignPhi =
      ItemAt(MenuOf(*form, "Assign"), {"Assign Line Element ", "Edit BeamColumn", "Assign Phi angle"});
  ASSERT_NE(assignPhi, nullptr);
  form->selection.whole.lineElements = {beams[0]};
  user.ScriptInputs({std::string("15")});
  assignPhi->trigger();
  EXPECT_EQ(beams[0]->localAxisAngle, 15.0f);
}

// Follows the window from refused values through a division to an empty selection, always calling
// OK's handler or clicking the button itself.
TEST_F(MainFormEditTest, DivideWindowRefusesBadValuesAndDividesOnOk) {
  form->selection.whole.lineElements = {beams[0]};
  TDivideElemForm* dialog = OpenDivideWindow();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->windowTitle(), "Divide selected elements");
  EXPECT_EQ(dialog->DivideIntoEdit->text(), "2");
  EXPECT_EQ(dialog->RatioEdit->text(), "1");

  struct Bad {
    const char* count;
    const char* ratio;
    const char* message;
  } bad[] = {
      {"1", "1", "Divide into must be at least 2."},
      {"2", "0", "Last/First ratio must be greater than 0."},
      {"abc", "1", "'abc' is not a valid integer value"},
  };
  // BitBtn1Click returns false for refused values. The same window is reused for each row, so it
  // also has to stay usable after a refusal.
  for (const Bad& b : bad) {
    user.Reset();
    dialog->DivideIntoEdit->setText(b.count);
    dialog->RatioEdit->setText(b.ratio);
    EXPECT_FALSE(dialog->BitBtn1Click());
    EXPECT_EQ(user.Notices(), std::vector<std::string>{b.message});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(ElementDB::Instance()->IsListed(beams[0]));
  }

  user.Reset();
  dialog->DivideIntoEdit->setText("2");
  dialog->RatioEdit->setText("2");
  QPointer<TDivideElemForm> guard(dialog);
  QPushButton* ok = nullptr;
  for (QPushButton* b : dialog->findChildren<QPushButton*>())
    if (b->text() == "OK") ok = b;
  ASSERT_NE(ok, nullptr);
  // Count 2 with ratio 2 cuts the beam of 6 into pieces of 2 and 4. The floor then has 4 - 1 + 2 =
  // 5 beams, but their total length is still 20, so each share remains 2.4.
  ok->click();
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Done!"});
  EXPECT_EQ(form->DivideCount, 2);
  EXPECT_EQ(form->DivideRatio, 2.0f);
  EXPECT_FALSE(ElementDB::Instance()->IsListed(beams[0]));
  EXPECT_EQ(ElementDB::Instance()->beams.size(), 5u);
  for (LineElement* e : ElementDB::Instance()->beams) EXPECT_NEAR(AreaShare(e), 2.4, 1e-5);
  // A division cannot be undone from the history.
  EXPECT_FALSE(CommandHistoryCenter::Instance()->CanUndo());
  // Deferred deletes are not carried out by themselves here, as no event loop is running. Without
  // this line the closed window would still be a child of the form, and the next OpenDivideWindow
  // would find it.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());

  // With nothing selected the item says why and opens no window.
  user.Reset();
  EXPECT_EQ(OpenDivideWindow(), nullptr);
  EXPECT_EQ(user.Notices(),
            std::vector<std::string>{"Nothing was divided: select the line elements to divide (no line element "
                                     "selected)."});
  // A window opened on a selection that is emptied beside it: nothing is
  // "Done!", the window says why and stays.
  form->selection.whole.lineElements = {ElementDB::Instance()->beams.front()};
  dialog = OpenDivideWindow();
  ASSERT_NE(dialog, nullptr);
  form->selection.whole.lineElements.clear();
  user.Reset();
  // True means that the values were accepted, not that something was divided.
  EXPECT_TRUE(dialog->BitBtn1Click());
  EXPECT_EQ(user.Notices(),
            std::vector<std::string>{"Nothing was divided: select the line elements to divide (no line element "
                                     "selected)."});
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(ElementDB::Instance()->beams.size(), 5u);
}

TEST_F(MainFormEditTest, MergeAndDefaultLocalAxesFromTheEditMenu) {
  QMenu* edit = MenuOf(*form, "Edit");
  QAction* merge = ItemAt(edit, {"Edit Line Elements", "Merge"});
  QAction* axes = ItemAt(edit, {"Edit Line Elements", "Default Local Axes"});
  ASSERT_TRUE(merge && axes);
  ASSERT_TRUE(merge->isEnabled() && axes->isEnabled());

  // Two halves of the first beam merge back into one beam of 6.
  form->selection.whole.lineElements = {beams[0]};
  // Sets the count and ratio on the form directly and so goes round the window. This division
  // gives no notice, so the single "Done!" checked below comes from the merge.
  form->DivideCount = 2;
  form->DivideRatio = 1.0f;
  form->DivideSelectedElements();
  std::vector<LineElement*> halves;
  // Both ends must lie at Z 0, which leaves out the two side beams that touch that line with only
  // one end.
  for (LineElement* e : ElementDB::Instance()->beams)
    if (e->GetNodeI()->Z() == 0 && e->GetNodeJ()->Z() == 0) halves.push_back(e);
  ASSERT_EQ(halves.size(), 2u);
  form->selection.whole.lineElements = halves;
  merge->trigger();
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Done!"});
  EXPECT_EQ(ElementDB::Instance()->beams.size(), 4u);
  EXPECT_FALSE(CommandHistoryCenter::Instance()->CanUndo());
  for (LineElement* e : ElementDB::Instance()->beams) EXPECT_NEAR(AreaShare(e), 2.4, 1e-5);

  // beams[2] runs (6,3,4) -> (0,3,4): the default order turns it round.
  axes->trigger();
  // The question has no scripted answer and is therefore taken as accepted, so the beam is turned.
  ASSERT_EQ(user.entries.back().kind, RecordingUserPort::Entry::kConfirm);
  EXPECT_EQ(user.entries.back().title, "Please note");
  EXPECT_EQ(beams[2]->GetNodeI()->X(), 0.0f);
}
