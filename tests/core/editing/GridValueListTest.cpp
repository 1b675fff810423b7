/*
 * Checks the editable lists of grid line positions, one list per direction, and how they are
 * written to the shared grid store. Fill copies the store's lines into keyed text rows, Add and
 * Delete change the rows alone, and WriteGridLists turns the rows back into floats. A refused
 * write leaves the store unchanged in each direction passed to it. The tests set the store's lines
 * directly, and Fill has to run before the rows can be compared with them.
 */
#include "editing/GridValueList.h"

#include <gtest/gtest.h>

#include "EditingFixture.h"
#include "model/GridDB.h"

namespace {

class GridValueListTest : public EditingFixture {
 protected:
  void SetUp() override {
    EditingFixture::SetUp();
    grid = GridDB::Instance();
    grid->gridLines[kPlaneX] = {0, 6};
    grid->gridLines[kPlaneZ] = {0, 5, 10};
    grid->gridLines[kPlaneStory] = {0, 3.8f, 7.6f};
  }
  GridDB* grid = nullptr;
  GridValueList x{kPlaneX, "X - ", "X - ", false, "X Grid"};
  GridValueList z{kPlaneZ, "Z - ", "Z - ", false, "Z Grid"};
  // The story list uses two prefixes: filled rows are keyed "Y - " and added ones "Story - ". The
  // last text is the name used when an added value is refused.
  GridValueList story{kPlaneStory, "Y - ", "Story - ", true, "Y Grid"};
};

std::vector<std::string> Keys(const GridValueList& list) {
  std::vector<std::string> keys;
  for (const auto& r : list.rows) keys.push_back(r.key + "=" + r.value);
  return keys;
}

}  // namespace

TEST_F(GridValueListTest, FillKeysTheLinesFromOneWithTheirNumberText) {
  x.Fill();
  story.Fill();
  EXPECT_EQ(Keys(x), (std::vector<std::string>{"X - 1=0.", "X - 2=6."}));
  EXPECT_EQ(Keys(story), (std::vector<std::string>{"Y - 1=0.", "Y - 2=3.8", "Y - 3=7.6"}));
}

TEST_F(GridValueListTest, AddedRowsAreKeyedByTheirNumberOrInTheStoryListByTheLastRow) {
  x.Fill();
  story.Fill();
  ASSERT_TRUE(x.Add("12"));
  EXPECT_EQ(x.rows.back().key, "X - 3");
  EXPECT_EQ(x.rows.back().value, "12.");
  ASSERT_TRUE(story.Add("11.4"));
  // With three rows filled, the new row takes the number of the last row, 3, where the X list
  // counts on from 2 to 3.
  EXPECT_EQ(story.rows.back().key, "Story - 3");
  // Nothing reaches the store before the lists are written.
  EXPECT_EQ(grid->Lines(kPlaneX).size(), 2u);
  EXPECT_TRUE(user.entries.empty());
}

TEST_F(GridValueListTest, AValueThatDoesNotConvertIsRefused) {
  x.Fill();
  for (const char* text : {"abc", "", "1,5", " 3", "3x"}) {
    user.Reset();
    EXPECT_FALSE(x.Add(text)) << text;
    EXPECT_EQ(user.Notices(), std::vector<std::string>{"Invalid Value"}) << text;
  }
  EXPECT_EQ(x.rows.size(), 2u);
}

// X holds 0, 6, 12, 6, -3 and 1.23456 before the write. The second 6 collapses, 1.23456 is stored
// as its shown text 1.235, and sorting gives -3, 0, 1.235, 6, 12. The X bounds follow the first
// and last of these.
TEST_F(GridValueListTest, WritingCollapsesDuplicatesSortsAndPassesThroughTheShownText) {
  x.Fill();
  z.Fill();
  x.Add("12");
  x.Add("6");
  x.Add("-3");
  x.Add("1.23456");
  z.rows.push_back({"Z - 9", ""});  // an empty value is skipped
  ASSERT_TRUE(WriteGridLists({&x, &z}));
  EXPECT_EQ(grid->Lines(kPlaneX), (std::vector<float>{-3, 0, 1.235f, 6, 12}));
  EXPECT_EQ(grid->Lines(kPlaneZ), (std::vector<float>{0, 5, 10}));
  EXPECT_FLOAT_EQ(grid->boundXMin, -3);
  EXPECT_FLOAT_EQ(grid->boundXMax, 12);
}

