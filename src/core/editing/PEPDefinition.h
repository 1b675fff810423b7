#pragma once

#include <string>

#include "editing/PropertySetDefinition.h"
#include "properties/PanelElementProperties.h"
#include "properties/PanelElementPropertiesFactory.h"

class MaterialFlyweight;

// The logic of the panel element property dialog: on top of the shared
// protocol, the material box and the thickness.
class PEPDefinition : public PropertySetDefinition<PanelElementPropertiesFactory, PanelElementProperties> {
 public:
  PEPDefinition();

  const std::string& MaterialText() const { return materialText; }
  const std::string& ThicknessText() const { return thickness.Text(); }
  void MaterialChanged(const std::string& text) { materialText = text; }
  void ThicknessChanged(const std::string& text) { thickness.SetText(text); }

 protected:
  void ShowFields(const PanelElementProperties& set) override;
  std::string ReadFields(const PanelElementProperties* set) override;
  std::unique_ptr<PanelElementProperties> MakeSet(const std::string& tag) const override;
  void StoreFields(PanelElementProperties& set) const override;

 private:
  std::string materialText;
  NumberField thickness;
  // What ReadFields took.
  MaterialFlyweight* readMaterial = nullptr;
  float readThickness = 0.0f;
};
