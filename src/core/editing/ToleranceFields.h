#pragma once

// The tolerances that the precision dialog shows and sets, in its order.
// Each stands for the fields of the model stores that share it.
enum class ToleranceField { ColumnBeam, Layer, Duplicate, Snap, Point };

// The tolerance of `field` in model units.
double ToleranceOf(ToleranceField field);

// Sets every store's tolerance of `field` to `value` model units.
void SetTolerance(ToleranceField field, double value);
