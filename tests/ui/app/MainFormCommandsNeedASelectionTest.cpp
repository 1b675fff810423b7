// Commands started without what they work on, met as the user meets them
// under a window manager: the real menu item, pop-up item or tool button of
// the running window, the program's own message boxes answered with their
// default button. Each says in one message why nothing was done, asks
// nothing first, and leaves the model, the selection and the status bar as
// they were. A refused value names its field and keeps the dialog, what was
// typed and the selection.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../dialogs/GeometryDialogFixture.h"
#include "app/QtUserPort.h"
#include "dialogs/TDefineNewNodeForm.h"
#include "dialogs/TDivideElemForm.h"
#include "dialogs/TNodeTranslationForm.h"
#include "dialogs/assign/TAssignNodeForceForm.h"
#include "dialogs/assign/TAssignNodeLinearSpringForm.h"
#include "dialogs/assign/TAssignVDPForm.h"
#include "dialogs/define/TListDefinitionForm.h"
#include "editing/QuickModel.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/LoadCaseFactory.h"
#include "properties/PanelElementProperties.h"
#include "properties/PanelElementPropertiesFactory.h"
#include "properties/VelocityDepProperties.h"
#include "properties/VelocityDepPropertiesFactory.h"
#include "support/ProjectSave.h"
#include "support/TempFolder.h"
#include "ui/BoxWatch.h"
#include "ui/MenuItems.h"
#include "ui/ShownMainForm.h"

namespace {

using Texts = std::vector<std::string>;

// A main window at 1280 × 800 with the program's own message boxes, on a
// frame of two bays (X 0, 4, 8), one story (Y 0, 3) and one Z line pair,
// made by Quick Model Generation and shown in "Z - 1".
class MainFormCommandsNeedASelectionTest : public GeometryDialogFixture {
 protected:
  void SetUp() override {
    if (!WindowManagerRunning()) GTEST_SKIP() << "needs a window manager (scripts/with-window-manager.sh)";
    GeometryDialogFixture::SetUp();
    ASSERT_TRUE(ShowWithProgramBoxes(*form, port));
    OpenModel({0, 4, 8}, {0, 3}, {0, 4});
    QuickModelGeneration();
    form->ShowPlaneComboBox->setCurrentText(QStringLiteral("Z - 1"));
    form->ShowPlaneComboBoxChange();
  }
  void TearDown() override {
    CloseWindowsBeside(form.get(), true);
    if (form) form->session.projectClosed = true;
    GeometryDialogFixture::TearDown();
  }

  void Select(std::vector<LineElement*> lines, std::vector<Node*> nodes = {}) {
    form->selection.whole.lineElements = std::move(lines);
    form->selection.whole.nodes = std::move(nodes);
    form->UpdatePlaneSelection();
  }
  void ShowPlane(const char* plane) {
    form->ShowPlaneComboBox->setCurrentText(QString::fromLatin1(plane));
    form->ShowPlaneComboBoxChange();
  }
  // The program's windows now shown besides the main window.
  static int ShownWindows() {
    int shown = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->isWindow() && !qobject_cast<QMenu*>(w)) ++shown;
    return shown;
  }

  // The whole model as the project writer saves it.
  std::string Saved() { return SaveProjectText(folder / "model.ipt"); }

