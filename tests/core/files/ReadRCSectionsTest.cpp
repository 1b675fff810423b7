#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "RCProjectBuilder.h"
#include "ReaderTestSupport.h"
#include "core/evaluation/RCTestSupport.h"
#include "evaluation/RCBRICKWALLSection.h"
#include "evaluation/RCCIRCLESection.h"
#include "evaluation/RCRectangularSection.h"
#include "evaluation/RCSHEARWALLSection.h"
#include "evaluation/RCSWSection.h"
#include "evaluation/RCSectionFamily.h"
#include "evaluation/RCTeeSection.h"
#include "files/ProjectFileReader.h"
#include "files/ProjectFileWriter.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/ConcreteInteractionSurface.h"
#include "properties/InteractionSurfaceDB.h"
#include "properties/ElasticFlyweight.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/Rebar.h"
#include "properties/SectionFlyweightFactory.h"

using ReadRCSectionsTest = ReaderTest;

namespace {

SectionFlyweight* Section(const std::string& tag) { return SectionFlyweightFactory::Instance()->GetSection(tag); }

// Words 0 to 12 of a "GUI_Section" line of `type` for the section `tag`,
// each followed by a blank.
std::string Head(const std::string& type, const std::string& tag) {
  std::string head = "GUI_Section " + type + " " + tag + " ";
  for (const char* suffix : RCSectionFamily::HingeSuffixes()) head += tag + suffix + " ";
  return head + "0 ";
}

// The line without its last `n` words.
std::string Drop(const std::string& line, std::size_t n) {
  auto words = Words(line);
  words.resize(words.size() - n);
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
  return text;
}

struct KindLine {
  std::string type;
  std::string tag;
  std::string line;  // as the kind writes it
  std::size_t minimum;
};

// One line of every kind, as each kind writes it.
std::vector<KindLine> EveryKind() {
  return {
      {"RC_RECTANGULAR_SECTION", "C1",
       Head("RC_RECTANGULAR_SECTION", "C1") + "50 30 210 4200 2800 4 3 15 2 1 GUI_PARENT_SECTION_NONE", 23},
      {"RC_TEE_SECTION", "T1", Head("RC_TEE_SECTION", "T1") + "60 200 15 40 210 4200 2800 4 5 10 4 1 C1", 25},
      {"RC_SW_SECTION", "W1", Head("RC_SW_SECTION", "W1") + "60 200 15 40 210 4200 2800 4 3 15 2 1 1 C1", 26},
      {"RC_CIRCLE_SECTION", "D1", Head("RC_CIRCLE_SECTION", "D1") + "40.5 245.5 4200 2800 4.5 4 12.5 3 0 P", 22},
      {"RC_BRICKWALL_SECTION", "B1", Head("RC_BRICKWALL_SECTION", "B1") + "20 100 200 0.5 3 2 40 60 P", 19},
      {"RC_SHEARWALL_SECTION", "S1",
       Head("RC_SHEARWALL_SECTION", "S1") + "300 40 40 20 40 40 280 300 280 0.17 #8 4200 #4 2800 2 #5 2800 2 P", 31},
  };
}

}  // namespace

// Each kind's line read through the project reader builds that kind, which
// writes the same line again; the hinge materials missing from the file are
// created under the section's names.
TEST_F(ReadRCSectionsTest, EveryKindIsReadFromItsLine) {
  std::string body = "Material Elastic C1_Mat_Mz_i 5000 0.2\n";
  for (const KindLine& k : EveryKind()) body += k.line + "\n";
  body += "Section  BCSection03 C1 C1_Mat_Mz_i 0 0 0 0 0 0 0 0 0 1 2 3 4 5 6 7 8\n";
  ASSERT_EQ(ReadBody(body), ReadStatus::kComplete);

  std::vector<std::string> tags;
  for (const KindLine& k : EveryKind()) {
    SCOPED_TRACE(k.type);
    tags.push_back(k.tag);
    SectionFlyweight* s = Section(k.tag);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetType(), k.type);
    EXPECT_EQ(SectionLine(*s), k.line);
    EXPECT_EQ(s->GetLengthUnit()->GetName(), "m");
    for (std::size_t slot = 0; slot < RCSectionFamily::SlotCount; ++slot)
      EXPECT_NE(MaterialFlyweightFactory::Instance()->GetMaterial(
                    RCSectionFamily::HingeMaterialName(k.tag, static_cast<RCSectionFamily::HingeSlot>(slot))),
                nullptr);
  }
  // The solver line of C1 makes nothing; the section found its elastic
  // hinge material as the file gave it.
  EXPECT_EQ(SectionFlyweightFactory::Instance()->GetSectionTags(), tags);
  EXPECT_EQ(Section("C1")->GetMaterialMzI()->GetType(), "Elastic");
  EXPECT_EQ(Section("C1")->GetMaterialMzI()->values[0], 5000);
  EXPECT_EQ(Section("T1")->ParentSection, "C1");
  EXPECT_TRUE(user.Notices().empty());
  EXPECT_FALSE(reader->Session().readWithLosses);
}

