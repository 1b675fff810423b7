/*
 * Ties a named panel property set to its material and panels, and writes it as two GUI lines. The
 * material link has two ends, the pointer here and the registration held by the material, and
 * SetMaterial and ReleaseMaterial keep them in step.
 */
#include "properties/PanelElementProperties.h"

#include <utility>

#include "properties/MaterialFlyweight.h"

PanelElementProperties::PanelElementProperties(std::string tag) : tag(std::move(tag)) {}

PanelElementProperties::~PanelElementProperties() { ReleaseMaterial(); }

void PanelElementProperties::AttachPanel(PanelElement* panel) { panels.Add(panel); }

void PanelElementProperties::DetachPanel(PanelElement* panel) { panels.Remove(panel); }

void PanelElementProperties::SetMaterial(MaterialFlyweight* m) {
  // Releasing first, even when m is the current material, leaves one registration of this set
  // rather than two.
  ReleaseMaterial();
  keptMaterialWord.clear();
  if (!m) return;
  material = m;
  material->AttachPanelProperties(this);
}

void PanelElementProperties::ReleaseMaterial() {
  keptMaterialWord.clear();
  if (!material) return;
  material->DetachPanelProperties(this);
  material = nullptr;
}

void PanelElementProperties::KeepMaterialWord(std::string word) {
  if (!material) keptMaterialWord = std::move(word);
}

const std::string& PanelElementProperties::MaterialWord() const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string undefined = "GUI_UNDEFINED!";
  if (material) return material->GetTag();
  return keptMaterialWord.empty() ? undefined : keptMaterialWord;
}

void PanelElementProperties::Write(std::ostream& os) const {
  os << "GUI_PANEL_ELEMENT_PROPERTIES  " << tag << "  " << MaterialWord() << "  " << thickness << "\n";
  os << "GUI_PANEL_ELEMENT_PROPERTIES_DISPLAY_COLOR " << tag << " " << color[0] << "  " << color[1] << "  "
     << color[2] << "  "
     << "\n";
}
