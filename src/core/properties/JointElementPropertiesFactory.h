#pragma once

#include "properties/JointElementProperties.h"
#include "properties/PropertySetRegistry.h"

// The single registry of joint-element property sets, in order of addition. Tags are compared
// case-sensitively. Removing a set or clearing the registry only takes sets
// out of the list; joint elements and dialogs that still refer to them keep a valid
// set until the model reset calls DestroyUnlisted.
class JointElementPropertiesFactory final : public PropertySetRegistry<JointElementProperties> {
 public:
  static JointElementPropertiesFactory* Instance();

 private:
  JointElementPropertiesFactory() = default;
};
