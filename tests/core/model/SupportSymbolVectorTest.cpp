#include <gtest/gtest.h>

#include <cstring>

#include "model/SupportSymbolVector.h"

namespace {

Vec3d Axis(int choice) {
  Vec3d v{0, 0, 0};
  v[choice % 3] = choice < 3 ? 1.0 : -1.0;
  return v;
}

bool SameBits(const Vec3d& a, const Vec3d& b) { return std::memcmp(a.data(), b.data(), sizeof(Vec3d)) == 0; }

// Every axis and every normal of two axes reads back bit for bit as the
// doubles the symbol expression gives, the sign of each zero included.
TEST(SupportSymbolVectorTest, AxesAndNormalsReadBackBitForBit) {
  for (int a = 0; a < 6; ++a) {
    EXPECT_TRUE(SameBits(SupportSymbolVector::Axis(a), Axis(a))) << a;
    for (int b = 0; b < 6; ++b) {
      const Vec3d p = Axis(a), q = Axis(b);
      const Vec3d n{p[0] * q[1] - p[1] * q[0], q[0] * p[2] - p[0] * q[2], p[1] * q[2] - q[1] * p[2]};
      EXPECT_TRUE(SameBits(SupportSymbolVector::Normal(a, b), n)) << a << " x " << b;
    }
  }
  EXPECT_TRUE(SameBits(SupportSymbolVector(), Axis(2)));
}

}  // namespace
