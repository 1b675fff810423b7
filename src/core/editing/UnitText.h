#pragma once

#include <string>

// The text of the model's unit pair, "<force>-<length>" such as "kgf-m",
// and its translation into the unit registry.
class UnitText {
 public:
  // Applies the pair named by `text` (compared without regard to case) to
  // the unit registry. An unknown text shows "No this Unit type", changes
  // nothing and gives false.
  static bool Apply(const std::string& text);
  // The text of the pair in force ("kgf-m" at start). When the pair has no
  // text, shows "No this Unit type" and gives false; `text` is then left as
  // it was.
  static bool Current(std::string& text);
  // The status-bar text of a unit text: "units: ", the text, three blanks.
  static std::string StatusText(const std::string& text);
};
