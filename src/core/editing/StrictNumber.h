#pragma once

#include <string>

// Strict conversions of dialog fields: the whole text must form the number
// (no blanks, no trailing characters); "." is the decimal point whatever the
// locale. False, with `value` untouched, otherwise.
bool ParseStrictInt(const std::string& text, int& value);
bool ParseStrictReal(const std::string& text, double& value);
// The same for a value the model keeps in single precision: the number must
// also lie within a float's range (|x| <= FLT_MAX). A nonzero number below
// a float's smallest is read as the float nearest it.
bool ParseStrictSingle(const std::string& text, float& value);

// The same conversions for a number the user typed: a text that does not
// convert is reported as "'abc' is not a valid integer value" (or "... valid
// floating point value") and gives false, `value` untouched.
bool ReadStrictInt(const std::string& text, int& value);
bool ReadStrictReal(const std::string& text, double& value);
