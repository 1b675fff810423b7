// Every message that names the first few of a list and counts the rest
// ("and 13 more", "; the first 10:") gives the whole list in the part of
// the box the user unfolds. One table over every place that cuts a list,
// each fed more things than its box names, reached the way the user
// reaches it (Open, the SAP2000 import, Save, Delete, the definition
// dialogs); and a look over the sources that finds no list cut by hand.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "EditActionSupport.h"
#include "editing/DisplaySettings.h"
#include "editing/DistributeAreaLoads.h"
#include "editing/ElementEditActions.h"
#include "editing/ListDefinition.h"
#include "editing/ModelFileIO.h"
#include "editing/NodalLoadAssignment.h"
#include "editing/ProjectFiles.h"
#include "editing/Selection.h"
#include "files/ReadSAP7XX.h"
#include "model/AREA.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/LoadCarryOver.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "properties/LoadCaseFactory.h"
#include "results/ReadGroup3D.h"
#include "support/ProjectOpenFixture.h"
#include "util/ShortText.h"

namespace fs = std::filesystem;

namespace {

// More than any box names of a list.
constexpr int kMany = 23;

std::string Numbered(const std::string& pattern, int k) {
  return std::regex_replace(pattern, std::regex("#"), std::to_string(k));
}

// The names `pattern` makes for 1 to kMany ("#" for the number).
std::vector<std::string> ManyNames(const std::string& pattern) {
  std::vector<std::string> names;
  for (int k = 1; k <= kMany; ++k) names.push_back(Numbered(pattern, k));
  return names;
}

// The lines `pattern` makes for 1 to kMany.
std::string ManyLines(const std::string& pattern) {
  std::string text;
  for (int k = 1; k <= kMany; ++k) text += Numbered(pattern, k) + "\n";
  return text;
}

bool Alphanumeric(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Whether `text` names `name` as a word of its own: "E1" is not named by
// "E12".
bool Names(const std::string& text, const std::string& name) {
  for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
    const bool before = at == 0 || !Alphanumeric(text[at - 1]) || !Alphanumeric(name.front());
    const std::size_t end = at + name.size();
    const bool after = end == text.size() || !Alphanumeric(text[end]) || !Alphanumeric(name.back());
    if (before && after) return true;
  }
  return false;
}

class ListsCutInABoxTest : public ProjectOpenFixture {
 protected:
  ListsCutInABoxTest() : ProjectOpenFixture("kelmir_lists_cut") {}

  // Imports SAP2000 text as File > Open does.
  void Import(const std::string& body) {
    const std::string path = folder.Write("frame.s2k", "SYSTEM\nDOF=UX,UY,UZ LENGTH=M FORCE=KN\n" + body + "END\n");
    ReadSAP7XX reader;
    reader.Read(path);
  }

  // Opens a project file of a few nodes, then `records`, as File > Open
  // does.
  void Open(const std::string& records) {
    OpenAndSave("VORTAN\nT\nkN\nm\nNode  N1  0  0  0\nNode  N3  0  3  0\n" + records + "STOP\n");
  }

  static Node* MakeNode(float x, float y, float z) { return NodeDB::Instance()->FindOrAddNodeAt(x, y, z); }
};

// Writes a line too long for a reader for each of kMany records.
class OverlongWriter final : public ModelFileWriter {
 public:
  void Write(std::ostream& os, const std::string&) override {
    os << "VORTAN\nT\n";
    for (int k = 1; k <= kMany; ++k) os << "LONG" << k << " " << std::string(2100, 'x') << "\n";
  }
};

struct Place {
  const char* name;
  // What the user does that makes the box.
  std::function<void()> act;
  // Words of the box's text that tell it apart from the other boxes.
  const char* head;
  // Every thing the list holds, as the box names each.
  std::vector<std::string> names;
};

}  // namespace

