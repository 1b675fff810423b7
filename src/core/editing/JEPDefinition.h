#pragma once

#include <array>
#include <string>
#include <vector>

#include "editing/DefinitionFields.h"

class JointElementProperties;

// The logic of the joint element property dialog: the List of set tags, the
// Tag field, Element Type, the seven material boxes, the number fields, the
// axis selector, the dialog colour and the chosen set, with the actions OK
// runs. It works on the joint property registry itself.
class JEPDefinition {
 public:
  enum class Action { AddNew, AddCopy, Edit, Delete };
  enum class Kind { Joint, SixDof };
  // Material boxes: the one of a "JOINT_ELEMENT" set, then DX ... RZ.
  enum MaterialBox { kMat = 0, kMatDX, kMaterialBoxCount = 7 };
  // Number fields: Ki, node K X, Y, Z, C1 ... C6, eta1 ... eta6.
  enum Field { kKi = 0, kPosX, kPosY, kPosZ, kC1, kEta1 = kC1 + 6, kFieldCount = kEta1 + 6 };
  // Entries of the axis selector, in the order of their codes.
  static constexpr std::array<const char*, 4> kAxisCodes{"0", "RX", "RY", "RZ"};

  JEPDefinition();

  // Material tags in registry order, taken once when the dialog is made.
  const std::vector<std::string>& MaterialTags() const { return materialTags; }
  // Set tags in registry order, as of the last refill.
  const std::vector<std::string>& ListTags() const { return listTags; }
  void FillPropertyList();
  int ListVersion() const { return listVersion; }

  const std::string& ListText() const { return listText; }
  const std::string& TagText() const { return tagText; }
  const std::string& MaterialText(int box) const { return materialTexts[box]; }
  const std::string& FieldText(int field) const { return fields[field].Text(); }
  Kind ElementType() const { return kind; }
  int AxisIndex() const { return axisIndex; }
  // Which groups the dialog shows.
  bool SixDofGroupVisible() const { return kind == Kind::SixDof; }
  bool NodeKVisible() const { return axisIndex == 0; }

  // The user changed the List's text: the set of that tag becomes the chosen
  // one (or none) and is shown; under Add Copy with a free copy tag.
  void ListChanged(const std::string& text, Action current);
  // Blanks are dropped, one "Incorrect Format" each; gives the field's text.
  const std::string& TagChanged(const std::string& text);
  void MaterialChanged(int box, const std::string& text) { materialTexts[box] = text; }
  void FieldChanged(int field, const std::string& text) { fields[field].SetText(text); }
  void SetElementType(Kind k) { kind = k; }
  void SetAxisIndex(int index) { axisIndex = index; }

  // The colour panel's bytes: each component times 255, truncated.
  std::array<int, 3> ColorBytes() const { return ::ColorBytes(color); }
  // The colour dialog closed (confirmed or not) on these bytes: the dialog
  // colour becomes byte / 255 for each.
  void SetColorBytes(const std::array<int, 3>& bytes) { color = ColorOfBytes(bytes); }
  const std::array<float, 3>& Color() const { return color; }

  // The chosen set while the registry still lists it, or none.
  JointElementProperties* Chosen() const;

  // Runs OK's action. The caller then empties the main window's selection
  // and redraws the views, whatever happened.
  void Ok(Action action);

 private:
  struct Values;
  bool ReadValues(Kind k, Values& v) const;
  void Store(JointElementProperties& set, const Values& v) const;
  void Show(const JointElementProperties& set);
  bool AddNew();
  void Edit();
  void Delete();

  std::vector<std::string> materialTags;
  std::vector<std::string> listTags;
  std::string listText;
  std::string tagText;
  std::array<std::string, kMaterialBoxCount> materialTexts;
  std::array<NumberField, kFieldCount> fields;
  Kind kind = Kind::Joint;
  int axisIndex = 0;
  std::array<float, 3> color{1.0f, 1.0f, 0.0f};
  JointElementProperties* chosen = nullptr;
  int listVersion = 0;
};
