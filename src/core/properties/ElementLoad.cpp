#include "properties/ElementLoad.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>
#include <utility>

namespace {

double Dot(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

const ElementLoad::Parts& NoParts() {
  static const ElementLoad::Parts none;
  return none;
}

}  // namespace

ElementLoad::ElementLoad(InternedText loadCaseName) : loadCaseName(loadCaseName) {}

const InternedText& ElementLoad::KindText() const {
  static const InternedText none;
  return none;
}

ElementLoad::~ElementLoad() {
  // A part destroyed on its own must not stay in its composite.
  if (owner) owner->RemoveLoad(this);
}

void ElementLoad::AddLoad(ElementLoad*) {}
void ElementLoad::MergeLoad(ElementLoad*) {}
void ElementLoad::RemoveLoad(ElementLoad*) {}
ElementLoad::Parts::const_iterator ElementLoad::PartsBegin() const { return NoParts().begin(); }
ElementLoad::Parts::const_iterator ElementLoad::PartsEnd() const { return NoParts().end(); }

bool ElementLoad::UpdateFixedEndForces(const ElementGeometry&) { return true; }

void ElementLoad::Subdivide(std::vector<float>&, float, float) const {}

bool ElementLoad::AddFixedEndForces(const ElementGeometry&, double*) const { return false; }

// A target of twelve or more values takes the end forces into its first
// twelve in place. A shorter one is summed apart, starting from its values
// and zeros, and becomes those twelve sums only when the load had end forces
// to add, so an empty target stays empty for a load without them.
bool ElementLoad::ComputeFixedEndForces(const ElementGeometry& element, std::vector<double>& target) const {
  if (target.size() >= 12) {
    AddFixedEndForces(element, target.data());
    return true;
  }
  double sum[12] = {};
  std::copy(target.begin(), target.end(), sum);
  if (AddFixedEndForces(element, sum)) target.assign(std::begin(sum), std::end(sum));
  return true;
}

bool ElementLoad::ComputeFixedEndForces(const ElementGeometry& element, EndForces& target) const {
  if (target.size() >= 12) {
    AddFixedEndForces(element, target.data());
    return true;
  }
  double sum[12] = {};
  std::copy(target.begin(), target.end(), sum);
  if (AddFixedEndForces(element, sum)) target.assign(std::span<const double>(sum));
  return true;
}

double ElementLoad::LargestForceFEF() const {
  if (fixedEndForces.size() != 12) return 0;
  double largest = 0;
  for (int i : {0, 1, 2, 6, 7, 8}) largest = std::max(largest, std::fabs(fixedEndForces[i]));
  return largest;
}

double ElementLoad::LargestMomentFEF() const {
  if (fixedEndForces.size() != 12) return 0;
  double largest = 0;
  for (int i : {3, 4, 5, 9, 10, 11}) largest = std::max(largest, std::fabs(fixedEndForces[i]));
  return largest;
}

bool ElementLoad::LocalComponents(const InternedText& direction, double v,
                                  const ElementGeometry& element, std::array<double, 3>& local) {
  // The seven words as shared texts, compared by address.
  static const InternedText lx(kLoadDirLX), ly(kLoadDirLY), lz(kLoadDirLZ), gx(kLoadDirGX), gy(kLoadDirGY),
      gz(kLoadDirGZ), gravity(kLoadDirGravity);
  local = {0, 0, 0};
  if (direction == lx) {
    local[0] = v;
    return true;
  }
  if (direction == ly) {
    local[1] = v;
    return true;
  }
  if (direction == lz) {
    local[2] = v;
    return true;
  }
  // A global load is turned into its components along the local axes.
  std::array<double, 3> global{};
  if (direction == gx)
    global = {v, 0, 0};
  else if (direction == gy)
    global = {0, v, 0};
  else if (direction == gz)
    global = {0, 0, v};
  else if (direction == gravity)
    global = {0, -v, 0};
  else
    return false;
  local = {Dot(global, element.x), Dot(global, element.y), Dot(global, element.z)};
  return true;
}
