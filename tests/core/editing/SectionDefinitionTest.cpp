/*
 * Drives the section dialog's SectionDefinition directly, without a window, and checks what Apply
 * does to the section and material registries in its add, copy, modify and delete modes. A test
 * puts sections and materials into the registries, picks a mode with ChooseClickTo and a section
 * with ListChanged where one is needed, types through the Changed calls or FillSectionPage, and
 * calls Apply. Answers to Apply's questions have to be scripted before the call; the recorded
 * confirmations and notices are compared afterwards. The dialog and the tests share the two
 * registries, DefaultFactors and the unit control center, so the order in which these are set and
 * a D is created matters.
 */
#include "editing/SectionDefinition.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "model/UnitControlCenter.h"
#include "model/cmUnit.h"
#include "properties/BCSectionFlyweight.h"
#include "properties/BCSectionSecondFlyweight.h"
#include "properties/ElasticFlyweight.h"
#include "properties/FiberSectionFlyweight.h"
#include "properties/IShapeSectionFlyweight.h"
#include "properties/InteractionSurface.h"
#include "properties/InteractionSurfaceDB.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/PipeSectionFlyweight.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "support/ModelFixture.h"
#include "SectionPageTexts.h"

namespace {

using Texts = std::vector<std::string>;
using D = SectionDefinition;
using End = SectionDefinition::ApplyEnd;

// Page indices as PageAt, FieldChanged and SectionPages() take them, counted from 0, while the
// numbers on the tabs count from 1: index 10 is "11.Tee".
constexpr int kIShape = 3;
constexpr int kRect = 7;
constexpr int kPipe = 5;

// The registries are reached through their singletons, so what a helper adds is seen by the dialog
// at once. Nothing here deletes the objects it adds.
class SectionDefinitionTest : public ModelFixture {
 protected:
  // The section as it writes itself to a stream. Comparing this text covers tag, materials and
  // properties in one check.
  static std::string Written(const SectionFlyweight* s) {
    std::ostringstream os;
    s->Write(os);
    return os.str();
  }
  // Registers an elastic material in the units current at the call, so a test that changes units
  // should do so before it calls this.
  MaterialFlyweight* Material(const std::string& tag) {
    auto* m = new ElasticFlyweight(tag, 2.0e6, 0.3);
    m->SetUnits(UnitControlCenter::Instance()->GetForceUnit(), UnitControlCenter::Instance()->GetLengthUnit());
    MaterialFlyweightFactory::Instance()->AddMaterial(m);
    return m;
  }
  // Returns its argument as the base type, so a test that needs a dimension or a setter of the
  // derived class casts it back. What AddSection returns is ignored, so the tag should be free.
  SectionFlyweight* Section(SectionFlyweight* s) {
    sections->AddSection(s);
    return s;
  }
  // Adds on `page` through Apply in "Add New Section", answering OK.
  End Add(D& d) {
    // The answer has to be queued first because Apply asks for confirmation while it runs. No mode
    // is chosen here: a new D starts in "Add New Section", and a test that has clicked another
    // mode must not expect this to add a page's values as new.
    user.ScriptAnswers({true});
    return d.Apply();
  }
  // Fetched once, when the fixture is built, and still used after RestoreStartupState in the copy
  // test, so that call must leave the same instances in place.
  SectionFlyweightFactory* sections = SectionFlyweightFactory::Instance();
  MaterialFlyweightFactory* materials = MaterialFlyweightFactory::Instance();
};

TEST_F(SectionDefinitionTest, OpeningEmptyShowsTheOrdinaryTabsAndEndsEditAndDeleteWithoutATail) {
  // Set away from 1.0 before D exists, so that the check below proves that opening the dialog
  // resets the factors.
  sections->DefaultFactors.assign(8, 0.5);
  D d;
  EXPECT_TRUE(d.ListTags().empty());
  EXPECT_FALSE(d.ListEnabled());
  EXPECT_EQ(d.ActivePage(), 0);
  EXPECT_EQ(sections->DefaultFactors, std::vector<double>(8, 1.0));
  for (int i = 0; i < kSectionPageCount; ++i) EXPECT_EQ(d.PageAt(i).tabVisible, i < kOrdinaryPageCount) << i;
  EXPECT_STREQ(SectionPages()[0].tab, "1.BCSection");
  EXPECT_STREQ(SectionPages()[10].tab, "11.Tee");

  // Without a selection, Edit tells the user and Delete says nothing, yet both end Silent. No
  // answer is scripted, since neither gets as far as a question.
  d.ChooseClickTo(D::EditShow);
  EXPECT_EQ(d.Apply(), End::Silent);
  EXPECT_EQ(user.Notices(), Texts{"A Section must be selected!"});
  user.Reset();
  d.ChooseClickTo(D::Delete);
  EXPECT_EQ(d.Apply(), End::Silent);
  EXPECT_TRUE(user.entries.empty());
}

TEST_F(SectionDefinitionTest, EnteredSectionIsAddedTrimmedAndATakenTagOrMissingValueBuildsNothing) {
  Material("STEEL");
  D d;
  FillSectionPage(d, 0, " B1 ", {"1", "2", "3", "4", "5", "6", "7", "8"});
  d.MaterialChanged(0, 0, "STEEL");
  EXPECT_EQ(Add(d), End::Tail);
  EXPECT_EQ(user.Confirmations(), Texts{"Add New Section "});
  SectionFlyweight* b1 = sections->GetSection("B1");
  ASSERT_NE(b1, nullptr);
  EXPECT_EQ(Written(b1), "Section BCSection B1 STEEL 0 1 2 3 4 5 6 7 8 \n");
  EXPECT_EQ(d.ListTags(), Texts{"B1"});
  // A successful add empties the page's fields. The refusals below keep them, and that difference
  // is what lets the user correct an entry.
  EXPECT_EQ(SectionPageTexts(d, 0), Texts(8, ""));

  // The same tag again: nothing built, the tag named, the fields kept.
  user.Reset();
  FillSectionPage(d, 0, "B1", {"1", "2", "3", "4", "5", "6", "7", "8"});
  EXPECT_EQ(Add(d), End::Tail);
  EXPECT_EQ(user.Notices(), Texts{D::DuplicateAddText("B1")});
  EXPECT_EQ(sections->Count(), 1);
  EXPECT_EQ(d.PageAt(0).tag, "B1");
  EXPECT_EQ(SectionPageTexts(d, 0)[7], "8");

  // Avz empty.
  user.Reset();
  FillSectionPage(d, 0, "B2", {"1", "2", "3", "4", "5", "6", "7", ""});
  Add(d);
  EXPECT_EQ(user.Notices(), Texts{"Please define a section completely! The Avz is empty."});
  EXPECT_EQ(sections->Count(), 1);
  EXPECT_EQ(d.PageAt(0).tag, "B2");
}

TEST_F(SectionDefinitionTest, CopyTagsTakeTheFirstFreeNumberAndASteelCopyCarriesTheFactors) {
  struct Case {
    Texts existing;
    std::string source, expected;
  };
  // The suffix is the first free number, not one past the highest: with B and B_2 taken, the copy
  // is B_1. It is appended to the whole source tag, so B_1 gives B_1_1 and not B_2.
  for (const Case& c : std::vector<Case>{{{"B", "B_1", "B_2"}, "B", "B_3"},
                                         {{"B", "B_2"}, "B", "B_1"},
                                         {{"B_1"}, "B_1", "B_1_1"}}) {
    // Clears the registry between cases; tags left from the case before would change which number
    // is free.
    RestoreStartupState();
    for (const std::string& tag : c.existing) Section(new BCSectionFlyweight(tag, 1, 1, 1, 1, 1, 1, 1, 1));
    D d;
    d.ChooseClickTo(D::AddCopy);
    EXPECT_TRUE(d.ListChanged(c.source));
    EXPECT_EQ(d.PageAt(0).tag, c.expected) << c.source;
    // In copy mode the source only fills the page and does not stay selected, so Apply cannot
    // write into it.
    EXPECT_EQ(d.Selected(), nullptr);
    // Entered pages leave the default factors alone.
    EXPECT_EQ(sections->DefaultFactors, std::vector<double>(8, 1.0));
  }

  RestoreStartupState();
  SectionFlyweight* w1 = Section(new IShapeSectionFlyweight("W1", 10, 6, 2, 0.5, 4, 1));
  // Values other than the default 1.0, so that a copy built with the default factors would fail
  // the last check.
  w1->Factors = {1, 0.5, 0.5, 1, 1, 1, 0.8, 0.8};
  Section(new IShapeSectionFlyweight("W1_1", 10, 6, 2, 0.5, 4, 1));
  D d;
  d.ChooseClickTo(D::AddCopy);
  d.ListChanged("W1");
  EXPECT_EQ(d.PageAt(kIShape).tag, "W1_2");
  EXPECT_EQ(d.ActivePage(), kIShape);
  for (int i = 0; i < kSectionPageCount; ++i) EXPECT_EQ(d.PageAt(i).tabVisible, i == kIShape);

  // Cancel: nothing added, none selected.
  user.ScriptAnswers({false});
  EXPECT_EQ(d.Apply(), End::Tail);
  EXPECT_EQ(sections->Count(), 2);
  EXPECT_EQ(d.Selected(), nullptr);

  // Apply is called again without choosing W1 anew: Cancel has to leave the filled page, its tag
  // W1_2 and the source's factors ready for a second try.
  user.ScriptAnswers({true});
  d.Apply();
  SectionFlyweight* copy = sections->GetSection("W1_2");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Factors, w1->Factors);
}

