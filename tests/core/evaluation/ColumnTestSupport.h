#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "evaluation/RCRectangularSection.h"
#include "properties/MaterialFlyweight.h"
#include "properties/Rebar.h"
#include "support/RecordingUserPort.h"

inline void AddBar(SectionFlyweight& section, const std::string& size, float top, float left,
                   float fy) {
  section.Rebars.push_back(std::make_unique<Rebar>(size, top, left, fy));
}

// The column of the report test: 50 x 40 cm, f'c 280, eight bars on all
// four faces, #4 hoops in two legs at 10 cm. Unless `symmetric`, the faces
// differ (#8 on top, #6 at the bottom, #7 left and #5 right of mid-depth),
// so that every positive strength differs from its negative one.
inline std::unique_ptr<RCRectangularSection> MakeReportColumn(const std::string& tag = "C1",
                                                              bool symmetric = false) {
  auto section = std::make_unique<RCRectangularSection>(tag, 50.0, 40.0, 280.0);
  section->fyl = 4200.0f;
  section->fyt = 2800.0f;
  section->cover = 4.0f;
  section->hoop = 4.0f;
  section->spacing = 10.0f;
  section->num_hoop = 2;
  section->TR = 0;
  const float rows[3] = {6.0f, 25.0f, 44.0f};
  const float cols[3] = {6.0f, 20.0f, 34.0f};
  for (float top : rows)
    for (float left : cols)
      if (!(top == 25.0f && left == 20.0f)) {
        const char* size = "#8";
        if (!symmetric && top == 44.0f) size = "#6";
        if (!symmetric && top == 25.0f) size = left < 20.0f ? "#7" : "#5";
        AddBar(*section, size, top, left, 4200.0f);
      }
  return section;
}

// The lines of a report, without their line ends.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The values of the nine hinge materials of a section, in slot order.
inline std::array<std::vector<double>, 9> ValuesOf(const SectionFlyweight& section) {
  std::array<std::vector<double>, 9> values;
  const auto materials = section.GetHingeMaterials();
  for (std::size_t k = 0; k < 9; ++k) values[k] = materials[k]->values;
  return values;
}

// Index of the first line equal to `text` at or after `from`.
inline std::size_t Find(const std::vector<std::string>& lines, const std::string& text,
                        std::size_t from = 0) {
  for (std::size_t k = from; k < lines.size(); ++k)
    if (lines[k] == text) return k;
  return lines.size();
}

// Compares a report with the golden file `name` of the evaluation test data,
// line for line; on a difference the actual report is left beside the test
// as `name` with ".actual" before its extension.
inline void ExpectGoldenReport(const std::string& actual, const std::string& name,
                               std::size_t lineCount) {
  std::ifstream golden(std::string(KELMIR_CORE_TEST_DIR "/evaluation/data/") + name,
                       std::ios::binary);
  ASSERT_TRUE(golden.good()) << name;
  std::stringstream expected;
  expected << golden.rdbuf();
  if (actual != expected.str()) {
    std::ofstream out(name.substr(0, name.rfind('.')) + ".actual.txt", std::ios::binary);
    out << actual;
  }
  const auto expectedLines = Lines(expected.str());
  const auto actualLines = Lines(actual);
  EXPECT_EQ(actualLines.size(), lineCount);
  ASSERT_EQ(actualLines.size(), expectedLines.size());
  for (std::size_t k = 0; k < actualLines.size(); ++k)
    EXPECT_EQ(actualLines[k], expectedLines[k]) << name << " line " << k + 1;
  EXPECT_EQ(actual.find('\r'), std::string::npos);
}

// `actual` agrees with `expected` to the `digits` significant digits the
// figure is given with (within half a unit of its last digit).
inline void ExpectDigits(double actual, double expected, int digits, const std::string& what) {
  const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(expected))) - digits + 1);
  EXPECT_NEAR(actual, expected, 0.5 * unit + std::fabs(expected) * 1e-9) << what;
}

// Runs `evaluate` (writing into the report stream it is given) on a column
// section it must refuse: the result is Failed, no hinge material, not the
// colour and not E_c change, the user is told once with a text holding
// `reason`, and the report holds that text alone. `name` labels the case.
inline void ExpectRefused(RCColumnSection& section, RecordingUserPort& user,
                          const std::function<SectionEvaluation(std::ostream&)>& evaluate,
                          const std::string& reason, const std::string& name) {
  user.Reset();
  section.Color = {0.2f, 0.3f, 0.4f};
  section.E_c = 1234.0f;
  const auto before = ValuesOf(section);
  std::ostringstream report;
  EXPECT_EQ(evaluate(report), SectionEvaluation::Failed) << name;
  EXPECT_EQ(ValuesOf(section), before) << name;
  EXPECT_EQ(section.Color, (std::array<float, 3>{0.2f, 0.3f, 0.4f})) << name;
  EXPECT_EQ(section.E_c, 1234.0f) << name;
  ASSERT_EQ(user.Notices().size(), 1u) << name;
  EXPECT_NE(user.Notices()[0].find(reason), std::string::npos) << name << user.Notices()[0];
  EXPECT_EQ(report.str(), user.Notices()[0] + "\n") << name;
}
