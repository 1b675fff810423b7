#pragma once

#include "properties/PanelElementProperties.h"
#include "properties/PropertySetRegistry.h"

// The single registry of panel-element property sets, in order of addition. Tags are compared
// case-sensitively. Removing a set or clearing the registry only takes sets
// out of the list; panels and dialogs that still refer to them keep a valid
// set until the model reset calls DestroyUnlisted.
class PanelElementPropertiesFactory final : public PropertySetRegistry<PanelElementProperties> {
 public:
  static PanelElementPropertiesFactory* Instance();

 private:
  PanelElementPropertiesFactory() = default;
};
