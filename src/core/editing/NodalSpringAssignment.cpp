#include "editing/NodalSpringAssignment.h"

#include <algorithm>
#include <utility>

#include "editing/ListedNodes.h"
#include "model/Node.h"
#include "util/UserPort.h"

namespace {

const char* const kDofNames[6] = {"ux", "uy", "uz", "rx", "ry", "rz"};

// The node's spring term of a cell, 0 when it has none; of a coupling term
// stored under both orders of its names, the later key in key order.
double OwnTerm(const Node& node, int row, int column) {
  const std::map<std::string, float>& springs = node.springs.get();
  const std::string first = SpringKey(row, column);
  const std::string second =
      row == column ? first : std::string("K") + kDofNames[std::max(row, column)] + kDofNames[std::min(row, column)];
  const auto a = springs.find(first);
  const auto b = springs.find(second);
  if (b != springs.end()) return b->second;
  return a != springs.end() ? a->second : 0.0;
}

}  // namespace

std::string SpringKey(int row, int column) {
  if (row > column) std::swap(row, column);
  if (row == column) return std::string("K") + kDofNames[row];
  return std::string("K") + kDofNames[row] + kDofNames[column];
}

NodalSpringMatrix::NodalSpringMatrix() {
  for (auto& line : cells)
    for (NumberField& cell : line) cell.SetText("0.0");
}

bool NodalSpringMatrix::Show(const std::vector<Node*>& nodes) {
  const bool one = nodes.size() == 1;
  for (int r = 0; r < 6; ++r)
    for (int c = r; c < 6; ++c) {
      std::vector<double> values;
      values.reserve(nodes.size());
      for (const Node* node : nodes) values.push_back(OwnTerm(*node, r, c));
      NumberField& cell = cells[r][c];
      // A term every node lacks shows as zero; blank where the nodes differ.
      if (!values.empty() && std::all_of(values.begin(), values.end(), [](double v) { return v == 0; }))
        cell.Set(one ? "0.0" : "0.", 0);
      else
        cell.ShowCommon(values);
      cells[c][r] = cell;
    }
  return one;
}

void NodalSpringMatrix::SetBoth(int row, int column, const std::string& text) {
  cells[row][column].SetText(text);
  cells[column][row].SetText(text);
}

void NodalSpringMatrix::Edit(int row, int column, const std::string& text) {
  if (row > column) return;  // the lower triangle only mirrors
  cells[row][column].SetText(text);
  if (row != column) cells[column][row] = cells[row][column];
}

void NodalSpringMatrix::Finish(int row, int column) {
  if (row >= column) return;
  // A cell left as shown (blank where the nodes differ) stays so; an
  // emptied coupling term means no coupling. Any other text stays as typed
  // for OK to take or refuse: a typo never turns into 0.
  if (cells[row][column].Touched() && cells[row][column].Text().empty()) SetBoth(row, column, "0.0");
}

bool NodalSpringMatrix::Read(std::map<std::string, float>& springs) const {
  springs.clear();
  // The diagonal first, then the upper triangle row by row.
  std::vector<std::pair<int, int>> order;
  for (int d = 0; d < 6; ++d) order.emplace_back(d, d);
  for (int r = 0; r < 6; ++r)
    for (int c = r + 1; c < 6; ++c) order.emplace_back(r, c);
  for (const auto& [r, c] : order) {
    float value = 0;
    if (!cells[r][c].Read(value)) {
      springs.clear();
      const std::string key = SpringKey(r, c);
      UserPort::Current().Notify(
          WithRefusal("Invalid Value", cells[r][c].Refusal("term " + key, FieldKind::Single)));
      return false;
    }
    if (value != 0) springs[SpringKey(r, c)] = value;
  }
  return true;
}

bool NodalSpringMatrix::Apply(const std::vector<Node*>& nodes) const {
  std::map<std::string, float> springs;
  if (!Read(springs)) return false;
  for (Node* node : nodes) {
    if (!IsListedNode(node)) continue;
    // A cell left as shown keeps the node's own term (under the key it has);
    // a changed one replaces it.
    std::map<std::string, float> own = node->springs.get();
    for (int r = 0; r < 6; ++r)
      for (int c = r; c < 6; ++c) {
        const std::string key = SpringKey(r, c);
        if (!cells[r][c].Touched()) {
          // A coupling term stored under the other order of its names is
          // filed under its own key, its value kept.
          if (r != c) {
            const double value = OwnTerm(*node, r, c);
            own.erase(std::string("K") + kDofNames[c] + kDofNames[r]);
            if (value != 0) own[key] = static_cast<float>(value);
          }
          continue;
        }
        own.erase(key);
        if (r != c) own.erase(std::string("K") + kDofNames[c] + kDofNames[r]);
        const auto typed = springs.find(SpringKey(r, c));
        if (typed != springs.end()) own[typed->first] = typed->second;
      }
    node->springs = std::move(own);
  }
  return true;
}
