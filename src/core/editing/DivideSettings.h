#pragma once

#include <string>

// The two values of the divide window: the number of pieces ("Divide into")
// and the ratio of the last piece's length to the first's ("Last/First
// ratio").
struct DivideSettings {
  int count = 2;
  float ratio = 1.0f;

  // Reads the two fields of the window. A text that does not convert is
  // reported as the grid dialog reports it; a count below 2 gives "Divide
  // into must be at least 2." and a ratio that is not above 0 "Last/First
  // ratio must be greater than 0.". False, with the settings unchanged, at
  // the first refusal.
  bool Read(const std::string& countText, const std::string& ratioText);
};
