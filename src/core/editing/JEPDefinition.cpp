/*
 * Moves joint element properties between the dialog's texts and a property set, in two layouts:
 * one material with Ki and an axis, or a material, C and eta for each direction. ShowFields fills
 * the texts from a set. Going back takes two steps: ReadFields converts the texts into the read*
 * members and reports the first refusal, then StoreFields copies those members into the set.
 * StoreFields therefore relies on a successful ReadFields for the same set, so a bad entry never
 * leaves a set half changed.
 */
#include "editing/JEPDefinition.h"

#include "properties/MaterialFlyweight.h"
#include "properties/MaterialFlyweightFactory.h"

namespace {
constexpr const char* kJointType = "JOINT_ELEMENT";
constexpr const char* kSixDofType = "6DJOINT_ELEMENT";
// The names of the number fields as the dialog labels them (the position
// fields within the group "Node K").
constexpr const char* kFieldLabels[JEPDefinition::kFieldCount] = {
    "Ki", "Node K X", "Node K Y", "Node K Z", "C1", "C2", "C3", "C4",
    "C5", "C6",       "η1",       "η2",       "η3", "η4", "η5", "η6"};
}  // namespace

JEPDefinition::JEPDefinition()
    : PropertySetDefinition({"Add New Joint Properties", "Add Copy of Joint Properties",
                             "Joint properties must be selected!"}) {
  fields[kKi].SetText("0");
  for (int i = kPosX; i <= kPosZ; ++i) fields[i].SetText("0");
  // Runs through both C1 to C6 and eta1 to eta6, which follow each other in the enum.
  for (int i = kC1; i < kFieldCount; ++i) fields[i].SetText("1");
}

// Just the fields of the set's own kind are overwritten; those of the other kind keep their
// earlier texts.
void JEPDefinition::ShowFields(const JointElementProperties& set) {
  auto tagOf = [](const MaterialFlyweight* m) { return m ? m->GetTag() : std::string(); };
  if (set.GetType() == kJointType) {
    kind = Kind::Joint;
    materialTexts[kMat] = tagOf(set.GetMaterial());
    fields[kKi].Show(set.Ki);
    // A code missing from kAxisCodes leaves the selector where it was.
    for (int i = 0; i < 4; ++i)
      if (set.axis == kAxisCodes[i]) axisIndex = i;
    for (int i = 0; i < 3; ++i) {
      if (set.axis == "0")
        fields[kPosX + i].Show(set.nodeK[i]);
      else
        fields[kPosX + i].SetText("");
    }
  } else {
    kind = Kind::SixDof;
    // Direction d uses the same offset in three ranges: d = 2 fills material box 3, field 6 (C3)
    // and field 12 (eta3).
    for (int d = 0; d < JointElementProperties::kDirectionCount; ++d) {
      materialTexts[kMatDX + d] = tagOf(set.GetDirectionMaterial(d));
      fields[kC1 + d].Show(set.C[d]);
      fields[kEta1 + d].Show(set.eta[d]);
    }
  }
}

// An empty result means success. A null `set` stands for one about to be made, so the kind then
// comes from the dialog, as it does in MakeSet.
std::string JEPDefinition::ReadFields(const JointElementProperties* set) {
  const MaterialFlyweightFactory* materials = MaterialFlyweightFactory::Instance();
  const bool joint = set ? set->GetType() == kJointType : kind == Kind::Joint;
  // Reads the number field `field`; false, with why it is refused, when it
  // does not convert.
  std::string why;
  auto read = [&](int field) {
    if (fields[field].Read(readNumbers[field])) return true;
    why = fields[field].Refusal(kFieldLabels[field], FieldKind::Single);
    return false;
  };
  if (joint) {
    readMaterials[kMat] = materials->GetMaterial(materialTexts[kMat]);
    readPosition = axisIndex == 0;
    if (!read(kKi)) return why;
    // The position is read just for axis code "0"; ShowFields blanks these fields for other axes,
    // and a blank must not block the rest.
    for (int i = kPosX; readPosition && i <= kPosZ; ++i)
      if (!read(i)) return why;
    return {};
  }
  for (int d = 0; d < JointElementProperties::kDirectionCount; ++d) {
    readMaterials[kMatDX + d] = materials->GetMaterial(materialTexts[kMatDX + d]);
    if (!read(kC1 + d) || !read(kEta1 + d)) return why;
  }
  return {};
}

std::unique_ptr<JointElementProperties> JEPDefinition::MakeSet(const std::string& tag) const {
  return std::make_unique<JointElementProperties>(tag, kind == Kind::SixDof ? kSixDofType : kJointType);
}

// Branches on the set's type rather than on `kind`, matching the choice ReadFields made for an
// existing set.
void JEPDefinition::StoreFields(JointElementProperties& set) const {
  if (set.GetType() == kJointType) {
    set.SetMaterial(readMaterials[kMat]);
    set.Ki = readNumbers[kKi];
    set.axis = kAxisCodes[axisIndex];
    // For an axis other than "0" the set keeps the node K position it already had.
    if (readPosition)
      for (int i = 0; i < 3; ++i) set.nodeK[i] = readNumbers[kPosX + i];
    return;
  }
  for (int d = 0; d < JointElementProperties::kDirectionCount; ++d) {
    set.SetDirectionMaterial(d, readMaterials[kMatDX + d]);
    set.C[d] = readNumbers[kC1 + d];
    set.eta[d] = readNumbers[kEta1 + d];
  }
}
