#pragma once

#include <array>
#include <string>
#include <vector>

#include "editing/DefinitionFields.h"

class InteractionSurface;

// The logic of the interaction surface dialog: the List of surface names,
// the Type (steel or reinforced concrete), the table of eleven rows (the
// name, then the ten coefficients) and OK's three actions on the surface
// registry. Tags keep their blanks here; a name the project file cannot
// keep is refused by the registry's own check.
class InteractionSurfaceDefinition {
 public:
  enum class Action { Add, Edit, Delete };
  enum Type { kSteel = 0, kRC = 1 };
  static constexpr int kRowCount = 11;

  InteractionSurfaceDefinition();

  // Surface names in registry order, as of the last refill.
  const std::vector<std::string>& ListNames() const { return listNames; }
  int ListVersion() const { return listVersion; }
  const std::string& ListText() const { return listText; }

  int TypeIndex() const { return type; }
  // Key of table row `row` (0 the name) under the current Type.
  const char* Key(int row) const;
  // Text of table row `row`.
  const std::string& Value(int row) const;

  // The user changed the List's text: the surface of that name becomes the
  // current one and is shown with its kind; a text naming none leaves the
  // table as it is.
  void ListChanged(const std::string& text);
  // The Type relabels rows 6 to 9; values stay.
  void TypeChanged(int index) { type = index == kRC ? kRC : kSteel; }
  void ValueChanged(int row, const std::string& text);

  // The current surface while the registry still lists it, or none.
  InteractionSurface* Current() const;

  // Runs OK's action.
  void Ok(Action action);

 private:
  void AddNewSurface();
  void EditSurface();
  void DeleteSurface();
  void FillSurfaceList();
  void ClearValues();
  // Reads the ten coefficients; false when one does not convert.
  bool ReadValues(std::array<double, 10>& values) const;
  // The message for a name another surface has, by the kind being made.
  static const char* DuplicateMessage(bool steel);

  std::vector<std::string> listNames;
  int listVersion = 0;
  std::string listText;
  int type = kSteel;
  std::string name;
  std::array<NumberField, 10> values;
  InteractionSurface* current = nullptr;
};
