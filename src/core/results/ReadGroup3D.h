#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "results/TextResultReader.h"

// Reads one of the solver's force-group histories (stem + ".SectionX",
// ".SectionY" or ".SectionZ") into columns of single-precision numbers by
// title, all in the constructor. Of the kept rows, row 0 is skipped, row 1
// gives the titles and the next R rows are the data: word c of a data row
// goes to the column titled as column c, a word past the last title to the
// column with the empty title. A file that ends before its R data rows
// gives "<name>  is incomplete!" and a reader that is not usable. A data
// word that is not a plain number is read as TextNumber reads it and named
// in the message (one of its own when the file is complete).
class ReadGroup3D : public TextResultReader {
 public:
  ReadGroup3D(const std::string& path, std::uint32_t rowCount, const std::string& name = {});

  // The titles in column order, and the values of the column titled `title`
  // (empty when no column has it).
  std::vector<std::string> TitleList() const;
  const std::vector<float>& Column(const std::string& title) const;

  std::map<int, std::string> Titles;
  std::map<std::string, std::vector<float>> Columns;

 private:
  void BuildColumns();
};
