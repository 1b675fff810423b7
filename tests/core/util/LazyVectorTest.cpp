#include <gtest/gtest.h>

#include <vector>

#include "util/LazyVector.h"

namespace {

// Reading, clearing or sizing to nothing never makes the vector; adding
// does. A copy holds its own values. A made vector reads like std::vector.
TEST(LazyVectorTest, MadeOnlyByAddingAndCopiesAreIndependent) {
  LazyVector<float> v;
  const LazyVector<float>& read = v;
  EXPECT_TRUE(read.empty());
  EXPECT_EQ(read, std::vector<float>{});
  EXPECT_EQ(read.begin(), read.end());
  int visited = 0;
  for (float x : v) visited += static_cast<int>(x) + 1;
  v.clear();
  v.resize(0);
  v.assign(0, 1.0f);
  v.reserve(0);
  v = {};
  const float* none = nullptr;
  v.assign(none, none);
  EXPECT_EQ(visited, 0);
  EXPECT_FALSE(v.made());

  v.push_back(1.0f);
  v.push_back(2.0f);
  EXPECT_TRUE(v.made());
  LazyVector<float> copy(v);
  v[0] = 5.0f;
  EXPECT_EQ(v, (std::vector<float>{5, 2}));
  EXPECT_EQ(copy, (std::vector<float>{1, 2}));
  EXPECT_EQ(read.front(), 5.0f);
  EXPECT_EQ(read.back(), 2.0f);
  const std::vector<float>& asVector = v;
  EXPECT_EQ(asVector.size(), 2u);

  v.clear();
  EXPECT_TRUE(v.empty());
  EXPECT_EQ(copy.size(), 2u);
  copy = v;
  EXPECT_TRUE(copy.empty());
  v.assign(3, 7.0f);
  v.resize(4);
  EXPECT_EQ(v, (std::vector<float>{7, 7, 7, 0}));
  const float values[] = {1, 2, 3};
  copy.assign(values + 1, values + 3);
  EXPECT_EQ(copy, (std::vector<float>{2, 3}));
  copy = {4};
  EXPECT_EQ(copy, (std::vector<float>{4}));

  // Two integers are a count and a value, as for std::vector.
  LazyVector<int> counted;
  counted.assign(2, 2);
  EXPECT_EQ(counted, (std::vector<int>{2, 2}));
}

}  // namespace
