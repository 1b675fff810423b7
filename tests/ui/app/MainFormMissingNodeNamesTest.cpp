// The nodes that analyses and plot functions name, in the running main
// window: the toolbar Delete and Edit > Edit Line Elements > Merge ask
// before they remove the monitor node of the displacement-controlled
// analysis (Cancel keeps the node and the analysis as they were), and Save
// (F12), Run All Analyses and File > Open name the analysis or the plot
// function whose node the model does not have, keeping the name as written.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/QtUserPort.h"
#include "files/ProjectFileWriter.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/AnalysisFactory.h"
#include "properties/DispControlNLSAnalysisCommand.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "ui/BoxWatch.h"
#include "ui/MainFormFixture.h"
#include "ui/MenuItems.h"
#include "ui/SolverFileWrites.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

namespace fs = std::filesystem;

namespace {

using Texts = std::vector<std::string>;

// Three beams at Y = 3 in a line along X (E1 is a column), N9 a node
// nothing uses, a nodal load of WL at N4; the displacement-controlled
// analysis DISP1 runs WL and monitors `monitor`; `extra` lines go before
// "STOP".
std::string Frame(const std::string& monitor, const std::string& extra = "") {
  return "VORTAN\nFrame\nkN\nm\n"
         "GUI_Analysis  AbsDispControl  DISP1  WL  1  0.3  10  " +
         monitor +
         "  UX  ON\n"
         "GUI_GRID  XDIR  0  4  8\nGUI_GRID  YDIR  0  3\nGUI_GRID  ZDIR  0  4\n"
         "GUI_LoadCase  WL\n"
         "Node  N1  0  0  0\nNode  N2  0  3  0\nNode  N3  4  3  0\nNode  N4  8  3  0\nNode  N9  8  3  4\n"
         "DOF  N1  -1 -1 -1 -1 -1 -1\n"
         "GUI_LoadPattern  NodalLoad  WL  N3  10  0  0  0  0  0\n"
         "Material  Elastic  M1  2e8  0.3\n"
         "GUI_Section  RECTANGULAR_SECTION  R1  M1 M1 M1 M1 M1 M1 M1 M1 M1  0  0.4  0.3\n"
         "Element  BeamColumn  E1  N1  N2  R1  0  0  0  0  0  0  0  0\n"
         "Element  BeamColumn  E2  N2  N3  R1  0  0  0  0  0  0  0  0\n"
         "Element  BeamColumn  E3  N3  N4  R1  0  0  0  0  0  0  0  0\n" +
         extra + "STOP\n";
}

class MainFormMissingNodeNamesTest : public MainFormFixture {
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
  // File > Open of `text` (after File > Close All when a model is open).
  void Open(const std::string& text) {
    if (form->PlaneView) form->CloseAll->trigger();
    Spit(project, text);
    openName = QString::fromStdString(project.string());
    form->DataRead->trigger();
    ASSERT_TRUE(form->PlaneView && form->View3D);
  }
  static LineElement* Element(const char* name) { return ElementDB::Instance()->FindLineElement(name); }
  static Node* NodeNamed(const std::string& name) { return NodeDB::Instance()->FindNode(name); }
  static const DispControlNLSAnalysisCommand* Disp1() {
    const auto& queue = AnalysisFactory::Instance()->Queue();
    return queue.empty() ? nullptr : dynamic_cast<const DispControlNLSAnalysisCommand*>(queue.front());
  }

