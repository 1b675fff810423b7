/*
 * Drives the main window through the life of a project: new, open, save, close and reopen. A test
 * first stages the replies, in `openName`, `saveName` and the scripted answers of `user`, then
 * calls a handler of the form and checks notices, captions, session state and the files in its
 * temporary folder. The fake reader and writer record each call, and the last test swaps them for
 * the real project reader and writer. The model databases and the session are singletons, so what
 * one step leaves in them is what the next step meets.
 */
#include <QAction>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <gtest/gtest.h>
#include <sstream>

#include "ui/MainFormFixture.h"
#include "dialogs/TGridForm.h"
#include "files/ProjectFileWriter.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/UnitControlCenter.h"
#include "support/ReadOnlyFolder.h"
#include "support/TestFiles.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>
#include <QLineEdit>

namespace fs = std::filesystem;

namespace {

class MainFormFileTest : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    // The fakes go in after the base set-up, so they are the ones in effect whatever the base has
    // installed.
    dir = MakeTempFolder("kelmir_ui");
    ModelFileIO::InstallProjectReader(&reader);
    ModelFileIO::InstallWriter(&writer);
  }
  void TearDown() override {
    RemoveTempFolder(dir);
    MainFormFixture::TearDown();
  }
  // Opens `name` in the test folder, answering the dialog with it.
  void Open(const std::string& name) {
    openName = QString::fromStdString((dir / name).string());
    form->DataReadExecute();
  }
  // A new model through the grid dialog: one bay of 6 in X, one of 8 in Z,
  // two stories of 3 (or `bays` bays each way and `stories` stories), with
  // or without the quick generation.
  void NewModel(bool gridOnly, int bays = 1, int stories = 2) {
    // Set before the click, because the new model takes its title from here; the first test reads
    // it back from the session.
    title = "Frame";
    form->NewFileSpeedButtonClick();
    // The click returns with the dialog still open, so it can be found among the form's children
    // and filled in like a user would.
    TGridForm* grid = form->findChild<TGridForm*>();
    // An ASSERT in this helper ends the helper only. The calling test runs on, which is why the
    // tests check the views or counts they depend on.
    ASSERT_NE(grid, nullptr);
    grid->XBaysEdit->setText(QString::number(bays));
    grid->XSpacingEdit->setText("6");
    grid->ZBaysEdit->setText(QString::number(bays));
    grid->ZSpacingEdit->setText("8");
    grid->StoryNumberEdit->setText(QString::number(stories));
    grid->GeneralStoryHeightEdit->setText("3");
    grid->BottomStoryHeightEdit->setText("3");
    grid->GridOnlyCheckBox->setChecked(gridOnly);
    // Pressing the button directly builds the model; its result tells whether the entries were
    // accepted.
    ASSERT_TRUE(grid->BitBtn2Click());
  }

  fs::path dir;
  FakeModelReader reader;
  FakeModelWriter writer;
};

// A node counts as fixed only when every one of its codes is restrained: a single free direction
// makes the answer false.
bool Fixed(const Node* n) {
  for (int c : n->dofCodes)
    if (c != kRestrainedDof) return false;
  return true;
}

}  // namespace

TEST_F(MainFormFileTest, NewModelWithQuickGenerationBuildsTheFrameAndOpensBothViews) {
  NewModel(false);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Please define units of the system!"});
  EXPECT_EQ(ModelSession::Instance()->state.title, "Frame");
  // One bay each way has 2 × 2 = 4 column lines, and two stories give 4 × 2 = 8 columns. The beams
  // are the 4 edges of the bay on 2 floors, again 8; the nodes are 4 on each of 3 levels, 12.
  EXPECT_EQ(ElementDB::Instance()->columns.size(), 8u);
  EXPECT_EQ(ElementDB::Instance()->beams.size(), 8u);
  const std::vector<Node*> nodes = NodeDB::Instance()->GetPrimaryNodes();
  ASSERT_EQ(nodes.size(), 12u);
  // Comparing the two truth values checks both directions: each base node is fixed, and no node
  // above the base is.
  for (const Node* n : nodes) EXPECT_EQ(Fixed(n), n->Y() == 0.0f);

  ASSERT_TRUE(form->PlaneView);
  ASSERT_TRUE(form->View3D);
  EXPECT_EQ(form->PlaneView->windowTitle(), "Plane View");
  EXPECT_EQ(form->View3D->windowTitle(), "3D Perspective View");
  EXPECT_EQ(form->MdiArea->subWindowList().size(), 2);
  EXPECT_FALSE(form->session.projectClosed);
  EXPECT_EQ(form->ShowPlaneComboBox->itemText(0), "X - 1");
  // A new model has no project file: Save asks for a name, and writes
  // nothing when none is given.
  EXPECT_FALSE(form->SpeedButton27Click());
  EXPECT_EQ(writer.calls, 0);
}