TEST_F(SectionDefinitionTest, RectangleTakesTheDefaultFactorsAndAModeClickRestoresThem) {
  D d;
  // Has to follow the creation of D, because opening resets the factors to 1.0.
  sections->DefaultFactors[1] = 0.5;
  FillSectionPage(d, kRect, "R1", {"9", "5"});
  Add(d);
  SectionFlyweight* r1 = sections->GetSection("R1");
  ASSERT_NE(r1, nullptr);
  const std::string written = Written(r1);
  // For 9 by 5 the area is 45 and the first inertia is 5*9^3/12 = 303.75, written as 151.875
  // because factor 1 is 0.5. The other inertia, 9*5^3/12 = 93.75, and the modulus 5*9^2/6 = 67.5
  // are not reduced.
  EXPECT_NE(written.find("Section  BCSection03 R1 0 0 0 0 0 0 0 0 0 0 45 151.875 93.75 244.782 67.5 37.5 37.5 37.5 \n"),
            std::string::npos)
      << written;
  EXPECT_EQ(r1->Color, (std::array<float, 3>{1.0f, 0.0f, 1.0f}));
  d.ChooseClickTo(D::AddNew);
  EXPECT_EQ(sections->DefaultFactors, std::vector<double>(8, 1.0));
}

// Dimensions typed with more digits than a file keeps are held as the file
// keeps them, so that the properties written with them are the ones a
// reading of the saved file computes again.
TEST_F(SectionDefinitionTest, ShapeDimensionsAreHeldAsAFileKeepsThem) {
  D d;
  FillSectionPage(d, kRect, "R1", {"0.123456789", "0.0555555555"});
  Add(d);
  auto* r1 = dynamic_cast<RectSectionFlyweight*>(sections->GetSection("R1"));
  ASSERT_NE(r1, nullptr);
  // Six significant digits, the default precision of a stream: 0.123456789 becomes 0.123457 and
  // 0.0555555555 becomes 0.0555556. The properties are compared exactly, so the rounding has to
  // come before they are computed; rounding only on writing would fail here.
  const RectSectionFlyweight kept("R2", 0.123457, 0.0555556);
  EXPECT_EQ(r1->Properties, kept.Properties);
}

