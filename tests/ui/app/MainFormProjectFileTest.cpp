#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QProcess>
#include <QRegularExpression>
#include <filesystem>
#include <sstream>

#include "editing/ProjectFiles.h"
#include "files/ModelSession.h"
#include "files/ProjectFileWriter.h"
#include "files/Sap2000FileReader.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/UnitControlCenter.h"
#include "properties/AnalysisFactory.h"
#include "properties/LoadCaseFactory.h"
#include "properties/OneStepNLSAnalysisCommand.h"
#include "properties/OutputSettings.h"
#include "support/ReadOnlyFolder.h"
#include "support/TestFiles.h"
#include "ui/MainFormFixture.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

namespace fs = std::filesystem;

namespace {

// A small project: a gravity analysis of case DL, one area of 6 x 4 at
// Y = 3 loaded with 2 in DL and distributed to its corners, no
// geometric matrix, output settings other than the defaults.
const char *const kFrame =
    "VORTAN\n"
    "Frame with an area\n"
    "kN\n"
    "m\n"
    "ControlData    GeometricNL  0\n"
    "GUI_Analysis  Gravity  G1  DL  1  ON\n"
    "GUI_GRID  XDIR  0  6\n"
    "GUI_GRID  YDIR  0  3\n"
    "GUI_GRID  ZDIR  0  4\n"
    "GUI_AREA_LOAD_ASSIGNED_TYPE  BY_NODAL_LOAD\n"
    "GUI_LoadCase  DL\n"
    "Node  N1  0  0  0\n"
    "Node  N2  6  0  0\n"
    "Node  N3  0  3  0\n"
    "Node  N4  6  3  0\n"
    "Node  N5  6  3  4\n"
    "Node  N6  0  3  4\n"
    "DOF  N1  -1 -1 -1 -1 -1 -1\n"
    "DOF  N2  -1 -1 -1 -1 -1 -1\n"
    "Material  Elastic  M1  2e8  0.3\n"
    "GUI_Section  RECTANGULAR_SECTION  R1  M1 M1 M1 M1 M1 M1 M1 M1 M1  0  0.4  "
    "0.3\n"
    "Element  BeamColumn  E1  N1  N3  R1  0  0  0  0  0  0  0  0\n"
    "Element  BeamColumn  E2  N3  N4  R1  0  0  0  0  0  0  0  0\n"
    "GUI_AREA  A_1  24  N3  N4  N5  N6\n"
    "GUI_AREA_LOAD  A_1  DL  2\n"
    "GUI_Output  OutFlag  3  4  5  1  0  6  7\n"
    "STOP\n";

// The main window with the project reader and writer that the program
// installs, and the SAP2000 importer.
class MainFormProjectFileTest : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    dir = MakeTempFolder("kelmir_project_ui");
    ProjectFileWriter::InstallProjectFileIO();
    ModelFileIO::InstallSap2000Reader(&importer);
  }
  void TearDown() override {
    RemoveTempFolder(dir);
    MainFormFixture::TearDown();
  }
  void Open(const std::string &name) {
    openName = QString::fromStdString((dir / name).string());
    form->DataReadExecute();
  }
  void CloseAll() {
    user.ScriptAnswers({true});
    ASSERT_TRUE(form->CloseAllExecute());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // What the core writer writes for `path` from the model as it is now.
  static std::string CoreBytes(const fs::path &path) {
    std::ostringstream os;
    ProjectFileWriter::Instance()->Write(os, path.string());
    return os.str();
  }
  static bool CaptionMatches(const QString &caption, const QString &prefix, const fs::path &path) {
    return QRegularExpression("^" + QRegularExpression::escape(prefix + QString::fromStdString(path.string())) +
                              R"(  \[[0-9.E+-]+ sec\.\]$)")
        .match(caption)
        .hasMatch();
  }

  fs::path dir;
  Sap2000FileReader importer;
};

