/*
 * Gathers the simple loads of one element and load case, sums their end forces and samples their
 * values into a diagram for drawing. Loads come in through AddLoad or the merges, which keep each
 * part's owner pointer in step with the list that holds it. The end force sums and the diagram are
 * derived from the parts and do not follow changes to them, so UpdateFixedEndForces and the wanted
 * diagram builder have to run again after an edit.
 */
#include "properties/CompositeElementLoad.h"

#include "properties/PointElementLoad.h"
#include "properties/UDefineFEFElementLoad.h"
#include "properties/UniformElementLoad.h"

#include <algorithm>
#include <set>
#include <span>
#include <utility>

CompositeElementLoad::CompositeElementLoad(InternedText loadCaseName)
    : ElementLoad(loadCaseName) {}

// The word is interned once, on the first call.
const InternedText& CompositeElementLoad::Kind() {
  static const InternedText kind(kCompositeLoadType);
  return kind;
}

CompositeElementLoad::~CompositeElementLoad() {
  // The list is emptied and each owner cleared before the delete, so a part being destroyed has no
  // link back to this composite.
  Parts held;
  held.swap(parts);
  for (ElementLoad* part : held) {
    part->owner = nullptr;
    delete part;
  }
}

void CompositeElementLoad::AddLoad(ElementLoad* part) {
  // Refusing composites keeps the list one level deep.
  if (!part || part == this || part->KindText() == Kind()) return;
  if (part->owner == this) return;
  // The former owner must let go first: its RemoveLoad clears the owner pointer, which is set to
  // this composite only at the end.
  if (part->owner) part->owner->RemoveLoad(part);
  direction = part->direction;
  parts.push_back(part);
  part->owner = this;
}

namespace {

// The kind words are shared texts: comparing them compares two pointers.
const InternedText& KindOf(const ElementLoad& load) { return load.KindText(); }

// Positions are compared exactly, so point loads merge only when their stored floats are equal.
bool AreAlike(const ElementLoad& own, const ElementLoad& incoming) {
  if (KindOf(own) != KindOf(incoming) || own.direction != incoming.direction) return false;
  return KindOf(own) != PointElementLoad::Kind() || own.position == incoming.position;
}

void AddInto(ElementLoad& own, const ElementLoad& incoming) {
  if (KindOf(own) != UDefineFEFElementLoad::Kind()) {
    own.value += incoming.value;
    return;
  }
  // An incoming load without twelve end forces adds nothing; an own load without them starts from
  // zeros.
  if (incoming.fixedEndForces.size() != 12) return;
  if (own.fixedEndForces.size() != 12) own.fixedEndForces.assign(12, 0.0);
  for (std::size_t i = 0; i < 12; ++i) own.fixedEndForces[i] += incoming.fixedEndForces[i];
}

}  // namespace

void CompositeElementLoad::MergeLoad(ElementLoad* other) {
  if (!other || other == this) return;
  // Works on a copy because AddLoad takes a moved part out of the other composite's list during
  // the loop.
  const Parts incoming(other->PartsBegin(), other->PartsEnd());
  for (ElementLoad* part : incoming) {
    // The search includes parts moved over earlier in this loop. Of two like incoming parts with
    // no own match, the first is moved and the second is added into it.
    auto like = std::find_if(parts.begin(), parts.end(),
                             [part](const ElementLoad* own) { return AreAlike(*own, *part); });
    if (like != parts.end())
      AddInto(**like, *part);
    else
      AddLoad(part);
  }
}

bool CompositeElementLoad::MergeUniform(const InternedText& direction, float value) {
  for (ElementLoad* own : parts)
    if (own->KindText() == UniformElementLoad::Kind() && own->direction == direction) {
      own->value += value;
      return true;
    }
  auto* part = new UniformElementLoad(CaseText());
  part->value = value;
  // The parameter hides the member of the same name here; AddLoad then copies it into the member.
  part->direction = direction;
  AddLoad(part);
  return false;
}

void CompositeElementLoad::RemoveLoad(ElementLoad* part) {
  // A part held elsewhere, or already removed, fails the owner test and is left alone.
  if (!part || part->owner != this) return;
  parts.Erase(part);
  part->owner = nullptr;
}

