/*
 * Drives the analysis dialog through its own widgets inside a main window and checks the outcome
 * in the lists it shows, the questions and notices recorded in `user`, the factory's queue and the
 * saved project text. Load cases, nodes and session state live in shared singletons, so a test
 * that needs them fills them before it opens the dialog. The fixture's helpers then open the
 * dialog, pick a mode, choose a queue line and press BitBtn1, which carries out the mode in force.
 * Typing that depends on keyboard focus goes through a separate helper and needs the dialog to be
 * the active window.
 */
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <sstream>

#include "analysis/TAnalysisSettingForm.h"
#include "files/ModelSession.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/AnalysisFactory.h"
#include "properties/DispControlNLSAnalysisCommand.h"
#include "properties/LoadCaseFactory.h"
#include "resultgen/ResultGen.h"
#include "support/ProjectSave.h"
#include "support/TempFolder.h"
#include "ui/MainFormFixture.h"

namespace {

// Holds the steps the tests share. The static helpers work on any open dialog and check nothing
// themselves, so a wrong mode or row shows up only in a later expectation.
class TAnalysisSettingFormTest : public MainFormFixture {
 protected:
  // Finds the new dialog by comparing the form's children before and after the trigger, so a
  // dialog that was already there is never returned. The result is null when the action opened
  // none, which is why callers assert on it first.
  TAnalysisSettingForm* Open(QAction* opener) {
    const auto before = form->findChildren<TAnalysisSettingForm*>();
    opener->trigger();
    for (TAnalysisSettingForm* dialog : form->findChildren<TAnalysisSettingForm*>())
      if (!before.contains(dialog)) return dialog;
    return nullptr;
  }
  static QStringList ListTexts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
  }
  // The ids of the button group are the mode constants of AnalysisSettingPages. click() runs the
  // button's handlers as a press would, without needing a mouse position.
  static void Mode(TAnalysisSettingForm* d, int mode) { d->modeButtons->button(mode)->click(); }
  // The row is made current before the signal is emitted by hand, because a real double click
  // would also have moved the current row. `line` must be an existing row, counted from 0 in the
  // order the list shows now, not in the order of adding.
  static void DoubleClick(TAnalysisSettingForm* d, int line) {
    d->CheckListBox1->setCurrentRow(line);
    emit d->CheckListBox1->itemDoubleClicked(d->CheckListBox1->item(line));
  }
  // Fills the modal page completely and confirms with BitBtn1. The dialog must be in Add New mode,
  // the one it opens in; in another mode the same button would do something else.
  static void AddModal(TAnalysisSettingForm* d, const QString& tag) {
    d->PageControl1->setCurrentIndex(AnalysisSettingPages::kModal);
    d->LabeledEdit17->setText(tag);
    d->LabeledEdit1->setText("4");
    d->LabeledEdit2->setText("1");
    d->LabeledEdit3->setText("2");
    d->LabeledEdit4->setText("0.05");
    d->LabeledEdit5->setText("0.05");
    d->BitBtn1->click();
  }
  // The "GUI_Analysis" lines of the saved project.
  static std::vector<std::string> SavedAnalysisLines() {
    // Goes through a real save into a temporary folder, so the result shows what reaches the
    // project file and not just what the dialog displays. The lines keep the file's order, and
    // only those that begin with the keyword count.
    TempFolder folder("analysis_form");
    std::istringstream in(SaveProjectText(folder / "frame.ipt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
      if (line.rfind("GUI_Analysis", 0) == 0) lines.push_back(line);
    return lines;
  }
};

}  // namespace

TEST_F(TAnalysisSettingFormTest, OpensFromTheMenuAndTheToolButton) {
  ASSERT_NE(form->AnalysisSetting1, nullptr);
  EXPECT_TRUE(form->AnalysisSetting1->isEnabled());
  EXPECT_EQ(form->AnalysisSetting1->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A));
  EXPECT_TRUE(form->DefineAnalysisButton->isEnabled());
  // Set before opening, because the dialog takes its title field and its checked code button from
  // the session state: title "Frame A" appears in Edit1 and the value 2 checks the button with id
  // 2.
  ModelSession::Instance()->state.title = "Frame A";
  ModelSession::Instance()->state.geometricNL = 2;
  TAnalysisSettingForm* dialog = Open(form->AnalysisSetting1);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(form->AnalysisSettingForm, dialog);
  EXPECT_EQ(dialog->windowTitle(), "Set Analysis Options");
  EXPECT_FALSE(dialog->isModal());
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->size(), QSize(855, 680));
  EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(dialog->Edit1->text(), "Frame A");
  EXPECT_TRUE(dialog->codeButtons->button(2)->isChecked());
  EXPECT_FALSE(dialog->Button1->isEnabled());
  EXPECT_FALSE(dialog->Edit1->isEnabled());
  EXPECT_EQ(dialog->Label5->text(), "?");
  const QStringList tabs = {"1.Modal", "2.Nonlinear Static", "3.Nonlinear Dynamic", "4.Load Control",
                            "5.Disp. Control"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(dialog->PageControl1->tabText(i), tabs[i]);
  EXPECT_EQ(dialog->ComboBox4->currentText(), "UX");
  EXPECT_EQ(dialog->LabeledEdit16->text(), "");
  EXPECT_EQ(dialog->fileEdits[0]->text(), "none");
  // Number fields keep what is typed (OK and the add buttons read it); tag
  // fields lose their blanks.
  dialog->LabeledEdit1->setText("-");
  EXPECT_EQ(dialog->LabeledEdit1->text(), "-");
  dialog->LabeledEdit19->setText("abc");
  EXPECT_EQ(dialog->LabeledEdit19->text(), "abc");
  dialog->LabeledEdit21->setText("abc");
  EXPECT_EQ(dialog->LabeledEdit21->text(), "abc");
  dialog->LabeledEdit17->setText("M 1");
  EXPECT_EQ(dialog->LabeledEdit17->text(), "M1");
  // Exactly one notice is expected, and it belongs to the blank in "M 1". The "-" and "abc" set in
  // the number fields before it must therefore have raised none.
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Incorrect Format"});
  user.Reset();
  dialog->close();
  // A deferred delete runs only when posted events are sent, so it is sent here to have the closed
  // dialog gone before the form's pointer is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(form->AnalysisSettingForm, nullptr);

  TAnalysisSettingForm* second = Open(form->DefineAnalysisButton);
  ASSERT_NE(second, nullptr);
  second->close();
}

