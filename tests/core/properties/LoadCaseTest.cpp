/*
 * Checks load cases, the objects they list as loaded, and the registry that keeps the cases by
 * name. Nodes and cases refer to each other: adding a nodal load lists the node in the case, and
 * removing the load or destroying the node takes it out again. The registry creates a case on
 * first request, keeps the order of addition, and leaves removed or cleared cases alive while
 * nodes may still refer to them. Its written form is read back to prove that long name lists
 * survive being split over lines.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "model/Node.h"
#include "properties/LoadCase.h"
#include "properties/LoadCaseFactory.h"
#include "support/ModelFixture.h"

namespace {

TEST(LoadCaseTest, AreaLoadCaseNeedsTheFullPrefixAndOneMoreCharacter) {
  struct Case {
    const char* name;
    bool expected;
  };
  // The prefix has 14 characters, so "GUI_AREA_LOAD_" alone fails and "GUI_AREA_LOAD_D", with 15,
  // is the shortest name that passes. It must stand at the start and match in case.
  for (const Case& c : {Case{"GUI_AREA_LOAD_", false}, Case{"GUI_AREA_LOAD_D", true},
                        Case{"GUI_AREA_LOAD_DL", true}, Case{"gui_area_load_DL", false},
                        Case{"GUI_AREA_LOADxDL", false}, Case{"DL", false}, Case{"", false},
                        Case{"XGUI_AREA_LOAD_DL", false}}) {
    EXPECT_EQ(LoadCase(c.name).IsAreaLoadCase(), c.expected) << c.name;
  }
}

TEST(LoadCaseTest, ListsTheLoadedObjectsUntilTheyRelease) {
  LoadCase dl("DL");
  // Declared after the case and so destroyed before it; a node releases its cases on destruction
  // and needs them alive.
  Node n(1, 0, 0, 0);
  n.AddNodalLoad(&dl, {0, -1, 0, 0, 0, 0});
  EXPECT_TRUE(dl.HasNodalLoads());
  EXPECT_FALSE(dl.HasAreaLoads());
  n.RemoveNodalLoad(&dl);
  EXPECT_FALSE(dl.HasNodalLoads());

  // Appending does not check; removing takes every entry.
  AREA* area = reinterpret_cast<AREA*>(&n);
  // The node's address merely serves as an AREA pointer to list; there is no area object behind
  // it.
  dl.AddArea(area);
  dl.AddArea(area);
  EXPECT_EQ(dl.Areas().size(), 2u);
  dl.RemoveArea(area);
  EXPECT_FALSE(dl.HasAreaLoads());
}

class LoadCaseFactoryTest : public ModelFixture {
 protected:
  std::string Written() const {
    std::ostringstream os;
    factory->Write(os);
    return os.str();
  }
  // The one shared registry, so the counts below rely on each test starting with an empty list.
  LoadCaseFactory* factory = LoadCaseFactory::Instance();
};

TEST_F(LoadCaseFactoryTest, GetLoadCaseRegistersAnUnknownNameOnce) {
  LoadCase* dl = factory->GetLoadCase("DL");
  ASSERT_NE(dl, nullptr);
  EXPECT_EQ(dl->Name(), "DL");
  EXPECT_FALSE(dl->HasNodalLoads());
  EXPECT_EQ(factory->GetLoadCase("DL"), dl);
  EXPECT_EQ(factory->Count(), 1);
  // Names are compared exactly.
  EXPECT_NE(factory->GetLoadCase("dl"), dl);
  EXPECT_EQ(factory->GetLoadCaseNames(), (std::vector<std::string>{"DL", "dl"}));
}

TEST_F(LoadCaseFactoryTest, AddLoadCaseIgnoresARegisteredName) {
  factory->AddLoadCase("DL");
  LoadCase* dl = factory->FindLoadCase("DL");
  factory->AddLoadCase("LL");
  factory->AddLoadCase("DL");
  // The second "DL" neither replaced the first case nor moved it behind "LL".
  EXPECT_EQ(factory->GetLoadCases(), (std::vector<LoadCase*>{dl, factory->FindLoadCase("LL")}));
  EXPECT_EQ(factory->FindLoadCase("absent"), nullptr);
  EXPECT_EQ(factory->Count(), 2);
  // The registry takes any name; the dialog filters empty ones.
  factory->AddLoadCase("");
  EXPECT_TRUE(factory->HasLoadCase(""));
}

TEST_F(LoadCaseFactoryTest, RemoveTakesTheCaseOutButKeepsItValid) {
  LoadCase* dl = factory->GetLoadCase("DL");
  factory->GetLoadCase("LL");
  Node n(1, 0, 0, 0);
  // Gives the case a user. Unlike a group with line elements, a loaded case is still removed, and
  // without a notice.
  n.AddNodalLoad(dl, {0, -1, 0, 0, 0, 0});

  factory->RemoveLoadCase("DL");
  EXPECT_TRUE(user.entries.empty());
  EXPECT_EQ(factory->GetLoadCaseNames(), std::vector<std::string>{"LL"});
  // The node still refers to the removed case, which is alive.
  EXPECT_EQ(n.LoadCases()[0]->Name(), "DL");
  EXPECT_TRUE(dl->HasNodalLoads());

  // Naming the case again (as an analysis writing its line does) registers a
  // new, empty case.
  LoadCase* again = factory->GetLoadCase("DL");
  EXPECT_NE(again, dl);
  EXPECT_FALSE(again->HasNodalLoads());
  // The new case goes to the end of the list instead of taking the old place before "LL".
  EXPECT_EQ(factory->GetLoadCaseNames(), (std::vector<std::string>{"LL", "DL"}));
}

TEST_F(LoadCaseFactoryTest, RemovingAnUnknownNameSaysNotFound) {
  factory->GetLoadCase("DL");
  // Differs from the registered name only in case, which is enough to be unknown.
  factory->RemoveLoadCase("dl");
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Not Found"});
  EXPECT_EQ(factory->Count(), 1);
}

TEST_F(LoadCaseFactoryTest, WritesTheCaseLineAndTheAreaLoadMode) {
  factory->AddLoadCase("DL");
  factory->AddLoadCase("LL");
  factory->areaLoadMode = "BY_NODAL_LOAD";
  EXPECT_EQ(Written(),
            "GUI_LoadCase  DL  LL  \n"
            "GUI_AREA_LOAD_ASSIGNED_TYPE  BY_NODAL_LOAD\n");
}

// Many load cases go on as many lines as a reader takes whole: none longer
// than 1999 characters or 500 words, every name once, in order.
TEST_F(LoadCaseFactoryTest, ManyCasesAreWrittenOnLinesAReaderTakesWhole) {
  std::vector<std::string> names;
  // Every seventh name is long, 16 to 18 characters, and the others have 2 to 4. The 700 names
  // hold 4090 characters even without separators, so both the length and the word limit force more
  // than one line.
  for (int k = 0; k < 700; ++k) names.push_back(k % 7 == 0 ? "LOAD_CASE_NAME_" + std::to_string(k) : "L" + std::to_string(k));
  for (const std::string& name : names) factory->AddLoadCase(name);
  std::istringstream text(Written());
  std::vector<std::string> read;
  std::string line;
  int lines = 0;
  while (std::getline(text, line)) {
    // The area load mode line carries no case names and would spoil the comparison.
    if (line.rfind("GUI_AREA_LOAD_ASSIGNED_TYPE", 0) == 0) continue;
    // Continuation lines must repeat the keyword, since each line has to be readable on its own.
    ASSERT_EQ(line.rfind("GUI_LoadCase  ", 0), 0u) << line;
    EXPECT_LE(line.size(), 1999u);
    std::istringstream words(line);
    std::string word;
    int count = 0;
    while (words >> word) {
      // The first word is the keyword: it counts towards the 500 words but is not a name, which
      // leaves room for 499 names a line.
      if (count++ > 0) read.push_back(word);
    }
    EXPECT_LE(count, 500);
    ++lines;
  }
  EXPECT_GT(lines, 1);
  // Equality in order shows that no name was lost, repeated or cut in two at a line break.
  EXPECT_EQ(read, names);
}

TEST_F(LoadCaseFactoryTest, ClearEmptiesTheListWithoutInvalidatingCases) {
  LoadCase* dl = factory->GetLoadCase("DL");
  {
    Node n(1, 0, 0, 0);
    n.AddNodalLoad(dl, {1, 0, 0, 0, 0, 0});
    factory->Clear();
    EXPECT_TRUE(factory->IsEmpty());
    EXPECT_EQ(factory->FindLoadCase("DL"), nullptr);
  }  // the node releases the case it still refers to
  // The node's destructor reached the case after Clear, which works only because clearing leaves
  // cases alive. From DestroyUnlisted on, dl must not be used.
  EXPECT_FALSE(dl->HasNodalLoads());
  factory->DestroyUnlisted();
  EXPECT_TRUE(factory->IsEmpty());
}

}  // namespace
