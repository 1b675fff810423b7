// Commands that make nothing say why, in the running main window with the
// program's own boxes under a window manager: the pop-up "Add AREA" without
// four corner nodes of the story plane, "Assign Constraint (Rigid
// Diaphragm)" without a constraint that can take nodes (told before any
// dialog opens), and Select > Search, which finds a story by the level its
// plane caption shows and says when it selects nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/QtUserPort.h"
#include "app/TSelectionForm.h"
#include "dialogs/assign/TAssignConstraintForm.h"
#include "editing/QuickModel.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/ViewPlaneType.h"
#include "plane/PlaneScene.h"
#include "ui/BoxWatch.h"
#include "ui/MainFormFixture.h"
#include "ui/MenuItems.h"
#include "ui/ShownMainForm.h"

namespace {

using Texts = std::vector<std::string>;

// Three bays of 6 along X and one of 8 along Z, on three stories 4.2, 3.6
// and 3.6 high: the levels 0, 4.2, 7.7999997 (summed in single precision,
// shown as 7.80) and 11.4, the planes "Y - 1" to "Y - 4".
class MainFormCommandsSayWhatTheyDidTest : public MainFormFixture {
 protected:
  void SetUp() override {
    if (!WindowManagerRunning()) GTEST_SKIP() << "needs a window manager (scripts/with-window-manager.sh)";
    MainFormFixture::SetUp();
    GridDB* grid = GridDB::Instance();
    grid->SetXZGrid(3, 6, 1, 8);
    grid->SetStoryGrid(3, 4.2f, 3.6f);
    QuickModelGeneration();
    form->New1Click();
    form->session.projectClosed = false;
    ASSERT_TRUE(ShowWithProgramBoxes(*form, port));
  }
  void TearDown() override {
    for (Node* n : NodeDB::Instance()->GetPrimaryNodes()) n->ReleaseConstraint();
    // The views ask before they close with a project open.
    form->session.projectClosed = true;
    MainFormFixture::TearDown();
  }

  void SelectNodes(std::vector<Node*> nodes) {
    form->selection.ClearLists();
    form->selection.whole.nodes = std::move(nodes);
    form->UpdatePlaneSelection();
  }
  static Node* At(float x, float y, float z) { return NodeDB::Instance()->FindNodeAt(x, y, z); }
  float Level(int index) const { return GridDB::Instance()->Lines(kPlaneStory)[static_cast<std::size_t>(index)]; }

  // Types `text` into `edit` as the user does: a click into it, all of its
  // text selected, the new text typed, all sent to the widget that has the
  // keyboard.
  static void TypeInto(QLineEdit* edit, const QString& text) {
    QTest::mouseClick(edit, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([edit] { return QApplication::focusWidget() == edit; }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), text);
  }

  // A click on the box or circle of `button`, where it takes a click
  // whatever the width of the widget around it.
  static void ClickButton(QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    const QStyle::SubElement area =
        qobject_cast<QRadioButton*>(button) ? QStyle::SE_RadioButtonClickRect : QStyle::SE_CheckBoxClickRect;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->style()->subElementRect(area, &option, button).center());
  }

  // Select > Search for the nodes (no element) whose Y lies from `yMin` to
  // `yMax`, as typed into the window, then OK.
  void SearchNodesAt(const QString& yMin, const QString& yMax) {
    ItemAt(MenuOf(*form, "Select"), {"Search"})->trigger();
    TSelectionForm* search = form->SelectionForm;
    ASSERT_TRUE(search);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(search));
    ASSERT_TRUE(WaitUntilActive(search));
    ClickButton(search->SelectElementRadioGroup->button(2));
    ASSERT_EQ(search->SelectElementRadioGroup->checkedId(), 2);
    if (!search->N_Position_CheckBox->isChecked()) ClickButton(search->N_Position_CheckBox);
    ASSERT_TRUE(search->N_Position_CheckBox->isChecked());
    ASSERT_TRUE(search->NY_min->isVisible());
    TypeInto(search->NY_min, yMin);
    TypeInto(search->NY_max, yMax);
    QTest::mouseClick(search->BitBtn1, Qt::LeftButton);
  }

  std::unique_ptr<QtUserPort> port;
};

