#pragma once

#include "properties/VelocityDepProperties.h"
#include "properties/PropertySetRegistry.h"

// The single registry of damper property sets, in order of addition. Tags are compared
// case-sensitively. Removing a set or clearing the registry only takes sets
// out of the list; dampers and dialogs that still refer to them keep a valid
// set until the model reset calls DestroyUnlisted.
class VelocityDepPropertiesFactory final : public PropertySetRegistry<VelocityDepProperties> {
 public:
  static VelocityDepPropertiesFactory* Instance();

 private:
  VelocityDepPropertiesFactory() = default;
};
