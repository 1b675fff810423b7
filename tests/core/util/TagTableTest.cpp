#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_map>

#include "properties/TagIndexedList.h"
#include "util/TagTable.h"

// Random inserts, lookups and erases agree with a standard map, through
// growth, tombstones and their reuse, and rebuilding.
TEST(TagTableTest, AgreesWithAStandardMapThroughGrowthAndErasure) {
  TagTable<int> table;
  std::unordered_map<std::string, int> expected;
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> keyOf(0, 3000), action(0, 9);
  for (int step = 0; step < 60000; ++step) {
    // Empty, short (inline) and long (separately held) keys, 15 and 16
    // characters on either side of the boundary included.
    std::string key = step % 97 == 0 ? std::string() : "K" + std::to_string(keyOf(rng));
    if (step % 3 == 1) key += "-long-tag-of-a-definition";
    if (step % 5 == 2) key = (key + "_______________").substr(0, 15 + step % 2);
    int a = action(rng);
    if (a < 5) {
      bool inserted = false;
      table.Get(key, &inserted) = step;
      EXPECT_EQ(inserted, expected.count(key) == 0);
      expected[key] = step;
    } else if (a < 8) {
      table.Erase(key);
      expected.erase(key);
    } else {
      const int* found = table.Find(key);
      auto it = expected.find(key);
      ASSERT_EQ(found != nullptr, it != expected.end()) << key;
      if (found) {
        EXPECT_EQ(*found, it->second);
      }
    }
    ASSERT_EQ(table.size(), expected.size());
  }
  for (const auto& [key, value] : expected) {
    ASSERT_NE(table.Find(key), nullptr) << key;
    EXPECT_EQ(*table.Find(key), value);
  }
  table.Clear();
  EXPECT_EQ(table.size(), 0u);
  EXPECT_EQ(table.Find("K1"), nullptr);
}

struct Item {
  int id;
};

TEST(TagIndexedListTest, FirstAndLastFollowListOrderThroughRemovalAndRenames) {
  Item a{1}, b{2}, c{3}, d{4};
  TagIndexedList<Item> list;
  list.Append(&a, "X");
  list.Append(&b, "Y");
  list.Append(&c, "X");
  list.Append(&d, "X");
  EXPECT_EQ(list.First("X"), &a);
  EXPECT_EQ(list.Last("X"), &d);
  EXPECT_EQ(list.First("Z"), nullptr);

  list.Remove(&a, "X");
  EXPECT_EQ(list.First("X"), &c);

  // Renaming keeps the item's place in the list: b comes before c and d.
  list.Rename(&b, "Y", "X");
  EXPECT_EQ(list.First("X"), &b);
  EXPECT_FALSE(list.Has("Y"));
  list.Rename(&d, "X", "W");
  EXPECT_EQ(list.Last("X"), &c);
  EXPECT_EQ(list.First("W"), &d);

  EXPECT_EQ(list.Items(), (std::vector<Item*>{&b, &c, &d}));
  list.Reset({&d, &c}, [](Item* i) { return i->id == 4 ? std::string("W") : std::string("X"); });
  EXPECT_EQ(list.First("X"), &c);
  EXPECT_FALSE(list.Contains(&b));
}
