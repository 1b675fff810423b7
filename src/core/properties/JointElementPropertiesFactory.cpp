/*
 * Creates the registry on first use and returns the same object afterwards.
 */
#include "properties/JointElementPropertiesFactory.h"

JointElementPropertiesFactory* JointElementPropertiesFactory::Instance() {
  static JointElementPropertiesFactory* instance = new JointElementPropertiesFactory();
  return instance;
}
