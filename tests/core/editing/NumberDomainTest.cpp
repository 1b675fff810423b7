// A field's domain says which numbers it holds and, for one outside, why
// not, in the words a refusal ends with.
#include <gtest/gtest.h>

#include <cmath>

#include "editing/NumberDomain.h"
#include "editing/TypedField.h"
#include "support/ModelFixture.h"

namespace {

TEST(NumberDomainTest, HoldsItsEdgesAndNamesWhatLiesOutside) {
  struct Case {
    NumberDomain domain;
    const char* words;
    double value;
    bool whole;
    const char* fault;
  };
  const Case cases[] = {
      {NumberDomain::Any(), "any number", -1e30, false, ""},
      {NumberDomain::AtLeast(0), "at least 0", 0, false, ""},
      {NumberDomain::AtLeast(0), "at least 0", -0.001, false, "is below 0."},
      {NumberDomain::Above(0), "above 0", 0, false, "is not above 0."},
      {NumberDomain::Above(0), "above 0", 1e-30, false, ""},
      {NumberDomain::Between(0, 1), "from 0 to 1", 1, false, ""},
      {NumberDomain::Between(0, 1), "from 0 to 1", 1.5, false, "is above 1."},
      {NumberDomain::Between(0, 1), "from 0 to 1", -0.5, false, "is below 0."},
      {NumberDomain::Below(1), "below 1", 1, false, "is not below 1."},
      {NumberDomain::Above(0).To(1, true), "above 0 and at most 1", 1, false, ""},
      {NumberDomain::AtLeast(0).To(1, false), "at least 0 and below 1", 1, false, "is not below 1."},
      {NumberDomain::Above(0), "above 0", -3, true, "is not a whole number above 0."},
      {NumberDomain::AtLeast(2), "at least 2", 1, true, "is not a whole number of at least 2."},
      {NumberDomain::Between(1, 10), "from 1 to 10", 11, true, "is not a whole number from 1 to 10."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    EXPECT_EQ(c.domain.Describe(), c.words);
    EXPECT_EQ(c.domain.Fault(c.value, c.whole), c.fault) << c.value;
    EXPECT_EQ(c.domain.Holds(c.value), std::string(c.fault).empty()) << c.value;
  }
  // No NaN is in any domain.
  EXPECT_FALSE(NumberDomain::AtLeast(0).Holds(std::nan("")));
}

class TypedFieldTest : public ModelFixture {};

// A field reads a number as typed or refuses it by name, the form first,
// then the domain with the words on what the field means; a field left as
// the dialog showed it is not read as typed.
TEST_F(TypedFieldTest, ReadsAsTypedOrRefusesByName) {
  const TypedField position("A Dialog", "Position", FieldKind::Single, NumberDomain::Between(0, 1),
                            "a fraction of the length");
  const TypedField steps("A Dialog", "Steps", FieldKind::Whole, NumberDomain::Above(0));
  float value = 7;
  EXPECT_EQ(position.Read(" 0.25 ", value), "");
  EXPECT_EQ(value, 0.25f);
  EXPECT_EQ(position.Read("1.5", value), "The Position \"1.5\" is above 1: a fraction of the length.");
  EXPECT_EQ(position.Read("1e-50", value),
            "The Position \"1e-50\" is too small: a number other than 0 must be at least 1.17549e-38 in size.");
  EXPECT_EQ(position.Read("-0.5", value, "Position of row 3"),
            "The Position of row 3 \"-0.5\" is below 0: a fraction of the length.");
  EXPECT_EQ(value, 0.25f);
  int count = 0;
  EXPECT_EQ(steps.Read("0", count), "The Steps \"0\" is not a whole number above 0.");
  EXPECT_EQ(steps.Read("2.5", count), "The Steps \"2.5\" is not a whole number.");
  EXPECT_EQ(steps.Read("12", count), "");
  EXPECT_EQ(count, 12);

  NumberField shown;
  shown.Show(3.0);  // as a dialog fills it from the model
  double real = 0;
  EXPECT_EQ(position.Read(shown, real), "");
  EXPECT_EQ(real, 3.0);
  shown.SetText("3");
  EXPECT_NE(position.Read(shown, real), "");

  EXPECT_FALSE(position.Take("2", value, "Invalid Value", 1, "Position of row 2"));
  ASSERT_EQ(user.entries.size(), 1u);
  EXPECT_EQ(user.entries[0].text,
            "Invalid Value: the Position of row 2 \"2\" is above 1: a fraction of the length.");
  EXPECT_EQ(user.entries[0].field, &position);
  EXPECT_EQ(user.entries[0].row, 1);
}

}  // namespace
