/*
 * Hands ten numbers to InteractionSurface and has it write the line that starts with the steel
 * keyword.
 */
#include "properties/SteelInteractionSurface.h"

#include <utility>

// Each moment precedes its axial partner and the exponents come last; swapped arguments would
// still compile.
SteelInteractionSurface::SteelInteractionSurface(std::string name, double pMA, double pPA,
                                                 double pMB, double pPB, double pME, double pPE,
                                                 double pMF, double pPF, double alpha1,
                                                 double alpha2)
    : InteractionSurface(std::move(name),
                         {pMA, pPA, pMB, pPB, pME, pPE, pMF, pPF, alpha1, alpha2}) {}

std::ostream& SteelInteractionSurface::Write(std::ostream& os) const {
  return WriteLine(os, kKeyword);
}
