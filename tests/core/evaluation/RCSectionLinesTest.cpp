/*
 * Checks the text form of the sections: the lines each kind writes and the reader that turns their
 * words back into registered sections. Most tests go in a circle: a section is written, its line
 * is split into words, Read passes them to the reader, and the result is looked up by tag and
 * written again. Materials outlive the section that created them, so a section read later links to
 * what is already there. Problems surface in two places, the `messages` list for lines that are
 * too short and the user's notices for bad tags and short bar lines.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/evaluation/RCTestSupport.h"
#include "evaluation/RCBRICKWALLSection.h"
#include "evaluation/RCCIRCLESection.h"
#include "evaluation/RCRectangularSection.h"
#include "evaluation/RCSHEARWALLSection.h"
#include "evaluation/RCSWSection.h"
#include "evaluation/RCSectionReading.h"
#include "evaluation/RCTeeSection.h"
#include "properties/ConcreteInteractionSurface.h"
#include "properties/Rebar.h"
#include "util/NumberText.h"

namespace {

class RCSectionLinesTest : public SectionFixture {
 protected:
  // Reads one line as the reader would, at index 7.
  bool Read(const std::vector<std::string>& words) {
    // True means that the keyword was recognised, not that a section was built: a line that is too
    // short, repeats a tag or has an invalid one also gives true. The index 7 comes back in the
    // text of the lack message.
    return ReadRCGUISectionLine(words, 7, messages);
  }
  // The "GUI_Section" line of the registered section `tag`, which is then
  // taken out of the registry again.
  std::string TakeLine(const std::string& tag) {
    // Taking the section out again is what lets a test read the same tag several times, since a
    // line whose tag is already registered is dropped. The text "(none)" stands for a tag that is
    // not registered.
    SectionFlyweight* s = sections->GetSection(tag);
    if (!s) return "(none)";
    std::string line = SectionLine(*s);
    sections->RemoveSection(s);
    return line;
  }
  // Grows with every Read of a test, so a test that wants to see one reading alone has to clear it
  // first. Each test starts with a new, empty list.
  std::vector<std::string> messages;
};

// Builds words 0 to 12 of a section line: the command, the kind, the tag, nine material tags and
// the "0" that stands for no interaction surface. The kind's own values therefore start at word
// 13.
std::string Head(const std::string& type, const std::string& tag) {
  std::string head = "GUI_Section " + type + " " + tag + " ";
  for (const char* suffix : RCSectionFamily::HingeSuffixes()) head += tag + suffix + " ";
  return head + "0 ";
}

// Works on its own copy, so the caller's words stay whole for the next cut. It is meant for
// shortening; an n beyond the size would append empty words.
std::vector<std::string> Cut(std::vector<std::string> words, std::size_t n) {
  words.resize(n);
  return words;
}

// The common sample rectangle, not yet registered. Its values appear in the written line as "50 30
// 210 4200 2800 4 3 15 2 1".
std::unique_ptr<RCRectangularSection> MakeC1() {
  auto c1 = std::make_unique<RCRectangularSection>("C1", 50, 30, 210);
  c1->fyl = 4200;
  c1->fyt = 2800;
  c1->cover = 4;
  c1->hoop = 3;
  c1->spacing = 15;
  c1->num_hoop = 2;
  c1->TR = 1;
  return c1;
}

TEST_F(RCSectionLinesTest, RectangleWritesItsFiveLines) {
  auto c1 = MakeC1();
  c1->Rebars.push_back(std::make_unique<Rebar>("#8", 5, 5, 4200));
  std::string mats;
  for (const char* suffix : RCSectionFamily::HingeSuffixes())
    mats += std::string("C1") + suffix + " ";
  // The solver line differs from the plain properties in two ways. Factors are applied, so Iz is
  // 312500 * 0.35 = 109375, and numbers have six significant digits, so J = 281719.6 is written as
  // 281720. Bar lines stand between the factor line and the colour line.
  EXPECT_EQ(Written(*c1), Head("RC_RECTANGULAR_SECTION", "C1") +
                              "50 30 210 4200 2800 4 3 15 2 1 GUI_PARENT_SECTION_NONE\n"
                              "GUI_SECTION_PROPERTY_FACTOR C1 1 0.35 0.35 1 1 1 1 1 \n"
                              "GUI_REBAR C1 5 5 #8 4200 5.07 2.54 1.27\n"
                              "GUI_SECTION_DISPLAY_COLOR C1 0  1  1  \n"
                              "Section  BCSection03 C1 " +
                              mats + "0 1500 109375 39375 281720 12500 7500 1250 1250 \n");
}

TEST_F(RCSectionLinesTest, BrickWallWritesThreeLines) {
  RCBRICKWALLSection w1("W1", 20, 100, 200, 0, 3, 2, 0, 0);
  // The brick wall has no factor line and no bar lines, so this bar must leave no trace among the
  // three lines.
  w1.Rebars.push_back(std::make_unique<Rebar>("#8", 5, 5, 4200));
  auto lines = Lines(Written(w1));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0] + "\n",
            Head("RC_BRICKWALL_SECTION", "W1") + "20 100 200 0 3 2 0 0 GUI_PARENT_SECTION_NONE\n");
  // Thirteen leading words, eight values and the parent name.
  EXPECT_EQ(Words(lines[0]).size(), 22u);
  EXPECT_EQ(lines[1], "GUI_SECTION_DISPLAY_COLOR W1 0  1  1  ");
  // The tail is compared by its length of 19 characters: a blank, "400", seven times " 0" and the
  // closing blank.
  EXPECT_EQ(lines[2].substr(lines[2].size() - 19), " 400 0 0 0 0 0 0 0 ");
}

TEST_F(RCSectionLinesTest, SolverLineCarriesTheFactoredProperties) {
  RCSHEARWALLSection wall("S1", 300, 40, 40, 20, 40, 40, 280);
  auto words = Words(Lines(Written(wall)).back());
  // Three words for command, type and tag, nine materials and the surface make thirteen, so
  // property k is word 13 + k, up to word 20.
  ASSERT_EQ(words.size(), 21u);
  EXPECT_EQ(words[1], "BCSection03");
  const std::vector<double> f{1, 0.5, 0.5, 1, 1, 1, 0.4, 0.4};
  for (std::size_t k = 0; k < 8; ++k)
    EXPECT_EQ(words[13 + k], StreamNumber(wall.Properties[k] * f[k])) << k;
}

// Each kind's "GUI_Section" line as written, its word counts and the
// reader's rules for shorter lines.
TEST_F(RCSectionLinesTest, EveryKindReadsBackItsOwnLine) {
  // `words` counts the full line with its parent name and `minimum` is the shortest line that
  // still builds a section. For five kinds the parent name alone may be missing; a brick wall line
  // may end after word 18, without offsets and parent, hence 19 against 22.
  struct Case {
    std::string keyword;
    std::function<std::unique_ptr<RCSectionFamily>()> make;
    std::string values;  // words 13 onward before the parent name
    std::size_t words;
    std::size_t minimum;
  };
  const std::vector<Case> cases{
      {"RC_RECTANGULAR_SECTION", [] { return MakeC1(); }, "50 30 210 4200 2800 4 3 15 2 1 ", 24,
       23},
      {"RC_CIRCLE_SECTION",
       [] {
         auto s = std::make_unique<RCCIRCLESection>("K", 40.5, 245.5);
         s->fyl = 4200;
         s->fyt = 2800;
         s->cover = 4.5f;
         s->hoop = 4;
         s->spacing = 12.5f;
         s->num_hoop = 3;
         s->TR = 0;
         return s;
       },
       "40.5 245.5 4200 2800 4.5 4 12.5 3 0 ", 23, 22},
      {"RC_SW_SECTION",
       [] {
         auto s = std::make_unique<RCSWSection>("K", 60, 200, 15, 40, 210, 1);
         s->fyl = 4200;
         s->fyt = 2800;
         s->cover = 4;
         s->hoop = 3;
         s->spacing = 15;
         s->num_hoop = 2;
         s->TR = 1;
         return s;
       },
       "60 200 15 40 210 4200 2800 4 3 15 2 1 1 ", 27, 26},
      {"RC_TEE_SECTION",
       [] {
         auto s = std::make_unique<RCTeeSection>("K", 60, 200, 15, 40, 210);
         s->fyl = 4200;
         s->fyt = 2800;
         s->cover = 4;
         s->hoop = 5;
         s->spacing = 10;
         s->num_hoop = 4;
         s->TR = 1;
         return s;
       },
       "60 200 15 40 210 4200 2800 4 5 10 4 1 ", 26, 25},
      {"RC_SHEARWALL_SECTION",
       [] {
         auto s = std::make_unique<RCSHEARWALLSection>("K", 300, 40, 40, 20, 40, 40, 280);
         s->H = 300;
         s->Hn = 280;
         s->db_sz = "#8";
         s->f_y = 4200;
         s->dbh_sz = "#4";
         s->f_yh = 2800;
         s->nh = 2;
         s->dbv_sz = "#5";
         s->f_yv = 2800;
         s->nv = 2;
         return s;
       },
       "300 40 40 20 40 40 280 300 280 0.17 #8 4200 #4 2800 2 #5 2800 2 ", 32, 31},
      {"RC_BRICKWALL_SECTION",
       [] { return std::make_unique<RCBRICKWALLSection>("K", 20, 100, 200, 0.5f, 3, 2, 40, 60); },
       "20 100 200 0.5 3 2 40 60 ", 22, 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyword);
    // All rows but the first use the tag "K" and leave their materials behind, so later kinds link
    // to materials made by an earlier one. That does no harm here, because a section line carries
    // the materials' tags and not their types.
    auto section = c.make();
    // The length of this name is used below, where line.size() - 6 cuts it off to put the marker
    // for no parent in its place.
    section->ParentSection = "PARENT";
    const std::string line = SectionLine(*section);
    EXPECT_EQ(line + "\n", Head(c.keyword, section->GetTag()) + c.values + "PARENT\n");
    const auto words = Words(line);
    ASSERT_EQ(words.size(), c.words);
    // Copied because the section is destroyed on the next line, while the tag is still needed to
    // find the sections read from its words.
    const std::string tag = section->GetTag();
    section.reset();  // the materials stay registered

    // The full line: the same line again.
    messages.clear();
    EXPECT_TRUE(Read(words));
    EXPECT_EQ(TakeLine(tag), line);

    // Without the parent name: read, with no parent.
    EXPECT_TRUE(Read(Cut(words, c.words - 1)));
    std::string noParent = TakeLine(tag);
    EXPECT_EQ(Words(noParent).back(), "GUI_PARENT_SECTION_NONE");
    // The brick wall is left out because its reader takes the offsets from the full 22 words. With
    // 21 the offsets 40 and 60 come back as 0, so more than the parent name changes.
    if (c.keyword != "RC_BRICKWALL_SECTION")
      EXPECT_EQ(noParent, line.substr(0, line.size() - 6) + "GUI_PARENT_SECTION_NONE");

    // The shortest line the reader takes builds a section.
    EXPECT_TRUE(Read(Cut(words, c.minimum)));
    EXPECT_NE(TakeLine(tag), "(none)");
    // Has to be checked before the next Read, which adds the one message expected below.
    EXPECT_TRUE(messages.empty());

    // One word fewer: nothing built, the lack message.
    EXPECT_TRUE(Read(Cut(words, c.minimum - 1)));
    EXPECT_EQ(sections->GetSection(tag), nullptr);
    EXPECT_EQ(messages, (std::vector<std::string>{"INDEX = [7]:" + c.keyword + " data is lack!"}));
    EXPECT_TRUE(user.Notices().empty());
  }
}

// For a brick wall the number of words decides what those after word 18 mean: 22 give two offsets
// and the parent, 20 give a parent alone, and 21 give neither.
TEST_F(RCSectionLinesTest, BrickWallOffsetsAndParentByWordCount) {
  RCBRICKWALLSection w1("W1", 20, 100, 200, 0, 3, 2, 40, 60);
  w1.ParentSection = "P";
  const auto words = Words(SectionLine(w1));
  // Uses EXPECT throughout, because ASSERT needs a function returning void and this one returns
  // the section. Callers remove that section before the next call; otherwise the new line would be
  // dropped and the old section found again.
  auto read = [&](std::vector<std::string> w) {
    EXPECT_TRUE(Read(w));
    auto* s = dynamic_cast<RCBRICKWALLSection*>(sections->GetSection("W1"));
    EXPECT_NE(s, nullptr);
    return s;
  };
  auto* full = read(words);
  EXPECT_EQ(full->Wb_offset, 40.0f);
  EXPECT_EQ(full->Hb_offset, 60.0f);
  EXPECT_EQ(full->ParentSection, "P");
  sections->RemoveSection(full);

  auto* twentyOne = read(Cut(words, 21));
  EXPECT_EQ(twentyOne->Wb_offset, 0.0f);
  EXPECT_EQ(twentyOne->ParentSection, "GUI_PARENT_SECTION_NONE");
  sections->RemoveSection(twentyOne);

  // Twenty words: the form without offsets, word 19 the parent.
  auto twenty = Cut(words, 19);
  // Puts "Q" at word 19, where the full line has its first offset of 40. Read as an offset it
  // would not be a number; with 20 words it is the parent's name.
  twenty.push_back("Q");
  auto* old = read(twenty);
  EXPECT_EQ(old->Wb_offset, 0.0f);
  EXPECT_EQ(old->Hb_offset, 0.0f);
  EXPECT_EQ(old->ParentSection, "Q");
  sections->RemoveSection(old);

  // Codes outside their ranges are kept and written back.
  auto odd = words;
  // Words 17 and 18 are the bond and confinement codes. They are stored without a range check, so
  // the line can be written back word for word.
  odd[17] = "9";
  odd[18] = "-1";
  auto* kept = read(odd);
  EXPECT_EQ(kept->bond, 9);
  EXPECT_EQ(kept->confinement, -1);
  EXPECT_EQ(Words(SectionLine(*kept)), odd);
}

TEST_F(RCSectionLinesTest, ReaderConversionsAndKeywords) {
  auto c1 = MakeC1();
  auto words = Words(SectionLine(*c1));
  c1.reset();

  // Another spelling of the keyword, in any case; written back canonically.
  words[1] = "rc_rectangularsection";
  words[19] = "3.7";  // hoop: integer value
  words[21] = "2.9";  // num_hoop
  ASSERT_TRUE(Read(words));
  auto* s = dynamic_cast<RCRectangularSection*>(sections->GetSection("C1"));
  ASSERT_NE(s, nullptr);
  // The fraction is cut off and not rounded, so "3.7" becomes 3 and "2.9" becomes 2, even though
  // `hoop` itself is a float field.
  EXPECT_EQ(s->hoop, 3.0f);
  EXPECT_EQ(s->num_hoop, 2);
  EXPECT_EQ(Words(SectionLine(*s))[1], "RC_RECTANGULAR_SECTION");
  ASSERT_NE(s->GetLengthUnit(), nullptr);
  // The line has no word for a unit; the reader gives the new section metres.
  EXPECT_EQ(s->GetLengthUnit()->GetName(), "m");
  EXPECT_EQ(s->Color, (std::array<float, 3>{0, 1, 1}));

  // A second line of the same tag is dropped without a word.
  auto other = words;
  // A changed depth makes the two lines distinguishable: had the second replaced the first, t3
  // would be 80 and not 50.
  other[13] = "80";
  ASSERT_TRUE(Read(other));
  EXPECT_EQ(sections->Count(), 1);
  EXPECT_EQ(s->t3, 50);
  EXPECT_TRUE(user.Notices().empty());
  EXPECT_TRUE(messages.empty());

  // An invalid tag.
  other[2] = "Undefined!";
  ASSERT_TRUE(Read(other));
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{"Invalid Tag!"}));
  EXPECT_EQ(sections->Count(), 1);

  // Kinds are whole words: no underscores, no match.
  auto circle = words;
  circle[1] = "RC_CIRCLESECTION";
  // False leaves the line to whoever else may know the keyword; it is not treated as an error, so
  // no message is expected.
  EXPECT_FALSE(Read(circle));
  circle[1] = "rc_circle_section";
  // The remaining words are still the rectangle's. They are enough for a circle, which needs 22
  // where 24 are given, and the new tag keeps the line from being dropped as a repeat.
  circle[2] = "D1";
  EXPECT_TRUE(Read(circle));
  EXPECT_NE(dynamic_cast<RCCIRCLESection*>(sections->GetSection("D1")), nullptr);
  // Without its "RC_" the keyword does not match, and that is decided before the words are
  // counted: three words give false here, not a lack message.
  EXPECT_FALSE(Read({"GUI_Section", "RECTANGULAR_SECTION", "R1"}));
}

// The builder the reader uses makes an unregistered section that the
// dialog's copy or a later step can register itself.
TEST_F(RCSectionLinesTest, BuildingFromWordsRegistersNothing) {
  // Neither this section nor the one built from its words enters the registry, so both can bear
  // the tag "T1" and be compared side by side.
  RCTeeSection t1("T1", 60, 200, 15, 40, 210);
  t1.fyl = 4200;
  const auto words = Words(SectionLine(t1));
  auto built = RCTeeSection::FromWords(words);
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(sections->Count(), 0);
  EXPECT_EQ(SectionLine(*built), SectionLine(t1));
  // A tee needs 25 words. One fewer gives a null pointer and no message, so the caller has to test
  // the result and report the lack itself.
  EXPECT_EQ(RCTeeSection::FromWords(Cut(words, 24)), nullptr);
  EXPECT_TRUE(messages.empty());
}

TEST_F(RCSectionLinesTest, InteractionSurfaceFromWordTwelve) {
  auto* surface = new ConcreteInteractionSurface("IS1", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
  ASSERT_TRUE(surfaces->AddSurface(surface));
  auto c1 = MakeC1();
  c1->SetInteractionSurface(surface);
  const std::string line = SectionLine(*c1);
  EXPECT_EQ(Words(line)[12], "IS1");
  // Destroyed first, so that the surface found afterwards can come from the name in word 12 alone.
  // The reader looks that name up among the registered surfaces.
  c1.reset();
  ASSERT_TRUE(Read(Words(line)));
  EXPECT_EQ(sections->GetSection("C1")->GetInteractionSurface(), surface);
  EXPECT_EQ(SectionLine(*sections->GetSection("C1")), line);

  auto unknown = Words(line);
  unknown[2] = "C2";
  unknown[12] = "IS9";
  ASSERT_TRUE(Read(unknown));
  // An unregistered surface name does not stop the section from being built; it is left without a
  // surface.
  EXPECT_EQ(sections->GetSection("C2")->GetInteractionSurface(), nullptr);
}

TEST_F(RCSectionLinesTest, ShearWallLengthsAreReadInSinglePrecision) {
  RCSHEARWALLSection wall("S1", 300, 40, 40, 20, 40, 40, 280);
  auto words = Words(SectionLine(wall));
  words[13] = "300.1";
  ASSERT_TRUE(Read(words));
  auto* s = dynamic_cast<RCSHEARWALLSection*>(sections->GetSection("S1"));
  ASSERT_NE(s, nullptr);
  // The field is a double, but the word passes through a float on its way: "300.1" ends up as
  // about 300.100006. Reading it directly as a double would change the value held after loading.
  EXPECT_EQ(s->lw, static_cast<double>(300.1f));
  EXPECT_NE(s->lw, 300.1);
}

TEST_F(RCSectionLinesTest, GUIRebarLines) {
  auto c1 = MakeC1();
  ASSERT_TRUE(sections->AddSection(c1.release()));
  // Four cases in one call: a full line, one without its yield strength, one for a section that
  // does not exist and one with an unknown bar size. The second raises the notice, the third is
  // skipped in silence, and two bars remain.
  ReadGUIRebar({Words("GUI_REBAR C1 5 6 #4 4200 9 9 9"), Words("GUI_REBAR C1 5 6 #4"),
                Words("GUI_REBAR C9 5 6 #4 4200"), Words("GUI_REBAR C1 45 24 #12 2800 1 1 1")});
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{"GUI_REBAR Command is lack!"}));
  auto& bars = sections->GetSection("C1")->Rebars;
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[0]->DepthPosition, 5.0f);
  EXPECT_EQ(bars[0]->WidthPosition, 6.0f);
  EXPECT_EQ(bars[0]->YieldStrength, 4200.0f);
  // Area, diameter and radius from the bar table, not from the line.
  EXPECT_EQ(bars[0]->Diameter, 1.27f);
  EXPECT_EQ(bars[0]->Area, 1.27f);
  EXPECT_EQ(bars[0]->Radius, 0.635f);
  // A size outside the table: kept, zero values, written back unchanged.
  EXPECT_EQ(bars[1]->BarSize, "#12");
  EXPECT_EQ(bars[1]->Area, 0.0f);
  EXPECT_EQ(bars[1]->Diameter, 0.0f);
  auto lines = Lines(Written(*sections->GetSection("C1")));
  EXPECT_EQ(lines[2], "GUI_REBAR C1 5 6 #4 4200 1.27 1.27 0.635");
  EXPECT_EQ(lines[3], "GUI_REBAR C1 45 24 #12 2800 0 0 0");
}

// The section block of a model with one section of every kind, bars,
// parents, factors, colours and evaluated hinge materials: written, split
// into words, read back and written again gives the same text.
TEST_F(RCSectionLinesTest, SectionBlockRoundTrip) {
  auto c1 = MakeC1();
  c1->Rebars.push_back(std::make_unique<Rebar>("#8", 5, 5, 4200));
  c1->Rebars.push_back(std::make_unique<Rebar>("#10", 45.5f, 5, 4200));
  c1->Rebars.push_back(std::make_unique<Rebar>("#7", 25, 24.25f, 2800));
  c1->Factors = {1, 0.7, 0.7, 1, 1, 1, 0.9, 0.9};
  c1->Color = {0.5f, 0.25f, 1};
  // Cloned after the bars, factors and colour are set, so the copy carries them too and names C1
  // as its parent. That puts a derived section into the block.
  auto derived = c1->Clone("C1_1");
  std::vector<SectionFlyweight*> all{c1.release(), derived.release()};
  auto* circle = new RCCIRCLESection("D1", 40, 280);
  circle->hoop = 4;
  circle->Color = {1, 1, 0};
  auto* wing = new RCSWSection("W1", 60, 200, 15, 40, 210, 1);
  wing->Rebars.push_back(std::make_unique<Rebar>("#6", 5, 5, 4200));
  auto* tee = new RCTeeSection("T1", 60, 200, 15, 40, 210);
  tee->ParentSection = "W1";
  auto* wall = new RCSHEARWALLSection("S1", 300, 40, 40, 20, 40, 40, 280);
  wall->db_sz = "#8";
  wall->dbh_sz = "#4";
  wall->dbv_sz = "#5";
  wall->H = 320.5f;
  auto* brick = new RCBRICKWALLSection("B1", 20, 100, 200, 0.25f, 2, 4, 30, 45);
  brick->Color = {1, 0, 0};
  for (SectionFlyweight* s :
       {static_cast<SectionFlyweight*>(circle), static_cast<SectionFlyweight*>(wing),
        static_cast<SectionFlyweight*>(tee), static_cast<SectionFlyweight*>(wall),
        static_cast<SectionFlyweight*>(brick)})
    all.push_back(s);
  for (SectionFlyweight* s : all) {
    ASSERT_TRUE(sections->AddSection(s));
    // Evaluated backbones in place of the placeholders.
    for (MaterialFlyweight* m : s->GetHingeMaterials())
      for (std::size_t i = 0; i < m->values.size(); ++i) m->values[i] = 1.5 + i;
  }
  std::ostringstream first;
  sections->Write(first);
  std::ostringstream materialsBefore;
  materials->Write(materialsBefore);

  // Only the sections go; the materials stay as if read from their lines.
  sections->Clear();
  sections->DestroyUnlisted();
  // Bar, factor and colour lines name a section by its tag. They are collected here and applied
  // after the loop, when every section line has been read and each tag can be found.
  std::vector<std::vector<std::string>> rebarLines;
  std::vector<std::vector<std::string>> factorLines;
  std::vector<std::vector<std::string>> colorLines;
  int index = 0;
  for (const std::string& line : Lines(first.str())) {
    auto words = Words(line);
    // Counted before the test for empty lines, so the index given to the reader is the line's
    // position in the block, starting at 1.
    ++index;
    if (words.empty()) continue;
    if (words[0] == "GUI_Section") EXPECT_TRUE(ReadRCGUISectionLine(words, index, messages));
    if (words[0] == "GUI_REBAR") rebarLines.push_back(words);
    if (words[0] == "GUI_SECTION_PROPERTY_FACTOR") factorLines.push_back(words);
    if (words[0] == "GUI_SECTION_DISPLAY_COLOR") colorLines.push_back(words);
  }
  ReadGUIRebar(rebarLines);
  // The factor and colour lines as the section reader applies them.
  for (const auto& w : factorLines)
    for (std::size_t k = 0; k < 8; ++k)
      sections->GetSection(w[1])->Factors[k] = RCSectionFamily::RealWord(w[2 + k]);
  // Word 0 is the command and word 1 the tag, so the three colour parts are words 2 to 4, just as
  // the eight factors above are words 2 to 9.
  for (const auto& w : colorLines)
    for (std::size_t k = 0; k < 3; ++k)
      sections->GetSection(w[1])->Color[k] =
          static_cast<float>(RCSectionFamily::RealWord(w[2 + k]));

  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(user.Notices().empty());
  std::ostringstream second;
  sections->Write(second);
  // Comparing the text covers everything the lines carry at once, including the order of the
  // sections and of their bars.
  EXPECT_EQ(second.str(), first.str());
  std::ostringstream materialsAfter;
  materials->Write(materialsAfter);
  // The sections read back linked to the materials already present and left their evaluated values
  // alone. Had the constructors refilled them, placeholders would stand where 1.5, 2.5 and so on
  // were written.
  EXPECT_EQ(materialsAfter.str(), materialsBefore.str());
  // Seven sections with nine materials each make 63; reading them back has added none.
  EXPECT_EQ(materials->Count(), 7 * 9);
}

}  // namespace
