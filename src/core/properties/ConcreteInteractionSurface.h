#pragma once

#include <ostream>
#include <string>

#include "properties/InteractionSurface.h"

// The interaction surface of reinforced-concrete columns: the moment and
// axial coordinates of the points A, B, C and D, then alpha1, alpha2.
class ConcreteInteractionSurface final : public InteractionSurface {
 public:
  static constexpr const char* kKeyword = "InteractionSurface  RC  ";
  static constexpr const char* kKindName = "RC Column Type";

  ConcreteInteractionSurface(std::string name, double pMA, double pPA, double pMB, double pPB,
                             double pMC, double pPC, double pMD, double pPD, double alpha1,
                             double alpha2);

  std::ostream& Write(std::ostream& os) const override;
  const char* KindName() const override { return kKindName; }
};
