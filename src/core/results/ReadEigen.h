#pragma once

#include <string>

// Reads the Rayleigh damping factors Alpha and Beta from the solver's eigen
// summary (stem + ".EIGEN"): the words of the file are read one after
// another until the word "Beta" (exactly so); the next two words are Alpha
// and Beta. After 20001 words without it, or in a file that does not open,
// both stay 0. Numbers convert as the C library does in the "C" locale. A
// word after "Beta" that is not a plain finite number (or is missing) is
// read all the same and named in a message: "<name>  holds ...".
class ReadEigen {
 public:
  // Messages name the file `name`, `path` when empty.
  explicit ReadEigen(const std::string& path, const std::string& name = {});
  virtual ~ReadEigen() = default;

  float Alpha = 0.0f;
  float Beta = 0.0f;
  // Set at the end of construction in every case.
  bool done = false;
};
