#pragma once

// Damaging a fixture's text one edit at a time, for the tests of what an
// Open reads and reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>

// `text` with the first `from` replaced by `to` (which must be there).
inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The number of the line (from 1) where `at` first stands in `text`.
inline int LineOf(const std::string& text, const std::string& at) {
  const std::size_t where = text.find(at);
  EXPECT_NE(where, std::string::npos) << at;
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(where), '\n'));
}
