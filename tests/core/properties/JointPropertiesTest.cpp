#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/properties/PropertySetTestSupport.h"
#include "properties/JointElementProperties.h"
#include "properties/JointElementPropertiesFactory.h"
#include "properties/MaterialFlyweightFactory.h"
#include "support/ModelFixture.h"

namespace {

class JointPropertiesTest : public PropertySetFixture<JointElementPropertiesFactory> {
 protected:
  static MaterialFlyweight* Material(const std::string& tag) { return ElasticMaterial(tag, 2.0e7); }
  // A registered set.
  static JointElementProperties* Add(const std::string& tag, const std::string& type = "JOINT_ELEMENT") {
    auto* p = new JointElementProperties(tag, type);
    EXPECT_TRUE(factory()->AddProperties(p));
    return p;
  }
};

TEST_F(JointPropertiesTest, RotationalJointWritesNineFieldsAndColourLine) {
  JointElementProperties p("J1", "JOINT_ELEMENT");
  p.Ki = 1000;
  p.axis = "RZ";
  EXPECT_EQ(Written(p),
            "GUI_JOINT_ELEMENT_PROPERTIES  J1  JOINT_ELEMENT  GUI_UNDEFINED!  1000  RZ  0  0  0\n"
            "GUI_JOINT_ELEMENT_PROPERTIES_DISPLAY_COLOR J1 1  0.5  0.5  \n");

  // With a material, node K and numbers that need the six-digit rounding of
  // 32-bit values.
  MaterialFlyweight* m = Material("Spring");
  p.SetMaterial(m);
  p.Ki = 1234567.0f;
  p.axis = "0";
  p.nodeK = {1.5f, 3.0f, -0.1f};
  p.color = {0.25f, 1.0f / 3.0f, 0.0f};
  EXPECT_EQ(Written(p),
            "GUI_JOINT_ELEMENT_PROPERTIES  J1  JOINT_ELEMENT  Spring  1.23457e+06  0  1.5  3  -0.1\n"
            "GUI_JOINT_ELEMENT_PROPERTIES_DISPLAY_COLOR J1 0.25  0.333333  0  \n");
  p.ReleaseMaterial();
}

TEST_F(JointPropertiesTest, NewSetWritesEveryFieldOfBothForms) {
  // Before its creator fills it in, a set writes zeros and axis "0" rather
  // than empty fields that would shift the line.
  EXPECT_EQ(Written(JointElementProperties("J0", "JOINT_ELEMENT")),
            "GUI_JOINT_ELEMENT_PROPERTIES  J0  JOINT_ELEMENT  GUI_UNDEFINED!  0  0  0  0  0\n"
            "GUI_JOINT_ELEMENT_PROPERTIES_DISPLAY_COLOR J0 1  0.5  0.5  \n");
  std::string six = Written(JointElementProperties("D0", "6DJOINT_ELEMENT"));
  std::string expected = "GUI_JOINT_ELEMENT_PROPERTIES  D0  6DJOINT_ELEMENT";
  for (int d = 0; d < 6; ++d) expected += "  GUI_UNDEFINED!  0  0";
  EXPECT_EQ(six.substr(0, six.find('\n')), expected);
}

TEST_F(JointPropertiesTest, SixDofJointWritesTwentyOneFieldsInDirectionOrder) {
  MaterialFlyweight* a = Material("A");
  MaterialFlyweight* b = Material("B");
  JointElementProperties p("J6", "6DJOINT_ELEMENT");
  p.SetMaterialDX(a);
  p.SetMaterialDY(b);
  p.SetMaterialDZ(a);
  p.SetMaterialRX(b);
  // RY stays without material.
  p.SetMaterialRZ(a);
  p.C = {1, 2, 3, 4, 5, 6};
  p.eta = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
  p.color = {0, 0, 1};
  EXPECT_EQ(Written(p),
            "GUI_JOINT_ELEMENT_PROPERTIES  J6  6DJOINT_ELEMENT  "
            "A  1  0.1  B  2  0.2  A  3  0.3  B  4  0.4  GUI_UNDEFINED!  5  0.5  A  6  0.6\n"
            "GUI_JOINT_ELEMENT_PROPERTIES_DISPLAY_COLOR J6 0  0  1  \n");
  p.ReleaseMaterials();
}

TEST_F(JointPropertiesTest, EachDirectionHoldsItsOwnRegistration) {
  MaterialFlyweight* m = Material("M");
  MaterialFlyweight* n = Material("N");
  JointElementProperties p("J6", "6DJOINT_ELEMENT");
  p.SetMaterialDX(m);
  p.SetMaterialDY(m);
  p.SetMaterialDZ(m);
  p.SetMaterialRX(m);
  p.SetMaterialRY(m);
  p.SetMaterialRZ(m);
  EXPECT_EQ(m->JointPropertyUserCount(), 6);

  // Replacing one direction gives back exactly one registration.
  p.SetMaterialDX(n);
  EXPECT_EQ(m->JointPropertyUserCount(), 5);
  EXPECT_EQ(n->JointPropertyUserCount(), 1);
  EXPECT_TRUE(m->IsInUse());
  EXPECT_EQ(p.GetDirectionMaterial(JointElementProperties::kDX), n);

  p.ReleaseMaterialRZ();
  p.ReleaseMaterialRZ();  // releasing an empty slot changes nothing
  EXPECT_EQ(m->JointPropertyUserCount(), 4);
  EXPECT_EQ(p.GetDirectionMaterial(JointElementProperties::kRZ), nullptr);

  // The rotational material is a seventh, separate link.
  p.SetMaterial(m);
  EXPECT_EQ(m->JointPropertyUserCount(), 5);
  p.SetMaterial(n);
  EXPECT_EQ(m->JointPropertyUserCount(), 4);
  EXPECT_EQ(n->JointPropertyUserCount(), 2);
  p.SetMaterial(nullptr);
  EXPECT_EQ(p.GetMaterial(), nullptr);
  EXPECT_EQ(n->JointPropertyUserCount(), 1);

  p.ReleaseMaterials();
  EXPECT_FALSE(m->IsInUse());
  EXPECT_FALSE(n->IsInUse());
}

TEST_F(JointPropertiesTest, TagTests) {
  Add("J1");
  ExpectTagCases(user, [](const std::string& tag) { return factory()->IsValidTag(tag); },
                 {
                     {"", false, {"Invalid Tag!"}},
                     {"Undefined!", false, {"Invalid Tag!"}},
                     {"J1", false, {}},  // taken: refused silently
                     {"j1", true, {}},   // tags are case-sensitive
                     {"J2", true, {}},
                 });
  user.Reset();
  EXPECT_FALSE(JointElementPropertiesFactory::IsWritableTag("J 1"));
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Invalid Tag!"});
  EXPECT_TRUE(JointElementPropertiesFactory::IsWritableTag("J1"));
}

TEST_F(JointPropertiesTest, RegistryKeepsOrderAndAnswersFirstOfATag) {
  JointElementProperties* a = Add("A");
  JointElementProperties* b1 = Add("B");
  JointElementProperties* c = Add("C", "6DJOINT_ELEMENT");
  // Adding does not look at the tag (the reader reuses a set of a tag it
  // finds; the dialog tests the tag first).
  JointElementProperties* b2 = Add("B");
  EXPECT_FALSE(factory()->AddProperties(a));  // already listed
  EXPECT_FALSE(factory()->AddProperties(nullptr));

  EXPECT_EQ(factory()->GetAllProperties(), (std::vector<JointElementProperties*>{a, b1, c, b2}));
  EXPECT_EQ(factory()->GetTags(), (std::vector<std::string>{"A", "B", "C", "B"}));
  EXPECT_EQ(factory()->GetProperties("B"), b1);
  EXPECT_EQ(factory()->GetProperties("X"), nullptr);
  EXPECT_EQ(Written(*factory()), Written(*a) + Written(*b1) + Written(*c) + Written(*b2));

  ASSERT_TRUE(factory()->RemoveProperties(b1));
  EXPECT_EQ(factory()->GetProperties("B"), b2);
  EXPECT_EQ(b1->GetTag(), "B");  // a removed set stays alive

  // A removed set may come back; it is appended at the end.
  EXPECT_TRUE(factory()->AddProperties(b1));
  EXPECT_EQ(factory()->GetAllProperties(), (std::vector<JointElementProperties*>{a, c, b2, b1}));
  EXPECT_EQ(factory()->GetProperties("B"), b2);
}

TEST_F(JointPropertiesTest, SetUsedByJointsIsNotRemoved) {
  MaterialFlyweight* m = Material("M");
  JointElementProperties* p = Add("J1");
  p->SetMaterial(m);
  p->AttachJoint(FakeUser<JointElement>(0));
  p->AttachJoint(FakeUser<JointElement>(1));
  p->AttachJoint(FakeUser<JointElement>(0));

  EXPECT_FALSE(factory()->RemoveProperties(p));
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"This properties has been assigned to some elements!"});
  EXPECT_EQ(factory()->GetProperties("J1"), p);
  EXPECT_EQ(p->GetMaterial(), m);

  // Detaching a joint takes out all of its registrations.
  p->DetachJoint(FakeUser<JointElement>(0));
  EXPECT_EQ(p->Joints().ToVector(), std::vector<JointElement*>{FakeUser<JointElement>(1)});
  EXPECT_FALSE(factory()->RemoveProperties(p));
  p->DetachJoint(FakeUser<JointElement>(1));
  EXPECT_FALSE(p->IsInUse());
  EXPECT_TRUE(factory()->RemoveProperties(p));
  EXPECT_EQ(factory()->GetProperties("J1"), nullptr);
}

