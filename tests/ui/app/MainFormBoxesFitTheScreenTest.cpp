// Boxes that name many things, on a laptop's screen (a free area of
// 1280 x 800) under the openbox window manager: the toolbar Delete's
// question about a node 81 analyses monitor, the Open report of a file whose
// analyses monitor nodes of long names it does not define, and Save's
// notice of them keep their title bars and buttons on the screen, say how
// many there are with the first names, and hold the whole list in the part
// the user unfolds with "Show Details..." (the box still on the screen once
// unfolded). A Delete that keeps a selected node says which and why.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStringList>
#include <QTest>
#include <QTextEdit>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/QtUserPort.h"
#include "files/ProjectFileWriter.h"
#include "model/ElementDB.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "ui/BoxWatch.h"
#include "ui/LaptopScreen.h"
#include "ui/MainFormFixture.h"
#include "ui/MenuItems.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::string>;

// Three beams E1 (a column N1-N2), E2 (N2-N3) and E3 (N3-N4), N9 a node
// nothing uses, a nodal load of WL at N3; `analyses` lines go before the
// grid.
std::string Frame(const std::string& analyses) {
  return "VORTAN\nFrame\nkN\nm\n" + analyses +
         "GUI_GRID  XDIR  0  4  8\nGUI_GRID  YDIR  0  3\nGUI_GRID  ZDIR  0  4\n"
         "GUI_LoadCase  WL\n"
         "Node  N1  0  0  0\nNode  N2  0  3  0\nNode  N3  4  3  0\nNode  N4  8  3  0\nNode  N9  8  3  4\n"
         "DOF  N1  -1 -1 -1 -1 -1 -1\n"
         "GUI_LoadPattern  NodalLoad  WL  N3  10  0  0  0  0  0\n"
         "Material  Elastic  M1  2e8  0.3\n"
         "GUI_Section  RECTANGULAR_SECTION  R1  M1 M1 M1 M1 M1 M1 M1 M1 M1  0  0.4  0.3\n"
         "Element  BeamColumn  E1  N1  N2  R1  0  0  0  0  0  0  0  0\n"
         "Element  BeamColumn  E2  N2  N3  R1  0  0  0  0  0  0  0  0\n"
         "Element  BeamColumn  E3  N3  N4  R1  0  0  0  0  0  0  0  0\n"
         "STOP\n";
}

std::string Analysis(const std::string& tag, const std::string& node) {
  return "GUI_Analysis  AbsDispControl  " + tag + "  WL  1  0.3  10  " + node + "  UX  ON\n";
}

// D1 and M1 ... M80 all monitor N9.
std::string MonitoredBy81() {
  std::string lines = Analysis("D1", "N9");
  for (int k = 1; k <= 80; ++k) lines += Analysis("M" + std::to_string(k), "N9");
  return lines;
}

// A name of 400 characters, the k-th.
std::string LongName(int k) { return "N" + std::to_string(k) + "_" + std::string(400, 'x'); }

// Twelve analyses, each monitoring a node of a long name the file does not
// define.
std::string MonitoringLongMissingNames() {
  std::string lines;
  for (int k = 1; k <= 12; ++k) lines += Analysis("A" + std::to_string(k), LongName(k));
  return lines;
}

// Why `box` is not on `area` with its title bar and buttons (empty when it
// is): not yet framed by the window manager, its frame past the area, or a
// button past it.
std::string Misfit(const QMessageBox* box, const QRect& area) {
  const QRect frame = box->frameGeometry();
  const QRect inner = box->geometry();
  if (!(frame.top() < inner.top())) return "not framed yet";
  std::string why;
  if (!area.contains(frame))
    why += "frame " + std::to_string(frame.x()) + "," + std::to_string(frame.y()) + " " +
           std::to_string(frame.width()) + "x" + std::to_string(frame.height()) + " past the free area; ";
  for (const QAbstractButton* button : box->buttons()) {
    if (!button->isVisible()) continue;
    if (!area.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())))
      why += button->text().toStdString() + " past the free area; ";
  }
  return why;
}

