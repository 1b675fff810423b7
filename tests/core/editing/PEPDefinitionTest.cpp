/*
 * Plays the part of the panel properties form against PEPDefinition: a list choice loads a set's
 * texts, field changes overwrite them, and Ok with an action applies them. The outcome is then
 * read in three places: the factory, the set itself, and the notices and confirmations the
 * fixture's user recorded. The definition object keeps its texts and its chosen set between calls,
 * so later steps in a test build on earlier ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/properties/PropertySetTestSupport.h"
#include "editing/PEPDefinition.h"
#include "properties/PanelElementProperties.h"
#include "properties/PanelElementPropertiesFactory.h"

namespace {

using Texts = std::vector<std::string>;
using Action = PEPDefinition::Action;

class PEPDefinitionTest : public PropertySetFixture<PanelElementPropertiesFactory> {};

TEST_F(PEPDefinitionTest, AddsCopiesAndShowsASet) {
  ElasticMaterial("RC", 2e7);
  PEPDefinition d;
  EXPECT_EQ(d.ThicknessText(), "0");
  EXPECT_EQ(d.ColorBytes(), (std::array<int, 3>{255, 255, 0}));
  d.TagChanged("W1");
  d.MaterialChanged("RC");
  d.ThicknessChanged("0.15");
  d.Ok(Action::AddNew);
  EXPECT_EQ(user.Confirmations(), Texts{"Add New Panel Properties"});
  PanelElementProperties* set = factory()->GetProperties("W1");
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(Written(*set).substr(0, Written(*set).find('\n')), "GUI_PANEL_ELEMENT_PROPERTIES  W1  RC  0.15");
  EXPECT_EQ(d.ListTags(), Texts{"W1"});

  d.ListChanged("W1", Action::AddCopy);
  EXPECT_EQ(d.TagText(), "W1_1");
  EXPECT_EQ(d.MaterialText(), "RC");
  EXPECT_EQ(d.ThicknessText(), "0.15");
  d.Ok(Action::AddCopy);
  EXPECT_NE(factory()->GetProperties("W1_1"), nullptr);

  // Add Copy with no chosen set refuses before any confirmation.
  user.Reset();
  d.ListChanged("nothing", Action::AddCopy);
  d.Ok(Action::AddCopy);
  EXPECT_EQ(user.Notices(), Texts{"Panel properties must be selected!"});
  EXPECT_TRUE(user.Confirmations().empty());
}

TEST_F(PEPDefinitionTest, EditIsAllOrNothingAndDeleteForgetsTheSet) {
  MaterialFlyweight* m = ElasticMaterial("RC", 2e7);
  auto* set = new PanelElementProperties("W1");
  set->SetMaterial(m);
  // Nine digits, so that a thickness rewritten from a shortened text would show up as a different
  // float.
  set->thickness = 0.123456789f;
  ASSERT_TRUE(factory()->AddProperties(set));
  PEPDefinition d;
  d.ListChanged("W1", Action::Edit);
  d.Ok(Action::Edit);
  EXPECT_EQ(set->thickness, 0.123456789f);

  d.ListChanged("W1", Action::Edit);
  d.TagChanged("W2");
  d.MaterialChanged("");
  d.ThicknessChanged("thick");
  // The new tag and the empty material are acceptable by themselves; the bad thickness alone must
  // hold back all three.
  d.Ok(Action::Edit);
  EXPECT_EQ(user.Notices(),
            Texts{"Please define the properties completely! The Thickness \"thick\" is not a number."});
  EXPECT_EQ(set->GetTag(), "W1");
  EXPECT_EQ(set->GetMaterial(), m);

  // The refused texts are still in place, so correcting the thickness is enough: the tag becomes
  // W2 and the empty material text clears the material.
  d.ThicknessChanged("0.2");
  d.Ok(Action::Edit);
  EXPECT_EQ(factory()->GetProperties("W2"), set);
  EXPECT_EQ(set->GetMaterial(), nullptr);
  EXPECT_EQ(set->thickness, 0.2f);

  user.Reset();
  d.ListChanged("W2", Action::Delete);
  user.ScriptAnswers({true});
  d.Ok(Action::Delete);
  EXPECT_EQ(user.Confirmations(), Texts{"Delete W2?"});
  EXPECT_EQ(factory()->Count(), 0);
  // Ok without a new list choice: the deleted set must no longer count as chosen.
  d.Ok(Action::Edit);
  EXPECT_EQ(user.Notices(), Texts{"Panel properties must be selected!"});
}

}  // namespace
