#include "results/ReadGroup3D.h"

ReadGroup3D::ReadGroup3D(const std::string& path, std::uint32_t rowCount, const std::string& name)
    : TextResultReader(path, name, rowCount) {
  if (!usable) return;
  if (!ReadRows(static_cast<std::uint64_t>(rowCount) + 2)) {
    ReleaseRows();
    ReportIncomplete();
    return;
  }
  BuildColumns();
  ReleaseRows();
}

void ReadGroup3D::BuildColumns() {
  const std::vector<std::string>& titles = rows[1];
  std::vector<std::vector<float>*> byPosition;
  for (std::size_t c = 0; c < titles.size(); ++c) {
    Titles[static_cast<int>(c)] = titles[c];
    byPosition.push_back(&Columns[titles[c]]);
  }
  std::vector<float>* extra = nullptr;
  for (std::size_t r = 2; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      std::vector<float>* column = c < byPosition.size() ? byPosition[c] : nullptr;
      if (!column) column = extra ? extra : (extra = &Columns[std::string()]);
      column->push_back(TextNumber(rows[r][c]));
    }
  }
}

std::vector<std::string> ReadGroup3D::TitleList() const {
  std::vector<std::string> list;
  for (const auto& [c, title] : Titles) list.push_back(title);
  return list;
}

const std::vector<float>& ReadGroup3D::Column(const std::string& title) const {
  static const std::vector<float> kNone;
  auto it = Columns.find(title);
  return it == Columns.end() ? kNone : it->second;
}