TEST_F(JointPropertiesTest, RemovalReleasesEveryMaterialSoTheMaterialsCanGo) {
  MaterialFlyweight* rot = Material("Rot");
  MaterialFlyweight* dir = Material("Dir");
  JointElementProperties* p = Add("J1");
  p->SetMaterial(rot);
  p->SetMaterialDY(dir);
  p->SetMaterialRZ(dir);
  auto* materials = MaterialFlyweightFactory::Instance();
  EXPECT_FALSE(materials->RemoveMaterial(rot));
  EXPECT_FALSE(materials->RemoveMaterial(dir));

  ASSERT_TRUE(factory()->RemoveProperties(p));
  EXPECT_EQ(p->GetMaterial(), nullptr);
  EXPECT_EQ(p->GetDirectionMaterial(JointElementProperties::kDY), nullptr);
  EXPECT_EQ(p->GetDirectionMaterial(JointElementProperties::kRZ), nullptr);
  EXPECT_TRUE(materials->RemoveMaterial(rot));
  EXPECT_TRUE(materials->RemoveMaterial(dir));
  EXPECT_TRUE(user.Notices().empty());
}

TEST_F(JointPropertiesTest, RemovalFindsTheListedSetByTag) {
  MaterialFlyweight* m = Material("M");
  JointElementProperties* listed = Add("J1");
  listed->SetMaterial(m);
  // Another object under the same tag stands for the listed set.
  JointElementProperties stranger("J1", "JOINT_ELEMENT");
  EXPECT_TRUE(factory()->RemoveProperties(&stranger));
  EXPECT_TRUE(factory()->IsEmpty());
  EXPECT_FALSE(m->IsInUse());

  // No set of the tag: refused without a word.
  JointElementProperties absent("Nope", "JOINT_ELEMENT");
  EXPECT_FALSE(factory()->RemoveProperties(&absent));
  EXPECT_FALSE(factory()->RemoveProperties(nullptr));
  EXPECT_TRUE(user.Notices().empty());
}

