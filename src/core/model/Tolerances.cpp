/*
 * Converts pixel counts into model lengths and overwrites the tolerances held by the grid, node,
 * constraint and element stores. The results are snapshots, so a later change of view scale has no
 * effect until Reset is called again.
 */
#include "model/Tolerances.h"

#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/NodeDB.h"

void Tolerances::Reset(double scale) {
  GridDB* grid = GridDB::Instance();
  NodeDB* nodes = NodeDB::Instance();
  ConstraintDB* constraints = ConstraintDB::Instance();
  ElementDB* elements = ElementDB::Instance();

  grid->snapTolerance = kSnapPixels * scale;
  nodes->layerTolerance = static_cast<float>(kLayerPixels * scale);
  nodes->duplicateTolerance = static_cast<float>(kDuplicatePixels * scale);
  nodes->pointTolerance = static_cast<float>(kPointPixels * scale);
  constraints->layerTolerance = static_cast<float>(kLayerPixels * scale);
  elements->columnTolerance = static_cast<float>(kColumnBeamPixels * scale);
  // At a scale of 0.05 this is 0.1, the Y difference below which a line drawn in the inclined
  // plane becomes a beam.
  elements->beamTolerance = static_cast<float>(kColumnBeamPixels * scale);
  elements->layerTolerance = static_cast<float>(kLayerPixels * scale);
  elements->pointTolerance = static_cast<float>(kPointPixels * scale);
}
