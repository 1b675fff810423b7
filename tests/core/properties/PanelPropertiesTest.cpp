/*
 * Checks panel property sets and their registry: the text they write, their tags, and the links
 * that decide what may be removed. A set registers itself with its material, and panels register
 * with the set, so removal has to run from panel to set to material. Taking a set off the list and
 * destroying it are separate steps, and several tests read a set between the two.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/properties/PropertySetTestSupport.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/PanelElementProperties.h"
#include "properties/PanelElementPropertiesFactory.h"
#include "support/ModelFixture.h"

namespace {

class PanelPropertiesTest : public PropertySetFixture<PanelElementPropertiesFactory> {
 protected:
  static MaterialFlyweight* Material(const std::string& tag) { return ElasticMaterial(tag, 2.0e6); }
  // Uses EXPECT because gtest's ASSERT macros return without a value and do not compile in a
  // function that returns a pointer. The registry holds the set from here on, so tests do not
  // delete it.
  static PanelElementProperties* Add(const std::string& tag) {
    auto* p = new PanelElementProperties(tag);
    EXPECT_TRUE(factory()->AddProperties(p));
    return p;
  }
};

TEST_F(PanelPropertiesTest, WritesPropertyAndColourLines) {
  PanelElementProperties* w1 = Add("W1");
  w1->SetMaterial(Material("RC"));
  w1->thickness = 0.15f;
  EXPECT_EQ(Written(*w1),
            "GUI_PANEL_ELEMENT_PROPERTIES  W1  RC  0.15\n"
            "GUI_PANEL_ELEMENT_PROPERTIES_DISPLAY_COLOR W1 1  0.5  0.5  \n");

  // A new set: no material, thickness 0.
  PanelElementProperties* w2 = Add("W2");
  w2->color = {0.2f, 0.4f, 1.0f / 3.0f};
  // A set without a material writes a placeholder word in that field, which keeps the number of
  // fields the same.
  EXPECT_EQ(Written(*w2),
            "GUI_PANEL_ELEMENT_PROPERTIES  W2  GUI_UNDEFINED!  0\n"
            "GUI_PANEL_ELEMENT_PROPERTIES_DISPLAY_COLOR W2 0.2  0.4  0.333333  \n");

  // The registry writes its sets in the order they were added, with nothing before, between or
  // after them.
  std::ostringstream all;
  factory()->Write(all);
  EXPECT_EQ(all.str(), Written(*w1) + Written(*w2));
}

TEST_F(PanelPropertiesTest, SetMaterialMovesTheRegistration) {
  MaterialFlyweight* a = Material("A");
  MaterialFlyweight* b = Material("B");
  // This set is a local that never enters the registry, so SetMaterial() alone must do the
  // bookkeeping: it leaves the old material before or as it joins the new one, and null only
  // leaves.
  PanelElementProperties p("W");
  p.SetMaterial(a);
  EXPECT_EQ(a->PanelPropertyUserCount(), 1);
  p.SetMaterial(b);
  EXPECT_EQ(a->PanelPropertyUserCount(), 0);
  EXPECT_EQ(b->PanelPropertyUserCount(), 1);
  p.SetMaterial(nullptr);
  EXPECT_EQ(p.GetMaterial(), nullptr);
  EXPECT_FALSE(b->IsInUse());
}

TEST_F(PanelPropertiesTest, TagTests) {
  Add("W1");
  // The taken tag W1 is refused without a notice, whereas an empty or reserved tag shows one.
  ExpectTagCases(user, [](const std::string& tag) { return factory()->IsValidTag(tag); },
                 {
                     {"", false, {"Invalid Tag!"}},
                     {"Undefined!", false, {"Invalid Tag!"}},
                     {"W1", false, {}},
                     {"W2", true, {}},
                 });
  EXPECT_FALSE(PanelElementPropertiesFactory::IsWritableTag("<W"));
}

TEST_F(PanelPropertiesTest, SetUsedByPanelsIsNotRemovedAndRemovalFreesItsMaterial) {
  MaterialFlyweight* rc = Material("RC");
  PanelElementProperties* p = Add("W1");
  p->SetMaterial(rc);
  p->AttachPanel(FakeUser<PanelElement>(0));
  p->AttachPanel(FakeUser<PanelElement>(0));

  EXPECT_FALSE(factory()->RemoveProperties(p));
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"This properties has been assigned to some elements!"});
  EXPECT_EQ(factory()->GetProperties("W1"), p);
  EXPECT_EQ(p->GetMaterial(), rc);

  p->DetachPanel(FakeUser<PanelElement>(0));  // both registrations go
  EXPECT_FALSE(p->IsInUse());
  // The set still holds the material even though no panel uses the set, so the material cannot go
  // first. Removing the set releases it, and the same call then succeeds.
  EXPECT_FALSE(MaterialFlyweightFactory::Instance()->RemoveMaterial(rc));
  EXPECT_TRUE(factory()->RemoveProperties(p));
  EXPECT_EQ(factory()->GetProperties("W1"), nullptr);
  EXPECT_EQ(p->GetMaterial(), nullptr);
  EXPECT_TRUE(MaterialFlyweightFactory::Instance()->RemoveMaterial(rc));

  // Clears the notice recorded by the refused removal above, so that the check below sees only the
  // second attempt.
  user.Reset();
  EXPECT_FALSE(factory()->RemoveProperties(p));  // no longer listed: silent
  EXPECT_TRUE(user.Notices().empty());
}

TEST_F(PanelPropertiesTest, RenameKeepsLookupTrue) {
  PanelElementProperties* a = Add("A");
  PanelElementProperties* b = Add("B");
  EXPECT_TRUE(factory()->RenameProperties(a, "C"));
  EXPECT_EQ(factory()->GetProperties("C"), a);
  EXPECT_EQ(factory()->GetProperties("A"), nullptr);
  // rfind with position 0 tests for a prefix: it returns 0 only if the text starts with the new
  // tag's record.
  EXPECT_EQ(Written(*a).rfind("GUI_PANEL_ELEMENT_PROPERTIES  C  ", 0), 0u);
  EXPECT_FALSE(factory()->RenameProperties(b, "C"));
  // The renamed set keeps its place in the list, and the refused rename leaves B as it was.
  EXPECT_EQ(factory()->GetTags(), (std::vector<std::string>{"C", "B"}));
}

TEST_F(PanelPropertiesTest, ClearLeavesSetsIntactForPanelsStillReferringToThem) {
  MaterialFlyweight* rc = Material("RC");
  PanelElementProperties* p = Add("W1");
  p->SetMaterial(rc);
  p->thickness = 0.2f;
  p->AttachPanel(FakeUser<PanelElement>(1));
  factory()->Clear();
  EXPECT_TRUE(factory()->IsEmpty());
  EXPECT_EQ(p->GetTag(), "W1");
  EXPECT_EQ(p->GetMaterial(), rc);
  EXPECT_FLOAT_EQ(p->thickness, 0.2f);
  EXPECT_TRUE(p->IsInUse());

  // Destroying the set takes it off the material's user list, even with a panel still attached to
  // it. The pointer p must not be used after this.
  factory()->DestroyUnlisted();
  EXPECT_FALSE(rc->IsInUse());
}

}  // namespace