// Waits until `box` fits `area`; the reason it does not when it never does.
std::string WaitUntilFits(const QMessageBox* box, const QRect& area) {
  (void)WaitFor([&] { return Misfit(box, area).empty(); });
  return Misfit(box, area);
}

QPushButton* ShowDetailsButton(const QMessageBox* box) {
  for (QPushButton* b : box->findChildren<QPushButton*>())
    if (b->text().startsWith(QStringLiteral("Show Details"))) return b;
  return nullptr;
}

// What the user saw of one box.
struct Seen {
  QString title;
  QString text;
  QString details;
  std::string misfit;
  std::string unfoldedMisfit;
  bool unfolded = false;
};

// KELMIR_SCREENSHOTS=folder keeps a picture of the whole screen with the
// box, to be looked at.
void Picture(QMessageBox* box, const char* how) {
  static int taken = 0;
  const char* shots = std::getenv("KELMIR_SCREENSHOTS");
  if (!shots) return;
  // Painted as it stands, the details just unfolded too.
  box->repaint();
  box->screen()->grabWindow(0).save(
      QStringLiteral("%1/box%2_%3.png").arg(QString::fromLocal8Bit(shots)).arg(++taken).arg(QLatin1String(how)));
}

// Looks at `box` on `area`: whether it fits, then unfolds its details (if
// it has any) and looks again.
Seen LookAt(QMessageBox* box, const QRect& area) {
  Seen s;
  s.title = box->windowTitle();
  s.text = box->text();
  s.details = box->detailedText();
  s.misfit = WaitUntilFits(box, area);
  Picture(box, "shown");
  if (QPushButton* show = ShowDetailsButton(box)) {
    QTest::mouseClick(show, Qt::LeftButton);
    auto* field = box->findChild<QTextEdit*>();
    s.unfolded = field && WaitFor([field] { return field->isVisible(); });
    s.unfoldedMisfit = WaitUntilFits(box, area);
    Picture(box, "unfolded");
  }
  return s;
}

class MainFormBoxesFitTheScreenTest : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    ProjectFileWriter::InstallProjectFileIO();
  }
  void TearDown() override {
    UserPort::Install(&user);
    form->session.projectClosed = true;
    MainFormFixture::TearDown();
  }
  // File > Open of `text`, the report answered by the recorder.
  void Open(const std::string& text) {
    Spit(project, text);
    openName = QString::fromStdString(project.string());
    form->DataRead->trigger();
    ASSERT_TRUE(form->PlaneView && form->View3D);
  }
  // The main window on the laptop's screen, the user answering real boxes.
  void ShowOnTheLaptop() {
    form->setGeometry(LaptopScreen::Area().adjusted(0, 30, 0, 0));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    port = std::make_unique<QtUserPort>(form.get());
    UserPort::Install(port.get());
  }

  TempFolder folder{"kelmir_ui_boxes_fit"};
  fs::path project = folder / "frame.ipt";
  std::unique_ptr<QtUserPort> port;
};

}  // namespace

