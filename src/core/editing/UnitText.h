#pragma once

#include <memory>
#include <string>

class ForceUnit;
class LengthUnit;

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
  // The same without a word to the user: false, `text` untouched, when the
  // pair in force has no text (a file may give a pair such as kgf and in).
  static bool InForce(std::string& text);
  // The name of the pair of `force` and `length` ("kN-mm"); false, with
  // `text` untouched and nothing shown, when the pair has none.
  static bool PairName(const ForceUnit& force, const LengthUnit& length, std::string& text);
  // New units of the pair named exactly (case-sensitively) `text`; false,
  // nothing made and nothing shown, for any other text.
  static bool MakePair(const std::string& text, std::unique_ptr<ForceUnit>& force,
                       std::unique_ptr<LengthUnit>& length);
  // The status-bar text of a unit text: "units: ", the text, three blanks.
  static std::string StatusText(const std::string& text);
};
