// File > Open and Save (F12) of the main window with files that editors
// save in other ways, under a window manager with the program's own boxes:
// a project file of carriage-return line ends or in UTF-16 opens as the
// model it holds and F12 saves that model; a file from which no model
// record is read opens, but F12 and Save as ask before they replace it,
// and Cancel leaves its bytes. A SAP2000 file of block names in small
// letters names the blocks the import does not read.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/QtUserPort.h"
#include "editing/ProjectFiles.h"
#include "files/ProjectFileWriter.h"
#include "files/ReadVORTAN.h"
#include "files/Sap2000FileReader.h"
#include "model/NodeDB.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "support/TextVariants.h"
#include "ui/BoxWatch.h"
#include "ui/MainFormFixture.h"
#include "ui/ShownMainForm.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::string>;

const char* const kQuickModel = "Quickly Initialize Model?";
const char* const kIncompleteRead = "The model was read incompletely. Saving replaces the file with what was read.";

class MainFormOpenTextFilesTest : public MainFormFixture {
 protected:
  void SetUp() override {
    if (!WindowManagerRunning()) GTEST_SKIP() << "needs a window manager (scripts/with-window-manager.sh)";
    MainFormFixture::SetUp();
    ProjectFileWriter::InstallProjectFileIO();
    ModelFileIO::InstallSap2000Reader(&importer);
    ASSERT_TRUE(ShowWithProgramBoxes(*form, port));
  }
  void TearDown() override {
    // The views ask before they close with a project open.
    if (form) form->session.projectClosed = true;
    MainFormFixture::TearDown();
  }

  // Runs `body` and answers the message boxes it opens as the user would:
  // Cancel on a box whose text is in `cancel`, OK on one whose text is in
  // `ok`, the default button on any other. Gives the text of each box, in
  // order.
  Texts Answer(const std::function<void()>& body, const std::set<std::string>& cancel = {},
               const std::set<std::string>& ok = {}) {
    Texts seen;
    WithBoxes<QMessageBox>(body, [&](QMessageBox* box) {
      const std::string text = box->text().toStdString();
      seen.push_back(text);
      QAbstractButton* button = cancel.count(text) ? box->button(QMessageBox::Cancel)
                                : ok.count(text)   ? box->button(QMessageBox::Ok)
                                                   : box->defaultButton();
      if (button)
        QTest::mouseClick(button, Qt::LeftButton);
      else
        box->reject();
    });
    return seen;
  }
  // File > Open of `file`; the quick model is declined.
  Texts Open(const fs::path& file) {
    openName = QString::fromStdString(file.string());
    return Answer([&] { form->DataRead->trigger(); }, {kQuickModel});
  }
  // F12 on the window, sent to the widget that has the keyboard.
  Texts PressF12(const std::set<std::string>& cancel = {}, const std::set<std::string>& ok = {}) {
    form->activateWindow();
    EXPECT_TRUE(WaitUntilActive(form.get()));
    QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
    return Answer([&] { QTest::keyClick(focused, Qt::Key_F12); }, cancel, ok);
  }
  void CloseAll() {
    Answer([&] { form->CloseAll->trigger(); });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(form->PlaneView);
  }

  std::unique_ptr<QtUserPort> port;
  Sap2000FileReader importer;
  TempFolder dir{"kelmir_ui_open_text"};
};

