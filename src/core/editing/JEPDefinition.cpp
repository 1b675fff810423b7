#include "editing/JEPDefinition.h"

#include <memory>

#include "properties/JointElementProperties.h"
#include "properties/JointElementPropertiesFactory.h"
#include "properties/MaterialFlyweight.h"
#include "properties/MaterialFlyweightFactory.h"
#include "util/UserPort.h"

namespace {
constexpr const char* kJointType = "JOINT_ELEMENT";
constexpr const char* kSixDofType = "6DJOINT_ELEMENT";
constexpr const char* kNotSelected = "Joint properties must be selected!";
}  // namespace

// Everything OK stores, read in full before a set is made or changed.
struct JEPDefinition::Values {
  std::array<MaterialFlyweight*, kMaterialBoxCount> materials{};
  std::array<float, kFieldCount> numbers{};
  bool readPosition = false;
};

JEPDefinition::JEPDefinition() {
  materialTags = MaterialFlyweightFactory::Instance()->GetMaterialTags();
  fields[kKi].SetText("0");
  for (int i = kPosX; i <= kPosZ; ++i) fields[i].SetText("0");
  for (int i = kC1; i < kFieldCount; ++i) fields[i].SetText("1");
  FillPropertyList();
}

void JEPDefinition::FillPropertyList() {
  listTags = JointElementPropertiesFactory::Instance()->GetTags();
  ++listVersion;
}

JointElementProperties* JEPDefinition::Chosen() const {
  // A set removed (by this dialog or another) stays alive until the model
  // reset but is no longer the registry's: it counts as none.
  if (chosen && JointElementPropertiesFactory::Instance()->GetProperties(chosen->GetTag()) == chosen) return chosen;
  return nullptr;
}


const std::string& JEPDefinition::TagChanged(const std::string& text) {
  tagText = DropTagBlanks(text);
  return tagText;
}

void JEPDefinition::ListChanged(const std::string& text, Action current) {
  listText = text;
  chosen = JointElementPropertiesFactory::Instance()->GetProperties(text);
  if (!chosen) return;
  Show(*chosen);
  if (current == Action::AddCopy) {
    const JointElementPropertiesFactory* registry = JointElementPropertiesFactory::Instance();
    tagText = CopyTag(chosen->GetTag(), [registry](const std::string& t) { return registry->IsValidTag(t); });
  }
}

void JEPDefinition::Show(const JointElementProperties& set) {
  tagText = set.GetTag();
  auto tagOf = [](const MaterialFlyweight* m) { return m ? m->GetTag() : std::string(); };
  if (set.GetType() == kJointType) {
    kind = Kind::Joint;
    materialTexts[kMat] = tagOf(set.GetMaterial());
    fields[kKi].Show(set.Ki);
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
    for (int d = 0; d < JointElementProperties::kDirectionCount; ++d) {
      materialTexts[kMatDX + d] = tagOf(set.GetDirectionMaterial(d));
      fields[kC1 + d].Show(set.C[d]);
      fields[kEta1 + d].Show(set.eta[d]);
    }
  }
  color = set.color;
}

bool JEPDefinition::ReadValues(Kind k, Values& v) const {
  const MaterialFlyweightFactory* materials = MaterialFlyweightFactory::Instance();
  bool ok = true;
  if (k == Kind::Joint) {
    v.materials[kMat] = materials->GetMaterial(materialTexts[kMat]);
    ok = fields[kKi].Read(v.numbers[kKi]);
    v.readPosition = axisIndex == 0;
    for (int i = kPosX; ok && v.readPosition && i <= kPosZ; ++i) ok = fields[i].Read(v.numbers[i]);
  } else {
    for (int d = 0; d < JointElementProperties::kDirectionCount; ++d) {
      v.materials[kMatDX + d] = materials->GetMaterial(materialTexts[kMatDX + d]);
      ok = ok && fields[kC1 + d].Read(v.numbers[kC1 + d]) && fields[kEta1 + d].Read(v.numbers[kEta1 + d]);
    }
  }
  if (!ok) UserPort::Current().Notify("Please define the properties completely!");
  return ok;
}

void JEPDefinition::Store(JointElementProperties& set, const Values& v) const {
  if (set.GetType() == kJointType) {
    set.SetMaterial(v.materials[kMat]);
    set.Ki = v.numbers[kKi];
    set.axis = kAxisCodes[axisIndex];
    if (v.readPosition)
      for (int i = 0; i < 3; ++i) set.nodeK[i] = v.numbers[kPosX + i];
  } else {
    for (int d = 0; d < JointElementProperties::kDirectionCount; ++d) {
      set.SetDirectionMaterial(d, v.materials[kMatDX + d]);
      set.C[d] = v.numbers[kC1 + d];
      set.eta[d] = v.numbers[kEta1 + d];
    }
  }
  set.color = color;
}

void JEPDefinition::Ok(Action action) {
  UserPort& user = UserPort::Current();
  switch (action) {
    case Action::AddNew:
      if (user.Confirm("Add New Joint Properties", kPleaseNote)) AddNew();
      break;
    case Action::AddCopy:
      if (!Chosen()) {
        user.Notify(kNotSelected);
        return;
      }
      if (user.Confirm("Add Copy of Joint Properties", kPleaseNote)) AddNew();
      break;
    case Action::Edit:
      Edit();
      break;
    case Action::Delete: {
      chosen = nullptr;
      JointElementProperties* set =
          listText.empty() ? nullptr : JointElementPropertiesFactory::Instance()->GetProperties(listText);
      if (!set) return;
      chosen = set;
      if (user.Confirm("Delete " + set->GetTag() + "?", kPleaseNote) &&
          JointElementPropertiesFactory::Instance()->RemoveProperties(set))
        chosen = nullptr;
      break;
    }
  }
  listText.clear();
  FillPropertyList();
}

bool JEPDefinition::AddNew() {
  JointElementPropertiesFactory* registry = JointElementPropertiesFactory::Instance();
  if (tagText.empty()) {
    UserPort::Current().Notify("A Tag must be entered!");
    return false;
  }
  if (!registry->IsValidTag(tagText)) {
    UserPort::Current().Notify("Duplicate Tag!");
    return false;
  }
  if (!JointElementPropertiesFactory::IsWritableTag(tagText)) return false;
  // Read before the set is made, so that a bad field leaves no half-made
  // set registered with a material.
  Values v;
  if (!ReadValues(kind, v)) return false;
  auto set = std::make_unique<JointElementProperties>(tagText, kind == Kind::SixDof ? kSixDofType : kJointType);
  Store(*set, v);
  if (!registry->AddProperties(set.get())) return false;
  chosen = set.release();
  listText = tagText;
  listTags.push_back(tagText);
  return true;
}

void JEPDefinition::Edit() {
  JointElementPropertiesFactory* registry = JointElementPropertiesFactory::Instance();
  if (tagText.empty()) {
    UserPort::Current().Notify("A Section Tag must be entered!");
    return;
  }
  JointElementProperties* set = Chosen();
  if (!set) {
    UserPort::Current().Notify(kNotSelected);
    return;
  }
  if (tagText != set->GetTag()) {
    if (!registry->IsValidTag(tagText)) {
      UserPort::Current().Notify("Duplicate Section Tag!");
      return;
    }
    if (!JointElementPropertiesFactory::IsWritableTag(tagText)) return;
  }
  // The set keeps its kind; all fields are read before anything changes.
  Values v;
  if (!ReadValues(set->GetType() == kJointType ? Kind::Joint : Kind::SixDof, v)) return;
  registry->RenameProperties(set, tagText);
  Store(*set, v);
}