TEST_F(MainFormProjectFileTest, OpenReadsProjectFilesOfAnyCaseAndTakesWhatWasRead) {
  for (const char *name : {"MODEL.IPT", "model.Ipt"}) {
    SCOPED_TRACE(name);
    user.Reset();
    Spit(dir / name, kFrame);
    Open(name);
    EXPECT_TRUE(user.Notices().empty()) << user.Notices().front();
    EXPECT_TRUE(user.Confirmations().empty());  // nodes were read: no quick generation
    EXPECT_TRUE(CaptionMatches(form->windowTitle(), "VORTAN - ", dir / name)) << form->windowTitle().toStdString();
    EXPECT_EQ(form->session.projectPath, (dir / name).string());
    EXPECT_EQ(NodeDB::Instance()->GetPrimaryNodes().size(), 6u);
    EXPECT_EQ(ElementDB::Instance()->GetLineElements().size(), 2u);
    EXPECT_EQ(ModelSession::Instance()->state.title, "Frame with an area");
    EXPECT_EQ(ModelSession::Instance()->state.geometricNL, 0);
    const OutputSettings *out = OutputSettings::Instance();
    EXPECT_EQ(out->nodeInterval, 3);
    EXPECT_EQ(out->elementInterval, 4);
    EXPECT_EQ(out->envelopeInterval, 5);
    EXPECT_EQ(out->nodeCode, 1);
    EXPECT_EQ(out->elementCode, 0);
    // The area-load mode of the file, its check marks, and the load spread
    // over the corners in that mode.
    EXPECT_EQ(form->session.areaLoadMode, kNodalLoadMode);
    EXPECT_TRUE(form->NodalLoad1->isChecked());
    EXPECT_FALSE(form->BeamSpanLoad1->isChecked());
    const Node *corner = NodeDB::Instance()->FindNode("N5");
    ASSERT_NE(corner, nullptr);
    ASSERT_EQ(corner->nodalLoads.count("GUI_AREA_LOAD_DL"), 1u);
    EXPECT_DOUBLE_EQ(corner->nodalLoads.at("GUI_AREA_LOAD_DL")[1], -12.0);
    // Units, grid display, views and the open project.
    EXPECT_EQ(form->UnitComboBox->currentText(), "kN-m");
    EXPECT_EQ(form->StatusText(3), "units: kN-m   ");
    EXPECT_TRUE(form->display.DisplayGrid);
    EXPECT_TRUE(form->PlaneView && form->View3D);
    EXPECT_FALSE(form->session.projectClosed);
    EXPECT_FALSE(ModelSession::Instance()->ReadIncompleteOrWithLosses());
    CloseAll();
  }
}

// File > Open of a project whose node has a word for a coordinate: the
// one report of the Open names the word and its record, the node stands
// where the reader always put it, and Save asks first, as after any
// incomplete read.
TEST_F(MainFormProjectFileTest, OpenNamesAWordThatIsNotANumberInItsOneReport) {
  std::string text = kFrame;
  const std::string node = "Node  N2  6  0  0\n";
  ASSERT_NE(text.find(node), std::string::npos);
  text.replace(text.find(node), node.size(), "Node  N2  6  0  abc\n");
  Spit(dir / "frame.ipt", text);
  openName = QString::fromStdString((dir / "frame.ipt").string());
  form->DataRead->trigger();
  ASSERT_TRUE(form->PlaneView);
  ASSERT_EQ(user.Notices().size(), 1u);
  EXPECT_EQ(user.Notices()[0],
            "Some records of this file were not read into the model or are not kept when it is saved:\n"
            "1 word that is not a number (read as the number they begin with, or as 0):\n"
            "  Node N2: \"abc\"");
  EXPECT_TRUE(ModelSession::Instance()->ReadIncompleteOrWithLosses());
  const Node *moved = NodeDB::Instance()->FindNode("N2");
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->Z(), 0.0f);
  EXPECT_EQ(NodeDB::Instance()->GetPrimaryNodes().size(), 6u);

  // Saving over the file asks first; "No" keeps it as it was.
  user.Reset();
  user.ScriptAnswers({false});
  form->Save1->trigger();
  ASSERT_EQ(user.Confirmations().size(), 1u);
  EXPECT_EQ(Slurp(dir / "frame.ipt"), text);
}

