// The one report of an Open names the records it speaks of, each with the
// number of its line in the file: the records lost or left out, the lines
// whose first word is no keyword, and the lines of records that add up
// given twice. Files are opened as Open opens a project file and saved as
// Save saves it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <sstream>
#include <string>

#include "support/EveryRecordOpenNotice.h"
#include "support/ProjectOpenFixture.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

// `text` with the whole line that begins with `start` written twice.
std::string Doubled(const std::string& text, const std::string& start) {
  const std::size_t at = text.find("\n" + start);
  EXPECT_NE(at, std::string::npos) << start;
  if (at == std::string::npos) return text;
  const std::size_t end = text.find('\n', at + 1);
  return text.substr(0, end) + text.substr(at, end - at) + text.substr(end);
}

std::string Line(int number) { return "line " + std::to_string(number); }

class OpenReportNamesRecordsTest : public ProjectOpenFixture {
 protected:
  OpenReportNamesRecordsTest() : ProjectOpenFixture("kelmir_report_names") {}
};

// Each kind of loss is followed by its records, each by its name and line,
// with the names it gives that point at nothing.
TEST_F(OpenReportNamesRecordsTest, EachKindOfLossNamesItsRecordsWithTheirLines) {
  const std::string base = Fixture();
  const std::string noN1 = Replaced(base, "Node  N1  0  0  0\n", "");
  const std::string twiceM1 = Replaced(base, "Material  Bilinear  s1", "Material  Elastic  M1  3e8  0.2\nMaterial  Bilinear  s1");
  const std::string twiceS1 = Replaced(base, "Section  BCSection02  S2",
                                       "Section  BCSection  S1  s1  W1  0.03  2e-4  1e-4  1e-6  1e-3  5e-4  0.01  0.01\n"
                                       "Section  BCSection02  S2");
  const std::string noE6 = Replaced(base, "GUI_ElementLoad FEF WL  E6", "GUI_ElementLoad FEF WL  E66");
  const std::string memberN9 = Replaced(base, "FL1  N4  N5  N6", "FL1  N4  N9  N6");
  const std::string noN3 = Replaced(base, "GUI_AREA  A_1  24  N3", "GUI_AREA  A_1  24  N33");
  const std::string noR9 = Replaced(base, "E3  N4  N5  R1", "E3  N4  N5  R9");
  const std::string colour = Replaced(base, "GUI_DAPMER_PROPERTIES  V1",
                                      "GUI_SECTION_DISPLAY_COLOR  S1  0.5  0.25  1\nGUI_DAPMER_PROPERTIES  V1");
  const struct {
    const char* name;
    std::string damaged;
    std::string named;  // a line of the report
  } cases[] = {
      {"a node gone",
       noN1,
       "elements naming nodes that do not exist: E1 (" + Line(LineOf(noN1, "Element  BeamColumn  E1")) +
           ": \"N1\"), E7 (" + Line(LineOf(noN1, "GUI_Element  VD_Element  E7")) + ": \"N1\"), P1 (" +
           Line(LineOf(noN1, "GUI_Element  Panel  P1")) + ": \"N1\")"},
      {"its support line", noN1, "DOF lines of nodes that do not exist: N1 (" + Line(LineOf(noN1, "DOF  N1")) + ")"},
      {"a material given twice", twiceM1,
       "second definitions under a name already defined: M1 (" + Line(LineOf(twiceM1, "Material  Elastic  M1  3e8")) +
           ")"},
      {"a section tag given twice", twiceS1,
       "Section lines with a tag already defined or invalid: S1 (" +
           Line(LineOf(twiceS1, "Section  BCSection  S1  s1  W1  0.03")) + ")"},
      {"a load of an element that does not exist", noE6,
       "element loads of elements that do not exist: E66 (" + Line(LineOf(noE6, "GUI_ElementLoad FEF WL  E66")) + ")"},
      {"a diaphragm member that is not a node", memberN9,
       "constraint members that are not nodes: FL1 (" + Line(LineOf(memberN9, "Constraint  Diaphragm  FL1")) +
           ": \"N9\")"},
      {"an area corner that is not a node", noN3,
       "areas naming nodes that do not exist: A_1 (" + Line(LineOf(noN3, "GUI_AREA  A_1")) + ": \"N33\")"},
      {"a section that does not exist", noR9,
       "1 element naming a section that does not exist (saved without a section): E3 (" +
           Line(LineOf(noR9, "Element  BeamColumn  E3")) + ": \"R9\")"},
      {"the colour of a section that does not write it", colour,
       "GUI_SECTION_DISPLAY_COLOR lines of sections that do not write them back: S1 (" +
           Line(LineOf(colour, "GUI_SECTION_DISPLAY_COLOR  S1")) + ")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Opened opened = OpenAndSave(c.damaged);
    EXPECT_FALSE(opened.complete);
    EXPECT_NE(opened.report.find("\n" + c.named + "\n"), std::string::npos) << opened.report;
  }
}

// Past the first ten records of a kind the report says how many more.
TEST_F(OpenReportNamesRecordsTest, AKindWithManyRecordsNamesTheFirstTenAndCountsTheRest) {
  std::string body;
  for (int k = 1; k <= 13; ++k) body += "DOF  Q" + std::to_string(k) + "  -1 -1 -1 -1 -1 -1\n";
  const std::string text = Replaced(Fixture(), "Mass  N3", body + "Mass  N3");
  const Opened opened = OpenAndSave(text);
  const int first = LineOf(text, "DOF  Q1 ");
  std::string named = "DOF lines of nodes that do not exist:";
  for (int k = 0; k < 10; ++k) named += std::string(k == 0 ? " " : ", ") + "Q" + std::to_string(k + 1) + " (" + Line(first + k) + ")";
  named += " and 3 more\n";
  EXPECT_FALSE(opened.complete);
  EXPECT_NE(opened.report.find(named), std::string::npos) << opened.report;
}

// A line whose first word is no keyword (mistyped, its words out of order)
// is named with its line; comments, section headings and a save's own lines
// are not.
TEST_F(OpenReportNamesRecordsTest, ALineWhoseFirstWordIsNoKeywordIsNamed) {
  const std::string base = Fixture();
  const struct {
    const char* name;
    const char* from;
    const char* to;
    const char* named;
  } cases[] = {
      {"first words swapped", "DOF  N2  -1", "N2  DOF  -1", "N2 DOF"},
      {"element words swapped", "Element  BeamColumn  E3", "BeamColumn  Element  E3", "BeamColumn Element E3"},
      {"keyword mistyped", "Mass  N3", "Mas  N3", "Mas N3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string damaged = Replaced(base, c.from, c.to);
    const Opened opened = OpenAndSave(damaged);
    const std::string named = Line(LineOf(damaged, c.to)) + ": " + c.named;
    EXPECT_FALSE(opened.complete);
    EXPECT_NE(opened.report.find("no keyword"), std::string::npos) << opened.report;
    EXPECT_NE(opened.report.find(named), std::string::npos) << opened.report;
  }
  const std::string commented =
      Replaced(base, "Node  N1", "% NODE DATA %\n//Virtual Nodal Load for Analysis Gravity\n*note\n\nNode  N1");
  const Opened plain = OpenAndSave(commented);
  // Nothing is lost: the Open tells only what the fixture's analysis A1
  // does not give the solver.
  EXPECT_TRUE(plain.complete) << plain.report;
  EXPECT_EQ(plain.report, std::string(kEveryRecordOpenNotice) + "\n");
  // A save of the program opens with no other report.
  const Opened again = OpenAndSave(plain.saved);
  EXPECT_TRUE(again.complete) << again.report;
  EXPECT_EQ(again.report, std::string(kEveryRecordOpenNotice) + "\n");
}

// A line of a record that adds up (a nodal load, an area load, relative
// output pairs) or of a named record (an area, a beam-column) pasted twice is
// read once, and named; two lines of one node and case with other values add
// up, as they always did, and are named.
TEST_F(OpenReportNamesRecordsTest, ALineOfLoadsGivenTwiceIsReadOnceOrNamed) {
  const std::string base = Fixture();
  const Opened original = OpenAndSave(base);
  ASSERT_TRUE(original.complete) << original.report;
  for (const char* start : {"GUI_LoadPattern  NodalLoad  LL  N4", "GUI_AREA_LOAD  A_1  DL", "GUI_Output  NodeRel",
                            "GUI_AREA  A_1", "Element  BeamColumn  E2"}) {
    SCOPED_TRACE(start);
    const std::string doubled = Doubled(base, start);
    const Opened opened = OpenAndSave(doubled);
    EXPECT_EQ(opened.saved, original.saved);
    EXPECT_FALSE(opened.complete);
    EXPECT_NE(opened.report.find("repeats the line before it of its keyword word for word (read once)"),
              std::string::npos)
        << opened.report;
    EXPECT_NE(opened.report.find(Line(LineOf(doubled, start) + 1) + ": "), std::string::npos) << opened.report;
  }
  // A plain solver file: a load line pasted twice is read once and named; a
  // placeholder line of zeros repeated makes no load either way, and is not
  // named.
  const std::string plain = Fixture("plain_elements.ipt");
  const Opened plainOriginal = OpenAndSave(plain);
  const Opened plainDoubled = OpenAndSave(Doubled(plain, "LoadPattern  NodalLoad  DL  N3"));
  EXPECT_EQ(plainDoubled.saved, plainOriginal.saved);
  EXPECT_NE(plainDoubled.report.find(Line(LineOf(plain, "LoadPattern  NodalLoad  DL  N3") + 1) +
                                     ": LoadPattern NodalLoad DL N3"),
            std::string::npos)
      << plainDoubled.report;
  const Opened zerosDoubled = OpenAndSave(Doubled(plain, "LoadPattern  NodalLoad  DL  N4"));
  EXPECT_EQ(zerosDoubled.saved, plainOriginal.saved);
  EXPECT_EQ(zerosDoubled.report.find("repeats the line"), std::string::npos) << zerosDoubled.report;

  const struct {
    const char* start;
    const char* changed;
    const char* named;
  } cases[] = {
      {"GUI_LoadPattern  NodalLoad  LL  N4  5", "GUI_LoadPattern  NodalLoad  LL  N4  7",
       "nodal-load line of a node and case that an earlier line has (the loads add up)"},
      {"GUI_AREA_LOAD  A_1  DL  2", "GUI_AREA_LOAD  A_1  DL  7",
       "area-load line of an area and case that an earlier line has (the loads add up)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.changed);
    const std::string twice = Replaced(base, c.start, std::string(c.start) + "\n" + c.changed);
    const Opened opened = OpenAndSave(twice);
    EXPECT_FALSE(opened.complete);
    EXPECT_NE(opened.report.find(c.named), std::string::npos) << opened.report;
    EXPECT_NE(opened.report.find(Line(LineOf(twice, c.changed))), std::string::npos) << opened.report;
    // Named once, under the heading that says what the read made of it.
    EXPECT_EQ(opened.report.find("whose lines are joined"), std::string::npos) << opened.report;
  }
}

// What a record's line changes in records written from other lines, or a
// record a plain solver file gives twice or points at without its line, is
// named with the lines concerned.
TEST_F(OpenReportNamesRecordsTest, RecordsThatOtherLinesChangeOrLackAreNamed) {
  // A plain solver file: the element-load case of a beam given twice with
  // another factor keeps its first line; a case listing a record the file
  // lacks reads no load for it.
  const std::string plain = Fixture("plain_elements.ipt");
  const Opened plainOriginal = OpenAndSave(plain);
  const std::string caseLine = "ElemLoadCase  B1_ElemCase  B1_L1  1";
  const std::string twice = Replaced(plain, caseLine, caseLine + "\nElemLoadCase  B1_ElemCase  B1_L1  7");
  const Opened twiceOpened = OpenAndSave(twice);
  EXPECT_FALSE(twiceOpened.complete);
  EXPECT_EQ(twiceOpened.saved, plainOriginal.saved);
  EXPECT_NE(twiceOpened.report.find("ElemLoadCase B1_ElemCase, " + Line(LineOf(twice, caseLine)) + " and " +
                                    Line(LineOf(twice, caseLine) + 1) + ": the first is kept"),
            std::string::npos)
      << twiceOpened.report;
  const std::string lacking = Replaced(plain, caseLine, "ElemLoadCase  B1_ElemCase  B1_L1Q  1");
  const Opened lackingOpened = OpenAndSave(lacking);
  EXPECT_FALSE(lackingOpened.complete);
  EXPECT_NE(lackingOpened.report.find("element-load cases listing ElementLoad records the file lacks (those loads "
                                      "are not read): B1_ElemCase (" +
                                      Line(LineOf(lacking, "ElemLoadCase  B1_ElemCase")) + ": \"B1_L1Q\")"),
            std::string::npos)
      << lackingOpened.report;

  // A corner of the area moved off its beams' level: the beams lose their
  // shares, and the element-load case lines that listed them change or go.
  const std::string saved = Fixture("every_record_saved.ipt");
  const std::string moved = Replaced(saved, "Node  N3 0 3 0", "Node  N3 0 10 0");
  const Opened movedOpened = OpenAndSave(moved);
  EXPECT_FALSE(movedOpened.complete);
  std::string named = "ElemLoadCase lines listing loads that the GUI_ElementLoad lines and the areas no longer give:";
  const char* cases[] = {"E2_ElemCase", "E3_ElemCase", "E4_ElemCase", "E5_ElemCase"};
  for (const char* name : cases)
    named += std::string(name == cases[0] ? " " : ", ") + name + " (" +
             Line(LineOf(moved, std::string("ElemLoadCase  ") + name)) + ")";
  EXPECT_NE(movedOpened.report.find(named + "\n"), std::string::npos) << movedOpened.report;
  EXPECT_EQ(movedOpened.saved.find("E4_ElemCase"), std::string::npos);

  // The file's first line given twice over an empty title: the units still
  // read, the title would become the file's kind word.
  const std::string rc = Fixture("rc_every_kind_saved.ipt");
  ASSERT_TRUE(rc.starts_with("VORTAN\n\n"));
  const Opened rcOriginal = OpenAndSave(rc);
  const Opened header = OpenAndSave("VORTAN\n" + rc);
  EXPECT_FALSE(header.complete);
  EXPECT_NE(header.report.find("the header: line 2 repeats line 1 (\"VORTAN\")"), std::string::npos)
      << header.report;
  // A title of that word over units in their place is a title like any.
  const Opened titled = OpenAndSave(Replaced(rc, "VORTAN\n\n", "VORTAN\nVORTAN\n"));
  EXPECT_EQ(titled.report, rcOriginal.report);
  EXPECT_EQ(titled.complete, rcOriginal.complete);
}

}  // namespace
