#pragma once

#include <array>
#include <ostream>
#include <string>

#include "model/MemberList.h"

class JointElement;
class MaterialFlyweight;
class JointElementPropertiesFactory;

// A named, shared description of the springs of joint elements, of one of two
// types fixed at construction:
// - "JOINT_ELEMENT": a rotational joint with one material, an initial
//   rotational stiffness Ki and a rotation axis ("0" when node K gives the
//   axis, else "RX", "RY" or "RZ");
// - "6DJOINT_ELEMENT": one material and two coefficients C and eta for each of
//   the six directions DX, DY, DZ, RX, RY, RZ.
// A set stores the fields of both types; its type chooses which are written.
//
// Joint elements register with the set they use; a set with registrations is
// in use. The set registers with each material it refers to, once per place
// (a material used for two directions holds two registrations of the set).
class JointElementProperties {
 public:
  // Indices of the six direction entries.
  enum Direction { kDX = 0, kDY, kDZ, kRX, kRY, kRZ };
  static constexpr int kDirectionCount = 6;

  // No material, axis "0", Ki, node K and every C and eta 0, colour
  // (1, 0.5, 0.5). Starting with a full set of values keeps every field of the
  // written line present even before the creator fills them in.
  JointElementProperties(std::string tag, std::string type);
  // Releases the set's material registrations (materials outlive the
  // property sets that use them).
  virtual ~JointElementProperties();
  JointElementProperties(const JointElementProperties&) = delete;
  JointElementProperties& operator=(const JointElementProperties&) = delete;

  // Registrations by joint elements: attach appends one, detach removes every
  // registration of that element.
  virtual void AttachJoint(JointElement* joint);
  virtual void DetachJoint(JointElement* joint);
  // The "GUI_JOINT_ELEMENT_PROPERTIES" line and its display-colour line.
  virtual void Write(std::ostream& os) const;

  bool IsInUse() const { return !joints.empty(); }
  const MemberList<JointElement>& Joints() const { return joints; }

  const std::string& GetTag() const { return tag; }
  const std::string& GetType() const { return type; }

  // --- "JOINT_ELEMENT" material ------------------------------------------
  // Releases the current material, then registers with `material` (none
  // leaves the link empty).
  void SetMaterial(MaterialFlyweight* material);
  void ReleaseMaterial();
  MaterialFlyweight* GetMaterial() const { return material; }

  // --- "6DJOINT_ELEMENT" materials, one per direction ----------------------
  void SetMaterialDX(MaterialFlyweight* m) { SetDirectionMaterial(kDX, m); }
  void SetMaterialDY(MaterialFlyweight* m) { SetDirectionMaterial(kDY, m); }
  void SetMaterialDZ(MaterialFlyweight* m) { SetDirectionMaterial(kDZ, m); }
  void SetMaterialRX(MaterialFlyweight* m) { SetDirectionMaterial(kRX, m); }
  void SetMaterialRY(MaterialFlyweight* m) { SetDirectionMaterial(kRY, m); }
  void SetMaterialRZ(MaterialFlyweight* m) { SetDirectionMaterial(kRZ, m); }
  void ReleaseMaterialDX() { ReleaseDirectionMaterial(kDX); }
  void ReleaseMaterialDY() { ReleaseDirectionMaterial(kDY); }
  void ReleaseMaterialDZ() { ReleaseDirectionMaterial(kDZ); }
  void ReleaseMaterialRX() { ReleaseDirectionMaterial(kRX); }
  void ReleaseMaterialRY() { ReleaseDirectionMaterial(kRY); }
  void ReleaseMaterialRZ() { ReleaseDirectionMaterial(kRZ); }
  // The same by index (0 DX ... 5 RZ); an index outside 0..5 does nothing
  // (the getter answers none).
  void SetDirectionMaterial(int direction, MaterialFlyweight* m);
  void ReleaseDirectionMaterial(int direction);
  MaterialFlyweight* GetDirectionMaterial(int direction) const;

  // A material tag a file named that no material has, kept for the empty
  // "JOINT_ELEMENT" material or direction: written where the material's tag
  // would stand (the solver gets the line the file had) until a material,
  // or none, is set there again.
  void KeepMaterialWord(std::string word);
  void KeepDirectionMaterialWord(int direction, std::string word);
  // The word written for the material: its tag, the kept word, or
  // "GUI_UNDEFINED!".
  const std::string& MaterialWord() const;
  const std::string& DirectionMaterialWord(int direction) const;

  // Releases the "JOINT_ELEMENT" material and the six direction materials.
  void ReleaseMaterials();
  // What the registry releases before it removes the set.
  void ReleaseLinks() { ReleaseMaterials(); }

  // --- values edited directly by the dialog and the readers ----------------
  // "JOINT_ELEMENT": effective initial rotational stiffness.
  float Ki = 0.0f;
  // "JOINT_ELEMENT": "0" (axis given by node K), "RX", "RY" or "RZ".
  std::string axis = "0";
  // "JOINT_ELEMENT": position X, Y, Z of node K.
  std::array<float, 3> nodeK{0.0f, 0.0f, 0.0f};
  // "6DJOINT_ELEMENT": C and eta per direction, order DX ... RZ.
  std::array<float, kDirectionCount> C{};
  std::array<float, kDirectionCount> eta{};
  // Display colour red, green, blue, each 0 to 1.
  std::array<float, 3> color{1.0f, 0.5f, 0.5f};

 private:
  template <class> friend class PropertySetRegistry;  // renames keep the registry's index true

  std::string tag;
  MemberList<JointElement> joints;
  std::string type;
  MaterialFlyweight* material = nullptr;
  std::array<MaterialFlyweight*, kDirectionCount> directionMaterials{};
  std::string keptMaterialWord;
  std::array<std::string, kDirectionCount> keptDirectionWords;
};
