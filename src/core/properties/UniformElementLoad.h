#pragma once

#include <string>

#include "properties/ElementLoad.h"

// A load w per length over the whole element, in one of the seven point and
// uniform directions.
class UniformElementLoad final : public ElementLoad {
 public:
  explicit UniformElementLoad(InternedText loadCaseName);
  // The kind word of these loads, shared by all of them.
  static const InternedText& Kind();
  const InternedText& KindText() const override { return Kind(); }
  ~UniformElementLoad() override = default;

  // prefix, " UniformElementLoad ", direction, " ", w.
  void Write(std::ostream& os, const std::string& prefix) const override;
  bool AddFixedEndForces(const ElementGeometry& element, double* target) const override;
  double Magnitude() const override;
  bool IsNonZero() const override { return value != 0; }
};
