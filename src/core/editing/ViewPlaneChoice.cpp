/*
 * Translates between the text of the plane list and the view state kept by three stores. Entries
 * builds each text from a prefix and a number or name, and Apply takes it apart by its first
 * letter and a fixed offset, so a changed prefix must be changed in both. Each refusal returns
 * before the element or constraint store is touched, which keeps the three views in step.
 */
#include "editing/ViewPlaneChoice.h"

#include "editing/StrictNumber.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/ViewPlaneType.h"

std::vector<std::string> ViewPlaneChoice::Entries(const GridDB& grid) {
  std::vector<std::string> entries;
  struct Direction {
    const char* prefix;
    int kind;
  };
  for (Direction d : {Direction{"X - ", kPlaneX}, Direction{"Z - ", kPlaneZ}, Direction{"Y - ", kPlaneStory}}) {
    const std::size_t count = grid.Lines(d.kind).size();
    for (std::size_t i = 1; i <= count; ++i) entries.push_back(d.prefix + std::to_string(i));
  }
  for (const auto& plane : grid.InclinedPlanes()) entries.push_back("IP - " + plane->name);
  return entries;
}

bool ViewPlaneChoice::Apply(const std::string& text, GridDB& grid, ElementDB& elements, ConstraintDB& constraints) {
  if (text.empty()) return false;
  if (text[0] == 'I') {
    // The name starts after the five characters of "IP - ", so "IP - R1" gives "R1"; a shorter
    // text gives an empty name instead of a throwing substr.
    const std::string name = text.size() > 5 ? text.substr(5) : std::string();
    // Selecting by name clears the current inclined plane first: put it
    // back when the name is refused.
    InclinedPlane* previous = grid.currentInclinedPlane;
    if (!grid.SelectInclinedPlane(name)) {
      grid.currentInclinedPlane = previous;
      return false;
    }
    grid.SetViewPlane(kPlaneInclined);
    elements.SetView(kPlaneInclined, 1);
    constraints.SetView(kPlaneInclined, 1);
    return true;
  }
  int kind = -1;
  switch (text[0]) {
    case 'X':
      kind = kPlaneX;
      break;
    case 'Z':
      kind = kPlaneZ;
      break;
    case 'Y':
      kind = kPlaneStory;
      break;
    default:
      return false;
  }
  int index = 0;
  // The number starts at offset 4: "X - 12" is read as 12.
  if (!ReadStrictInt(text.size() > 4 ? text.substr(4) : std::string(), index)) return false;
  // The range is checked before the grid store's own check, which clears
  // the current inclined plane.
  if (index < 1 || static_cast<std::size_t>(index) > grid.Lines(kind).size()) return false;
  if (!grid.IsValidGridIndex(kind, index)) return false;
  grid.SetViewPlane(kind);
  elements.SetView(kind, index);
  constraints.SetView(kind, index);
  return true;
}
