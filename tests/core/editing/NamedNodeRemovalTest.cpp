// Delete and Merge of what would remove a node that an analysis, a plot
// function or an output list names: the action asks first, naming the node
// and what names it, and Cancel changes nothing; nodes nothing names, and
// named nodes the action keeps, are removed or kept without a question.
#include "editing/NamedNodes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EditActionSupport.h"
#include "EditingFixture.h"
#include "editing/ElementEditActions.h"
#include "editing/Selection.h"
#include "model/CommandHistoryCenter.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/AnalysisFactory.h"
#include "properties/DispControlNLSAnalysisCommand.h"
#include "properties/Recorder.h"
#include "properties/RecorderDB.h"
#include "support/LoadedAreaFloor.h"

namespace {

using Texts = std::vector<std::string>;

constexpr const char* kDeleteQuestion = "Delete Areas, Nodes or Elements?";
constexpr const char* kKeptNames =
    "An analysis or plot function keeps the name of a node that is gone: the solver cannot run an analysis whose "
    "monitor node is gone, and a plot function of it plots nothing.\n";
constexpr const char* kDroppedNames = "The output lists drop a node that is gone at the next save.\n";

// At the story Y = 3: beams A (0-3) and B (3-6) in a line along X, a column
// C up to B's far end, and a node L that nothing uses.
struct Frame {
  LineElement* a = nullptr;
  LineElement* b = nullptr;
  LineElement* c = nullptr;
  Node* loose = nullptr;
};

LineElement* Make(float x1, float y1, float z1, float x2, float y2, float z2) {
  NodeDB* nodes = NodeDB::Instance();
  auto* e = new LineElement(kBeamColumn, nodes->FindOrAddNodeAt(x1, y1, z1), nodes->FindOrAddNodeAt(x2, y2, z2));
  ElementDB::Instance()->AddLineElement(e);
  return e;
}

// A fresh model holding only the frame.
Frame Build() {
  RestoreStartupState();
  LoadedAreaFloor::UseFloorGrid();
  Frame f;
  f.a = Make(0, 3, 0, 3, 3, 0);
  f.b = Make(3, 3, 0, 6, 3, 0);
  f.c = Make(6, 0, 0, 6, 3, 0);
  f.loose = NodeDB::Instance()->FindOrAddNodeAt(0, 3, 4);
  delete ElementDB::Instance()->CreateMemento();
  delete NodeDB::Instance()->CreateMemento();
  return f;
}

bool Listed(const Node* n) { return NodeDB::Instance()->PrimeNodes().Contains(n); }
bool Listed(const LineElement* e) { return ElementDB::Instance()->IsListed(e); }

DispControlNLSAnalysisCommand* Monitor(const std::string& tag, const std::string& node, bool enabled = true) {
  auto* d = new DispControlNLSAnalysisCommand();
  d->SetTag(tag);
  d->MonitorNode = node;
  d->DOF = "UX";
  d->enabled = enabled;
  AnalysisFactory::Instance()->AddAnalysisCommand(d);
  return d;
}

void Plot(const std::string& name, const std::string& node) {
  auto* r = new Recorder(name, kNodeResponse);
  r->items = {node, "0", "0"};
  RecorderDB::Instance()->AddRecorder(r);
}

// One way the user removes a node: what is selected, the action, the node
// it removes, and the questions the action asks before the named node's.
struct Path {
  const char* what;
  std::function<void(const Frame&, Selection&)> select;
  bool (ElementEditActions::*act)();
  std::function<Node*(const Frame&)> removed;
  Texts before;
};

const Path kPaths[] = {
    {"Delete of the node", [](const Frame& f, Selection& s) { s.whole.nodes = {f.loose}; },
     &ElementEditActions::DeleteSelection, [](const Frame& f) { return f.loose; }, {kDeleteQuestion}},
    {"Delete of the beam whose far end nothing else uses",
     [](const Frame& f, Selection& s) { s.whole.lineElements = {f.a}; }, &ElementEditActions::DeleteSelection,
     [](const Frame& f) { return f.a->GetNodeI(); }, {kDeleteQuestion}},
    {"Merge of the two beams in a line", [](const Frame& f, Selection& s) { s.whole.lineElements = {f.a, f.b}; },
     &ElementEditActions::MergeSelected, [](const Frame& f) { return f.a->GetNodeJ(); }, {}},
};

// What names the node, and what the question says of it.
struct Naming {
  const char* what;
  std::function<void(const std::string& node)> name;
  std::string said;
};

const Naming kNamings[] = {
    {"an enabled analysis", [](const std::string& n) { Monitor("DISP1", n); },
     "is the monitor node of analysis DISP1.\n" + std::string(kKeptNames)},
    {"a disabled analysis", [](const std::string& n) { Monitor("DISP2", n, false); },
     "is the monitor node of analysis DISP2 (disabled).\n" + std::string(kKeptNames)},
    {"a plot function", [](const std::string& n) { Plot("P1", n); },
     "is the node of plot function P1.\n" + std::string(kKeptNames)},
    {"the absolute output list", [](const std::string& n) { NodeDB::Instance()->absOutputNodes.insert(n); },
     "is in the absolute response output list.\n" + std::string(kDroppedNames)},
    {"a relative output pair",
     [](const std::string& n) { NodeDB::Instance()->relOutputNodes["UY"].emplace_back("N900", n); },
     "is in the relative response output list (UY).\n" + std::string(kDroppedNames)},
    {"an analysis and a plot function",
     [](const std::string& n) {
       Monitor("DISP1", n);
       Plot("P1", n);
     },
     "is the monitor node of analysis DISP1 and the node of plot function P1.\n" + std::string(kKeptNames)},
};

class NamedNodeRemovalTest : public EditingFixture {
 protected:
  // The action of `path` on a fresh frame whose removed node `naming` names,
  // answered OK to every question before the named node's and `answer` to
  // that one. The name of the node it would remove (a merge frees the node
  // it removed).
  std::string Run(const Path& path, const Naming& naming, bool answer, bool& ran) {
    const Frame f = Build();
    const std::string node = path.removed(f)->Name();
    naming.name(node);
    Selection selection;
    path.select(f, selection);
    RecordingEditHost host;
    user.Reset();
    for (std::size_t i = 0; i < path.before.size(); ++i) user.answers.push_back(true);
    user.answers.push_back(answer);
    ElementEditActions actions(selection, host);
    ran = (actions.*path.act)();
    Texts expected = path.before;
    expected.push_back("Node " + node + " " + naming.said +
                       (path.act == &ElementEditActions::MergeSelected ? "Merge anyway?" : "Delete anyway?"));
    EXPECT_EQ(user.Confirmations(), expected);
    if (user.entries.size() > path.before.size()) {
      EXPECT_EQ(user.entries[path.before.size()].title, "Please note!");
    }
    frame = f;
    return node;
  }
  Frame frame;
};

}  // namespace

