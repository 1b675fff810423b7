#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "EditingFixture.h"
#include "editing/GridDefinition.h"
#include "model/GridDB.h"

namespace {

// A text typed into one field of the start texts, and the notice that
// refuses it.
struct Refusal {
  std::string GridDefinitionTexts::*field;
  const char* typed;
  const char* notice;
};

class GridDefinitionTest : public EditingFixture {
 protected:
  void SetUp() override {
    EditingFixture::SetUp();
    GridDB::Instance()->Clear();
  }
  // Each of `cases` typed alone into the start texts is refused by its
  // notice and builds nothing.
  void ExpectEachRefused(std::span<const Refusal> cases) {
    for (const Refusal& c : cases) {
      SCOPED_TRACE(c.typed);
      user.Reset();
      GridDefinitionTexts typed = texts;
      typed.*c.field = c.typed;
      EXPECT_FALSE(DefineGrid(typed));
      EXPECT_EQ(user.Notices(), std::vector<std::string>{c.notice});
      EXPECT_TRUE(GridDB::Instance()->IsEmpty());
    }
  }
  // The new-model dialog's start texts.
  GridDefinitionTexts texts{"8", "6", "3", "6", "13", "5", "3.8"};
};

}  // namespace

// The grid store keeps every line as a float. A spacing or height a float
// cannot hold, or one whose farthest line it cannot, is refused by the
// field's name and nothing is built; a nonzero one a float holds only as 0
// would stack the lines and is refused too.
TEST_F(GridDefinitionTest, LengthsAndFarthestLinesBeyondAFloatAreRefusedByTheFieldsName) {
  const Refusal cases[] = {
      {&GridDefinitionTexts::xSpacing, "1e39",
       "The Spacing in X Direction \"1e39\" is too large: at most 3.40282e+38."},
      {&GridDefinitionTexts::xSpacing, "3e38",
       "The Spacing in X Direction \"3e38\" times 6 bays is too large: at most 3.40282e+38."},
      {&GridDefinitionTexts::zSpacing, "1e308",
       "The Spacing in Z Direction \"1e308\" is too large: at most 3.40282e+38."},
      {&GridDefinitionTexts::zSpacing, "2e38",
       "The Spacing in Z Direction \"2e38\" times 3 bays is too large: at most 3.40282e+38."},
      {&GridDefinitionTexts::bottomStoryHeight, "1e400", "The Bottom Story Height \"1e400\" is too large to hold."},
      {&GridDefinitionTexts::generalStoryHeight, "3.5e38",
       "The General Story Height \"3.5e38\" is too large: at most 3.40282e+38."},
      {&GridDefinitionTexts::generalStoryHeight, "1e38",
       "The General Story Height \"1e38\" over 8 stories on a bottom story of 5 is too large: at most 3.40282e+38."},
      {&GridDefinitionTexts::xSpacing, "1e-50",
       "The Spacing in X Direction \"1e-50\" is too small: a number other than 0 must be at least "
       "1.17549e-38 in size."},
      {&GridDefinitionTexts::bottomStoryHeight, "-1e-46",
       "The Bottom Story Height \"-1e-46\" is too small: a number other than 0 must be at least "
       "1.17549e-38 in size."},
      {&GridDefinitionTexts::zSpacing, "1e-40",
       "The Spacing in Z Direction \"1e-40\" is too small: a number other than 0 must be at least "
       "1.17549e-38 in size."},
      {&GridDefinitionTexts::xSpacing, "abc", "The Spacing in X Direction \"abc\" is not a number."},
  };
  ExpectEachRefused(cases);
}

TEST_F(GridDefinitionTest, TheLargestLinesAFloatHoldsAreBuilt) {
  texts.xSpacing = "5e37";
  texts.stories = "2";
  texts.bottomStoryHeight = "3e38";
  texts.generalStoryHeight = "4e37";
  ASSERT_TRUE(DefineGrid(texts));
  EXPECT_TRUE(user.entries.empty());
  EXPECT_EQ(GridDB::Instance()->Lines(kPlaneX).back(), 6 * 5e37f);
  EXPECT_EQ(GridDB::Instance()->Lines(kPlaneStory).back(), 3e38f + 4e37f);
  // A single story takes any general height a float keeps, however small.
  texts.stories = "1";
  texts.generalStoryHeight = "1.2e-38";
  EXPECT_TRUE(DefineGrid(texts));
}

// The fields keep what the user typed; a count that is not a whole number
// above 0, and a spacing or height below 0, are refused by the field's name
// and nothing is built. A number typed with an exponent is the number typed.
TEST_F(GridDefinitionTest, CountsAndLengthsOutsideTheirRangeAreRefusedByTheFieldsName) {
  const Refusal cases[] = {
      {&GridDefinitionTexts::xBays, "10.7", "The Number of Bays in X Direction \"10.7\" is not a whole number."},
      {&GridDefinitionTexts::xBays, "0", "The Number of Bays in X Direction \"0\" is not a whole number above 0."},
      {&GridDefinitionTexts::zBays, "-3", "The Number of Bays in Z Direction \"-3\" is not a whole number above 0."},
      {&GridDefinitionTexts::zBays, "-", "The Number of Bays in Z Direction \"-\" is not a number."},
      {&GridDefinitionTexts::stories, "1,5", "The Story Number \"1,5\" is not a number."},
      {&GridDefinitionTexts::stories, "0", "The Story Number \"0\" is not a whole number above 0."},
      {&GridDefinitionTexts::stories, "", "The Story Number is empty."},
      {&GridDefinitionTexts::xSpacing, "-6", "The Spacing in X Direction \"-6\" is below 0."},
      {&GridDefinitionTexts::zSpacing, "2.5e", "The Spacing in Z Direction \"2.5e\" is not a number."},
      {&GridDefinitionTexts::bottomStoryHeight, "-5", "The Bottom Story Height \"-5\" is below 0."},
      {&GridDefinitionTexts::generalStoryHeight, "-3.8", "The General Story Height \"-3.8\" is below 0."},
      {&GridDefinitionTexts::generalStoryHeight, ".", "The General Story Height \".\" is not a number."},
  };
  ExpectEachRefused(cases);
  texts.xSpacing = "2.5e-3";
  texts.generalStoryHeight = "3.5e0";
  ASSERT_TRUE(DefineGrid(texts));
  EXPECT_EQ(GridDB::Instance()->Lines(kPlaneX)[1], 2.5e-3f);
  EXPECT_EQ(GridDB::Instance()->Lines(kPlaneStory)[2], 5.0f + 3.5f);
}