TEST_F(ReadRCSectionsTest, OtherSpellingsAndAParentByWordCount) {
  const std::string c1 = EveryKind()[0].line;
  auto lower = Words(c1);
  lower[1] = "rc_rectangularsection";
  lower[2] = "C2";
  std::string lowerLine;
  for (const std::string& w : lower) lowerLine += w + " ";
  // A brick wall of 20 words: no offsets, word 19 its parent.
  const std::string brick = Head("RC_BRICKWALL_SECTION", "B2") + "20 100 200 0.5 3 2 OLD";
  ReadBody(c1 + "\n" + lowerLine + "\n" + Drop(c1, 1) + "\n" + brick + "\n");
  ASSERT_NE(Section("C2"), nullptr);
  EXPECT_EQ(Words(SectionLine(*Section("C2")))[1], "RC_RECTANGULAR_SECTION");
  auto* b2 = dynamic_cast<RCBRICKWALLSection*>(Section("B2"));
  ASSERT_NE(b2, nullptr);
  EXPECT_EQ(b2->ParentSection, "OLD");
  EXPECT_EQ(b2->Wb_offset, 0.0f);
  EXPECT_EQ(b2->Hb_offset, 0.0f);
  // The third line repeats C1: dropped, and named with its line.
  EXPECT_EQ(SectionFlyweightFactory::Instance()->Count(), 3);
  std::string notices;
  for (const std::string& notice : user.Notices()) notices += notice + "\n";
  EXPECT_NE(notices.find("Section lines with a tag already defined or invalid"), std::string::npos) << notices;
  EXPECT_NE(notices.find("C1 (line "), std::string::npos) << notices;
  EXPECT_TRUE(reader->Session().readWithLosses);
}

// Lines one word short of their kind's minimum build nothing and are
// reported together under the step, by their index in the command table
// (0 is the force-unit line); an invalid tag is refused by the registry.
TEST_F(ReadRCSectionsTest, ShortLinesAreReportedUnderTheStep) {
  std::string body;
  std::string expected = "ReadGUISection()";
  int index = 2;
  for (const KindLine& k : EveryKind()) {
    const std::size_t words = Words(k.line).size();
    body += Drop(k.line, words - (k.minimum - 1)) + "\n";
    expected += "\nINDEX = [" + std::to_string(index++) + "]:" + k.type + " data is lack!";
  }
  auto invalid = Words(EveryKind()[0].line);
  invalid[2] = "Undefined!";
  for (const std::string& w : invalid) body += w + " ";
  body += "\n";
  ReadBody(body);

  EXPECT_EQ(SectionFlyweightFactory::Instance()->Count(), 0);
  const auto notices = user.Notices();
  ASSERT_GE(notices.size(), 2u);
  EXPECT_EQ(notices[0], "Invalid Tag!");
  EXPECT_EQ(notices[1], expected);
  EXPECT_TRUE(reader->Session().lostKinds.count("GUI_Section lines with too few words"));
  // A short line creates no hinge materials.
  EXPECT_EQ(MaterialFlyweightFactory::Instance()->Count(), 0);
}