TEST_F(NamedNodeRemovalTest, EveryRemovalOfANamedNodeAsksAndCancelChangesNothing) {
  for (const Path& path : kPaths) {
    for (const Naming& naming : kNamings) {
      SCOPED_TRACE(std::string(path.what) + ", named by " + naming.what);
      bool ran = true;
      std::string node = Run(path, naming, false, ran);
      EXPECT_FALSE(ran);
      EXPECT_NE(NodeDB::Instance()->FindNode(node), nullptr);
      for (const LineElement* e : {frame.a, frame.b, frame.c}) EXPECT_TRUE(Listed(e));
      EXPECT_EQ(ElementDB::Instance()->GetElementCount(), 3);
      EXPECT_FALSE(CommandHistoryCenter::Instance()->CanUndo());
      EXPECT_TRUE(user.Notices().empty()) << user.Notices().front();

      node = Run(path, naming, true, ran);
      EXPECT_TRUE(ran);
      EXPECT_EQ(NodeDB::Instance()->FindNode(node), nullptr);
      // What named the node keeps the name as it was.
      if (const auto& queue = AnalysisFactory::Instance()->Queue(); !queue.empty()) {
        EXPECT_EQ(static_cast<const DispControlNLSAnalysisCommand*>(queue.front())->MonitorNode, node);
      }
    }
  }
}

