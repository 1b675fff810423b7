/*
 * Holds the spring data of joint elements and keeps its material links two-sided: filling a slot
 * attaches this set to the material, and emptying it detaches the set again. An empty slot can
 * carry a kept word instead, which the word getters pass on to Write. The type string decides
 * which group of fields Write puts out.
 */
#include "properties/JointElementProperties.h"

#include <utility>

#include "properties/MaterialFlyweight.h"

namespace {

// The tag written for a missing material.
constexpr const char* kNoMaterial = "GUI_UNDEFINED!";

const std::string& TagOrUndefined(const MaterialFlyweight* m) {
  // Static because the function returns a reference, which would dangle if it referred to a local
  // string.
  static const std::string undefined = kNoMaterial;
  return m ? m->GetTag() : undefined;
}

bool IsDirection(int direction) {
  return direction >= 0 && direction < JointElementProperties::kDirectionCount;
}

}  // namespace

JointElementProperties::JointElementProperties(std::string tag, std::string type)
    : tag(std::move(tag)), type(std::move(type)) {}

JointElementProperties::~JointElementProperties() { ReleaseMaterials(); }

void JointElementProperties::AttachJoint(JointElement* joint) { joints.Add(joint); }

void JointElementProperties::DetachJoint(JointElement* joint) { joints.Remove(joint); }

void JointElementProperties::SetMaterial(MaterialFlyweight* m) {
  ReleaseMaterial();
  keptMaterialWord.clear();
  if (!m) return;
  material = m;
  material->AttachJointProperties(this);
}

void JointElementProperties::ReleaseMaterial() {
  // Cleared before the early return, so releasing an empty slot still drops its kept word.
  keptMaterialWord.clear();
  if (!material) return;
  material->DetachJointProperties(this);
  material = nullptr;
}

void JointElementProperties::SetDirectionMaterial(int direction, MaterialFlyweight* m) {
  if (!IsDirection(direction)) return;
  ReleaseDirectionMaterial(direction);
  keptDirectionWords[direction].clear();
  if (!m) return;
  directionMaterials[direction] = m;
  m->AttachJointProperties(this);
}

void JointElementProperties::ReleaseDirectionMaterial(int direction) {
  if (!IsDirection(direction)) return;
  keptDirectionWords[direction].clear();
  // A reference to the array element, so that setting it to null below empties the slot itself.
  MaterialFlyweight*& slot = directionMaterials[direction];
  if (!slot) return;
  slot->DetachJointProperties(this);
  slot = nullptr;
}

MaterialFlyweight* JointElementProperties::GetDirectionMaterial(int direction) const {
  return IsDirection(direction) ? directionMaterials[direction] : nullptr;
}

void JointElementProperties::KeepMaterialWord(std::string word) {
  // A word is taken only while the slot is empty. Call this after SetMaterial(nullptr), not
  // before, since that call clears the word.
  if (!material) keptMaterialWord = std::move(word);
}

void JointElementProperties::KeepDirectionMaterialWord(int direction, std::string word) {
  if (IsDirection(direction) && !directionMaterials[direction]) keptDirectionWords[direction] = std::move(word);
}

const std::string& JointElementProperties::MaterialWord() const {
  // The || binds tighter than the ?:, so a material's tag wins over a kept word. Without a
  // material, a kept "M7" gives "M7" and an empty word gives the placeholder.
  return material || keptMaterialWord.empty() ? TagOrUndefined(material) : keptMaterialWord;
}

const std::string& JointElementProperties::DirectionMaterialWord(int direction) const {
  if (!IsDirection(direction)) return TagOrUndefined(nullptr);
  const MaterialFlyweight* m = directionMaterials[direction];
  return m || keptDirectionWords[direction].empty() ? TagOrUndefined(m) : keptDirectionWords[direction];
}

void JointElementProperties::ReleaseMaterials() {
  ReleaseMaterial();
  for (int d = 0; d < kDirectionCount; ++d) ReleaseDirectionMaterial(d);
}

void JointElementProperties::Write(std::ostream& os) const {
  os << "GUI_JOINT_ELEMENT_PROPERTIES  " << tag << "  " << type << "  ";
  // Every type other than "JOINT_ELEMENT" takes the six-direction branch.
  if (type == "JOINT_ELEMENT") {
    os << MaterialWord() << "  " << Ki << "  " << axis << "  " << nodeK[0] << "  " << nodeK[1]
       << "  " << nodeK[2];
  } else {
    for (int d = 0; d < kDirectionCount; ++d) {
      // The separator precedes each triple but the first, giving 18 values with no trailing
      // blanks.
      if (d > 0) os << "  ";
      os << DirectionMaterialWord(d) << "  " << C[d] << "  " << eta[d];
    }
  }
  os << "\n";
  os << "GUI_JOINT_ELEMENT_PROPERTIES_DISPLAY_COLOR " << tag << " " << color[0] << "  " << color[1] << "  "
     << color[2] << "  "
     << "\n";
}
