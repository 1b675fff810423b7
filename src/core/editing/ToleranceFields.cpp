/*
 * Connects each tolerance field with the model stores that hold it. A write updates the listed
 * copies together, while a read takes a single one and relies on the others being equal.
 */
#include "editing/ToleranceFields.h"

#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/NodeDB.h"

double ToleranceOf(ToleranceField field) {
  switch (field) {
    // Stands for the beam tolerance as well, which SetTolerance gives the same value.
    case ToleranceField::ColumnBeam: return ElementDB::Instance()->columnTolerance;
    case ToleranceField::Layer: return ElementDB::Instance()->layerTolerance;
    case ToleranceField::Duplicate: return NodeDB::Instance()->duplicateTolerance;
    case ToleranceField::Snap: return GridDB::Instance()->snapTolerance;
    case ToleranceField::Point: return ElementDB::Instance()->pointTolerance;
  }
  return 0;
}

void SetTolerance(ToleranceField field, double value) {
  const float f = static_cast<float>(value);
  switch (field) {
    case ToleranceField::ColumnBeam:
      ElementDB::Instance()->columnTolerance = f;
      ElementDB::Instance()->beamTolerance = f;
      break;
    case ToleranceField::Layer:
      NodeDB::Instance()->layerTolerance = f;
      ElementDB::Instance()->layerTolerance = f;
      ConstraintDB::Instance()->layerTolerance = f;
      break;
    case ToleranceField::Duplicate:
      NodeDB::Instance()->duplicateTolerance = f;
      break;
    case ToleranceField::Snap:
      // Assigned from the unrounded double, whereas the other fields get the value rounded to
      // float, which turns 0.1 into about 0.100000001.
      GridDB::Instance()->snapTolerance = value;
      break;
    case ToleranceField::Point:
      NodeDB::Instance()->pointTolerance = f;
      ElementDB::Instance()->pointTolerance = f;
      break;
  }
}