TEST_F(JointPropertiesTest, RenameMovesTheLookupAndTheWrittenTag) {
  JointElementProperties* a = Add("A");
  JointElementProperties* b = Add("B");
  EXPECT_TRUE(factory()->RenameProperties(a, "Z"));
  EXPECT_EQ(a->GetTag(), "Z");
  EXPECT_EQ(factory()->GetProperties("Z"), a);
  EXPECT_EQ(factory()->GetProperties("A"), nullptr);
  EXPECT_TRUE(factory()->IsValidTag("A"));
  EXPECT_EQ(Written(*a).substr(0, 33), "GUI_JOINT_ELEMENT_PROPERTIES  Z  ");

  // A tag another set holds is refused; the own tag is accepted.
  EXPECT_FALSE(factory()->RenameProperties(b, "Z"));
  EXPECT_EQ(b->GetTag(), "B");
  EXPECT_EQ(factory()->GetProperties("Z"), a);
  EXPECT_TRUE(factory()->RenameProperties(b, "B"));

  // Removal after a rename finds the set by its new tag.
  EXPECT_TRUE(factory()->RemoveProperties(a));
  EXPECT_EQ(factory()->GetAllProperties(), std::vector<JointElementProperties*>{b});
}

TEST_F(JointPropertiesTest, ClearKeepsSetsAliveUntilDestroyUnlisted) {
  MaterialFlyweight* m = Material("M");
  JointElementProperties* kept = Add("Kept");
  JointElementProperties* p = Add("J1");
  p->SetMaterial(m);
  p->AttachJoint(FakeUser<JointElement>(0));
  factory()->Clear();
  EXPECT_TRUE(factory()->IsEmpty());
  EXPECT_EQ(factory()->GetProperties("J1"), nullptr);
  EXPECT_TRUE(factory()->IsValidTag("J1"));
  // Joint elements still refer to the set.
  EXPECT_EQ(p->GetTag(), "J1");
  EXPECT_EQ(p->GetMaterial(), m);
  EXPECT_TRUE(m->IsInUse());

  // A set listed again survives; the others are destroyed and give their
  // material registrations back.
  ASSERT_TRUE(factory()->AddProperties(kept));
  factory()->DestroyUnlisted();
  EXPECT_FALSE(m->IsInUse());
  EXPECT_EQ(factory()->GetProperties("Kept"), kept);
}

}  // namespace

