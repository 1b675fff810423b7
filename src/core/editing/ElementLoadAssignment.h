#pragma once

#include <array>
#include <string>
#include <vector>

#include "editing/DefinitionFields.h"

class LineElement;

// The three options of the element-load dialog, in their order.
enum class ElementLoadOption { kAdd = 0, kReplace = 1, kDelete = 2 };

// The dialog's three pages, in their order.
enum class ElementLoadPage { kFEF = 0, kUniform = 1, kPoint = 2 };

// One row of the point-load list: its position (the row's unique key) and
// its load.
struct PointLoadRow {
  NumberField position;
  NumberField load;
};

// What the element-load dialog holds beside its load case and option.
struct ElementLoadFields {
  ElementLoadFields();
  ElementLoadPage page = ElementLoadPage::kFEF;
  // "Local" (0) or "Global" (1).
  int fefFrame = 0;
  // PXi, PYi, PZi, MXi, MYi, MZi, PXj, PYj, PZj, MXj, MYj, MZj.
  std::array<NumberField, 12> fef;
  // Direction items 0 … 6 ("Local X" … "Gravity").
  int uniformDirection = 6;
  NumberField uniform;
  int pointDirection = 6;
  NumberField pointLoad;      // "1" at start
  NumberField pointPosition;  // "0.5" at start
  std::vector<PointLoadRow> points;

  // Appends a row of the two fields' texts ("+"). False, nothing added,
  // and the user told why, when the load or the position is refused (the
  // position is a fraction of the length, from 0 to 1) or a row already has
  // that position text.
  bool AddPointRow();
  // Removes the data row `index` (nothing for a row that is not there).
  void RemovePointRow(int index);
};

// The direction keyword of a direction item ("LOAD_DIR_LX" … "GRAVITY";
// any other index "GRAVITY"), and back (any other keyword 6).
std::string IndexToDirection(int index);
int DirectionToIndex(const std::string& keyword);

// The names the case box lists: every load case but the area-load cases.
std::vector<std::string> ElementLoadCaseNames();

// The case text changed: with exactly one element that holds loads and a
// non-empty text, the fields are reset to "0", the list emptied, and the
// element's load of that case is shown on its page. Otherwise nothing
// changes. No load case is created.
void ShowElementLoad(const std::vector<LineElement*>& elements, const std::string& caseName,
                     ElementLoadFields& fields);

// The OK of a page. An empty case text or no element shows the page's
// message; a case name that is new and that the project file cannot carry
// (IsWritableTag; "0" is a case name) shows "Invalid Tag!"; a number that
// does not convert (a float field: one a float does not keep) shows
// "Invalid Value" with the field's name ("Invalid Value: the Load/Length
// "1,5" is not a number.", a list cell by its column and row; a position
// outside 0 to 1 is off the element), and an empty
// point-load list says so: in each case nothing changes, no
// case is made, and the dialog stays (false). Otherwise the case is found
// or made and every selected element the store still lists gets the load
// added or replaced, or loses its load of the case. True when the dialog
// may close (after the display update).
bool ApplyFixedEndForces(const std::vector<LineElement*>& elements, const std::string& caseName,
                         ElementLoadOption option, const ElementLoadFields& fields);
bool ApplyUniformLoad(const std::vector<LineElement*>& elements, const std::string& caseName,
                      ElementLoadOption option, const ElementLoadFields& fields);
bool ApplyPointLoads(const std::vector<LineElement*>& elements, const std::string& caseName,
                     ElementLoadOption option, const ElementLoadFields& fields);
