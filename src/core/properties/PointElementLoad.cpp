#include "properties/PointElementLoad.h"
#include "util/LineText.h"
#include "util/NumberText.h"

#include <cmath>
#include <utility>

PointElementLoad::PointElementLoad(InternedText loadCaseName)
    : ElementLoad(loadCaseName) {}

const InternedText& PointElementLoad::Kind() {
  static const InternedText kind(kPointLoadType);
  return kind;
}

void PointElementLoad::Write(std::ostream& os, const std::string& prefix) const {
  thread_local LineText line;  // the record goes to the stream in one write
  line.Clear();
  line << prefix << "  PointElementLoad" << "  " << direction << " " << FileNumber(value) << "  "
       << FileNumber(position) << "\n";
  line.WriteTo(os);
}

bool PointElementLoad::AddFixedEndForces(const ElementGeometry& element, double* target) const {
  std::array<double, 3> p{};
  if (!LocalComponents(direction, value, element, p)) return true;
  const double L = element.length;
  const double a = position;
  const double b = 1.0 - a;
  // Axial: each end takes the share of the load on its side.
  target[0] += -p[0] * b;
  target[6] += -p[0] * a;
  // Transverse along local y: shears Fy and moments Mz.
  target[1] += -p[1] * b * b * (b + 3 * a);
  target[5] += -p[1] * a * b * b * L;
  target[7] += -p[1] * a * a * (a + 3 * b);
  target[11] += p[1] * a * a * b * L;
  // Transverse along local z: shears Fz and moments My.
  target[2] += -p[2] * b * b * (b + 3 * a);
  target[4] += p[2] * a * b * b * L;
  target[8] += -p[2] * a * a * (a + 3 * b);
  target[10] += -p[2] * a * a * b * L;
  return true;
}

double PointElementLoad::Magnitude() const { return std::fabs(static_cast<double>(value)); }