TEST_F(MainFormProjectFileTest, AnotherExtensionIsRefusedAndTheModelStays) {
  Spit(dir / "frame.ipt", kFrame);
  Open("frame.ipt");
  CloseAll();
  GridDB::Instance()->SetXZGrid(2, 5, 2, 5);
  user.Reset();
  Spit(dir / "model.txt", kFrame);
  Open("model.txt");
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"It is not Input File of VORTAN"});
  EXPECT_EQ(GridDB::Instance()->Lines(kPlaneX).size(), 3u);
  EXPECT_TRUE(NodeDB::Instance()->IsEmpty());
  EXPECT_FALSE(form->PlaneView);
  EXPECT_EQ(form->windowTitle(), "KELMIR");
}

TEST_F(MainFormProjectFileTest, TheFirstOpenMakesTheBackupCopyAndLaterOpensLeaveIt) {
  Spit(dir / "frame.ipt", kFrame);
  Open("frame.ipt");
  ASSERT_TRUE(fs::exists(dir / "frame.ipt_COPY"));
  EXPECT_EQ(Slurp(dir / "frame.ipt_COPY"), kFrame);
  // Saving changes the file; neither Save nor the next Open nor Reopen
  // touches the copy.
  ASSERT_TRUE(form->SpeedButton27Click());
  const std::string saved = Slurp(dir / "frame.ipt");
  CloseAll();
  Open("frame.ipt");
  EXPECT_EQ(Slurp(dir / "frame.ipt_COPY"), kFrame);
  CloseAll();
  form->session.SetProjectPath((dir / "frame.ipt").string());
  form->ReopenClick();
  EXPECT_TRUE(form->PlaneView);
  EXPECT_EQ(Slurp(dir / "frame.ipt_COPY"), kFrame);
  EXPECT_EQ(Slurp(dir / "frame.ipt"), saved);
}

TEST_F(MainFormProjectFileTest, GridLinesWithoutNodesOfferTheQuickModel) {
  Spit(dir / "grid.ipt",
       "VORTAN\nGrid only\nkgf\nm\nGUI_GRID  XDIR  0  6\nGUI_GRID  YDIR  0  3  "
       "6\nGUI_GRID  ZDIR  0  8\nSTOP\n");
  user.ScriptAnswers({true});
  Open("grid.ipt");
  ASSERT_EQ(user.Confirmations(), std::vector<std::string>{"Quickly Initialize Model?"});
  EXPECT_EQ(user.entries.back().title, "Please note!");
  EXPECT_EQ(ElementDB::Instance()->columns.size(), 8u);
  EXPECT_EQ(ElementDB::Instance()->beams.size(), 8u);
  EXPECT_EQ(NodeDB::Instance()->GetPrimaryNodes().size(), 12u);
  // The tolerances are reset after the question, with the scale of the views.
  EXPECT_EQ(form->UnitComboBox->currentText(), "kgf-m");
  EXPECT_TRUE(form->PlaneView && form->View3D);
  CloseAll();

  // Cancel keeps the grid without nodes.
  user.Reset();
  user.ScriptAnswers({false});
  Open("grid.ipt");
  EXPECT_EQ(user.Confirmations(), std::vector<std::string>{"Quickly Initialize Model?"});
  EXPECT_TRUE(NodeDB::Instance()->IsEmpty());
  EXPECT_TRUE(form->PlaneView);
}

TEST_F(MainFormProjectFileTest, UnitWordsOutsideTheTableAreSaidAndShown) {
  Spit(dir / "lbmm.ipt", "VORTAN\nOdd units\nlb\nmm\nNode  N1  0  0  0\nSTOP\n");
  Open("lbmm.ipt");
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"No this Unit type"});
  EXPECT_EQ(form->StatusText(3), "units: lb-mm   ");
  EXPECT_EQ(UnitControlCenter::Instance()->GetForceUnit()->GetName(), "lb");
  EXPECT_EQ(UnitControlCenter::Instance()->GetLengthUnit()->GetName(), "mm");
  // The grid step always leaves grid lines (0 and 10 where the nodes give
  // fewer than two): the display stays on; a node means no question.
  EXPECT_TRUE(form->display.DisplayGrid);
  EXPECT_TRUE(user.Confirmations().empty());
}