TEST_F(MainFormFileTest, NewModelDoesNothingWhileAModelIsOpenAndSaysWhy) {
  NewModel(true);
  // Drops the notice about units that the new model gave, so that the list below holds only the
  // refusal.
  user.Reset();
  // Objects released with deleteLater wait for an event loop, which a test does not run. Without
  // this the first grid dialog could still be a child of the form and be counted below.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  form->NewFileSpeedButtonClick();
  EXPECT_EQ(user.Notices(),
            std::vector<std::string>{"A model is open: close it with File > Close All before starting a new model."});
  EXPECT_EQ(form->findChildren<TGridForm*>().size(), 0u);
}

namespace {

// A user who answers the boxes the reader shows, slowly: every box moves
// the reading clock on by 100 s before the recorder answers it.
class SlowUser final : public UserPort {
 public:
  // In `answering(answering)` the outer name is the member and the inner one the parameter. Both
  // are references, so the port and the clock must outlive this object.
  SlowUser(UserPort& answering, std::int64_t& clock) : answering(answering), clock(clock) {}
  void Notify(const std::string& text) override {
    // The clock counts milliseconds, so 100000 is the 100 s. It moves before the call is passed
    // on, as if the box had stood open that long.
    clock += 100000;
    answering.Notify(text);
  }
  bool Confirm(const std::string& text, const std::string& title) override {
    clock += 100000;
    return answering.Confirm(text, title);
  }
  std::optional<std::string> InputText(const std::string& caption, const std::string& prompt,
                                       const std::string& defaultText) override {
    clock += 100000;
    return answering.InputText(caption, prompt, defaultText);
  }
  // Progress calls leave the clock alone, since nobody has to answer them.
  void ProgressBegin(const std::string& caption, int maximum) override { answering.ProgressBegin(caption, maximum); }
  void ProgressStep(int position) override { answering.ProgressStep(position); }
  void ProgressEnd() override { answering.ProgressEnd(); }

  UserPort& answering;
  std::int64_t& clock;
};

}  // namespace

// The clock runs on by 3000 + 200 + 50 ms of work and 2 × 100000 ms of boxes, 203.25 s in all.
// Only the 3250 ms of work may reach the caption, as 3.25 sec.
TEST_F(MainFormFileTest, TheCaptionTimesTheReadingAndNotTheBoxesTheReaderWaitedOn) {
  std::int64_t now = 5000;
  // The clock is static and outlives the test. It must be put back, or later readings would call a
  // lambda that refers to the dead local `now`.
  const std::function<std::int64_t()> steady = TMainForm::ReadingClock;
  TMainForm::ReadingClock = [&now] { return now; };
  SlowUser slow(user, now);
  // Installed before the reading starts, so the boxes raised inside `fill` go through the slow
  // user and still end up in the records of `user`.
  UserPort::Install(&slow);
  // The reading takes 3.25 s of work, with a failed step's notice and a
  // question between.
  reader.fill = [&now] {
    now += 3000;
    UserPort::Current().Notify("ReadElementDB");
    now += 200;
    UserPort::Current().Confirm("Go on?", kPleaseNote);
    now += 50;
  };
  Spit(dir / "frame.ipt", "VORTAN\n");
  openName = QString::fromStdString((dir / "frame.ipt").string());
  form->DataRead->trigger();
  // Takes the local `slow` out of use before it is destroyed at the end of the test.
  UserPort::Install(&user);
  TMainForm::ReadingClock = steady;

  EXPECT_EQ(form->windowTitle(), "VORTAN - " + openName + "  [3.25 sec.]");
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"ReadElementDB"});
  EXPECT_EQ(user.Confirmations(), std::vector<std::string>{"Go on?"});
  // The boxes after the reading are the user's again.
  EXPECT_EQ(&UserPort::Current(), &user);
}

