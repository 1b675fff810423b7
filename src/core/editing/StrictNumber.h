#pragma once

#include <string>

// Strict conversions of dialog fields: the whole text must form the number
// (no blanks, no trailing characters); "." is the decimal point whatever the
// locale. False, with `value` untouched, otherwise.
bool ParseStrictInt(const std::string& text, int& value);
bool ParseStrictReal(const std::string& text, double& value);

// ParseStrictReal for a dialog field: a text that does not form the number is
// reported as "'<text>' is not a valid floating point value", the class
// library's standard conversion error.
bool ReadDialogReal(const std::string& text, double& value);
