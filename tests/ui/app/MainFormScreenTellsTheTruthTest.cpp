// What the main window shows stays true: a refused Open, New Model or Reopen
// leaves the result display, its readers and the selection as they were;
// the status bar shows the scale that swings, does not say "Erase" when
// nothing was erased, and reads as at start once no model is open; the
// windows are captioned with their commands.
#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <set>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/NodeDB.h"
#include "resultgen/ResultGen.h"
#include "results/ResultDisplays.h"
#include "results/TSetShowModeShapeForm.h"
#include "support/TempFolder.h"
#include "ui/MainFormFixture.h"
#include "ui/MenuItems.h"
#include "views/plane/TChildForm.h"

namespace {

// Two nodes and a beam-column in both views, the project "<folder>/frame.ipt"
// and a mode-shape file of two modes and an energy history beside it.
class MainFormScreenTellsTheTruthTest : public MainFormFixture {
 protected:
  // The numbers given by hand tie the model to the generated results: nodes 1 and 2 and beam 1
  // agree with o.nodes = 2 and o.elements = 1. The tests here use the result files without a save
  // or a solver run, so the match has to be made in this method.
  void SetUp() override {
    MainFormFixture::SetUp();
    NodeDB* nodes = NodeDB::Instance();
    a = nodes->FindOrAddNodeAt(0, 0, 0);
    b = nodes->FindOrAddNodeAt(10, 0, 0);
    a->number = 1;
    b->number = 2;
    beam = new LineElement(kBeamColumn, a, b);
    ElementDB::Instance()->AddLineElement(beam);
    beam->solverNumber = 1;
    form->resize(1280, 800);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->New1Click();
    ASSERT_TRUE(form->PlaneView);
    // The file holds just its header line. The model comes from the databases filled above, and
    // the session is given the path directly instead of reading the file.
    const std::string project = (folder / "frame.ipt").string();
    std::ofstream(project) << "VORTAN\n";
    form->session.SetProjectPath(project);
    form->session.projectClosed = false;
    resultgen::Options o;
    o.stem = (folder / "FRAME").string();
    o.nodes = 2;
    o.elements = 1;
    o.nodeSteps = 3;
    o.elementSteps = 3;
    o.modes = 2;
    o.energyRows = 5;
    o.text = true;
    std::string error;
    ASSERT_TRUE(resultgen::Generate(o, error)) << error;
  }
  void TearDown() override {
    // TearDown runs even after a failed assertion in SetUp, so form is tested before it is used.
    // The flag SetUp turned to false goes back to true before the base class takes the window
    // down.
    if (form) form->session.projectClosed = true;
    MainFormFixture::TearDown();
  }

  // Display > "Mode Shape", filled in and confirmed with its OK button.
  void ShowModeShape(const char* scale, bool animation) {
    // A failed ASSERT in this helper ends the helper, not the test that called it, so the tests
    // check the display or the status bar themselves right after the call.
    QAction* item = ItemAt(MenuOf(*form, "Display"), {"Mode Shape"});
    ASSERT_NE(item, nullptr);
    item->trigger();
    TSetShowModeShapeForm* dialog = form->SetShowModeShapeForm;
    ASSERT_TRUE(dialog);
    dialog->LabeledEdit1->setText("2");
    // The scale is typed as text and comes back in the second status panel: "5000" must read
    // "Scale Factor: 5000" there.
    dialog->LabeledEdit2->setText(scale);
    dialog->CheckBox1->setChecked(animation);
    dialog->LabeledEdit3->setText("1");
    QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
  }

  TempFolder folder{"kelmir-ui-screen-tells-the-truth"};
  Node* a = nullptr;
  Node* b = nullptr;
  LineElement* beam = nullptr;
};

// One way to start a command that must be refused while a model is open. The action is a function,
// not a stored pointer, so it is looked up in the window of the running test; lambdas without
// captures convert to it.
struct RefusedCommand {
  const char* name;
  QAction* (*action)(TMainForm&);
  const char* notice;
};

}  // namespace

