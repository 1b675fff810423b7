/*
 * Checks the table with which steel and concrete interaction surfaces are added, edited and
 * deleted. Text goes in row by row through ValueChanged, TypeChanged picks the kind, and
 * ListChanged loads a stored surface into the table. Ok then applies the action to the surface
 * store or reports one notice. The tests compare both sides, the table and the store, since a
 * refusal must leave the stored surface as it was.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/properties/SectionTestSupport.h"
#include "editing/InteractionSurfaceDefinition.h"
#include "properties/ConcreteInteractionSurface.h"
#include "properties/SteelInteractionSurface.h"
#include "support/FakeUser.h"

namespace {

using Texts = std::vector<std::string>;
using S = InteractionSurfaceDefinition;
using Action = S::Action;

class InteractionSurfaceDefinitionTest : public SectionFixture {
 protected:
  // Types the eleven values of the table.
  static void Type(S& d, const Texts& rows) {
    // The rows are indexed without a check, so each list passed in needs kRowCount entries, even
    // where the texts are empty.
    for (int r = 0; r < S::kRowCount; ++r) d.ValueChanged(r, rows[r]);
  }
  static Texts Values(const S& d) {
    Texts v;
    for (int r = 0; r < S::kRowCount; ++r) v.push_back(d.Value(r));
    return v;
  }
  static Texts Keys(const S& d) {
    Texts k;
    for (int r = 0; r < S::kRowCount; ++r) k.push_back(d.Key(r));
    return k;
  }
  // A missing surface gives a text that no written surface equals, so the comparison fails instead
  // of reading through null.
  static std::string Line(const InteractionSurface* s) {
    if (!s) return "(none)";
    std::ostringstream os;
    s->Write(os);
    return os.str();
  }
  const Texts scol{"SCOL", "1", "0.15", "-1", "0.15", "1", "0.4", "-1", "0.4", "2", "2"};
};

TEST_F(InteractionSurfaceDefinitionTest, AddsASteelSurfaceAndEmptiesTheTable) {
  S d;
  EXPECT_EQ(Keys(d), (Texts{"Tag", "pMA", "pPA", "pMB", "pPB", "pME", "pPE", "pMF", "pPF", "Alpha1", "Alpha2"}));
  EXPECT_EQ(Values(d), Texts(11, ""));
  Type(d, scol);
  d.Ok(Action::Add);
  EXPECT_TRUE(user.Notices().empty());
  EXPECT_EQ(Line(surfaces->GetSurface("SCOL")), "InteractionSurface  Steel  SCOL  1  0.15  -1  0.15  1  0.4  -1  0.4  2  2\n");
  EXPECT_EQ(d.ListNames(), Texts{"SCOL"});
  EXPECT_EQ(d.ListText(), "SCOL");
  EXPECT_EQ(Values(d), Texts(11, ""));

  // The table is empty now: a second Add has no name.
  d.Ok(Action::Add);
  EXPECT_EQ(user.Notices(), Texts{"Input Error!"});
}

// SCOL is stored first, so the count must stay at 1 through all the refusals. A repeated name is
// refused for both kinds, but with different words. Each case types all eleven rows again, which
// clears what the refused one before it left in the table.
TEST_F(InteractionSurfaceDefinitionTest, AddRefusals) {
  S d;
  Type(d, scol);
  d.Ok(Action::Add);
  struct Case {
    int type;
    Texts rows;
    Texts notices;
  };
  const std::vector<Case> cases = {
      {S::kSteel, scol, {"Add to DataBase failed"}},
      {S::kRC, scol, {"Duplicate Interaction Surface!"}},
      {S::kSteel, {"S2", "1", "x", "", "", "", "", "", "", "", ""}, {"Please define a section completely!"}},
      {S::kRC, {"S2", "1", "1", "1", "1", "1", "1", "1", "1", "1", ""}, {"Please define a section completely!"}},
      {S::kSteel, {"my surf", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"}, {"Invalid Tag!"}},
      {S::kRC, {"Undefined!", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"}, {"Invalid Tag!"}},
  };
  for (const Case& c : cases) {
    user.Reset();
    d.TypeChanged(c.type);
    Type(d, c.rows);
    d.Ok(Action::Add);
    EXPECT_EQ(user.Notices(), c.notices) << c.rows[0];
    EXPECT_EQ(surfaces->Count(), 1) << c.rows[0];
  }
}

TEST_F(InteractionSurfaceDefinitionTest, TypeRelabelsRowsAndKeepsValues) {
  S d;
  Type(d, {"RC1", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
  d.TypeChanged(S::kRC);
  EXPECT_EQ(Keys(d)[5], "pMC");
  // Rows 5 and 8 were pME and pPF for steel. Only the labels change with the kind; the typed 5
  // stays in its row.
  EXPECT_EQ(Keys(d)[8], "pPD");
  EXPECT_EQ(d.Value(5), "5");
  d.Ok(Action::Add);
  // The cast shows that the kind chosen last decides the class that is built. Row 0 is the name,
  // so the number in row r ends up in coefficients[r - 1].
  auto* rc = dynamic_cast<ConcreteInteractionSurface*>(surfaces->GetSurface("RC1"));
  ASSERT_NE(rc, nullptr);
  EXPECT_EQ(rc->coefficients, (std::array<double, 10>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

  // Choosing a surface shows its kind.
  d.TypeChanged(S::kSteel);
  // The table is switched to steel beforehand so that the return to the concrete kind can only
  // come from the chosen surface.
  d.ListChanged("RC1");
  EXPECT_EQ(d.TypeIndex(), S::kRC);
  EXPECT_EQ(d.Value(0), "RC1");
  EXPECT_EQ(d.Value(10), "10.");
  // A partial name leaves the table as it was.
  d.ListChanged("RC");
  EXPECT_EQ(d.Value(0), "RC1");
}

TEST_F(InteractionSurfaceDefinitionTest, EditKeepsShownValuesAndRefusesWithoutChanging) {
  auto* s = new SteelInteractionSurface("S1", 1.23456, 0.15, -1, 0.15, 1, 0.4, -1, 0.4, 2, 2);
  ASSERT_TRUE(surfaces->AddSurface(s));
  ASSERT_TRUE(surfaces->AddSurface(new SteelInteractionSurface("S2", 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)));
  const auto original = s->coefficients;
  S d;
  d.ListChanged("S1");
  EXPECT_EQ(d.Value(1), "1.235");
  // The table shows 1.23456 as 1.235. An Edit with nothing retyped must keep the stored number and
  // not write the rounded text back.
  d.Ok(Action::Edit);
  EXPECT_EQ(s->coefficients, original);
  EXPECT_EQ(d.Current(), nullptr);

  struct Case {
    int row;
    std::string text;
    int type;
    Texts notices;
  };
  const std::vector<Case> cases = {
      {0, "", S::kSteel, {"Input Error!"}},
      {0, "S2", S::kSteel, {"Add to DataBase failed"}},
      {0, "my surf", S::kSteel, {"Invalid Tag!"}},
      {1, "x", S::kSteel, {"Please define a section completely!"}},
      {1, "9", S::kRC, {"Input Error!"}},
  };
  for (const Case& c : cases) {
    user.Reset();
    d.ListChanged("S1");
    // A valid new name goes in first, so a case that fails on a number or on the kind also shows
    // that the name was not changed on its own. Cases for row 0 overwrite it.
    d.ValueChanged(0, "S9");
    d.ValueChanged(c.row, c.text);
    d.TypeChanged(c.type);
    d.Ok(Action::Edit);
    EXPECT_EQ(user.Notices(), c.notices) << c.text;
    EXPECT_EQ(s->GetName(), "S1") << c.text;
    EXPECT_EQ(s->coefficients, original) << c.text;
    // A refused Edit keeps the surface selected, so the user can correct the entry; a successful
    // one clears the selection, as checked above.
    EXPECT_EQ(d.Current(), s) << c.text;
  }

  // A good Edit renames; the List keeps the old name until it is refilled.
  user.Reset();
  d.ListChanged("S1");
  d.ValueChanged(0, "S3");
  d.ValueChanged(2, "0.5");
  d.Ok(Action::Edit);
  EXPECT_TRUE(user.Notices().empty());
  EXPECT_EQ(surfaces->GetSurface("S3"), s);
  EXPECT_EQ(s->coefficients[1], 0.5);
  EXPECT_EQ(d.ListNames(), (Texts{"S1", "S2"}));
}

TEST_F(InteractionSurfaceDefinitionTest, DeleteLooksUpTheListText) {
  auto* s = new SteelInteractionSurface("S1", 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);
  ASSERT_TRUE(surfaces->AddSurface(s));
  S d;
  d.ListChanged("nothing");
  d.Ok(Action::Delete);
  // An attached section counts as an observer and blocks the deletion. The same fake section is
  // detached further down, after which the list text, still S1, is enough for Delete to succeed.
  s->AttachSection(FakeUser<SectionFlyweight>(0));
  d.ListChanged("S1");
  d.Ok(Action::Delete);
  EXPECT_EQ(user.Notices(), (Texts{"The Interaction doesn't exsist!", "It has observers!"}));
  EXPECT_EQ(surfaces->Count(), 1);

  s->DetachSection(FakeUser<SectionFlyweight>(0));
  d.Ok(Action::Delete);
  EXPECT_EQ(surfaces->Count(), 0);
  EXPECT_TRUE(d.ListNames().empty());
  EXPECT_EQ(d.ListText(), "");
  EXPECT_EQ(Values(d), Texts(11, ""));
  // The removed surface can be edited no more.
  d.ValueChanged(0, "S1");
  d.Ok(Action::Edit);
  EXPECT_EQ(s->GetName(), "S1");
}

}  // namespace