TEST_F(SectionDefinitionTest, SectionsGetTheUnitOfTheOpening) {
  UnitControlCenter::Instance()->SetUnitsByName("kgf", "cm");
  D d;
  EXPECT_EQ(d.UnitName(), "cm");
  // Changed while the dialog is open. The section must still get cm, the unit its numbers were
  // typed in, so the dialog has to keep the unit it found on opening.
  UnitControlCenter::Instance()->SetUnitsByName("kgf", "m");
  FillSectionPage(d, kPipe, "P1", {"10", "1"});
  Add(d);
  ASSERT_NE(sections->GetSection("P1"), nullptr);
  EXPECT_EQ(sections->GetSection("P1")->GetLengthUnit()->GetName(), "cm");
}

TEST_F(SectionDefinitionTest, SteelAddWithATakenTagBuildsNothingAndKeepsItsMaterialsFree) {
  Material("M1");
  SectionFlyweight* old = Section(new IShapeSectionFlyweight("W1", 10, 6, 2, 0.5, 4, 1));
  D d;
  FillSectionPage(d, kIShape, "W1", {"1", "2", "3", "4", "5", "6"});
  d.MaterialChanged(kIShape, 0, "M1");
  Add(d);
  EXPECT_EQ(user.Notices(), Texts{D::DuplicateAddText("W1")});
  EXPECT_EQ(sections->Count(), 1);
  EXPECT_EQ(sections->GetSection("W1"), old);
  EXPECT_EQ(d.PageAt(kIShape).tag, "W1");
  EXPECT_EQ(d.PageAt(kIShape).materials[0], "M1");
  EXPECT_EQ(SectionPageTexts(d, kIShape), (Texts{"1", "2", "3", "4", "5", "6"}));
  // The removal has to succeed: a refused Apply must not leave M1 with a user, which it would have
  // if a section had been built and linked before the tag was checked.
  EXPECT_TRUE(materials->RemoveMaterial(materials->GetMaterial("M1")));

  // Tags refused before anything is built, the fields kept.
  struct Case {
    std::string tag;
    Texts notices;
  };
  // A tag of blanks counts as no input. "Undefined!" is refused because the material and surface
  // boxes show that same word for an empty slot.
  for (const Case& c : std::vector<Case>{{"   ", {"Input error!"}}, {"Undefined!", {"Invalid Tag!"}}}) {
    user.Reset();
    FillSectionPage(d, kIShape, c.tag, {"1", "2", "3", "4", "5", "6"});
    Add(d);
    EXPECT_EQ(user.Notices(), c.notices) << c.tag;
    EXPECT_EQ(sections->Count(), 1);
    EXPECT_EQ(SectionPageTexts(d, kIShape)[0], "1");
  }
}

