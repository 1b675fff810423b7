// The node block and the output-node lists.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/AnalysisFactory.h"
#include "properties/DispControlNLSAnalysisCommand.h"
#include "properties/LoadControlNLSAnalysisCommand.h"
#include "properties/OneStepNLSAnalysisCommand.h"
#include "support/ModelFixture.h"

namespace {

// Builds small models by hand and compares the text that the node database and the analysis queue
// write with the exact lines expected, blanks included. Prime and Secondary append nodes straight
// to the NodeDB singleton, the tests then fill the nodes' public fields, and a write call turns
// them into text. Analyse queues a command in the AnalysisFactory singleton, because the load
// lines depend on the cases that queued analyses use. Both singletons are shared state, and the
// tests expect to find them empty when they start.
class NodeDBRecordsTest : public ModelFixture {
 protected:
  Node* Prime(int number, float x, float y, float z) {
    auto* n = new Node(number, x, y, z);
    nodes->AppendPrimeNode(n);
    return n;
  }
  Node* Secondary(int number, float x, float y, float z) {
    auto* n = new Node(number, x, y, z);
    // Prime leaves this flag as the constructor sets it; here it is cleared before the node enters
    // the secondary list.
    n->prime = false;
    nodes->AppendSecondaryNode(n);
    return n;
  }
  std::string Block() {
    std::ostringstream os;
    nodes->Write(os);
    return os.str();
  }
  template <class T>
  void Analyse(const std::string& tag, std::map<std::string, float> factors) {
    // T needs a SetTag method and a caseFactors map from load case to factor. The factory gets the
    // raw pointer, and nothing here deletes it.
    auto* c = new T();
    c->SetTag(tag);
    c->caseFactors = std::move(factors);
    AnalysisFactory::Instance()->AddAnalysisCommand(c);
  }

