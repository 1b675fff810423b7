/*
 * Turns a uniform load into the twelve end forces of a fixed-ended element. The load is first
 * resolved into local components, then each component adds its share to what the target already
 * holds.
 */
#include "properties/UniformElementLoad.h"
#include "util/LineText.h"
#include "util/NumberText.h"

#include <cmath>
#include <utility>

UniformElementLoad::UniformElementLoad(InternedText loadCaseName)
    : ElementLoad(loadCaseName) {}

const InternedText& UniformElementLoad::Kind() {
  static const InternedText kind(kUniformLoadType);
  return kind;
}

void UniformElementLoad::Write(std::ostream& os, const std::string& prefix) const {
  thread_local LineText line;  // the record goes to the stream in one write
  line.Clear();
  line << prefix << " UniformElementLoad " << direction << " " << FileNumber(value) << "\n";
  line.WriteTo(os);
}

bool UniformElementLoad::AddFixedEndForces(const ElementGeometry& element, double* target) const {
  std::array<double, 3> w{};
  // Without components the target stays as it was, and the answer is still true.
  if (!LocalComponents(direction, value, element, w)) return true;
  const double L = element.length;
  const double half = L / 2;
  const double twelfth = L * L / 12;
  // End forces oppose the load: w[1] = -2 and L = 6 add 6 to entries 1 and 7, 6 to entry 5 and -6
  // to entry 11. The moments of w[2] carry the opposite signs.
  target[0] += -w[0] * half;
  target[6] += -w[0] * half;
  target[1] += -w[1] * half;
  target[5] += -w[1] * twelfth;
  target[7] += -w[1] * half;
  target[11] += w[1] * twelfth;
  target[2] += -w[2] * half;
  target[4] += w[2] * twelfth;
  target[8] += -w[2] * half;
  target[10] += -w[2] * twelfth;
  return true;
}

double UniformElementLoad::Magnitude() const { return std::fabs(static_cast<double>(value)); }
