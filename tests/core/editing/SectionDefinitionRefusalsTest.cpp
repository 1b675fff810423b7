// What Apply and "Count" of the section dialog refuse, and what they leave:
// a tag that another section has is named and the page keeps what the user
// typed, on every page; a material box that names no material refuses the
// Apply and names the box; a section the column evaluation cannot take is
// refused before the report of the last evaluation is touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/evaluation/ColumnTestSupport.h"
#include "core/properties/SectionTestSupport.h"
#include "editing/ReportFile.h"
#include "editing/SectionDefinition.h"
#include "evaluation/RCBRICKWALLSection.h"
#include "evaluation/RCCIRCLESection.h"
#include "evaluation/RCSHEARWALLSection.h"
#include "evaluation/RCSWSection.h"
#include "evaluation/RCTeeSection.h"
#include "model/UnitControlCenter.h"
#include "properties/BCSectionFlyweight.h"
#include "properties/ElasticFlyweight.h"
#include "properties/IShapeSectionFlyweight.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "SectionPageTexts.h"

namespace {

namespace fs = std::filesystem;
using D = SectionDefinition;
using End = SectionDefinition::ApplyEnd;
using Texts = std::vector<std::string>;
using namespace ConcretePage;

constexpr int kIShape = 3;

class SectionDefinitionRefusalsTest : public SectionFixture {
 protected:
  MaterialFlyweight* Material(const std::string& tag) {
    auto* m = new ElasticFlyweight(tag, 2.0e6, 0.3);
    m->SetUnits(UnitControlCenter::Instance()->GetForceUnit(), UnitControlCenter::Instance()->GetLengthUnit());
    materials->AddMaterial(m);
    return m;
  }
  // Valid numbers for every field of an ordinary page: eight properties, or
  // the first dimensions of a shape.
  static void FillValues(D& d, int page) {
    const Texts values{"10", "6", "1", "0.5", "4", "1", "2", "3"};
    for (std::size_t i = 0; i < d.PageAt(page).fields.size(); ++i)
      d.FieldChanged(page, static_cast<int>(i), values[i]);
  }
  End Apply(D& d) {
    user.ScriptAnswers({true});
    return d.Apply();
  }
};

// Add New on every ordinary page and Add Copy on every concrete page, with
// the tag of a section that exists: the tag is named, nothing is built, no
// material gains a user, and the page keeps what was typed.
TEST_F(SectionDefinitionRefusalsTest, ATakenTagIsNamedAndThePageKeptOnEveryPage) {
  MaterialFlyweight* m1 = Material("M1");
  sections->AddSection(new BCSectionFlyweight("T", 1, 1, 1, 1, 1, 1, 1, 1));
  sections->AddSection(new RCRectangularSection("RR", 50, 40, 280));
  sections->AddSection(new RCTeeSection("RT", 60, 200, 15, 40, 280));
  sections->AddSection(new RCSWSection("RS", 60, 200, 15, 40, 280, 0));
  sections->AddSection(new RCCIRCLESection("RC", 50, 280));
  sections->AddSection(new RCBRICKWALLSection("RB", 20, 100, 150, 2, 1, 2, 0, 0));
  sections->AddSection(new RCSHEARWALLSection("RW", 300, 40, 40, 15, 40, 40, 280));
  const Texts before = sections->GetSectionTags();
  const int materialCount = materials->Count();

  for (int page = 0; page < kSectionPageCount; ++page) {
    SCOPED_TRACE(SectionPages()[page].tab);
    user.Reset();
    D d;
    std::string taken = "T";
    if (SectionPages()[page].family == SectionFamily::Concrete) {
      // A concrete page is reached through a copy of a section of its kind.
      const char* kinds[] = {"RR", "RT", "RS", "RC", "RB", "RW"};
      taken = kinds[page - Rectangle];
      d.ChooseClickTo(D::AddCopy);
      ASSERT_TRUE(d.ListChanged(taken));
      ASSERT_EQ(d.ActivePage(), page);
    } else {
      d.ChoosePage(page);
      FillValues(d, page);
      if (!d.PageAt(page).materials.empty()) d.MaterialChanged(page, 0, "M1");
    }
    d.TagChanged(page, taken);
    const Texts typed = SectionPageTexts(d, page);
    const SectionDefinition::Page kept = d.PageAt(page);

    EXPECT_EQ(Apply(d), End::Tail);
    // Read once: a refusal that says nothing fails these checks and the
    // test, not the test program.
    const Texts notices = user.Notices();
    EXPECT_EQ(notices, Texts{D::DuplicateAddText(taken)});
    EXPECT_TRUE(!notices.empty() && notices.front().starts_with("Duplicate Section Tag! " + taken + " "));
    EXPECT_EQ(sections->GetSectionTags(), before);
    EXPECT_EQ(materials->Count(), materialCount);
    EXPECT_EQ(m1->SectionUserCount(), 0);
    EXPECT_EQ(d.PageAt(page).tag, taken);
    EXPECT_EQ(d.PageAt(page).materials, kept.materials);
    EXPECT_EQ(SectionPageTexts(d, page), typed);
  }
}

// A material box whose text names no material refuses the Apply, naming the
// box and the text; empty, "Undefined!" and a material's tag pass.
TEST_F(SectionDefinitionRefusalsTest, AMaterialBoxThatNamesNoMaterialRefusesTheApplyByItsName) {
  Material("CONC");
  struct Case {
    const char* name;
    int page;
    std::vector<std::pair<int, std::string>> typed;  // slot, text, in the user's order
    std::string refusal;                             // empty: added
  };
  const std::vector<Case> cases{
      {"the main material", 0, {{0, "STEL"}}, "The Material \"STEL\" names no material; nothing was added."},
      {"Mat-Vz on page 2", 1, {{3, "X"}}, "The Mat-Vz \"X\" names no material; nothing was added."},
      // The fill passes on the whole name only, not the first keystroke:
      // the eight empty boxes name CONC and the section is added.
      {"CONC typed into Mat-P-T of page 3", 2, {{8, "C"}, {8, "CO"}, {8, "CON"}, {8, "CONC"}}, ""},
      {"CONC typed into Mat-P-T of a steel page", kIShape, {{8, "C"}, {8, "CO"}, {8, "CON"}, {8, "CONC"}}, ""},
      {"a wrong Mat-Vz-j after good ones", 10, {{8, "CONC"}, {7, "CONCR"}},
       "The Mat-Vz-j \"CONCR\" names no material; nothing was added."},
      {"CONC chosen from the list", kIShape, {{8, "CONC"}}, ""},
      {"Undefined! and empty boxes", kIShape, {{0, "Undefined!"}, {1, "CONC"}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    user.Reset();
    D d;
    d.ChoosePage(c.page);
    d.TagChanged(c.page, "S1");
    FillValues(d, c.page);
    for (const auto& [slot, text] : c.typed) d.MaterialChanged(c.page, slot, text);
    const Texts materialsTyped = d.PageAt(c.page).materials;
    Apply(d);
    if (c.refusal.empty()) {
      EXPECT_TRUE(user.Notices().empty()) << user.Notices().front();
      ASSERT_NE(sections->GetSection("S1"), nullptr);
      sections->RemoveSection(sections->GetSection("S1"));
      continue;
    }
    EXPECT_EQ(user.Notices(), Texts{c.refusal});
    EXPECT_EQ(sections->GetSection("S1"), nullptr);
    EXPECT_EQ(d.PageAt(c.page).tag, "S1");
    EXPECT_EQ(d.PageAt(c.page).materials, materialsTyped);
    EXPECT_EQ(materials->GetMaterial("CONC")->SectionUserCount(), 0);
  }
}

// Modify with a box that names no material changes nothing, the tag
// included, and keeps the section selected for the user to mend the page.
TEST_F(SectionDefinitionRefusalsTest, AModifyWithAMaterialThatNamesNothingChangesNothing) {
  MaterialFlyweight* conc = Material("CONC");
  auto* w1 = new IShapeSectionFlyweight("W1", 10, 6, 2, 0.5, 4, 1);
  sections->AddSection(w1);
  w1->SetMaterialPT(conc);
  D d;
  d.ChooseClickTo(D::EditShow);
  ASSERT_TRUE(d.ListChanged("W1"));
  d.TagChanged(kIShape, "W2");
  d.MaterialChanged(kIShape, 8, "CONCX");
  d.FieldChanged(kIShape, 0, "20");
  EXPECT_EQ(Apply(d), End::ConversionFailed);
  EXPECT_EQ(user.Notices(), Texts{"The Mat-P-T \"CONCX\" names no material; nothing was changed."});
  EXPECT_EQ(w1->GetTag(), "W1");
  EXPECT_EQ(w1->GetMaterialPT(), conc);
  EXPECT_EQ(w1->t3, 10);
  EXPECT_EQ(d.Selected(), w1);

  // Mended, the same Apply goes through.
  user.Reset();
  d.MaterialChanged(kIShape, 8, "CONC");
  EXPECT_EQ(Apply(d), End::Tail);
  EXPECT_TRUE(user.Notices().empty());
  EXPECT_EQ(w1->GetTag(), "W2");
  EXPECT_EQ(w1->t3, 20);
}

// "Count" writes into the working directory; each test runs in its own.
class RefusedCountTest : public SectionDefinitionRefusalsTest {
 protected:
  void SetUp() override {
    SectionDefinitionRefusalsTest::SetUp();
    old = fs::current_path();
    fs::current_path(dir);
  }
  void TearDown() override {
    fs::current_path(old);
    SectionDefinitionRefusalsTest::TearDown();
  }
  std::string Report() const { return Slurp(dir / kSchoolSectionReport); }
  TempFolder dir{"kelmir_refused_count"};
  fs::path old;
};

// After the report of C1, "Count" on a section the evaluation refuses says
// only why: no second box, the report of C1 as it was, the section's hinge
// materials and colour unchanged.
TEST_F(RefusedCountTest, ARefusedCountSaysOnlyWhyAndKeepsTheLastReport) {
  sections->AddSection(MakeReportColumn("C1").release());
  D d;
  d.ChooseClickTo(D::EditShow);
  ASSERT_TRUE(d.ListChanged("C1"));
  d.LoadChanged(Rectangle, "0");
  d.Count(Rectangle);
  ASSERT_EQ(user.Notices().size(), 1u);
  const std::string report = Report();
  ASSERT_EQ(Lines(report).size(), 490u);

  struct Case {
    const char* name;
    int page;
    std::function<SectionFlyweight*()> make;
    std::string why;
  };
  const std::vector<Case> cases{
      {"a circle without bars", Circle,
       [] {
         auto* s = new RCCIRCLESection("D1", 40, 280);
         s->fyl = 4200, s->fyt = 2800, s->cover = 4, s->hoop = 3, s->spacing = 10, s->num_hoop = 2;
         return s;
       },
       "The section D1 cannot be evaluated: it has no longitudinal bars."},
      {"a rectangle without hoops", Rectangle,
       [] {
         auto s = MakeReportColumn("C2");
         s->num_hoop = 0;
         return s.release();
       },
       "The section C2 cannot be evaluated: the number of hoops must be positive."},
      {"a rectangle with fyt 0", Rectangle,
       [] {
         auto s = MakeReportColumn("C3");
         s->fyt = 0;
         return s.release();
       },
       "The section C3 cannot be evaluated: fyt must be positive."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SectionFlyweight* section = c.make();
    sections->AddSection(section);
    const auto values = ValuesOf(*section);
    const auto color = section->Color;
    user.Reset();
    d.ChooseClickTo(D::EditShow);
    ASSERT_TRUE(d.ListChanged(section->GetTag()));
    d.LoadChanged(c.page, "0");
    d.Count(c.page);
    EXPECT_EQ(user.Notices(), Texts{c.why});
    EXPECT_EQ(Report(), report);
    EXPECT_EQ(ValuesOf(*section), values);
    EXPECT_EQ(section->Color, color);
  }
}

}  // namespace

// A number a concrete page's field cannot keep (below a float's smallest
// normal number but not 0, beyond its largest, "nan", "inf") is refused by
// the field's name on every concrete page and in every number field, as
// every other field refuses it: Apply builds nothing, and no such number is
// kept as 0.
TEST_F(SectionDefinitionRefusalsTest, ANumberAConcreteFieldCannotKeepIsRefusedByItsName) {
  sections->AddSection(new RCRectangularSection("RR", 50, 40, 280));
  sections->AddSection(new RCTeeSection("RT", 60, 200, 15, 40, 280));
  sections->AddSection(new RCSWSection("RS", 60, 200, 15, 40, 280, 0));
  sections->AddSection(new RCCIRCLESection("RC", 50, 280));
  sections->AddSection(new RCBRICKWALLSection("RB", 20, 100, 150, 2, 1, 2, 0, 0));
  sections->AddSection(new RCSHEARWALLSection("RW", 300, 40, 40, 15, 40, 40, 280));
  const Texts before = sections->GetSectionTags();
  const char* kinds[] = {"RR", "RT", "RS", "RC", "RB", "RW"};
  for (int page = Rectangle; page <= ShearWall; ++page) {
    const std::size_t fields = SectionPages()[page].fieldLabels.size();
    for (std::size_t field = 0; field < fields; ++field) {
      for (const char* value : {"1e-50", "-1e-40", "1e39", "nan", "inf"}) {
        SCOPED_TRACE(std::string(SectionPages()[page].tab) + " " + SectionPages()[page].fieldLabels[field] + " " +
                     value);
        user.Reset();
        D d;
        d.ChooseClickTo(D::AddCopy);
        ASSERT_TRUE(d.ListChanged(kinds[page - Rectangle]));
        ASSERT_EQ(d.ActivePage(), page);
        d.TagChanged(page, "NEW");
        d.FieldChanged(page, static_cast<int>(field), value);
        EXPECT_EQ(Apply(d), End::Tail);
        const Texts notices = user.Notices();
        ASSERT_FALSE(notices.empty());
        EXPECT_NE(notices.back().find(std::string("The ") + SectionPages()[page].fieldLabels[field] + " \"" + value +
                                      "\""),
                  std::string::npos)
            << notices.back();
        EXPECT_EQ(sections->GetSectionTags(), before);
      }
    }
  }
}
