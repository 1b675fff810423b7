#pragma once

#include <array>
#include <string>
#include <vector>

#include "editing/DefinitionFields.h"

class PanelElementProperties;

// The logic of the panel element property dialog: the List of set tags, the
// Tag field, the material box, the thickness, the dialog colour and the
// chosen set, with the actions OK runs. It works on the panel property
// registry itself.
class PEPDefinition {
 public:
  enum class Action { AddNew, AddCopy, Edit, Delete };

  PEPDefinition();

  // Material tags in registry order, taken once when the dialog is made.
  const std::vector<std::string>& MaterialTags() const { return materialTags; }
  const std::vector<std::string>& ListTags() const { return listTags; }
  void FillPropertyList();
  int ListVersion() const { return listVersion; }

  const std::string& ListText() const { return listText; }
  const std::string& TagText() const { return tagText; }
  const std::string& MaterialText() const { return materialText; }
  const std::string& ThicknessText() const { return thickness.Text(); }

  // The set of that tag becomes the chosen one (or none) and is shown; under
  // Add Copy with a free copy tag.
  void ListChanged(const std::string& text, Action current);
  const std::string& TagChanged(const std::string& text);
  void MaterialChanged(const std::string& text) { materialText = text; }
  void ThicknessChanged(const std::string& text) { thickness.SetText(text); }

  std::array<int, 3> ColorBytes() const { return ::ColorBytes(color); }
  void SetColorBytes(const std::array<int, 3>& bytes) { color = ColorOfBytes(bytes); }

  // The chosen set while the registry still lists it, or none.
  PanelElementProperties* Chosen() const;

  // Runs OK's action. The caller then empties the main window's selection
  // and redraws the views, whatever happened.
  void Ok(Action action);

 private:
  bool AddNew();
  void Edit();

  std::vector<std::string> materialTags;
  std::vector<std::string> listTags;
  std::string listText;
  std::string tagText;
  std::string materialText;
  NumberField thickness;
  std::array<float, 3> color{1.0f, 1.0f, 0.0f};
  PanelElementProperties* chosen = nullptr;
  int listVersion = 0;
};
