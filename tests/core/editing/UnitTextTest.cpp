/*
 * Checks the translation between unit texts such as "kN-m" and the force and length units held by
 * UnitControlCenter. Apply goes from text to units, Current from units to text, and a pair outside
 * the table is reported to the user in both directions. The units sit in a singleton, and the
 * tests count on starting from kgf and m.
 */
#include "editing/UnitText.h"

#include <gtest/gtest.h>

#include "EditingFixture.h"
#include "model/UnitControlCenter.h"

class UnitTextTest : public EditingFixture {
 protected:
  static std::string Force() { return UnitControlCenter::Instance()->GetForceUnit()->GetName(); }
  static std::string Length() { return UnitControlCenter::Instance()->GetLengthUnit()->GetName(); }
};

TEST_F(UnitTextTest, EveryTextOfTheTableAppliesItsPairInAnyCase) {
  struct Case {
    const char* text;
    const char* force;
    const char* length;
  } cases[] = {
      {"lb-in", "lb", "in"},   {"lb-ft", "lb", "ft"},   {"kip-in", "kip", "in"}, {"kip-ft", "kip", "ft"},
      {"KN-mm", "kN", "mm"},   {"kN-cm", "kN", "cm"},   {"KN-M", "kN", "m"},     {"Kgf-mm", "kgf", "mm"},
      {"kgf-cm", "kgf", "cm"}, {"KGF-M", "kgf", "m"},   {"N-mm", "N", "mm"},     {"N-cm", "N", "cm"},
      {"n-m", "N", "m"},       {"Ton-mm", "Ton", "mm"}, {"ton-cm", "Ton", "cm"}, {"Ton-m", "Ton", "m"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(UnitText::Apply(c.text)) << c.text;
    EXPECT_EQ(Force(), c.force) << c.text;
    EXPECT_EQ(Length(), c.length) << c.text;
  }
  EXPECT_TRUE(user.Notices().empty());
}

// "lb-mm" joins two known units that are no pair of the table, and "kgf-m " fails on its trailing
// blank, so the text is not trimmed.
TEST_F(UnitTextTest, UnknownTextIsReportedAndChangesNothing) {
  for (const char* text : {"lb-mm", "KN-INCH", "-", "", "kgf-m "}) {
    user.Reset();
    EXPECT_FALSE(UnitText::Apply(text)) << text;
    ASSERT_EQ(user.Notices().size(), 1u) << text;
    EXPECT_EQ(user.Notices()[0], "No this Unit type");
    EXPECT_EQ(Force(), "kgf");
    EXPECT_EQ(Length(), "m");
  }
}

// If the second call counted as a change, the previous units would become kN and cm.
TEST_F(UnitTextTest, ApplyingThePairInForceKeepsThePreviousUnits) {
  UnitText::Apply("kN-cm");
  UnitText::Apply("kN-cm");
  EXPECT_EQ(UnitControlCenter::Instance()->GetPreviousForceUnit().GetName(), "kgf");
  EXPECT_EQ(UnitControlCenter::Instance()->GetPreviousLengthUnit().GetName(), "m");
}

TEST_F(UnitTextTest, CurrentTextAndStatusText) {
  std::string text = "old";
  ASSERT_TRUE(UnitText::Current(text));
  EXPECT_EQ(text, "kgf-m");
  UnitControlCenter::Instance()->SetUnitsByName("KN", "M");
  ASSERT_TRUE(UnitText::Current(text));
  EXPECT_EQ(text, "kN-m");

  // This pair can be set by name although it has no text, so Current fails and leaves its argument
  // as it was.
  UnitControlCenter::Instance()->SetUnitsByName("lb", "mm");
  text = "kN-m";
  EXPECT_FALSE(UnitText::Current(text));
  EXPECT_EQ(text, "kN-m");
  ASSERT_EQ(user.Notices().size(), 1u);
  EXPECT_EQ(user.Notices()[0], "No this Unit type");

  // The text is passed through as given, without changing KN to kN.
  EXPECT_EQ(UnitText::StatusText("KN-M"), "units: KN-M   ");
}