TEST_F(MainFormProjectFileTest, AReadFailingBeforeTheGridStepOpensWithoutGridOrQuestion) {
  Spit(dir / "broken.ipt",
       "VORTAN\nBroken\nkN\nm\nControlData    GeometricNL  "
       "x\nGUI_GRID  XDIR  0  6\nSTOP\n");
  Open("broken.ipt");
  ASSERT_TRUE(form->PlaneView && form->View3D);
  EXPECT_TRUE(GridDB::Instance()->IsEmpty());
  EXPECT_FALSE(form->display.DisplayGrid);
  EXPECT_TRUE(user.Confirmations().empty());
  EXPECT_TRUE(ModelSession::Instance()->ReadIncompleteOrWithLosses());
  EXPECT_EQ(form->StatusText(3), "units: kN-m   ");
  EXPECT_FALSE(form->session.projectClosed);
}

TEST_F(MainFormProjectFileTest, AFileThatCannotBeOpenedIsSaidOnceAndLeavesNoProject) {
  GridDB::Instance()->SetXZGrid(2, 5, 2, 5);
  Open("missing.ipt");
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Cannot open file sample "});
  EXPECT_TRUE(GridDB::Instance()->IsEmpty());
  EXPECT_EQ(form->windowTitle(), "KELMIR");
  EXPECT_TRUE(form->session.projectPath.empty());
  EXPECT_TRUE(form->session.projectClosed);
  EXPECT_FALSE(form->PlaneView);
}

TEST_F(MainFormProjectFileTest, SaveAsWritesTheCoreWritersBytesAndCaptionsThePath) {
  Spit(dir / "frame.ipt", kFrame);
  Open("frame.ipt");
  saveName = QString::fromStdString((dir / "copy").string());
  ASSERT_TRUE(form->DataSaveExecute());
  const fs::path file = dir / "copy.ipt";
  const std::string written = Slurp(file);
  EXPECT_EQ(written, CoreBytes(file));
  EXPECT_EQ(written.rfind("VORTAN\nFrame with an area\nkN\nm\nControlData    GeometricNL  0\n", 0), 0u);
  EXPECT_NE(written.find("GUI_Output  OutFlag  3  4  5  1  0  6  7"), std::string::npos);
  EXPECT_TRUE(CaptionMatches(form->windowTitle(), "KELMIR - ", file)) << form->windowTitle().toStdString();
  EXPECT_EQ(form->session.projectPath, file.string());
  EXPECT_EQ(form->session.resultStem, (dir / "copy").string());
  EXPECT_EQ(user.lastProgress, 100);
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_EQ(entry.path().string().find(".saving~"), std::string::npos) << entry.path();

  // Save writes the same bytes in place; reading them back and saving
  // again changes nothing.
  Spit(file, "changed");
  ASSERT_TRUE(form->SpeedButton27Click());
  EXPECT_EQ(Slurp(file), written);
  CloseAll();
  Open("copy.ipt");
  ASSERT_TRUE(form->SpeedButton27Click());
  EXPECT_EQ(Slurp(file), written);
}

TEST_F(MainFormProjectFileTest, SaveWithoutAProjectOrWithAViewClosedWritesNothing) {
  EXPECT_FALSE(form->SpeedButton27Click());
  EXPECT_FALSE(form->DataSaveExecute());  // no plane view
  EXPECT_TRUE(fs::is_empty(dir));

  Spit(dir / "frame.ipt", kFrame);
  Open("frame.ipt");
  Spit(dir / "frame.ipt", "kept");
  delete form->View3D->parentWidget();
  ASSERT_FALSE(form->View3D);
  EXPECT_FALSE(form->SpeedButton27Click());
  EXPECT_EQ(Slurp(dir / "frame.ipt"), "kept");
  // A project file deleted since it was opened is not written again.
  fs::remove(dir / "frame.ipt");
  EXPECT_FALSE(form->SpeedButton27Click());
  EXPECT_FALSE(fs::exists(dir / "frame.ipt"));
}