TEST_F(GridValueListTest, ATypedValueThatDoesNotConvertLeavesEveryDirectionAsItWas) {
  x.Fill();
  z.Fill();
  x.Add("12");
  // The bad row is in the second list while the first holds a valid new 12. X staying at 0 and 6
  // shows that no list is stored unless all of them convert.
  z.rows[1].value = "abc";
  EXPECT_FALSE(WriteGridLists({&x, &z}));
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Invalid Value"});
  EXPECT_EQ(grid->Lines(kPlaneX), (std::vector<float>{0, 6}));
  EXPECT_EQ(grid->Lines(kPlaneZ), (std::vector<float>{0, 5, 10}));
  EXPECT_EQ(x.rows.size(), 3u);
}

TEST_F(GridValueListTest, DeletingAsksByKeyAndKeepsAtLeastTwoRows) {
  z.Fill();
  user.ScriptAnswers({false});
  EXPECT_FALSE(z.Delete(1));
  EXPECT_EQ(user.Confirmations(), std::vector<std::string>{"Delete Z - 2"});
  EXPECT_EQ(user.entries[0].title, "Please note!");
  EXPECT_EQ(z.rows.size(), 3u);

  // The one scripted refusal is used up, so this Delete is carried out. Writing and filling again
  // closes the gap in the keys: the line at 10 was Z - 3 and becomes Z - 2.
  EXPECT_TRUE(z.Delete(1));
  ASSERT_TRUE(WriteGridLists({&z}));
  z.Fill();
  EXPECT_EQ(Keys(z), (std::vector<std::string>{"Z - 1=0.", "Z - 2=10."}));
  user.Reset();
  // With two rows left, Delete returns before it asks, so there is neither a question nor a
  // notice.
  EXPECT_FALSE(z.Delete(0));
  EXPECT_TRUE(user.entries.empty());
  EXPECT_EQ(grid->Lines(kPlaneZ), (std::vector<float>{0, 10}));
}

// A grid line is a float: an added value beyond that is refused by the edit's
// name, and a listed value beyond it by its row, leaving the store as it was.
TEST_F(GridValueListTest, AValueBeyondAGridLineIsRefusedByNameAndChangesNothing) {
  struct Case {
    GridValueList* list;
    const char* typed;
    const char* named;
  };
  // 3.5e38, -1e39 and 1e308 fit a double but not a float, while 1e400 fits neither. All are
  // refused with the same opening words.
  for (const Case& c : {Case{&story, "1e308", "The Y Grid \"1e308\" is too large"},
                        Case{&x, "3.5e38", "The X Grid \"3.5e38\" is too large"},
                        Case{&z, "-1e39", "The Z Grid \"-1e39\" is too large"},
                        Case{&story, "1e400", "The Y Grid \"1e400\" is too large"}}) {
    SCOPED_TRACE(c.typed);
    user.Reset();
    c.list->Fill();
    EXPECT_FALSE(c.list->Add(c.typed));
    ASSERT_EQ(user.Notices().size(), 1u);
    EXPECT_EQ(user.Notices()[0].rfind(c.named, 0), 0u) << user.Notices()[0];
    EXPECT_EQ(c.list->rows.size(), grid->Lines(c.list->Direction()).size());
  }
  // A value typed into a row of the table.
  story.Fill();
  x.Fill();
  x.Add("12");
  // Setting the row directly goes past the check in Add, so the write has to catch the value, and
  // it names the row's key in place of the edit.
  story.rows[2].value = "1e308";
  user.Reset();
  EXPECT_FALSE(WriteGridLists({&x, &story}));
  ASSERT_EQ(user.Notices().size(), 1u);
  EXPECT_EQ(user.Notices()[0], "The value of Y - 3 \"1e308\" is too large: at most 3.40282e+38.");
  EXPECT_EQ(grid->Lines(kPlaneStory), (std::vector<float>{0, 3.8f, 7.6f}));
  EXPECT_EQ(grid->Lines(kPlaneX), (std::vector<float>{0, 6}));
  // The largest float is a line.
  story.rows[2].value = "3.4e38";
  ASSERT_TRUE(WriteGridLists({&story}));
  EXPECT_EQ(grid->Lines(kPlaneStory).back(), 3.4e38f);
}
