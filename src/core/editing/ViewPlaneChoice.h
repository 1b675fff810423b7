#pragma once

#include <string>
#include <vector>

class ConstraintDB;
class ElementDB;
class GridDB;

// The working plane the plane view shows, chosen by the text of the tool
// bar's plane list: "X - n", "Z - n", "Y - n" (the n-th grid line of that
// direction) or "IP - name" (an inclined plane).
class ViewPlaneChoice {
 public:
  // The list's entries: the X lines, the Z lines, the story levels, then the
  // inclined planes in the grid store's order. Empty without grid lines and
  // inclined planes.
  static std::vector<std::string> Entries(const GridDB& grid);

  // Makes the plane of `text` current in the grid, element and constraint
  // stores, in that order. A refused text changes nothing, the current
  // inclined plane included: an index outside 1 to the line count, a name of
  // no inclined plane, an empty text or an unknown first letter. An index
  // that is not a whole number is reported naming the text. True when the
  // plane was applied.
  static bool Apply(const std::string& text, GridDB& grid, ElementDB& elements, ConstraintDB& constraints);

  // The plane view's caption for an applied text.
  static std::string Caption(const std::string& text) { return "Plane View of " + text; }
};
