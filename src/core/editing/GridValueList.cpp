#include "editing/GridValueList.h"

#include <set>
#include <utility>

#include "editing/DefinitionFields.h"
#include "editing/StrictNumber.h"
#include "model/GridDB.h"
#include "util/NumberText.h"
#include "util/UserPort.h"

namespace {

constexpr const char* kInvalidValue = "Invalid Value";

// The dialogs' number text of a single-precision value.
std::string GridText(double value) { return FormatNumber(static_cast<float>(value)); }

}  // namespace

GridValueList::GridValueList(int direction, std::string fillPrefix, std::string addPrefix, bool storyKeys,
                             std::string editLabel)
    : direction(direction), fillPrefix(std::move(fillPrefix)), addPrefix(std::move(addPrefix)),
      editLabel(std::move(editLabel)), storyKeys(storyKeys) {}

void GridValueList::Fill() {
  rows.clear();
  const std::vector<float>& lines = GridDB::Instance()->Lines(direction);
  rows.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i)
    rows.push_back({fillPrefix + std::to_string(i + 1), GridText(lines[i])});
}

bool GridValueList::Add(const std::string& text) {
  float value = 0;
  if (!ReadStrictSingle(editLabel, text, value, kInvalidValue)) return false;
  // The table counts its title row: the new row is row count + 1 of the
  // values; the story list keys it by the last row before the addition.
  const std::size_t number = storyKeys ? rows.size() : rows.size() + 1;
  rows.push_back({addPrefix + std::to_string(number), GridText(value)});
  return true;
}

bool GridValueList::Delete(std::size_t row) {
  // Each direction keeps at least two lines.
  if (rows.size() <= 2 || row >= rows.size()) return false;
  if (!UserPort::Current().Confirm("Delete " + rows[row].key, kPleaseNote)) return false;
  rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(row));
  return true;
}

bool GridValueList::Values(std::vector<double>& values) const {
  std::set<double> distinct;
  for (const Row& r : rows) {
    if (r.value.empty()) continue;
    double v = 0;
    float single = 0;
    if (!ParseStrictReal(r.value, v) || !ParseStrictSingle(r.value, single)) {
      // The row's text is what the user sees: a number a grid line cannot
      // hold is named by its row; other text gives "Invalid Value".
      const std::string why = SingleRangeRefusal("value of " + r.key, r.value);
      UserPort::Current().Notify(why.empty() ? std::string(kInvalidValue) : why);
      return false;
    }
    distinct.insert(v);
  }
  values.assign(distinct.begin(), distinct.end());
  return true;
}

bool WriteGridLists(const std::vector<const GridValueList*>& lists) {
  std::vector<std::pair<int, std::vector<double>>> read;
  for (const GridValueList* list : lists) {
    std::vector<double> values;
    if (!list->Values(values)) return false;
    read.emplace_back(list->Direction(), std::move(values));
  }
  GridDB* grid = GridDB::Instance();
  for (auto& [direction, values] : read) {
    std::vector<float>& lines = grid->gridLines[direction];
    lines.clear();
    for (double v : values) {
      const float f = static_cast<float>(v);
      // Two texts may name one single-precision line.
      if (lines.empty() || lines.back() != f) lines.push_back(f);
    }
  }
  grid->UpdateBounds();
  grid->UpdateScale();
  return true;
}
