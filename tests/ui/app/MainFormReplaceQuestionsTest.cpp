// F12 of the main window over a project file that should not be replaced
// without a word, under a window manager with the program's own boxes: a
// file that was cut short (no STOP line) and one that another program
// changed since it was opened or saved. The question comes first, and a
// blind Return on it (Cancel is its default button) keeps the file.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QPushButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "app/QtUserPort.h"
#include "editing/ProjectFiles.h"
#include "files/ProjectFileWriter.h"
#include "files/Sap2000FileReader.h"
#include "support/EveryRecordOpenNotice.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "ui/BoxWatch.h"
#include "ui/MainFormFixture.h"
#include "ui/ShownMainForm.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::string>;

const char* const kQuickModel = "Quickly Initialize Model?";

// The one notice every save of the building gives: its joint without a
// property set, its damper without a damper law and its displacement-
// controlled analysis of a case without nodal loads get no solver line; the
// building cut before its joint lines lacks the joint.
const std::string kOmissions =
    "The solver does not get everything the model shows:\n"
    "1 joint without a property set (no solver line): J3\n"
    "1 damper without a damper law (no solver line): E9\n"
    "1 load- or displacement-controlled analysis whose cases carry no nodal loads (no solver line; it runs "
    "nodal loads only): A1";
const std::string kCutOmissions =
    "The solver does not get everything the model shows:\n"
    "1 damper without a damper law (no solver line): E9\n"
    "1 load- or displacement-controlled analysis whose cases carry no nodal loads (no solver line; it runs "
    "nodal loads only): A1";

class MainFormReplaceQuestionsTest : public MainFormFixture {
 protected:
  void SetUp() override {
    if (!WindowManagerRunning()) GTEST_SKIP() << "needs a window manager (scripts/with-window-manager.sh)";
    MainFormFixture::SetUp();
    ProjectFileWriter::InstallProjectFileIO();
    ASSERT_TRUE(ShowWithProgramBoxes(*form, port));
  }
  void TearDown() override {
    if (form) form->session.projectClosed = true;
    MainFormFixture::TearDown();
  }

  enum class Way { kDefault, kReturn, kOk };
  // Runs `body` and answers each message box: Cancel on a box whose text is
  // in `cancel`; otherwise as `way` says: its default button clicked, a
  // Return pressed on the widget that has the focus once the box is
  // active, or OK. Gives the text of each box, in order.
  Texts Answer(const std::function<void()>& body, Way way, const std::set<std::string>& cancel = {}) {
    Texts seen;
    WithBoxes<QMessageBox>(body, [&](QMessageBox* box) {
      const std::string text = box->text().toStdString();
      seen.push_back(text);
      if (cancel.count(text)) {
        QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
        return;
      }
      switch (way) {
        case Way::kReturn: {
          EXPECT_TRUE(QTest::qWaitForWindowActive(box));
          QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : box;
          QTest::keyClick(focused, Qt::Key_Return);
          break;
        }
        case Way::kOk:
          if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
            QTest::mouseClick(ok, Qt::LeftButton);
            break;
          }
          [[fallthrough]];
        case Way::kDefault:
          QTest::mouseClick(box->defaultButton(), Qt::LeftButton);
          break;
      }
      if (box->isVisible()) box->reject();
    });
    return seen;
  }
  Texts Open(const fs::path& file) {
    openName = QString::fromStdString(file.string());
    return Answer([&] { form->DataRead->trigger(); }, Way::kDefault, {kQuickModel});
  }
  Texts PressF12(Way way) {
    form->activateWindow();
    EXPECT_TRUE(WaitUntilActive(form.get()));
    QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
    return Answer([&] { QTest::keyClick(focused, Qt::Key_F12); }, way);
  }

  std::unique_ptr<QtUserPort> port;
  TempFolder dir{"kelmir_ui_replace"};
};