TEST_F(SectionDefinitionTest, ModifyRefusesBadTagsAndChangesNothingOnANumberThatDoesNotConvert) {
  Material("M1");
  Material("M2");
  SectionFlyweight* w1 = Section(new IShapeSectionFlyweight("W1", 10, 6, 2, 0.5, 4, 1));
  Section(new IShapeSectionFlyweight("W2", 10, 6, 2, 0.5, 4, 1));
  w1->SetMaterialMzI(materials->GetMaterial("M1"));
  D d;
  d.ChooseClickTo(D::EditShow);
  EXPECT_TRUE(d.ListChanged("W1"));
  EXPECT_EQ(d.Selected(), w1);
  EXPECT_EQ(d.PageAt(kIShape).materials[0], "M1");
  EXPECT_EQ(d.PageAt(kIShape).materials[1], "Undefined!");
  EXPECT_EQ(d.PageAt(kIShape).surface, "Undefined!");
  // Numbers loaded from a section show a trailing point when they are whole, "10." and not "10",
  // unlike the text a user types.
  EXPECT_EQ(SectionPageTexts(d, kIShape), (Texts{"10.", "6.", "2.", "0.5", "4.", "1."}));

  // "Undefined!" is reported twice, first as invalid and then as a duplicate, and the order of the
  // notices is part of the check.
  const struct {
    std::string tag;
    Texts notices;
  } refused[] = {{"W2", {"Duplicate Section Tag!"}},
                 {"Undefined!", {"Invalid Tag!", "Duplicate Section Tag!"}},
                 {"W 2", {"Invalid Tag!"}},
                 {"", {"A Section Tag must be entered!"}}};
  for (const auto& c : refused) {
    user.Reset();
    // W1 is chosen anew in each round, so that the page starts from the section's own values. M2
    // is then put into a box to expose a Modify that links materials before it has accepted the
    // tag.
    d.ListChanged("W1");
    d.TagChanged(kIShape, c.tag);
    d.MaterialChanged(kIShape, 0, "M2");
    user.ScriptAnswers({true});
    EXPECT_EQ(d.Apply(), End::Tail) << c.tag;
    // The question names the old tag and is asked even though the new tag is then refused.
    EXPECT_EQ(user.Confirmations(), Texts{"Modify W1?"});
    EXPECT_EQ(user.Notices(), c.notices) << c.tag;
    EXPECT_EQ(w1->GetTag(), "W1");
    EXPECT_EQ(w1->GetMaterialMzI(), materials->GetMaterial("M1"));
  }

  // "abc" in t2b with a new tag: nothing changed, no tail.
  user.Reset();
  w1->Color = {0, 0, 1};
  d.ListChanged("W1");
  d.TagChanged(kIShape, "W9");
  d.MaterialChanged(kIShape, 0, "M2");
  // The tag and the material typed above are both valid, so only this number can stop the Modify.
  // All numbers must therefore be converted before the tag, a material or the colour is written to
  // the section.
  d.FieldChanged(kIShape, 4, "abc");
  user.ScriptAnswers({true});
  EXPECT_EQ(d.Apply(), End::ConversionFailed);
  EXPECT_EQ(user.Notices(), Texts{"Input error! The Bottom Flange Width (t2b) \"abc\" is not a number."});
  EXPECT_EQ(w1->GetTag(), "W1");
  EXPECT_EQ(w1->GetMaterialMzI(), materials->GetMaterial("M1"));
  EXPECT_EQ(static_cast<IShapeSectionFlyweight*>(w1)->t2b, 4);
  EXPECT_EQ(w1->Color, (std::array<float, 3>{0, 0, 1}));

  // A good modify renames, relinks, empties cleared slots and recomputes.
  user.Reset();
  d.ListChanged("W1");
  d.TagChanged(kIShape, "W9");
  d.MaterialChanged(kIShape, 0, "");
  d.MaterialChanged(kIShape, 1, "M2");
  d.FieldChanged(kIShape, 0, "20");
  user.ScriptAnswers({true});
  EXPECT_EQ(d.Apply(), End::Tail);
  EXPECT_EQ(sections->GetSection("W9"), w1);
  EXPECT_EQ(w1->GetMaterialMzI(), nullptr);
  EXPECT_EQ(w1->GetMaterialMzJ(), materials->GetMaterial("M2"));
  EXPECT_EQ(static_cast<IShapeSectionFlyweight*>(w1)->t3, 20);
  // The renamed section keeps its place in the list: W9 stands where W1 stood, ahead of W2.
  EXPECT_EQ(d.ListTags(), (Texts{"W9", "W2"}));
  EXPECT_EQ(d.Selected(), nullptr);
}