TEST_F(TAnalysisSettingFormTest, AddCopyEditMoveAndDeleteThroughTheWidgets) {
  // Must come before the dialog opens: the combination box is expected to offer DL at once.
  LoadCaseFactory::Instance()->AddLoadCase("DL");
  TAnalysisSettingForm* d = Open(form->AnalysisSetting1);
  ASSERT_NE(d, nullptr);
  // A gravity analysis DL 1 through the combination editor.
  d->PageControl1->setCurrentIndex(AnalysisSettingPages::kGravity);
  EXPECT_EQ(d->ComboBox1->currentText(), "DL");
  EXPECT_EQ(d->LabeledEdit19->text(), "1.0");
  d->BitBtn5->click();
  EXPECT_EQ(ListTexts(d->ListBox2), QStringList{"DL"});
  // The same factor is written in two ways: "1." in the combination's list and "1.0 * DL" in
  // Label5 once the analysis is added.
  EXPECT_EQ(ListTexts(d->ListBox3), QStringList{"1."});
  d->LabeledEdit20->setText("G");
  d->BitBtn1->click();
  EXPECT_EQ(d->Label5->text(), "1.0 * DL");
  AddModal(d, "M");
  // M was added second but stands first, ahead of the gravity analysis. The row numbers used from
  // here on rely on this order.
  EXPECT_EQ(ListTexts(d->CheckListBox1), (QStringList{"M", "G"}));
  EXPECT_EQ(user.Confirmations(), (std::vector<std::string>(2, "Add New Analysis")));

  // Copy G: G_1 at the end.
  Mode(d, AnalysisSettingPages::kAddCopy);
  // Row 1 is G in the list M, G. The copy gets the proposed tag G_1, and the tab of the modal page
  // is hidden while a gravity analysis is loaded.
  DoubleClick(d, 1);
  EXPECT_EQ(d->LabeledEdit20->text(), "G_1");
  EXPECT_FALSE(d->PageControl1->isTabVisible(AnalysisSettingPages::kModal));
  d->BitBtn1->click();
  EXPECT_EQ(ListTexts(d->CheckListBox1), (QStringList{"M", "G", "G_1"}));

  // Edit M: fewer modes, disabled.
  Mode(d, AnalysisSettingPages::kEditShow);
  EXPECT_TRUE(d->Button1->isEnabled());
  DoubleClick(d, 0);
  EXPECT_EQ(d->LabeledEdit1->text(), "4");
  d->LabeledEdit1->setText("3");
  d->CheckBox3->setChecked(false);
  d->BitBtn1->click();
  // The tick in the list mirrors the analysis's enabled flag, which CheckBox3 turned off in this
  // edit.
  EXPECT_EQ(d->CheckListBox1->item(0)->checkState(), Qt::Unchecked);
  // A tick by hand changes nothing.
  d->CheckListBox1->item(0)->setCheckState(Qt::Checked);
  EXPECT_EQ(d->CheckListBox1->item(0)->checkState(), Qt::Unchecked);
  // The command in the queue is checked too, so a tick that was only redrawn as unchecked while
  // the flag changed would still fail.
  EXPECT_FALSE(AnalysisFactory::Instance()->Queue()[0]->enabled);

  // Move M down twice: G, G_1, M.
  DoubleClick(d, 0);
  // Each press moves the loaded analysis one place: M, G, G_1 becomes G, M, G_1 and then G, G_1,
  // M. The current row has to follow M to 2, or the second press would move another line.
  d->SpeedButton_Dwn->click();
  d->SpeedButton_Dwn->click();
  EXPECT_EQ(ListTexts(d->CheckListBox1), (QStringList{"G", "G_1", "M"}));
  EXPECT_EQ(d->CheckListBox1->currentRow(), 2);

  // Delete G.
  Mode(d, AnalysisSettingPages::kDelete);
  // After the moves row 0 is G, no longer M.
  DoubleClick(d, 0);
  d->BitBtn1->click();
  EXPECT_EQ(ListTexts(d->CheckListBox1), (QStringList{"G_1", "M"}));
  EXPECT_EQ(user.Confirmations().back(), "Remove the analysis? ");
  // Sums up the whole sequence in the file: the copy kept DL with factor 1, and M carries the
  // edited 3 modes and OFF, in the order left by the moves.
  EXPECT_EQ(SavedAnalysisLines(), (std::vector<std::string>{"GUI_Analysis  Gravity  G_1  DL  1  ON",
                                                             "GUI_Analysis  ModeShape  M  3  1  2  0.05  0.05  OFF"}));
  d->close();
}

