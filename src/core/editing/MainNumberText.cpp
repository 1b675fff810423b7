/*
 * Main-window number text; zero is answered first because it would otherwise fall under the 0.009
 * limit.
 */
#include "editing/MainNumberText.h"

#include "util/NumberText.h"

std::string MainFormNumber(double value) {
  if (value == 0.0) return "0";
  return FormatNumber(value, 0.009f, 1e10f, "0.000E+00", "0.000E+00", "0.00");
}