TEST_F(MainFormFileTest, OpenChoosesTheProjectReaderByExtensionInAnyCase) {
  for (const char* name : {"MODEL.IPT", "model.Ipt"}) {
    Spit(dir / name, "VORTAN\n");
    Open(name);
    ASSERT_FALSE(reader.paths.empty()) << name;
    EXPECT_EQ(reader.paths.back(), (dir / name).string());
    const QString path = QString::fromStdString((dir / name).string());
    // The elapsed time differs from run to run, so a pattern accepts any number, with an exponent
    // too, such as 5E-05. The path is escaped because its dots would otherwise match any
    // character.
    EXPECT_TRUE(QRegularExpression("^VORTAN - " + QRegularExpression::escape(path) + R"(  \[[0-9.E+-]+ sec\.\]$)")
                    .match(form->windowTitle())
                    .hasMatch())
        << form->windowTitle().toStdString();
    EXPECT_TRUE(form->PlaneView && form->View3D);
    EXPECT_EQ(ModelSession::Instance()->state.title, "Read title");
    EXPECT_EQ(form->UnitComboBox->currentText(), "kN-m");
    EXPECT_EQ(form->StatusText(3), "units: kN-m   ");
    // The one answer is for the question of Close All. Closing here lets the second name start
    // from an empty window, like the first.
    user.ScriptAnswers({true});
    ASSERT_TRUE(form->CloseAllExecute());
  }
  EXPECT_EQ(reader.paths.size(), 2u);
}

TEST_F(MainFormFileTest, OpenOfAnotherExtensionSaysSoAndLeavesTheModel) {
  // Puts something in the model beforehand, so that a refused file which cleared it would be
  // noticed: 2 bays make the 3 grid lines counted below.
  GridDB::Instance()->SetXZGrid(2, 5, 2, 5);
  Spit(dir / "model.txt", "x");
  Open("model.txt");
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"It is not Input File of VORTAN"});
  EXPECT_EQ(GridDB::Instance()->Lines(kPlaneX).size(), 3u);
  EXPECT_TRUE(reader.paths.empty());
  EXPECT_FALSE(form->PlaneView);
  EXPECT_EQ(form->windowTitle(), "KELMIR");
}

TEST_F(MainFormFileTest, FirstOpenMakesTheBackupCopyAndASecondLeavesIt) {
  Spit(dir / "frame.ipt", "first\n");
  EXPECT_FALSE(form->SpeedButton9->isChecked());
  Open("frame.ipt");
  ASSERT_TRUE(fs::exists(dir / "frame.ipt_COPY"));
  // The opened model is shown in the structure display, its button down.
  EXPECT_TRUE(form->SpeedButton9->isChecked());
  EXPECT_EQ(Slurp(dir / "frame.ipt_COPY"), "first\n");
  user.ScriptAnswers({true});
  ASSERT_TRUE(form->CloseAllExecute());

  // The new content differs from the copy, so a backup written again on the second opening would
  // show up as "second".
  Spit(dir / "frame.ipt", "second\n");
  Open("frame.ipt");
  EXPECT_EQ(Slurp(dir / "frame.ipt_COPY"), "first\n");
}

// The window is ready for the views' OpenGL drawing from its first show:
// the first Open puts the views into the very window the user sees rather
// than making it anew in the middle of the opening.
TEST_F(MainFormFileTest, TheFirstOpenKeepsTheNativeWindowTheFormWasShownIn) {
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  QWindow* window = form->windowHandle();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->surfaceType(), QSurface::OpenGLSurface);
  // The id is kept as well as the pointer: a QWindow object can stay the same while the native
  // window under it is destroyed and made again.
  const WId id = window->winId();
  Spit(dir / "frame.ipt", "VORTAN\n");
  openName = QString::fromStdString((dir / "frame.ipt").string());
  form->DataRead->trigger();
  ASSERT_TRUE(form->View3D && form->PlaneView);
  // Painting comes through the event loop after the trigger returns, so the test waits until both
  // views have painted at least once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return form->View3D->PaintCount() > 0 && form->PlaneView->PaintCount() > 0; }));
  EXPECT_EQ(form->windowHandle(), window);
  EXPECT_EQ(window->winId(), id);
  // The backup copy was written while the file was read, and is whole.
  EXPECT_EQ(Slurp(dir / "frame.ipt_COPY"), "VORTAN\n");
}

