// What the user meets when an action is cancelled or can do nothing: the
// program's own input and message boxes under a window manager, answered
// with their buttons. Cancel on an input box ends the action with nothing
// changed; an action that does nothing says why.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "analysis/TAnalysisSettingForm.h"
#include "app/QtUserPort.h"
#include "dialogs/TGridForm.h"
#include "dialogs/assign/TAssignConstraintForm.h"
#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/AnalysisFactory.h"
#include "support/LoadedAreaFloor.h"
#include "support/TempFolder.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"
#include "ui/BoxWatch.h"
#include "ui/MainFormFixture.h"
#include "ui/MenuItems.h"
#include "ui/ShownMainForm.h"

namespace {

using Texts = std::vector<std::string>;

// The main window with the program's own boxes; the user answers every
// input box with Cancel and every message box with its default button.
class MainFormUserAnswersTest : public MainFormFixture {
 protected:
  void SetUp() override {
    if (!WindowManagerRunning()) GTEST_SKIP() << "needs a window manager (scripts/with-window-manager.sh)";
    MainFormFixture::SetUp();
    ASSERT_TRUE(ShowWithProgramBoxes(*form, port));
  }
  void TearDown() override {
    // The views ask before they close with a project open.
    form->session.projectClosed = true;
    MainFormFixture::TearDown();
  }

  // The loaded floor of four beams around an AREA, in both views, without a
  // project file.
  void OpenFloor() {
    LoadedAreaFloor::UseFloorGrid();
    const LoadedAreaFloor floor = LoadedAreaFloor::Build();
    std::copy(std::begin(floor.beams), std::end(floor.beams), beams);
    std::copy(std::begin(floor.corners), std::end(floor.corners), corners);
    form->New1Click();
    form->session.projectClosed = false;
    form->DistributeAreaLoads();
  }
  void Select(std::vector<LineElement*> lines, std::vector<Node*> nodes = {}) {
    form->selection.whole.lineElements = std::move(lines);
    form->selection.whole.nodes = std::move(nodes);
    form->UpdatePlaneSelection();
  }

  // Runs `body` and answers the boxes it opens: Cancel on an input box, the
  // default button of a message box. Gives the caption of each input box
  // and the text of each message box, in order.
  Texts Answer(const std::function<void()>& body) {
    Texts seen;
    WithBoxes<QDialog>(
        body,
        [&](QDialog* dialog) {
          if (auto* input = qobject_cast<QInputDialog*>(dialog)) {
            seen.push_back(input->windowTitle().toStdString());
            QDialogButtonBox* buttons = input->findChild<QDialogButtonBox*>();
            QPushButton* cancel = buttons ? buttons->button(QDialogButtonBox::Cancel) : nullptr;
            if (cancel)
              QTest::mouseClick(cancel, Qt::LeftButton);
            else
              input->reject();
            return;
          }
          auto* box = static_cast<QMessageBox*>(dialog);
          seen.push_back(box->text().toStdString());
          ClickDefaultButton(box);
        },
        [](QDialog* dialog) { return qobject_cast<QInputDialog*>(dialog) || qobject_cast<QMessageBox*>(dialog); });
    return seen;
  }

  QAction* Popup(std::initializer_list<const char*> path) { return ItemAt(form->MainPopupMenu, path); }

  std::unique_ptr<QtUserPort> port;
  LineElement* beams[4]{};
  Node* corners[4]{};
};

TEST_F(MainFormUserAnswersTest, CancelOnAnInputBoxEndsTheActionWithNothingChanged) {
  OpenFloor();
  struct Case {
    const char* caption;
    std::function<QAction*()> item;
  } cases[] = {
      {"Set Phi angle",
       [&] { return ItemAt(MenuOf(*form, "Assign"), {"Assign Line Element ", "Edit BeamColumn", "Assign Phi angle"}); }},
      {"Set Phi angle", [&] { return Popup({"Edit BeamColumn", "Assign Phi angle"}); }},
      {"Rename the element", [&] { return Popup({"Rename Line Element"}); }},
      {"Rename this node", [&] { return ItemAt(MenuOf(*form, "Edit"), {"Edit Nodes", "Rename"}); }},
  };
  const double load = UniformLoadOf(beams[0], "GUI_AREA_LOAD_DL");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    QAction* item = c.item();
    ASSERT_NE(item, nullptr);
    Select({beams[0], beams[1]}, {corners[0]});
    form->SetStatusText(0, "before");
    EXPECT_EQ(Answer([&] { item->trigger(); }), Texts{c.caption});
    for (LineElement* e : {beams[0], beams[1]}) EXPECT_EQ(e->localAxisAngle, 0.0f);
    EXPECT_EQ(beams[0]->Name(), "E1");
    EXPECT_EQ(corners[0]->Name(), "N1");
    EXPECT_EQ(UniformLoadOf(beams[0], "GUI_AREA_LOAD_DL"), load);
    EXPECT_EQ(form->selection.whole.lineElements, (std::vector<LineElement*>{beams[0], beams[1]}));
    EXPECT_EQ(form->selection.whole.nodes, std::vector<Node*>{corners[0]});
    EXPECT_EQ(form->StatusText(0), "before");
  }
}

TEST_F(MainFormUserAnswersTest, CancelOnTheAnalysisTitleEndsNewModel) {
  form->AskTitle = programAskTitle;
  EXPECT_EQ(Answer([&] { form->NewModel1->trigger(); }), Texts{"Analysis Title"});
  EXPECT_EQ(form->findChild<TGridForm*>(), nullptr);
  EXPECT_FALSE(form->PlaneView);
  EXPECT_FALSE(form->View3D);
}

