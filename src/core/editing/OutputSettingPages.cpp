/*
 * Carries values between the output settings dialog and two stores, the output settings and the
 * node store. Page 1 is edited in public members and written back by SaveSettings, while Add and
 * Remove on the other pages write to the node store directly and then reload what is shown. The
 * two list flags wait in absEnabled and relEnabled until Ok. LoadSettings has to run before the
 * members show the stored state, since the constructor only purges the lists.
 */
#include "editing/OutputSettingPages.h"

#include <algorithm>
#include <array>

#include "editing/DefinitionFields.h"
#include "editing/NodeBoxNames.h"
#include "editing/StrictNumber.h"
#include "model/NodeDB.h"
#include "properties/OutputSettings.h"
#include "util/UserPort.h"

namespace {

// The interval fields of the settings in the dialog's order.
constexpr int OutputSettings::*kIntervalFields[OutputSettingPages::kIntervalCount] = {
    &OutputSettings::nodeInterval, &OutputSettings::elementInterval, &OutputSettings::envelopeInterval,
    &OutputSettings::energyGroupInterval, &OutputSettings::forceGroupInterval};
// Their labels, by which a refusal names them.
constexpr const char* kIntervalLabels[OutputSettingPages::kIntervalCount] = {"NodeIntv", "ElemIntv", "EvlpIntv",
                                                                             "E_GPIntv", "F_GPIntv"};

// Boxes of one code: 0 the first alone, 2 the second alone, 1 both, any
// other value none.
void ShowCode(int code, bool& first, bool& second) {
  // Code 1 sets both boxes and a code such as 3 sets neither.
  first = code == 0 || code == 1;
  second = code == 2 || code == 1;
}

// The code of two boxes: the first alone 0, the second alone 2, both or
// neither 1.
int CodeOf(bool first, bool second) {
  // CodeOf reverses ShowCode for the codes 0, 1 and 2. Any other stored code shows two empty boxes
  // and is therefore saved as 1.
  if (first && !second) return 0;
  if (second && !first) return 2;
  return 1;
}

}  // namespace

// Both pointers are kept and used without a null check, so the stores must exist and outlive this
// object.
OutputSettingPages::OutputSettingPages(NodeDB* nodes, OutputSettings* settings) : nodes_(nodes), settings_(settings) {
  nodes_->ValidateAbsOutputNodes();
  nodes_->ValidateRelOutputNodes();
}

std::vector<std::string> OutputSettingPages::NodeBoxNames() const { return SortedNodeBoxNames(*nodes_); }

// --- page 1 -------------------------------------------------------------------

void OutputSettingPages::LoadSettings() {
  // The labels, the field pointers and the interval texts share one index, so a new interval has
  // to take the same place in all three and in the Interval enum.
  for (int i = 0; i < kIntervalCount; ++i) intervals[i] = std::to_string(settings_->*kIntervalFields[i]);
  outputEnabled = settings_->solverOutputOn;
  ShowCode(settings_->nodeCode, codeBoxes[kNodeAbsDisp], codeBoxes[kNodeDispRecord]);
  ShowCode(settings_->elementCode, codeBoxes[kElement], codeBoxes[kElementRecord]);
  LoadAbsList();
  LoadRelList();
}

bool OutputSettingPages::SaveSettings() {
  // The numbers are gathered here first: if the fifth field is refused, the four good ones before
  // it have not reached the settings either.
  std::array<int, kIntervalCount> values{};
  for (int i = 0; i < kIntervalCount; ++i) {
    if (!ParseStrictInt(intervals[i], values[i])) {
      // The first bad field ends the check, so one refusal names one field.
      UserPort::Current().Notify(WithRefusal(
          "Please check your input data!", NumberFieldSentence(kIntervalLabels[i], intervals[i], FieldKind::Whole)));
      return false;
    }
  }
  for (int i = 0; i < kIntervalCount; ++i) settings_->*kIntervalFields[i] = values[i];
  settings_->solverOutputOn = outputEnabled;
  settings_->nodeCode = CodeOf(codeBoxes[kNodeAbsDisp], codeBoxes[kNodeDispRecord]);
  settings_->elementCode = CodeOf(codeBoxes[kElement], codeBoxes[kElementRecord]);
  return true;
}