// All four commands run against the same mode-shape display, which is set up once. Damage done by
// one of them would therefore also show in the passes that follow.
TEST_F(MainFormScreenTellsTheTruthTest, ARefusedOpenNewModelOrReopenLeavesTheDisplayReadersAndSelection) {
  const RefusedCommand commands[] = {
      {"Open", [](TMainForm& f) { return ItemAt(MenuOf(f, "File"), {"Open"}); },
       "A model is open: close it with File > Close All before opening another."},
      {"New Model", [](TMainForm& f) { return ItemAt(MenuOf(f, "File"), {"New Model"}); },
       "A model is open: close it with File > Close All before starting a new model."},
      {"tool New Model", [](TMainForm& f) { return ToolAction(f, "New Model"); },
       "A model is open: close it with File > Close All before starting a new model."},
      {"Reopen", [](TMainForm& f) { return ItemAt(MenuOf(f, "File"), {"Reopen"}); },
       "A model is open: Reopen reads a model file only when no model is open."},
  };
  ShowModeShape("5", false);
  ASSERT_TRUE(form->ModeShapeMode);
  ASSERT_TRUE(form->Results.ModeShapeReader);
  for (const RefusedCommand& c : commands) {
    SCOPED_TRACE(c.name);
    // The selection is set and the views are refreshed before the panels are read, so that panel0
    // and panel1 describe this very selection and are a fair baseline for the comparison after the
    // command.
    form->selection.whole.nodes = {b};
    form->UpdatePlaneSelection();
    form->RefreshViews();
    const QString panel0 = form->StatusText(0);
    const QString panel1 = form->StatusText(1);
    // A reader that was freed and then attached again would still pass the non-null check below;
    // comparing the count before and after rules that out.
    const auto frees = form->Results.FreeCount();
    user.Reset();
    QAction* action = c.action(*form);
    ASSERT_NE(action, nullptr);
    // Triggering a disabled QAction does nothing, so the action has to be enabled for the refusal
    // to come from the command itself, with its notice.
    ASSERT_TRUE(action->isEnabled());
    action->trigger();
    // The whole list is compared, so a second notice fails the test as much as a wrong text. The
    // Reset above keeps the notices of earlier passes out of it.
    EXPECT_EQ(user.Notices(), std::vector<std::string>{c.notice});
    EXPECT_TRUE(form->ModeShapeMode);
    EXPECT_FALSE(form->StructureMode);
    EXPECT_TRUE(form->SpeedButton10->isChecked());
    EXPECT_EQ(form->Results.FreeCount(), frees);
    EXPECT_TRUE(form->Results.ModeShapeReader);
    EXPECT_EQ(form->selection.whole.nodes, std::vector<Node*>{b});
    EXPECT_EQ(form->StatusText(0).toStdString(), panel0.toStdString());
    EXPECT_EQ(form->StatusText(1).toStdString(), panel1.toStdString());
  }
}

// Two displays follow each other with different scales, 5000 standing still and 3000 swinging. A
// panel left over from the first would still read 5000, which equal scales would hide.
TEST_F(MainFormScreenTellsTheTruthTest, ASwingShowsTheAmplitudeItSwingsNotTheScaleOfTheDisplayBefore) {
  ShowModeShape("5000", false);
  ASSERT_EQ(form->StatusText(1).toStdString(), "Scale Factor: 5000");
  ShowModeShape("3000", true);
  ASSERT_TRUE(form->Timer1.isActive());
  EXPECT_EQ(form->StatusText(1).toStdString(), "Scale Factor: 3000");
  EXPECT_EQ(form->StatusText(0).toStdString(), "Show Mode Shape - Ready");
  // The swing draws without touching the status bar.
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->ResultDisplayLogic().currentAmplitude > -3000.0f; }, 10000));
  // By now currentAmplitude has been seen above -3000, the negative end of the swing, within the
  // ten seconds allowed. The panel must still hold the scale typed in, not the momentary
  // amplitude.
  EXPECT_EQ(form->StatusText(1).toStdString(), "Scale Factor: 3000");
  form->SpeedButton9Click();
}

// Both nodes are ends of the beam, so the delete is confirmed but can remove neither. The second
// half deletes the beam itself, to prove that "Erase" does appear when something goes.
TEST_F(MainFormScreenTellsTheTruthTest, ADeleteThatKeepsEveryNodeDoesNotSayEraseAndKeepsTheSelection) {
  QAction* remove = ToolAction(*form, "Delete");
  ASSERT_NE(remove, nullptr);
  form->selection.whole.nodes = {a, b};
  form->UpdatePlaneSelection();
  form->RefreshViews();
  const QString summary = form->StatusText(0);
  // An empty summary would make the later comparison pass on a panel that was blank from the
  // start.
  ASSERT_FALSE(summary.isEmpty());
  user.ScriptAnswers({true});
  remove->trigger();
  ASSERT_EQ(user.Notices().size(), 1u);
  // rfind with position 0 tries the start of the text alone, so a result of 0 means that the
  // notice begins with this sentence. What follows the line break is left open and is printed if
  // the check fails.
  EXPECT_EQ(user.Notices()[0].rfind("The 2 selected nodes were not deleted because they are still in use:\n", 0), 0u)
      << user.Notices()[0];
  EXPECT_EQ(form->StatusText(0).toStdString(), summary.toStdString());
  EXPECT_EQ(form->selection.whole.nodes, (std::vector<Node*>{a, b}));
  EXPECT_TRUE(NodeDB::Instance()->PrimeNodes().Contains(a));

  // A delete that erases says so.
  form->selection.whole.nodes.clear();
  // With the nodes out of the selection, the beam is the one thing to delete and the refusal for
  // nodes in use does not come into play. The delete asks again, so it needs a new scripted
  // answer.
  form->selection.whole.lineElements = {beam};
  form->UpdatePlaneSelection();
  user.ScriptAnswers({true});
  remove->trigger();
  EXPECT_FALSE(ElementDB::Instance()->IsListed(beam));
  EXPECT_EQ(form->StatusText(0).toStdString(), "Erase");
}

