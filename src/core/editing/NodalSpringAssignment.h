#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "editing/DefinitionFields.h"

class Node;

// The key of the spring term in row `row` and column `column` (0 ux … 5 rz)
// of the symmetric 6 x 6 matrix: "K" and the two degrees of freedom, the
// smaller index first ("Kux" on the diagonal, "Kuxuy" for rows 0 and 1).
std::string SpringKey(int row, int column);

// The texts of the nodal linear spring dialog's 36 cells: the user fills the
// diagonal and the upper triangle, the lower triangle mirrors it. Each cell
// remembers the value it was filled from, so a term left as shown keeps the
// stored value.
class NodalSpringMatrix {
 public:
  NodalSpringMatrix();

  // Each cell shows the term every selected node has (a coupling term stored
  // under either order of its two names shows in its cell), blank where the
  // nodes differ; a term they all lack shows "0.0" for one node, "0." for
  // several or none. True for exactly one node.
  bool Show(const std::vector<Node*>& nodes);

  // The user changed the text of a cell on or above the diagonal; the
  // mirrored cell below the diagonal shows the same text. Any text stays as
  // typed (a lone "-", a half-typed exponent, a typo).
  void Edit(int row, int column, const std::string& text);
  // The user left the cell (Enter or focus): an emptied cell above the
  // diagonal becomes "0.0" in both cells (no coupling). An empty diagonal
  // cell stays empty, and a text that is no number stays as typed: OK
  // refuses both by the term's name.
  void Finish(int row, int column);

  // The 21 terms on and above the diagonal, each value other than 0 under
  // its key. A text that is not a number a float keeps (ParseFieldFloat: no
  // "1,5", nothing beyond a float's range, no nonzero number below its
  // smallest) is refused by the term's key, as in "Invalid Value: the term
  // Kuxuy "1,5" is not a number.", and answers false, `springs` empty.
  bool Read(std::map<std::string, float>& springs) const;
  // The dialog's OK: every node the store still lists gets the terms of the
  // cells the user changed and keeps its own where a cell was left as shown.
  // False (no node changed) when a text is refused: every term is read
  // before any node changes.
  bool Apply(const std::vector<Node*>& nodes) const;

  const std::string& Text(int row, int column) const { return cells[row][column].Text(); }

 private:
  void SetBoth(int row, int column, const std::string& text);

  std::array<std::array<NumberField, 6>, 6> cells;
};
