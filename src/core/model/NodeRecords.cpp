// A node's nodal-load and spring records of the project file.
#include "model/Node.h"
#include "properties/AnalysisFactory.h"
#include "properties/LoadCase.h"
#include "util/NumberText.h"

namespace {

// Must equal the length of kAreaLoadCasePrefix, since IsAnalysed both compares and cuts the key at
// this position.
constexpr std::size_t kAreaPrefixLength = 14;  // "GUI_AREA_LOAD_"

// Whether an enabled analysis applies the nodal loads of `key`. Each key is
// judged by its own characters only.
bool IsAnalysed(const AnalysisFactory& queue, const std::string& key) {
  const auto& gravity = queue.GravityCaseFactors();
  if (gravity.contains(key) || queue.LoadControlCases().contains(key) ||
      queue.DispControlCases().contains(key))
    return true;
  // An area key counts through the gravity case named after its prefix: "GUI_AREA_LOAD_D" has 15
  // characters and is looked up as "D". The strict size test keeps a bare prefix from being looked
  // up as an empty name.
  return key.size() > kAreaPrefixLength &&
         key.compare(0, kAreaPrefixLength, kAreaLoadCasePrefix) == 0 &&
         gravity.contains(key.substr(kAreaPrefixLength));
}

void WriteLoadLine(std::ostream& os, const char* keyword, const std::string& key,
                   const std::string& node, const Load6& values) {
  os << keyword << key << ' ' << node << ' ';
  for (double v : values) os << FileNumber(v) << ' ';
  os << '\n';
}

}  // namespace

void Node::WriteNodalLoads(std::ostream& os) const {
  const AnalysisFactory& queue = *AnalysisFactory::Instance();
  for (const auto& [key, values] : nodalLoads) {
    // Only the solver line depends on the analyses; the GUI line is written regardless, so loads
    // of a case that no enabled analysis uses stay in the project file.
    if (IsAnalysed(queue, key)) WriteLoadLine(os, "LoadPattern  NodalLoad  ", key, name, values);
    WriteLoadLine(os, "GUI_LoadPattern  NodalLoad  ", key, name, values);
  }
}

void Node::WriteSprings(std::ostream& os) const {
  static const char* const kDirect[6] = {"Kux", "Kuy", "Kuz", "Krx", "Kry", "Krz"};
  os << "Spring  " << name << "  ";
  for (const char* key : kDirect) {
    // The six direct stiffnesses are written by position without their keys, so an absent one
    // needs its "0" to keep the later values in their columns.
    auto it = springs.find(key);
    if (it == springs.end())
      os << "0  ";
    else
      os << FileNumber(it->second) << "  ";
  }
  // Longer keys follow as key and value pairs. The six direct keys have exactly three characters,
  // so the length test keeps them from being written twice.
  for (const auto& [key, value] : springs)
    if (key.size() > 3) os << key << "  " << FileNumber(value) << "  ";
  os << '\n';
}
