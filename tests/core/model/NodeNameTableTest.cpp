#include "model/NodeNameTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string N(long long number) { return "N" + std::to_string(number); }

// Numbers a page apart take no page; a range that fills up gets its page,
// and what its entries held moves with them.
TEST(NodeNameTableTest, SpreadNumbersTakeNoPageAndADenseRangeGetsOneWithItsEntries) {
  NodeNameTable table;
  auto* node = reinterpret_cast<Node*>(0x1000);
  for (long long k = 0; k < 1000; ++k) ++table.Get(N(1 + k * 4096)).owners;
  EXPECT_EQ(table.PageCount(), 0u);
  table.Get(N(4097)).prime = node;
  table.Get(N(4097)).morePrimes.push_back(node);

  // Fill the second page's range (4096 to 8191) one number after another.
  for (long long n = 4098; n < 8192; ++n) {
    ++table.Get(N(n)).owners;
    if (table.PageCount() == 1) break;
  }
  ASSERT_EQ(table.PageCount(), 1u);
  const NodeNameEntry* moved = table.Find(N(4097));
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->owners, 1);
  EXPECT_EQ(moved->prime, node);
  EXPECT_EQ(moved->morePrimes.size(), 1u);
  for (long long k = 0; k < 1000; ++k) EXPECT_NE(table.Find(N(1 + k * 4096)), nullptr) << k;
  EXPECT_EQ(table.Find(N(2)), nullptr);
  EXPECT_EQ(table.Find(N(99999999)), nullptr);

  // An entry nothing uses any more is gone, in a page or not.
  for (long long n : {4097LL, 1LL + 500 * 4096}) {
    NodeNameEntry* e = table.Find(N(n));
    ASSERT_NE(e, nullptr);
    *e = NodeNameEntry{};
    table.Release(N(n));
    EXPECT_EQ(table.Find(N(n)), nullptr) << n;
  }

  // Other names and names that only look automatic go to the hash table.
  for (const char* name : {"A1", "N01", "N", "N1x", "N123456789"}) {
    EXPECT_EQ(table.Find(name), nullptr) << name;
    ++table.Get(name).owners;
    EXPECT_NE(table.Find(name), nullptr) << name;
  }
  table.Clear();
  EXPECT_EQ(table.PageCount(), 0u);
  EXPECT_EQ(table.Find(N(1)), nullptr);
  EXPECT_EQ(table.Find("A1"), nullptr);
}

}  // namespace