  TempFolder folder{"kelmir_ui_missing_node_names"};
  fs::path project = folder / "frame.ipt";
};

// A way the user removes the monitor node: the node it removes, what is
// selected, the action, and the questions asked before the named node's.
struct Removal {
  const char* what;
  const char* node;
  std::function<void(TMainForm&)> select;
  std::function<QAction*(TMainForm&)> action;
  Texts before;
};

const Removal kRemovals[] = {
    {"toolbar Delete of the node", "N9",
     [](TMainForm& f) { f.selection.whole.nodes = {NodeDB::Instance()->FindNode("N9")}; },
     [](TMainForm& f) { return ToolAction(f, "Delete"); }, {"Delete Areas, Nodes or Elements?"}},
    {"toolbar Delete of the beam whose far end nothing else uses", "N4",
     [](TMainForm& f) { f.selection.whole.lineElements = {ElementDB::Instance()->FindLineElement("E3")}; },
     [](TMainForm& f) { return ToolAction(f, "Delete"); }, {"Delete Areas, Nodes or Elements?"}},
    {"Merge of the two beams in a line", "N3",
     [](TMainForm& f) {
       f.selection.whole.lineElements = {ElementDB::Instance()->FindLineElement("E2"),
                                         ElementDB::Instance()->FindLineElement("E3")};
     },
     [](TMainForm& f) { return ItemAt(MenuOf(f, "Edit"), {"Edit Line Elements", "Merge"}); }, {}},
};

}  // namespace

TEST_F(MainFormMissingNodeNamesTest, RemovingTheMonitorNodeAsksCancelKeepsItAndSaveNamesTheAnalysis) {
  for (const Removal& r : kRemovals) {
    SCOPED_TRACE(r.what);
    user.Reset();
    Open(Frame(r.node));
    ASSERT_TRUE(user.Notices().empty()) << user.Notices().front();
    const std::string before = Slurp(project);
    QAction* action = r.action(*form);
    ASSERT_NE(action, nullptr);
    const std::string question = "Node " + std::string(r.node) +
                                 " is the monitor node of analysis DISP1.\nAn analysis or plot function keeps the "
                                 "name of a node that is gone: the solver cannot run an analysis whose monitor node "
                                 "is gone, and a plot function of it plots nothing.\n" +
                                 (r.before.empty() ? "Merge anyway?" : "Delete anyway?");
    Texts asked = r.before;
    asked.push_back(question);

    // Cancel on the question: the node, the elements and the analysis stay.
    r.select(*form);
    user.Reset();
    for (std::size_t i = 0; i < r.before.size(); ++i) user.answers.push_back(true);
    user.answers.push_back(false);
    action->trigger();
    EXPECT_EQ(user.Confirmations(), asked);
    ASSERT_NE(NodeNamed(r.node), nullptr);
    for (const char* e : {"E1", "E2", "E3"}) ASSERT_NE(Element(e), nullptr) << e;
    ASSERT_NE(Disp1(), nullptr);
    EXPECT_EQ(Disp1()->MonitorNode, r.node);
    EXPECT_TRUE(user.Notices().empty()) << user.Notices().front();
    EXPECT_EQ(Slurp(project), before);

    // OK: the node goes, the analysis keeps its name, and Save names it.
    r.select(*form);
    user.Reset();
    for (std::size_t i = 0; i <= r.before.size(); ++i) user.answers.push_back(true);
    action->trigger();
    EXPECT_EQ(user.Confirmations(), asked);
    EXPECT_EQ(NodeNamed(r.node), nullptr);
    EXPECT_EQ(Disp1()->MonitorNode, r.node);
    user.Reset();
    form->Save1->trigger();
    const Texts told = OmissionNotices(user);
    ASSERT_EQ(told.size(), 1u) << ::testing::PrintToString(user.Notices());
    EXPECT_NE(told[0].find("\n1 displacement-controlled analysis monitoring a node the model does not have (the "
                           "solver cannot run it): DISP1 (" +
                           std::string(r.node) + ")"),
              std::string::npos)
        << told[0];
    EXPECT_NE(Slurp(project).find("GUI_Analysis  AbsDispControl  DISP1  WL  1  0.3  10  " + std::string(r.node) +
                                  "  UX  ON\n"),
              std::string::npos);
  }
}