// Toolbar Delete of N9, which D1 and M1 ... M80 monitor: OK on "Delete
// Areas, Nodes or Elements?", then the question about N9 fits, counts the
// analyses with the first three, lists all 81 in its details, still fits
// unfolded, and Cancel keeps the node.
TEST_F(MainFormBoxesFitTheScreenTest, TheDeleteQuestionAboutANodeMonitoredBy81AnalysesFits) {
  if (!WindowManagerRunning()) GTEST_SKIP() << "needs a window manager (scripts/with-window-manager.sh)";
  const LaptopScreen laptop;
  ASSERT_TRUE(laptop.Ready());
  Open(Frame(MonitoredBy81()));
  ASSERT_TRUE(user.Notices().empty()) << user.Notices().front();
  ShowOnTheLaptop();
  form->selection.whole.nodes = {NodeDB::Instance()->FindNode("N9")};

  std::vector<Seen> seen;
  WithMessageBoxes([&] { ToolAction(*form, "Delete")->trigger(); },
                   [&](QMessageBox* box) {
                     seen.push_back(LookAt(box, LaptopScreen::Area()));
                     // OK on "Delete Areas, …", Cancel on the named node.
                     QTest::mouseClick(box->button(seen.size() == 1 ? QMessageBox::Ok : QMessageBox::Cancel),
                                       Qt::LeftButton);
                     if (!WaitFor([&] { return !box->isVisible(); })) box->reject();
                   });
  ASSERT_EQ(seen.size(), 2u);
  const Seen& question = seen[1];
  EXPECT_EQ(question.title, QStringLiteral("Please note!"));
  EXPECT_EQ(question.misfit, "");
  EXPECT_TRUE(question.text.startsWith(
      QStringLiteral("Node N9 is the monitor node of 81 analyses: D1, M1, M2 and 78 more.\n")))
      << question.text.toStdString();
  EXPECT_TRUE(question.text.endsWith(QStringLiteral("Delete anyway?"))) << question.text.toStdString();
  QStringList missing;
  for (int k = 1; k <= 80; ++k)
    if (!question.details.contains(QRegularExpression(QStringLiteral("\\bM%1\\b").arg(k))))
      missing << QStringLiteral("M%1").arg(k);
  EXPECT_TRUE(question.details.startsWith(QStringLiteral("Node N9 is the monitor node of 81 analyses: D1, M1")))
      << question.details.toStdString();
  EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(" ")).toStdString();
  EXPECT_TRUE(question.unfolded);
  EXPECT_EQ(question.unfoldedMisfit, "");
  EXPECT_NE(NodeDB::Instance()->FindNode("N9"), nullptr);
}

// File > Open of a file whose twelve analyses monitor nodes of 400-character
// names it does not define: the report fits, gives the names cut, and its
// details hold them whole. F12 then tells the same in a box that fits.
TEST_F(MainFormBoxesFitTheScreenTest, TheOpenReportAndTheSaveNoticeOfManyLongMissingNamesFit) {
  if (!WindowManagerRunning()) GTEST_SKIP() << "needs a window manager (scripts/with-window-manager.sh)";
  const LaptopScreen laptop;
  ASSERT_TRUE(laptop.Ready());
  ShowOnTheLaptop();

  std::vector<Seen> opened;
  WithMessageBoxes([&] { Open(Frame(MonitoringLongMissingNames())); },
                   [&](QMessageBox* box) {
                     opened.push_back(LookAt(box, LaptopScreen::Area()));
                     QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
                     if (!WaitFor([&] { return !box->isVisible(); })) box->reject();
                   });
  ASSERT_EQ(opened.size(), 1u);
  const Seen& report = opened[0];
  EXPECT_EQ(report.misfit, "");
  EXPECT_TRUE(report.text.contains(
      QStringLiteral("12 displacement-controlled analyses monitoring nodes the model does not have")))
      << report.text.toStdString();
  EXPECT_TRUE(report.text.contains(QStringLiteral(" and 2 more"))) << report.text.toStdString();
  EXPECT_FALSE(report.text.contains(QString::fromStdString(LongName(1)))) << report.text.toStdString();
  for (int k = 1; k <= 12; ++k)
    EXPECT_TRUE(report.details.contains(QString::fromStdString(LongName(k)))) << k;
  EXPECT_TRUE(report.unfolded);
  EXPECT_EQ(report.unfoldedMisfit, "");

  std::vector<Seen> saved;
  WithMessageBoxes([&] { form->Save1->trigger(); },
                   [&](QMessageBox* box) {
                     saved.push_back(LookAt(box, LaptopScreen::Area()));
                     ClickDefaultButton(box);
                     if (!WaitFor([&] { return !box->isVisible(); })) box->reject();
                   });
  ASSERT_FALSE(saved.empty());
  bool told = false;
  for (const Seen& s : saved) {
    SCOPED_TRACE(s.text.toStdString());
    EXPECT_EQ(s.misfit, "");
    EXPECT_EQ(s.unfoldedMisfit, "");
    if (!s.text.startsWith(QStringLiteral("The solver does not get everything the model shows:"))) continue;
    told = true;
    EXPECT_TRUE(s.details.contains(QString::fromStdString(LongName(12))));
  }
  EXPECT_TRUE(told);
  // The file keeps the names as they were.
  EXPECT_NE(Slurp(project).find(Analysis("A12", LongName(12))), std::string::npos);
}