  // Gives the keyboard to `edit` by a click and types `text` over its
  // content to the widget that then has the focus.
  static void TypeInto(QLineEdit* edit, const char* text) {
    QWidget* window = edit->window();
    window->activateWindow();
    ASSERT_TRUE(WaitUntilActive(window));
    QTest::mouseClick(edit, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([edit] { return edit->hasFocus(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
    ASSERT_EQ(edit->text(), QString::fromLatin1(text));
  }

  template <class Form>
  static Form* Shown() {
    Form* found = nullptr;
    WaitFor([&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<Form*>(w); f && f->isVisible()) found = f;
      return found != nullptr;
    });
    return found;
  }

  TempFolder folder{"kelmir-ui-commands-need-selection"};
  std::unique_ptr<QtUserPort> port;
};

// Every command that works on selected objects, started from its menu item,
// pop-up item or tool button with nothing (or the wrong kind of thing)
// selected: one message saying why, no question, no window, the model and
// the selection unchanged, the status bar as it was.
TEST_F(MainFormCommandsNeedASelectionTest, CommandsWithoutTheirObjectsSaySoInOneMessage) {
  ElementDB* store = ElementDB::Instance();
  ASSERT_FALSE(store->beams.empty());
  LineElement* beam = store->beams.front();
  Node* node = NodeDB::Instance()->FindOrAddNodeAt(0, 3, 0);
  QMenu* assign = MenuOf(*form, "Assign");
  QMenu* edit = MenuOf(*form, "Edit");
  QMenu* popup = form->MainPopupMenu;
  const std::string lines = ": select the line elements first (no line element selected).";
  const std::string nodes = ": select the nodes first (no node selected).";

  struct Case {
    const char* command;
    QAction* item;
    std::vector<LineElement*> lines;
    std::vector<Node*> nodes;
    std::string notice;
  };
  const Case cases[] = {
      {"Assign Section", ItemAt(assign, {"Assign Line Element ", "Assign Section"}), {}, {},
       "No section was assigned" + lines},
      {"Assign Section on a node", ItemAt(popup, {"Assign Section"}), {}, {node}, "No section was assigned" + lines},
      {"Assign Element Load", ItemAt(assign, {"Assign Line Element ", "Assign Element Load"}), {}, {},
       "No element load was assigned" + lines},
      {"Assign Phi angle", ItemAt(assign, {"Assign Line Element ", "Edit BeamColumn", "Assign Phi angle"}), {}, {},
       "No Phi angle was assigned" + lines},
      {"Assign Phi angle from the pop-up", ItemAt(popup, {"Edit BeamColumn", "Assign Phi angle"}), {}, {node},
       "No Phi angle was assigned" + lines},
      {"Assign Rigid End Zone", ItemAt(assign, {"Assign Line Element ", "Edit BeamColumn", "Assign Rigid End Zone"}),
       {}, {}, "No rigid end zone was assigned" + lines},
      {"Modify Flexural Stiffness",
       ItemAt(popup, {"Edit BeamColumn", "Modify Flexural Stiffness"}), {}, {},
       "No flexural stiffness was modified" + lines},
      {"Set Node Degrees of Freedom", ItemAt(assign, {"Assign Node", "Set Node Degrees of Freedom"}), {}, {},
       "No degree of freedom was set" + nodes},
      {"Assign Nodal Mass", ItemAt(assign, {"Assign Node", "Assign Nodal Mass"}), {beam}, {},
       "No nodal mass was assigned" + nodes},
      {"Assign Nodal Loads", ItemAt(popup, {"Edit Node", "Assign Nodal Loads"}), {}, {},
       "No nodal load was assigned" + nodes},
      {"Assign Nodal Linear Spring", ItemAt(assign, {"Assign Node", "Assign Nodal Linear Spring"}), {}, {},
       "No nodal linear spring was assigned" + nodes},
      {"Assign Force Group", ItemAt(assign, {"Assign Group", "Assign Force Group"}), {}, {node},
       "No force group was assigned: select the line or panel elements first (no line or panel element selected)."},
      {"Assign Energy Group", ItemAt(popup, {"Assign Group", "Assign Energy Group"}), {}, {},
       "No energy group was assigned: select the elements first (no line, panel or joint element selected)."},
      {"Rename from the Edit menu", ItemAt(edit, {"Edit Nodes", "Rename"}), {beam}, {},
       "No node was renamed" + nodes},
      {"Rename from the pop-up", ItemAt(popup, {"Edit Node", "Rename"}), {}, {}, "No node was renamed" + nodes},
      {"Show Node Data", ItemAt(popup, {"Show Details", "Show Node Data"}), {}, {}, "No node data is shown" + nodes},
      {"Show line element data", ItemAt(popup, {"Show Details", "Show BeamColumn/Truss/Damper/Bilinear Damper Data"}),
       {}, {node}, "No line element data is shown" + lines},
      {"Show Panel Data", ItemAt(popup, {"Show Details", "Show Panel Data"}), {beam}, {},
       "No panel data is shown: select a panel element first (no panel element selected)."},
      {"Show Joint Data", ItemAt(popup, {"Show Details", "Show Joint Data"}), {}, {},
       "No joint data is shown: select a joint element first (no joint element selected)."},
      {"Show Area Data", ItemAt(popup, {"Show Details", "Show Area Data"}), {}, {},
       "No AREA data is shown: select an AREA first (no AREA selected)."},
      {"Convert to BeamColumn", ItemAt(popup, {"Change Type", "Convert to BeamColumn"}), {}, {},
       "No line element was converted" + lines},
      {"Convert to Damper", ItemAt(popup, {"Change Type", "Convert to Damper"}), {}, {node},
       "No line element was converted" + lines},
      {"Convert to Truss", ItemAt(popup, {"Change Type", "Convert to Truss"}), {}, {},
       "No line element was converted" + lines},
      {"Add Panel Element", ItemAt(popup, {"Add Panel Element"}), {}, {node},
       "No panel element was added: select the four corner nodes in the plane view first (1 node selected)."},
      {"Set Geometric Nonlinear On", ItemAt(popup, {"Set Geometric Nonlinear", "On"}), {}, {},
       "Geometric nonlinearity was not set" + lines},
      {"Set Geometric Nonlinear Off", ItemAt(popup, {"Set Geometric Nonlinear", "Off"}), {}, {},
       "Geometric nonlinearity was not cleared" + lines},
      {"Output Element Response On", ItemAt(popup, {"Output Element Response", "On"}), {}, {node},
       "No element response output was set: select the elements first (no line, panel or joint element "
       "selected)."},
      {"Output Element Response Off", ItemAt(popup, {"Output Element Response", "Off"}), {}, {},
       "No element response output was cleared: select the elements first (no line, panel or joint element "
       "selected)."},
      // Acts on every line element, whatever is selected: with nothing to
      // turn round it asks nothing.
      {"Default Local Axes", ItemAt(edit, {"Edit Line Elements", "Default Local Axes"}), {}, {},
       "No local axis was reset: every line element already has the default local axes."},
      {"Delete", ToolAction(*form, "Delete"), {}, {},
       "Nothing was deleted: select the AREAs, nodes or elements first (nothing selected)."},
  };
  const std::string before = Saved();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    ASSERT_NE(c.item, nullptr);
    Select(c.lines, c.nodes);
    const QString status = form->StatusText(0);
    const int windows = static_cast<int>(QApplication::topLevelWidgets().size());
    EXPECT_EQ(AnswerWithDefaultButtons([&] { c.item->trigger(); }), Texts{c.notice});
    FreeClosed();
    EXPECT_EQ(static_cast<int>(QApplication::topLevelWidgets().size()), windows);
    EXPECT_EQ(form->selection.whole.lineElements, c.lines);
    EXPECT_EQ(form->selection.whole.nodes, c.nodes);
    EXPECT_EQ(form->StatusText(0), status);
    EXPECT_EQ(Saved(), before);
  }
}

// Values the dialogs refuse: the message names the field and is the only
// box; the dialog stays with what was typed, the selection stays, and the
// model is unchanged.
TEST_F(MainFormCommandsNeedASelectionTest, RefusedValuesNameTheirFieldAndKeepTheDialog) {
  Node* node = NodeDB::Instance()->FindOrAddNodeAt(4, 3, 0);
  const float x = node->X();
  const std::string before = Saved();

  // Move Nodes with "abc" as Delta Y.
  Select({}, {node});
  ItemAt(MenuOf(*form, "Edit"), {"Edit Nodes", "Move Nodes"})->trigger();
  auto* move = Shown<TNodeTranslationForm>();
  ASSERT_NE(move, nullptr);
  TypeInto(move->DeltaYEdit, "abc");
  EXPECT_EQ(AnswerWithDefaultButtons([&] { QTest::mouseClick(move->BitBtn1, Qt::LeftButton); }),
            Texts{"The Delta Y \"abc\" is not a number."});
  EXPECT_TRUE(move->isVisible());
  EXPECT_EQ(move->DeltaYEdit->text(), "abc");
  EXPECT_EQ(form->selection.whole.nodes, std::vector<Node*>{node});
  EXPECT_EQ(node->X(), x);
  move->close();
  FreeClosed();

  // Nodal Loads with "abc" as the force in X on a case of its own.
  ItemAt(MenuOf(*form, "Assign"), {"Assign Node", "Assign Nodal Loads"})->trigger();
  auto* loads = Shown<TAssignNodeForceForm>();
  ASSERT_NE(loads, nullptr);
  TypeInto(loads->ComboBox1->lineEdit(), "LIVE");
  TypeInto(loads->LabeledEdits[0], "abc");
  EXPECT_EQ(AnswerWithDefaultButtons([&] { QTest::mouseClick(loads->BitBtn1, Qt::LeftButton); }),
            Texts{"Invalid Value: the Force in X direction \"abc\" is not a number."});
  EXPECT_TRUE(loads->isVisible());
  EXPECT_EQ(loads->LabeledEdits[0]->text(), "abc");
  EXPECT_EQ(form->selection.whole.nodes, std::vector<Node*>{node});
  EXPECT_FALSE(LoadCaseFactory::Instance()->HasLoadCase("LIVE"));
  loads->close();
  FreeClosed();

  // Define a New Node: a refusal that is certain comes without the question.
  ItemAt(MenuOf(*form, "Draw"), {"Define New Nodes"})->trigger();
  auto* newNode = Shown<TDefineNewNodeForm>();
  ASSERT_NE(newNode, nullptr);
  EXPECT_EQ(AnswerWithDefaultButtons([&] { QTest::mouseClick(newNode->BitBtn1, Qt::LeftButton); }),
            Texts{"Invalid Tag!"});
  EXPECT_TRUE(newNode->isVisible());
  EXPECT_EQ(form->selection.whole.nodes, std::vector<Node*>{node});
  newNode->close();
  FreeClosed();

  // The constraint dialog: Edit of a constraint without members, Delete of
  // a name no constraint has; the name stays in the box.
  ConstraintDB::Instance()->CreateConstraint("D1");
  const std::string withConstraint = Saved();
  ItemAt(MenuOf(*form, "Define"), {"Define Constraints (Rigid Diaphragms)"})->trigger();
  auto* constraints = Shown<TListDefinitionForm>();
  ASSERT_NE(constraints, nullptr);
  ASSERT_NE(constraints->SpeedButton3, nullptr);
  TypeInto(constraints->ComboBox1->lineEdit(), "D1");
  EXPECT_EQ(AnswerWithDefaultButtons([&] { QTest::mouseClick(constraints->SpeedButton3, Qt::LeftButton); }),
            Texts{"No constraint was edited: the constraint D1 has no member nodes, and its membership is edited "
                  "from two member nodes on."});
  TypeInto(constraints->ComboBox1->lineEdit(), "D9");
  EXPECT_EQ(AnswerWithDefaultButtons([&] { QTest::mouseClick(constraints->SpeedButton2, Qt::LeftButton); }),
            Texts{"Nothing was deleted: no constraint is named D9."});
  EXPECT_EQ(constraints->ComboBox1->currentText(), "D9");
  EXPECT_TRUE(constraints->isVisible());
  EXPECT_EQ(Saved(), withConstraint);
  constraints->close();
  FreeClosed();

  ConstraintDB::Instance()->DeleteConstraint("D1");
  EXPECT_EQ(Saved(), before);
}

// Commands whose dialog could only refuse at OK, started from the real
// menu or pop-up item: they say why in one message before any window opens,
// and leave the model, the selection (in the plane too) and the status bar
// as they were.
TEST_F(MainFormCommandsNeedASelectionTest, CertainRefusalsComeBeforeAnyDialogOpens) {
  ElementDB* store = ElementDB::Instance();
  NodeDB* nodes = NodeDB::Instance();
  LineElement* beam = store->beams.front();
  auto* damper = new LineElement(kDamper, nodes->FindOrAddNodeAt(0, 0, 0), nodes->FindOrAddNodeAt(4, 3, 0));
  store->AddLineElement(damper);
  VelocityDepPropertiesFactory::Instance()->AddProperties(
      new VelocityDepProperties("V1", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER"));
  PanelElementPropertiesFactory::Instance()->AddProperties(new PanelElementProperties("P1"));
  // Two nodes of the story at Y = 3 already in a diaphragm.
  ConstraintDB::Instance()->CreateConstraint("D1");
  Node* inD1a = nodes->FindOrAddNodeAt(0, 3, 0);
  Node* inD1b = nodes->FindOrAddNodeAt(4, 3, 0);
  for (Node* n : {inD1a, inD1b}) n->SetConstraint(ConstraintDB::Instance()->GetRegistered("D1"));
  QMenu* assign = MenuOf(*form, "Assign");
  QMenu* popup = form->MainPopupMenu;
  const std::string noConstraint = "No constraint was assigned: ";

  struct Case {
    const char* command;
    const char* plane;
    QAction* item;
    std::vector<LineElement*> lines;
    std::vector<Node*> nodes;
    std::string notice;
  };
  const Case cases[] = {
      {"Assign Area Load with nothing selected", "Y - 2", ItemAt(popup, {"Assign Area Load"}), {}, {},
       "No area load was assigned: select the AREAs first (no AREA selected)."},
      {"Assign Area Load on a beam", "Z - 1", ItemAt(popup, {"Assign Area Load"}), {beam}, {},
       "No area load was assigned: select the AREAs first (no AREA selected)."},
      {"Assign Constraint with nothing selected", "Y - 2", ItemAt(popup, {"Assign Constraint (Rigid Diaphragm)"}),
       {}, {}, noConstraint + "select the nodes of the story plane first (no node of the plane selected)."},
      {"Assign Constraint on nodes of another story", "Y - 2",
       ItemAt(popup, {"Assign Constraint (Rigid Diaphragm)"}), {}, {nodes->FindOrAddNodeAt(0, 0, 0)},
       noConstraint + "select the nodes of the story plane first (no node of the plane selected)."},
      {"Assign Constraint on nodes already in a diaphragm", "Y - 2",
       ItemAt(popup, {"Assign Constraint (Rigid Diaphragm)"}), {}, {inD1a, inD1b},
       noConstraint + "every selected node of the plane already belongs to a constraint."},
      {"Assign Velocity-dependent Properties with nothing selected", "Z - 1",
       ItemAt(assign, {"Assign Line Element ", "Edit Damper", "Assign Velocity-dependent Properties"}), {}, {},
       "No velocity-dependent properties were assigned: select the dampers first (no damper selected)."},
      {"Assign Velocity-dependent Properties from the pop-up on a beam", "Z - 1",
       ItemAt(popup, {"Edit Damper", "Assign Velocity-dependent Properties"}), {beam}, {},
       "No velocity-dependent properties were assigned: select the dampers first (no damper selected)."},
      {"Assign Panel Element Properties on a beam", "Z - 1",
       ItemAt(popup, {"Edit Panel", "Assign Panel Element Properties"}), {beam}, {},
       "No panel element property set was assigned: select the panel elements first (no panel element "
       "selected)."},
      {"Assign Joint Element Properties with nothing selected", "Z - 1",
       ItemAt(popup, {"Edit Joint Element", "Assign Joint Element Properties"}), {}, {inD1a},
       "No joint element property set was assigned: select the joint elements first (no joint element "
       "selected)."},
      {"Divide with a node selected", "Z - 1", ItemAt(MenuOf(*form, "Edit"), {"Edit Line Elements", "Divide"}), {},
       {inD1a}, "Nothing was divided: select the line elements to divide (no line element selected)."},
  };
  const std::string before = Saved();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    ASSERT_NE(c.item, nullptr);
    ShowPlane(c.plane);
    Select(c.lines, c.nodes);
    const Selection::Lists inPlane = form->selection.inPlane;
    const QString status = form->StatusText(0);
    const int windows = ShownWindows();
    EXPECT_EQ(AnswerWithDefaultButtons([&] { c.item->trigger(); }), Texts{c.notice});
    FreeClosed();
    EXPECT_EQ(ShownWindows(), windows);
    EXPECT_EQ(form->selection.whole.lineElements, c.lines);
    EXPECT_EQ(form->selection.whole.nodes, c.nodes);
    EXPECT_EQ(form->selection.inPlane.nodes, inPlane.nodes);
    EXPECT_EQ(form->StatusText(0), status);
    EXPECT_EQ(Saved(), before);
  }

  // The same commands with their objects selected open their dialogs.
  ShowPlane("Z - 1");
  Select({damper});
  EXPECT_TRUE(AnswerWithDefaultButtons([&] { cases[6].item->trigger(); }).empty());
  EXPECT_NE(form->AssignVDPForm, nullptr);
  Select({beam});
  EXPECT_TRUE(AnswerWithDefaultButtons([&] { cases[9].item->trigger(); }).empty());
  EXPECT_NE(Shown<TDivideElemForm>(), nullptr);
}

// Return in a cell of the spring matrix finishes the typed number and
// confirms the dialog with OK, as in every other assignment dialog.
TEST_F(MainFormCommandsNeedASelectionTest, ReturnInTheSpringMatrixIsOk) {
  Node* node = NodeDB::Instance()->FindOrAddNodeAt(4, 3, 0);
  Select({}, {node});
  ItemAt(MenuOf(*form, "Assign"), {"Assign Node", "Assign Nodal Linear Spring"})->trigger();
  auto* springs = Shown<TAssignNodeLinearSpringForm>();
  ASSERT_NE(springs, nullptr);
  QPointer<TAssignNodeLinearSpringForm> open(springs);
  TypeInto(springs->Edits[0][1], "-5");
  EXPECT_TRUE(
      AnswerWithDefaultButtons([&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }).empty());
  FreeClosed();
  EXPECT_TRUE(open.isNull() || !open->isVisible());
  EXPECT_EQ(node->springs, (std::map<std::string, float>{{"Kuxuy", -5}}));
  EXPECT_TRUE(form->selection.whole.nodes.empty());
}

}  // namespace