namespace {

// A material name a file gave that no material has is written where the
// material stands, in the set's line; setting a material, or none, drops it.
TEST_F(JointPropertiesTest, AKeptMaterialWordIsWrittenUntilAMaterialIsSet) {
  JointElementProperties p("J1", "JOINT_ELEMENT");
  p.KeepMaterialWord("M9");
  EXPECT_EQ(p.MaterialWord(), "M9");
  JointElementProperties six("J6", "6DJOINT_ELEMENT");
  six.KeepDirectionMaterialWord(JointElementProperties::kDY, "M8");
  EXPECT_EQ(six.DirectionMaterialWord(JointElementProperties::kDX), "GUI_UNDEFINED!");
  EXPECT_EQ(six.DirectionMaterialWord(JointElementProperties::kDY), "M8");
  EXPECT_NE(Written(six).find("GUI_UNDEFINED!  0  0  M8  0  0  GUI_UNDEFINED!"), std::string::npos) << Written(six);

  MaterialFlyweight* m = Material("M1");
  p.SetMaterial(m);
  EXPECT_EQ(p.MaterialWord(), "M1");
  p.SetMaterial(nullptr);
  EXPECT_EQ(p.MaterialWord(), "GUI_UNDEFINED!");
  six.ReleaseMaterialDY();
  EXPECT_EQ(six.DirectionMaterialWord(JointElementProperties::kDY), "GUI_UNDEFINED!");
}

}  // namespace