// A file cut short opens and names the cut; F12 asks before it replaces the
// file, and a blind Return keeps the file as it was. OK replaces it.
TEST_F(MainFormReplaceQuestionsTest, ABlindReturnOnTheIncompleteReadQuestionKeepsACutFile) {
  const fs::path file = dir / "building.ipt";
  const std::string whole = Slurp(fs::path(KELMIR_FILES_TEST_DATA) / "every_record.ipt");
  const std::string cut = whole.substr(0, whole.find("GUI_Element  Joint"));
  Spit(file, cut);
  const Texts opened = Open(file);
  ASSERT_TRUE(form->PlaneView && form->View3D);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].find("it has no STOP line, so it was cut short"), std::string::npos) << opened[0];

  EXPECT_EQ(PressF12(Way::kReturn), Texts{kReadIncompletelyQuestion});
  EXPECT_EQ(Slurp(file), cut);
  EXPECT_EQ(PressF12(Way::kOk), (Texts{kReadIncompletelyQuestion, kCutOmissions}));
  EXPECT_NE(Slurp(file).find("\nSTOP"), std::string::npos);
  EXPECT_EQ(PressF12(Way::kReturn), Texts{kCutOmissions});
}

// A saved building whose damper lost its "GUI_Element" line by another
// hand: the damper's solver lines stay in the file, but a save would not
// write them again. The Open's one box names them, and a blind Return on
// F12's question keeps the file.
TEST_F(MainFormReplaceQuestionsTest, SolverLinesWithoutTheirGuiLineAreNamedAndF12AsksFirst) {
  const fs::path file = dir / "building.ipt";
  std::string text = Slurp(fs::path(KELMIR_FILES_TEST_DATA) / "every_record_saved.ipt");
  const std::string damperLine = "GUI_Element  VD_Element  E7 N1 N4 V1  0 EG1  0  \n";
  ASSERT_NE(text.find(damperLine), std::string::npos);
  text.erase(text.find(damperLine), damperLine.size());
  Spit(file, text);
  const Texts opened = Open(file);
  ASSERT_TRUE(form->PlaneView && form->View3D);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_NE(opened[0].find("damper solver lines without their GUI_Element line"), std::string::npos) << opened[0];
  EXPECT_EQ(PressF12(Way::kReturn), Texts{kReadIncompletelyQuestion});
  EXPECT_EQ(Slurp(file), text);
}

// A corner of the floor area raised in a building without solver lines: the
// Open's one box names the area whose loads reach no beam, and the analysis
// the solver gets no line of; every line of the file is saved again, so F12
// asks nothing and names the area among what the solver does not get.
TEST_F(MainFormReplaceQuestionsTest, AnAreaWhoseLoadsReachNoBeamIsNamedAtOpenAndAtSave) {
  const fs::path file = dir / "building.ipt";
  std::string text = Slurp(fs::path(KELMIR_FILES_TEST_DATA) / "every_record.ipt");
  const std::string corner = "Node  N6  0  3  4";
  ASSERT_NE(text.find(corner), std::string::npos);
  text.replace(text.find(corner), corner.size(), "Node  N6  0  3.3  4");
  Spit(file, text);
  const Texts opened = Open(file);
  ASSERT_TRUE(form->PlaneView && form->View3D);
  ASSERT_EQ(opened, Texts{"1 AREA whose loads reach no beam (no beam-column level with the corners): A_1. The "
                          "solver does not get these loads: give the AREA beams level with its corners, or spread "
                          "the loads by nodal load.\n\n" +
                          std::string(kEveryRecordOpenNotice)});
  const Texts saved = PressF12(Way::kReturn);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].rfind("The solver does not get everything the model shows:\n", 0), 0u) << saved[0];
  EXPECT_NE(saved[0].find("1 AREA whose loads reach no beam (no beam-column level with its corners): A_1"),
            std::string::npos)
      << saved[0];
  EXPECT_NE(Slurp(file).find("GUI_AREA_LOAD  A_1  DL  2"), std::string::npos);
}

// Another program changes the file after it was opened, and again after it
// was saved: F12 asks each time, a blind Return keeps the other program's
// bytes, OK replaces them; a file nobody changed is saved without a word.
TEST_F(MainFormReplaceQuestionsTest, F12AsksBeforeItReplacesAFileAnotherProgramChanged) {
  const fs::path file = dir / "building.ipt";
  Spit(file, Slurp(fs::path(KELMIR_FILES_TEST_DATA) / "every_record.ipt"));
  ASSERT_EQ(Open(file), Texts{kEveryRecordOpenNotice});
  EXPECT_EQ(PressF12(Way::kReturn), Texts{kOmissions});
  const std::string saved = Slurp(file);

  const std::string other = saved + "% a note another program added\n";
  Spit(file, other);
  const Texts asked = {ChangedOnDiskQuestion(file.string())};
  EXPECT_EQ(PressF12(Way::kReturn), asked);
  EXPECT_EQ(Slurp(file), other);
  EXPECT_EQ(PressF12(Way::kOk), (Texts{asked[0], kOmissions}));
  EXPECT_EQ(Slurp(file), saved);
  EXPECT_EQ(PressF12(Way::kReturn), Texts{kOmissions});

  // The same length, written anew by another program (a save through a
  // file of its own put in place).
  std::string same = saved;
  same[same.find("Every record kind")] = 'e';
  const fs::path elsewhere = dir / "other.tmp";
  Spit(elsewhere, same);
  fs::rename(elsewhere, file);
  EXPECT_EQ(PressF12(Way::kReturn), asked);
  EXPECT_EQ(Slurp(file), same);
}

