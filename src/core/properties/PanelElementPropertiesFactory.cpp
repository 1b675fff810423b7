/*
 * Supplies the shared registry of panel property sets, created on first use.
 */
#include "properties/PanelElementPropertiesFactory.h"

PanelElementPropertiesFactory* PanelElementPropertiesFactory::Instance() {
  static PanelElementPropertiesFactory* instance = new PanelElementPropertiesFactory();
  return instance;
}
