#include "editing/TypedFieldsAnalysis.h"

// Named by TypedField::All, so that this table is linked wherever a field is
// read.
extern const int kAnalysisFieldTable;
const int kAnalysisFieldTable = 0;
