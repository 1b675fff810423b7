/*
 * Creates the single registry on first use and never destroys it.
 */
#include "properties/VelocityDepPropertiesFactory.h"

VelocityDepPropertiesFactory* VelocityDepPropertiesFactory::Instance() {
  static VelocityDepPropertiesFactory* instance = new VelocityDepPropertiesFactory();
  return instance;
}