TEST_F(MainFormFileTest, GridLinesWithoutNodesAskForQuickGeneration) {
  Spit(dir / "grid.ipt", "x");
  // Runs as part of the fake's reading and leaves grid lines but no nodes, the state in which the
  // form offers the quick generation.
  reader.fill = [] {
    GridDB::Instance()->SetXZGrid(1, 6, 1, 8);
    GridDB::Instance()->SetStoryGrid(2, 3, 3);
  };
  user.ScriptAnswers({true});
  Open("grid.ipt");
  EXPECT_EQ(user.Confirmations(), std::vector<std::string>{"Quickly Initialize Model?"});
  EXPECT_EQ(user.entries.front().title, "Please note!");
  // The same grid as in the first test, one bay each way and two stories, so the same 8 columns
  // and 12 nodes show that the generation ran.
  EXPECT_EQ(ElementDB::Instance()->columns.size(), 8u);
  EXPECT_EQ(NodeDB::Instance()->GetPrimaryNodes().size(), 12u);
}

TEST_F(MainFormFileTest, AFileThatCannotBeReadLeavesNoProjectOpen) {
  // With no project reader installed, a file with the right extension still fails to be read.
  ModelFileIO::InstallProjectReader(nullptr);
  GridDB::Instance()->SetXZGrid(2, 5, 2, 5);
  Spit(dir / "frame.ipt", "x");
  Open("frame.ipt");
  ASSERT_EQ(user.Notices().size(), 1u);
  EXPECT_NE(user.Notices()[0].find("Cannot read"), std::string::npos);
  // Unlike a file of another extension, which leaves the model alone, a failed reading ends with
  // the earlier grid gone and the session closed.
  EXPECT_TRUE(GridDB::Instance()->IsEmpty());
  EXPECT_EQ(form->windowTitle(), "KELMIR");
  EXPECT_TRUE(form->session.projectPath.empty());
  EXPECT_TRUE(form->session.projectClosed);
  EXPECT_FALSE(form->PlaneView);
}

TEST_F(MainFormFileTest, SaveAsWritesTheWritersBytesAndCaptionsThePath) {
  NewModel(true);
  saveName = QString::fromStdString((dir / "saved").string());  // no extension typed
  ASSERT_TRUE(form->DataSaveExecute());
  const fs::path file = dir / "saved.ipt";
  ASSERT_TRUE(fs::exists(file));
  // A second fake writer, given the same path, produces the expected text. The file must equal it
  // exactly, so saving may add or drop nothing around the writer's output.
  std::ostringstream expected;
  FakeModelWriter().Write(expected, file.string());
  EXPECT_EQ(Slurp(file), expected.str());
  EXPECT_EQ(form->session.projectPath, file.string());
  // The stem is the project path without its extension: "saved.ipt" gives "saved".
  EXPECT_EQ(form->session.resultStem, (dir / "saved").string());
  const QString path = QString::fromStdString(file.string());
  // After a save the caption begins with KELMIR, where an opened file is captioned with VORTAN.
  EXPECT_TRUE(QRegularExpression("^KELMIR - " + QRegularExpression::escape(path) + R"(  \[[0-9.E+-]+ sec\.\]$)")
                  .match(form->windowTitle())
                  .hasMatch())
      << form->windowTitle().toStdString();
  EXPECT_TRUE(form->SpeedButton27->isEnabled());

  // Save rewrites it in place.
  Spit(file, "changed");
  EXPECT_TRUE(form->SpeedButton27Click());
  EXPECT_EQ(Slurp(file), expected.str());
}

TEST_F(MainFormFileTest, SaveWithoutProjectOrWithAViewClosedWritesNothing) {
  EXPECT_FALSE(form->SpeedButton27Click());
  EXPECT_FALSE(form->DataSaveExecute());  // no plane view
  NewModel(true);
  saveName = QString::fromStdString((dir / "a.ipt").string());
  ASSERT_TRUE(form->DataSaveExecute());
  // Taken after a save that worked, so the comparison at the end shows whether the refused one
  // reached the writer.
  const int calls = writer.calls;
  // Deleting the sub-window around the view takes the view with it and skips the question that
  // closing it would ask.
  delete form->View3D->parentWidget();
  ASSERT_FALSE(form->View3D);
  // The project has a path by now, so it is the missing 3D view alone that stops this save.
  EXPECT_FALSE(form->SpeedButton27Click());
  EXPECT_EQ(writer.calls, calls);
}

