#pragma once

#include <string>

// Reads the Rayleigh damping factors Alpha and Beta from the solver's eigen
// summary (stem + ".EIGEN"): the words of the file are read one after
// another until the word "Beta" (exactly so); the next two words are Alpha
// and Beta. After 20001 words without it, or in a file that does not open,
// both stay 0. Numbers convert as the C library does in the "C" locale.
class ReadEigen {
 public:
  explicit ReadEigen(const std::string& path);
  virtual ~ReadEigen() = default;

  float Alpha = 0.0f;
  float Beta = 0.0f;
  // Set at the end of construction in every case.
  bool done = false;
};
