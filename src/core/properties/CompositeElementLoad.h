#pragma once

#include <string>
#include <vector>

#include "properties/ElementLoad.h"

// The loads of one line element in one load case: an ordered list of simple
// loads (its parts, which it owns), the sum of their end forces and what the
// views draw for the case. `direction` is that of the part added last.
//
// A part belongs to one composite only: adding a part that another composite
// holds takes it out of that one first, and a part is never held twice.
class CompositeElementLoad final : public ElementLoad {
 public:
  explicit CompositeElementLoad(InternedText loadCaseName);
  // The kind word of these loads, shared by all of them.
  static const InternedText& Kind();
  const InternedText& KindText() const override { return Kind(); }
  // Destroys the parts.
  ~CompositeElementLoad() override;

  // Appends a simple load; null, composites and a part already held are
  // ignored.
  void AddLoad(ElementLoad* part) override;
  // Merges the parts of another composite: each incoming part is added into
  // the first own part like it (same kind, same direction and, for point
  // loads, the same position); one with no like part is moved over to this
  // composite. Parts added into own parts stay with `other`. The caller
  // recomputes the end forces afterwards.
  void MergeLoad(ElementLoad* other) override;
  // MergeLoad of a composite holding one uniform part of `value` in
  // `direction` (of this composite's case), without making it: true when
  // the value went into a like own part, false when a new part of it was
  // appended.
  bool MergeUniform(const InternedText& direction, float value);
  // Takes the part out; the caller owns it from then on.
  void RemoveLoad(ElementLoad* part) override;
  Parts::const_iterator PartsBegin() const override { return parts.begin(); }
  Parts::const_iterator PartsEnd() const override { return parts.end(); }
  const Parts& GetParts() const { return parts; }

  // Empties `fixedEndForces`, then each part adds its end forces.
  bool UpdateFixedEndForces(const ElementGeometry& element) override;
  // Each part whose IsNonZero holds writes its line with the same prefix.
  void Write(std::ostream& os, const std::string& prefix) const override;

  // Each test holds for a composite without parts.
  bool IsAllPoint() const override;
  bool IsAllUniform() const override;
  bool IsAllUserDefined() const override;
  bool IsUserDefinedLocal() const override;
  bool IsUserDefinedGlobal() const override;

  // `diagram` := position to value of every point part (a later part at the
  // same position wins).
  void BuildPointMap() override;
  // `diagram` := the sum of the parts' values sampled at 0, 0.1, ... 1.
  void BuildLoadDiagram() override;
  // `diagram` := the union of both for a load mixing point and uniform
  // parts: the sum of the uniform parts at 0, 0.1, ... 1 (none without
  // uniform parts), then every point part at its position, a point part
  // replacing a uniform sample at the same position. User-defined parts
  // add nothing.
  void BuildMixedDiagram() override;
  // Appends a + k(b - a)/n for k = 1 .. n - 1, n = trunc(10.1 (b - a)).
  void Subdivide(std::vector<float>& positions, float a, float b) const override;

  // Largest part magnitude; -1e10 without parts.
  double Magnitude() const override;
  // Twelve end forces, at least one not 0.
  bool IsNonZero() const override;

 private:
  Parts parts;
};