// Presses Return on the widget of `box` that has the keyboard, as the user
// does; false when the box is still open after it. The button the box was
// answered with goes to `answer`.
bool ReturnAnswers(QMessageBox* box, QAbstractButton** answer) {
  QWidget* focused = QApplication::focusWidget();
  if (!focused || focused->window() != box) return false;
  QTest::keyClick(focused, Qt::Key_Return);
  const bool closed = WaitFor([&] { return !box->isVisible(); });
  *answer = box->clickedButton();
  return closed;
}

// File > Open of a file with 200 elements naming a section it does not
// define: the report on a laptop's screen names the first ten, and its
// details, unfolded with a click on "Show Details...", hold all 200 and
// scroll; Return then answers the box (OK) and does not fold the details.
// Toolbar Delete of a node 81 analyses monitor: Return answers both
// questions with their default OK, the details never unfolded, and the node
// goes.
TEST_F(MainFormBoxesFitTheScreenTest, ReturnAnswersABoxWhetherItsDetailsAreUnfoldedOrNot) {
  if (!WindowManagerRunning()) GTEST_SKIP() << "needs a window manager (scripts/with-window-manager.sh)";
  const LaptopScreen laptop;
  ASSERT_TRUE(laptop.Ready());
  ShowOnTheLaptop();
  std::string text = Frame(MonitoredBy81());
  std::string elements;
  for (int k = 1; k <= 200; ++k)
    elements += "Element  BeamColumn  G" + std::to_string(k) + "  N1  N2  GONE  0  0  0  0  0  0  0  0\n";
  text.insert(text.rfind("STOP"), elements);

  struct Report {
    Seen seen;
    int scrollRange = 0;
    bool focusOnBox = false;
    bool answered = false;
    bool byOk = false;
  };
  std::vector<Report> reports;
  WithMessageBoxes([&] { Open(text); },
                   [&](QMessageBox* box) {
                     Report r;
                     r.seen = LookAt(box, LaptopScreen::Area());  // clicks "Show Details..."
                     if (auto* field = box->findChild<QTextEdit*>()) r.scrollRange = field->verticalScrollBar()->maximum();
                     r.focusOnBox = QApplication::focusWidget() && QApplication::focusWidget()->window() == box;
                     QAbstractButton* answer = nullptr;
                     r.answered = ReturnAnswers(box, &answer);
                     r.byOk = answer == box->button(QMessageBox::Ok);
                     if (!r.answered) box->reject();
                     reports.push_back(r);
                   });
  ASSERT_EQ(reports.size(), 1u);
  const Report& report = reports[0];
  EXPECT_TRUE(report.seen.text.contains(
      QStringLiteral("200 elements naming sections that do not exist (saved without a section); the first 10:")))
      << report.seen.text.toStdString();
  EXPECT_FALSE(report.seen.text.contains(QStringLiteral("G11 ("))) << report.seen.text.toStdString();
  QStringList missing;
  for (int k = 1; k <= 200; ++k)
    if (!report.seen.details.contains(QRegularExpression(QStringLiteral("\\bG%1 \\(line").arg(k))))
      missing << QStringLiteral("G%1").arg(k);
  EXPECT_TRUE(missing.isEmpty()) << missing.join(QStringLiteral(" ")).toStdString();
  EXPECT_TRUE(report.seen.unfolded);
  EXPECT_EQ(report.seen.misfit, "");
  EXPECT_EQ(report.seen.unfoldedMisfit, "");
  EXPECT_GT(report.scrollRange, 0);
  EXPECT_TRUE(report.focusOnBox);
  EXPECT_TRUE(report.answered) << "Return left the box open";
  EXPECT_TRUE(report.byOk);

  // The questions of a Delete, answered with Return, the details folded.
  form->selection.whole.nodes = {NodeDB::Instance()->FindNode("N9")};
  std::vector<std::pair<bool, bool>> questions;  // answered, by OK
  std::vector<bool> withDetails;
  WithMessageBoxes([&] { ToolAction(*form, "Delete")->trigger(); },
                   [&](QMessageBox* box) {
                     (void)WaitUntilFits(box, LaptopScreen::Area());
                     withDetails.push_back(ShowDetailsButton(box) != nullptr);
                     QAbstractButton* answer = nullptr;
                     const bool answered = ReturnAnswers(box, &answer);
                     questions.emplace_back(answered, answer == box->button(QMessageBox::Ok));
                     if (!answered) box->reject();
                   });
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_EQ(withDetails, (std::vector<bool>{false, true}));
  for (const auto& [answered, byOk] : questions) {
    EXPECT_TRUE(answered);
    EXPECT_TRUE(byOk);
  }
  EXPECT_EQ(NodeDB::Instance()->FindNode("N9"), nullptr);
}