TEST_F(ListsCutInABoxTest, EveryPlaceThatCutsAListGivesTheWholeListInTheDetails) {
  const Place places[] = {
      // ---- the Open report ----
      {"Open: elements naming a missing section",
       [this] { this->Open(ManyLines("Element  BeamColumn  E#  N1  N3  GONE  0 0 0  0 0 0  0  0")); },
       "elements naming sections that do not exist", ManyNames("E# (line")},
      {"Open: lines of a kind named with their records",
       [this] { this->Open(ManyLines("DOF  X#  -1 -1 -1 -1 -1 -1")); },
       "DOF lines of nodes that do not exist", ManyNames("X# (line")},
      {"Open: words that are not numbers",
       [this] { this->Open(ManyLines("Node  Q#  #q  0  0")); }, "words that are not numbers",
       ManyNames("\"#q\"")},
      {"Open: sections whose properties are too large",
       [this] {
         this->Open("Material  Elastic  M1  2e8  0.3\n" +
                ManyLines("GUI_Section  RECTANGULAR_SECTION  R#  M1 M1 M1 M1 M1 M1 M1 M1 M1  0  1e120  0.3"));
       },
       "whose properties are too large to keep", ManyNames("R#")},
      {"Open and Assign Area Load: AREAs whose loads reach no beam",
       [this] {
         std::vector<AREA*> areas;
         for (int k = 1; k <= kMany; ++k) {
           const float y = 10.0f * static_cast<float>(k);
           areas.push_back(new AREA("A" + std::to_string(k), MakeNode(0, y, 0), MakeNode(4, y, 0),
                                    MakeNode(4, y, 3), MakeNode(0, y, 3)));
           ElementDB::Instance()->areas.push_back(areas.back());
         }
         this->user.Reset();
         NameAreasReachingNoBeam(areas);
       },
       "AREAs whose loads reach no beam", ManyNames("A#")},
      // ---- the SAP2000 import report ----
      {"Import: skipped lines",
       [this] {
         this->Import("MATERIAL\nNAME=STEEL IDES=S\nT=0 E=1 U=.3 A=1\nFRAME SECTION\n" +
                  ManyLines("NAME=P# MAT=STEEL SH=P T=1,2,3,4,5"));
       },
       "lines of the file were skipped", ManyNames("NAME=P#")},
      {"Import: frames without a section",
       [this] {
         this->Import("JOINT\n1 X=0 Y=0 Z=0\n2 X=0 Y=0 Z=3\nFRAME\n" + ManyLines("F# J=1,2 SEC=NONE"));
       },
       "frames are left without a section", ManyNames("F#")},
      {"Import: sections without a material",
       [this] { this->Import("FRAME SECTION\n" + ManyLines("NAME=C# MAT=NOPE SH=R T=0.5,0.3")); },
       "sections are left without a material", ManyNames("C#")},
      {"Import: sections that took the shape of the line before",
       [this] {
         this->Import("MATERIAL\nNAME=STEEL IDES=S\nT=0 E=1 U=.3 A=1\nFRAME SECTION\n"
                  "NAME=K0 MAT=STEEL SH=R T=0.5,0.3\n" +
                  ManyLines("NAME=K# MAT=STEEL W=0 T=0.5,0.3"));
       },
       "took the shape of the line before them", ManyNames("K# (SH=R)")},
      {"Import: sections without section moduli",
       [this] {
         this->Import("MATERIAL\nNAME=STEEL IDES=S\nT=0 E=1 U=.3 A=1\nFRAME SECTION\n" +
                  ManyLines("NAME=G# MAT=STEEL A=0.1 J=0.01 I=0.02,0.03 AS=0.05,0.06"));
       },
       "sections have no section moduli", ManyNames("G#")},
      {"Import: joint labels given again elsewhere",
       [this] {
         this->Import("JOINT\n" + ManyLines("J# X=0 Y=0 Z=#") + ManyLines("J# X=1 Y=0 Z=#"));
       },
       "joint labels are given again at other places", ManyNames("J# (line")},
      {"Import: joint labels given again at the same place",
       [this] {
         this->Import("JOINT\n" + ManyLines("J# X=0 Y=0 Z=#") + ManyLines("J# X=0 Y=0 Z=#"));
       },
       "joint labels are given again at the same places", ManyNames("J# (line")},
      {"Import: blocks the import does not read",
       [this] { this->Import(ManyLines("BLOCK#\nX=1 Y=2")); }, "blocks that the import does not read",
       ManyNames("BLOCK# (1 line)")},
      {"Import: the definitions of a block it recognises",
       [this] { this->Import("LOAD\n" + ManyLines("NAME=L# CSYS=0")); },
       "block that the import recognises", ManyNames("L#")},
      {"Import: sections the solver cannot use",
       [this] {
         this->Import("MATERIAL\nNAME=STEEL IDES=S\nT=0 E=1 U=.3 A=1\nFRAME SECTION\n" +
                  ManyLines("NAME=S# MAT=STEEL SH=L T=0.1,0.1,0.01,0.01 J=0"));
       },
       "sections the solver cannot use", ManyNames("S#:")},
      {"Import: numbers too large to keep",
       [this] {
         this->Import("MATERIAL\nNAME=STEEL IDES=S\nT=0 E=1 U=.3 A=1\nFRAME SECTION\n" +
                      ManyLines("NAME=W# MAT=STEEL SH=I T=0.3,#e999,0.012,0.008,0.2,0.012"));
       },
       "numbers too large to keep", ManyNames("\"#e999\"")},
      // ---- Save ----
      {"Save: what the solver does not get",
       [this] {
         for (int k = 1; k <= kMany; ++k) {
           const float z = 10.0f * static_cast<float>(k);
           auto* p = new PanelElement(kPlaneZ, MakeNode(0, 0, z), MakeNode(4, 0, z), MakeNode(4, 3, z),
                                      MakeNode(0, 3, z));
           ElementDB::Instance()->panels.push_back(p);
           ElementDB::Instance()->RenameElement(p, "P" + std::to_string(k));
         }
         this->user.Reset();
         SaveProjectFile((this->folder / "saved.ipt").string(), this->session);
       },
       "panels without a property set", ManyNames("P#")},
      {"Save: lines longer than Open reads",
       [this] {
         OverlongWriter writer;
         ModelFileWriter* before = ModelFileIO::InstallWriter(&writer);
         SaveProjectFile((this->folder / "long.ipt").string(), this->session);
         ModelFileIO::InstallWriter(before);
       },
       "Opening the file will cut them", ManyNames("LONG#")},
      // ---- editing ----
      {"Delete: nodes kept because they are in use",
       [this] {
         Selection selection;
         for (int k = 1; k <= kMany; ++k) {
           const float z = 10.0f * static_cast<float>(k);
           auto* e = new LineElement(kBeamColumn, "B" + std::to_string(k), MakeNode(0, 0, z), MakeNode(5, 0, z));
           ElementDB::Instance()->AddLineElement(e);
           selection.whole.nodes.push_back(e->GetNodeI());
         }
         this->user.Reset();
         RecordingEditHost host;
         ElementEditActions(selection, host).DeleteSelection();
       },
       "were not deleted because they are still in use", ManyNames("by the element B#")},
      {"Divide and Merge: element loads that cannot go over",
       [this] {
         LoadCarryOver::Losses losses;
         for (int k = 1; k <= kMany; ++k)
           losses.push_back({"E" + std::to_string(k), "DL", "why", "E" + std::to_string(k)});
         LoadCarryOver::Question(losses).Confirm(kPleaseNote);
       },
       "cannot be carried over", ManyNames("E#, load case DL")},
      {"Define Constraints: Delete of a constraint with members",
       [this] {
         ListDefinition list(ListDefinitionKind::Constraints);
         list.TagChanged("D1");
         list.Add();
         Constraint* d1 = ConstraintDB::Instance()->GetRegistered("D1");
         for (int k = 1; k <= kMany; ++k) {
           auto* n = new Node(k, static_cast<float>(k), 0, 0);
           NodeDB::Instance()->AppendPrimeNode(n);
           n->SetConstraint(d1);
         }
         this->user.Reset();
         list.TagChanged("D1");
         list.Delete();
       },
       "was not deleted because it has member nodes", ManyNames("N#")},
      {"Define Static Load Cases: Delete of a case in use",
       [this] {
         ListDefinition list(ListDefinitionKind::StaticLoadCases);
         list.TagChanged("DL");
         list.Add();
         for (int k = 1; k <= kMany; ++k) {
           auto* n = new Node(k, static_cast<float>(k), 0, 0);
           NodeDB::Instance()->AppendPrimeNode(n);
           n->AddNodalLoad(LoadCaseFactory::Instance()->GetLoadCase("DL"), {0, -1, 0, 0, 0, 0});
         }
         this->user.Reset();
         list.TagChanged("DL");
         list.Delete();
       },
       "was not deleted because it is in use", ManyNames("N#")},
      {"Assign Nodal Loads: a sum too large to keep",
       [this] {
         std::vector<Node*> nodes;
         for (int k = 1; k <= kMany; ++k) {
           nodes.push_back(new Node(k, static_cast<float>(k), 0, 0));
           NodeDB::Instance()->AppendPrimeNode(nodes.back());
         }
         NodalLoadFields fields;
         fields[0].SetText("-1e308");
         ApplyNodalLoad(nodes, "LL", NodalLoadOption::kAdd, fields);
         this->user.Reset();
         ApplyNodalLoad(nodes, "LL", NodalLoadOption::kAdd, fields);
       },
       "would be too large to keep at", ManyNames("N#")},
      // ---- preference and result files ----
      {"Display preference file: values not read as written",
       [this] {
         DisplaySettings settings;
         std::string file;
         std::istringstream lines(settings.ColorsText());
         int k = 0;
         for (std::string line; std::getline(lines, line); ++k) {
           const std::size_t value = line.find("  ") + 2;
           if (k < kMany) line.replace(value, line.find("  ", value) - value, std::to_string(k + 1) + "O");
           file += line + "\n";
         }
         DisplaySettings::UnreadWords unread;
         std::istringstream in(file);
         settings.ReadColors(in, &unread);
         this->user.Reset();
         unread.Report("DisplayColor.txt").Notify();
       },
       "could not be read as written", ManyNames("\"#O\"")},
      {"Result file: words that are not numbers",
       [this] {
         std::string text = "H\n\nTime/Step A\n";
         for (int k = 1; k <= kMany; ++k) text += "0 " + std::to_string(k) + "w\n";
         const std::string path = this->folder.Write("model.SectionX", text);
         ReadGroup3D reader(path, kMany, "model.SectionX");
       },
       "words that are not numbers", ManyNames("\"#w\"")},
  };

  for (const Place& place : places) {
    SCOPED_TRACE(place.name);
    session.ResetModel();
    user.Reset();
    place.act();
    // The box that names the list.
    const RecordingUserPort::Entry* box = nullptr;
    for (const RecordingUserPort::Entry& e : user.entries)
      if (e.text.find(place.head) != std::string::npos) box = &e;
    ASSERT_NE(box, nullptr) << "no box says \"" << place.head << "\"; told:\n" << ::testing::PrintToString(user.Notices());
    // The box names the first few and counts the rest ...
    EXPECT_TRUE(Names(box->text, place.names.front())) << box->text;
    EXPECT_FALSE(Names(box->text, place.names.back())) << box->text;
    EXPECT_TRUE(box->text.find(" more") != std::string::npos || box->text.find("the first ") != std::string::npos)
        << box->text;
    // ... and its details name every one, one a line.
    for (const std::string& name : place.names) EXPECT_TRUE(Names(box->details, name)) << name << "\n" << box->details;
    std::size_t lines = 0;
    std::istringstream details(box->details);
    for (std::string line; std::getline(details, line);)
      for (const std::string& name : place.names) lines += Names(line, name);
    EXPECT_EQ(lines, place.names.size()) << box->details;
  }
}