// The building of every record kind, as old Mac editors and Windows editors
// save it, opens as the same model as the file of LF line ends: the same
// boxes on Open, on F12 only the notice of the joint and the damper that
// get no solver line, and F12 writes the very bytes it writes for
// that file. A file of zero bytes, text that is no model and a UTF-32 file
// open without a model record: F12 and Save as onto the file ask first,
// Cancel leaves the file's bytes, OK replaces it.
TEST_F(MainFormOpenTextFilesTest, F12SavesTheModelOfAFileOfOtherLineEndsOrUtf16AndAsksBeforeReplacingAnyOther) {
  const Texts omissions = {
      "The solver does not get everything the model shows:\n"
      "1 joint without a property set (no solver line): J3\n"
      "1 damper without a damper law (no solver line): E9\n"
      "1 load- or displacement-controlled analysis whose cases carry no nodal loads (no solver line; it runs "
      "nodal loads only): A1"};
  const fs::path file = dir / "building.ipt";
  const std::string lf = Slurp(fs::path(KELMIR_FILES_TEST_DATA) / "every_record.ipt");
  Spit(file, lf);
  const Texts openedLf = Open(file);
  ASSERT_TRUE(form->PlaneView && form->View3D);
  EXPECT_EQ(PressF12(), omissions);
  const std::string saved = Slurp(file);
  ASSERT_NE(saved.find("Element  BeamColumn"), std::string::npos);
  CloseAll();

  for (const TextVariant& v : TextVariants(lf)) {
    SCOPED_TRACE(v.name);
    Spit(file, v.bytes);
    EXPECT_EQ(Open(file), openedLf);
    ASSERT_TRUE(form->PlaneView && form->View3D);
    EXPECT_FALSE(NodeDB::Instance()->IsEmpty());
    EXPECT_EQ(PressF12(), omissions);
    EXPECT_EQ(Slurp(file), saved);
    CloseAll();
  }

  const struct {
    const char* name;
    std::string bytes;
  } others[] = {
      {"zero bytes", std::string(4096, '\0')},
      {"text that is no model",
       "Notes on the building\nThe frame has two bays of 6 m.\nColumns are 40 by 40, beams 30 by 60.\n"},
      {"UTF-32", std::string("V\0\0\0O\0\0\0R\0\0\0\n\0\0\0k\0\0\0N\0\0\0\n\0\0\0", 28)},
  };
  for (const auto& c : others) {
    SCOPED_TRACE(c.name);
    Spit(file, c.bytes);
    const Texts opened = Open(file);
    ASSERT_TRUE(form->PlaneView && form->View3D);
    EXPECT_EQ(std::count(opened.begin(), opened.end(), ReadVORTAN::NoModelRecordNotice(file.string())), 1);
    // F12 asks; Cancel keeps the old bytes.
    EXPECT_EQ(PressF12({kIncompleteRead}), Texts{kIncompleteRead});
    EXPECT_EQ(Slurp(file), c.bytes);
    // So does Save as onto the same file.
    saveName = QString::fromStdString(file.string());
    EXPECT_EQ(Answer([&] { form->DataSave->trigger(); }, {kIncompleteRead}), Texts{kIncompleteRead});
    EXPECT_EQ(Slurp(file), c.bytes);
    // The default button (Cancel) keeps it too; OK replaces it with the
    // model as it is, and the next F12 asks nothing.
    EXPECT_EQ(PressF12(), Texts{kIncompleteRead});
    EXPECT_EQ(Slurp(file), c.bytes);
    EXPECT_EQ(PressF12({}, {kIncompleteRead}), Texts{kIncompleteRead});
    EXPECT_EQ(Slurp(file).substr(0, 7), "VORTAN\n");
    EXPECT_TRUE(PressF12().empty());
    CloseAll();
  }
}

// A SAP2000 file whose block names are in small letters imports nothing of
// its blocks; the import's report names each block with its lines and says
// that block names are matched in capitals.
TEST_F(MainFormOpenTextFilesTest, OpenOfASap2000FileInSmallLettersNamesTheBlocksItDidNotRead) {
  const fs::path file = dir / "frame.s2k";
  Spit(file,
       "; a frame with its block names in small letters\n"
       "system\n  DOF=UX,UY,UZ  LENGTH=M  FORCE=KN\n\n"
       "joint\n  1  X=0  Y=0  Z=0\n  2  X=0  Y=0  Z=4\n  3  X=6  Y=0  Z=4\n\n"
       "restraint\n  ADD=1  DOF=U1,U2,U3,R1,R2,R3\n\n"
       "material\n  NAME=STEEL  IDES=S\n    T=0  E=29000  U=.3  A=6.5E-06  FY=36\n\n"
       "frame\n  7  J=1,2  SEC=W1\n  8  J=2,3  SEC=W1\n\n"
       "END\n");
  const Texts opened = Open(file);
  ASSERT_TRUE(form->PlaneView && form->View3D);
  EXPECT_TRUE(NodeDB::Instance()->IsEmpty());
  const std::string report =
      "Some records of this file were not read into the model or are not kept when it is saved:\n"
      "9 lines in 5 blocks that the import does not read:\n"
      "  system (1 line)\n"
      "  joint (3 lines)\n"
      "  restraint (1 line)\n"
      "  material (2 lines)\n"
      "  frame (2 lines)\n"
      "Block names are matched in capitals: a block named system is read only when it is named SYSTEM.";
  EXPECT_EQ(std::count(opened.begin(), opened.end(), report), 1) << [&] {
    std::string all;
    for (const std::string& t : opened) all += t + "\n----\n";
    return all;
  }();
}

}  // namespace
