/*
 * Loads an energy history into one vector of floats per column, within the constructor. The base
 * class opens the file and hands its rows to a callback, which joins the titles from two rows and
 * then appends one value per column. The outcome is all or nothing: an incomplete file leaves no
 * titles and no columns.
 */
#include "results/ReadEnergy3D.h"

ReadEnergy3D::ReadEnergy3D(const std::string& path, std::uint32_t rowCount, const std::string& name)
    : TextResultReader(path, name, rowCount) {
  if (!usable) return;
  BuildColumns();
  CloseFile();
}

void ReadEnergy3D::BuildColumns() {
  std::vector<std::string> first;
  std::vector<std::vector<float>*> columns;
  // Three rows precede the data, so 100 data rows need 103. Widening before the addition keeps a
  // count near the 32-bit limit from wrapping.
  const bool complete = ReadRows(static_cast<std::uint64_t>(rowCount) + 3,
                                 [&](std::uint64_t row, const std::vector<std::string>& words) {
    if (row == 1) first = words;
    if (row == 2) {
      // Row 2 completes the titles of row 1; missing words leave them as
      // they are.
      for (std::size_t c = 0; c < first.size(); ++c) {
        Titles[static_cast<int>(c)] = c < words.size() ? first[c] + words[c] : first[c];
        // A std::map does not move its values when it grows, so these pointers stay valid while
        // further columns are added.
        columns.push_back(&Columns[static_cast<int>(c)]);
      }
    }
    if (row < 3) return true;
    // A short data row would leave its columns shorter than the others.
    if (words.size() < columns.size()) return false;
    // Words beyond the titled columns are ignored.
    for (std::size_t c = 0; c < columns.size(); ++c) columns[c]->push_back(Number(words[c], c + 1));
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

std::string ReadEnergy3D::Title(int c) const {
  auto it = Titles.find(c);
  return it == Titles.end() ? std::string() : it->second;
}

const std::vector<float>& ReadEnergy3D::Column(int c) const {
  static const std::vector<float> kNone;
  auto it = Columns.find(c);
  return it == Columns.end() ? kNone : it->second;
}