// A list the box gives whole needs nothing to unfold.
TEST_F(ListsCutInABoxTest, AListTheBoxGivesWholeHasNoDetails) {
  Open("Element  BeamColumn  E1  N1  N3  GONE  0 0 0  0 0 0  0  0\n");
  ASSERT_EQ(user.entries.size(), 1u);
  EXPECT_NE(user.entries[0].text.find("E1 (line"), std::string::npos);
  EXPECT_EQ(user.entries[0].details, "");
}

// The import report names, for each kind of thing it leaves out, the
// command that makes it in the program, with the caption the menus give.
TEST_F(ListsCutInABoxTest, TheImportReportNamesTheCommandThatMakesEachKindItLeavesOut) {
  Import("JOINT\n1 X=0 Y=0 Z=0\n2 X=0 Y=0 Z=3\n"
         "CONSTRAINT\nNAME=DIAPH1 TYPE=DIAPHRAGM AXIS=Z\nADD=2\n"
         "SHELL SECTION\nNAME=SSEC1 MAT=STEEL TYPE=SHELL TH=0.2\n"
         "LOAD\nNAME=DEAD CSYS=0\nTYPE=FORCE\nADD=2 UZ=-10\n"
         "TYPE=DISTRIBUTED SPAN\nADD=1 RD=0,1 UZ=-2,-2\n"
         "TYPE=UNIFORM\nADD=1 UZ=-3\n");
  ASSERT_EQ(user.Notices().size(), 1u);
  const std::string told = user.Notices()[0];
  for (const char* said :
       {"the rigid diaphragms with Define > Define Constraints (Rigid Diaphragms), and their nodes with Assign "
        "Constraint (Rigid Diaphragm) on the pop-up menu of the plane view of their story",
        "the load cases with Define > Define Static Load Cases",
        "the joint loads with Assign > Assign Node > Assign Nodal Loads",
        "the frame span loads with Assign > Assign Line Element > Assign Element Load",
        "the shell loads with Assign Area Load on the pop-up menu of the plane view",
        "\nShell sections have no counterpart in the program: the shells come in as AREAs, which carry loads and "
        "take no section."})
    EXPECT_NE(told.find(said), std::string::npos) << said << "\n" << told;

  // A load block of joint loads alone names no command for span loads.
  session.ResetModel();
  user.Reset();
  Import("LOAD\nNAME=DEAD CSYS=0\nTYPE=FORCE\nADD=2 UZ=-10\n");
  ASSERT_EQ(user.Notices().size(), 1u);
  EXPECT_NE(user.Notices()[0].find("Assign Nodal Loads"), std::string::npos) << user.Notices()[0];
  EXPECT_EQ(user.Notices()[0].find("Assign Element Load"), std::string::npos) << user.Notices()[0];
}

