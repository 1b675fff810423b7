/*
 * Checks the analysis commands and the queue that holds them, mostly by comparing the written text
 * character for character. A command writes a GUI record whether it is enabled or not, and solver
 * lines only when it is enabled and, for the static kinds, has load cases that qualify. Qualifying
 * depends on shared state: nodal loads on nodes, area loads and the area load mode of the load
 * case factory. The queue adds order, tag checks, ownership and sets of collected load cases, and
 * on writing it hands the first node name and the project path down to its commands. Those two
 * must therefore be set on the queue before it writes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/AREA.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/AnalysisFactory.h"
#include "properties/DispControlNLSAnalysisCommand.h"
#include "properties/LoadCaseFactory.h"
#include "properties/LoadControlNLSAnalysisCommand.h"
#include "properties/ModalAnalysisCommand.h"
#include "properties/NLDynamicAnalysisCommand.h"
#include "properties/OneStepNLSAnalysisCommand.h"
#include "support/ModelFixture.h"

namespace {

// The queue and the load case factory are single instances, so the tests depend on the fixture's
// model reset. Commands are created with new and not deleted here: the queue owns them, and even a
// removed one lives until that reset.
class AnalysisTest : public ModelFixture {
 protected:
  AnalysisFactory* queue = AnalysisFactory::Instance();
  LoadCaseFactory* cases = LoadCaseFactory::Instance();

  // Tag and factors are set before the command is handed over, because adding already uses them:
  // the queue checks a dynamic command's tag and collects the load cases at that moment.
  template <class T>
  T* Add(const std::string& tag, std::map<std::string, float> factors = {}) {
    auto* c = new T();
    c->SetTag(tag);
    c->caseFactors = std::move(factors);
    queue->AddAnalysisCommand(c);
    return c;
  }

  // GUI record and solver lines of one command, as the queue writes them.
  static std::string Lines(AnalysisCommand& c) {
    // This bypasses the queue, so nothing is handed down: a test that needs emptyNodeName or
    // projectPath must set it on the command itself.
    std::ostringstream os;
    c.WriteGUILine(os);
    c.WriteSolverLine(os);
    return os.str();
  }

  // Goes through the queue, so unlike Lines it collects the load cases again and passes on the
  // queue's node name and project path.
  std::string WriteAll() {
    std::ostringstream os;
    queue->WriteAll(os);
    return os.str();
  }

  // A node carrying a nodal load of `caseName`.
  Node* LoadedNode(const std::string& caseName) {
    // The node count serves as the x coordinate, which keeps successive nodes apart: the first
    // stands at x 0, the next at x 1.
    Node* n = NodeDB::Instance()->AddNode(static_cast<float>(NodeDB::Instance()->GetNodeCount()), 0, 0);
    n->AddNodalLoad(cases->GetLoadCase(caseName), {0, -1, 0, 0, 0, 0});
    return n;
  }

  std::vector<std::string> Tags() const {
    std::vector<std::string> tags;
    for (const AnalysisCommand* c : queue->Queue()) tags.push_back(c->Tag());
    return tags;
  }
};

using TagList = std::vector<std::string>;

// --- each kind enabled and disabled -------------------------------------------

TEST_F(AnalysisTest, ModalWritesItsRecordAndSolverLine) {
  // A modal analysis names no load case, so being enabled is enough for its solver line. That line
  // drops the tag and the ON flag and ends in blanks, which count in the comparison.
  auto* m = Add<ModalAnalysisCommand>("M1");
  m->Modes = 12;
  m->ID_M1 = 1;
  m->ID_M2 = 3;
  m->C1 = 0.05f;
  m->C2 = 0.025f;
  EXPECT_EQ(Lines(*m),
            "GUI_Analysis  ModeShape  M1  12  1  3  0.05  0.025  ON\n"
            "Analysis  ModeShape  12  1  3  0.05  0.025  \n");
  m->enabled = false;
  EXPECT_EQ(Lines(*m), "GUI_Analysis  ModeShape  M1  12  1  3  0.05  0.025  OFF\n");
}

// The factors sit in a std::map, so LL, DL, AL come out as AL, DL, LL. The record names all three,
// but the solver line leaves out LL, which has no nodal load.
TEST_F(AnalysisTest, GravityNamesTheCasesWithNodalLoadsInNameOrder) {
  LoadedNode("DL");
  LoadedNode("AL");
  auto* g = Add<OneStepNLSAnalysisCommand>("G1", {{"LL", 0.5f}, {"DL", 1}, {"AL", 1.2f}});
  cases->areaLoadMode = "BY_BEAN_SPAN_LOAD";
  EXPECT_EQ(Lines(*g),
            "GUI_Analysis  Gravity  G1  AL  1.2  DL  1  LL  0.5  ON\n"
            "Analysis  Gravity  AL  1.2  DL  1  \n");
  g->enabled = false;
  EXPECT_EQ(Lines(*g), "GUI_Analysis  Gravity  G1  AL  1.2  DL  1  LL  0.5  OFF\n");
}

TEST_F(AnalysisTest, GravityNamesAreaLoadCompanionsOnlyWhenAreaLoadsGoToNodes) {
  LoadedNode("DL");
  // The four null arguments are enough here, since only the area's load registration matters to
  // the analysis line.
  AREA area("A1", nullptr, nullptr, nullptr, nullptr);
  area.AddLoad(cases->GetLoadCase("LL"), 3);
  auto* g = Add<OneStepNLSAnalysisCommand>("G1", {{"DL", 1}, {"LL", 0.5f}});
  cases->areaLoadMode = "BY_BEAN_SPAN_LOAD";
  EXPECT_EQ(Lines(*g),
            "GUI_Analysis  Gravity  G1  DL  1  LL  0.5  ON\n"
            "Analysis  Gravity  DL  1  \n");
  // In this mode LL, which has area loads but no nodal loads, enters the solver line as
  // GUI_AREA_LOAD_LL with its own factor 0.5. Its plain name still does not appear, because that
  // takes a nodal load.
  cases->areaLoadMode = "BY_NODAL_LOAD";
  EXPECT_EQ(Lines(*g),
            "GUI_Analysis  Gravity  G1  DL  1  LL  0.5  ON\n"
            "Analysis  Gravity  DL  1  GUI_AREA_LOAD_LL  0.5  \n");
  // Area loads alone qualify in nodal mode.
  g->caseFactors = {{"LL", 2}};
  EXPECT_EQ(Lines(*g),
            "GUI_Analysis  Gravity  G1  LL  2  ON\n"
            "Analysis  Gravity  GUI_AREA_LOAD_LL  2  \n");
  // The area is a local object while the load cases live in the factory, so it gives up its cases
  // before it goes out of scope.
  area.ReleaseLoadCases();
}

TEST_F(AnalysisTest, GravityWithoutLoadsWritesTheVirtualBlockOnTheFirstNode) {
  auto* g = Add<OneStepNLSAnalysisCommand>("G1", {{"LL", 0.5f}, {"DL", 1.2f}});
  // Element loads do not reach the solver through the analysis line.
  Node a(1, 0, 0, 0), b(2, 4, 0, 0);
  // The beam makes DL a case with an element load but no nodal load, so the gravity command still
  // counts as having nothing to run.
  LineElement beam(kBeamColumn, &a, &b);
  cases->GetLoadCase("DL")->AddLineElement(&beam);

  // kEmptyNodeName stands for having no node to carry the virtual load, so the record is written
  // alone.
  g->emptyNodeName = kEmptyNodeName;
  EXPECT_EQ(Lines(*g), "GUI_Analysis  Gravity  G1  DL  1.2  LL  0.5  ON\n");

  // With a node at hand the first case in name order is used: DL with its factor 1.2, though LL
  // was listed first. The added pattern puts six zeros on N1, so the case gets a nodal pattern
  // without any force. LL is not mentioned in the solver part.
  g->emptyNodeName = "N1";
  EXPECT_EQ(Lines(*g),
            "GUI_Analysis  Gravity  G1  DL  1.2  LL  0.5  ON\n"
            "\n"
            "Analysis  Gravity  DL  1.2\n"
            "\n"
            "//Virtual Nodal Load for Analysis  Gravity\n"
            "LoadPattern  NodalLoad  DL N1 0 0 0 0 0 0 \n");
  // Without a case there is nothing to name in the block, so even a valid node does not bring it
  // out.
  g->caseFactors.clear();
  EXPECT_EQ(Lines(*g), "GUI_Analysis  Gravity  G1  ON\n");
  // The beam is a local, so the case must drop its pointer before the beam is destroyed.
  cases->GetLoadCase("DL")->RemoveLineElement(&beam);
}

TEST_F(AnalysisTest, QueueHandsTheFirstPrimeNodeToTheVirtualBlock) {
  Add<OneStepNLSAnalysisCommand>("G1", {{"DL", 1}});
  // The name is taken at this moment and does not follow later changes of the model. While the
  // node store is empty it suppresses the virtual block, and after the first node is added it has
  // to be fetched again to become N1.
  queue->emptyNodeName = NodeDB::Instance()->FirstNodeName();
  EXPECT_EQ(WriteAll(), "GUI_Analysis  Gravity  G1  DL  1  ON\n");
  NodeDB::Instance()->AddNode(0, 0, 0);
  queue->emptyNodeName = NodeDB::Instance()->FirstNodeName();
  EXPECT_EQ(WriteAll(),
            "GUI_Analysis  Gravity  G1  DL  1  ON\n\nAnalysis  Gravity  DL  1\n\n"
            "//Virtual Nodal Load for Analysis  Gravity\n"
            "LoadPattern  NodalLoad  DL N1 0 0 0 0 0 0 \n");
}

TEST_F(AnalysisTest, LoadControlRunsOnlyCasesWithNodalLoads) {
  auto* lc = Add<LoadControlNLSAnalysisCommand>("L1", {{"LL", 0.5f}, {"DL", 1}});
  lc->LoadSteps = 20;
  // Neither case has a nodal load yet, so only the record appears.
  EXPECT_EQ(Lines(*lc), "GUI_Analysis  LoadControl  L1  DL  1  LL  0.5  20  ON\n");
  // A load on LL lets LL into the solver line, while DL stays in the record only.
  LoadedNode("LL");
  EXPECT_EQ(Lines(*lc),
            "GUI_Analysis  LoadControl  L1  DL  1  LL  0.5  20  ON\n"
            "Analysis  LoadControl  LL  0.5  20\n");
  lc->enabled = false;
  EXPECT_EQ(Lines(*lc), "GUI_Analysis  LoadControl  L1  DL  1  LL  0.5  20  OFF\n");
}

// Pushover is the same command with another keyword: the flag changes AbsDispControl to Pushover
// and leaves the fields and their order alone. DL appears in the records only, since EQ alone has
// a nodal load.
TEST_F(AnalysisTest, DisplacementControlAndPushoverKeywords) {
  LoadedNode("EQ");
  auto* d = Add<DispControlNLSAnalysisCommand>("P1", {{"EQ", 1}, {"DL", 1}});
  d->TotalDisp = 0.25f;
  d->Steps = 100;
  d->MonitorNode = "N9";
  d->DOF = "UX";
  EXPECT_EQ(Lines(*d),
            "GUI_Analysis  AbsDispControl  P1  DL  1  EQ  1  0.25  100  N9  UX  ON\n"
            "Analysis  AbsDispControl  EQ  1  0.25  100  N9  UX\n");
  d->pushover = true;
  d->enabled = false;
  EXPECT_EQ(Lines(*d), "GUI_Analysis  Pushover  P1  DL  1  EQ  1  0.25  100  N9  UX  OFF\n");
  d->enabled = true;
  EXPECT_EQ(Lines(*d),
            "GUI_Analysis  Pushover  P1  DL  1  EQ  1  0.25  100  N9  UX  ON\n"
            "Analysis  Pushover  EQ  1  0.25  100  N9  UX\n");
}

TEST_F(AnalysisTest, NamingAnUnregisteredCaseRegistersItEmpty) {
  auto* d = Add<LoadControlNLSAnalysisCommand>("L1", {{"WX", 1}});
  EXPECT_FALSE(cases->HasLoadCase("WX"));
  // The returned text does not matter here, only the side effect: checking a case for nodal loads
  // fetches it by name, and that creates it when it is missing. Writing can therefore add cases to
  // the factory.
  Lines(*d);
  ASSERT_TRUE(cases->HasLoadCase("WX"));
  EXPECT_FALSE(cases->FindLoadCase("WX")->HasNodalLoads());
}

// Fills in the settings that close the dynamic lines, "0.01  2000  0.1  0.002  0", and returns its
// argument so that it can wrap Add.
NLDynamicAnalysisCommand* Dynamic(NLDynamicAnalysisCommand* d) {
  d->StpLength = 0.01f;
  d->AnaSteps = 2000;
  d->Alpha = 0.1f;
  d->Beta = 0.002f;
  d->Beta0 = 0;
  return d;
}

TEST_F(AnalysisTest, DynamicWithOneRecordWritesOneGroundAcceleration) {
  auto* d = Dynamic(Add<NLDynamicAnalysisCommand>("EQ1"));
  // The initializer order is not the written order. The record shows 0.02, 9.81, 1.5, while the
  // solver part splits them: 1.5 goes on the Analysis line, 0.02 and 9.81 on the GroundAccel line.
  d->records[0] = {"", "", "elcentro.txt", 1.5f, 0.02f, 9.81f};
  // The second record is named "none" here and the third keeps its defaults; both are written as
  // none with zeros and neither gets a GroundAccel line.
  d->records[1].recordName = "none";
  // Only the folder part counts: frame.ipt is cut off and the record name put in its place, giving
  // /home/u/models/elcentro.txt.
  d->projectPath = "/home/u/models/frame.ipt";
  EXPECT_EQ(Lines(*d),
            "GUI_Analysis  Dynamic  Newmark  EQ1  elcentro.txt  0.02  9.81  1.5  none 0 0 0 "
            "none 0 0 0 0.01  2000  0.1  0.002  0  ON\n"
            "Analysis  Dynamic  Newmark  EQ1_XGndMot  1.5  none  0  none  0  "
            "0.01  2000  0.1  0.002  0  \n"
            "LoadPattern  GroundAccel  EQ1_XGndMot  /home/u/models/elcentro.txt  0.02  9.81\n");
  d->enabled = false;
  // Swaps the keyword Newmark for OS. As the command is disabled too, the change can be seen in
  // the record only.
  d->useOS = true;
  EXPECT_EQ(Lines(*d),
            "GUI_Analysis  Dynamic  OS  EQ1  elcentro.txt  0.02  9.81  1.5  none 0 0 0 "
            "none 0 0 0 0.01  2000  0.1  0.002  0  OFF\n");
}

TEST_F(AnalysisTest, DynamicRecordPathsAreJoinedWithSlashAndBracketedWhenTheyHoldABlank) {
  auto* d = Dynamic(Add<NLDynamicAnalysisCommand>("EQ"));
  // The three names cover a bare file name, an absolute path and a drive path. Only the bare one
  // is joined to the project folder; the other two are passed through as they are.
  d->records[0].recordName = "my record.txt";
  d->records[1].recordName = "/data/gm/kobe.txt";
  d->records[2].recordName = "C:\\gm\\z.txt";
  for (auto& r : d->records) r.TimeFactor = r.MagnitudeFactor = r.Fac = 1;
  d->projectPath = "/home/u/my models/frame.ipt";
  std::string lines = Lines(*d);
  // The record keeps the bare name, not the joined path, but still brackets it for its blank. In
  // the solver line the brackets enclose the whole joined path.
  EXPECT_NE(lines.find("Dynamic  Newmark  EQ  <my record.txt>  1  1  1  /data/gm/kobe.txt  1"),
            std::string::npos)
      << lines;
  EXPECT_NE(lines.find("LoadPattern  GroundAccel  EQ_XGndMot  <"
                       "/home/u/my models/my record.txt>  1  1\n"
                       "LoadPattern  GroundAccel  EQ_YGndMot  /data/gm/kobe.txt  1  1\n"
                       "LoadPattern  GroundAccel  EQ_ZGndMot  C:\\gm\\z.txt  1  1\n"),
            std::string::npos)
      << lines;

  // Without a project folder a bare name stays as it is.
  for (const char* path : {"frame.ipt", ""}) {
    d->projectPath = path;
    d->ResolveRecordPaths();
    EXPECT_EQ(d->records[0].solverRecordPath, "<my record.txt>") << path;
  }
  // The folder is the root, so the text before the slash is empty. The slash must still be kept,
  // unlike for "frame.ipt", which holds no slash at all.
  d->projectPath = "/frame.ipt";
  d->ResolveRecordPaths();
  EXPECT_EQ(d->records[0].solverRecordPath, "</my record.txt>");
}

// --- registration ---------------------------------------------------------------

TEST_F(AnalysisTest, ModalGoesToTheFrontUnlessTheQueueBeginsWithOne) {
  // Step by step: G; then M1 goes before it; L goes to the end; M2 finds M1 at the head and is
  // appended, so the first modal command keeps its place.
  Add<OneStepNLSAnalysisCommand>("G");
  Add<ModalAnalysisCommand>("M1");
  Add<LoadControlNLSAnalysisCommand>("L");
  Add<ModalAnalysisCommand>("M2");
  EXPECT_EQ(Tags(), (TagList{"M1", "G", "L", "M2"}));
}

TEST_F(AnalysisTest, DuplicateDynamicTagIsRefused) {
  Add<OneStepNLSAnalysisCommand>("A");
  // The tag is taken by a gravity command, so a dynamic command is checked against other kinds as
  // well as its own. The pointer that Add returns for the refused command is not used.
  Add<NLDynamicAnalysisCommand>("A");
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{"Duplicate!"}));
  EXPECT_EQ(Tags(), (TagList{"A"}));
  // The other kinds take any tag.
  Add<ModalAnalysisCommand>("A");
  EXPECT_EQ(Tags(), (TagList{"A", "A"}));
}

TEST_F(AnalysisTest, IsNameFreeFollowsTagsRenamesAndRemoval) {
  // The empty name is refused even though the queue is empty, so free does not just mean unused.
  EXPECT_FALSE(queue->IsNameFree(""));
  EXPECT_TRUE(queue->IsNameFree("G"));
  auto* g = Add<OneStepNLSAnalysisCommand>("G");
  EXPECT_FALSE(queue->IsNameFree("G"));
  g->SetTag("H");
  EXPECT_TRUE(queue->IsNameFree("G"));
  EXPECT_FALSE(queue->IsNameFree("H"));
  EXPECT_TRUE(queue->RemoveAnalysisCommand(0));
  EXPECT_TRUE(queue->IsNameFree("H"));
  g->SetTag("K");  // a removed command no longer counts
  EXPECT_TRUE(queue->IsNameFree("K"));
}

// --- the queue ----------------------------------------------------------------------

TEST_F(AnalysisTest, EmptyQueueWritesNothing) {
  std::ostringstream all, gravity;
  queue->WriteAll(all);
  queue->WriteAllForGravity(gravity);
  EXPECT_EQ(all.str(), "");
  EXPECT_EQ(gravity.str(), "");
  EXPECT_TRUE(queue->IsEmpty());
}

TEST_F(AnalysisTest, CollectedCasesComeFromEnabledAnalyses) {
  auto* first = Add<OneStepNLSAnalysisCommand>("G1", {{"DL", 1.2f}});
  auto* second = Add<OneStepNLSAnalysisCommand>("G2", {{"LL", 1.6f}});
  auto* lc = Add<LoadControlNLSAnalysisCommand>("L", {{"W1", 1}, {"W2", 1}});
  Add<DispControlNLSAnalysisCommand>("D", {{"EQ", 1}});
  // Both gravity commands are enabled, yet only the factors of the later one remain, while the
  // load control set holds both cases of its command. The combination text is built differently
  // and joins both gravity commands.
  EXPECT_EQ(queue->GravityCaseFactors(), (std::map<std::string, float>{{"LL", 1.6f}}));
  EXPECT_EQ(queue->LoadControlCases(), (std::set<std::string>{"W1", "W2"}));
  EXPECT_EQ(queue->DispControlCases(), (std::set<std::string>{"EQ"}));
  EXPECT_EQ(queue->GetGravityCombinationText(), "1.2 * DL + 1.6 * LL");

  // enabled is a plain field, so changing it does not touch the collected sets until they are
  // collected again. With G2 off, G1 becomes the last enabled gravity command and DL 1.2 replaces
  // LL 1.6.
  second->enabled = false;
  lc->enabled = false;
  queue->CollectAnalysisLoadCases();
  EXPECT_EQ(queue->GravityCaseFactors(), (std::map<std::string, float>{{"DL", 1.2f}}));
  EXPECT_TRUE(queue->LoadControlCases().empty());

  first->enabled = false;
  queue->CollectAnalysisLoadCases();
  EXPECT_TRUE(queue->GravityCaseFactors().empty());
  // With no enabled gravity command left, the text is a question mark and not an empty string.
  EXPECT_EQ(queue->GetGravityCombinationText(), "?");
}

TEST_F(AnalysisTest, WritingCollectsTheCasesAgain) {
  Add<OneStepNLSAnalysisCommand>("G", {{"DL", 1}});
  queue->DisableAll();
  EXPECT_FALSE(queue->GravityCaseFactors().empty());  // not collected yet
  WriteAll();
  EXPECT_TRUE(queue->GravityCaseFactors().empty());
  queue->EnableAll();
  std::ostringstream os;
  // The gravity-only write refreshes the collected cases just as the full write does, so DL is
  // back after EnableAll.
  queue->WriteAllForGravity(os);
  EXPECT_EQ(queue->GravityCaseFactors().size(), 1u);
}

TEST_F(AnalysisTest, EnableAllAndDisableAllSwitchEveryLine) {
  LoadedNode("DL");
  Add<ModalAnalysisCommand>("M");
  Add<OneStepNLSAnalysisCommand>("G", {{"DL", 1}});
  queue->DisableAll();
  EXPECT_EQ(WriteAll(),
            "GUI_Analysis  ModeShape  M  0  0  0  0  0  OFF\n"
            "GUI_Analysis  Gravity  G  DL  1  OFF\n");
  queue->EnableAll();
  EXPECT_EQ(WriteAll(),
            "GUI_Analysis  ModeShape  M  0  0  0  0  0  ON\n"
            "Analysis  ModeShape  0  0  0  0  0  \n"
            "GUI_Analysis  Gravity  G  DL  1  ON\n"
            "Analysis  Gravity  DL  1  \n");
}

// The gravity run filters solver lines only. The modal and dynamic commands are enabled, and their
// records say ON, but their Analysis and LoadPattern lines are held back.
TEST_F(AnalysisTest, GravityRunWritesEveryRecordButOnlyGravitySolverLines) {
  LoadedNode("DL");
  Add<ModalAnalysisCommand>("M");
  Add<OneStepNLSAnalysisCommand>("G", {{"DL", 1}});
  auto* d = Dynamic(Add<NLDynamicAnalysisCommand>("EQ"));
  d->records[0].recordName = "gm.txt";
  queue->projectPath = "/p/frame.ipt";
  std::ostringstream os;
  queue->WriteAllForGravity(os);
  EXPECT_EQ(os.str(),
            "GUI_Analysis  ModeShape  M  0  0  0  0  0  ON\n"
            "GUI_Analysis  Gravity  G  DL  1  ON\n"
            "Analysis  Gravity  DL  1  \n"
            "GUI_Analysis  Dynamic  Newmark  EQ  gm.txt  0  0  0  none 0 0 0 none 0 0 0 "
            "0.01  2000  0.1  0.002  0  ON\n");
  // The full write hands over the project path.
  EXPECT_NE(WriteAll().find("LoadPattern  GroundAccel  EQ_XGndMot  /p/gm.txt  0  0\n"),
            std::string::npos);
}

TEST_F(AnalysisTest, ReorderingThroughTheCopy) {
  Add<OneStepNLSAnalysisCommand>("A");
  Add<OneStepNLSAnalysisCommand>("B");
  Add<OneStepNLSAnalysisCommand>("C");
  queue->CopyListToVector();
  // The swap touches the copy alone; the queue takes the new order only when the copy is written
  // back.
  std::swap(queue->reorderCopy[1], queue->reorderCopy[2]);
  queue->CopyVectorToList();
  EXPECT_EQ(Tags(), (TagList{"A", "C", "B"}));
  // Empty entries are left out; the command stays alive and its tag free.
  AnalysisCommand* b = queue->reorderCopy[1];
  // Position 1 holds C after the swap, so C is the one that drops out of the queue.
  queue->reorderCopy[1] = nullptr;
  queue->CopyVectorToList();
  EXPECT_EQ(Tags(), (TagList{"A", "B"}));
  EXPECT_TRUE(queue->IsNameFree("C"));
  EXPECT_EQ(b->Tag(), "C");
  EXPECT_FALSE(b->IsQueued());
}

TEST_F(AnalysisTest, ACommandIsQueuedAndOwnedOnce) {
  auto* g = Add<OneStepNLSAnalysisCommand>("G");
  // Adding a queued command again and adding null both change nothing and raise no notice; the
  // single "Duplicate!" expected further down comes from another call.
  queue->AddAnalysisCommand(g);
  queue->AddAnalysisCommand(nullptr);
  EXPECT_EQ(Tags(), (TagList{"G"}));
  // Repeated entries of the reorder copy are left out.
  queue->CopyListToVector();
  queue->reorderCopy.push_back(g);
  queue->CopyVectorToList();
  EXPECT_EQ(Tags(), (TagList{"G"}));
  // A removed dynamic analysis refused on coming back stays alive (the queue
  // still owns it until the model reset).
  auto* d = Add<NLDynamicAnalysisCommand>("D");
  ASSERT_TRUE(queue->RemoveAnalysisCommand(1));
  // A gravity command may take any tag, so it takes over D while the dynamic command is out. That
  // turns the return of the dynamic one into a duplicate.
  Add<OneStepNLSAnalysisCommand>("D");
  queue->AddAnalysisCommand(d);
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{"Duplicate!"}));
  EXPECT_EQ(d->Tag(), "D");
  EXPECT_FALSE(d->IsQueued());
}

TEST_F(AnalysisTest, RemovingByPositionRefreshesTheCopyAndTheCollectedCases) {
  Add<OneStepNLSAnalysisCommand>("G1", {{"DL", 1}});
  auto* g2 = Add<OneStepNLSAnalysisCommand>("G2", {{"LL", 1}});
  Add<ModalAnalysisCommand>("M");
  // The queue holds three commands, so 3 is one past the end. A position outside the range is
  // answered with false.
  EXPECT_FALSE(queue->RemoveAnalysisCommand(3));
  EXPECT_FALSE(queue->RemoveAnalysisCommand(-1));
  EXPECT_TRUE(queue->RemoveAnalysisCommand(2));  // G2, behind the modal one
  EXPECT_EQ(Tags(), (TagList{"M", "G1"}));
  // The copy was never filled by this test, so removal itself brings it into line with the queue.
  EXPECT_EQ(queue->reorderCopy, queue->Queue());
  // G2 was the last gravity command and had supplied LL; once it is gone, the factors are
  // collected again and come from G1.
  EXPECT_EQ(queue->GravityCaseFactors(), (std::map<std::string, float>{{"DL", 1}}));
  EXPECT_EQ(g2->Tag(), "G2");  // still alive until the model reset
  EXPECT_EQ(WriteAll().find("G2"), std::string::npos);
}

TEST_F(AnalysisTest, FormatNumberOfTheQueue) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {0, "0.0"},         {1.5f, "1.5"},        {2, "2.0"},           {-0.25f, "-0.25"},
      {0.005f, "5.000E-03"}, {2e10f, "2.000E+10"}, {0.0125f, "0.013"},   {-0.0125f, "-0.013"},
      {1.2f, "1.2"},      {-3, "-3.0"},         {123.4567f, "123.457"}, {0.01f, "0.01"},
      // Exact ties round away from zero.
      {0.0625f, "0.063"}, {-2.0625f, "-2.063"}, {0.0078125f, "7.813E-03"},
  };
  for (const Case& c : cases) EXPECT_EQ(AnalysisFactory::FormatNumber(c.value), c.text) << c.value;
}

}  // namespace
