#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>

#include "util/RareText.h"

namespace {

// A copy holds its own text (changing or dropping the original leaves it as
// it was); an empty text, however it came, reads as "" and takes no
// allocation; a self-assignment keeps the text.
TEST(RareTextTest, CopiesAreIndependentAndEmptyTextsHoldNothing) {
  static_assert(sizeof(RareText) == sizeof(void*));
  RareText text;
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(text, "");
  EXPECT_EQ(text.str(), std::string());

  text = std::string("GUI_mat_of_D1");
  RareText copy(text);
  RareText assigned;
  assigned = text;
  text = "GUI_mat_of_D2";
  EXPECT_EQ(copy, "GUI_mat_of_D1");
  EXPECT_EQ(assigned, std::string("GUI_mat_of_D1"));
  EXPECT_EQ(text, "GUI_mat_of_D2");
  EXPECT_EQ(text.size(), 13u);

  text = text;  // NOLINT
  EXPECT_EQ(text, "GUI_mat_of_D2");
  text = text.str();
  EXPECT_EQ(text, "GUI_mat_of_D2");

  RareText moved(std::move(copy));
  EXPECT_EQ(moved, "GUI_mat_of_D1");
  std::ostringstream os;
  os << moved << '|' << text;
  EXPECT_EQ(os.str(), "GUI_mat_of_D1|GUI_mat_of_D2");

  text = "";
  EXPECT_TRUE(text.empty());
  EXPECT_EQ(text, "");
  assigned = std::string();
  EXPECT_TRUE(assigned.empty());
  EXPECT_EQ(moved, "GUI_mat_of_D1");
}

}  // namespace
