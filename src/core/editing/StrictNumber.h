#pragma once

#include <string>

// Strict conversions of dialog fields: the whole text must form the number
// (no blanks, no trailing characters); "." is the decimal point whatever the
// locale. False, with `value` untouched, otherwise.
bool ParseStrictInt(const std::string& text, int& value);
bool ParseStrictReal(const std::string& text, double& value);
// True when a float keeps the finite number `value`: 0 (either sign), or a
// magnitude from a float's smallest normal number (FLT_MIN, after rounding
// to a float) to its largest (FLT_MAX). A nonzero number below FLT_MIN
// would be kept only as a denormal with few digits, or as 0.
bool SingleKeeps(double value);
// The same for a value the model keeps in single precision: the number must
// also be one a float keeps (SingleKeeps), so that a typed number is never
// stored as another one.
bool ParseStrictSingle(const std::string& text, float& value);

// The same conversions for a number the user typed: a text that does not
// convert is reported as "'abc' is not a valid integer value" (or "... valid
// floating point value") and gives false, `value` untouched.
bool ReadStrictInt(const std::string& text, int& value);
bool ReadStrictReal(const std::string& text, double& value);
