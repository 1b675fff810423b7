#include "editing/OutputSettingPages.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "editing/StrictNumber.h"
#include "model/NodeDB.h"
#include "properties/OutputSettings.h"
#include "properties/WritableTag.h"
#include "util/UserPort.h"

namespace {

// The interval fields of the settings in the dialog's order.
constexpr int OutputSettings::*kIntervalFields[OutputSettingPages::kIntervalCount] = {
    &OutputSettings::nodeInterval, &OutputSettings::elementInterval, &OutputSettings::envelopeInterval,
    &OutputSettings::energyGroupInterval, &OutputSettings::forceGroupInterval};

// A letter A to Z in lower case; any other byte as it is.
unsigned char Lower(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}

// Alphabetical order without regard to case; names that differ only in case
// keep byte order, so the order is the same on every opening.
bool NameBefore(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char ca = Lower(a[i]);
    const unsigned char cb = Lower(b[i]);
    if (ca != cb) return ca < cb;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

// One name in the sort of the node boxes: the head of its lower-case form
// kept inline (zero-padded, so that a shorter name comes first) and the
// name's place in a compact copy of the names, so that nearly every
// comparison of a big model's sort reads only the records it moves.
struct SortEntry {
  static constexpr std::size_t kHead = 16;
  std::array<char, kHead> head;
  std::uint32_t index;
};

// Boxes of one code: 0 the first alone, 2 the second alone, 1 both, any
// other value none.
void ShowCode(int code, bool& first, bool& second) {
  first = code == 0 || code == 1;
  second = code == 2 || code == 1;
}

// The code of two boxes: the first alone 0, the second alone 2, both or
// neither 1.
int CodeOf(bool first, bool second) {
  if (first && !second) return 0;
  if (second && !first) return 2;
  return 1;
}

}  // namespace

OutputSettingPages::OutputSettingPages(NodeDB* nodes, OutputSettings* settings) : nodes_(nodes), settings_(settings) {
  nodes_->ValidateAbsOutputNodes();
  nodes_->ValidateRelOutputNodes();
}

std::vector<std::string> OutputSettingPages::NodeBoxNames() const {
  std::vector<const Node*> all;
  all.reserve(nodes_->PrimeNodes().size() + nodes_->SecondaryNodes().size());
  for (const Node* n : nodes_->PrimeNodes()) all.push_back(n);
  for (const Node* n : nodes_->SecondaryNodes()) all.push_back(n);
  // One read of every node: a big model's nodes lie far apart in memory, so
  // the names a few nodes ahead are fetched while this one is copied.
  constexpr std::size_t kAhead = 16;
  std::vector<std::string> names;
  names.reserve(all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (i + kAhead < all.size()) __builtin_prefetch(&all[i + kAhead]->Name());
    names.push_back(all[i]->Name());
  }

  std::vector<SortEntry> order(names.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) {
    SortEntry& e = order[i];
    e.head.fill(0);
    const std::string& name = names[i];
    for (std::size_t c = 0; c < SortEntry::kHead && c < name.size(); ++c)
      e.head[c] = static_cast<char>(Lower(name[c]));
    e.index = i;
  }
  // A merge sort: automatic names in creation order (N1, N2, ... N10, ...)
  // are a pattern that drives a quicksort into its slow fallback.
  std::stable_sort(order.begin(), order.end(), [&names](const SortEntry& a, const SortEntry& b) {
    const int c = std::memcmp(a.head.data(), b.head.data(), SortEntry::kHead);
    if (c != 0) return c < 0;
    return NameBefore(names[a.index], names[b.index]);
  });

  std::vector<std::string> sorted;
  sorted.reserve(names.size());
  for (const SortEntry& e : order) sorted.push_back(std::move(names[e.index]));
  return sorted;
}

// --- page 1 -------------------------------------------------------------------

void OutputSettingPages::LoadSettings() {
  for (int i = 0; i < kIntervalCount; ++i) intervals[i] = std::to_string(settings_->*kIntervalFields[i]);
  outputEnabled = settings_->solverOutputOn;
  ShowCode(settings_->nodeCode, codeBoxes[kNodeAbsDisp], codeBoxes[kNodeDispRecord]);
  ShowCode(settings_->elementCode, codeBoxes[kElement], codeBoxes[kElementRecord]);
  LoadAbsList();
  LoadRelList();
}

bool OutputSettingPages::SaveSettings() {
  std::array<int, kIntervalCount> values{};
  for (int i = 0; i < kIntervalCount; ++i) {
    if (!ParseStrictInt(intervals[i], values[i])) {
      UserPort::Current().Notify("Please check your input data!");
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
  codeBoxes[box] = checked || !codeBoxes[partner];
  return codeBoxes[box];
}

// --- page 2 -------------------------------------------------------------------

void OutputSettingPages::LoadAbsList() {
  absEnabled = nodes_->absOutputOn;
  absNames.assign(nodes_->absOutputNodes.begin(), nodes_->absOutputNodes.end());
}

bool OutputSettingPages::AddAbsNode(const std::string& name) {
  if (name.empty()) return false;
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
  if (grid.empty()) grid.push_back({});
}

bool OutputSettingPages::IsRelPairListed(const std::string& direction, const std::string& first,
                                         const std::string& second) const {
  const auto it = nodes_->relOutputNodes.find(direction);
  if (it == nodes_->relOutputNodes.end()) return false;
  return std::find(it->second.begin(), it->second.end(), std::pair(first, second)) != it->second.end();
}

bool OutputSettingPages::AddRelPair(const std::string& direction, const std::string& first,
                                    const std::string& second) {
  if (direction.empty() || first.empty() || second.empty()) return false;
  // The direction goes into the solver's line as it is: one the file could
  // not carry would give the solver a malformed line.
  if (!IsWritableTag(direction)) return false;
  if (first == second || IsRelPairListed(direction, first, second)) return false;
  nodes_->relOutputNodes[direction].emplace_back(first, second);
  LoadRelList();
  return true;
}

bool OutputSettingPages::RemoveRelPair(const std::string& direction, const std::string& first,
                                       const std::string& second) {
  if (direction.empty() || first.empty() || second.empty()) return false;
  const auto it = nodes_->relOutputNodes.find(direction);
  if (it != nodes_->relOutputNodes.end()) {
    auto& pairs = it->second;
    const auto pair = std::find(pairs.begin(), pairs.end(), std::pair(first, second));
    if (pair != pairs.end()) pairs.erase(pair);
  }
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