TEST_F(SectionDefinitionTest, MatPTFillsOnlyTheEmptyCombosAndEnteredPagesKeepOrEmptySlots) {
  MaterialFlyweight* m1 = Material("M1");
  D d;
  // M2 is not registered in this test. A box with text in it counts as filled whether or not the
  // text names a material, so the fill from box 8 passes it by.
  d.MaterialChanged(kIShape, 4, "M2");
  d.MaterialChanged(kIShape, 8, "M1");
  Texts expected(9, "M1");
  expected[4] = "M2";
  EXPECT_EQ(d.PageAt(kIShape).materials, expected);
  // Emptying Mat-P-T does not empty the boxes it filled.
  d.MaterialChanged(kIShape, 8, "");
  expected[8] = "";
  EXPECT_EQ(d.PageAt(kIShape).materials, expected);
  // Page 1 has no fill.
  d.MaterialChanged(1, 4, "M1");
  EXPECT_EQ(d.PageAt(1).materials, (Texts{"", "", "", "", "M1"}));

  // Page 1: a cleared combo keeps its slot, "Undefined!" empties it.
  auto* s = static_cast<BCSectionSecondFlyweight*>(Section(new BCSectionSecondFlyweight("S", 1, 1, 1, 1, 1, 1, 1, 1)));
  s->SetMaterialMz(m1);
  s->SetMaterialMy(m1);
  d.ChooseClickTo(D::EditShow);
  d.ListChanged("S");
  EXPECT_EQ(d.ActivePage(), 1);
  // Page 1 differs here from the I-shape page, where Modify empties the slot of a cleared box.
  d.MaterialChanged(1, 0, "");
  d.MaterialChanged(1, 1, "Undefined!");
  user.ScriptAnswers({true});
  d.Apply();
  EXPECT_EQ(s->GetMaterialMz(), m1);
  EXPECT_EQ(s->GetMaterialMy(), nullptr);
}

