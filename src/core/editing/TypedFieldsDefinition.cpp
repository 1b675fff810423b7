#include "editing/TypedFieldsDefinition.h"

// Named by TypedField::All, so that this table is linked wherever a field is
// read.
extern const int kDefinitionFieldTable;
const int kDefinitionFieldTable = 0;
