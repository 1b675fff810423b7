#include <gtest/gtest.h>

#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "util/FlatMap.h"

namespace {

template <class M>
std::vector<std::pair<std::string, int>> Entries(const M& map) {
  std::vector<std::pair<std::string, int>> entries;
  for (const auto& [key, value] : map) entries.emplace_back(key, value);
  return entries;
}

// A random run of inserts, additions through operator[], erases by key and
// by position, and clears leaves the flat map entry for entry equal to a
// std::map given the same steps, in the same (byte) order of keys, and every
// lookup answers alike. The run passes between one entry held in the map and
// several in a heap block many times.
TEST(FlatMapTest, FollowsAStdMapThroughRandomChanges) {
  std::mt19937 random(11);
  // Keys that differ in case, length and a shared prefix, and the empty key.
  const std::vector<std::string> keys{"DL", "dl", "D", "DLX", "LL", "GUI_AREA_LOAD_DL", "", "Z", "a", "10", "9"};
  FlatMap<std::string, int> flat;
  FlatMap<std::string, int> copied;
  std::map<std::string, int> expected;
  for (int step = 0; step < 5000; ++step) {
    const std::string& key = keys[random() % keys.size()];
    const int value = static_cast<int>(random() % 1000);
    switch (random() % 6) {
      case 0: {
        auto [it, inserted] = flat.try_emplace(key, value);
        auto [jt, expectedInserted] = expected.try_emplace(key, value);
        ASSERT_EQ(inserted, expectedInserted);
        ASSERT_EQ(it->first, jt->first);
        ASSERT_EQ(it->second, jt->second);
        break;
      }
      case 1: flat[key] += value, expected[key] += value; break;
      case 2: ASSERT_EQ(flat.erase(key), expected.erase(key)); break;
      case 3: {
        auto it = flat.find(key);
        auto jt = expected.find(key);
        ASSERT_EQ(it == flat.end(), jt == expected.end());
        if (jt != expected.end()) {
          auto next = flat.erase(it);
          auto expectedNext = expected.erase(jt);
          ASSERT_EQ(next == flat.end(), expectedNext == expected.end());
          if (expectedNext != expected.end()) {
            ASSERT_EQ(next->first, expectedNext->first);
          }
        }
        break;
      }
      case 4:
        if (random() % 50 == 0) flat.clear(), expected.clear();
        break;
      default: {
        const auto& constFlat = flat;
        ASSERT_EQ(constFlat.count(key), expected.count(key));
        ASSERT_EQ(constFlat.contains(key), expected.contains(key));
        if (expected.count(key)) {
          ASSERT_EQ(constFlat.at(key), expected.at(key));
          ASSERT_EQ(constFlat.find(key)->second, expected.at(key));
        } else {
          ASSERT_THROW(constFlat.at(key), std::out_of_range);
          ASSERT_EQ(constFlat.find(key), constFlat.end());
        }
      }
    }
    ASSERT_EQ(Entries(flat), Entries(expected)) << "step " << step;
    if (step % 97 == 0) {  // copies are deep and equal, whatever the copy held before
      FlatMap<std::string, int> copy = flat;
      copy["copy only"] = 1;
      copied = flat;
      ASSERT_EQ(Entries(copied), Entries(expected));
      ASSERT_TRUE(copied == flat);
      ASSERT_EQ(copy.size(), flat.size() + (flat.count("copy only") ? 0 : 1));
    }
    ASSERT_EQ(flat.size(), expected.size());
    ASSERT_EQ(flat.empty(), expected.empty());
  }
}

}  // namespace
