#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "model/SourceTag.h"

namespace {

// Every form of assignment counts once (the element store rebuilds its index
// of tags on a changed count), a copy made by construction counts nothing,
// and copies keep the text whatever happens to the tag they came from.
TEST(SourceTagTest, AssignmentsCountAndCopiesKeepTheirText) {
  SourceTag tag = "0";
  SourceTag other;
  EXPECT_TRUE(other.empty());
  const std::uint64_t start = SourceTag::changes;

  SourceTag copy(tag);
  EXPECT_EQ(SourceTag::changes, start);
  tag = "DL";
  EXPECT_EQ(SourceTag::changes, start + 1);
  tag = std::string("LL");
  EXPECT_EQ(SourceTag::changes, start + 2);
  other = tag;
  EXPECT_EQ(SourceTag::changes, start + 3);
  tag = tag;  // NOLINT: a self-assignment is an assignment too
  EXPECT_EQ(SourceTag::changes, start + 4);

  EXPECT_EQ(copy, "0");
  EXPECT_EQ(other, "LL");
  EXPECT_EQ(other, tag);
  EXPECT_EQ(tag.str(), std::string("LL"));
  EXPECT_STREQ(tag.c_str(), "LL");
  EXPECT_EQ(tag.size(), 2u);
  tag = "";
  EXPECT_TRUE(tag.empty());
  EXPECT_EQ(other, "LL");
  std::ostringstream os;
  os << other << '|' << copy;
  EXPECT_EQ(os.str(), "LL|0");
}

}  // namespace
