/*
 * Drives the joint properties dialog the way a user would and checks what reaches the property
 * factory. Each test registers sets, picks a tag with ListChanged or types one with TagChanged,
 * sets fields, then calls Ok with the action to carry out. Results are read back from three
 * places: the dialog's own texts, the registered sets, and the boxes recorded by the fixture's
 * user object. Picking comes before typing, since a pick fills the tag and the fields from the
 * chosen set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/properties/PropertySetTestSupport.h"
#include "editing/JEPDefinition.h"
#include "model/JointElement.h"
#include "model/Node.h"
#include "properties/JointElementProperties.h"
#include "properties/JointElementPropertiesFactory.h"

namespace {

using Texts = std::vector<std::string>;
using Action = JEPDefinition::Action;

class JEPDefinitionTest : public PropertySetFixture<JointElementPropertiesFactory> {
 protected:
  // Registers a set directly, without the dialog. The factory keeps this very pointer, so a test
  // can go on changing the set through it and later compare it with what GetProperties finds.
  static JointElementProperties* Add(const std::string& tag, const std::string& type = "JOINT_ELEMENT") {
    auto* p = new JointElementProperties(tag, type);
    EXPECT_TRUE(factory()->AddProperties(p));
    return p;
  }
};

TEST_F(JEPDefinitionTest, CopiesTakeTheFirstFreeSuffix) {
  Add("J1");
  Add("J1_1");
  JEPDefinition d;
  d.ListChanged("J1", Action::AddCopy);
  // J1_1 is taken, so the search for a suffix moves on to 2.
  EXPECT_EQ(d.TagText(), "J1_2");
  user.ScriptAnswers({true});
  d.Ok(Action::AddCopy);
  ASSERT_NE(factory()->GetProperties("J1_2"), nullptr);
  EXPECT_EQ(d.ListTags(), (Texts{"J1", "J1_1", "J1_2"}));
  // A finished copy empties the list text, so the next action starts with a fresh pick.
  EXPECT_EQ(d.ListText(), "");

  d.ListChanged("J1_1", Action::AddCopy);
  // The suffix goes on the whole picked tag: J1_1 becomes J1_1_1, not J1_2 or J1_3.
  EXPECT_EQ(d.TagText(), "J1_1_1");

  // A set chosen while Add New is the item fills its own tag: a duplicate.
  user.Reset();
  d.ListChanged("J1", Action::AddNew);
  user.ScriptAnswers({true});
  d.Ok(Action::AddNew);
  EXPECT_EQ(user.Notices(), Texts{"Duplicate Tag!"});
  EXPECT_EQ(factory()->Count(), 3);
}

TEST_F(JEPDefinitionTest, NewJointOnAGlobalAxisReadsNoPosition) {
  JEPDefinition d;
  d.TagChanged("J1");
  d.SetAxisIndex(2);  // "Global RY"
  // The three positions hold valid numbers, so the zeros expected below can come only from the
  // axis choice and not from a failed read.
  for (int f = JEPDefinition::kPosX; f <= JEPDefinition::kPosZ; ++f) d.FieldChanged(f, "5");
  d.Ok(Action::AddNew);
  EXPECT_EQ(user.Confirmations(), Texts{"Add New Joint Properties"});
  JointElementProperties* set = factory()->GetProperties("J1");
  ASSERT_NE(set, nullptr);
  // The record ends its first line in 0 0 0 although 5 was typed three times. With no material
  // picked, the material word is GUI_UNDEFINED!, and the start colour 255, 255, 0 is written as
  // fractions: 1 1 0.
  EXPECT_EQ(Written(*set),
            "GUI_JOINT_ELEMENT_PROPERTIES  J1  JOINT_ELEMENT  GUI_UNDEFINED!  0  RY  0  0  0\n"
            "GUI_JOINT_ELEMENT_PROPERTIES_DISPLAY_COLOR J1 1  1  0  \n");

  // Shown again: the position fields are emptied, "Node K" is hidden.
  JEPDefinition shown;
  shown.ListChanged("J1", Action::Edit);
  EXPECT_FALSE(shown.NodeKVisible());
  EXPECT_EQ(shown.FieldText(JEPDefinition::kPosX), "");
}

TEST_F(JEPDefinitionTest, NewSixDofJointAtStartValues) {
  JEPDefinition d;
  d.TagChanged("J6");
  d.SetElementType(JEPDefinition::Kind::SixDof);
  d.Ok(Action::AddNew);
  JointElementProperties* set = factory()->GetProperties("J6");
  ASSERT_NE(set, nullptr);
  // The element type chosen in the dialog decides the type word of the new set. No material was
  // picked for the six directions, so each stays null, while C and eta start at 1.
  EXPECT_EQ(set->GetType(), "6DJOINT_ELEMENT");
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(set->GetDirectionMaterial(i), nullptr);
    EXPECT_EQ(set->C[i], 1.0f);
    EXPECT_EQ(set->eta[i], 1.0f);
  }
}

TEST_F(JEPDefinitionTest, TagChecksAndBadFieldsChangeNothing) {
  MaterialFlyweight* m = ElasticMaterial("M", 2e7);
  Add("J1");
  JEPDefinition d;
  EXPECT_EQ(d.MaterialTags(), Texts{"M"});
  struct Case {
    std::string tag;
    Texts notices;
  };
  // The tag checks do not stop at the first failure: "Undefined!" is reported as invalid and as a
  // duplicate, though J1 is the one set registered. "J,2" fails on its form alone.
  for (const Case& c : std::vector<Case>{{"", {"A Tag must be entered!"}},
                                         {"J1", {"Duplicate Tag!"}},
                                         {"Undefined!", {"Invalid Tag!", "Duplicate Tag!"}},
                                         {"J,2", {"Invalid Tag!"}}}) {
    user.Reset();
    d.TagChanged(c.tag);
    d.Ok(Action::AddNew);
    EXPECT_EQ(user.Notices(), c.notices) << c.tag;
  }

  user.Reset();
  d.TagChanged("J2");
  // The material is valid and is picked before the bad Ki is typed. A set that was attached to M
  // before its numbers had been checked would show up in the user count below.
  d.MaterialChanged(JEPDefinition::kMat, "M");
  d.FieldChanged(JEPDefinition::kKi, "x");
  d.Ok(Action::AddNew);
  EXPECT_EQ(user.Notices(), Texts{"Please define the properties completely! The Ki \"x\" is not a number."});
  EXPECT_EQ(factory()->Count(), 1);
  EXPECT_EQ(m->JointPropertyUserCount(), 0);
  // Removing M succeeds because the refused Add left no set behind that uses it.
  EXPECT_TRUE(MaterialFlyweightFactory::Instance()->RemoveMaterial(m));
}

TEST_F(JEPDefinitionTest, EditIsAllOrNothingAndKeepsTheKind) {
  MaterialFlyweight* m = ElasticMaterial("M", 2e7);
  JointElementProperties* set = Add("J1");
  set->SetMaterial(m);
  // These values have no short decimal form. Reading them back from the texts on the page could
  // change them, which the exact comparisons after the unchanged Ok would catch.
  set->Ki = 1234.5678f;
  set->nodeK = {0.1f, 0.2f, 0.3f};
  Add("J2");
  JEPDefinition d;
  d.ListChanged("J1", Action::Edit);
  EXPECT_EQ(d.MaterialText(JEPDefinition::kMat), "M");
  EXPECT_TRUE(d.NodeKVisible());
  EXPECT_EQ(d.TagText(), "J1");

  // Shown and taken back unchanged: no rounding.
  d.Ok(Action::Edit);
  EXPECT_EQ(set->Ki, 1234.5678f);
  EXPECT_EQ(set->nodeK[2], 0.3f);

  // A rename with a bad field changes nothing, tag and material included.
  d.ListChanged("J1", Action::Edit);
  d.TagChanged("J9");
  d.MaterialChanged(JEPDefinition::kMat, "");
  // The bad field is set last, after a valid new tag and a cleared material. All three must be
  // checked before the first is stored, or J1 would be left half edited.
  d.FieldChanged(JEPDefinition::kPosY, "y");
  user.Reset();
  d.Ok(Action::Edit);
  EXPECT_EQ(user.Notices(),
            Texts{"Please define the properties completely! The Node K Y \"y\" is not a number."});
  EXPECT_EQ(set->GetTag(), "J1");
  EXPECT_EQ(set->GetMaterial(), m);

  // Element Type shown as "6-dof Joint" does not change the kind; the joint
  // fields are read.
  d.ListChanged("J1", Action::Edit);
  d.SetElementType(JEPDefinition::Kind::SixDof);
  d.FieldChanged(JEPDefinition::kKi, "12");
  d.TagChanged("J9");
  d.Ok(Action::Edit);
  EXPECT_EQ(set->GetType(), "JOINT_ELEMENT");
  EXPECT_EQ(set->Ki, 12.0f);
  // The rename keeps the same object and moves it to the new tag, so pointers held by elements
  // stay good and the old tag finds nothing.
  EXPECT_EQ(factory()->GetProperties("J9"), set);
  EXPECT_EQ(factory()->GetProperties("J1"), nullptr);

  struct Case {
    std::string tag;
    Texts notices;
  };
  for (const Case& c : std::vector<Case>{{"", {"A Section Tag must be entered!"}},
                                         {"J2", {"Duplicate Section Tag!"}},
                                         {"Undefined!", {"Invalid Tag!", "Duplicate Section Tag!"}}}) {
    // The pick must come before TagChanged: it refills the tag field with J9 and would overwrite
    // the tag under test. It also clears what the round before had typed.
    d.ListChanged("J9", Action::Edit);
    d.TagChanged(c.tag);
    user.Reset();
    d.Ok(Action::Edit);
    EXPECT_EQ(user.Notices(), c.notices) << c.tag;
    EXPECT_EQ(set->GetTag(), "J9");
  }
}

TEST_F(JEPDefinitionTest, NumbersAndColoursShowAndComeBack) {
  JointElementProperties* set = Add("J1");
  set->Ki = 12.0f;
  set->nodeK = {0.001f, 0.0f, 2.5f};
  JEPDefinition d;
  EXPECT_EQ(d.ColorBytes(), (std::array<int, 3>{255, 255, 0}));
  d.ListChanged("J1", Action::Edit);
  // A whole number keeps its decimal point, and a small one such as 0.001 switches to exponent
  // form with three decimals.
  EXPECT_EQ(d.FieldText(JEPDefinition::kKi), "12.");
  EXPECT_EQ(d.FieldText(JEPDefinition::kPosX), "1.000E-03");

  d.SetColorBytes({200, 100, 0});
  d.Ok(Action::Edit);
  // Bytes are stored as fractions of 255: 200 / 255 = 0.784314 and 100 / 255 = 0.392157. A second
  // dialog then has to turn these back into 200 and 100.
  EXPECT_EQ(Written(*set).substr(Written(*set).find("COLOR")), "COLOR J1 0.784314  0.392157  0  \n");
  JEPDefinition again;
  again.ListChanged("J1", Action::Edit);
  EXPECT_EQ(again.ColorBytes(), (std::array<int, 3>{200, 100, 0}));

  // Tries the whole byte range, as a conversion that cuts instead of rounding could lose one at
  // some values and pass at others.
  for (int byte = 0; byte < 256; ++byte) {
    again.SetColorBytes({byte, byte, byte});
    EXPECT_EQ(again.ColorBytes()[0], byte);
  }
}

TEST_F(JEPDefinitionTest, DeleteRefusesASetInUseAndForgetsARemovedOne) {
  JointElementProperties* set = Add("J1");
  JointElementProperties* other = Add("J2");
  Node i(1, 0, 0, 0), j(2, 1, 0, 0);
  JointElement joint(&i, &j);
  // From here on J1 has a user, which is what makes the first Delete fail although the question is
  // answered with yes.
  joint.SetProperties(set);

  JEPDefinition d;
  d.ListChanged("J1", Action::Delete);
  d.Ok(Action::Delete);
  EXPECT_EQ(user.Notices(), Texts{"This properties has been assigned to some elements!"});
  EXPECT_EQ(user.Confirmations(), Texts{"Delete J1?"});
  EXPECT_EQ(factory()->GetProperties("J1"), set);

  // Moving the joint to J2 releases J1, so the same Delete now goes through.
  joint.SetProperties(other);
  d.ListChanged("J1", Action::Delete);
  d.Ok(Action::Delete);
  EXPECT_EQ(factory()->GetProperties("J1"), nullptr);
  EXPECT_EQ(d.ListTags(), Texts{"J2"});

  // Nothing reaches the removed set afterwards.
  user.Reset();
  d.Ok(Action::Edit);
  EXPECT_EQ(user.Notices(), Texts{"Joint properties must be selected!"});
  // The joint lives on the stack while J2 stays registered, so it lets go of J2 before the test
  // ends.
  joint.SetProperties(nullptr);
}

}  // namespace
