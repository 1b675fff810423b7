#pragma once

#include <string>

// Strict conversions of dialog fields: the whole text must form the number
// (no blanks, no trailing characters); "." is the decimal point whatever the
// locale. False, with `value` untouched, otherwise.
bool ParseStrictInt(const std::string& text, int& value);
bool ParseStrictReal(const std::string& text, double& value);