// A tag typed into "Mat-P-T" key by key passes on nothing until it names a
// material; the boxes it filled follow a longer tag that names another,
// and a box the user changed keeps what the user gave it.
TEST_F(SectionDefinitionTest, MatPTPassesOnOnlyAWholeMaterialName) {
  Material("ST");
  Material("STEEL");
  D d;
  // Sends each prefix as a change of its own, as the combo does while the user types: "ST" arrives
  // as "S" and then "ST".
  const auto typeKeys = [&](int slot, const std::string& tag) {
    for (std::size_t n = 1; n <= tag.size(); ++n) d.MaterialChanged(kIShape, slot, tag.substr(0, n));
  };
  d.MaterialChanged(kIShape, 8, "S");
  EXPECT_EQ(d.PageAt(kIShape).materials, (Texts{"", "", "", "", "", "", "", "", "S"}));
  typeKeys(8, "ST");
  Texts expected(9, "ST");
  EXPECT_EQ(d.PageAt(kIShape).materials, expected);
  // The user's own choice in Mat-Vy-i stays; the filled boxes follow.
  typeKeys(4, "STEEL");
  // On the way to "STEEL" the text passes through "ST", which is also a material, so the filled
  // boxes take ST first and have to move on to STEEL.
  d.MaterialChanged(kIShape, 8, "");
  typeKeys(8, "STEEL");
  expected = Texts(9, "STEEL");
  EXPECT_EQ(d.PageAt(kIShape).materials, expected);
  d.MaterialChanged(kIShape, 4, "ST");
  // "STE" names nothing and changes no other box; "ST" then moves the filled ones.
  d.MaterialChanged(kIShape, 8, "STE");
  d.MaterialChanged(kIShape, 8, "ST");
  expected = Texts(9, "ST");
  EXPECT_EQ(d.PageAt(kIShape).materials, expected);
  typeKeys(8, "STEEL");
  expected = Texts(9, "STEEL");
  // Box 4 held "ST" just as the filled boxes did, yet it stays. What counts is who last set a box,
  // not whether its text equals the filled one.
  expected[4] = "ST";
  EXPECT_EQ(d.PageAt(kIShape).materials, expected);
  // "Undefined!" names no material.
  D fresh;
  fresh.MaterialChanged(kIShape, 8, "Undefined!");
  EXPECT_EQ(fresh.PageAt(kIShape).materials, (Texts{"", "", "", "", "", "", "", "", "Undefined!"}));
}

TEST_F(SectionDefinitionTest, DeleteRefusesAUsedSectionAndRemovesUnusedMaterialsOnlyWhenAsked) {
  MaterialFlyweight* m1 = Material("M1");
  MaterialFlyweight* m2 = Material("M2");
  SectionFlyweight* used = Section(new RectSectionFlyweight("U", 1, 1));
  used->SetMaterialMzI(m1);
  int dummy = 0;
  auto* element = reinterpret_cast<LineElement*>(&dummy);
  used->AttachLineElement(element);
  D d;
  d.ChooseClickTo(D::Delete);
  d.ListChanged("U");
  // Both questions are asked although the section is in use, so two answers are needed even for
  // the refusal. The OK to the second must not unlink or delete M1.
  user.ScriptAnswers({true, true});
  EXPECT_EQ(d.Apply(), End::Tail);
  EXPECT_EQ(user.Confirmations(), (Texts{"Delete U?", "Do you want to delete its materials?"}));
  EXPECT_EQ(user.Notices(), Texts{"This section has been assigned to some elements!"});
  EXPECT_EQ(sections->GetSection("U"), used);
  EXPECT_EQ(used->GetMaterialMzI(), m1);
  used->DetachLineElement(element);

  // Unused, Cancel on materials: the section goes, its materials stay.
  user.Reset();
  d.ListChanged("U");
  user.ScriptAnswers({true, false});
  d.Apply();
  EXPECT_EQ(sections->GetSection("U"), nullptr);
  EXPECT_EQ(materials->GetMaterial("M1"), m1);

  // OK on materials: the unused ones leave the registry.
  SectionFlyweight* a = Section(new RectSectionFlyweight("A", 1, 1));
  SectionFlyweight* b = Section(new RectSectionFlyweight("B", 1, 1));
  // M1 is used by A alone and M2 by A and B, so deleting A with its materials may remove M1 but
  // has to leave M2 for B. The pointer m1 must not be used after that Apply.
  a->SetMaterialMzI(m1);
  a->SetMaterialPT(m2);
  b->SetMaterialPT(m2);
  // A and B went straight into the registry, not through the dialog, so its list has to be filled
  // again before A can be chosen.
  d.FillSectionList();
  d.ListChanged("A");
  user.ScriptAnswers({true, true});
  d.Apply();
  EXPECT_EQ(sections->GetSection("A"), nullptr);
  EXPECT_EQ(materials->GetMaterial("M1"), nullptr);
  EXPECT_EQ(materials->GetMaterial("M2"), m2);
  EXPECT_EQ(d.ListText(), "");
}

