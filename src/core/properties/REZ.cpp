/*
 * Derives the two end lengths of a rigid end zone from its offsets and writes its record line. The
 * lengths are stored results, so an edited offset leaves them stale until UpdateLengths runs.
 */
#include "properties/REZ.h"

#include <cmath>
#include <utility>

namespace {

float Length(const std::array<float, 3>& v) {
  return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

}  // namespace

REZ::REZ(std::string tag, const std::array<float, 3>& iEnd, const std::array<float, 3>& jEnd)
    : iEnd(iEnd), jEnd(jEnd), tag(std::move(tag)) {
  UpdateLengths();
}

void REZ::UpdateLengths() {
  iLength = Length(iEnd);
  jLength = Length(jEnd);
}

std::ostream& REZ::Write(std::ostream& os) const {
  os << "RigidEndZone  " << tag;
  // The two ends of each axis stand side by side.
  for (int axis = 0; axis < 3; ++axis) os << "  " << iEnd[axis] << "  " << jEnd[axis];
  return os << "\n";
}
