#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/properties/SectionTestSupport.h"
#include "properties/MaterialFlyweight.h"
#include "properties/SectionFlyweight.h"

// Splits a project-file line into words the way the reader does: blanks,
// tabs and commas separate words.
inline std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  for (char c : line) {
    if (c == ' ' || c == '\t' || c == ',' || c == '\n' || c == '\r') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// The text's lines, without their line breaks.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

inline std::string Written(const SectionFlyweight& section) {
  std::ostringstream os;
  section.Write(os);
  return os.str();
}

// The first line of a section's lines: its "GUI_Section" line.
inline std::string SectionLine(const SectionFlyweight& section) {
  return Lines(Written(section)).front();
}

inline std::vector<double> Placeholders() {
  return {100, 100, 200, 200, 300, 300, 400, 400, -100, -100, -200, -200, -300, -300, -400, -400};
}

// Values 4 to 19 of a Fracture02 material.
inline std::vector<double> Backbone(const MaterialFlyweight* m) {
  return {m->values.begin() + 4, m->values.end()};
}

// Compares a report with the golden file `name` of the test data, line for
// line; it has `lineCount` lines, each ended by '\n' alone.
inline void ExpectGoldenReport(const std::string& actual, const std::string& name,
                               std::size_t lineCount) {
  std::ifstream golden(KELMIR_CORE_TEST_DIR "/evaluation/data/" + name, std::ios::binary);
  ASSERT_TRUE(golden.good()) << name;
  std::stringstream expected;
  expected << golden.rdbuf();
  const auto expectedLines = Lines(expected.str());
  const auto actualLines = Lines(actual);
  EXPECT_EQ(actualLines.size(), lineCount);
  ASSERT_EQ(actualLines.size(), expectedLines.size());
  for (std::size_t k = 0; k < actualLines.size(); ++k)
    EXPECT_EQ(actualLines[k], expectedLines[k]) << "line " << k + 1;
  EXPECT_EQ(actual.find('\r'), std::string::npos);
}
