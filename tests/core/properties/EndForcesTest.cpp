#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <span>
#include <sstream>
#include <utility>
#include <vector>

#include "properties/CompositeElementLoad.h"
#include "properties/EndForces.h"
#include "properties/PointElementLoad.h"
#include "properties/UDefineFEFElementLoad.h"
#include "properties/UniformElementLoad.h"
#include "support/ModelFixture.h"

namespace {

// Values that differ from each other and from zero, with a signed zero, a
// NaN with a payload and an infinity among them, so that a copy that is not
// bit for bit shows.
std::vector<double> Values(std::size_t count, double base = 1) {
  std::vector<double> v;
  for (std::size_t i = 0; i < count; ++i) v.push_back(base + 0.125 * static_cast<double>(i));
  if (count > 2) v[1] = -0.0;
  if (count > 3) {
    const std::uint64_t bits = 0x7ff8000000000123ull;
    std::memcpy(&v[2], &bits, sizeof bits);
  }
  if (count > 4) v[3] = -std::numeric_limits<double>::infinity();
  return v;
}

// Same count and the same bits in every value.
void ExpectBits(const EndForces& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  EXPECT_EQ(got.empty(), want.empty());
  EXPECT_EQ(got.end() - got.begin(), static_cast<std::ptrdiff_t>(want.size()));
  if (!want.empty()) {
    EXPECT_EQ(std::memcmp(got.data(), want.data(), want.size() * sizeof(double)), 0);
  }
  const std::vector<double> back = got;
  ASSERT_EQ(back.size(), want.size());
  if (!want.empty()) {
    EXPECT_EQ(std::memcmp(back.data(), want.data(), want.size() * sizeof(double)), 0);
  }
  const std::span<const double> seen = got;
  EXPECT_EQ(seen.data(), got.data());
  EXPECT_EQ(seen.size(), want.size());
}

const std::size_t kCounts[] = {0, 1, 5, 11, 12, 13, 40};

TEST(EndForcesTest, HoldsOneWordAndKeepsAnyCountBitForBit) {
  EXPECT_EQ(sizeof(EndForces), sizeof(void*));
  for (std::size_t n : kCounts) {
    SCOPED_TRACE(n);
    const std::vector<double> v = Values(n);
    EndForces f;
    f = v;
    ExpectBits(f, v);
    EndForces g(std::span<const double>(v.data(), v.size()));
    ExpectBits(g, v);
    for (std::size_t i = 0; i < n; ++i) {
      f[i] = static_cast<double>(i) * 3;
      EXPECT_EQ(std::as_const(f)[i], static_cast<double>(i) * 3);
    }
    f.clear();
    ExpectBits(f, {});
  }
  const EndForces listed{1, 2, 3};
  ExpectBits(listed, {1, 2, 3});
}

// Every copy, move and assignment between every pair of counts: the
// destination ends with the source's values in a block of its own, a moved
// source is empty, and the twelve-value slots in use follow.
TEST(EndForcesTest, CopiesMovesAndAssignmentsBetweenAnyCountsKeepTheValuesApart) {
  const std::size_t pooledBefore = EndForces::PooledCount();
  for (std::size_t from : kCounts)
    for (std::size_t to : kCounts) {
      SCOPED_TRACE(testing::Message() << from << " -> " << to);
      const std::vector<double> a = Values(from, 1), b = Values(to, 100);
      EndForces source;
      source = a;
      {
        EndForces copy(source);
        ExpectBits(copy, a);
        if (from != 0) {
          EXPECT_NE(copy.data(), source.data());
          copy[0] = 99;
          ExpectBits(source, a);
        }
      }
      {
        EndForces target;
        target = b;
        target = source;
        ExpectBits(target, a);
        ExpectBits(source, a);
      }
      {
        EndForces target;
        target = b;
        EndForces moved(source);
        const double* block = moved.data();
        target = std::move(moved);
        ExpectBits(target, a);
        EXPECT_EQ(target.data(), block);
        EXPECT_TRUE(moved.empty());
        EndForces taken(std::move(target));
        ExpectBits(taken, a);
        EXPECT_TRUE(target.empty());
      }
      {
        EndForces target;
        target = b;
        target.assign(from, 2.5);
        ExpectBits(target, std::vector<double>(from, 2.5));
        target.assign(std::span<const double>(a));
        ExpectBits(target, a);
      }
      EXPECT_EQ(EndForces::PooledCount(), pooledBefore + (from == 12 ? 1 : 0));
    }
  EXPECT_EQ(EndForces::PooledCount(), pooledBefore);
}

// A block of the same count is written over, not made anew (the end forces
// of every load are recomputed in place), also from itself.
TEST(EndForcesTest, SameCountReusesTheBlockAndSelfAssignmentKeepsTheValues) {
  for (std::size_t n : {std::size_t{12}, std::size_t{5}}) {
    SCOPED_TRACE(n);
    const std::vector<double> v = Values(n);
    EndForces f;
    f.assign(n, 0.0);
    const double* block = f.data();
    f = v;
    EXPECT_EQ(f.data(), block);
    f.assign(n, 7.0);
    EXPECT_EQ(f.data(), block);
    f = v;
    EndForces& same = f;
    f = same;
    ExpectBits(f, v);
    f.assign(f.span());
    ExpectBits(f, v);
    EXPECT_EQ(f.data(), block);
    // From a part of itself into another count.
    f.assign(f.span().subspan(1, 3));
    ExpectBits(f, {v[1], v[2], v[3]});
  }
}

// Comparison is that of std::vector<double>: count, then value by value.
TEST(EndForcesTest, ComparesLikeAVector) {
  const std::vector<double> twelve(12, 1.0);
  EndForces f;
  f = twelve;
  EXPECT_EQ(f, twelve);
  EXPECT_EQ(twelve, f);
  EXPECT_EQ(f, EndForces(f));
  std::vector<double> other = twelve;
  other[11] = 2;
  EXPECT_NE(f, other);
  EXPECT_NE(f, std::vector<double>(11, 1.0));
  EXPECT_NE(f, EndForces());
  EXPECT_EQ(EndForces(), std::vector<double>());
  other[11] = -0.0;
  f[11] = 0.0;
  EXPECT_EQ(f, other);
  f[0] = std::nan("");
  EXPECT_NE(f, EndForces(f));
}

class EndForcesLoadTest : public ModelFixture {};

ElementGeometry Beam(double length) {
  ElementGeometry g;
  g.length = length;
  g.x = {1, 0, 0};
  g.y = {0, 1, 0};
  g.z = {0, 0, 1};
  return g;
}

// A composite keeps its sums in one twelve-value slot across updates, gives
// it back when no part has end forces left, and its parts' slots go with it.
TEST_F(EndForcesLoadTest, ACompositeReusesItsSlotAndGivesSlotsBackWhenDestroyed) {
  const std::size_t pooledBefore = EndForces::PooledCount();
  {
    auto composite = std::make_unique<CompositeElementLoad>("DL");
    auto* uniform = new UniformElementLoad("DL");
    uniform->direction = kLoadDirLY;
    uniform->value = 2;
    composite->AddLoad(uniform);
    auto* user = new UDefineFEFElementLoad("DL");
    user->direction = kUserDefinedInLocal;
    user->fixedEndForces = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    composite->AddLoad(user);
    EXPECT_TRUE(uniform->fixedEndForces.empty());
    EXPECT_EQ(EndForces::PooledCount(), pooledBefore + 1);

    ASSERT_TRUE(composite->UpdateFixedEndForces(Beam(6)));
    const double* block = composite->fixedEndForces.data();
    EXPECT_EQ(composite->fixedEndForces,
              std::vector<double>({1, 2 - 6.0, 3, 4, 5, 6 - 6.0, 7, 8 - 6.0, 9, 10, 11, 12 + 6.0}));
    EXPECT_EQ(EndForces::PooledCount(), pooledBefore + 2);
    uniform->value = 4;
    composite->UpdateFixedEndForces(Beam(6));
    EXPECT_EQ(composite->fixedEndForces.data(), block);
    EXPECT_EQ(composite->fixedEndForces[1], 2 - 12.0);
    EXPECT_EQ(EndForces::PooledCount(), pooledBefore + 2);

    // Parts without end forces of their own leave a composite without them.
    composite->RemoveLoad(user);
    composite->RemoveLoad(uniform);
    delete user;
    delete uniform;
    composite->UpdateFixedEndForces(Beam(6));
    EXPECT_TRUE(composite->fixedEndForces.empty());
    EXPECT_FALSE(composite->IsNonZero());
    EXPECT_EQ(EndForces::PooledCount(), pooledBefore);

    auto* again = new UDefineFEFElementLoad("DL");
    again->fixedEndForces.assign(12, 1.0);
    composite->AddLoad(again);
    composite->UpdateFixedEndForces(Beam(6));
    EXPECT_EQ(EndForces::PooledCount(), pooledBefore + 2);
  }
  EXPECT_EQ(EndForces::PooledCount(), pooledBefore);
}

// A user-defined load holding another count than twelve writes all it holds
// and adds nothing to a sum (twelve zeros for an empty target), as before.
TEST_F(EndForcesLoadTest, AUserDefinedLoadOfAnotherCountIsWrittenWholeAndAddsNothing) {
  for (std::size_t n : {std::size_t{0}, std::size_t{5}, std::size_t{13}}) {
    SCOPED_TRACE(n);
    UDefineFEFElementLoad user("DL");
    user.direction = kUserDefinedInGlobal;
    std::vector<double> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<double>(i + 1);
    user.fixedEndForces = v;
    EXPECT_FALSE(user.IsNonZero());
    std::ostringstream os;
    user.Write(os, "P");
    std::string want = "P  User_Define_FEF  USER_DEFINED_IN_GLOBAL ";
    for (std::size_t i = 0; i < n; ++i) want += std::to_string(i + 1) + "  ";
    EXPECT_EQ(os.str(), want + "\n");

    std::vector<double> sum;
    user.ComputeFixedEndForces(Beam(2), sum);
    EXPECT_EQ(sum, std::vector<double>(12, 0.0));
    EndForces kept;
    user.ComputeFixedEndForces(Beam(2), kept);
    EXPECT_EQ(kept, std::vector<double>(12, 0.0));
  }
}

// Adding into a target: an empty one becomes twelve values only for a load
// with end forces; one of twelve or more takes them into its first twelve;
// a vector and an EndForces target get the same bits.
TEST_F(EndForcesLoadTest, ComputingIntoAVectorOrAnEndForcesGivesTheSameBits) {
  PointElementLoad point("DL");
  point.direction = kLoadDirGravity;
  point.value = 3.3f;
  point.position = 0.3f;
  CompositeElementLoad composite("DL");

  std::vector<double> asVector;
  EndForces asEndForces;
  composite.ComputeFixedEndForces(Beam(3.7), asVector);
  composite.ComputeFixedEndForces(Beam(3.7), asEndForces);
  EXPECT_TRUE(asVector.empty());
  EXPECT_TRUE(asEndForces.empty());
  for (int k = 0; k < 3; ++k) {
    point.ComputeFixedEndForces(Beam(3.7), asVector);
    point.ComputeFixedEndForces(Beam(3.7), asEndForces);
  }
  ASSERT_EQ(asVector.size(), 12u);
  ExpectBits(asEndForces, asVector);
  EXPECT_NE(asVector[1], 0.0);

  std::vector<double> longer = asVector;
  longer.push_back(42);
  EndForces longerKept;
  longerKept = longer;
  point.ComputeFixedEndForces(Beam(3.7), longer);
  point.ComputeFixedEndForces(Beam(3.7), longerKept);
  ASSERT_EQ(longer.size(), 13u);
  EXPECT_EQ(longer[12], 42);
  EXPECT_NE(longer[1], asVector[1]);
  ExpectBits(longerKept, longer);
}

}  // namespace