TEST_F(TAnalysisSettingFormTest, EveryDefinedLoadCaseJoinsACombinationByNameAndByAll) {
  // "0" is a name the load-case dialog accepts and project files carry.
  for (const char* name : {"0", "DL", "W-1"}) LoadCaseFactory::Instance()->AddLoadCase(name);
  TAnalysisSettingForm* d = Open(form->AnalysisSetting1);
  ASSERT_NE(d, nullptr);
  // The three combination pages have the same kinds of widgets under different names; this table
  // lets one loop run the same cases on each.
  struct Page {
    int index;
    QComboBox* box;
    QLineEdit* factor;
    QPushButton* add;
    QListWidget* names;
  } pages[] = {{AnalysisSettingPages::kGravity, d->ComboBox1, d->LabeledEdit19, d->BitBtn5, d->ListBox2},
               {AnalysisSettingPages::kLoadControl, d->ComboBox2, d->LabeledEdit21, d->BitBtn8, d->ListBox4},
               {AnalysisSettingPages::kDispControl, d->ComboBox3, d->LabeledEdit24, d->BitBtn11, d->ListBox6}};
  // A text typed as load case name, and whether the add button takes it. Names with a blank, "!"
  // or "<" are refused.
  struct Case {
    const char* typed;
    bool added;
  } cases[] = {
      {"0", true},  {"DL", true},          {"W-1", true},
      {"LL", true},  // no such case yet: the dialog does not ask for one
      {"L L", false}, {"Undefined!", false}, {"<x", false},
  };
  for (const Page& page : pages) {
    d->PageControl1->setCurrentIndex(page.index);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(page.index) + " " + c.typed);
      // Clears the record so that the notices counted below come from this case alone.
      user.Reset();
      page.box->lineEdit()->selectAll();
      // Typed over the selected text key by key, so the box's line edit handles the input as it
      // would a user's; setting the text directly would skip that.
      QTest::keyClicks(page.box->lineEdit(), c.typed);
      page.factor->setText("1.5");
      QTest::mouseClick(page.add, Qt::LeftButton);
      EXPECT_EQ(ListTexts(page.names).contains(c.typed), c.added);
      // A refused name is named with the field.
      if (c.added) {
        EXPECT_TRUE(user.Notices().empty());
      } else {
        ASSERT_EQ(user.Notices().size(), 1u);
        // Compares only the start of the notice, up to the blank after the quoted name; the
        // wording that follows is left open.
        EXPECT_EQ(user.Notices()[0].rfind(std::string("Invalid Tag! The Load Case \"") + c.typed + "\" ", 0), 0u)
            << user.Notices()[0];
      }
    }
    // The names were added as 0, DL, W-1, LL but are listed in sorted order, and none of the
    // refused ones is among them.
    EXPECT_EQ(ListTexts(page.names), (QStringList{"0", "DL", "LL", "W-1"}));
  }

  // "ALL" on the gravity page gives every listed case, "0" among them.
  d->PageControl1->setCurrentIndex(AnalysisSettingPages::kGravity);
  // The gravity page still holds 0, DL, LL and W-1 with factor 1.5 from the loop. BitBtn6 is
  // pressed for DL and for LL before "ALL" is added with factor 2.
  d->ComboBox1->setCurrentText("DL");
  d->BitBtn6->click();
  d->ComboBox1->setCurrentText("LL");
  d->BitBtn6->click();
  d->ComboBox1->setCurrentText("ALL");
  d->LabeledEdit19->setText("2");
  d->BitBtn5->click();
  // LL is absent because it is not a defined load case. 0 and W-1 were already listed, yet each
  // appears once and with the new factor, so "ALL" makes no duplicates.
  EXPECT_EQ(ListTexts(d->ListBox2), (QStringList{"0", "DL", "W-1"}));
  EXPECT_EQ(ListTexts(d->ListBox3), (QStringList{"2.", "2.", "2."}));
  d->close();
}

