#pragma once

#include <string>

// The main window's number text (reading and writing times in the caption):
// 0 gives "0"; a magnitude below 0.009 or above 1e10 is written "0.000E+00";
// any other value "0.00" with trailing zeros after the point cut, the point
// itself staying. Ties round half away from zero.
std::string MainFormNumber(double value);
