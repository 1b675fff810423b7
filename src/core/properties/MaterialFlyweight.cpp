/*
 * Holds a material's type, tag and parameter list, together with counts of the sections, joint
 * property sets and panel property sets that refer to it. Those counts decide IsInUse, which the
 * factory asks before it removes or purges a material. Writing goes through the virtual
 * WriteValue, so a derived kind can change the format of one entry without repeating the line
 * layout.
 */
#include "properties/MaterialFlyweight.h"

#include <utility>

#include "properties/MaterialFlyweightFactory.h"

MaterialFlyweight::MaterialFlyweight(std::string tag, std::string type, std::vector<double> values)
    : values(std::move(values)), tag(std::move(tag)), type(std::move(type)) {}

MaterialFlyweight::~MaterialFlyweight() = default;

void MaterialFlyweight::AttachSection(SectionFlyweight* section) { sectionUsers.Add(section); }

// The result of RemoveOne is dropped: detaching a user that holds no registration changes nothing.
void MaterialFlyweight::DetachSection(SectionFlyweight* section) { sectionUsers.RemoveOne(section); }

void MaterialFlyweight::AttachJointProperties(JointElementProperties* properties) {
  jointPropertyUsers.Add(properties);
}

void MaterialFlyweight::DetachJointProperties(JointElementProperties* properties) {
  jointPropertyUsers.RemoveOne(properties);
}

void MaterialFlyweight::AttachPanelProperties(PanelElementProperties* properties) {
  panelPropertyUsers.Add(properties);
}

void MaterialFlyweight::DetachPanelProperties(PanelElementProperties* properties) {
  panelPropertyUsers.RemoveOne(properties);
}

bool MaterialFlyweight::IsInUse() const {
  return !sectionUsers.empty() || !jointPropertyUsers.empty() || !panelPropertyUsers.empty();
}

// The index is not checked here; it must be below values.size(), as the loop in Write ensures.
void MaterialFlyweight::WriteValue(std::ostream& os, std::size_t index) const { os << values[index]; }

std::ostream& MaterialFlyweight::Write(std::ostream& os) const {
  os << "Material  " << type << " " << tag << " ";
  for (std::size_t i = 0; i < values.size(); ++i) {
    WriteValue(os, i);
    os << " ";
  }
  os << "\n";
  return os;
}

void MaterialFlyweight::SetUnits(std::unique_ptr<ForceUnit> force, std::unique_ptr<LengthUnit> length) {
  // Meant for a material without a pair; should one be held, it is replaced
  // rather than leaked.
  forceUnit = std::move(force);
  lengthUnit = std::move(length);
}

void MaterialFlyweight::ReplaceUnits(std::unique_ptr<ForceUnit> force, std::unique_ptr<LengthUnit> length) {
  forceUnit = std::move(force);
  lengthUnit = std::move(length);
}

// False means a null factory or a taken tag; either way the factory has not taken ownership.
bool MaterialFlyweight::AddToFactory(MaterialFlyweightFactory* factory) {
  return factory != nullptr && factory->Append(this);
}