TEST_F(MainFormFileTest, FailedSaveReportsAndKeepsTheOldFileAndPath) {
  NewModel(true);
  const fs::path sub = dir / "locked";
  fs::create_directories(sub);
  saveName = QString::fromStdString((sub / "frame.ipt").string());
  // A first save that succeeds provides the file, path and caption which the failures below must
  // leave as they are.
  ASSERT_TRUE(form->DataSaveExecute());
  const QString caption = form->windowTitle();
  const std::string before = Slurp(sub / "frame.ipt");

  // A read-only folder (the super-user, who runs the tests, would write
  // anyway: the file system refuses for it).
  ReadOnlyFolder locked(sub.string());
  FileSystem::Install(&locked);
  user.Reset();
  EXPECT_FALSE(form->SpeedButton27Click());
  ASSERT_EQ(user.Notices().size(), 1u);
  EXPECT_NE(user.Notices()[0].find("not saved"), std::string::npos);
  EXPECT_EQ(Slurp(sub / "frame.ipt"), before);

  // Save as under a new name fails too. The session and the caption must stay with the old file
  // and not move to a name that was never written.
  saveName = QString::fromStdString((sub / "other.ipt").string());
  EXPECT_FALSE(form->DataSaveExecute());
  // Takes the local `locked` out of use before it goes out of scope, and lets the checks below run
  // without it.
  FileSystem::Install(nullptr);
  EXPECT_FALSE(fs::exists(sub / "other.ipt"));
  EXPECT_EQ(form->session.projectPath, (sub / "frame.ipt").string());
  EXPECT_EQ(form->windowTitle(), caption);
}

TEST_F(MainFormFileTest, CloseAllAsksAndCancelKeepsEverything) {
  NewModel(false);
  // Started so that the test can see it stopped: the timer is off after Close All even when the
  // user cancels.
  form->Timer2.start();
  user.Reset();
  user.ScriptAnswers({false});
  EXPECT_FALSE(form->CloseAllExecute());
  EXPECT_EQ(user.Confirmations(), std::vector<std::string>{"Close All?"});
  EXPECT_EQ(user.entries[0].title, "Please note!");
  EXPECT_FALSE(form->Timer2.isActive());
  EXPECT_TRUE(form->PlaneView && form->View3D);
  EXPECT_EQ(ElementDB::Instance()->columns.size(), 8u);
  EXPECT_FALSE(form->session.projectClosed);

  // Chooses a tool other than the one expected after closing, so that the reset of the tool
  // buttons can be seen.
  form->AddTrussSpeedButton->click();
  user.ScriptAnswers({true});
  EXPECT_TRUE(form->CloseAllExecute());
  EXPECT_FALSE(form->PlaneView);
  EXPECT_FALSE(form->View3D);
  EXPECT_TRUE(form->MdiArea->subWindowList().isEmpty());
  EXPECT_TRUE(NodeDB::Instance()->IsEmpty());
  EXPECT_EQ(ElementDB::Instance()->GetElementCount(), 0);
  EXPECT_EQ(form->windowTitle(), "KELMIR");
  EXPECT_TRUE(form->SpeedButton24->isChecked());
  EXPECT_FALSE(form->AddTrussSpeedButton->isChecked());
  EXPECT_TRUE(form->session.projectClosed);
  EXPECT_EQ(ModelSession::Instance()->state.title, "");
}

