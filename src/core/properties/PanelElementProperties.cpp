#include "properties/PanelElementProperties.h"

#include <utility>

#include "properties/MaterialFlyweight.h"

PanelElementProperties::PanelElementProperties(std::string tag) : tag(std::move(tag)) {}

PanelElementProperties::~PanelElementProperties() { ReleaseMaterial(); }

void PanelElementProperties::AttachPanel(PanelElement* panel) { panels.Add(panel); }

void PanelElementProperties::DetachPanel(PanelElement* panel) { panels.Remove(panel); }

void PanelElementProperties::SetMaterial(MaterialFlyweight* m) {
  ReleaseMaterial();
  if (!m) return;
  material = m;
  material->AttachPanelProperties(this);
}

void PanelElementProperties::ReleaseMaterial() {
  if (!material) return;
  material->DetachPanelProperties(this);
  material = nullptr;
}

void PanelElementProperties::Write(std::ostream& os) const {
  os << "GUI_PANEL_ELEMENT_PROPERTIES  " << tag << "  " << (material ? material->GetTag() : "GUI_UNDEFINED!")
     << "  " << thickness << "\n";
  os << "GUI_PANEL_ELEMENT_PROPERTIES_DISPLAY_COLOR " << tag << " " << color[0] << "  " << color[1] << "  "
     << color[2] << "  "
     << "\n";
}
