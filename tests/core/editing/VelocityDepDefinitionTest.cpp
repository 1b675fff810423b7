/*
 * Drives the damper-property dialog logic without a window. Each test types a tag, picks radios
 * and fills fields as a user would, then calls Ok with an action and reads back the property
 * factory, the recorded notices and confirmations, and the dialog's own texts. ListChanged picks
 * the set that Edit, AddCopy and Delete work on, so it comes before Ok for those actions. The
 * section factory is shared by the whole process, so the fixture empties it around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/properties/PropertySetTestSupport.h"
#include "editing/VelocityDepDefinition.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "properties/VelocityDepProperties.h"
#include "properties/VelocityDepPropertiesFactory.h"

namespace {

using Texts = std::vector<std::string>;
using Action = VelocityDepDefinition::Action;
using D = VelocityDepDefinition;

// Both SetUp and TearDown empty the section factory, because two tests add a section "S1" and
// expect AddSection to accept it. TearDown runs in the reverse order of SetUp.
class VelocityDepDefinitionTest : public PropertySetFixture<VelocityDepPropertiesFactory> {
 protected:
  void SetUp() override {
    PropertySetFixture::SetUp();
    ClearSections();
  }
  // Sections go before the damper sets, as at a model reset.
  void TearDown() override {
    ClearSections();
    PropertySetFixture::TearDown();
  }
  static void ClearSections() {
    SectionFlyweightFactory::Instance()->Clear();
    SectionFlyweightFactory::Instance()->DestroyUnlisted();
  }
  // Passes a raw pointer to the factory, and the tests never delete it themselves. A refused add
  // is recorded as a failure, but the test goes on with the pointer.
  static SectionFlyweight* Section(const std::string& tag) {
    auto* s = new RectSectionFlyweight(tag, 0.5, 0.3);
    EXPECT_TRUE(SectionFlyweightFactory::Instance()->AddSection(s));
    return s;
  }
  // A missing set gives "(none)", so a failed add shows up as a text mismatch instead of a null
  // dereference.
  static std::string Lines(const VelocityDepProperties* set) { return set ? Written(*set) : "(none)"; }
  // A Kelvin set by stiffness with a damper law, added through the dialog.
  static void AddKelvin(D& d, const std::string& tag) {
    d.TagChanged(tag);
    d.SetSpringIndex(D::kByStiffness);
    d.FieldChanged(D::kStiffness, "500");
    d.FieldChanged(D::kC, "20");
    d.FieldChanged(D::kEta, "0.5");
    d.Ok(Action::AddNew);
  }
};

TEST_F(VelocityDepDefinitionTest, OpensOnSectionAndDamperAndATagAloneAddsNothing) {
  D d;
  EXPECT_EQ(d.ColorBytes(), (std::array<int, 3>{127, 255, 127}));
  EXPECT_EQ(d.SectionText(), "Define Section");
  EXPECT_EQ(d.ModelIndex(), D::kKelvin);
  EXPECT_EQ(d.SpringIndex(), D::kBySection);
  EXPECT_EQ(d.DampingIndex(), D::kByDamper);

  d.TagChanged("D1");
  // The confirmation is asked before the fields are checked, so it is recorded although nothing is
  // added. Only the empty C is told; the section, still at "Define Section", gets no notice of its
  // own.
  d.Ok(Action::AddNew);
  EXPECT_EQ(user.Confirmations(), Texts{"Add New Damper Properties"});
  EXPECT_EQ(user.Notices(), Texts{"Please define the properties completely! The C is empty."});
  EXPECT_EQ(factory()->Count(), 0);
}

TEST_F(VelocityDepDefinitionTest, AddsAKelvinSetAndCopiesIt) {
  D d;
  AddKelvin(d, "D1");
  EXPECT_TRUE(user.Notices().empty());
  // The colour is written as 0.5 1 0.5, while the dialog shows the bytes 127, 255, 127. Writing
  // 127 / 255 would give about 0.498, so the bytes are for display and not the source of the
  // stored colour.
  EXPECT_EQ(Lines(factory()->GetProperties("D1")),
            "GUI_DAPMER_PROPERTIES  D1  KELVIN_MODEL  DEFINED_By_STIFFNESS  500  DEFINED_By_DAMPER  20  0.5\n"
            "GUI_VELOCITY_DEP_PROPERTIES_DISPLAY_COLOR D1 0.5  1  0.5  \n");
  EXPECT_EQ(d.TagText(), "");
  EXPECT_EQ(d.ListTags(), Texts{"D1"});

  AddKelvin(d, "D1_1");
  // D1_1 is already taken, so the copy of D1 is offered the next free suffix, D1_2.
  d.ListChanged("D1", Action::AddCopy);
  EXPECT_EQ(d.TagText(), "D1_2");
  EXPECT_EQ(d.FieldText(D::kStiffness), "500.");
  d.Ok(Action::AddCopy);
  EXPECT_NE(factory()->GetProperties("D1_2"), nullptr);

  // A tag in use, "Undefined!" and a tag the file cannot keep are refused.
  user.Reset();
  AddKelvin(d, "D1");
  AddKelvin(d, "Undefined!");
  // Two refused adds leave three notices, and the count stays at the three sets D1, D1_1 and D1_2.
  EXPECT_EQ(user.Notices(), (Texts{"Duplicate Tag!", "Invalid Tag!", "Duplicate Tag!"}));
  EXPECT_EQ(factory()->Count(), 3);
}

TEST_F(VelocityDepDefinitionTest, AnUnknownSectionStillAddsAndAnEditKeepsTheLink) {
  SectionFlyweight* s1 = Section("S1");
  D d;
  d.TagChanged("D1");
  d.SetModelIndex(D::kMaxwell);
  // No section has this tag. The set is still created, with no section behind it, and its line
  // carries the placeholder word where the section tag would stand.
  d.SectionChanged("nothing");
  d.SetDampingIndex(D::kByBilinearDamper);
  d.FieldChanged(D::kFr, "1");
  d.FieldChanged(D::kC1, "2");
  d.FieldChanged(D::kC2, "3");
  d.Ok(Action::AddNew);
  EXPECT_EQ(user.Notices(), Texts{"Undefined Section!"});
  VelocityDepProperties* set = factory()->GetProperties("D1");
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(Lines(set).substr(0, Lines(set).find('\n')),
            "GUI_DAPMER_PROPERTIES  D1  MAXWELL_MODEL  DEFINED_By_SECTION  GUI_Unidefined!  "
            "DEFINED_By_BILINEAR_DAMPER  1  2  3");

  d.ListChanged("D1", Action::Edit);
  d.SectionChanged("S1");
  d.Ok(Action::Edit);
  // The link has two ends: the set points to its section and the section lists the set. Both must
  // change together, here and when the link is dropped below.
  EXPECT_EQ(set->GetSection(), s1);
  EXPECT_EQ(s1->GetDamperProperties().ToVector(), std::vector<VelocityDepProperties*>{set});

  // An unknown section on Edit keeps the old link.
  user.Reset();
  // A successful Ok empties the list choice, so the set has to be picked again before each further
  // edit.
  d.ListChanged("D1", Action::Edit);
  EXPECT_EQ(d.SectionText(), "S1");
  d.SectionChanged("S9");
  d.Ok(Action::Edit);
  EXPECT_EQ(user.Notices(), Texts{"Undefined Section!"});
  EXPECT_EQ(set->GetSection(), s1);

  // Switching to "Stiffness" with the field empty changes nothing at all.
  user.Reset();
  d.ListChanged("D1", Action::Edit);
  d.TagChanged("D2");
  d.SetSpringIndex(D::kByStiffness);
  d.FieldChanged(D::kStiffness, "");
  // The tag was changed to D2 before this refusal, yet the set keeps D1, its spring definition and
  // its section. All fields must therefore be checked before the first one is stored.
  d.Ok(Action::Edit);
  EXPECT_EQ(user.Notices(), Texts{"Please define the properties completely! The Stiffness is empty."});
  EXPECT_EQ(set->GetTag(), "D1");
  EXPECT_EQ(set->springDefinition, "DEFINED_By_SECTION");
  EXPECT_EQ(set->GetSection(), s1);

  // With a stiffness the set lets its section go.
  d.FieldChanged(D::kStiffness, "7");
  // The refused edit left the dialog as it was, so the set is still picked and the tag box still
  // holds D2. Only the stiffness had to be filled in.
  d.Ok(Action::Edit);
  EXPECT_EQ(factory()->GetProperties("D2"), set);
  EXPECT_EQ(set->GetSection(), nullptr);
  EXPECT_TRUE(s1->GetDamperProperties().ToVector().empty());
}

TEST_F(VelocityDepDefinitionTest, ShowThenEditKeepsEveryValueAndTheColour) {
  auto* set = new VelocityDepProperties("D1", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
  // These values have more digits than the fields show: 1234.5678 appears as 1234.568 and
  // 0.001234567 as 1.235E-03. If Edit read untouched fields back from their text, the exact
  // comparisons at the end would fail.
  set->stiffness = 1234.5678f;
  set->coefficient = 0.001234567f;
  set->exponent = 0.35f;
  set->color = {0.784314f, 0.2f, 1.0f};
  ASSERT_TRUE(factory()->AddProperties(set));
  D d;
  d.ListChanged("D1", Action::Edit);
  EXPECT_EQ(d.FieldText(D::kStiffness), "1234.568");
  EXPECT_EQ(d.FieldText(D::kC), "1.235E-03");
  EXPECT_EQ(d.SpringIndex(), D::kByStiffness);
  // Each part is the stored colour times 255: 0.784314 gives 200, 0.2 gives 51 and 1 gives 255.
  EXPECT_EQ(d.ColorBytes(), (std::array<int, 3>{200, 51, 255}));
  d.Ok(Action::Edit);
  EXPECT_TRUE(user.Notices().empty());
  EXPECT_EQ(set->stiffness, 1234.5678f);
  EXPECT_EQ(set->coefficient, 0.001234567f);
  EXPECT_EQ(set->exponent, 0.35f);
  EXPECT_EQ(d.TagText(), "");
  EXPECT_EQ(d.ListText(), "");
}

TEST_F(VelocityDepDefinitionTest, CopyKeepsTheSectionBoxAndEditChecksOnlyANewTag) {
  SectionFlyweight* s1 = Section("S1");
  Section("S2");
  D d;
  d.TagChanged("D1");
  d.SectionChanged("S1");
  d.FieldChanged(D::kC, "1");
  d.FieldChanged(D::kEta, "1");
  d.Ok(Action::AddNew);
  // Adds the second set, whose tag the renaming below runs into.
  AddKelvin(d, "D2");
  VelocityDepProperties* set = factory()->GetProperties("D1");
  ASSERT_EQ(set->GetSection(), s1);

  // The copy sets the radio only; the section box keeps what it shows.
  d.SectionChanged("S2");
  d.SetSpringIndex(D::kByStiffness);
  d.ListChanged("D1", Action::AddCopy);
  EXPECT_EQ(d.SpringIndex(), D::kBySection);
  EXPECT_EQ(d.SectionText(), "S2");
  d.Ok(Action::AddCopy);
  // The copy is linked to S2, which the box shows, and not to S1, the section of the set it was
  // copied from.
  EXPECT_EQ(factory()->GetProperties("D1_1")->GetSection()->GetTag(), "S2");

  // Edit keeping the tag passes; renaming to another set's tag does not.
  user.Reset();
  d.ListChanged("D1", Action::Edit);
  d.Ok(Action::Edit);
  d.ListChanged("D1", Action::Edit);
  d.TagChanged("D2");
  d.Ok(Action::Edit);
  d.ListChanged("D1", Action::Edit);
  d.TagChanged("");
  d.Ok(Action::Edit);
  // Three edits give two notices: the first keeps its own tag D1 and passes in silence. The
  // refused ones leave the tag at D1.
  EXPECT_EQ(user.Notices(), (Texts{"Duplicate Tag!", "A Tag must be entered!"}));
  EXPECT_EQ(set->GetTag(), "D1");
}

TEST_F(VelocityDepDefinitionTest, SelectionMessagesAndDelete) {
  D d;
  AddKelvin(d, "D1");
  VelocityDepProperties* set = factory()->GetProperties("D1");

  // A List text naming no set is shown itself; Edit then has no set.
  user.Reset();
  d.ListChanged("D", Action::Edit);
  d.TagChanged("D1");
  // The tag box holds the valid tag D1, but Edit and AddCopy go by the list choice, which names no
  // set. Each of them is refused with its own notice.
  d.Ok(Action::Edit);
  d.Ok(Action::AddCopy);
  EXPECT_EQ(user.Notices(), (Texts{"D", "damper properties must be selected!", "damper properties must be selected!"}));
  EXPECT_EQ(d.ListText(), "D");

  // A set in use stays; a free one goes, and can be edited no more.
  user.Reset();
  set->AttachElement(FakeUser<LineElement>(0));
  d.ListChanged("D1", Action::Delete);
  d.Ok(Action::Delete);
  // The question comes first and the check for elements using the set after it, so both a
  // confirmation and a notice are recorded.
  EXPECT_EQ(user.Confirmations(), Texts{"Delete D1?"});
  EXPECT_EQ(user.Notices(), Texts{"This properties has been assigned to some elements!"});
  EXPECT_EQ(factory()->GetProperties("D1"), set);

  set->DetachElement(FakeUser<LineElement>(0));
  user.Reset();
  d.ListChanged("D1", Action::Delete);
  d.Ok(Action::Delete);
  EXPECT_EQ(factory()->Count(), 0);
  EXPECT_EQ(d.TagText(), "");
  // Typing the tag of the deleted set does not bring the choice back, so Edit finds nothing to
  // work on.
  d.TagChanged("D1");
  d.Ok(Action::Edit);
  EXPECT_EQ(user.Notices(), Texts{"damper properties must be selected!"});
}

}  // namespace