// Close All gives the closed model's memory back to the system: the
// resident size falls back near where it was before the model was made.
// A small model made and closed first brings in what stays for the life of
// the program (the graphics driver, fonts).
TEST_F(MainFormFileTest, CloseAllGivesTheModelsMemoryBack) {
  // The second number in statm is the resident size in pages. With pages of 4096 bytes each counts
  // 4 kB, so 1000 pages give 4000 kB.
  auto residentKB = [] {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
  };
  // The views are released for good only when deferred deletions and pending events have run.
  // Measuring before that would count memory which is about to be freed.
  auto closeAll = [this] {
    user.ScriptAnswers({true});
    form->CloseAll->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    ASSERT_FALSE(form->View3D);
  };
  NewModel(false);
  QCoreApplication::processEvents();
  closeAll();
  const long before = residentKB();

  // By the pattern of the small frame this has 29 × 29 × 28 = 23548 columns and 2 × 28 × 29 × 28 =
  // 45472 beams, 69020 elements, well over the 40000 required below.
  NewModel(false, 28, 28);
  QCoreApplication::processEvents();
  ASSERT_GT(ElementDB::Instance()->GetElementCount(), 40000);
  const long open = residentKB();
  // Guards the ratio at the end: if the model took little memory, ordinary variation of the
  // process could decide the result.
  ASSERT_GT(open - before, 20 * 1024) << "the model should take tens of megabytes";
  closeAll();
  const long closed = residentKB();
  // Allows a third of the growth to stay, as the allocator and libraries may keep some. If opening
  // took 60 MB, less than 20 MB may remain.
  EXPECT_LT(closed - before, (open - before) / 3) << "before " << before << " kB, open " << open << " kB, closed "
                                                  << closed << " kB";
}

TEST_F(MainFormFileTest, ClosingAViewAsksToCloseTheProjectThenRunsCloseAll) {
  NewModel(true);
  user.Reset();
  user.ScriptAnswers({false});
  // `close` returns false when the view refuses the close event, here because the user answered
  // no.
  EXPECT_FALSE(form->PlaneView->close());
  EXPECT_EQ(user.Confirmations(), std::vector<std::string>{"Do you want to close the project?"});
  EXPECT_TRUE(form->PlaneView);

  user.Reset();
  // Two answers in the order of the questions: the first agrees to close the project, the second
  // confirms Close All.
  user.ScriptAnswers({true, true});
  // This time the frame around the 3D view is closed rather than the view itself; the same
  // question must come up, and both views must go.
  form->View3D->parentWidget()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(user.Confirmations(), (std::vector<std::string>{"Do you want to close the project?", "Close All?"}));
  EXPECT_FALSE(form->PlaneView);
  EXPECT_FALSE(form->View3D);
  EXPECT_TRUE(form->session.projectClosed);
  EXPECT_EQ(form->windowTitle(), "KELMIR");
}

TEST_F(MainFormFileTest, ModeTextsNeedTheViews) {
  NewModel(true);
  form->AddBeamColumnSpeedButton->click();
  EXPECT_EQ(form->StatusText(0), "Create Elements or Nodes");
  EXPECT_EQ(form->PlaneView->cursor().shape(), Qt::CrossCursor);
  form->RBSpeedButton->click();
  EXPECT_EQ(form->StatusText(0), "Rubber Band");
  // Puts text in the second panel by hand, so that the check below proves Select clears it.
  form->SetStatusText(1, "x");
  form->SelectSpeedButton->click();
  EXPECT_EQ(form->StatusText(0), "Select");
  EXPECT_EQ(form->StatusText(1), "");
  EXPECT_EQ(form->PlaneView->cursor().shape(), Qt::ArrowCursor);
}

// Each reading adds a path to `reader.paths`, so a count that stays at one proves that neither
// press read the file.
TEST_F(MainFormFileTest, ReopenReadsTheProjectAgainOnlyWithoutViews) {
  Spit(dir / "frame.ipt", "x");
  Open("frame.ipt");
  ASSERT_EQ(reader.paths.size(), 1u);
  form->ReopenClick();  // the views are open: nothing
  EXPECT_EQ(reader.paths.size(), 1u);
  user.ScriptAnswers({true});
  ASSERT_TRUE(form->CloseAllExecute());
  EXPECT_TRUE(form->session.projectPath.empty());
  form->ReopenClick();  // Close All forgot the path
  EXPECT_EQ(reader.paths.size(), 1u);
}

TEST_F(MainFormFileTest, SavingAModelReadWithLossesAsksFirst) {
  Spit(dir / "frame.ipt", "original");
  // Must be set before the opening, which takes the outcome over into the session as the mark that
  // a save checks.
  reader.outcome.complete = false;
  Open("frame.ipt");
  ASSERT_TRUE(ModelSession::Instance()->ReadIncompleteOrWithLosses());
  user.ScriptAnswers({false});
  EXPECT_FALSE(form->SpeedButton27Click());
  EXPECT_EQ(Slurp(dir / "frame.ipt"), "original");
  ASSERT_EQ(user.Confirmations().size(), 1u);
  EXPECT_EQ(user.entries.back().title, "Please note!");

  user.ScriptAnswers({true});
  // A save the user agreed to also clears the mark, since the file now holds just what the model
  // holds.
  EXPECT_TRUE(form->SpeedButton27Click());
  EXPECT_NE(Slurp(dir / "frame.ipt"), "original");
  EXPECT_FALSE(ModelSession::Instance()->ReadIncompleteOrWithLosses());
  user.Reset();
  EXPECT_TRUE(form->SpeedButton27Click());  // the mark is gone: no question
  EXPECT_TRUE(user.Confirmations().empty());
}