TEST_F(TAnalysisSettingFormTest, CloseAllClosesTheDialog) {
  TAnalysisSettingForm* d = Open(form->AnalysisSetting1);
  ASSERT_NE(d, nullptr);
  // A QPointer turns null when its object is destroyed, so it tells a freed dialog from one that
  // is merely hidden.
  QPointer<TAnalysisSettingForm> alive(d);
  // Closing everything asks the user a question; the answer has to be scripted before the call.
  user.ScriptAnswers({true});
  ASSERT_TRUE(form->CloseAllExecute());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(alive);
  EXPECT_EQ(form->AnalysisSettingForm, nullptr);
}

TEST_F(TAnalysisSettingFormTest, LoadFromEigenFillsAlphaAndBetaOnlyFromAnExistingFile) {
  TempFolder folder("analysis_eigen");
  // The eigen file is looked for beside the project under its upper-case stem: frame.ipt leads to
  // FRAME.EIGEN in the same folder. The path must be set before Button3 is pressed.
  form->session.SetProjectPath((folder / "frame.ipt").string());
  TAnalysisSettingForm* d = Open(form->AnalysisSetting1);
  ASSERT_NE(d, nullptr);
  d->PageControl1->setCurrentIndex(AnalysisSettingPages::kDynamic);
  // A value other than the default 0, so the check below can tell that a failed load leaves the
  // field alone.
  d->LabeledEdit6->setText("0.1");
  d->Button3->click();
  EXPECT_EQ(user.Notices(), std::vector<std::string>{(folder / "FRAME.EIGEN").string() + "  does not exist!"});
  EXPECT_EQ(d->LabeledEdit6->text(), "0.1");
  EXPECT_EQ(d->LabeledEdit7->text(), "0");

  resultgen::Options o;
  o.stem = (folder / "FRAME").string();
  o.text = true;
  o.alpha = 0.005;
  o.beta = 2.5;
  std::string error;
  ASSERT_TRUE(resultgen::Generate(o, error)) << error;
  d->Button3->click();
  // Alpha 0.005 is shown in exponent form and beta 2.5 plainly; both replace what the fields held.
  EXPECT_EQ(d->LabeledEdit6->text(), "5.0000E-03");
  EXPECT_EQ(d->LabeledEdit7->text(), "2.5");
  // An Add without a step count is refused; with one the analysis takes the
  // exact damping values.
  d->LabeledEdit18->setText("EQ");
  d->BitBtn1->click();
  EXPECT_EQ(user.Notices().back(), "Please check your input data! The AnaSteps is empty.");
  d->LabeledEdit16->setText("200");
  d->BitBtn1->click();
  // A single EQ shows that the refused attempt added nothing and that the page kept its other
  // entries for the second one.
  EXPECT_EQ(ListTexts(d->CheckListBox1), QStringList{"EQ"});
  d->close();
}

