#include "evaluation/RCColumnSection.h"

#include <array>
#include <cmath>
#include <utility>

RCColumnSection::RCColumnSection(std::string tag, const char* type, double fcp)
    : RCSectionFamily(std::move(tag), type), fcp(static_cast<float>(fcp)) {}

void RCColumnSection::BuildColumnFamily(unsigned fractureSlots) {
  static constexpr std::array<double, 8> kColumnFactors{1, 0.35, 0.35, 1, 1, 1, 1, 1};
  BuildFamily(kColumnFactors);
  const float E = 15000.0f * std::sqrt(fcp);
  AttachHingeMaterials(fractureSlots, E, fcp, 0.2);
  E_c = E;
}

void RCColumnSection::CopyColumnFields(RCColumnSection& to) const {
  to.fcp = fcp;
  to.fyl = fyl;
  to.fyt = fyt;
  to.cover = cover;
  to.hoop = hoop;
  to.spacing = spacing;
  to.num_hoop = num_hoop;
  to.TR = TR;
}

void RCColumnSection::WriteColumnFields(std::ostream& os) const {
  os << fcp << " " << fyl << " " << fyt << " " << cover << " " << hoop << " " << spacing << " "
     << num_hoop << " " << TR << " ";
}

void RCColumnSection::ReadColumnFields(const std::vector<std::string>& words, std::size_t first) {
  fcp = static_cast<float>(RealWord(words[first]));
  fyl = static_cast<float>(RealWord(words[first + 1]));
  fyt = static_cast<float>(RealWord(words[first + 2]));
  cover = static_cast<float>(RealWord(words[first + 3]));
  hoop = static_cast<float>(IntegerWord(words[first + 4]));
  spacing = static_cast<float>(RealWord(words[first + 5]));
  num_hoop = IntegerWord(words[first + 6]);
  TR = IntegerWord(words[first + 7]);
}
