// Records that list names, each with more names than one line of a model
// file holds (1999 characters, 500 words), opened and saved with
// kelmir-roundtrip as Open and Save do: the save writes no line longer
// than Open reads, every name comes back, the save opens without a word
// and saves to its own bytes.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/RoundTripTool.h"
#include "support/TestFiles.h"

namespace {

class LongListsRoundTripTest : public RoundTripToolTest {
 protected:
  LongListsRoundTripTest() : RoundTripToolTest("kelmir_long_lists") {}
};

constexpr int kNodes = 450;

std::string Name(const char* prefix, int k) { return prefix + std::to_string(k); }

// `head` followed by `items` (words joined by blanks), twenty items a line,
// as a hand-made file may hold a long list.
std::string LinesOf(const std::string& head, const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t at = 0; at < items.size(); at += 20) {
    text += head;
    for (std::size_t k = at; k < items.size() && k < at + 20; ++k) text += "  " + items[k];
    text += "\n";
  }
  return text;
}

// `head` followed by `items` on lines as full as a reader takes whole
// (1999 characters, 500 words), two blanks before each item (after each,
// when `trailing`): a list a save cut where a line was full.
std::string FullLines(const std::string& head, std::size_t headWords, const std::vector<std::string>& items,
                      bool trailing) {
  std::string text, line = head;
  std::size_t words = headWords;
  for (const std::string& item : items) {
    if (words > headWords && (line.size() + item.size() + 2 > 1999 || words + 1 > 500)) {
      text += line + "\n";
      line = head;
      words = headWords;
    }
    line += trailing ? item + "  " : "  " + item;
    ++words;
  }
  return text + line + "\n";
}

// A story of kNodes nodes in a row under `grid`, with `afterNodes` after
// the nodes and `beforeStop` at the end.
std::string Project(const std::string& grid, const std::string& afterNodes, const std::string& beforeStop) {
  std::string text = "VORTAN\nLong lists\nkN\nm\n" + grid;
  for (int k = 1; k <= kNodes; ++k)
    text += "Node  " + Name("N", k) + "  " + std::to_string(k) + "  3  0\n";
  return text + afterNodes + beforeStop + "STOP\n";
}

const std::string kGrid = "GUI_GRID  XDIR  0  450\nGUI_GRID  YDIR  0  3\nGUI_GRID  ZDIR  0  4\n";

// The words after the first `headWords` of every line of `saved` that
// begins with `start`, in file order; every such line (and every line of
// the file) within what a reader takes whole.
std::vector<std::string> ListedAfter(const std::string& saved, const std::string& start, std::size_t headWords) {
  std::vector<std::string> words;
  std::istringstream in(saved);
  std::string line;
  while (std::getline(in, line)) {
    EXPECT_LE(line.size(), 1999u) << line.substr(0, 40);
    std::istringstream split(line);
    std::vector<std::string> all;
    for (std::string word; split >> word;) all.push_back(word);
    EXPECT_LE(all.size(), 500u) << line.substr(0, 40);
    if (line.rfind(start, 0) != 0) continue;
    for (std::size_t w = headWords; w < all.size(); ++w) words.push_back(all[w]);
  }
  return words;
}

