// Close All and Exit offer to save a model that changed since it was opened
// or last saved (Save, Discard, Cancel); a model as it was read closes with
// the questions it always had.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "analysis/TOutputSettingForm.h"
#include "dialogs/TGridForm.h"
#include "editing/FileSystem.h"
#include "files/ProjectFileWriter.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "support/RenameFails.h"
#include "support/TempFolder.h"
#include "ui/MainFormFixture.h"
#include "ui/MenuItems.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

namespace {

using Answer = UserPort::SaveAnswer;

// Beam E2 is the part the tests delete and look for again. The search text is " E2 " with a space
// on each side, so it matches the tag of the Element line whether or not the rest of the file was
// rewritten.
const char* const kFrame =
    "VORTAN\n"
    "Frame\n"
    "kN\n"
    "m\n"
    "ControlData    GeometricNL  1\n"
    "GUI_GRID  XDIR  0  6\n"
    "GUI_GRID  YDIR  0  3\n"
    "GUI_GRID  ZDIR  0  4\n"
    "Node  N1  0  0  0\n"
    "Node  N2  0  3  0\n"
    "Node  N3  6  3  0\n"
    "Material  Elastic  M1  2e8  0.3\n"
    "GUI_Section  RECTANGULAR_SECTION  R1  M1 M1 M1 M1 M1 M1 M1 M1 M1  0  0.4  0.3\n"
    "Element  BeamColumn  E1  N1  N2  R1  0  0  0  0  0  0  0  0\n"
    "Element  BeamColumn  E2  N2  N3  R1  0  0  0  0  0  0  0  0\n"
    "STOP\n";

// Compared as a whole text, so a change of wording in the program must be made here too.
const char* const kSaveFirst = "Save the changes to the model before closing?";

class MainFormCloseUnsavedTest : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    ProjectFileWriter::InstallProjectFileIO();
    project = folder.Write("frame.ipt", kFrame);
  }
  // A test may install a local RenameFails object; clearing the pointer here keeps it from
  // outliving that object.
  void TearDown() override {
    FileSystem::Install(nullptr);
    MainFormFixture::TearDown();
  }
  // Takes the text on disk as the baseline for later comparisons. A failed ASSERT here leaves only
  // this helper, and the calling test goes on.
  void Open() {
    openName = QString::fromStdString(project);
    form->DataRead->trigger();
    ASSERT_TRUE(form->PlaneView && form->View3D);
    saved = Slurp(project);
  }

 public:
  // A change made through a dialog, which records no edit command: the
  // node output interval of the output settings.
  void ChangeOutputSettings() {
    form->OutputSetting->trigger();
    TOutputSettingForm* dialog = form->findChild<TOutputSettingForm*>();
    ASSERT_NE(dialog, nullptr);
    dialog->Edit_NodeIntv->setText("7");
    dialog->BitBtn1->click();
    // A closed dialog that waits for deferred deletion is still a child of the form. Deleting it
    // now keeps findChild from returning it when the next case opens the settings again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // A change made by an edit command: the beam E2 deleted with the tool
  // button.
  void DeleteBeam() {
    LineElement* beam = ElementDB::Instance()->FindLineElement("E2");
    ASSERT_NE(beam, nullptr);
    // The selection is set directly, without a mouse pick, so the plane's own selection has to be
    // updated from it before Delete runs.
    form->selection.whole.lineElements = {beam};
    form->UpdatePlaneSelection();
    user.ScriptAnswers({true});
    ToolAction(*form, "Delete")->trigger();
    ASSERT_FALSE(ElementDB::Instance()->IsListed(beam));
    // Drops the question asked by Delete, so that a test which closes next sees only the questions
    // of closing.
    user.Reset();
  }
 protected:
  // A project counts as open while both of its views exist.
  bool Open_() const { return form->PlaneView && form->View3D; }

  TempFolder folder{"kelmir-close-unsaved"};
  std::string project;
  std::string saved;
};

}  // namespace

TEST_F(MainFormCloseUnsavedTest, AModelAsItWasReadClosesWithoutTheSaveQuestion) {
  Open();
  // Looking around changes nothing that is saved.
  ItemAt(MenuOf(*form, "View"), {"Horizontal"})->trigger();
  form->CloseAll->trigger();
  EXPECT_EQ(user.Confirmations(), std::vector<std::string>{"Close All?"});
  EXPECT_TRUE(user.SaveQuestions().empty());
  EXPECT_FALSE(Open_());
}

