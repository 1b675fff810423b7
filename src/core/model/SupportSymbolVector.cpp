/*
 * Fills and serves the shared table behind the one-byte vectors: entries 0 to 5 are the axis
 * choices, and the 36 ordered pairs follow, row by row.
 */
#include "model/SupportSymbolVector.h"

namespace {

Vec3d AxisVector(int choice) {
  Vec3d v{0, 0, 0};
  // Choice 4 gives component 1 and a negative sign, so -Y.
  v[choice % 3] = choice < 3 ? 1.0 : -1.0;
  return v;
}

std::array<Vec3d, 42> MakeTable() {
  std::array<Vec3d, 42> table{};
  for (int c = 0; c < 6; ++c) table[c] = AxisVector(c);
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 6; ++j) {
      const Vec3d& a = table[i];
      const Vec3d& b = table[j];
      table[6 + 6 * i + j] = {a[0] * b[1] - a[1] * b[0], b[0] * a[2] - a[0] * b[2],
                              a[1] * b[2] - b[1] * a[2]};
    }
  return table;
}

}  // namespace

SupportSymbolVector SupportSymbolVector::Axis(int choice) { return SupportSymbolVector(choice); }

SupportSymbolVector SupportSymbolVector::Normal(int a, int b) {
  // Both choices must lie in 0 to 5; the pair 5, 5 reaches the last entry, 41.
  return SupportSymbolVector(6 + 6 * a + b);
}

const std::array<Vec3d, 42>& SupportSymbolVector::Table() {
  static const std::array<Vec3d, 42> table = MakeTable();
  return table;
}
