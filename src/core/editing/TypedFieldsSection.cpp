#include "editing/TypedFieldsSection.h"

// Named by TypedField::All, so that this table is linked wherever a field is
// read.
extern const int kSectionFieldTable;
const int kSectionFieldTable = 0;