TEST_F(LongListsRoundTripTest, EveryLongListIsSavedOnLinesOpenReadsWhole) {
  std::vector<std::string> nodes, pairs, forceGroups, energyGroups, cases, grid;
  for (int k = 1; k <= kNodes; ++k) {
    nodes.push_back(Name("N", k));
    if (k > 1) pairs.push_back(Name("N", k) + "  N1");
    forceGroups.push_back(Name("FG", k));
    energyGroups.push_back(Name("EG", k));
    cases.push_back(Name("LC", k));
    grid.push_back(std::to_string(k));
  }
  std::vector<std::string> members(nodes.begin() + 1, nodes.end());
  std::vector<std::string> pairWords;
  for (int k = 2; k <= kNodes; ++k) {
    pairWords.push_back(Name("N", k));
    pairWords.push_back("N1");
  }
  // The members of the constraint after its master, which begins each line.
  const std::string constraint = FullLines("Constraint  Diaphragm  FL1  N1  ", 4, members, true);
  const struct {
    const char* what;
    std::string text;
    std::string start;      // how the record's lines begin in the save
    std::size_t headWords;  // words before the list
    std::vector<std::string> listed;
  } table[] = {
      {"absolute output nodes, also for the solver",
       Project(kGrid, "", LinesOf("GUI_Output  NodeAbs", nodes) + LinesOf("Output  NodeAbs", nodes)),
       "Output  NodeAbs", 2, nodes},
      {"relative output pairs", Project(kGrid, "", LinesOf("GUI_Output  NodeRel  UX", pairs)),
       "GUI_Output  NodeRel  UX", 3, pairWords},
      {"a diaphragm", Project(kGrid, constraint, ""), "Constraint  Diaphragm  FL1  N1", 4, members},
      {"force groups", Project(kGrid, "", LinesOf("GUI_ForceGp", forceGroups)), "GUI_ForceGp", 1, forceGroups},
      {"energy groups", Project(kGrid, "", LinesOf("GUI_EnergyGp", energyGroups)), "GUI_EnergyGp", 1,
       energyGroups},
      {"load cases", Project(kGrid, "", LinesOf("GUI_LoadCase", cases)), "GUI_LoadCase", 1, cases},
      {"grid lines",
       Project(FullLines("GUI_GRID  XDIR", 2, grid, false) + "GUI_GRID  YDIR  0  3\nGUI_GRID  ZDIR  0  4\n", "", ""),
       "GUI_GRID  XDIR", 2, grid},
  };
  for (const auto& c : table) {
    SCOPED_TRACE(c.what);
    Spit(dir / "long.ipt", c.text);
    EXPECT_EQ(RoundTrip("long.ipt", "first.ipt"), "");
    const std::string saved = Slurp(dir / "first.ipt");
    const std::vector<std::string> listed = ListedAfter(saved, c.start, c.headWords);
    // The relative pairs and the diaphragm's members keep their order; the
    // other lists are kept in the order of their names.
    if (c.headWords < 3) {
      const std::multiset<std::string> got(listed.begin(), listed.end());
      EXPECT_EQ(got, std::multiset<std::string>(c.listed.begin(), c.listed.end()));
    } else {
      EXPECT_EQ(listed, c.listed);
    }
    // The save opens without a word and saves to its own bytes.
    EXPECT_EQ(RoundTrip("first.ipt", "second.ipt"), "");
    EXPECT_EQ(Slurp(dir / "second.ipt"), saved);
  }
}

TEST_F(LongListsRoundTripTest, ALineOfADiaphragmNamingAnotherMasterIsNoPartOfIt) {
  std::vector<std::string> members;
  for (int k = 2; k <= kNodes; ++k) members.push_back(Name("N", k));
  std::string constraint = FullLines("Constraint  Diaphragm  FL1  N1  ", 4, members, true);
  // The members the first, full, line holds.
  std::vector<std::string> firstLine;
  {
    std::istringstream split(constraint.substr(0, constraint.find('\n')));
    std::size_t w = 0;
    for (std::string word; split >> word; ++w)
      if (w >= 4) firstLine.push_back(word);
  }
  ASSERT_LT(firstLine.size(), members.size());
  // The line after it, edited by hand, names N2 as the master.
  const std::string head = "Constraint  Diaphragm  FL1  N1";
  const std::size_t second = constraint.find("\n" + head) + 1;
  ASSERT_NE(second, 0u);
  constraint.replace(second, head.size(), "Constraint  Diaphragm  FL1  N2");
  Spit(dir / "long.ipt", Project(kGrid, constraint, ""));
  const std::string report = RoundTrip("long.ipt", "first.ipt");
  EXPECT_NE(report.find("defined twice under one name"), std::string::npos) << report;
  EXPECT_EQ(ListedAfter(Slurp(dir / "first.ipt"), head, 4), firstLine);
}

}  // namespace
