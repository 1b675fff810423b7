#pragma once

#include <ostream>
#include <string>

#include "properties/InteractionSurface.h"

// The interaction surface of wide-flange steel members: the moment and axial
// coordinates of the points A, B, E and F, then the exponents alpha1, alpha2.
class SteelInteractionSurface final : public InteractionSurface {
 public:
  static constexpr const char* kKeyword = "InteractionSurface  Steel  ";
  static constexpr const char* kKindName = "Wide-Flange Steel Type";

  SteelInteractionSurface(std::string name, double pMA, double pPA, double pMB, double pPB,
                          double pME, double pPE, double pMF, double pPF, double alpha1,
                          double alpha2);

  std::ostream& Write(std::ostream& os) const override;
  const char* KindName() const override { return kKindName; }
};