TEST_F(MainFormProjectFileTest, ASaveIntoAReadOnlyFolderIsReportedAndKeepsTheOldFile) {
  const fs::path sub = dir / "locked";
  fs::create_directories(sub);
  Spit(sub / "frame.ipt", kFrame);
  openName = QString::fromStdString((sub / "frame.ipt").string());
  form->DataReadExecute();
  ASSERT_TRUE(form->PlaneView);
  const QString caption = form->windowTitle();

  // A read-only folder (the super-user, who runs the tests, would write
  // anyway: the file system refuses for it).
  ReadOnlyFolder locked(sub.string());
  FileSystem::Install(&locked);
  user.Reset();
  EXPECT_FALSE(form->SpeedButton27Click());
  ASSERT_EQ(user.Notices().size(), 1u);
  EXPECT_NE(user.Notices()[0].find("not saved"), std::string::npos);
  EXPECT_EQ(Slurp(sub / "frame.ipt"), kFrame);

  saveName = QString::fromStdString((sub / "other.ipt").string());
  EXPECT_FALSE(form->DataSaveExecute());
  FileSystem::Install(nullptr);
  EXPECT_FALSE(fs::is_regular_file(sub / "other.ipt"));
  EXPECT_EQ(form->session.projectPath, (sub / "frame.ipt").string());
  EXPECT_EQ(form->windowTitle(), caption);
}

// The round-trip tool starts from the window's state: a file that does not
// name its area-load mode is distributed by beam spans by both, and both
// write the same file.
TEST_F(MainFormProjectFileTest, TheRoundTripToolWritesWhatOpenAndSaveWrite) {
  std::string text = kFrame;
  const std::string modeLine = "GUI_AREA_LOAD_ASSIGNED_TYPE  BY_NODAL_LOAD\n";
  text.erase(text.find(modeLine), modeLine.size());
  Spit(dir / "frame.ipt", text);
  Spit(dir / "source.ipt", text);
  Open("frame.ipt");
  ASSERT_TRUE(form->PlaneView);
  form->Save1->trigger();
  EXPECT_TRUE(user.Notices().empty()) << user.Notices().front();
  const std::string saved = Slurp(dir / "frame.ipt");
  EXPECT_NE(saved.find("GUI_AREA_LOAD_ASSIGNED_TYPE  BY_BEAN_SPAN_LOAD\n"), std::string::npos);
  EXPECT_NE(saved.find("GUI_AREA_LOAD_DL"), std::string::npos) << "the area load went to the beam";

  QProcess tool;
  tool.setWorkingDirectory(QString::fromStdString(dir.string()));
  tool.start(QStringLiteral(KELMIR_ROUNDTRIP_TOOL),
             {QString::fromStdString((dir / "source.ipt").string()), QString::fromStdString((dir / "tool.ipt").string())});
  ASSERT_TRUE(tool.waitForFinished(60000));
  EXPECT_EQ(tool.exitCode(), 0);
  EXPECT_EQ(tool.readAllStandardError().toStdString(), "");
  EXPECT_EQ(Slurp(dir / "tool.ipt"), saved);
}