// Bars: a short line is reported, a line naming no section is named,
// a size outside the bar table keeps its text; lines before their section's
// line still reach it, and the factor line is applied after the bars.
TEST_F(ReadRCSectionsTest, RebarLines) {
  const std::string c1 = EveryKind()[0].line;
  ReadBody("GUI_REBAR C1 5 6 #4 4200 9 9 9\n" + c1 +
           "\n"
           "GUI_REBAR C1 5 6 #4\n"
           "GUI_REBAR C9 5 6 #4 4200\n"
           "GUI_REBAR C1 45 24 #12 2800 1 1 1\n"
           "GUI_SECTION_PROPERTY_FACTOR C1 1 0.7 0.7 1 1 1 0.9 0.9\n");
  // The areas, diameters and radii typed into a line are not those of its
  // bar size: the bar table's are kept, and the lines are named.
  EXPECT_EQ(user.Notices(),
            (std::vector<std::string>{
                "GUI_REBAR Command is lack!",
                "Some records of this file were not read into the model or are not kept when it is saved:\n"
                "2 GUI_REBAR lines whose areas, diameters or radii are not those of their bar sizes (the bar table's "
                "values are kept and saved):\n"
                "  line 5: GUI_REBAR C1 #4: area \"9\" (the bar table's 1.27 is kept), diameter \"9\" (the bar "
                "table's 1.27 is kept), radius \"9\" (the bar table's 0.635 is kept)\n"
                "  line 9: GUI_REBAR C1 #12: area \"1\" (the bar table's 0 is kept), diameter \"1\" (the bar "
                "table's 0 is kept), radius \"1\" (the bar table's 0 is kept)\n"
                "GUI_REBAR lines of sections the file does not define: C9 (line 8)\n"
                "GUI_REBAR lines with too few words: C1 (line 7)"}));
  SectionFlyweight* s = Section("C1");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->Rebars.size(), 2u);
  EXPECT_EQ(s->Rebars[0]->Area, 1.27f);
  EXPECT_EQ(s->Rebars[0]->Radius, 0.635f);
  EXPECT_EQ(s->Rebars[1]->BarSize, "#12");
  auto* rc = dynamic_cast<RCSectionFamily*>(s);
  ASSERT_NE(rc, nullptr);
  EXPECT_EQ(rc->UnknownBarSizes(), (std::vector<std::string>{"#12"}));
  const auto lines = Lines(Written(*s));
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[1], "GUI_SECTION_PROPERTY_FACTOR C1 1 0.7 0.7 1 1 1 0.9 0.9 ");
  EXPECT_EQ(lines[2], "GUI_REBAR C1 5 6 #4 4200 1.27 1.27 0.635");
  EXPECT_EQ(lines[3], "GUI_REBAR C1 45 24 #12 2800 0 0 0");
}

// Bars of a section that does not write them back (a steel shape, a brick
// wall) are read but counted as lost.
TEST_F(ReadRCSectionsTest, BarsOfSectionsThatDoNotWriteThemAreALoss) {
  ReadBody(EveryKind()[4].line + "\nGUI_REBAR B1 5 6 #4 4200\n");
  EXPECT_EQ(Section("B1")->Rebars.size(), 1u);
  EXPECT_TRUE(reader->Session().lostKinds.count("reinforcing bars of sections that do not write them back"));
  EXPECT_EQ(Lines(Written(*Section("B1"))).size(), 3u);
}

namespace {

// Header, the material, surface and section blocks as the registries write
// them, "STOP".
std::string WrittenDefinitions() {
  std::ostringstream os;
  os << "VORTAN\nRC round trip\nkgf\ncm\n";
  MaterialFlyweightFactory::Instance()->Write(os);
  InteractionSurfaceDB::Instance()->Write(os);
  SectionFlyweightFactory::Instance()->Write(os);
  os << "STOP\n";
  return os.str();
}

}  // namespace

// Saved definitions read back and saved again are the same bytes, and a
// second read changes nothing more.
TEST_F(ReadRCSectionsTest, DefinitionsOfEveryKindRoundTrip) {
  BuildEveryKind();
  const std::string first = WrittenDefinitions();
  RestoreStartupState();
  ASSERT_EQ(ReadText(first), ReadStatus::kComplete);
  EXPECT_TRUE(user.Notices().empty());
  EXPECT_FALSE(reader->Session().readWithLosses);
  EXPECT_EQ(SectionFlyweightFactory::Instance()->Count(), 7);
  EXPECT_EQ(MaterialFlyweightFactory::Instance()->Count(), 7 * 9);
  const std::string second = WrittenDefinitions();
  EXPECT_EQ(second, first);

  RestoreStartupState();
  ASSERT_EQ(ReadText(second), ReadStatus::kComplete);
  EXPECT_EQ(WrittenDefinitions(), first);
}

