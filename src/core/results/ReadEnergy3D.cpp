#include "results/ReadEnergy3D.h"

ReadEnergy3D::ReadEnergy3D(const std::string& path, std::uint32_t rowCount, const std::string& name)
    : TextResultReader(path, name, rowCount) {
  if (!usable) return;
  if (!ReadRows(static_cast<std::uint64_t>(rowCount) + 3)) {
    ReleaseRows();
    ReportIncomplete();
    return;
  }
  BuildColumns();
  ReleaseRows();
}

void ReadEnergy3D::BuildColumns() {
  const std::vector<std::string>& first = rows[1];
  const std::vector<std::string>& second = rows[2];
  const std::size_t columns = first.size();
  for (std::size_t c = 0; c < columns; ++c)
    Titles[static_cast<int>(c)] = c < second.size() ? first[c] + second[c] : first[c];
  for (std::size_t r = 3; r < rows.size(); ++r) {
    if (rows[r].size() < columns) {
      Titles.clear();
      Columns.clear();
      ReportIncomplete();
      return;
    }
  }
  for (std::size_t c = 0; c < columns; ++c) {
    std::vector<float>& column = Columns[static_cast<int>(c)];
    column.reserve(rows.size() - 3);
    for (std::size_t r = 3; r < rows.size(); ++r) column.push_back(TextNumber(rows[r][c]));
  }
}

std::string ReadEnergy3D::Title(int c) const {
  auto it = Titles.find(c);
  return it == Titles.end() ? std::string() : it->second;
}

const std::vector<float>& ReadEnergy3D::Column(int c) const {
  static const std::vector<float> kNone;
  auto it = Columns.find(c);
  return it == Columns.end() ? kNone : it->second;
}