TEST_F(MainFormProjectFileTest, SaveAndSaveAsKeepLinksAndRefuseAReadOnlyFile) {
  // The project opened through a link in another folder.
  fs::create_directories(dir / "real");
  Spit(dir / "real" / "frame.ipt", kFrame);
  fs::permissions(dir / "real" / "frame.ipt", fs::perms::owner_read | fs::perms::owner_write |
                                                  fs::perms::group_read | fs::perms::group_write);
  fs::create_symlink("real/frame.ipt", dir / "link.ipt");
  Open("link.ipt");
  ASSERT_TRUE(form->PlaneView);
  const std::string saved = CoreBytes(dir / "link.ipt");
  ASSERT_NE(saved, kFrame);
  form->Save1->trigger();
  EXPECT_TRUE(user.Notices().empty());
  EXPECT_TRUE(fs::is_symlink(dir / "link.ipt"));
  EXPECT_EQ(Slurp(dir / "real" / "frame.ipt"), saved);
  EXPECT_EQ(fs::status(dir / "real" / "frame.ipt").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write);

  // Made read-only meanwhile: Save and Save as onto it say so and leave it.
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  Spit(dir / "real" / "frame.ipt", kFrame);
  fs::permissions(dir / "real" / "frame.ipt", readOnly);
  user.Reset();
  form->Save1->trigger();
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"The project was not saved. Cannot replace the file " +
                                                     (dir / "link.ipt").string() + ": the file is read-only"});
  EXPECT_EQ(Slurp(dir / "real" / "frame.ipt"), kFrame);
  EXPECT_EQ(fs::status(dir / "real" / "frame.ipt").permissions(), readOnly);

  user.Reset();
  const QString caption = form->windowTitle();
  saveName = QString::fromStdString((dir / "real" / "frame.ipt").string());
  form->DataSave->trigger();
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"The project was not saved. Cannot replace the file " +
                                                     (dir / "real" / "frame.ipt").string() +
                                                     ": the file is read-only"});
  EXPECT_EQ(Slurp(dir / "real" / "frame.ipt"), kFrame);
  EXPECT_EQ(form->session.projectPath, (dir / "link.ipt").string());
  EXPECT_EQ(form->windowTitle(), caption);
  EXPECT_FALSE(HasTemporaryFile(dir / "real"));
}

// A floor diaphragm of 500 nodes: its solver line is longer than a reader
// takes. Save writes it whole and tells the user which line an Open would cut.
// A floor diaphragm of 500 nodes (some 2400 characters) is saved on lines
// Open reads whole, each beginning with the master: Save says nothing and
// File > Open of the save gives the diaphragm every node, the master first,
// without a word. A record a save cannot cut (a gravity analysis of 300
// load cases) is written whole, and Save tells of the line Open would cut.
TEST_F(MainFormProjectFileTest, SaveTellsOfALineThatOpeningTheFileWouldCut) {
  std::string text = "VORTAN\nfloor\nkN\nm\nGUI_AREA_LOAD_ASSIGNED_TYPE  BY_BEAN_SPAN_LOAD\n";
  for (int k = 1; k <= 500; ++k)
    text += "Node  N" + std::to_string(k) + "  " + std::to_string(k % 25) + "  " + std::to_string(k / 25) + "  3\n";
  Spit(dir / "floor.ipt", text + "STOP\n");
  Open("floor.ipt");
  ASSERT_TRUE(form->PlaneView);
  Constraint* floor = ConstraintDB::Instance()->FindConstraint("FLOOR1");
  for (int k = 1; k <= 500; ++k) NodeDB::Instance()->FindNode("N" + std::to_string(k))->SetConstraint(floor);
  ConstraintDB::Instance()->AddConstraint(floor);

  user.Reset();
  form->Save1->trigger();
  EXPECT_TRUE(user.Notices().empty());
  EXPECT_NE(Slurp(dir / "floor.ipt").find("\nConstraint  Diaphragm  FLOOR1  N1  N"), std::string::npos);
  Open("floor.ipt");
  ASSERT_TRUE(form->PlaneView);
  EXPECT_FALSE(ModelSession::Instance()->ReadIncompleteOrWithLosses());
  floor = ConstraintDB::Instance()->FindConstraint("FLOOR1");
  ASSERT_NE(floor, nullptr);
  EXPECT_EQ(floor->MemberCount(), 500);
  EXPECT_EQ(floor->Members().Front()->Name(), "N1");

  auto* gravity = new OneStepNLSAnalysisCommand();
  gravity->SetTag("G1");
  for (int k = 1; k <= 300; ++k) {
    LoadCaseFactory::Instance()->GetLoadCase("CASE" + std::to_string(k));
    gravity->caseFactors["CASE" + std::to_string(k)] = 1.0f;
  }
  AnalysisFactory::Instance()->AddAnalysisCommand(gravity);
  user.Reset();
  form->Save1->trigger();
  ASSERT_EQ(user.Notices().size(), 1u);
  EXPECT_EQ(user.Notices()[0],
            "The project was saved, but some of its lines are longer than a model file's line may be (1999 "
            "characters or 500 words). Opening the file will cut them:\nGUI_Analysis Gravity G1");
}