// A strength below zero is kept as the line gives it, but gives a modulus
// of 0, not the NaN of its root: the hinge materials stay numbers a saved
// file keeps.
TEST_F(ReadRCSectionsTest, AStrengthBelowZeroGivesHingeMaterialsWithoutNaN) {
  ASSERT_EQ(ReadBody("GUI_Section RC_RECTANGULAR_SECTION RC1 M 0 0 0 0 0 0 0 0 0 0.5 0.5 -2400 4200 2800 4 3 10 2 1 "
                     "NONE\n"),
            ReadStatus::kComplete);
  const auto* section = dynamic_cast<const RCRectangularSection*>(Section("RC1"));
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->fcp, -2400.0f);
  EXPECT_EQ(section->E_c, 0.0f);
  for (std::size_t slot = 0; slot < RCSectionFamily::SlotCount; ++slot) {
    const MaterialFlyweight* m = MaterialFlyweightFactory::Instance()->GetMaterial(
        RCSectionFamily::HingeMaterialName("RC1", static_cast<RCSectionFamily::HingeSlot>(slot)));
    ASSERT_NE(m, nullptr);
    for (double v : m->values) EXPECT_TRUE(std::isfinite(v)) << slot;
  }
  EXPECT_EQ(RCSectionFamily::ConcreteModulus(280.0f), 15000.0f * std::sqrt(280.0f));
}

