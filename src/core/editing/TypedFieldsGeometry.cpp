#include "editing/TypedFieldsGeometry.h"

// Named by TypedField::All, so that this table is linked wherever a field is
// read.
extern const int kGeometryFieldTable;
const int kGeometryFieldTable = 0;