TEST_F(MainFormProjectFileTest, FiberSectionsAreToldAndLossesAskBeforeSavingOverTheFile) {
  // A plain solver file with a fiber section and a material the model does
  // not keep.
  const fs::path plain = fs::path(KELMIR_FILES_TEST_DATA) / "plain_frame.ipt";
  fs::copy_file(plain, dir / "plain.ipt");
  Open("plain.ipt");
  ASSERT_TRUE(form->PlaneView);
  ASSERT_TRUE(ModelSession::Instance()->ReadIncompleteOrWithLosses());
  const std::string original = Slurp(dir / "plain.ipt");

  user.Reset();
  user.ScriptAnswers({false});
  EXPECT_FALSE(form->SpeedButton27Click());
  ASSERT_EQ(user.Confirmations().size(), 1u);
  EXPECT_EQ(user.entries.back().title, "Please note!");
  EXPECT_EQ(Slurp(dir / "plain.ipt"), original);

  // Save as under another name does not ask; it tells about the fibers.
  user.Reset();
  saveName = QString::fromStdString((dir / "other.ipt").string());
  ASSERT_TRUE(form->DataSaveExecute());
  EXPECT_TRUE(user.Confirmations().empty());
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Fiber sections are written as their rectangular stand-in."});
  EXPECT_EQ(Slurp(dir / "plain.ipt"), original);
  // The save cleared the mark: saving again asks nothing.
  user.Reset();
  EXPECT_TRUE(form->SpeedButton27Click());
  EXPECT_TRUE(user.Confirmations().empty());
}

TEST_F(MainFormProjectFileTest, CloseAllAsksAndCancelKeepsTheModelTheViewsAndThePath) {
  Spit(dir / "frame.ipt", kFrame);
  Open("frame.ipt");
  const QString caption = form->windowTitle();
  form->Timer1.start();
  user.Reset();
  user.ScriptAnswers({false});
  EXPECT_FALSE(form->CloseAllExecute());
  EXPECT_EQ(user.Confirmations(), std::vector<std::string>{"Close All?"});
  EXPECT_EQ(user.entries.back().title, "Please note!");
  EXPECT_FALSE(form->Timer1.isActive());
  EXPECT_TRUE(form->PlaneView && form->View3D);
  EXPECT_EQ(NodeDB::Instance()->GetPrimaryNodes().size(), 6u);
  EXPECT_EQ(form->session.projectPath, (dir / "frame.ipt").string());
  EXPECT_EQ(form->windowTitle(), caption);
  EXPECT_FALSE(form->session.projectClosed);

  CloseAll();
  EXPECT_TRUE(NodeDB::Instance()->IsEmpty());
  EXPECT_TRUE(form->session.projectPath.empty());
  EXPECT_EQ(form->windowTitle(), "KELMIR");
  // The units stay as the file set them.
  EXPECT_EQ(form->UnitComboBox->currentText(), "kN-m");
}

TEST_F(MainFormProjectFileTest, AnImportKeepsTheResetControlDataAndSavesBeside) {
  fs::copy_file(fs::path(KELMIR_FILES_TEST_DATA) / "two_bay_frame.s2k", dir / "frame.s2k");
  const std::string original = Slurp(dir / "frame.s2k");
  Open("frame.s2k");
  ASSERT_TRUE(form->PlaneView);
  EXPECT_EQ(ModelSession::Instance()->state.geometricNL, 1);
  EXPECT_EQ(OutputSettings::Instance()->nodeCode, 2);
  EXPECT_EQ(form->StatusText(3), "units: KN-M   ");
  EXPECT_EQ(UnitControlCenter::Instance()->GetForceUnit()->GetName(), "kN");
  saveName = QString::fromStdString((dir / "frame").string());
  ASSERT_TRUE(form->SpeedButton27Click());
  const std::string written = Slurp(dir / "frame.ipt");
  EXPECT_EQ(written, CoreBytes(dir / "frame.ipt"));
  EXPECT_EQ(Slurp(dir / "frame.s2k"), original);
}

}  // namespace
