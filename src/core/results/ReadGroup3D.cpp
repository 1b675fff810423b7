/*
 * Loads a group history into vectors of floats found by title text, where the energy reader finds
 * its columns by position. The rows come from the base class during construction; row 1 gives the
 * titles, and an incomplete file leaves both maps empty.
 */
#include "results/ReadGroup3D.h"

ReadGroup3D::ReadGroup3D(const std::string& path, std::uint32_t rowCount, const std::string& name)
    : TextResultReader(path, name, rowCount) {
  if (!usable) return;
  BuildColumns();
  CloseFile();
}

void ReadGroup3D::BuildColumns() {
  std::vector<std::vector<float>*> byPosition;
  std::vector<float>* extra = nullptr;
  // Two rows come before the data: row 0, which is skipped, and the title row.
  const bool complete = ReadRows(static_cast<std::uint64_t>(rowCount) + 2,
                                 [&](std::uint64_t row, const std::vector<std::string>& words) {
    if (row == 1) {
      for (std::size_t c = 0; c < words.size(); ++c) {
        Titles[static_cast<int>(c)] = words[c];
        // Equal titles lead to the same vector, which then takes a value from each of their
        // positions in a row.
        byPosition.push_back(&Columns[words[c]]);
      }
    }
    if (row < 2) return true;
    for (std::size_t c = 0; c < words.size(); ++c) {
      std::vector<float>* column = c < byPosition.size() ? byPosition[c] : nullptr;
      // Words beyond the titles go to one shared column under an empty title, created when the
      // first such word appears. It gets no entry in Titles, so TitleList does not show it.
      if (!column) column = extra ? extra : (extra = &Columns[std::string()]);
      column->push_back(Number(words[c], c + 1));
    }
    return true;
  });
  if (!complete) {
    Titles.clear();
    Columns.clear();
    ReportIncomplete();
    return;
  }
  ReportNumberWords();
}

std::vector<std::string> ReadGroup3D::TitleList() const {
  std::vector<std::string> list;
  // Titles is keyed by position, so the list follows the order of the file and not the
  // alphabetical order of Columns.
  for (const auto& [c, title] : Titles) list.push_back(title);
  return list;
}

const std::vector<float>& ReadGroup3D::Column(const std::string& title) const {
  // An unknown title gets this lasting empty vector, so the returned reference stays valid and the
  // lookup adds no column.
  static const std::vector<float> kNone;
  auto it = Columns.find(title);
  return it == Columns.end() ? kNone : it->second;
}