TEST_F(SectionDefinitionTest, ColourRoundsThroughTheSwatchAndAFiberSectionIsUndefined) {
  SectionFlyweight* r = Section(new RectSectionFlyweight("R", 1, 1));
  r->Color = {0.5f, 1.0f, 0.0f};
  D d;
  d.ChooseClickTo(D::EditShow);
  d.ListChanged("R");
  d.SetColorBytes(d.ColorBytes());  // the colour dialog cancelled
  // The swatch holds whole bytes and cuts off the fraction: 0.5*255 = 127.5 becomes 127, and
  // 127/255 = 0.498039. Even a cancelled colour dialog therefore shifts such a colour, while 0 and
  // 1 come back exactly.
  EXPECT_NEAR(d.Color()[0], 0.498039f, 1e-6);
  EXPECT_EQ(d.Color()[1], 1.0f);
  EXPECT_EQ(d.Color()[2], 0.0f);

  SectionFlyweight* fiber = Section(new FiberSectionFlyweight("F", 1, 2, 3));
  fiber->Color = {0.25f, 0.5f, 0.75f};
  d.ChooseClickTo(D::EditShow);
  user.Reset();
  EXPECT_TRUE(d.ListChanged("F"));
  EXPECT_EQ(user.Notices(), Texts{"Undefined Type!"});
  // Compared exactly, since this colour has not gone through bytes. A section without a page of
  // its own still shows its colour, and page 0 is active though it does not describe it.
  EXPECT_EQ(d.Color(), fiber->Color);
  EXPECT_EQ(d.ActivePage(), 0);
  // Apply runs no page on it: "Undefined Type!" again, nothing changed.
  const std::string before = Written(fiber);
  // Typed into page 0, which is the active one. If Apply ran that page on the fiber section, the
  // new tag would show in its written text.
  d.TagChanged(0, "G");
  user.Reset();
  user.ScriptAnswers({true});
  EXPECT_EQ(d.Apply(), End::Tail);
  EXPECT_EQ(user.Notices(), Texts{"Undefined Type!"});
  EXPECT_EQ(Written(fiber), before);
}

TEST_F(SectionDefinitionTest, PreviewRulesAndDimensionReading) {
  D d;
  // The I-shape page redraws only for a number other than 0, pages 4 and 9 redraw even for empty
  // or unreadable text, and page 0 does not redraw even for a good number.
  EXPECT_FALSE(d.FieldRedraws(kIShape, "0"));
  EXPECT_FALSE(d.FieldRedraws(kIShape, "abc"));
  EXPECT_FALSE(d.FieldRedraws(kIShape, ""));
  EXPECT_TRUE(d.FieldRedraws(kIShape, "2"));
  EXPECT_TRUE(d.FieldRedraws(4, ""));
  EXPECT_TRUE(d.FieldRedraws(9, "x"));
  EXPECT_FALSE(d.FieldRedraws(0, "3"));

  FillSectionPage(d, kIShape, "", {"10", "6", "x", "0.5", "4", "1"});
  EXPECT_FALSE(d.ReadPreviewDimensions());
  EXPECT_EQ(d.Dimensions()[PreviewDimension::t3], 10);
  EXPECT_EQ(d.Dimensions()[PreviewDimension::t2], 6);
  // Reading stops at the first field that does not convert. The "x" is in the third field, so tw
  // stays 0 although 0.5 is typed in the fourth, while t3 and t2 before it are already read.
  // Callers must look at the result before they use the dimensions.
  EXPECT_EQ(d.Dimensions()[PreviewDimension::tw], 0);
  d.FieldChanged(kIShape, 2, "2");
  EXPECT_TRUE(d.ReadPreviewDimensions());
  EXPECT_EQ(d.Dimensions()[PreviewDimension::tfb], 1);
}

}  // namespace