// An imported SAP2000 file is never written: Save as under the name of the
// project it becomes (the file name with ".ipt") replaces nothing, so the
// "read incompletely" question is not asked and a blind Return on what the
// save shows leaves the project written and the imported file as it was.
TEST_F(MainFormReplaceQuestionsTest, SaveAsOfAnImportUnderItsOwnNameAsksNothingAndSaves) {
  Sap2000FileReader importer;
  ModelFileIO::InstallSap2000Reader(&importer);
  const fs::path s2k = dir / "frame.s2k";
  fs::copy_file(fs::path(KELMIR_FILES_TEST_DATA) / "two_bay_frame.s2k", s2k);
  const std::string original = Slurp(s2k);
  const Texts opened = Open(s2k);
  ASSERT_TRUE(form->PlaneView && form->View3D);
  // The import brings the loads in as nothing, and says so.
  ASSERT_EQ(opened.size(), 1u);
  const fs::path project = dir / "frame.ipt";
  ASSERT_EQ(form->session.projectPath, project.string());
  ASSERT_FALSE(fs::exists(project));

  saveName = QString::fromStdString(project.string());
  const Texts seen = Answer([&] { form->DataSave->trigger(); }, Way::kReturn);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), std::string(kReadIncompletelyQuestion)), 0);
  ASSERT_TRUE(fs::exists(project));
  EXPECT_NE(Slurp(project).find("\nSTOP"), std::string::npos);
  EXPECT_EQ(Slurp(s2k), original);
  EXPECT_EQ(form->session.projectPath, project.string());
  EXPECT_TRUE(form->session.importedFrom.empty());
}

// Another program rewrites the opened file in place: the same file, the same
// size, one letter changed. Only its modification time tells, and F12 asks
// before it replaces the other program's bytes; a blind Return keeps them.
TEST_F(MainFormReplaceQuestionsTest, F12AsksAfterASameSizeRewriteInPlace) {
  const fs::path file = dir / "building.ipt";
  const std::string original = Slurp(fs::path(KELMIR_FILES_TEST_DATA) / "every_record.ipt");
  Spit(file, original);
  ASSERT_EQ(Open(file), Texts{kEveryRecordOpenNotice});
  struct stat opened {};
  ASSERT_EQ(::stat(file.c_str(), &opened), 0);
  const fs::file_time_type openedTime = fs::last_write_time(file);

  std::string edited = original;
  ASSERT_NE(edited.find("Every record kind"), std::string::npos);
  edited[edited.find("Every record kind")] = 'e';
  {
    std::fstream inPlace(file, std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(inPlace);
    inPlace.write(edited.data(), static_cast<std::streamsize>(edited.size()));
  }
  // The file system's clock ticks coarsely and may not have moved since
  // the Open: the edit is dated a second later, as a later edit is.
  fs::last_write_time(file, openedTime + std::chrono::seconds(1));
  struct stat rewritten {};
  ASSERT_EQ(::stat(file.c_str(), &rewritten), 0);
  ASSERT_EQ(rewritten.st_ino, opened.st_ino);
  ASSERT_EQ(rewritten.st_dev, opened.st_dev);
  ASSERT_EQ(rewritten.st_size, opened.st_size);
  ASSERT_EQ(Slurp(file), edited);

  const Texts asked = {ChangedOnDiskQuestion(file.string())};
  EXPECT_EQ(PressF12(Way::kReturn), asked);
  EXPECT_EQ(Slurp(file), edited);
  EXPECT_EQ(PressF12(Way::kOk), (Texts{asked[0], kOmissions}));
  // OK replaces them with the model as it was opened.
  EXPECT_NE(Slurp(file), edited);
  EXPECT_EQ(PressF12(Way::kReturn), Texts{kOmissions});
}

}  // namespace
