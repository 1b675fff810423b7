/*
 * Writes end forces entered directly and adds them to an element's force vector. No load intensity
 * is involved, so the element's geometry is ignored. Only a list of exactly twelve values counts
 * as a load.
 */
#include "properties/UDefineFEFElementLoad.h"
#include "util/LineText.h"
#include "util/NumberText.h"

#include <algorithm>
#include <utility>

UDefineFEFElementLoad::UDefineFEFElementLoad(InternedText loadCaseName)
    : ElementLoad(loadCaseName) {}

const InternedText& UDefineFEFElementLoad::Kind() {
  static const InternedText kind(kUserDefineLoadType);
  return kind;
}

void UDefineFEFElementLoad::Write(std::ostream& os, const std::string& prefix) const {
  thread_local LineText line;  // the record goes to the stream in one write
  line.Clear();
  line << prefix << "  User_Define_FEF" << "  " << direction << " ";
  for (double f : fixedEndForces) line << FileNumber(f) << "  ";
  line << "\n";
  line.WriteTo(os);
}

bool UDefineFEFElementLoad::AddFixedEndForces(const ElementGeometry&, double* target) const {
  // Any other count adds nothing, yet still answers true.
  if (fixedEndForces.size() != 12) return true;
  for (std::size_t i = 0; i < 12; ++i) target[i] += fixedEndForces[i];
  return true;
}

bool UDefineFEFElementLoad::IsNonZero() const {
  // The size test matches AddFixedEndForces: a list that would add nothing counts as zero.
  return fixedEndForces.size() == 12 &&
         std::any_of(fixedEndForces.begin(), fixedEndForces.end(), [](double f) { return f != 0; });
}
