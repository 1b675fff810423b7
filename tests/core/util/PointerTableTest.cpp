#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

#include "util/PointerTable.h"

namespace {

struct Object {
  std::uint64_t filler[3];
};

// Random inserts, overwrites, erases and lookups agree with a standard map.
// Small key sets keep the table small and its probe runs crowded, so erasing
// shifts entries back across the end of the array too; after every step
// every key the map holds is still found and no other is.
TEST(PointerTableTest, AgreesWithAStandardMapThroughGrowthErasureAndWraparound) {
  std::vector<Object> objects(600);
  for (const int keys : {6, 13, 40, 600}) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
      PointerTable<Object, std::uint64_t> table;
      std::unordered_map<const Object*, std::uint64_t> expected;
      std::mt19937 rng(seed * 977 + static_cast<unsigned>(keys));
      std::uniform_int_distribution<int> keyOf(0, keys - 1), action(0, 9);
      for (std::uint64_t step = 0; step < 6000; ++step) {
        const Object* key = &objects[static_cast<std::size_t>(keyOf(rng))];
        const int a = action(rng);
        if (a < 5) {
          table.Set(key, step);
          expected[key] = step;
        } else {
          EXPECT_EQ(table.Erase(key), expected.erase(key) == 1);
        }
        ASSERT_EQ(table.size(), expected.size());
        if (keys > 40 && step % 50 != 0) continue;
        for (int k = 0; k < keys; ++k) {
          const Object* probe = &objects[static_cast<std::size_t>(k)];
          const std::uint64_t* found = table.Find(probe);
          auto it = expected.find(probe);
          ASSERT_EQ(found != nullptr, it != expected.end()) << "keys " << keys << " step " << step;
          if (found) ASSERT_EQ(*found, it->second);
        }
      }
    }
  }
}

TEST(PointerTableTest, NullKeysEmptyTablesClearAndReserve) {
  Object a{}, b{};
  PointerTable<Object, int> table;
  EXPECT_EQ(table.Find(&a), nullptr);
  EXPECT_FALSE(table.Erase(&a));
  table.Set(nullptr, 3);
  EXPECT_TRUE(table.empty());
  EXPECT_FALSE(table.Contains(nullptr));

  table.Reserve(1000);
  table.Set(&a, 1);
  table.Set(&b, 2);
  table.Set(&a, 5);
  EXPECT_EQ(table.size(), 2u);
  EXPECT_EQ(*table.Find(&a), 5);
  table.Clear();
  EXPECT_TRUE(table.empty());
  EXPECT_FALSE(table.Contains(&b));
  table.Set(&b, 7);
  EXPECT_EQ(*table.Find(&b), 7);
}

}  // namespace
