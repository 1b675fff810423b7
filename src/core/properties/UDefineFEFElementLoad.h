#pragma once

#include <string>

#include "properties/ElementLoad.h"

// Twelve end forces typed in by the user, in local ("USER_DEFINED_IN_LOCAL")
// or global ("USER_DEFINED_IN_GLOBAL") axes, kept in `fixedEndForces`.
class UDefineFEFElementLoad final : public ElementLoad {
 public:
  explicit UDefineFEFElementLoad(InternedText loadCaseName);
  // The kind word of these loads, shared by all of them.
  static const InternedText& Kind();
  const InternedText& KindText() const override { return Kind(); }
  ~UDefineFEFElementLoad() override = default;

  // prefix, "  User_Define_FEF", "  ", direction, " ", the twelve values each
  // followed by two blanks.
  void Write(std::ostream& os, const std::string& prefix) const override;
  // Adds its own twelve values unchanged, whichever its direction.
  bool AddFixedEndForces(const ElementGeometry& element, double* target) const override;
  double Magnitude() const override { return 0; }
  bool IsNonZero() const override;
};