TEST_F(MainFormCloseUnsavedTest, CloseAllAfterAChangeAsksAndActsOnTheAnswer) {
  struct Case {
    const char* name;
    // The change methods are public because a pointer to a protected member cannot be formed
    // through the base class name inside a TEST_F body.
    void (MainFormCloseUnsavedTest::*change)();
    Answer answer;
    bool saveFails;
    bool closed;
    bool fileChanged;
  } cases[] = {
      {"dialog change, Cancel", &MainFormCloseUnsavedTest::ChangeOutputSettings, Answer::kCancel, false, false, false},
      {"dialog change, Discard", &MainFormCloseUnsavedTest::ChangeOutputSettings, Answer::kDiscard, false, true, false},
      {"dialog change, Save", &MainFormCloseUnsavedTest::ChangeOutputSettings, Answer::kSave, false, true, true},
      {"command, Save", &MainFormCloseUnsavedTest::DeleteBeam, Answer::kSave, false, true, true},
      {"command, Save fails", &MainFormCloseUnsavedTest::DeleteBeam, Answer::kSave, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one fixture and one file, and a case that saves leaves its change on disk,
    // so each starts by writing the original frame again.
    Spit(project, kFrame);
    Open();
    (this->*c.change)();
    user.Reset();
    RenameFails failing;
    if (c.saveFails) FileSystem::Install(&failing);
    user.ScriptSaveAnswers({c.answer});
    form->CloseAll->trigger();
    // Ends the simulated failure before the checks and before the project is closed below.
    FileSystem::Install(nullptr);
    EXPECT_EQ(user.Confirmations(), std::vector<std::string>{"Close All?"});
    EXPECT_EQ(user.SaveQuestions(), std::vector<std::string>{kSaveFirst});
    EXPECT_EQ(Open_(), !c.closed);
    // Cancel, Discard and a failed save must all leave the baseline text on disk.
    EXPECT_EQ(Slurp(project) != saved, c.fileChanged);
    if (c.saveFails) EXPECT_EQ(user.Notices().size(), 1u);
    if (c.fileChanged) {
      const std::string text = Slurp(project);
      // Both sides must agree: after "command, Save" E2 is gone and the change is DeleteBeam;
      // after "dialog change, Save" E2 is still there and the change is the other one.
      EXPECT_EQ(text.find(" E2 ") == std::string::npos,
                c.change == &MainFormCloseUnsavedTest::DeleteBeam);
    }
    // Cancel and the failed save leave the project open with its change; discarding it lets the
    // next case open from a closed state.
    if (Open_()) {
      user.Reset();
      user.ScriptSaveAnswers({Answer::kDiscard});
      form->CloseAll->trigger();
      ASSERT_FALSE(Open_());
    }
    user.Reset();
  }
}

TEST_F(MainFormCloseUnsavedTest, ASaveClearsTheChangeAndExitAsksOnlyAfterTheNextOne) {
  Open();
  ChangeOutputSettings();
  form->Save1->trigger();
  user.Reset();
  form->CloseAll->trigger();
  EXPECT_TRUE(user.SaveQuestions().empty());
  EXPECT_FALSE(Open_());

  // Exit (the window closed) with a change: Cancel keeps the program and the
  // project; Save writes the file and ends the program.
  Open();
  DeleteBeam();
  // Visibility is how the test tells whether the program ended, so the window must be shown first.
  form->show();
  user.ScriptSaveAnswers({Answer::kCancel});
  form->Exit1->trigger();
  EXPECT_EQ(user.Confirmations(), (std::vector<std::string>{"Do you want to close the project?", "Close All?"}));
  EXPECT_EQ(user.SaveQuestions(), std::vector<std::string>{kSaveFirst});
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(Open_());
  // The baseline was read again by the second Open, so it already holds the output interval 7
  // saved above.
  EXPECT_EQ(Slurp(project), saved);

  user.Reset();
  user.ScriptSaveAnswers({Answer::kSave});
  // The same deletion is still unsaved after Cancel, so the question must come a second time.
  form->Exit1->trigger();
  EXPECT_EQ(user.SaveQuestions(), std::vector<std::string>{kSaveFirst});
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(Slurp(project).find(" E2 "), std::string::npos);
}

TEST_F(MainFormCloseUnsavedTest, ANewModelNeverSavedIsOfferedSaveAs) {
  title = "New frame";
  form->NewModel1->trigger();
  TGridForm* grid = form->findChild<TGridForm*>();
  ASSERT_NE(grid, nullptr);
  grid->GridOnlyCheckBox->setChecked(true);
  ASSERT_TRUE(grid->BitBtn2Click());
  ASSERT_TRUE(Open_());
  user.Reset();
  // This model has no file yet, so the save needs a name to write to.
  saveName = QString::fromStdString((folder / "new.ipt").string());
  user.ScriptSaveAnswers({Answer::kSave});
  form->CloseAll->trigger();
  EXPECT_EQ(user.SaveQuestions(), std::vector<std::string>{kSaveFirst});
  EXPECT_FALSE(Open_());
  // With start position 0, rfind matches only at the beginning: 0 means the file starts with this
  // header and title.
  EXPECT_EQ(Slurp(folder / "new.ipt").rfind("VORTAN\nNew frame\n", 0), 0u);
}