bool OutputSettingPages::ClickCodeBox(CodeBox box, bool checked) {
  // The boxes pair up: 0 with 1, 2 with 3.
  const int partner = box ^ 1;
  // Flipping the lowest bit finds the partner: 2 gives 3 and 3 gives 2. Unchecking box 2 holds
  // while box 3 is checked; with box 3 empty the result is true and box 2 stays checked. This
  // depends on the order of the CodeBox enum.
  codeBoxes[box] = checked || !codeBoxes[partner];
  return codeBoxes[box];
}

// --- page 2 -------------------------------------------------------------------

void OutputSettingPages::LoadAbsList() {
  // A reload also sets the box back to the stored flag, which changes only in Ok().
  absEnabled = nodes_->absOutputOn;
  absNames.assign(nodes_->absOutputNodes.begin(), nodes_->absOutputNodes.end());
}

bool OutputSettingPages::AddAbsNode(const std::string& name) {
  if (name.empty()) return false;
  // The text is entered without a check that a node of that name exists; the purge of such names
  // runs in the constructor.
  nodes_->absOutputNodes.insert(name);
  LoadAbsList();
  return true;
}

bool OutputSettingPages::RemoveAbsNode(const std::string& name) {
  if (name.empty()) return false;
  nodes_->absOutputNodes.erase(name);
  LoadAbsList();
  return true;
}

// --- page 3 -------------------------------------------------------------------

void OutputSettingPages::LoadRelList() {
  relEnabled = nodes_->relOutputOn;
  grid.clear();
  for (const auto& [direction, pairs] : nodes_->relOutputNodes)
    for (const auto& [first, second] : pairs) grid.push_back({direction, first, second});
  // The placeholder row has three empty texts, which AddRelPair and RemoveRelPair both turn down,
  // so acting on it changes nothing.
  if (grid.empty()) grid.push_back({});
}

bool OutputSettingPages::IsRelPairListed(const std::string& direction, const std::string& first,
                                         const std::string& second) const {
  const auto it = nodes_->relOutputNodes.find(direction);
  if (it == nodes_->relOutputNodes.end()) return false;
  // The order of the two nodes counts: with (A, B) listed, (B, A) is still a new pair.
  return std::find(it->second.begin(), it->second.end(), std::pair(first, second)) != it->second.end();
}

bool OutputSettingPages::AddRelPair(const std::string& direction, const std::string& first,
                                    const std::string& second) {
  if (direction.empty() || first.empty() || second.empty()) return false;
  // The direction goes into the solver's line as it is: one the file could
  // not carry would give the solver a malformed line.
  if (const std::string why = UnwritableWordSentence("Direction", direction); !why.empty()) {
    UserPort::Current().Notify(WithRefusal("Invalid Tag!", why));
    return false;
  }
  // These two cases are turned down without a notice, unlike an unwritable direction.
  if (first == second || IsRelPairListed(direction, first, second)) return false;
  // Indexing creates the direction's entry when this is its first pair.
  nodes_->relOutputNodes[direction].emplace_back(first, second);
  LoadRelList();
  return true;
}

bool OutputSettingPages::RemoveRelPair(const std::string& direction, const std::string& first,
                                       const std::string& second) {
  if (direction.empty() || first.empty() || second.empty()) return false;
  // Using find here keeps a removal under an unknown direction from creating an empty entry for
  // it.
  const auto it = nodes_->relOutputNodes.find(direction);
  if (it != nodes_->relOutputNodes.end()) {
    auto& pairs = it->second;
    const auto pair = std::find(pairs.begin(), pairs.end(), std::pair(first, second));
    if (pair != pairs.end()) pairs.erase(pair);
  }
  // The reload and the true result follow even when no such pair was found.
  LoadRelList();
  return true;
}

// --- OK -----------------------------------------------------------------------

bool OutputSettingPages::Ok() {
  if (!SaveSettings()) return false;
  nodes_->absOutputOn = absEnabled;
  nodes_->relOutputOn = relEnabled;
  return true;
}
