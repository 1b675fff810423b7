/*
 * Fills in the panel-specific steps of the shared property dialog: show a set, read the fields,
 * make a set and store into it. StoreFields writes what the last ReadFields kept, so it must
 * follow a read that gave no refusal.
 */
#include "editing/PEPDefinition.h"

#include "properties/MaterialFlyweight.h"
#include "properties/MaterialFlyweightFactory.h"

PEPDefinition::PEPDefinition()
    : PropertySetDefinition({"Add New Panel Properties", "Add Copy of Panel Properties",
                             "Panel properties must be selected!"}) {
  thickness.SetText("0");
}

void PEPDefinition::ShowFields(const PanelElementProperties& set) {
  materialText = set.GetMaterial() ? set.GetMaterial()->GetTag() : std::string();
  thickness.Show(set.thickness);
}

std::string PEPDefinition::ReadFields(const PanelElementProperties*) {
  // The result of the lookup is kept unchecked; only the thickness can cause a refusal.
  readMaterial = MaterialFlyweightFactory::Instance()->GetMaterial(materialText);
  if (thickness.Read(readThickness)) return {};
  return thickness.Refusal("Thickness", FieldKind::Single);
}

std::unique_ptr<PanelElementProperties> PEPDefinition::MakeSet(const std::string& tag) const {
  return std::make_unique<PanelElementProperties>(tag);
}

void PEPDefinition::StoreFields(PanelElementProperties& set) const {
  set.SetMaterial(readMaterial);
  set.thickness = readThickness;
}
