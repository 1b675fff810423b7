#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "results/TextResultReader.h"

// Reads the solver's energy history (stem + ".ENERGY") into columns of
// single-precision numbers with a title per column, all in the constructor.
// Of the kept rows, row 0 is skipped, rows 1 and 2 give the titles (word c
// of row 1 immediately followed by word c of row 2; row 1's word alone when
// row 2 is shorter) and the next R rows are the data, word c to column c;
// the number of columns C is the number of words of row 1. A file that ends
// before its R data rows, or a data row of fewer than C words, gives
// "<name>  is incomplete!" and a reader that is not usable, so that a
// display never reads past a short column. A data word that is not a
// plain number is read as TextNumber reads it and named in the message (one
// of its own when the file is complete).
class ReadEnergy3D : public TextResultReader {
 public:
  ReadEnergy3D(const std::string& path, std::uint32_t rowCount, const std::string& name = {});

  // Title of column c and its values; empty for a column the file lacks.
  std::string Title(int c) const;
  const std::vector<float>& Column(int c) const;
  int ColumnCount() const { return static_cast<int>(Titles.size()); }

  std::map<int, std::string> Titles;
  std::map<int, std::vector<float>> Columns;

 private:
  void BuildColumns();
};
