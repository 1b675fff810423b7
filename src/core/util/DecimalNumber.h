#pragma once

#include <cstddef>
#include <string_view>

// The plain decimal numbers of the program's files, told apart from the
// other words a reader meets where it wants a number.

// Length of the longest leading part of `word` that is a plain decimal
// number: an optional sign, digits with an optional point and fraction (at
// least one digit in all), an optional exponent ("e", an optional sign,
// digits). 0 when the word begins with none.
inline std::size_t DecimalPrefix(std::string_view word) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t i = 0;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < word.size() && digit(word[i])) ++i, ++digits;
  if (i < word.size() && word[i] == '.') {
    std::size_t j = i + 1;
    std::size_t fraction = 0;
    while (j < word.size() && digit(word[j])) ++j, ++fraction;
    if (digits + fraction > 0) {
      i = j;
      digits += fraction;
    }
  }
  if (digits == 0) return 0;
  if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < word.size() && (word[j] == '+' || word[j] == '-')) ++j;
    std::size_t exponent = 0;
    while (j < word.size() && digit(word[j])) ++j, ++exponent;
    if (exponent > 0) i = j;
  }
  return i;
}

// Whether `word` as a whole is a plain decimal number: "abc", "3.5O",
// "nan", "inf", "0x1.8p2" and an empty word are not; "1e-400", which
// merely underflows, is.
inline bool IsDecimalNumber(std::string_view word) {
  return !word.empty() && DecimalPrefix(word) == word.size();
}