bool CompositeElementLoad::UpdateFixedEndForces(const ElementGeometry& element) {
  // The parts add into twelve zeros in their order; the load keeps the sums
  // (in the block it has) when any part had end forces to add.
  double sum[12] = {};
  // Without this flag, parts that add nothing would leave twelve zeros instead of an empty list.
  bool any = false;
  for (const ElementLoad* part : parts)
    if (part->AddFixedEndForces(element, sum)) any = true;
  if (any)
    fixedEndForces.assign(std::span<const double>(sum));
  else
    fixedEndForces.clear();
  return true;
}

void CompositeElementLoad::Write(std::ostream& os, const std::string& prefix) const {
  for (const ElementLoad* part : parts)
    if (part->IsNonZero()) part->Write(os, prefix);
}

bool CompositeElementLoad::IsAllPoint() const {
  return std::all_of(parts.begin(), parts.end(),
                     [](const ElementLoad* p) { return p->KindText() == PointElementLoad::Kind(); });
}

bool CompositeElementLoad::IsAllUniform() const {
  return std::all_of(parts.begin(), parts.end(),
                     [](const ElementLoad* p) { return p->KindText() == UniformElementLoad::Kind(); });
}

bool CompositeElementLoad::IsAllUserDefined() const {
  return std::all_of(parts.begin(), parts.end(),
                     [](const ElementLoad* p) { return p->KindText() == UDefineFEFElementLoad::Kind(); });
}

bool CompositeElementLoad::IsUserDefinedLocal() const {
  return std::all_of(parts.begin(), parts.end(),
                     [](const ElementLoad* p) { return p->direction == kUserDefinedInLocal; });
}

bool CompositeElementLoad::IsUserDefinedGlobal() const {
  return std::all_of(parts.begin(), parts.end(), [](const ElementLoad* p) {
    return p->KindText() == UDefineFEFElementLoad::Kind() && p->direction == kUserDefinedInGlobal;
  });
}

void CompositeElementLoad::BuildPointMap() {
  diagram.clear();
  for (const ElementLoad* part : parts) diagram[part->position] = part->value;
}

void CompositeElementLoad::BuildLoadDiagram() {
  // Without parts the return comes before the clear, so the earlier diagram stays.
  if (parts.empty()) return;
  diagram.clear();
  // Every part runs over the whole element, so its span ends are 0 and 1.
  const std::set<float> ends{0.0f, 1.0f};
  std::vector<float> positions(ends.begin(), ends.end());
  for (auto it = ends.begin(); std::next(it) != ends.end(); ++it)
    Subdivide(positions, *it, *std::next(it));
  // The sum ignores position, so all samples get the same value.
  float sum = 0;
  for (const ElementLoad* part : parts) sum += part->value;
  for (float position : positions) diagram[position] = sum;
}

void CompositeElementLoad::BuildMixedDiagram() {
  diagram.clear();
  float uniform = 0;
  // A flag is needed because uniform parts may sum to 0 and still have to be drawn.
  bool anyUniform = false;
  for (const ElementLoad* part : parts) {
    if (part->KindText() != UniformElementLoad::Kind()) continue;
    uniform += part->value;
    anyUniform = true;
  }
  if (anyUniform) {
    std::vector<float> positions{0.0f, 1.0f};
    Subdivide(positions, 0.0f, 1.0f);
    for (float position : positions) diagram[position] = uniform;
  }
  for (const ElementLoad* part : parts)
    if (part->KindText() == PointElementLoad::Kind()) diagram[part->position] = part->value;
}

void CompositeElementLoad::Subdivide(std::vector<float>& positions, float a, float b) const {
  const float span = b - a;
  // The extra 0.1 keeps truncation from losing a step: a float span of 0.7 lies just under 0.7,
  // yet gives 7.07 and so n = 7. The full span gives n = 10 and nine inner points. Spans too short
  // for n = 2 add none, and the loop then never divides by n.
  const int n = static_cast<int>(10.1 * span);
  for (int k = 1; k < n; ++k) positions.push_back(a + k * span / n);
}

double CompositeElementLoad::Magnitude() const {
  double largest = -1e10;
  for (const ElementLoad* part : parts) largest = std::max(largest, part->Magnitude());
  return largest;
}

// Judges the sums left by the last UpdateFixedEndForces, so parts that cancel out count as zero
// here although Write still tests each part by itself.
bool CompositeElementLoad::IsNonZero() const {
  return fixedEndForces.size() == 12 &&
         std::any_of(fixedEndForces.begin(), fixedEndForces.end(), [](double f) { return f != 0; });
}
