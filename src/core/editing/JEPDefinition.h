#pragma once

#include <array>
#include <string>

#include "editing/PropertySetDefinition.h"
#include "properties/JointElementProperties.h"
#include "properties/JointElementPropertiesFactory.h"

class MaterialFlyweight;

// The logic of the joint element property dialog: on top of the shared
// protocol, Element Type, the seven material boxes, the number fields and
// the axis selector.
class JEPDefinition : public PropertySetDefinition<JointElementPropertiesFactory, JointElementProperties> {
 public:
  enum class Kind { Joint, SixDof };
  // Material boxes: the one of a "JOINT_ELEMENT" set, then DX ... RZ.
  enum MaterialBox { kMat = 0, kMatDX, kMaterialBoxCount = 7 };
  // Number fields: Ki, node K X, Y, Z, C1 ... C6, eta1 ... eta6.
  enum Field { kKi = 0, kPosX, kPosY, kPosZ, kC1, kEta1 = kC1 + 6, kFieldCount = kEta1 + 6 };
  // Entries of the axis selector, in the order of their codes.
  static constexpr std::array<const char*, 4> kAxisCodes{"0", "RX", "RY", "RZ"};

  JEPDefinition();

  const std::string& MaterialText(int box) const { return materialTexts[box]; }
  const std::string& FieldText(int field) const { return fields[field].Text(); }
  Kind ElementType() const { return kind; }
  int AxisIndex() const { return axisIndex; }
  // Which groups the dialog shows.
  bool SixDofGroupVisible() const { return kind == Kind::SixDof; }
  bool NodeKVisible() const { return axisIndex == 0; }

  void MaterialChanged(int box, const std::string& text) { materialTexts[box] = text; }
  void FieldChanged(int field, const std::string& text) { fields[field].SetText(text); }
  void SetElementType(Kind k) { kind = k; }
  void SetAxisIndex(int index) { axisIndex = index; }

 protected:
  void ShowFields(const JointElementProperties& set) override;
  // A new set takes the kind Element Type shows; an edited one keeps its own.
  std::string ReadFields(const JointElementProperties* set) override;
  std::unique_ptr<JointElementProperties> MakeSet(const std::string& tag) const override;
  void StoreFields(JointElementProperties& set) const override;

 private:
  std::array<std::string, kMaterialBoxCount> materialTexts;
  std::array<NumberField, kFieldCount> fields;
  Kind kind = Kind::Joint;
  int axisIndex = 0;
  // What ReadFields took.
  std::array<MaterialFlyweight*, kMaterialBoxCount> readMaterials{};
  std::array<float, kFieldCount> readNumbers{};
  bool readPosition = false;
};
