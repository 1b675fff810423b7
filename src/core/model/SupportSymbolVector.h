#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

using Vec3d = std::array<double, 3>;

// A unit vector of the 3D support symbol, kept as one byte: either one of the
// six axis choices (+X, +Y, +Z, -X, -Y, -Z) or the normal of two of them.
// The symbol of a node is always built from axis choices, so the node holds
// an index into a table of the 6 + 36 vectors instead of three doubles; the
// normals in the table are computed once with the same expression the
// symbol used, so every value reads back bit for bit.
class SupportSymbolVector {
 public:
  // +Z, the first axis of a node without support.
  SupportSymbolVector() : index_(2) {}
  // Axis choice 0 +X, 1 +Y, 2 +Z, 3 -X, 4 -Y, 5 -Z.
  static SupportSymbolVector Axis(int choice);
  // axis(a) x axis(b) in the symbol's own order of terms.
  static SupportSymbolVector Normal(int a, int b);

  const Vec3d& get() const { return Table()[index_]; }
  operator const Vec3d&() const { return get(); }
  double operator[](std::size_t k) const { return get()[k]; }
  friend bool operator==(const SupportSymbolVector& v, const Vec3d& w) { return v.get() == w; }
  friend bool operator==(const SupportSymbolVector& v, const SupportSymbolVector& w) {
    return v.get() == w.get();
  }

 private:
  explicit SupportSymbolVector(int index) : index_(static_cast<std::uint8_t>(index)) {}
  static const std::array<Vec3d, 42>& Table();
  std::uint8_t index_;
};
