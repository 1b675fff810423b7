#pragma once

#include <string>

#include "properties/ElementLoad.h"

// A concentrated load P at the relative position a from end i, in one of the
// seven point and uniform directions.
class PointElementLoad final : public ElementLoad {
 public:
  explicit PointElementLoad(InternedText loadCaseName);
  // The kind word of these loads, shared by all of them.
  static const InternedText& Kind();
  const InternedText& KindText() const override { return Kind(); }
  ~PointElementLoad() override = default;

  // prefix, "  PointElementLoad", "  ", direction, " ", P, "  ", a.
  void Write(std::ostream& os, const std::string& prefix) const override;
  bool AddFixedEndForces(const ElementGeometry& element, double* target) const override;
  double Magnitude() const override;
  bool IsNonZero() const override { return value != 0; }
};
