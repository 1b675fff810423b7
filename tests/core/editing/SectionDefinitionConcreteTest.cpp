/*
 * Drives the section dialog without a window: a test picks a mode and a section, edits page texts,
 * then calls Apply or Count and looks at the sections, hinge materials and notices. Choosing a
 * section fills the page and the working bar list, so edits have to follow the choice. Apply then
 * builds a copy or changes the shown section, and a refused Apply must leave both factories as
 * they were. The Count tests also look at the report in the working directory and at the values
 * filled into the section.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/evaluation/ColumnTestSupport.h"
#include "core/properties/SectionTestSupport.h"
#include "editing/FileSystem.h"
#include "editing/ReportFile.h"
#include "editing/SectionDefinition.h"
#include "evaluation/RCBRICKWALLSection.h"
#include "evaluation/RCCIRCLESection.h"
#include "evaluation/RCSHEARWALLSection.h"
#include "evaluation/RCSWSection.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/SectionFlyweightFactory.h"
#include "support/RenameFails.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;
using D = SectionDefinition;
using Texts = std::vector<std::string>;
using namespace ConcretePage;

// The names in a folder, one a line, sorted.
std::string Listing(const fs::path& folder) {
  // A directory iterator gives entries in no fixed order, so the names are sorted to make the
  // result comparable with a fixed text.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  std::string out;
  for (const std::string& name : names) out += name + "\n";
  return out;
}

// Field indexes of the rectangle's page.
enum { kT3, kT2, kFcp, kFyl, kFyt, kCover, kSpacing, kNumHoop };

// Shared steps for the dialog tests. The sections and materials come from the base fixture, while
// each test creates its own dialog, so page texts and working bars do not pass from one dialog to
// the next.
class SectionDefinitionConcreteTest : public SectionFixture {
 protected:
  // C1 of the report test, with its bars replaced by four unsorted ones.
  RCRectangularSection* AddC1() {
    auto section = MakeReportColumn("C1");
    section->Rebars.clear();
    AddBar(*section, "#8", 30, 2, 4200);
    AddBar(*section, "#8", 5, 9, 4200);
    AddBar(*section, "#6", 30, 1, 4200);
    AddBar(*section, "#6", 5, 4, 4200);
    // The unique_ptr gives up the section before the factory gets it; the returned pointer is only
    // for looking at and changing the section, not for deleting it.
    RCRectangularSection* raw = section.release();
    sections->AddSection(raw);
    return raw;
  }
  // A dialog in `mode` with `tag` chosen in the section list.
  static void Choose(D& d, int mode, const std::string& tag) {
    // The mode goes first because choosing a tag acts according to it: AddCopy proposes a new tag
    // such as "C1_1", EditShow shows the section itself.
    d.ChooseClickTo(mode);
    d.ListChanged(tag);
  }
  // Depth and width of each bar in stored order, so comparing the result checks the sorting as
  // well as the positions.
  static std::vector<std::pair<float, float>> Places(const std::vector<std::unique_ptr<Rebar>>& bars) {
    std::vector<std::pair<float, float>> out;
    for (const auto& bar : bars) out.emplace_back(bar->DepthPosition, bar->WidthPosition);
    return out;
  }
  D::ApplyEnd Apply(D& d, std::initializer_list<bool> answers = {true}) {
    // The answers must be in place before Apply runs, since it can ask the user during the call.
    // The default is a single yes.
    user.ScriptAnswers(answers);
    return d.Apply();
  }
  // Adds the user counts of two of the nine hinge materials as a sample. Both must exist under the
  // section's tag, because the looked-up pointers are used without a check.
  int UsersOf(const std::string& sectionTag) {
    int users = 0;
    for (const char* suffix : {"_Mat_Mz_i", "_Mat_P_T"})
      users += materials->GetMaterial(sectionTag + suffix)->SectionUserCount();
    return users;
  }
};

TEST_F(SectionDefinitionConcreteTest, CopyOfARectangleShowsSortedBarsAndAddsThemWithTheClassFactors) {
  RCRectangularSection* c1 = AddC1();
  // Factors unlike the class's own, so that the two can be told apart: choosing C1 for a copy puts
  // its 0.5 into DefaultFactors, yet the section added later has 1, 0.35, 0.35, 1 and so on.
  c1->Factors.assign(8, 0.5);
  D d;
  Choose(d, D::AddCopy, "C1");
  for (int i = 0; i < kSectionPageCount; ++i) EXPECT_EQ(d.PageAt(i).tabVisible, i == Rectangle) << i;
  EXPECT_EQ(d.ActivePage(), Rectangle);
  EXPECT_EQ(d.PageAt(Rectangle).tag, "C1_1");
  EXPECT_EQ(d.PageAt(Rectangle).choices, Texts{"#4"});
  EXPECT_EQ(d.PageAt(Rectangle).fields[kNumHoop].Text(), "2");
  EXPECT_EQ(sections->DefaultFactors, std::vector<double>(8, 0.5));
  const std::vector<D::RebarRow> rows = d.RefreshRebarGrid();
  ASSERT_EQ(rows.size(), 4u);
  // Rows are ordered by top, then left, and numbered after sorting: the bars added as (30, 2), (5,
  // 9), (30, 1), (5, 4) come out as (5, 4), (5, 9), (30, 1), (30, 2).
  const std::vector<D::RebarRow> expected{{"1", "5.", "4.", "#6", "4200."},
                                          {"2", "5.", "9.", "#8", "4200."},
                                          {"3", "30.", "1.", "#6", "4200."},
                                          {"4", "30.", "2.", "#8", "4200."}};
  EXPECT_EQ(rows, expected);

  EXPECT_EQ(Apply(d), D::ApplyEnd::Tail);
  EXPECT_TRUE(user.Notices().empty());
  auto* copy = dynamic_cast<RCRectangularSection*>(sections->GetSection("C1_1"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Places(copy->Rebars), (std::vector<std::pair<float, float>>{{5, 4}, {5, 9}, {30, 1}, {30, 2}}));
  EXPECT_EQ(copy->Factors, (std::vector<double>{1, 0.35, 0.35, 1, 1, 1, 1, 1}));
  EXPECT_EQ(copy->t3, 50.0);
  EXPECT_EQ(copy->hoop, 4.0f);
  EXPECT_EQ(copy->num_hoop, 2);
  for (const char* suffix : {"_Mat_Mz_i", "_Mat_Mz_j", "_Mat_My_i", "_Mat_My_j", "_Mat_Vy_i", "_Mat_Vy_j",
                             "_Mat_Vz_i", "_Mat_Vz_j", "_Mat_P_T"})
    EXPECT_NE(materials->GetMaterial(std::string("C1_1") + suffix), nullptr) << suffix;
  // A successful add empties the working list, whereas a refused one keeps it for another try.
  EXPECT_TRUE(d.WorkingBars().empty());
  EXPECT_EQ(Places(c1->Rebars).size(), 4u);  // the source keeps its own
}

// What a refused add leaves: the message, no new material and no new user.
TEST_F(SectionDefinitionConcreteTest, RefusedAddsBuildNothing) {
  struct Case {
    const char* name;
    std::string tag;
    std::string hoop;
    std::string spacing;
    Texts notices;
    bool reset;
  };
  // No case resets the page: the typed tag and the bars stay, so the user can correct the one
  // wrong entry. The lone "#" fails because the first character is dropped and no digits remain.
  const std::vector<Case> cases{
      {"hoop without number", "C9", "#", "10",
       {"Please define a section completely! The Confinement Bar Size \"#\" is not a bar size such as #3."}, false},
      {"taken tag", "C1", "#4", "10", {D::DuplicateAddText("C1")}, false},
      {"blank in tag", "C 1", "#4", "10", {"Invalid Tag!"}, false},
      {"blank tag", "  ", "#4", "10", {"Input error!"}, false},
      {"letters in spacing", "C9", "#4", "1o",
       {"Please define a section completely! The spacing \"1o\" is not a number."}, false},
  };
  AddC1();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    D d;
    Choose(d, D::AddCopy, "C1");
    d.TagChanged(Rectangle, c.tag);
    d.ChoiceChanged(Rectangle, 0, c.hoop);
    d.FieldChanged(Rectangle, kSpacing, c.spacing);
    // Counted after the choice and the edits, so a difference afterwards can only come from Apply.
    const int materialCount = materials->Count();
    const int users = UsersOf("C1");
    user.Reset();
    Apply(d);
    EXPECT_EQ(user.Notices(), c.notices);
    EXPECT_EQ(materials->Count(), materialCount);
    EXPECT_EQ(UsersOf("C1"), users);
    // C1 is shared by all cases, so a section left behind by one refused add would also show up in
    // the cases after it.
    EXPECT_EQ(sections->GetSectionTags(), Texts{"C1"});
    EXPECT_EQ(d.PageAt(Rectangle).tag.empty(), c.reset);
    EXPECT_EQ(d.WorkingBars().empty(), c.reset);
  }
}

TEST_F(SectionDefinitionConcreteTest, TagWithBlanksAroundAndHoopDigitsAfterTheFirstCharacter) {
  AddC1();
  D d;
  Choose(d, D::AddCopy, "C1");
  d.TagChanged(Rectangle, "  C9 ");
  d.ChoiceChanged(Rectangle, 0, "18");  // the first character always goes
  Apply(d);
  // Found under "C9", so the blanks around the tag were cut off; a blank inside, as in "C 1", is
  // refused instead.
  auto* c9 = dynamic_cast<RCRectangularSection*>(sections->GetSection("C9"));
  ASSERT_NE(c9, nullptr);
  // Dropping the "1" of "18" leaves 8.
  EXPECT_EQ(c9->hoop, 8.0f);
}

TEST_F(SectionDefinitionConcreteTest, ShowChoosesTheHoopItemAndTheWingDirection) {
  RCRectangularSection* c1 = AddC1();
  struct Case {
    float hoop;
    std::string before;
    std::string shown;
  };
  // A number outside the list shows as it is, never as the first item or
  // the text before, and an Apply without an edit keeps it.
  for (const Case& c : {Case{14, "#5", "#14"}, Case{18, "#5", "#18"}, Case{11, "#5", "#11"}, Case{3, "#5", "#3"},
                        Case{12, "#5", "#12"}, Case{2, "#5", "#2"}, Case{0, "#5", "#0"}}) {
    c1->hoop = c.hoop;
    D d;
    d.ChooseClickTo(D::EditShow);
    d.ChoosePage(Rectangle);
    // Puts a known text on the page first, so that a choice which is merely left over would be
    // noticed.
    d.ChoiceChanged(Rectangle, 0, c.before);
    d.ListChanged("C1");
    EXPECT_EQ(d.PageAt(Rectangle).choices[0], c.shown) << c.hoop;
    // The section is changed behind the dialog's back. Only if Apply writes the number it showed
    // does the old value return; without this line an Apply that did nothing would pass too.
    c1->hoop = 5;
    Apply(d);
    EXPECT_EQ(c1->hoop, c.hoop);
  }
  auto* wing = new RCSWSection("W0", 60, 150, 12, 30, 210, 0);
  wing->hoop = 3;
  sections->AddSection(wing);
  D d;
  EXPECT_EQ(d.WingDirection(), 1);  // "-Z " at the start
  Choose(d, D::EditShow, "W0");
  // The last constructor argument of W0 is direction 0, so showing it has to replace the starting
  // 1.
  EXPECT_EQ(d.WingDirection(), 0);
  EXPECT_EQ(d.ActivePage(), SingleWing);
  d.ResetPages();
  EXPECT_EQ(d.WingDirection(), 0);  // the reset keeps the choice
  // A copy with "-Z " chosen gets the direction 1.
  Choose(d, D::AddCopy, "W0");
  // Comes after the choice, because choosing W0 sets the direction to its own 0 again.
  d.WingDirectionChanged(1);
  Apply(d);
  auto* copy = dynamic_cast<RCSWSection*>(sections->GetSection("W0_1"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->wing_direction, 1);
}

TEST_F(SectionDefinitionConcreteTest, BrickWallCodesFromItemsAndTypedTexts) {
  sections->AddSection(new RCBRICKWALLSection("B1", 20, 50, 150, 3, 1, 2, 5, 6));
  struct Case {
    std::string bond, confinement;
    int bondCode, confinementCode;
  };
  int n = 0;
  // An item gives its code, as "[3] ..." gives 3 and the windowsill item gives 2. A text that is
  // no item falls back to bond 0 and confinement 1.
  for (const Case& c : {Case{"[3] 二順一丁砌法", "四面圍束(4-sides)", 3, 4}, Case{"typed", "typed", 0, 1},
                        Case{"[1] 英國式砌法(English Bond)", "台度磚牆(windowsill)", 1, 2}}) {
    D d;
    Choose(d, D::AddCopy, "B1");
    // Gives B10, B11 and B12, so each copy has a free tag while the earlier ones remain.
    const std::string tag = "B" + std::to_string(10 + n++);
    d.TagChanged(BrickWall, tag);
    d.ChoiceChanged(BrickWall, 0, c.bond);
    d.ChoiceChanged(BrickWall, 1, c.confinement);
    // Taken before Apply, since a successful add empties the list and a zero afterwards would
    // prove nothing.
    const auto barsBefore = d.WorkingBars().size();
    Apply(d);
    auto* wall = dynamic_cast<RCBRICKWALLSection*>(sections->GetSection(tag));
    ASSERT_NE(wall, nullptr) << tag;
    EXPECT_EQ(wall->bond, c.bondCode);
    EXPECT_EQ(wall->confinement, c.confinementCode);
    EXPECT_EQ(wall->thick, 20.0f);
    EXPECT_EQ(wall->Hb_offset, 6.0f);
    EXPECT_EQ(barsBefore, 0u);
    // Showing it again selects the items; a code outside the list none.
    Choose(d, D::EditShow, tag);
    // Only the typed case has bond code 0. Its codes 0 and 1 both come back as empty choices,
    // unlike the 7 and -3 below, which are shown in brackets.
    const bool known = c.bondCode > 0;
    const Texts shown = known ? Texts{c.bond, c.confinement} : Texts{"", ""};
    EXPECT_EQ(d.PageAt(BrickWall).choices, shown);
  }
  // A code outside the lists (a hand-edited file) shows as "[code]" and an
  // Apply without an edit keeps it.
  auto* b9 = new RCBRICKWALLSection("B9", 20, 50, 150, 3, 7, -3, 5, 6);
  sections->AddSection(b9);
  {
    D d;
    Choose(d, D::EditShow, "B9");
    EXPECT_EQ(d.PageAt(BrickWall).choices, (Texts{"[7]", "[-3]"}));
    // Both codes are overwritten after the page was filled, so 7 and -3 can only return from what
    // the dialog kept.
    b9->bond = 1, b9->confinement = 2;
    Apply(d);
    EXPECT_EQ(b9->bond, 7);
    EXPECT_EQ(b9->confinement, -3);
  }
  // The brick wall's copy leaves the default factors alone.
  sections->GetSection("B1")->Factors.assign(8, 0.25);
  D d;
  Choose(d, D::AddCopy, "B1");
  EXPECT_EQ(sections->DefaultFactors, std::vector<double>(8, 1.0));
  // Field 3 is the one the message calls P; emptying it is enough to refuse the whole section.
  d.FieldChanged(BrickWall, 3, "");
  user.Reset();
  Apply(d);
  EXPECT_EQ(user.Notices(), Texts{"Please define a section completely! The P is empty."});
}

TEST_F(SectionDefinitionConcreteTest, ShearWallKeepsAnUnknownBarSizeAndRefusesAnEmptyField) {
  auto* w1 = new RCSHEARWALLSection("W1", 300, 40, 40, 20, 40, 40, 280);
  // A size outside the choices must survive showing, copying and showing again as it is, not be
  // swapped for a listed one such as "#3".
  w1->db_sz = "#99";
  w1->mu = 0.2f;
  w1->nv = 2;
  AddBar(*w1, "#7", 20, 20, 4200);
  AddBar(*w1, "#7", 5, 20, 4200);
  sections->AddSection(w1);
  D d;
  EXPECT_EQ(d.PageAt(ShearWall).fields[9].Text(), "");  // "mu" starts empty
  EXPECT_EQ(d.PageAt(ShearWall).choices, (Texts{"#3", "#3", "#3"}));
  Choose(d, D::AddCopy, "W1");
  EXPECT_EQ(d.PageAt(ShearWall).choices[0], "#99");
  EXPECT_EQ(d.PageAt(ShearWall).tag, "W1_1");
  // Taken before the refused Apply: the empty field must be noticed before a hinge material is
  // created.
  const int materialCount = materials->Count();
  d.FieldChanged(ShearWall, 14, "");  // nv
  Apply(d);
  EXPECT_EQ(user.Notices(), Texts{"Please define a section completely! The nv is empty."});
  EXPECT_EQ(materials->Count(), materialCount);
  EXPECT_EQ(d.WorkingBars().size(), 2u);
  // The same dialog goes on after the refusal with only this field corrected, which works because
  // the other fields and the two bars were kept.
  d.FieldChanged(ShearWall, 14, "4");
  Apply(d);
  auto* copy = dynamic_cast<RCSHEARWALLSection*>(sections->GetSection("W1_1"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->db_sz, "#99");
  EXPECT_EQ(copy->mu, 0.2f);
  EXPECT_EQ(copy->nv, 4.0f);
  EXPECT_EQ(copy->lw, 300.0);
  // Added as (20, 20) and (5, 20), the bars are stored in the copy by depth.
  EXPECT_EQ(Places(copy->Rebars), (std::vector<std::pair<float, float>>{{5, 20}, {20, 20}}));
  EXPECT_EQ(d.PageAt(ShearWall).fields[9].Text(), "");  // the reset empties "mu"
  Choose(d, D::EditShow, "W1_1");
  EXPECT_EQ(d.PageAt(ShearWall).choices[0], "#99");
}

TEST_F(SectionDefinitionConcreteTest, ModifyIsAllOrNothing) {
  RCRectangularSection* c1 = AddC1();
  // More digits than the page shows, so that a value read back from the rounded text would be
  // noticed further down.
  c1->spacing = 12.3456f;
  sections->AddSection(MakeReportColumn("C2").release());
  struct Case {
    const char* name;
    std::string tag;
    std::string spacing;
    Texts notices;
  };
  // The first case pairs a good new tag with a bad field: the rename must not happen when a field
  // fails. "Undefined!" is the one case that gives two notices.
  const std::vector<Case> refused{
      {"letters in spacing with a new tag", "C7", "1S", {"Input error! The spacing \"1S\" is not a number."}},
      {"an empty spacing", "C1", "", {"Input error! The spacing is empty."}},
      {"empty tag", "", "10", {"A Section Tag must be entered!"}},
      {"Undefined!", "Undefined!", "10", {"Invalid Tag!", "Duplicate Section Tag!"}},
      {"taken tag", "C2", "10", {"Duplicate Section Tag!"}},
  };
  // The whole written section is compared, so a change to a single written value is noticed
  // without listing the fields.
  std::ostringstream before;
  c1->Write(before);
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    D d;
    Choose(d, D::EditShow, "C1");
    d.TagChanged(Rectangle, c.tag);
    d.FieldChanged(Rectangle, kSpacing, c.spacing);
    user.Reset();
    Apply(d);
    EXPECT_EQ(user.Notices(), c.notices);
    std::ostringstream after;
    c1->Write(after);
    EXPECT_EQ(after.str(), before.str());
    // Still found under its old tag and still the same object, so it was neither renamed nor
    // replaced.
    EXPECT_EQ(sections->GetSection("C1"), c1);
  }
  // Applying without retyping keeps what the fields were filled from.
  D d;
  Choose(d, D::EditShow, "C1");
  EXPECT_EQ(d.PageAt(Rectangle).fields[kSpacing].Text(), "12.346");
  d.FieldChanged(Rectangle, kFyl, "4000");
  d.CheckChanged(Rectangle, true);
  user.Reset();
  Apply(d);
  EXPECT_TRUE(user.Notices().empty());
  // The field shows "12.346", but as it was not retyped the section keeps 12.3456. Reading the
  // shown text back would lose digits with each Apply.
  EXPECT_EQ(c1->spacing, 12.3456f);
  EXPECT_EQ(c1->fyl, 4000.0f);
  EXPECT_EQ(c1->TR, 1);
  // Modify stores the bars in sorted order too, although AddC1 put them in unsorted.
  EXPECT_EQ(Places(c1->Rebars), (std::vector<std::pair<float, float>>{{5, 4}, {5, 9}, {30, 1}, {30, 2}}));

  // A rename keeps the hinge materials under their old names.
  Choose(d, D::EditShow, "C1");
  d.TagChanged(Rectangle, "C5");
  user.Reset();
  Apply(d);
  EXPECT_TRUE(user.Notices().empty());
  EXPECT_EQ(sections->GetSection("C5"), c1);
  // The section keeps its materials by pointer, so a material's name may differ from the tag of
  // the section that uses it. Do not look up a section's hinges by its tag.
  EXPECT_EQ(c1->GetMaterialMzI(), materials->GetMaterial("C1_Mat_Mz_i"));
}

// Hinge materials belong to one section: a section added under the tag that
// a renamed section's materials still carry gets materials of its own, while
// materials no section uses are taken over as found.
TEST_F(SectionDefinitionConcreteTest, ANewSectionNeverTakesOverTheHingesOfAnother) {
  RCRectangularSection* c1 = AddC1();
  D d;
  Choose(d, D::EditShow, "C1");
  d.TagChanged(Rectangle, "C1R");
  Apply(d);
  ASSERT_EQ(sections->GetSection("C1R"), c1);
  ASSERT_EQ(c1->GetMaterialMzI(), materials->GetMaterial("C1_Mat_Mz_i"));

  Choose(d, D::AddCopy, "C1R");
  // "C1" is free as a section tag after the rename, but the materials named after it are still
  // used by C1R. This is the clash the test is about.
  d.TagChanged(Rectangle, "C1");
  user.Reset();
  Apply(d);
  EXPECT_TRUE(user.Notices().empty());
  SectionFlyweight* fresh = sections->GetSection("C1");
  ASSERT_NE(fresh, nullptr);
  const auto mine = fresh->GetHingeMaterials();
  const auto theirs = c1->GetHingeMaterials();
  for (std::size_t k = 0; k < 9; ++k) {
    SCOPED_TRACE(k);
    const auto slot = static_cast<RCSectionFamily::HingeSlot>(k);
    ASSERT_NE(mine[k], nullptr);
    EXPECT_NE(mine[k], theirs[k]);
    // The materials of "C1" are in use, so the new section C1 gets its own under "C1_1".
    EXPECT_EQ(mine[k]->GetTag(), RCSectionFamily::HingeMaterialName("C1_1", slot));
    EXPECT_EQ(theirs[k]->GetTag(), RCSectionFamily::HingeMaterialName("C1", slot));
    // One user on each side shows that no material is shared; sharing would let the evaluation of
    // one section change the hinges of the other.
    EXPECT_EQ(mine[k]->SectionUserCount(), 1);
    EXPECT_EQ(theirs[k]->SectionUserCount(), 1);
  }
  // The next free name skips one whose materials exist, used or not; the
  // tag's own names that no one uses are taken as found.
  EXPECT_EQ(RCSectionFamily::FreeHingeOwnerTag("C1"), "C1_2");
  EXPECT_EQ(RCSectionFamily::FreeHingeOwnerTag("C1R"), "C1R");
  // Once C1R lets go of its materials, those named after "C1" have no user left and the plain tag
  // can be used again.
  c1->DetachAll();
  EXPECT_EQ(RCSectionFamily::FreeHingeOwnerTag("C1"), "C1");
}

// "Count" writes into the working directory; each test runs in its own.
class CountTest : public SectionDefinitionConcreteTest {
 protected:
  void SetUp() override {
    SectionDefinitionConcreteTest::SetUp();
    // The old directory has to be read before the switch, or TearDown could not go back to it.
    old = fs::current_path();
    fs::current_path(dir);
  }
  void TearDown() override {
    // Goes back before `dir` is destroyed, which happens after TearDown, so the process does not
    // stand in the temporary folder at that point.
    fs::current_path(old);
    SectionDefinitionConcreteTest::TearDown();
  }
  std::string Report() const { return Slurp(dir / kSchoolSectionReport); }
  // What "Count" tells once it has written the report of `tag`.
  std::string Written(const std::string& tag) const {
    // Must match the notice word for word, including the full path of the report.
    return "The report of the evaluation of " + tag + " was written to " + (dir / kSchoolSectionReport).string() +
           ".";
  }
  TempFolder dir{"kelmir_count"};
  fs::path old;
};

TEST_F(CountTest, EvaluatesTheSelectedRectangleIntoTheReport) {
  RCRectangularSection* c1 = MakeReportColumn("C1").release();
  sections->AddSection(c1);
  // Values from before the evaluation, compared below to show that Count fills the section's
  // materials besides writing the report.
  const auto before = ValuesOf(*c1);
  D d;
  Choose(d, D::EditShow, "C1");
  d.LoadChanged(Rectangle, "0");
  d.Count(Rectangle);
  EXPECT_EQ(user.Notices(), Texts{Written("C1")});
  user.Reset();
  EXPECT_EQ(Lines(Report()).size(), 490u);
  EXPECT_EQ(c1->Color, RCSectionFamily::kEvaluatedColor);
  EXPECT_EQ(d.Color(), RCSectionFamily::kEvaluatedColor);  // a Modify after it keeps the yellow
  EXPECT_NE(ValuesOf(*c1), before);

  // A load that does not convert leaves the old report byte for byte.
  const std::string report = Report();
  const auto filled = ValuesOf(*c1);
  // 1e39 lies above the largest float, about 3.4e38, so the load is refused before the evaluation
  // and the values stay as the first Count left them.
  d.LoadChanged(Rectangle, "1e39");
  d.Count(Rectangle);
  EXPECT_EQ(user.Notices(), Texts{"Input error! The P \"1e39\" is too large: at most 3.40282e+38."});
  EXPECT_EQ(Report(), report);
  EXPECT_EQ(ValuesOf(*c1), filled);
  // The report is the only file in the folder, so no helper file is left behind either.
  EXPECT_EQ(Listing(dir), std::string(kSchoolSectionReport) + "\n");
}

TEST_F(CountTest, CircleWithItsOwnLoadAndNothingInCopyMode) {
  auto* circle = new RCCIRCLESection("R1", 50, 280);
  circle->fyl = 4200, circle->fyt = 2800, circle->cover = 4, circle->hoop = 4, circle->spacing = 10;
  circle->num_hoop = 2;
  for (int k = 0; k < 8; ++k) {
    const float a = static_cast<float>(k) * 3.1415926f / 4;
    // Eight bars at steps of 45 degrees on a circle of radius 19 about the centre (25, 25): k = 0
    // gives depth 25 and width 44, k = 2 gives about 44 and 25.
    AddBar(*circle, "#8", 25 + 19 * std::sin(a), 25 + 19 * std::cos(a), 4200);
  }
  sections->AddSection(circle);
  D d;
  Choose(d, D::AddCopy, "R1");
  d.LoadChanged(Circle, "100000");
  // In copy mode R1 is only the source of a new section, so Count writes no report here; the same
  // call after EditShow does.
  d.Count(Circle);
  EXPECT_FALSE(fs::exists(dir / kSchoolSectionReport));
  Choose(d, D::EditShow, "R1");
  d.Count(Rectangle);  // page 11 acts on rectangles alone
  EXPECT_FALSE(fs::exists(dir / kSchoolSectionReport));
  d.Count(Circle);
  const std::vector<std::string> lines = Lines(Report());
  // Find returns the number of lines when the text is not there, so a different result means that
  // the report names the circular shape.
  EXPECT_NE(Find(lines, "斷面型式: 圓形"), lines.size()) << Report().substr(0, 300);
}

TEST_F(CountTest, AReportThatCannotBeWrittenStillFillsTheMaterials) {
  RCRectangularSection* c1 = MakeReportColumn("C1").release();
  sections->AddSection(c1);
  const auto before = ValuesOf(*c1);
  RenameFails failing;
  // From here on, replacing a file fails, while the evaluation itself runs as usual.
  FileSystem* previous = FileSystem::Install(&failing);
  D d;
  Choose(d, D::EditShow, "C1");
  d.LoadChanged(Rectangle, "0");
  d.Count(Rectangle);
  // Put back straight after Count and before the checks: `failing` is a local object, and later
  // file work must not reach it once the test has ended.
  FileSystem::Install(previous);
  EXPECT_EQ(user.Notices(), Texts{"Cannot write " + (dir / kSchoolSectionReport).string() +
                                  "!\nCannot replace the file SCHOOL SECTION.txt"});
  // The evaluation fills the materials whether or not the report can be written, so a failed write
  // does not take the values back.
  EXPECT_NE(ValuesOf(*c1), before);
  // The folder is empty: neither a report nor a partly written file remains after the failure.
  EXPECT_EQ(Listing(dir), "");
}

}  // namespace