  NodeDB* nodes = NodeDB::Instance();
};

TEST_F(NodeDBRecordsTest, BlockOrderAndNumbering) {
  // Appended first and with the highest number, so the expected text shows that prime nodes are
  // listed ahead of secondary ones whatever the order of appending.
  Node* s = Secondary(7, 4, 3.5f, 0);
  Node* n1 = Prime(1, 0, 0, 0);
  Node* n2 = Prime(2, 4, 3.5f, 0);
  n1->dofCodes = {-1, -1, -1, -1, -1, -1};
  // Linked UX and RY: two blanks after a linked first degree of freedom.
  n2->dofCodes = {kLinkedDof, 0, 0, 0, kLinkedDof, 0};
  // Index 0 is UX and index 4 is RY; at those two places the DOF line shows the linked node's name
  // instead of a code.
  n2->SetLinkName(0, "N1");
  n2->SetLinkName(4, "N1");
  // All but one of these are linked, yet the expected block has no DOF line for N7.
  s->dofCodes = {kLinkedDof, kLinkedDof, kLinkedDof, 0, kLinkedDof, kLinkedDof};
  n2->mass = {1, 1, 0, 0, 0, 0.5};
  s->mass = {2, 2, 2, 0, 0, 0};
  n1->mass = {1, 1, 1};  // fewer than six components: no record
  // Kuy fills the second of the six direct places, while the coupled Kuxuy follows them as a name
  // and a value.
  n1->springs = {{"Kuy", 5}, {"Kuxuy", 50}};
  // No analysis is queued in this test, so the loads are expected as GUI_LoadPattern lines without
  // solver lines.
  s->nodalLoads["LL"] = {1, 0, 0, 0, 0, 0};
  n2->nodalLoads["DL"] = {0, -2.5, 0, 0, 0, 0};

  EXPECT_EQ(Block(),
            "Node  N1 0 0 0\n"
            "Node  N2 4 3.5 0\n"
            "Node  N7 4 3.5 0\n"
            "DOF  N1 -1 -1 -1 -1 -1 -1 \n"
            "\n"
            "DOF  N2 N1  0 0 0 N1 0 \n"
            "\n"
            "Mass  N2 1 1 0 0 0 0.5 \n"
            "Mass  N7 2 2 2 0 0 0 \n"
            "GUI_LoadPattern  NodalLoad  DL N2 0 -2.5 0 0 0 0 \n"
            "GUI_LoadPattern  NodalLoad  LL N7 1 0 0 0 0 0 \n"
            "Spring  N1  0  5  0  0  0  0  Kuxuy  50  \n");
  // The name does not follow the number: the node made with 7 now has number 3, but its lines
  // still say N7.
  EXPECT_EQ(n1->number, 1);
  EXPECT_EQ(n2->number, 2);
  EXPECT_EQ(s->number, 3);  // secondary nodes are numbered last
}

TEST_F(NodeDBRecordsTest, SolverLoadPatternsOnlyForCasesAnAnalysisUses) {
  Node* n = Prime(1, 0, 0, 0);
  // The one-step command is the gravity analysis, so its DL also makes GUI_AREA_LOAD_DL count. The
  // load-control command below does not do that for WL.
  Analyse<OneStepNLSAnalysisCommand>("G", {{"DL", 1}});
  Analyse<LoadControlNLSAnalysisCommand>("L", {{"WL", 1}});
  Analyse<DispControlNLSAnalysisCommand>("P", {{"EQ", 1}});
  const struct {
    const char* key;
    bool used;
  } cases[] = {
      {"DL", true},
      {"WL", true},
      {"EQ", true},
      {"LL", false},
      {"GUI_AREA_LOAD_DL", true},
      {"GUI_AREA_LOAD_WL", false},  // only shares of gravity cases count
      {"GUI_AREA_LOAD_", false},    // judged by its own 14 characters
  };
  for (const auto& c : cases) {
    // The same node serves every case, so the load of the previous pass has to go or it would be
    // written again.
    n->nodalLoads.clear();
    n->nodalLoads[c.key] = {1, 2, 3, 4, 5, 6};
    std::ostringstream os;
    n->WriteNodalLoads(os);
    const std::string gui = std::string("GUI_LoadPattern  NodalLoad  ") + c.key + " N1 1 2 3 4 5 6 \n";
    const std::string solver = std::string("LoadPattern  NodalLoad  ") + c.key + " N1 1 2 3 4 5 6 \n";
    // The GUI line is expected for every key; a used case adds the solver line in front of it.
    EXPECT_EQ(os.str(), c.used ? solver + gui : gui) << c.key;
  }
}

// The block names the cases of the analyses as they are when it is written,
// also after the queue was switched without collecting again.
TEST_F(NodeDBRecordsTest, LoadLinesFollowTheEnabledAnalysesAtWritingTime) {
  Node* n = Prime(1, 0, 0, 0);
  n->nodalLoads["DL"] = {0, -1, 0, 0, 0, 0};
  Analyse<OneStepNLSAnalysisCommand>("G", {{"DL", 1}});
  EXPECT_NE(Block().find("LoadPattern  NodalLoad  DL"), std::string::npos);
  AnalysisFactory::Instance()->DisableAll();
  // The newline ties the match to the start of a line, since GUI_LoadPattern contains the same
  // word.
  EXPECT_EQ(Block().find("\nLoadPattern"), std::string::npos);
}

TEST_F(NodeDBRecordsTest, SpringsWriteZeroForAbsentDirectTerms) {
  Node* n = Prime(1, 0, 0, 0);
  n->springs = {{"Krz", 1.5f}, {"Kuxuy", 2}, {"Kuyrz", 3}};
  std::ostringstream os;
  n->WriteSprings(os);
  EXPECT_EQ(os.str(), "Spring  N1  0  0  0  0  0  1.5  Kuxuy  2  Kuyrz  3  \n");
}

TEST_F(NodeDBRecordsTest, NumbersIgnoreTheCallersStreamFormat) {
  // With the caller's fixed format and two decimals these would come out as 0.10, 1234567.00 and
  // -2.50; the expected text has the default six significant digits.
  Prime(1, 0.1f, 1234567.0f, -2.5f);
  std::ostringstream os;
  os.setf(std::ios::fixed);
  os.precision(2);
  nodes->Write(os);
  EXPECT_EQ(os.str(), "Node  N1 0.1 1.23457e+06 -2.5\n");
  EXPECT_TRUE(os.flags() & std::ios::fixed);  // given back
  EXPECT_EQ(os.precision(), 2);
}

// --- output-node lists ----------------------------------------------------------

TEST_F(NodeDBRecordsTest, AbsoluteOutputListDropsNamesOfNoPrimeNode) {
  Prime(1, 0, 0, 0);
  Prime(2, 0, 3, 0);
  Secondary(3, 0, 3, 0);
  // N3 is a secondary node and GONE is no node at all. The set sorts its names, so N1 is written
  // before N2.
  nodes->absOutputNodes = {"N2", "N1", "N3", "GONE"};
  nodes->absOutputOn = true;
  std::ostringstream os;
  // Writing also prunes the stored set, so the names dropped here stay away from later writes.
  nodes->WriteAbsOutputNodes(os);
  EXPECT_EQ(os.str(), "GUI_Output  NodeAbs  N1  N2\nOutput  NodeAbs  N1  N2\n");
  EXPECT_EQ(nodes->absOutputNodes, (std::set<std::string>{"N1", "N2"}));

  // Switching off drops the solver's Output line; the GUI_Output line keeps the list.
  nodes->absOutputOn = false;
  std::ostringstream off;
  nodes->WriteAbsOutputNodes(off);
  EXPECT_EQ(off.str(), "GUI_Output  NodeAbs  N1  N2\n");

  // Emptied by the validation: no line without names.
  nodes->absOutputNodes = {"GONE"};
  std::ostringstream gone;
  nodes->WriteAbsOutputNodes(gone);
  EXPECT_EQ(gone.str(), "");
  nodes->absOutputNodes.clear();
  std::ostringstream empty;
  nodes->WriteAbsOutputNodes(empty);
  EXPECT_EQ(empty.str(), "");
}

TEST_F(NodeDBRecordsTest, RelativeOutputGroupsKeepPairsOfPrimeNodes) {
  Prime(1, 0, 0, 0);
  Prime(2, 0, 3, 0);
  Prime(4, 0, 6, 0);
  Secondary(3, 0, 3, 0);
  // A pair goes as a whole when either end is not a prime node, so N3 N1 leaves STORY2 with one
  // pair and LOST with none. Groups come sorted by name, pairs in the order they were added.
  nodes->relOutputNodes = {
      {"STORY2", {{"N2", "N4"}, {"N3", "N1"}}},
      {"STORY1", {{"N2", "N1"}, {"N1", "N4"}}},
      {"LOST", {{"N3", "N2"}}},
  };
  nodes->relOutputOn = true;
  std::ostringstream os;
  nodes->WriteRelOutputNodes(os);
  EXPECT_EQ(os.str(),
            "GUI_Output  NodeRel  STORY1  N2  N1  N1  N4\n"
            "GUI_Output  NodeRel  STORY2  N2  N4\n"
            "Output  NodeRel  STORY1  N2  N1  N1  N4\n"
            "Output  NodeRel  STORY2  N2  N4\n");
  EXPECT_FALSE(nodes->relOutputNodes.contains("LOST"));
}

// Lists that two blanks between names would make longer than a reader
// takes whole (1999 characters) are written with one blank; a list of more
// words than a line holds (500) goes on several lines, a pair never cut.
TEST_F(NodeDBRecordsTest, OutputListsTooLongForTwoBlanksAreWrittenWithOne) {
  std::string names, pairs;
  // The 400 names have 1492 characters. After the 19 of the heading, two blanks before each name
  // would give 2311 characters, but one blank gives 1911 and fits.
  for (int k = 1; k <= 400; ++k) {
    Prime(k, 0, static_cast<float>(k), 0);
    nodes->absOutputNodes.insert("N" + std::to_string(k));
    nodes->relOutputNodes["S"].emplace_back("N" + std::to_string(k), "N1");
    pairs += " N" + std::to_string(k) + " N1";
  }
  // Taken from the set, not from the loop above, because the set sorts as text: N1, N10, N100 and
  // so on.
  for (const std::string& name : nodes->absOutputNodes) names += " " + name;
  nodes->absOutputOn = nodes->relOutputOn = false;
  std::ostringstream abs, rel;
  nodes->WriteAbsOutputNodes(abs);
  nodes->WriteRelOutputNodes(rel);
  EXPECT_EQ(abs.str(), "GUI_Output  NodeAbs" + names + "\n");
  EXPECT_LE(abs.str().size(), 2000u);  // the line and its end
  // 400 pairs are 803 words on one line: two lines of at most 500 words.
  std::istringstream lines(rel.str());
  std::string line, joined;
  int count = 0;
  while (std::getline(lines, line)) {
    ++count;
    // Searching backwards from position 0 tests for a prefix, so every continuation line must
    // repeat the heading with the group name.
    ASSERT_EQ(line.rfind("GUI_Output  NodeRel  S  ", 0), 0u) << line;
    EXPECT_LE(line.size(), 1999u);
    std::istringstream words(line);
    std::size_t n = 0;
    for (std::string word; words >> word;) ++n;
    EXPECT_LE(n, 500u);
    // The heading is three words and each pair adds two, so an even count would mean a cut pair.
    // At most 248 pairs fit, as 3 + 496 = 499.
    EXPECT_EQ(n % 2, 1u);  // whole pairs
    // Position 20 is the second blank before S, so the first hit is the gap after S. Pieces parted
    // by two blanks are rejoined with one, which makes the comparison independent of the blanks
    // chosen for each line.
    for (std::size_t at = line.find("  ", 20); at != std::string::npos; at = line.find("  ", at + 2)) {
      const std::size_t end = line.find("  ", at + 2);
      joined += " " + line.substr(at + 2, end == std::string::npos ? std::string::npos : end - at - 2);
    }
  }
  EXPECT_EQ(count, 2);
  // Equality over both lines shows that no pair is lost, repeated or moved at the line break.
  EXPECT_EQ(joined, pairs);
}

TEST_F(NodeDBRecordsTest, FirstNodeNameForTheAnalyses) {
  EXPECT_EQ(nodes->FirstNodeName(), "GUI_EMPTY_NODE");
  // A secondary node does not count, so the placeholder name is still the answer.
  Secondary(3, 0, 0, 0);
  EXPECT_EQ(nodes->FirstNodeName(), "GUI_EMPTY_NODE");
  Prime(5, 0, 0, 0);
  EXPECT_EQ(nodes->FirstNodeName(), "N5");
}

// A gravity analysis with no nodal loads anywhere writes its virtual block
// on the first prime node, or nothing without one.
TEST_F(NodeDBRecordsTest, VirtualGravityBlockNeedsAPrimeNode) {
  Analyse<OneStepNLSAnalysisCommand>("G", {{"DL", 1.5f}});
  auto write = [this] {
    AnalysisFactory* queue = AnalysisFactory::Instance();
    // The queue is given the node name before each write, because the first prime node may have
    // been added since the last one.
    queue->emptyNodeName = nodes->FirstNodeName();
    std::ostringstream os;
    queue->WriteAll(os);
    return os.str();
  };
  EXPECT_EQ(write(), "GUI_Analysis  Gravity  G  DL  1.5  ON\n");
  Prime(1, 0, 0, 0);
  // With N1 present, the solver's analysis line appears together with a load of six zeros on N1
  // for the case DL.
  EXPECT_EQ(write(),
            "GUI_Analysis  Gravity  G  DL  1.5  ON\n"
            "\n"
            "Analysis  Gravity  DL  1.5\n"
            "\n"
            "//Virtual Nodal Load for Analysis  Gravity\n"
            "LoadPattern  NodalLoad  DL N1 0 0 0 0 0 0 \n");
}

}  // namespace