TEST_F(MainFormFileTest, AnImportSavesAsANewProjectAndNeverOverTheImportedFile) {
  FakeModelReader importer;
  importer.title = "SAP7XX";
  ModelFileIO::InstallSap2000Reader(&importer);
  Spit(dir / "frame.s2k", "sap");
  // This file already has the name that the import takes as its project path, frame.s2k becoming
  // frame.ipt. A plain save to that path would destroy it.
  Spit(dir / "frame.ipt", "unrelated");
  Open("frame.s2k");
  ASSERT_EQ(importer.paths.size(), 1u);
  EXPECT_TRUE(reader.paths.empty());
  EXPECT_EQ(form->session.projectPath, (dir / "frame.ipt").string());
  EXPECT_EQ(ModelSession::Instance()->state.title, "SAP7XX");
  EXPECT_TRUE(form->windowTitle().startsWith("VORTAN - "));

  // Save acts as Save as until the first save.
  saveName = QString::fromStdString((dir / "imported").string());
  EXPECT_TRUE(form->SpeedButton27Click());
  EXPECT_EQ(Slurp(dir / "frame.ipt"), "unrelated");
  EXPECT_TRUE(fs::exists(dir / "imported.ipt"));
  EXPECT_EQ(Slurp(dir / "frame.s2k"), "sap");
  // Once saved under a chosen name the project no longer counts as an import, so the next Save has
  // an ordinary project file to write.
  EXPECT_TRUE(form->session.importedFrom.empty());
}

TEST_F(MainFormFileTest, TheProjectReaderAndWriterReallyOpenAndSaveProjects) {
  // Replaces the fakes from the set-up, so from here on real project text is parsed and written.
  ProjectFileWriter::InstallProjectFileIO();
  // A plain solver file whose analysis is stated only in a solver line: it
  // is read with losses, so Save asks before it overwrites the file.
  const std::string plain =
      "VORTAN\nPlain frame\nkN\nm\nControlData  GeometricNL  2\n"
      "Material  Elastic  M1  2e8  0.3\nSection  BCSection  S1  M1  0  0.02 1 1 1 1 1\n"
      "Node  N1  0  0  0\nNode  N2  0  3  0\nDOF  N1  -1 -1 -1 -1 -1 -1\n"
      "Element  BeamColumn  C1  N1  N2  S1  0  0  0  0  0  0  0\n"
      "Analysis  ModeShape  3  1  2  0.05  0.05\nSTOP\n";
  Spit(dir / "plain.ipt", plain);
  Open("plain.ipt");
  ASSERT_TRUE(form->PlaneView);
  EXPECT_EQ(ModelSession::Instance()->state.title, "Plain frame");
  EXPECT_EQ(ModelSession::Instance()->state.geometricNL, 2);
  ASSERT_TRUE(ModelSession::Instance()->ReadIncompleteOrWithLosses());
  user.ScriptAnswers({false});
  EXPECT_FALSE(form->SpeedButton27Click());
  EXPECT_EQ(Slurp(dir / "plain.ipt"), plain);

  user.ScriptAnswers({true});
  ASSERT_TRUE(form->SpeedButton27Click());
  const std::string saved = Slurp(dir / "plain.ipt");
  // Searching backwards from position 0 can only match at the very start, so this tests the
  // beginning of the file. The four spaces after ControlData, two in the input, show that the line
  // was written anew and not copied.
  EXPECT_EQ(saved.rfind("VORTAN\nPlain frame\nkN\nm\nControlData    GeometricNL  2\n", 0), 0u);
  EXPECT_NE(saved.find("Element  BeamColumn   C1 N1 N2 S1"), std::string::npos);
  // The last five characters are the four letters and the line break, so nothing may follow the
  // closing line.
  EXPECT_EQ(saved.substr(saved.size() - 5), "STOP\n");
}
