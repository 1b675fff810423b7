#pragma once

#include <string>
#include <vector>

// A plot function names one response history of the solver's results: of a
// node, of a beam-column, truss, damper, panel or joint element, or of a force
// or energy group. It is kept as a Recorder whose kind is one of the texts
// below and whose items are the tag followed by the choice indices (from 0)
// as decimal text. This file holds what the plot window decides without
// widgets: the kinds and their page numbers, the automatic names, the blank
// filter of the name fields and the result column a choice reads.

// The page numbers of the plot window; the page number is the kind's number.
enum PlotPage {
  kNodePage = 0,
  kBeamColumnPage,
  kTrussPage,
  kDamperPage,
  kPanelPage,
  kJointPage,
  kForceGroupPage,
  kEnergyGroupPage,
  kPlotPageCount
};

// "NODE_RESPONSE" ... "ENERGY_GROUP_RESPONSE" for pages 0 to 7; "" otherwise.
const char* PlotKindText(int page);
// The page of a kind text; -1 for a text that is no plot kind.
int PlotPageOfKind(const std::string& kind);

// The name built in Add mode when a tag is picked, every index counted from
// 1: "[NODE]-[N12]-[3]-[1]". `first` and `second` are the page's choice
// indices from 0 in the item order of the kind (the panel item is not part of
// the name; pages with one choice ignore `second`).
std::string AutomaticPlotName(int page, const std::string& tag, int first, int second);

// The items a function of `page` stores: the tag, then the choices.
std::vector<std::string> PlotFunctionItems(int page, const std::string& tag, int first, int second);

// The blank filter of the name fields is RemoveBlanks (editing/NewNodeDefinition.h).

// The refusals of the element pages.
inline constexpr const char* kFxMxNeverYield = "Fx & Mx never yield!";
inline constexpr const char* kOnlyForShearForce = "Only for Shear Force!";

// The column of the element record (200 values, 0 the time) that a
// beam-column choice reads: `item` 0-9 ("[1] MzI" ... "[10] Mx") and
// `response` 0-17. -1 when the response does not exist for Fx and Mx.
int BeamColumnColumn(int item, int response);
// The same for a panel: `item` 0-4 ("[1] Fv" ... "[5] V"), `response` 0-17.
// -1 when the response exists only for the shear force V.
int PanelColumn(int item, int response);