TEST_F(NamedNodeRemovalTest, NodesNothingNamesOrTheActionKeepsGoWithoutAQuestion) {
  struct Case {
    const char* what;
    std::function<void(const Frame&)> name;  // names some node
    std::function<void(const Frame&, Selection&)> select;
    bool (ElementEditActions::*act)();
    Texts asked;
  } cases[] = {
      // The shared node of A and B stays when A goes.
      {"delete of a beam whose named end another beam keeps",
       [](const Frame& f) { Monitor("D", f.b->GetNodeI()->Name()); },
       [](const Frame& f, Selection& s) { s.whole.lineElements = {f.a}; }, &ElementEditActions::DeleteSelection,
       {kDeleteQuestion}},
      // Selected but still in use: the store keeps it (and says so).
      {"delete of a named node in use", [](const Frame& f) { Monitor("D", f.b->GetNodeI()->Name()); },
       [](const Frame& f, Selection& s) { s.whole.nodes = {f.b->GetNodeI(), f.loose}; },
       &ElementEditActions::DeleteSelection, {kDeleteQuestion}},
      // B and C meet at a right angle: their node stays.
      {"merge of two beams that do not merge through the named node",
       [](const Frame& f) { Monitor("D", f.c->GetNodeJ()->Name()); },
       [](const Frame& f, Selection& s) { s.whole.lineElements = {f.b, f.c}; }, &ElementEditActions::MergeSelected,
       {}},
      // Only A is selected: nothing merges at all.
      {"merge of one beam", [](const Frame& f) { Monitor("D", f.a->GetNodeJ()->Name()); },
       [](const Frame& f, Selection& s) { s.whole.lineElements = {f.a}; }, &ElementEditActions::MergeSelected, {}},
      {"a name of no node", [](const Frame&) { Monitor("D", "N99"); },
       [](const Frame& f, Selection& s) { s.whole.lineElements = {f.a, f.b, f.c}; },
       &ElementEditActions::DeleteSelection, {kDeleteQuestion}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Frame f = Build();
    c.name(f);
    Selection selection;
    c.select(f, selection);
    RecordingEditHost host;
    user.Reset();
    ElementEditActions actions(selection, host);
    (actions.*c.act)();
    EXPECT_EQ(user.Confirmations(), c.asked);
  }
}

// Many named nodes at once: the first ten by name, the rest counted.
TEST_F(NamedNodeRemovalTest, TheQuestionNamesTheFirstTenNodesAndCountsTheRest) {
  Build();
  std::vector<Node*> loose;
  for (int i = 0; i < 12; ++i) {
    loose.push_back(new Node(100 + i, 2.0f * static_cast<float>(i), 6, 8));
    NodeDB::Instance()->AppendPrimeNode(loose.back());
    NodeDB::Instance()->absOutputNodes.insert(loose.back()->Name());
  }
  Monitor("D", loose[0]->Name());
  Selection selection;
  selection.whole.nodes = loose;
  RecordingEditHost host;
  user.ScriptAnswers({true, false});
  EXPECT_FALSE(ElementEditActions(selection, host).DeleteSelection());
  ASSERT_EQ(user.Confirmations().size(), 2u);
  const std::string question = user.Confirmations()[1];
  std::size_t lines = 0;
  for (std::size_t at = question.find("Node "); at != std::string::npos; at = question.find("\nNode ", at + 1))
    ++lines;
  EXPECT_EQ(lines, NamedNodes::kNodesShown);
  EXPECT_NE(question.find("\nAnd 2 more nodes.\n"), std::string::npos) << question;
  // The analysis's node is named in the list, and both consequences follow.
  EXPECT_NE(question.find("the monitor node of analysis D and in the absolute response output list."),
            std::string::npos)
      << question;
  EXPECT_NE(question.find(std::string(kKeptNames) + kDroppedNames + "Delete anyway?"), std::string::npos) << question;
  for (const Node* n : loose) EXPECT_TRUE(Listed(n));
}

// A node that 81 analyses monitor and two plot functions plot: the question
// gives one line for it, each kind counted with its first names, and the
// part the user unfolds names all of them.
TEST_F(NamedNodeRemovalTest, TheQuestionCountsWhatNamesANodeAndTheDetailsNameAll) {
  const Frame f = Build();
  const std::string node = f.loose->Name();
  Monitor("D1", node);
  for (int k = 1; k <= 80; ++k) Monitor("M" + std::to_string(k), node);
  Plot("P1", node);
  Plot("P2", node);
  Selection selection;
  selection.whole.nodes = {f.loose};
  RecordingEditHost host;
  user.ScriptAnswers({true, false});
  EXPECT_FALSE(ElementEditActions(selection, host).DeleteSelection());
  ASSERT_EQ(user.Confirmations().size(), 2u);
  EXPECT_EQ(user.Confirmations()[1], "Node " + node +
                                         " is the monitor node of 81 analyses: D1, M1, M2 and 78 more, and the "
                                         "node of 2 plot functions: P1 and P2.\n" +
                                         kKeptNames + "Delete anyway?");
  const std::string details = user.Details()[1];
  EXPECT_EQ(details.rfind("Node " + node + " is the monitor node of 81 analyses: D1, M1, M2, M3, ", 0), 0u)
      << details;
  EXPECT_NE(details.find(", M79 and M80, and the node of 2 plot functions: P1 and P2."), std::string::npos)
      << details;
  EXPECT_TRUE(Listed(f.loose));

  // One analysis: the question says it all, with nothing to unfold.
  const Frame g = Build();
  Monitor("D1", g.loose->Name());
  selection.whole.nodes = {g.loose};
  user.Reset();
  user.ScriptAnswers({true, false});
  EXPECT_FALSE(ElementEditActions(selection, host).DeleteSelection());
  ASSERT_EQ(user.Details().size(), 2u);
  EXPECT_EQ(user.Details()[1], "");
}