// The question is a real "Please note!" box with OK and Cancel, above the
// main window; the user's click on Cancel keeps the node.
TEST_F(MainFormMissingNodeNamesTest, TheQuestionIsAPleaseNoteBoxWhoseCancelKeepsTheNode) {
  if (!WindowManagerRunning()) GTEST_SKIP() << "needs a window manager (scripts/with-window-manager.sh)";
  if (!XdotoolPresent()) GTEST_SKIP() << "needs xdotool";
  Open(Frame("N9"));
  form->resize(1280, 800);
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QtUserPort port(form.get());
  UserPort::Install(&port);
  form->selection.whole.nodes = {NodeNamed("N9")};

  struct Seen {
    QString title;
    QString text;
    bool okAndCancel = false;
    bool onTop = false;
  };
  std::vector<Seen> seen;
  WithMessageBoxes([&] { ToolAction(*form, "Delete")->trigger(); },
                   [&](QMessageBox* box) {
                     Seen s;
                     s.title = box->windowTitle();
                     s.text = box->text();
                     s.okAndCancel = box->standardButtons() == (QMessageBox::Ok | QMessageBox::Cancel);
                     const WId id = box->winId();
                     s.onTop = WaitFor([&] {
                       const std::vector<WId> order = StackingOrder();
                       return !order.empty() && order.back() == id;
                     });
                     seen.push_back(s);
                     // OK on "Delete Areas, …", Cancel on the named node.
                     QAbstractButton* answer =
                         box->button(seen.size() == 1 ? QMessageBox::Ok : QMessageBox::Cancel);
                     ClickOnScreen(answer);
                     if (!WaitFor([&] { return !box->isVisible(); })) box->reject();
                   });
  UserPort::Install(&user);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].title, QStringLiteral("Please note!"));
  EXPECT_TRUE(seen[1].text.startsWith(QStringLiteral("Node N9 is the monitor node of analysis DISP1.\n")))
      << seen[1].text.toStdString();
  EXPECT_TRUE(seen[1].okAndCancel);
  EXPECT_TRUE(seen[1].onTop);
  ASSERT_NE(NodeNamed("N9"), nullptr);
  EXPECT_EQ(Disp1()->MonitorNode, "N9");
}

// A file whose analysis monitors, and whose plot function plots, a node it
// does not define: File > Open names both (the read is complete), and so do
// F12 and Run All Analyses; the lines keep the names as the file gives them.
TEST_F(MainFormMissingNodeNamesTest, OpenSaveAndRunNameTheNamesOfNodesTheFileLacks) {
  Open(Frame("N99", "GUI_RESPONSE_HISTORY  NODE_RESPONSE  P1  N97  0  0  FALSE\n"));
  const std::string named =
      "\n1 displacement-controlled analysis monitoring a node the model does not have (the solver cannot run it): "
      "DISP1 (N99)\n"
      "1 plot function of a node the model does not have (it plots nothing): P1 (N97)";
  ASSERT_EQ(OmissionNotices(user), Texts{kSolverOmissions + named})
      << ::testing::PrintToString(user.Notices());
  EXPECT_FALSE(ModelSession::Instance()->ReadIncompleteOrWithLosses());

  for (const SolverFileWrite& write : SaveAndRunAll(*form)) {
    SCOPED_TRACE(write.what);
    RunWithAnswers(write, user);
    ASSERT_EQ(OmissionNotices(user).size(), 1u) << ::testing::PrintToString(user.Notices());
    EXPECT_NE(OmissionNotices(user)[0].find(named), std::string::npos) << OmissionNotices(user)[0];
    const std::string saved = Slurp(project);
    for (const char* line : {"\nGUI_Analysis  AbsDispControl  DISP1  WL  1  0.3  10  N99  UX  ON\n",
                             "\nAnalysis  AbsDispControl  WL  1  0.3  10  N99  UX\n",
                             "\nGUI_RESPONSE_HISTORY  NODE_RESPONSE  P1  N97  0  0  FALSE\n"})
      EXPECT_NE(saved.find(line), std::string::npos) << line;
  }
}
