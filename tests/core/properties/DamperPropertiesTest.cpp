/*
 * Checks the damper property sets, the factory that registers them, and their links to sections
 * and line elements. A set writes only the values its spring and damper choices call for, followed
 * by a colour line. The links work in both directions: a section knows the sets that use it, and a
 * set knows its elements, which is what blocks removal while something is in use. Factories are
 * single instances whose Clear only unlists objects, so the fixture empties them and then destroys
 * the leftovers in a fixed order.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/properties/PropertySetTestSupport.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "properties/VelocityDepProperties.h"
#include "properties/VelocityDepPropertiesFactory.h"
#include "support/ModelFixture.h"

namespace {

// When the text holds no newline, find returns npos and substr yields the whole text. Used to
// compare the property line without the colour line that follows it.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

class DamperPropertiesTest : public ModelFixture {
 protected:
  // The reset runs before and after the test, so leftovers cannot reach the tag and usage checks;
  // on the way out it comes before the fixture's own teardown.
  void SetUp() override {
    ModelFixture::SetUp();
    ResetRegistries();
  }
  void TearDown() override {
    ResetRegistries();
    ModelFixture::TearDown();
  }
  // In the order of the model reset: sections are destroyed before the
  // damper sets that may still link to them.
  static void ResetRegistries() {
    // All three lists are emptied first, since DestroyUnlisted frees only what is no longer
    // listed.
    SectionFlyweightFactory::Instance()->Clear();
    factory()->Clear();
    MaterialFlyweightFactory::Instance()->Clear();
    SectionFlyweightFactory::Instance()->DestroyUnlisted();
    factory()->DestroyUnlisted();
    MaterialFlyweightFactory::Instance()->DestroyUnlisted();
  }
  static VelocityDepPropertiesFactory* factory() { return VelocityDepPropertiesFactory::Instance(); }

  static SectionFlyweight* Section(const std::string& tag) {
    auto* s = new RectSectionFlyweight(tag, 0.5, 0.3);
    EXPECT_TRUE(SectionFlyweightFactory::Instance()->AddSection(s));
    return s;
  }
  // The defaults give a set that needs no section. The factory takes over the pointer, so tests do
  // not delete the result, even after removing the set.
  static VelocityDepProperties* Add(const std::string& tag, const std::string& model = "KELVIN_MODEL",
                                    const std::string& spring = "DEFINED_By_STIFFNESS",
                                    const std::string& damper = "DEFINED_By_DAMPER") {
    auto* p = new VelocityDepProperties(tag, model, spring, damper);
    EXPECT_TRUE(factory()->AddProperties(p));
    return p;
  }
};

TEST_F(DamperPropertiesTest, KelvinSetByStiffnessAndDamperLaw) {
  VelocityDepProperties* p = Add("D1");
  p->stiffness = 500;
  p->coefficient = 20;
  // The spring choice asks for the stiffness and the damper choice for coefficient and exponent,
  // hence "500" and "20  0.5" in the line.
  p->exponent = 0.5f;
  // Values of the other choices are kept but not written.
  p->Fr = 7;
  p->C1 = 8;
  p->C2 = 9;
  EXPECT_EQ(Written(*p),
            "GUI_DAPMER_PROPERTIES  D1  KELVIN_MODEL  DEFINED_By_STIFFNESS  500  DEFINED_By_DAMPER  20  0.5\n"
            "GUI_VELOCITY_DEP_PROPERTIES_DISPLAY_COLOR D1 1  0.5  0.5  \n");
}

TEST_F(DamperPropertiesTest, MaxwellSetBySectionAndBilinearDamper) {
  VelocityDepProperties* p = Add("D2", "MAXWELL_MODEL", "DEFINED_By_SECTION", "DEFINED_By_BILINEAR_DAMPER");
  p->SetSection(Section("S1"));
  p->stiffness = 500;  // not written: the section gives the spring
  p->Fr = 10;
  p->C1 = 50;
  p->C2 = 5;
  // Two thirds is written with six significant digits, so the colour line ends in 0.666667.
  p->color = {0.1f, 0.0f, 2.0f / 3.0f};
  EXPECT_EQ(Written(*p),
            "GUI_DAPMER_PROPERTIES  D2  MAXWELL_MODEL  DEFINED_By_SECTION  S1  DEFINED_By_BILINEAR_DAMPER  "
            "10  50  5\n"
            "GUI_VELOCITY_DEP_PROPERTIES_DISPLAY_COLOR D2 0.1  0  0.666667  \n");

  // Without its section the set writes the file's placeholder.
  p->RemoveSection();
  EXPECT_EQ(FirstLine(Written(*p)),
            "GUI_DAPMER_PROPERTIES  D2  MAXWELL_MODEL  DEFINED_By_SECTION  GUI_Unidefined!  "
            "DEFINED_By_BILINEAR_DAMPER  10  50  5");
}

TEST_F(DamperPropertiesTest, NewSetWritesZerosAndSingleSixDigitValues) {
  // This set is a local that is not registered, so it plays no part in the factory output checked
  // below.
  VelocityDepProperties fresh("D0", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_BILINEAR_DAMPER");
  EXPECT_EQ(FirstLine(Written(fresh)),
            "GUI_DAPMER_PROPERTIES  D0  KELVIN_MODEL  DEFINED_By_STIFFNESS  0  DEFINED_By_BILINEAR_DAMPER  0 "
            " 0  0");
  // The four values probe six-digit formatting: 1234567 turns into 1.23457e+06, 0.1 shows no float
  // noise, 1.0e-7 becomes 1e-07 and 123.4567 is rounded to 123.457.
  fresh.stiffness = 1234567.0f;
  fresh.Fr = 0.1f;
  fresh.C1 = 1.0e-7f;
  fresh.C2 = 123.4567f;
  EXPECT_EQ(FirstLine(Written(fresh)),
            "GUI_DAPMER_PROPERTIES  D0  KELVIN_MODEL  DEFINED_By_STIFFNESS  1.23457e+06  "
            "DEFINED_By_BILINEAR_DAMPER  0.1  1e-07  123.457");

  std::ostringstream all;
  VelocityDepProperties* a = Add("A");
  VelocityDepProperties* b = Add("B");
  factory()->Write(all);
  // The factory's output is just that of its sets in the order they were added, with no header or
  // separator.
  EXPECT_EQ(all.str(), Written(*a) + Written(*b));
}

TEST_F(DamperPropertiesTest, SetSectionMovesTheRegistration) {
  SectionFlyweight* s1 = Section("S1");
  SectionFlyweight* s2 = Section("S2");
  // The set is a local, so it must be off every section before the test ends; the final
  // SetSection(nullptr) sees to that.
  VelocityDepProperties p("D", "KELVIN_MODEL", "DEFINED_By_SECTION", "DEFINED_By_DAMPER");
  p.SetSection(s1);
  EXPECT_TRUE(s1->IsInUse());
  p.SetSection(s2);
  EXPECT_FALSE(s1->IsInUse());
  // The section lists the set exactly once, and s1 has already let go of it, so a set is
  // registered with one section at a time.
  EXPECT_EQ(s2->GetDamperProperties().ToVector(), std::vector<VelocityDepProperties*>{&p});
  EXPECT_EQ(p.GetSection(), s2);
  p.SetSection(nullptr);
  EXPECT_EQ(p.GetSection(), nullptr);
  EXPECT_FALSE(s2->IsInUse());
}

TEST_F(DamperPropertiesTest, TagTests) {
  Add("D1");
  // Each row holds a tag, the expected answer and the expected notices. A malformed tag is refused
  // with a notice, but a tag already taken is refused silently.
  ExpectTagCases(user, [](const std::string& tag) { return factory()->IsValidTag(tag); },
                 {
                     {"", false, {"Invalid Tag!"}},
                     {"Undefined!", false, {"Invalid Tag!"}},
                     {"D1", false, {}},
                     {"D2", true, {}},
                 });
  EXPECT_FALSE(VelocityDepPropertiesFactory::IsWritableTag("D,1"));
}

TEST_F(DamperPropertiesTest, SetUsedByDampersIsNotRemovedAndRemovalFreesItsSection) {
  SectionFlyweight* s1 = Section("S1");
  VelocityDepProperties* p = Add("D1", "KELVIN_MODEL", "DEFINED_By_SECTION");
  p->SetSection(s1);
  // FakeUser gives the same pointer for the same number, as the checks below rely on. The three
  // calls register element 0 once and element 1 twice.
  p->AttachElement(FakeUser<LineElement>(0));
  p->AttachElement(FakeUser<LineElement>(1));
  p->AttachElement(FakeUser<LineElement>(1));

  // A refused removal must leave everything in place: the set is still found by its tag and still
  // holds its section.
  EXPECT_FALSE(factory()->RemoveProperties(p));
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"This properties has been assigned to some elements!"});
  EXPECT_EQ(factory()->GetProperties("D1"), p);
  EXPECT_EQ(p->GetSection(), s1);

  p->DetachElement(FakeUser<LineElement>(1));  // both registrations of that damper go
  EXPECT_EQ(p->Elements().ToVector(), std::vector<LineElement*>{FakeUser<LineElement>(0)});
  p->DetachElement(FakeUser<LineElement>(0));

  user.Reset();
  // The block is passed along the chain: the damper set is free of elements now, but it still uses
  // S1, so the section cannot go before the set does.
  EXPECT_FALSE(SectionFlyweightFactory::Instance()->RemoveSection(s1));  // the set still uses it
  user.Reset();
  EXPECT_TRUE(factory()->RemoveProperties(p));
  EXPECT_EQ(factory()->GetProperties("D1"), nullptr);
  // The removed set can still be read, because removal unlists it without destroying it. It has
  // dropped its section, which is why S1 can be removed next.
  EXPECT_EQ(p->GetSection(), nullptr);
  EXPECT_TRUE(s1->GetDamperProperties().empty());
  EXPECT_TRUE(SectionFlyweightFactory::Instance()->RemoveSection(s1));
  EXPECT_TRUE(user.Notices().empty());

  // Absent tag: refused without a word.
  EXPECT_FALSE(factory()->RemoveProperties(p));
  EXPECT_TRUE(user.Notices().empty());
}

TEST_F(DamperPropertiesTest, LookupFollowsRemovalAndRename) {
  VelocityDepProperties* first = Add("D");
  VelocityDepProperties* second = Add("D");  // adding does not look at the tag
  VelocityDepProperties* other = Add("E");
  // With two sets under one tag the lookup returns the one added first.
  EXPECT_EQ(factory()->GetProperties("D"), first);

  // Renaming the first set uncovers the second: D now leads to it, and F to the first.
  EXPECT_TRUE(factory()->RenameProperties(first, "F"));
  EXPECT_EQ(factory()->GetProperties("D"), second);
  EXPECT_EQ(factory()->GetProperties("F"), first);
  EXPECT_EQ(FirstLine(Written(*first)).substr(0, 26), "GUI_DAPMER_PROPERTIES  F  ");
  // Unlike adding, renaming does look at the tag: F is taken, so the call fails and E stays.
  EXPECT_FALSE(factory()->RenameProperties(other, "F"));
  EXPECT_EQ(other->GetTag(), "E");

  EXPECT_TRUE(factory()->RemoveProperties(second));
  EXPECT_EQ(factory()->GetProperties("D"), nullptr);
  // The renamed set keeps its original place, so the order is still that of adding.
  EXPECT_EQ(factory()->GetAllProperties(), (std::vector<VelocityDepProperties*>{first, other}));
  EXPECT_EQ(factory()->GetTags(), (std::vector<std::string>{"F", "E"}));
}

TEST_F(DamperPropertiesTest, ClearKeepsSetsAliveForTheDampers) {
  SectionFlyweight* s1 = Section("S1");
  VelocityDepProperties* p = Add("D1", "KELVIN_MODEL", "DEFINED_By_SECTION");
  p->SetSection(s1);
  p->AttachElement(FakeUser<LineElement>(2));
  // Unlike RemoveProperties, Clear does not ask whether a set is in use and leaves its links
  // alone: the tag becomes free while section and element remain attached.
  factory()->Clear();
  EXPECT_TRUE(factory()->IsEmpty());
  EXPECT_TRUE(factory()->IsValidTag("D1"));
  EXPECT_EQ(p->GetTag(), "D1");
  EXPECT_EQ(p->GetSection(), s1);
  EXPECT_TRUE(p->IsInUse());
  // TearDown destroys the section first, then this set.
}

}  // namespace
