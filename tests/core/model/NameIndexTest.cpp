// The flat name index of the element store: several objects per name,
// erasing one entry, growth and reuse of erased entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/NameIndex.h"

namespace {

struct Item {
  std::string name;
};

// Compares the full name itself, so an item of another name visited by ForEach is not counted.
// Sorting by address makes the result independent of the visiting order.
std::vector<Item*> Under(const NameIndex<Item>& index, const std::string& name) {
  std::vector<Item*> found;
  index.ForEach(name, [&](Item* item) {
    if (item->name == name) found.push_back(item);
  });
  std::sort(found.begin(), found.end());
  return found;
}

TEST(NameIndexTest, FilesSeveralObjectsPerNameAndErasesOneEntry) {
  Item a{"E1"}, b{"E1"}, c{"E2"};
  NameIndex<Item> index;
  EXPECT_TRUE(Under(index, "E1").empty());
  // Erasing from an index that holds nothing reports false.
  EXPECT_FALSE(index.erase("E1", &a));
  index.emplace(a.name, &a);
  index.emplace(b.name, &b);
  index.emplace(c.name, &c);
  std::vector<Item*> both{&a, &b};
  std::sort(both.begin(), both.end());
  EXPECT_EQ(Under(index, "E1"), both);
  EXPECT_EQ(Under(index, "E2"), std::vector<Item*>{&c});
  // An entry is the pair of name and pointer: a is filed, but under E1, so this must fail and
  // leave c in place.
  EXPECT_FALSE(index.erase("E2", &a));
  EXPECT_TRUE(index.erase("E1", &a));
  EXPECT_FALSE(index.erase("E1", &a));
  EXPECT_EQ(Under(index, "E1"), std::vector<Item*>{&b});
  EXPECT_EQ(index.size(), 2u);
  index.clear();
  EXPECT_TRUE(Under(index, "E1").empty());
}

TEST(NameIndexTest, KeepsEveryEntryThroughGrowthAndChurn) {
  std::vector<Item> items(5000);
  // Gives 1000 names with five items each. The vector is not resized after this, as the index
  // holds pointers into it.
  for (std::size_t k = 0; k < items.size(); ++k) items[k].name = "E" + std::to_string(k % 1000);
  NameIndex<Item> index;
  // Far below the 5000 entries to come, so the index has to grow while it is being filled.
  index.reserve(100);
  for (Item& item : items) index.emplace(item.name, &item);
  // Erase and file again many times: erased entries are reused, nothing lost.
  for (int round = 0; round < 3; ++round)
    for (std::size_t k = 0; k < items.size(); k += 2) {
      ASSERT_TRUE(index.erase(items[k].name, &items[k]));
      index.emplace(items[k].name, &items[k]);
    }
  EXPECT_EQ(index.size(), items.size());
  for (std::size_t n : {0u, 1u, 999u}) {
    const std::vector<Item*> found = Under(index, "E" + std::to_string(n));
    ASSERT_EQ(found.size(), 5u);
    // Items of one name lie 1000 apart: E999 belongs to positions 999, 1999, 2999, 3999 and 4999.
    for (Item* item : found) EXPECT_EQ((item - items.data()) % 1000, static_cast<long>(n));
  }
}

}  // namespace