TEST_F(MainFormCommandsSayWhatTheyDidTest, EachCommandSaysWhyItMadeOrSelectedNothing) {
  // The story the search looks for: the plane caption shows its level as
  // 7.80 though it is held as 7.7999997.
  ASSERT_NE(Level(2), 7.8f);
  EXPECT_EQ(PlaneScene::PlaneCaption(kPlaneStory, Level(2)).substr(
                PlaneScene::PlaneCaption(kPlaneStory, Level(2)).find("Y = ")),
            "Y = 7.80");
  const float y = Level(2);
  ConstraintDB* constraints = ConstraintDB::Instance();
  ElementDB* store = ElementDB::Instance();
  const std::string selectCorners = "No AREA was added: select the four corner nodes in the plane view first (";
  QAction* addArea = ItemAt(form->MainPopupMenu, {"Add AREA"});
  QAction* assignConstraint = ItemAt(form->MainPopupMenu, {"Assign Constraint (Rigid Diaphragm)"});
  ASSERT_TRUE(addArea && assignConstraint);

  // The selection of each story search: the story's eight nodes.
  auto storySelected = [this](int level) {
    EXPECT_EQ(form->selection.whole.nodes.size(), 8u);
    for (const Node* n : form->selection.whole.nodes) EXPECT_EQ(n->Y(), Level(level));
    EXPECT_TRUE(form->selection.whole.lineElements.empty());
  };
  std::size_t areasBefore = 0;  // the AREAs before the row's command
  auto noArea = [&] { EXPECT_EQ(store->areas.size(), areasBefore); };
  auto noDialog = [this] { EXPECT_EQ(form->AssignConstraintForm, nullptr); };

  struct Row {
    const char* what;
    std::function<void()> prepare;
    std::function<void()> act;
    Texts told;
    std::function<void()> check;
  };
  const Row rows[] = {
      {"Add AREA with no node selected", [&] { SelectNodes({}); }, [&] { addArea->trigger(); },
       {selectCorners + "no node selected)."}, noArea},
      {"Add AREA with three nodes", [&] { SelectNodes({At(0, y, 0), At(6, y, 0), At(6, y, 8)}); },
       [&] { addArea->trigger(); }, {selectCorners + "3 nodes selected)."}, noArea},
      {"Add AREA with five nodes",
       [&] { SelectNodes({At(0, y, 0), At(6, y, 0), At(6, y, 8), At(0, y, 8), At(12, y, 0)}); },
       [&] { addArea->trigger(); }, {selectCorners + "5 nodes selected)."}, noArea},
      {"Add AREA with four nodes of another story",
       [&] { SelectNodes({At(0, 0, 0), At(6, 0, 0), At(6, 0, 8), At(0, 0, 8)}); }, [&] { addArea->trigger(); },
       {selectCorners + "4 nodes selected, none of them in this plane)."}, noArea},
      {"Add AREA with four nodes on one line",
       [&] { SelectNodes({At(0, y, 0), At(6, y, 0), At(12, y, 0), At(18, y, 0)}); }, [&] { addArea->trigger(); },
       {"No AREA was added: the four selected nodes enclose no area in plan (they lie on one line)."}, noArea},
      {"Add AREA in an X plane",
       [&] {
         ChoosePlane(*form, "X - 1");
         SelectNodes({At(0, 0, 0), At(0, Level(1), 0), At(0, Level(1), 8), At(0, 0, 8)});
       },
       [&] { addArea->trigger(); },
       {"No AREA was added: AREAs are drawn in a story plane (Y), and the plane view shows an X plane."},
       [&] {
         noArea();
         EXPECT_EQ(form->selection.whole.nodes.size(), 4u);
         ChoosePlane(*form, "Y - 3");
       }},
      {"Add AREA on the four corners of a bay",
       [&] { SelectNodes({At(6, y, 8), At(0, y, 0), At(0, y, 8), At(6, y, 0)}); }, [&] { addArea->trigger(); }, {},
       [&] {
         EXPECT_EQ(store->areas.size(), areasBefore + 1);
         EXPECT_TRUE(form->selection.whole.Empty());
       }},
      {"Assign Constraint with no constraint defined", [&] { SelectNodes({At(0, y, 0), At(6, y, 0)}); },
       [&] { assignConstraint->trigger(); },
       {"No constraint is defined: define one with Define > Define Constraints (Rigid Diaphragms) first."},
       [&] {
         noDialog();
         EXPECT_EQ(form->selection.whole.nodes.size(), 2u);
       }},
      {"Assign Constraint with every constraint full",
       [&] {
         constraints->CreateConstraint("D1");
         for (Node* n : {At(0, Level(1), 0), At(6, Level(1), 0)}) n->SetConstraint(constraints->GetRegistered("D1"));
         SelectNodes({At(0, y, 0), At(6, y, 0)});
       },
       [&] { assignConstraint->trigger(); },
       {"No constraint was assigned: every constraint has its members already; define a new one with Define > "
        "Define Constraints (Rigid Diaphragms) first."},
       noDialog},
      {"Assign Constraint with a constraint defined",
       [&] {
         constraints->CreateConstraint("D2");
         SelectNodes({At(0, y, 0), At(6, y, 0)});
       },
       [&] { assignConstraint->trigger(); }, {},
       [&] {
         ASSERT_TRUE(form->AssignConstraintForm);
         EXPECT_TRUE(QTest::qWaitForWindowExposed(form->AssignConstraintForm));
         EXPECT_EQ(form->AssignConstraintForm->CheckListBox1->count(), 2);
         form->AssignConstraintForm->close();
         QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
       }},
      {"Search at 4.2", [&] { SelectNodes({}); }, [&] { SearchNodesAt("4.2", "4.2"); }, {},
       [&] { storySelected(1); }},
      {"Search at 7.8, the level the caption shows", [&] { SelectNodes({}); }, [&] { SearchNodesAt("7.8", "7.8"); },
       {}, [&] { storySelected(2); }},
      {"Search at 11.4", [&] { SelectNodes({}); }, [&] { SearchNodesAt("11.4", "11.4"); }, {},
       [&] { storySelected(3); }},
      {"Search between the stories", [&] { SelectNodes({At(0, y, 0)}); }, [&] { SearchNodesAt("5", "7"); },
       {"Nothing was selected: no node meets the criteria of the search."},
       [&] {
         EXPECT_TRUE(form->selection.whole.Empty());
         EXPECT_FALSE(form->SelectionForm->isVisible());
       }},
  };
  ChoosePlane(*form, "Y - 3");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    row.prepare();
    areasBefore = store->areas.size();
    EXPECT_EQ(AnswerWithDefaultButtons(row.act), row.told);
    row.check();
  }
}

}  // namespace