namespace {

// The user clicks into the text of `box`, selects it and types `text`; the
// keys go to the widget that has the focus.
void TypeIntoBox(QComboBox* box, const QString& text) {
  // The dialog must be the active window, or no widget takes the focus. A failed assertion here
  // leaves only this helper; the calling test runs on.
  QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr);
  QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(focused, Qt::Key_Delete);
  QTest::keyClicks(focused, text);
}

}  // namespace

// A monitor node the model does not have, typed into the displacement
// page's "Node" box, is refused by the field's name on Add New, Add Copy and
// Edit: nothing is added and the analysis keeps its node. The model's own
// node is taken.
TEST_F(TAnalysisSettingFormTest, AMonitorNodeTheModelLacksIsRefusedByNameOnAddCopyAndEdit) {
  LoadCaseFactory::Instance()->AddLoadCase("WL");
  const QString node = QString::fromStdString(NodeDB::Instance()->FindOrAddNodeAt(0, 3, 0)->Name());
  // The pointer is kept after the command is handed to the factory, because the Edit step reads
  // MonitorNode from it to prove the stored analysis unchanged.
  auto* disp = new DispControlNLSAnalysisCommand();
  disp->SetTag("DISP1");
  disp->MonitorNode = node.toStdString();
  disp->DOF = "UX";
  disp->TotalDisp = 0.3f;
  disp->Steps = 10;
  AnalysisFactory::Instance()->AddAnalysisCommand(disp);
  TAnalysisSettingForm* d = Open(form->AnalysisSetting1);
  ASSERT_NE(d, nullptr);
  d->show();
  // TypeIntoBox sends its keys to the focused widget, so the test waits until the dialog is
  // active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(d));
  // Shared by Add New and Add Copy; Edit reports the same node in a notice with a different
  // beginning.
  const std::string added = "Please check your input data! The Monitor Node \"N99\" is no node of the model.";

  // Add New.
  d->PageControl1->setCurrentIndex(AnalysisSettingPages::kDispControl);
  d->LabeledEdit25->setText("D2");
  d->LabeledEdit26->setText("0.3");
  d->LabeledEdit27->setText("10");
  TypeIntoBox(d->ComboBox5, "N99");
  QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
  EXPECT_EQ(user.Confirmations(), std::vector<std::string>{"Add New Analysis"});
  EXPECT_EQ(user.Notices(), std::vector<std::string>{added});
  EXPECT_EQ(ListTexts(d->CheckListBox1), QStringList{"DISP1"});
  EXPECT_EQ(d->ComboBox5->currentText(), "N99");  // the page keeps what was typed

  // Add Copy.
  user.Reset();
  Mode(d, AnalysisSettingPages::kAddCopy);
  DoubleClick(d, 0);
  EXPECT_EQ(d->LabeledEdit25->text(), "DISP1_1");
  EXPECT_EQ(d->ComboBox5->currentText(), node);
  TypeIntoBox(d->ComboBox5, "N99");
  QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
  EXPECT_EQ(user.Confirmations(), std::vector<std::string>{"Add Copy of Analysis"});
  EXPECT_EQ(user.Notices(), std::vector<std::string>{added});
  EXPECT_EQ(ListTexts(d->CheckListBox1), QStringList{"DISP1"});

  // Edit.
  user.Reset();
  Mode(d, AnalysisSettingPages::kEditShow);
  DoubleClick(d, 0);
  TypeIntoBox(d->ComboBox5, "N99");
  QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
  EXPECT_EQ(user.Confirmations(), std::vector<std::string>{"Edit DISP1?"});
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"error: the Monitor Node \"N99\" is no node of the model."});
  // The refusal must come before anything is stored: the command still names the model's node, not
  // N99.
  EXPECT_EQ(disp->MonitorNode, node.toStdString());

  // The model's node: the copy is added.
  user.Reset();
  Mode(d, AnalysisSettingPages::kAddCopy);
  // The double click loads DISP1 afresh. Since the earlier copy was refused, the tag DISP1_1 is
  // still free and is proposed again.
  DoubleClick(d, 0);
  TypeIntoBox(d->ComboBox5, node);
  QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
  // The streamed front() is evaluated only if the expectation fails, that is, when there is at
  // least one notice to print.
  EXPECT_TRUE(user.Notices().empty()) << user.Notices().front();
  EXPECT_EQ(ListTexts(d->CheckListBox1), (QStringList{"DISP1", "DISP1_1"}));
  d->close();
}
