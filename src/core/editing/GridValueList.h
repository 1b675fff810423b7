#pragma once

#include <cstddef>
#include <string>
#include <vector>

// One value list of the grid editing dialogs: the grid lines of one
// direction as rows of a key ("X - 1", "Story - 4", …) and a value text. The
// dialogs move the rows in and out of their tables; the list reads them,
// adds values, deletes rows and writes the lines back into the grid store.
class GridValueList {
 public:
  struct Row {
    std::string key;
    std::string value;
  };

  // `direction` is the grid direction (kPlaneX, kPlaneStory or kPlaneZ);
  // `fillPrefix` keys the rows filled from the store ("X - ", "Y - ");
  // `addPrefix` keys an added row; `storyKeys` numbers an added row by the
  // number of the last row before it instead of its own number;
  // `editLabel` names the edit a value is added from ("X Grid", "Y Grid").
  GridValueList(int direction, std::string fillPrefix, std::string addPrefix, bool storyKeys,
                std::string editLabel);

  // The rows of the store's lines in ascending order, keyed from 1, each
  // value in the dialogs' number text.
  void Fill();
  // Reads `text` as a number and appends a row with its number text; shows
  // "Invalid Value" and changes nothing when it does not convert, and names
  // the edit when the number is beyond what a grid line (a float) holds.
  bool Add(const std::string& text);
  // With more than two rows, asks "Delete " followed by the row's key and on
  // OK removes the row. True when the row was removed; the caller then
  // writes the lists and fills them again.
  bool Delete(std::size_t row);
  // The distinct values of the non-empty value texts, ascending. False when
  // one of them does not convert, after telling the user: "Invalid Value",
  // or for a number beyond what a grid line holds a sentence naming its row.
  bool Values(std::vector<double>& values) const;

  int Direction() const { return direction; }

  std::vector<Row> rows;

 private:
  int direction;
  std::string fillPrefix;
  std::string addPrefix;
  std::string editLabel;
  bool storyKeys;
};

// Writes the lists into the grid store: every value text of every list is
// read first; when one does not convert, the user is told (Values) and the
// store is left as it was. Otherwise each list's direction gets its distinct
// values in ascending order, and the store's extents and scale follow. True
// when written. The caller resets the tolerances.
bool WriteGridLists(const std::vector<const GridValueList*>& lists);
