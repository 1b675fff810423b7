/*
 * Drives the material dialog from pick to Ok and checks what it does to the material registry,
 * which is one shared instance. A test first chooses what a click does (add, copy, edit or
 * delete), then picks a tag, which loads the page of that material's kind, then types into the
 * page and calls Ok. Outcomes are read from the registry, from the page texts and from the boxes
 * recorded by the user object, whose answers are scripted in advance. ListVersion tells whether
 * the dialog refilled its list, so an Ok that did nothing can be told from one that did.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "editing/MaterialDefinition.h"
#include "model/KNUnit.h"
#include "model/UnitControlCenter.h"
#include "model/lbUnit.h"
#include "model/mUnit.h"
#include "model/mmUnit.h"
#include "properties/BilinearFlyweight.h"
#include "properties/BuckleFlyweight.h"
#include "properties/ElasticFlyweight.h"
#include "properties/MaterialFlyweightFactory.h"
#include "support/FakeUser.h"
#include "support/ModelFixture.h"

namespace {

using Texts = std::vector<std::string>;
using M = MaterialDefinition;

class MaterialDefinitionTest : public ModelFixture {
 protected:
  // Types a page as a user would: the page is made the active one, then its tag and its fields are
  // set from index 0 up. Fields beyond the given values keep what they held.
  static void Fill(M& d, int page, const std::string& tag, const Texts& values) {
    d.ChoosePage(page);
    d.TagChanged(page, tag);
    for (std::size_t i = 0; i < values.size(); ++i) d.FieldChanged(page, static_cast<int>(i), values[i]);
  }
  // Gives the texts as shown on the page, which may be rounded, and not the numbers held by the
  // material.
  static Texts Fields(const M& d, int page) {
    Texts out;
    for (const NumberField& f : d.PageAt(page).fields) out.push_back(f.Text());
    return out;
  }
  // Gives the record a material writes to a file, without its line end. The space after the last
  // value stays, so the expected texts end in one.
  static std::string Line(const MaterialFlyweight* m) {
    std::ostringstream os;
    m->Write(os);
    std::string s = os.str();
    if (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
  }
  // Registers `m` with the start-up units, as the file readers do.
  MaterialFlyweight* Register(MaterialFlyweight* m) {
    // The units are set before the material enters the registry, so it is complete from the moment
    // it can be found.
    m->SetUnits(UnitControlCenter::Instance()->GetForceUnit(), UnitControlCenter::Instance()->GetLengthUnit());
    registry->AddMaterial(m);
    return m;
  }
  MaterialFlyweightFactory* registry = MaterialFlyweightFactory::Instance();
};

TEST_F(MaterialDefinitionTest, AddNewElasticIsRegisteredLastAndEmptiesThePages) {
  // An earlier entry is needed to see the order: the new material has to come after E0.
  Register(new ElasticFlyweight("E0", 1, 0.2));
  M d;
  Fill(d, 0, "S1", {"2.04e6", "0.3"});
  user.ScriptAnswers({true});
  d.Ok();
  EXPECT_EQ(user.Confirmations(), Texts{"Add New Material"});
  EXPECT_EQ(user.entries[0].title, "Please note!");
  ASSERT_EQ(registry->GetMaterialTags(), (Texts{"E0", "S1"}));
  EXPECT_EQ(Line(registry->GetMaterial("S1")), "Material  Elastic S1 2.04e+06 0.3 ");
  // Every page is looked at, not just the one used, as a successful Ok clears them all.
  for (int page = 0; page < kMaterialPageCount; ++page) {
    EXPECT_EQ(d.PageAt(page).tag, "");
    for (const std::string& t : Fields(d, page)) EXPECT_EQ(t, "");
  }
  EXPECT_EQ(d.ListTags(), (Texts{"E0", "S1"}));
  EXPECT_EQ(d.CurrentMaterial(), nullptr);  // OK forgets it at its end
}

TEST_F(MaterialDefinitionTest, AddRefusesBadTagsAndIncompletePages) {
  Register(new ElasticFlyweight("S1", 1, 0.2));
  M d;
  struct Case {
    const char* tag;
    Texts values;
    const char* notice;
  };
  // One dialog serves all the cases, and Fill overwrites the tag and both fields each time. A tag
  // problem is reported with a single notice here, so "Undefined!" counts as a duplicate although
  // just S1 is registered. Among the numbers, "1,5" fails because a comma is no decimal point,
  // "nan" because it is not finite, and 1e400 because a double ends near 1.8e308.
  for (const Case& c : std::vector<Case>{
           {"", {"1", "2"}, "A Material Tag must be entered!"},
           {"Undefined!", {"1", "2"}, "Duplicate Material Tag!"},
           {"S1", {"1", "2"}, "Duplicate Material Tag!"},
           {"S,2", {"1", "2"}, "Invalid Tag!"},
           {"S2", {"1", ""}, "Please define a material completely! The Nu is empty."},
           {"S2", {"1,5", "1"}, "Please define a material completely! The E \"1,5\" is not a number."},
           {"S2",
            {"1", "nan"},
            "Please define a material completely! The Nu \"nan\" is not a finite number."},
           {"S2",
            {"1e400", "1"},
            "Please define a material completely! The E \"1e400\" is too large to hold."}}) {
    user.Reset();
    Fill(d, 0, c.tag, c.values);
    d.Ok();
    EXPECT_EQ(user.Notices(), Texts{c.notice}) << c.tag;
    EXPECT_EQ(registry->Count(), 1) << c.tag;
    // A refused Ok leaves the typed texts in place, so the user can correct one field instead of
    // starting over.
    EXPECT_EQ(Fields(d, 0), c.values) << c.tag;
  }
  // The Bilinear page keeps its other texts when fyc is empty.
  user.Reset();
  Fill(d, 1, "B1", {"2.04e6", "0.01", "2400", "", "0.3"});
  d.Ok();
  EXPECT_EQ(user.Notices(), Texts{"Please define a material completely! The fyc is empty."});
  EXPECT_EQ(Fields(d, 1), (Texts{"2.04e6", "0.01", "2400", "", "0.3"}));
  EXPECT_EQ(d.PageAt(1).tag, "B1");
}

TEST_F(MaterialDefinitionTest, WholeNumberFieldsTruncateTowardZero) {
  M d;
  Texts hardening(12, "1");
  // Index 11 is the whole-number field of this page. 2.9 is stored as 2 and -2.9 as -2, where
  // rounding down would give -3.
  hardening[11] = "2.9";
  Fill(d, 2, "H1", hardening);
  d.Ok();
  hardening[11] = "-2.9";
  Fill(d, 2, "H2", hardening);
  d.Ok();
  // The last field of this page is whole as well: 0.7 becomes 0, where rounding to the nearest
  // would give 1.
  Texts bilinear02 = {"1", "1", "1", "1", "1", "0.7"};
  Fill(d, 5, "B1", bilinear02);
  d.Ok();
  // 4294967296 is 2 to the power 32. Forced into a 32-bit integer it could wrap to 0 without a
  // word, so the field has to refuse it and H3 is not added.
  hardening[11] = "4294967296";
  Fill(d, 2, "H3", hardening);
  d.Ok();
  EXPECT_EQ(registry->GetMaterial("H1")->values[11], 2);
  EXPECT_EQ(registry->GetMaterial("H2")->values[11], -2);
  EXPECT_EQ(registry->GetMaterial("B1")->values[5], 0);
  EXPECT_EQ(registry->GetMaterial("H3"), nullptr);
  // The notices are not reset between the four calls of Ok, so this single text also shows that
  // the three truncated values were accepted silently.
  EXPECT_EQ(user.Notices(),
            Texts{"Please define a material completely! The subStep \"4294967296\" is out of range: "
                  "-2147483648 to 2147483647."});
}

TEST_F(MaterialDefinitionTest, PickingShowsOnlyTheMaterialsPageWithTheNumberRule) {
  // The values are chosen to meet the different branches of the number rule. 16777217 is 2 to the
  // power 24 plus 1, the first whole number a float cannot hold, so it is shown as 16777216.
  Register(new BilinearFlyweight("S1", 0, 0.005, 0.01234, 16777217, 2e11));
  M d;
  d.ChooseClickTo(M::EditShow);
  // The list text can be a partly typed tag. "S" matches no material, which gives a notice and
  // leaves nothing current.
  d.ListChanged("S");
  EXPECT_EQ(user.Notices(), Texts{"TempMaterialFlyweight == NULL"});
  EXPECT_EQ(d.CurrentMaterial(), nullptr);
  d.ListChanged("S1");
  EXPECT_EQ(d.ActivePage(), 1);
  for (int page = 0; page < kMaterialPageCount; ++page) EXPECT_EQ(d.PageAt(page).tabVisible, page == 1);
  EXPECT_EQ(d.PageAt(1).tag, "S1");
  // 0.01234 is shown with three decimals as 0.012, while the smaller 0.005 goes to exponent form,
  // as does the large 2e11.
  EXPECT_EQ(Fields(d, 1), (Texts{"0.", "5.000E-03", "0.012", "16777216.", "2.000E+11"}));
  EXPECT_NE(d.CurrentMaterial(), nullptr);

  // Add New Material keeps the parameter texts and empties nine Tag fields.
  d.TagChanged(9, "T10");
  d.ChooseClickTo(M::AddNew);
  EXPECT_EQ(d.PageAt(1).tag, "");
  EXPECT_EQ(d.PageAt(9).tag, "T10");
  EXPECT_EQ(Fields(d, 1)[2], "0.012");
  EXPECT_EQ(d.CurrentMaterial(), nullptr);
  EXPECT_FALSE(d.ListEnabled());
}

TEST_F(MaterialDefinitionTest, CopiesProposeTheNextFreeTagAndKeepExactValues) {
  Register(new BilinearFlyweight("S1", 2.04e6, 0.01234, 2400, -2400, 0));
  Register(new ElasticFlyweight("S1_1", 1, 0.2));
  M d;
  user.ScriptAnswers({true});
  d.Ok();  // nothing picked: no box, no refill
  d.ChooseClickTo(M::AddCopy);
  user.Reset();
  // Taken before Ok so that the comparison below shows the refused copy did not refill the list.
  const int version = d.ListVersion();
  d.Ok();
  EXPECT_EQ(user.Notices(), Texts{"A Material must be selected!"});
  EXPECT_EQ(d.ListVersion(), version);

  d.ListChanged("S1");
  // S1_1 exists, so the first free suffix is 2. The proposal lands on page 1 because S1 is
  // bilinear.
  EXPECT_EQ(d.PageAt(1).tag, "S1_2");
  EXPECT_EQ(registry->Count(), 2);  // nothing added before OK
  d.ListChanged("S1_1");
  EXPECT_EQ(d.PageAt(0).tag, "S1_1_1");

  d.ListChanged("S1");
  user.Reset();
  user.ScriptAnswers({true});
  d.Ok();
  EXPECT_EQ(user.Confirmations(), Texts{"Add Copy of Material"});
  // The copy holds 0.01234, although the page shows that number as 0.012. Values are therefore
  // taken from the picked material and not from the rounded texts.
  EXPECT_EQ(Line(registry->GetMaterial("S1_2")), "Material  Bilinear S1_2 2.04e+06 0.01234 2400 -2400 0 ");
}

TEST_F(MaterialDefinitionTest, EditIsAllOrNothingAndStoresRetypedFieldsOnly) {
  MaterialFlyweight* s1 = Register(new BilinearFlyweight("S1", 2.04e6, 0.01234, 2400, -2400, 0));
  Register(new ElasticFlyweight("S2", 1, 0.2));
  M d;
  d.ChooseClickTo(M::EditShow);
  d.ListChanged("S1");

  // Letters in SHR: nothing changes, the material stays current, no refill.
  d.FieldChanged(1, 1, "abc");
  // The new tag is valid and free, so S1 keeping its name below is due to the bad SHR alone:
  // nothing is stored until the whole page has been read.
  d.TagChanged(1, "S9");
  user.ScriptAnswers({true});
  const int version = d.ListVersion();
  d.Ok();
  EXPECT_EQ(user.Confirmations(), Texts{"Edit S1?"});
  EXPECT_EQ(user.Notices(), Texts{"Please define a material completely! The SHR \"abc\" is not a number."});
  EXPECT_EQ(Line(s1), "Material  Bilinear S1 2.04e+06 0.01234 2400 -2400 0 ");
  EXPECT_EQ(d.CurrentMaterial(), s1);
  EXPECT_EQ(d.ListVersion(), version);

  // Renames that the file could not carry or that are taken.
  for (auto [tag, notice] : std::vector<std::pair<const char*, const char*>>{
           {"S,1", "Invalid Tag!"}, {"S2", "Duplicate Material Tag!"}, {"", "A Material Tag must be entered!"}}) {
    // Picking S1 again refills the page from the material, which wipes the "abc" and the tag left
    // by the round before. Without it a refusal could come from old text.
    d.ChooseClickTo(M::EditShow);
    d.ListChanged("S1");
    d.TagChanged(1, tag);
    // A valid new value goes along with the bad tag. If fields were stored before the tag was
    // checked, the record would end in 0.3 instead of 0.
    d.FieldChanged(1, 4, "0.3");
    user.Reset();
    user.ScriptAnswers({true});
    d.Ok();
    EXPECT_EQ(user.Notices(), Texts{notice}) << tag;
    EXPECT_EQ(Line(s1), "Material  Bilinear S1 2.04e+06 0.01234 2400 -2400 0 ") << tag;
  }

  // Only Nu retyped: the shown (rounded) texts stand for the exact values.
  d.ChooseClickTo(M::EditShow);
  d.ListChanged("S1");
  d.FieldChanged(1, 4, "0.3");
  user.Reset();
  user.ScriptAnswers({true});
  d.Ok();
  EXPECT_TRUE(user.Notices().empty());
  // SHR stays 0.01234 although its field reads 0.012: a field the user did not retype keeps the
  // material's own number. Only the last value differs from before.
  EXPECT_EQ(Line(s1), "Material  Bilinear S1 2.04e+06 0.01234 2400 -2400 0.3 ");

  // A rename goes through the registry: the new tag finds the material.
  d.ChooseClickTo(M::EditShow);
  d.ListChanged("S1");
  d.TagChanged(1, "S5");
  user.ScriptAnswers({true});
  d.Ok();
  EXPECT_EQ(registry->GetMaterial("S5"), s1);
  EXPECT_EQ(registry->GetMaterial("S1"), nullptr);
  // The renamed material keeps its place in the list, ahead of S2.
  EXPECT_EQ(d.ListTags(), (Texts{"S5", "S2"}));
}

TEST_F(MaterialDefinitionTest, EditOfAnotherPagesKindChangesNothing) {
  MaterialFlyweight* b = Register(new BuckleFlyweight("K1"));
  M d;
  d.ChooseClickTo(M::EditShow);
  d.ListChanged("K1");
  // Picking in edit mode shows just the tab of the material's kind. The detour through Delete
  // brings the other tabs back while K1 stays current, which is how a page of another kind can be
  // active during an edit.
  d.ChooseClickTo(M::Delete);
  d.ChooseClickTo(M::EditShow);  // keeps the current material, shows every tab
  EXPECT_EQ(d.CurrentMaterial(), b);
  d.ChoosePage(6);
  Fill(d, 6, "K1", Texts(20, "5"));
  user.ScriptAnswers({true});
  d.Ok();
  EXPECT_EQ(user.Confirmations(), Texts{"Edit K1?"});
  EXPECT_TRUE(user.Notices().empty());
  // Twenty fives were typed, but K1 still holds its eighteen zeros. The edit is dropped without a
  // notice, even though the question was asked and answered with yes.
  EXPECT_EQ(b->values, std::vector<double>(18, 0));
}

TEST_F(MaterialDefinitionTest, DeletionNamesTheListTextAndReportsAUsedMaterial) {
  MaterialFlyweight* used = Register(new ElasticFlyweight("U1", 1, 0.2));
  Register(new ElasticFlyweight("F1", 1, 0.2));
  // One attached section is enough to make the material count as used.
  used->AttachSection(FakeUser<SectionFlyweight>(0));
  M d;
  d.ChooseClickTo(M::Delete);
  const int version = d.ListVersion();
  d.Ok();  // empty text: nothing shown, no refill
  EXPECT_TRUE(user.entries.empty());
  EXPECT_EQ(d.ListVersion(), version);

  d.ListChanged("U1");
  user.ScriptAnswers({true});
  d.Ok();
  EXPECT_EQ(user.Confirmations(), Texts{"Delete U1?"});
  // The refusal comes on top of a confirmed question, and the material stays registered.
  EXPECT_EQ(user.Notices(), Texts{"It has observers!"});
  EXPECT_EQ(registry->Count(), 2);

  d.ListChanged("F1");
  user.ScriptAnswers({true});
  d.Ok();
  EXPECT_EQ(registry->GetMaterialTags(), Texts{"U1"});
  EXPECT_EQ(d.ListText(), "");
  EXPECT_EQ(d.ListTags(), Texts{"U1"});
  used->DetachSection(FakeUser<SectionFlyweight>(0));
}

TEST_F(MaterialDefinitionTest, AMaterialRemovedElsewhereIsNoLongerCurrent) {
  Register(new ElasticFlyweight("S1", 1, 0.2));
  // Two dialogs work on the same registry. The first keeps S1 as its current material while the
  // second removes it, so the first has to learn of the removal or it would go on using a material
  // that is gone.
  M first;
  M second;
  first.ChooseClickTo(M::EditShow);
  first.ListChanged("S1");
  second.ChooseClickTo(M::Delete);
  second.ListChanged("S1");
  user.ScriptAnswers({true});
  second.Ok();
  ASSERT_TRUE(registry->IsEmpty());
  user.Reset();
  first.Ok();
  EXPECT_TRUE(user.entries.empty());  // no "Edit S1?"
}

TEST_F(MaterialDefinitionTest, NewMaterialsRecordTheNamedUnitPair) {
  UnitControlCenter* units = UnitControlCenter::Instance();
  // The units are changed before the dialog is made, because the unit pair is already looked up
  // during construction.
  units->SetForceUnit(std::make_unique<KNUnit>());
  units->SetLengthUnit(std::make_unique<mmUnit>());
  {
    M d;
    EXPECT_EQ(d.UnitPairName(), "kN-mm");
    Fill(d, 0, "S1", {"1", "0.2"});
    d.Ok();
    const MaterialFlyweight* s1 = registry->GetMaterial("S1");
    // The getters give a general unit type, so the cast is what tells which unit was recorded.
    EXPECT_NE(dynamic_cast<const KNUnit*>(s1->GetForceUnit()), nullptr);
    EXPECT_NE(dynamic_cast<const mmUnit*>(s1->GetLengthUnit()), nullptr);
    EXPECT_TRUE(user.Notices().empty());
  }
  units->SetForceUnit(std::make_unique<lbUnit>());
  units->SetLengthUnit(std::make_unique<mUnit>());
  user.Reset();
  M d;
  // Pounds with metres have no named pair, and making the dialog alone reports this twice.
  EXPECT_EQ(user.Notices(), Texts(2, "No this Unit type"));
  Fill(d, 0, "S2", {"1", "0.2"});
  d.Ok();
  // The count runs on from the two notices above, so adding the material brought exactly one more.
  EXPECT_EQ(user.Notices(), Texts(3, "No this Unit type"));
  const MaterialFlyweight* s2 = registry->GetMaterial("S2");
  // A pair without a name is reported but does not stop the Add: S2 is registered and records
  // pounds and metres as they are set.
  ASSERT_NE(s2, nullptr);
  EXPECT_NE(dynamic_cast<const lbUnit*>(s2->GetForceUnit()), nullptr);
  EXPECT_NE(dynamic_cast<const mUnit*>(s2->GetLengthUnit()), nullptr);
}

}  // namespace
