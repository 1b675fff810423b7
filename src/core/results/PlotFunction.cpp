/*
 * Ties a plot page to its kind text, automatic name, stored items and result column. The two text
 * tables are indexed by page number, so their order must follow PlotPage. Choice indices arrive
 * counted from 0; names and the column formulas count from 1, while the stored items keep the
 * 0-based index.
 */
#include "results/PlotFunction.h"

#include "properties/Recorder.h"


namespace {

const char* const kKinds[kPlotPageCount] = {
    kNodeResponse,  kBeamColumnResponse, kTrussResponse,       kDamperResponse,
    kPanelResponse, kJointResponse,      kForceGroupResponse, kEnergyGroupResponse};

const char* const kNamePrefixes[kPlotPageCount] = {
    "[NODE]", "[BEAMCOLUMN]", "[TRUSS]", "[DAMPER]", "[PANEL]", "[JOINT]", "[FORCE_GROUP]", "[ENERGY_GROUP]"};

// Pages whose functions store two choices after the tag.
bool HasTwoChoices(int page) {
  return page == kNodePage || page == kBeamColumnPage || page == kPanelPage;
}

}  // namespace

const char* PlotKindText(int page) {
  return page >= 0 && page < kPlotPageCount ? kKinds[page] : "";
}

int PlotPageOfKind(const std::string& kind) {
  for (int page = 0; page < kPlotPageCount; ++page)
    if (kind == kKinds[page]) return page;
  return -1;
}

std::string AutomaticPlotName(int page, const std::string& tag, int first, int second) {
  if (page < 0 || page >= kPlotPageCount) return {};
  auto number = [](int index) { return "-[" + std::to_string(index + 1) + "]"; };
  std::string name = std::string(kNamePrefixes[page]) + "-[" + tag + "]";
  // The panel's item is not part of its name: only its response is.
  if (page == kPanelPage) return name + number(second);
  name += number(first);
  if (page == kNodePage || page == kBeamColumnPage) name += number(second);
  return name;
}

// A panel stores both choices although its name shows only the response: tag P1 with 4 and 0 is
// kept as "P1", "4", "0" but named "[PANEL]-[P1]-[1]".
std::vector<std::string> PlotFunctionItems(int page, const std::string& tag, int first, int second) {
  std::vector<std::string> items{tag, std::to_string(first)};
  if (HasTwoChoices(page)) items.push_back(std::to_string(second));
  return items;
}

// The responses fill adjoining blocks of the record: response 1 columns 1 to 8, responses 2 and 3
// columns 9 to 28, 4 to 6 columns 29 to 52, 7 to 10 columns 53 to 84, the rest 85 to 164. Item 9
// with response 17 gives 8 * 10 + 66 + 18 = 164. The arguments are not range-checked.
int BeamColumnColumn(int item, int response) {
  const int b = item + 1;
  const int n = response + 1;
  const bool fxOrMx = b >= 9;
  switch (n) {
    case 1: return fxOrMx ? -1 : b;
    case 2: return 2 * b + 7;
    case 3: return 2 * b + 8;
    case 4: case 5: case 6: return fxOrMx ? -1 : 3 * b + 22 + n;
    case 7: case 8: case 9: case 10: return fxOrMx ? -1 : 4 * b + 42 + n;
    default: return 8 * b + 66 + n;  // responses 11 to 18
  }
}

// The blocks adjoin here too: column 1, then 2 to 11, 12 to 18 and 19 to 58. Item 4 with response
// 17 gives 8 * 5 + 18 = 58; as above, the caller keeps the indices in range.
int PanelColumn(int item, int response) {
  const int b = item + 1;
  const int n = response + 1;
  const bool shear = b == 5;
  if (n == 1) return shear ? 1 : -1;
  if (n == 2) return 2 * b;
  if (n == 3) return 2 * b + 1;
  if (n <= 10) return shear ? 8 + n : -1;  // 12 to 18
  return 8 * b + n;                        // 8b + 11 to 8b + 18
}