// Any text the program shows, however long, leaves the box on the screen:
// two hundred lines, and one line of 20 000 characters without a blank.
TEST_F(MainFormBoxesFitTheScreenTest, ABoxOfAnyTextFitsWithTheWholeTextInItsDetails) {
  if (!WindowManagerRunning()) GTEST_SKIP() << "needs a window manager (scripts/with-window-manager.sh)";
  const LaptopScreen laptop;
  ASSERT_TRUE(laptop.Ready());
  ShowOnTheLaptop();
  std::string lines;
  for (int k = 1; k <= 200; ++k) lines += "Line " + std::to_string(k) + " of a long notice.\n";
  const std::string wide(20000, 'w');
  for (const std::string& text : {lines + "The end.", wide}) {
    std::vector<Seen> seen;
    WithMessageBoxes([&] { UserPort::Current().Notify(text); },
                     [&](QMessageBox* box) {
                       seen.push_back(LookAt(box, LaptopScreen::Area()));
                       QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
                       if (!WaitFor([&] { return !box->isVisible(); })) box->reject();
                     });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].misfit, "");
    EXPECT_EQ(seen[0].details, QString::fromStdString(text));
    EXPECT_TRUE(seen[0].unfolded);
    EXPECT_EQ(seen[0].unfoldedMisfit, "");
  }
}

// Toolbar Delete of E3 with its two end nodes selected (as a rubber band
// picks them): E3 and N4, which nothing else uses, go; N3, which carries
// the load of WL and which E2 still uses, stays, and the notice says so.
TEST_F(MainFormBoxesFitTheScreenTest, DeleteThatKeepsALoadedNodeSaysWhichAndWhy) {
  Open(Frame(""));
  Node* loaded = NodeDB::Instance()->FindNode("N3");
  form->selection.whole.lineElements = {ElementDB::Instance()->FindLineElement("E3")};
  form->selection.whole.nodes = {loaded, NodeDB::Instance()->FindNode("N4")};
  form->UpdatePlaneSelection();
  user.Reset();
  ToolAction(*form, "Delete")->trigger();
  EXPECT_EQ(user.Confirmations(), Texts{"Delete Areas, Nodes or Elements?"});
  EXPECT_EQ(user.Notices(), Texts{"1 of the 2 selected nodes was not deleted: N3 by the element E2."});
  EXPECT_EQ(ElementDB::Instance()->FindLineElement("E3"), nullptr);
  EXPECT_EQ(NodeDB::Instance()->FindNode("N4"), nullptr);
  EXPECT_EQ(NodeDB::Instance()->FindNode("N3"), loaded);
  EXPECT_TRUE(loaded->HasNodalLoads());
}