// Every list a message cuts is cut by the one mechanism that keeps the
// whole list for the box's details: no source file but the mechanism's own
// writes "N more" itself, and no text the mechanism made reaches a box
// without its details.
TEST(ListsCutInABoxSourcesTest, NoSourceCutsAListByHand) {
  const fs::path src = fs::path(KELMIR_FILES_TEST_DATA) / ".." / ".." / ".." / ".." / "src";
  ASSERT_TRUE(fs::is_directory(src)) << src;
  const std::regex countsTheRest(R"re(" more\b|more"|"; the first )re");
  const std::regex shownAlone(R"re((Notify|Confirm)\([^;]*\.Shown\(\))re");
  std::size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      const std::string trimmed = line.substr(std::min(line.find_first_not_of(' '), line.size()));
      if (trimmed.starts_with("//")) continue;
      const std::string where = entry.path().lexically_relative(src).string() + ":" + std::to_string(number);
      // The import report's heads of a cut list go through FirstOf and
      // MarkNamedLoss, which give the whole list's head to the details.
      const bool allowedHead = line.find("Add(\"; the first \"") != std::string::npos;
      if (entry.path().filename() != "ShortText.cpp" && !allowedHead)
        EXPECT_FALSE(std::regex_search(line, countsTheRest)) << where << ": " << line;
      EXPECT_FALSE(std::regex_search(line, shownAlone)) << where << ": " << line;
    }
  }
  EXPECT_GT(files, 100u);
}
