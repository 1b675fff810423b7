/*
 * Passes ten numbers to the base as moment and axial pairs followed by the two alphas. That
 * argument order must be kept, and the keyword is all that Write adds to the base's line.
 */
#include "properties/ConcreteInteractionSurface.h"

#include <utility>

ConcreteInteractionSurface::ConcreteInteractionSurface(std::string name, double pMA, double pPA,
                                                       double pMB, double pPB, double pMC,
                                                       double pPC, double pMD, double pPD,
                                                       double alpha1, double alpha2)
    : InteractionSurface(std::move(name),
                         {pMA, pPA, pMB, pPB, pMC, pPC, pMD, pPD, alpha1, alpha2}) {}

std::ostream& ConcreteInteractionSurface::Write(std::ostream& os) const {
  return WriteLine(os, kKeyword);
}
