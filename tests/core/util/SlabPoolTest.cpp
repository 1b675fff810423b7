#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "model/Node.h"
#include "util/PageBuffer.h"
#include "util/SlabPool.h"

namespace {

// Slots over several slabs are aligned, apart, and hold what was written to
// them; freed slots come back before new room is taken; freeing the last one
// gives every slab but one back, and the pool is used again from there.
TEST(SlabPoolTest, SlotsAreAlignedDisjointReusedAndSlabsGoBackWhenEmpty) {
  SlabPool pool(200, 64);  // 200 bytes round up to slots of 256
  EXPECT_EQ(pool.SlotBytes(), 256u);
  const std::size_t perSlab = SlabPool::kSlabBytes / pool.SlotBytes();
  std::vector<unsigned char*> slots;
  for (std::size_t i = 0; i < 2 * perSlab + 5; ++i) {
    auto* p = static_cast<unsigned char*>(pool.Allocate());
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % 64, 0u);
    std::memset(p, static_cast<int>(i % 251), 200);
    slots.push_back(p);
  }
  std::vector<unsigned char*> sorted = slots;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 1; i < sorted.size(); ++i) ASSERT_GE(sorted[i] - sorted[i - 1], 200);
  for (std::size_t i = 0; i < slots.size(); ++i)
    for (const std::size_t at : {std::size_t{0}, std::size_t{199}}) ASSERT_EQ(slots[i][at], i % 251) << i;
  EXPECT_EQ(pool.LiveCount(), slots.size());

  if (!SlabPool::PassesThrough()) {
    EXPECT_EQ(pool.SlabCount(), 3u);
    pool.Free(slots[7]);
    pool.Free(slots[3]);
    EXPECT_EQ(pool.Allocate(), slots[3]);  // the last freed first
    EXPECT_EQ(pool.Allocate(), slots[7]);
    EXPECT_EQ(pool.SlabCount(), 3u);
  }
  pool.Free(nullptr);
  for (unsigned char* p : slots) pool.Free(p);
  EXPECT_EQ(pool.LiveCount(), 0u);
  if (!SlabPool::PassesThrough()) {
    EXPECT_EQ(pool.SlabCount(), 1u);
    auto* again = static_cast<unsigned char*>(pool.Allocate());
    EXPECT_EQ(again, slots.front());  // the start of the slab kept
    pool.Free(again);
  }
}

TEST(SlabPoolTest, RefusesSlotsThatCannotFitASlab) {
  EXPECT_THROW(SlabPool(SlabPool::kSlabBytes + 1, 8), std::invalid_argument);
  EXPECT_THROW(SlabPool(64, 48), std::invalid_argument);
  SlabPool tiny(1, 1);  // rounds up to hold its free-list link
  EXPECT_GE(tiny.SlotBytes(), sizeof(void*));
  void* p = tiny.Allocate();
  tiny.Free(p);
}

// Nodes come from their pool: aligned for their first cache line, and each
// new node after the last was deleted reuses room instead of growing.
TEST(SlabPoolTest, NodesAreMadeAndDeletedThroughTheirPool) {
  std::vector<Node*> nodes;
  for (int k = 0; k < 5000; ++k) nodes.push_back(new Node(k + 1, 1.0f * k, 0, 0));
  for (Node* n : nodes) ASSERT_EQ(reinterpret_cast<std::uintptr_t>(n) % 64, 0u);
  EXPECT_EQ(nodes[4999]->X(), 4999.0f);
  Node* freed = nodes[10];
  delete freed;
  Node* made = new Node(10001, 2, 3, 4);
  if (!SlabPool::PassesThrough()) {
    EXPECT_EQ(made, freed);
  }
  nodes[10] = made;
  EXPECT_EQ(made->Y(), 3.0f);
  for (Node* n : nodes) delete n;
}

TEST(PageBufferTest, GrowsOnlyWhenAskedForMoreAndIsWritable) {
  PageBuffer buffer;
  EXPECT_EQ(buffer.Capacity(), 0u);
  unsigned char* first = buffer.Reserve(100);
  ASSERT_NE(first, nullptr);
  EXPECT_GE(buffer.Capacity(), 100u);
  EXPECT_EQ(buffer.Reserve(50), first);
  const std::size_t big = buffer.Capacity() + 1;
  unsigned char* grown = buffer.Reserve(big);
  ASSERT_NE(grown, nullptr);
  EXPECT_GE(buffer.Capacity(), big);
  std::memset(grown, 0xAB, big);
  EXPECT_EQ(grown[big - 1], 0xAB);
}

}  // namespace
