/*
 * Checks LazyBox, which holds a container that is made only when needed, against the plain
 * container it stands for. One test drives a box and a std::map through the same random steps and
 * compares them after each; the other walks a box of a vector through reading, filling, copying
 * and emptying. Throughout, made() tells whether the container exists, which reading must not
 * change.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "util/LazyBox.h"

namespace {

using Map = std::map<std::string, float>;

// A random run of inserts, additions, erases and clears leaves the box equal
// to a std::map given the same steps, entry for entry in the same order, and
// lookups answer alike; reading never makes the container, and emptying it
// gives the room back.
TEST(LazyBoxTest, MapFollowsAStdMapThroughRandomChangesAndReadsMakeNothing) {
  // The fixed seed repeats the same steps in each run, so a failure can be reproduced.
  std::mt19937 random(7);
  const std::vector<std::string> keys{"Kux", "Kuy", "Kuz", "Krx", "Kuxuy", "DL", "GUI_AREA_LOAD_DL", ""};
  LazyBox<Map> box;
  Map expected;
  for (int step = 0; step < 2000; ++step) {
    const std::string& key = keys[random() % keys.size()];
    const float value = static_cast<float>(random() % 100) / 4.0f;
    switch (random() % 6) {
      case 0: box[key] = value, expected[key] = value; break;
      case 1: {
        auto [it, inserted] = box.try_emplace(key, value);
        auto [jt, expectedInserted] = expected.try_emplace(key, value);
        ASSERT_EQ(inserted, expectedInserted);
        ASSERT_EQ(it->second, jt->second);
        break;
      }
      case 2: ASSERT_EQ(box.erase(key), expected.erase(key)); break;
      case 3:
        // Clearing comes up in about one step of 120, which leaves the map time to fill in
        // between.
        if (random() % 20 == 0) box.clear(), expected.clear();
        break;
      case 4: box.emplace(key, value), expected.emplace(key, value); break;
      default: {
        // Earlier steps may have made the container already, so the lookups are held to leaving
        // the state as it was, not to an unmade box.
        const bool madeBefore = box.made();
        ASSERT_EQ(box.count(key), expected.count(key));
        ASSERT_EQ(box.find(key) == box.end(), expected.find(key) == expected.end());
        if (expected.count(key)) ASSERT_EQ(box.at(key), expected.at(key));
        ASSERT_EQ(box.made(), madeBefore) << "a lookup made the container";
      }
    }
    ASSERT_EQ(box, expected);
    ASSERT_EQ(box.size(), expected.size());
    ASSERT_EQ(box.empty(), expected.empty());
    if (expected.empty() && step % 2 == 0) box = Map{};  // an empty value gives the room back
    // Checked in one direction: an unmade box must be empty, but an empty box may still be made,
    // for instance after an erase.
    if (box.made() == false) ASSERT_TRUE(expected.empty());
  }
  std::vector<std::string> order;
  for (const auto& [key, value] : box) order.push_back(key);
  std::vector<std::string> expectedOrder;
  for (const auto& [key, value] : expected) expectedOrder.push_back(key);
  EXPECT_EQ(order, expectedOrder);
}

TEST(LazyBoxTest, UnmadeBoxReadsEmptyAndCopiesAreDeep) {
  LazyBox<std::vector<double>> box;
  EXPECT_TRUE(box.empty());
  EXPECT_EQ(box.size(), 0u);
  EXPECT_EQ(box.begin(), box.end());
  // The box also passes for a const vector, and the check of made() below covers this use too.
  const std::vector<double>& seen = box;
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(box, std::vector<double>{});
  EXPECT_FALSE(box.made());

  box = {1, 2, 3, 0, 0, 0};
  EXPECT_TRUE(box.made());
  LazyBox<std::vector<double>> copy = box;
  // Writing goes through edit(); the original must keep its 1.
  copy.edit()[0] = 9;
  EXPECT_EQ(box, (std::vector<double>{1, 2, 3, 0, 0, 0}));
  EXPECT_EQ(copy[0], 9);
  EXPECT_FALSE(copy == box);

  box.assign(6, 0.5);
  EXPECT_EQ(box.size(), 6u);
  box.clear();
  EXPECT_FALSE(box.made());
  box = std::vector<double>{};
  EXPECT_FALSE(box.made());
  // Assigning an unmade box to a made one gives up the container of the target.
  copy = box;
  EXPECT_FALSE(copy.made());
  EXPECT_EQ(copy, box);
}

}  // namespace