// The whole project: one section of every kind with bars and evaluated hinge
// materials, carried by columns, a beam and a brace, saved as Save does,
// opened and saved again gives the same bytes; so does a second cycle.
TEST_F(ReadRCSectionsTest, AProjectWithEveryKindSavesReadsAndSavesToTheSameBytes) {
  BuildEveryKindProject();
  SectionFlyweightFactory* sections = SectionFlyweightFactory::Instance();
  ElementDB* db = ElementDB::Instance();

  auto save = [this](const std::string& name) {
    const std::filesystem::path target = folder / name;
    {
      std::ofstream out(target, std::ios::binary);
      ProjectFileWriter::Instance()->Write(out, target.string());
    }
    std::ifstream in(target, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  auto open = [this](const std::string& name) {
    RestoreStartupState();
    return ProjectFileReader::Instance()->Read((folder / name).string());
  };

  const std::string first = save("first.ipt");
  for (const char* record : {"RC_RECTANGULAR_SECTION C1_1", "RC_SHEARWALL_SECTION", "RC_BRICKWALL_SECTION",
                             "GUI_REBAR W1 7 5 #12 4200 0 0 0", "Material  Fracture02 S1_Mat_Vy_i 1.5 2.75"})
    EXPECT_NE(first.find(record), std::string::npos) << record;
  const ModelReadOutcome read = open("first.ipt");
  ASSERT_TRUE(read.opened);
  EXPECT_TRUE(read.complete);
  EXPECT_TRUE(user.Notices().empty()) << user.Notices().front();
  EXPECT_EQ(sections->Count(), 7);
  EXPECT_EQ(db->columns.size(), 2u);
  EXPECT_EQ(db->columns.front()->GetSection(), sections->GetSection("C1_1"));
  EXPECT_EQ(db->braces.front()->GetSection()->GetType(), "RC_BRICKWALL_SECTION");
  const std::string second = save("second.ipt");
  EXPECT_EQ(second, first);

  ASSERT_TRUE(open("second.ipt").complete);
  EXPECT_EQ(save("third.ipt"), first);
}

// A section renamed after its hinge materials were made keeps their old
// names, and its line names them: read back, it takes them again instead
// of new placeholder materials. A line whose nine names are not the nine
// registered materials of one other tag reads as the section's own.
TEST_F(ReadRCSectionsTest, ARenamedSectionTakesBackTheHingeMaterialsItsLineNames) {
  const std::string tail = "50 30 210 4200 2800 4 3 15 2 1 GUI_PARENT_SECTION_NONE";
  auto materialsOf = [](const std::string& tag, std::size_t skip = 99) {
    std::string lines;
    for (std::size_t k = 0; k < RCSectionFamily::SlotCount; ++k)
      if (k != skip)
        lines += "Material Elastic " + tag + RCSectionFamily::HingeSuffixes()[k] + " " + std::to_string(1000 + k) +
                 " 0.2\n";
    return lines;
  };
  // The line of section `tag` naming the hinge materials of `owner`, the
  // last one of `last`.
  auto line = [&](const std::string& tag, const std::string& owner, const std::string& last) {
    std::string text = "GUI_Section RC_RECTANGULAR_SECTION " + tag + " ";
    for (std::size_t k = 0; k < RCSectionFamily::SlotCount; ++k)
      text += (k + 1 == RCSectionFamily::SlotCount ? last : owner) + RCSectionFamily::HingeSuffixes()[k] + " ";
    return text + "0 " + tail + "\n";
  };
  MaterialFlyweightFactory* materials = MaterialFlyweightFactory::Instance();
  struct Case {
    const char* name;
    std::string body;
    const char* owner;  // whose materials C2 holds
    int materialCount;
  };
  const Case cases[] = {
      {"renamed", materialsOf("C1") + line("C2", "C1", "C1"), "C1", 9},
      // The old tag given again to a later section: both hold the same materials.
      {"old tag reused", materialsOf("C1") + line("C2", "C1", "C1") + line("C1", "C1", "C1"), "C1", 9},
      {"one missing", materialsOf("C1", 4) + line("C2", "C1", "C1"), "C2", 8 + 9},
      {"two owners", materialsOf("C1") + materialsOf("C3") + line("C2", "C1", "C3"), "C2", 27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestoreStartupState();
    ASSERT_EQ(ReadBody(c.body), ReadStatus::kComplete);
    SectionFlyweight* c2 = Section("C2");
    ASSERT_NE(c2, nullptr);
    EXPECT_EQ(c2->GetTag(), "C2");
    const auto held = c2->GetHingeMaterials();
    for (std::size_t k = 0; k < RCSectionFamily::SlotCount; ++k) {
      const std::string name = std::string(c.owner) + RCSectionFamily::HingeSuffixes()[k];
      ASSERT_NE(held[k], nullptr);
      EXPECT_EQ(held[k]->GetTag(), name);
      EXPECT_EQ(held[k], materials->GetMaterial(name));
    }
    EXPECT_EQ(materials->Count(), c.materialCount);
    if (std::string(c.owner) == "C1") {
      EXPECT_EQ(held[0]->values[0], 1000);  // as the file gave it
      EXPECT_EQ(SectionLine(*c2) + "\n", line("C2", "C1", "C1"));
    }
  }
}

// A number no field of a reinforced-concrete section keeps (a float holds
// none beyond 3.4e38, none but 0 below 1.4e-45, and no "nan" or "inf") is
// named in the Open report with its record, in every real and whole field
// of every kind, as every other reader names it: it is not saved as 0
// without a word. A nonzero number a float keeps only as a denormal is
// kept, as everywhere else on Open.
TEST_F(ReadRCSectionsTest, ANumberAFieldCannotKeepIsNamedInEveryField) {
  for (const KindLine& k : EveryKind()) {
    const std::vector<std::string> words = Words(k.line);
    // Words 13 onward are the kind's fields; the last names the parent and
    // the shear wall's bar sizes are words.
    for (std::size_t w = 13; w + 1 < words.size(); ++w) {
      if (words[w][0] == '#') continue;
      for (const char* value : {"1e-50", "-1e-50", "1e39", "-1e39", "nan", "inf", "-1e-40"}) {
        SCOPED_TRACE(k.type + " word " + std::to_string(w) + " " + value);
        RestoreStartupState();
        user.Reset();
        std::vector<std::string> changed = words;
        changed[w] = value;
        std::string line;
        for (const std::string& word : changed) line += (line.empty() ? "" : " ") + word;
        ReadBody(line + "\n");
        std::string notices;
        for (const std::string& notice : user.Notices()) notices += notice + "\n";
        if (std::string(value) == "-1e-40" && !reader->Session().readWithLosses) continue;
        EXPECT_NE(notices.find("\"" + std::string(value) + "\""), std::string::npos) << notices;
        EXPECT_TRUE(reader->Session().readWithLosses);
      }
    }
  }
}