TEST_F(MainFormUserAnswersTest, MergeOfElementsThatDoNotContinueSaysWhyAndKeepsThem) {
  OpenFloor();
  // Beams 0 and 1 meet at a corner, at a right angle.
  Select({beams[0], beams[1]});
  QAction* merge = ItemAt(MenuOf(*form, "Edit"), {"Edit Line Elements", "Merge"});
  ASSERT_NE(merge, nullptr);
  EXPECT_EQ(Answer([&] { merge->trigger(); }),
            Texts{"Nothing was merged: " + beams[0]->Name() + " and " + beams[1]->Name() +
                  " do not continue one another (2 line elements selected)."});
  for (LineElement* e : beams) EXPECT_TRUE(ElementDB::Instance()->IsListed(e));
  EXPECT_EQ(form->selection.whole.lineElements, (std::vector<LineElement*>{beams[0], beams[1]}));
}

TEST_F(MainFormUserAnswersTest, DeleteOfANodeInUseNamesIt) {
  OpenFloor();
  Select({}, {corners[0]});
  QAction* remove = ToolAction(*form, "Delete");
  ASSERT_NE(remove, nullptr);
  EXPECT_EQ(Answer([&] { remove->trigger(); }),
            (Texts{"Delete Areas, Nodes or Elements?",
                   "The selected node was not deleted because it is still in use: " + corners[0]->Name() +
                       " by 2 elements: " + beams[0]->Name() + " and " + beams[3]->Name() + ", and the load area " +
                       ElementDB::Instance()->areas.front()->name + "."}));
  EXPECT_TRUE(NodeDB::Instance()->PrimeNodes().Contains(corners[0]));
}

TEST_F(MainFormUserAnswersTest, AssignConstraintWithoutAConstraintSaysSoAndKeepsTheSelection) {
  OpenFloor();
  // The story plane of the floor.
  form->ShowPlaneComboBox->setCurrentText(QStringLiteral("Y - 2"));
  form->ShowPlaneComboBoxChange();
  Select({}, {corners[0], corners[1]});
  ASSERT_EQ(form->selection.inPlane.nodes.size(), 2u);
  // Told before any dialog opens: there is nothing to choose in it.
  EXPECT_EQ(Answer([&] { Popup({"Assign Constraint (Rigid Diaphragm)"})->trigger(); }),
            Texts{"No constraint is defined: define one with Define > Define Constraints (Rigid Diaphragms) first."});
  EXPECT_EQ(form->AssignConstraintForm, nullptr);
  EXPECT_EQ(form->selection.whole.nodes, (std::vector<Node*>{corners[0], corners[1]}));
  for (Node* n : corners) EXPECT_EQ(n->GetConstraint(), nullptr);
}

TEST_F(MainFormUserAnswersTest, AddNewAnalysisWithoutATagNamesTheFieldBeforeAsking) {
  form->AnalysisSetting1->trigger();
  TAnalysisSettingForm* dialog = form->AnalysisSettingForm;
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  ASSERT_TRUE(dialog->LabeledEdit17->text().isEmpty());
  const std::size_t before = AnalysisFactory::Instance()->Queue().size();
  EXPECT_EQ(Answer([&] { QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton); }),
            Texts{"An Analysis Tag must be entered!"});
  EXPECT_EQ(AnalysisFactory::Instance()->Queue().size(), before);
}

TEST_F(MainFormUserAnswersTest, SaveOfAModelWithoutAFileAsksForAName) {
  FakeModelWriter writer;
  ModelFileIO::InstallWriter(&writer);
  TempFolder folder{"kelmir-ui-save-new"};
  OpenFloor();
  ASSERT_TRUE(form->session.projectPath.empty());
  int asked = 0;
  saveName = QString::fromStdString((folder / "floor.ipt").string());
  form->ChooseSaveFile = [&] {
    ++asked;
    return saveName;
  };
  // F12 on the window, sent to the widget that has the keyboard.
  form->activateWindow();
  ASSERT_TRUE(WaitUntilActive(form.get()));
  QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
  // The one box is the notice of what the solver lines leave out (the
  // floor's beams have no section); the save goes on.
  const Texts told = Answer([&] { QTest::keyClick(focused, Qt::Key_F12); });
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].rfind("The solver does not get everything the model shows:", 0), 0u) << told[0];
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(writer.calls, 1);
  EXPECT_TRUE(std::filesystem::exists(folder / "floor.ipt"));
  EXPECT_EQ(form->session.projectPath, (folder / "floor.ipt").string());

  // The file menu's item, now that the model has its file, writes it in
  // place without asking.
  EXPECT_EQ(Answer([&] { form->Save1->trigger(); }), told);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(writer.calls, 2);
}

TEST_F(MainFormUserAnswersTest, OpenWithAModelAndReopenWithoutOneSayWhy) {
  EXPECT_EQ(Answer([&] { form->Reopen1->trigger(); }), Texts{"There is no model file to reopen."});
  OpenFloor();
  int asked = 0;
  form->ChooseOpenFile = [&] {
    ++asked;
    return QString();
  };
  EXPECT_EQ(Answer([&] { form->DataRead->trigger(); }),
            Texts{"A model is open: close it with File > Close All before opening another."});
  EXPECT_EQ(Answer([&] { form->Reopen1->trigger(); }),
            Texts{"A model is open: Reopen reads a model file only when no model is open."});
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(form->PlaneView);
}

}  // namespace