// Panels 0, 1 and 3 are first given something to lose: a display text, a scale and a unit text.
// The checks after Close All would otherwise prove little.
TEST_F(MainFormScreenTellsTheTruthTest, WithNoModelOpenTheStatusBarReadsAsAtStart) {
  ShowModeShape("5", false);
  ASSERT_EQ(form->StatusText(0).toStdString(), "Show Mode Shape - Ready");
  form->ApplyUnitText("kN-m");
  ASSERT_EQ(form->StatusText(3).toStdString(), "units: kN-m   ");
  form->session.projectClosed = true;
  user.ScriptAnswers({true});
  ItemAt(MenuOf(*form, "File"), {"Close All"})->trigger();
  ASSERT_FALSE(form->PlaneView);
  // The same four texts are checked twice. The first pass reads them right after Close All, then
  // the trigger at its end asks for the structure display with no model open, and the second pass
  // shows that this did not write to the bar.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "after Close All" : "after Show Structure");
    EXPECT_EQ(form->StatusText(0).toStdString(), "Mode");
    EXPECT_EQ(form->StatusText(1).toStdString(), "");
    EXPECT_EQ(form->StatusText(2).toStdString(), "");
    EXPECT_EQ(form->StatusText(3).toStdString(), "Powered by KELMIR");
    form->SpeedButton9->trigger();
  }
}

namespace {

// The command is the label for the failure trace and the caption is what the title must equal.
// They differ for "Edit Inclined Plane (Ctrl+F3)", whose window is titled without the key.
struct Captioned {
  const char* command;
  QAction* (*action)(TMainForm&);
  const char* caption;
};

}  // namespace

TEST_F(MainFormScreenTellsTheTruthTest, WindowsAreCaptionedWithTheirCommands) {
  const Captioned windows[] = {
      {"Search", [](TMainForm& f) { return ItemAt(MenuOf(f, "Select"), {"Search"}); }, "Search"},
      {"Output Setting", [](TMainForm& f) { return ItemAt(MenuOf(f, "Analyze"), {"Output Setting"}); },
       "Output Setting"},
      {"Precision", [](TMainForm& f) { return ItemAt(MenuOf(f, "Option"), {"Precision"}); }, "Precision"},
      {"Energy Distribution", [](TMainForm& f) { return ItemAt(MenuOf(f, "Display"), {"Energy Distribution"}); },
       "Energy Distribution"},
      {"Modify Flexural Stiffness",
       [](TMainForm& f) {
         return ItemAt(MenuOf(f, "Assign"), {"Assign Line Element ", "Edit BeamColumn", "Modify Flexural Stiffness"});
       },
       "Modify Flexural Stiffness"},
      {"Edit Inclined Plane (Ctrl+F3)", [](TMainForm& f) { return f.EditInclinedPlane1; }, "Edit Inclined Plane"},
      {"Assign Nodal Linear Spring",
       [](TMainForm& f) { return ItemAt(MenuOf(f, "Assign"), {"Assign Node", "Assign Nodal Linear Spring"}); },
       "Assign Nodal Linear Spring"},
  };
  for (const Captioned& w : windows) {
    SCOPED_TRACE(w.command);
    // The selection is made anew for each command, with the beam and both nodes in it, so that
    // commands for line elements and commands for nodes both find something to work on whatever
    // the window before did.
    form->selection.whole.lineElements = {beam};
    form->selection.whole.nodes = {a, b};
    form->UpdatePlaneSelection();
    // The new window is found by difference: the visible top-level windows are noted before the
    // trigger, and one that is visible afterwards but not in the set is taken as opened. Hidden
    // windows are left out, as a form may exist before it is shown.
    std::set<QWidget*> before;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t->isVisible()) before.insert(t);
    QAction* action = w.action(*form);
    ASSERT_NE(action, nullptr);
    action->trigger();
    // QPointer turns null if the window is destroyed, so the check below covers both no new window
    // and one that is already gone.
    QPointer<QWidget> opened;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (t->isVisible() && !before.count(t)) opened = t;
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->windowTitle().toStdString(), w.caption);
    opened->close();
    // A deletion put off with deleteLater waits for an event loop, and none runs between the
    // passes. Sending those events here lets a closed window really go before the next command.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
