#include "evaluation/CircularColumnEvaluation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/evaluation/ColumnTestSupport.h"
#include "core/properties/SectionTestSupport.h"
#include "evaluation/RCCIRCLESection.h"

namespace {

struct BarAt {
  float top;
  float left;
};

// The circle of 60 cm with eight #8 bars round it: f'c 350, #4 hoops in two
// legs at 12 cm, cover 5, no transverse reinforcement. `skip` leaves out
// the first bars of the list; `swap` exchanges every bar's top and left.
std::unique_ptr<RCCIRCLESection> MakeCircle(const std::string& tag = "C60", int skip = 0,
                                            bool swap = false) {
  auto section = std::make_unique<RCCIRCLESection>(tag, 60.0, 350.0);
  section->fyl = 4200.0f;
  section->fyt = 2800.0f;
  section->cover = 5.0f;
  section->hoop = 4.0f;
  section->spacing = 12.0f;
  section->num_hoop = 2;
  section->TR = 0;
  const BarAt bars[8] = {{7.5f, 30.0f},  {14.1f, 14.1f}, {14.1f, 45.9f}, {30.0f, 7.5f},
                         {30.0f, 52.5f}, {45.9f, 14.1f}, {45.9f, 45.9f}, {52.5f, 30.0f}};
  for (int k = skip; k < 8; ++k)
    AddBar(*section, "#8", swap ? bars[k].left : bars[k].top, swap ? bars[k].top : bars[k].left,
           4200.0f);
  return section;
}


class CircularColumnEvaluationTest : public SectionFixture {};

}  // namespace

TEST(CircularColumnEvaluation, SegmentAreaStopsAtTheWholeCircle) {
  const float R = 30.0f;
  const float circle = 3.14159265f * R * R;
  EXPECT_EQ(CircularColumnEvaluation::SegmentArea(R, 0.0f), 0.0f);
  EXPECT_NEAR(CircularColumnEvaluation::SegmentArea(R, R), circle / 2.0f, 0.05f);
  // A segment of height 12: R^2 (theta - sin theta cos theta), cos theta = 0.6.
  const double theta = std::acos(0.6);
  EXPECT_NEAR(CircularColumnEvaluation::SegmentArea(R, 12.0f),
              900.0 * (theta - std::sin(theta) * 0.6), 0.05);
  // Beyond the diameter the whole circle, never a value that is not a number.
  for (float x : {60.0f, 60.5f, 79.0f, 1000.0f})
    EXPECT_NEAR(CircularColumnEvaluation::SegmentArea(R, x), circle, 0.1f) << x;
}

TEST_F(CircularColumnEvaluationTest, EightBarCircleStrengthsDriftsAndHinges) {
  auto section = MakeCircle();
  std::ostringstream report;
  ASSERT_EQ(section->EvaluateColumnHinges(300.0f, 150000.0f, report), SectionEvaluation::Evaluated);
  EXPECT_TRUE(user.Notices().empty());
  const auto lines = Lines(report.str());
  ASSERT_EQ(lines.size(), 490u);
  // (A) = (B) without axial load, (C) = (D) under it; x from PHI = 0.003 / x.
  const auto valueAfter = [&](const std::string& bar, const std::string& label) {
    const std::size_t start = Find(lines, bar);
    for (std::size_t k = start; k < lines.size(); ++k)
      if (lines[k].rfind(label, 0) == 0) return std::stod(lines[k].substr(label.size()));
    ADD_FAILURE() << bar << label;
    return 0.0;
  };
  for (const char* bar : {"=============(A)============", "===========(B)=========="}) {
    ExpectDigits(valueAfter(bar, bar[13] == 'A' ? "正彎矩Mn(+) = " : "負彎矩Mn(-) = "), 3.853e6, 4, bar);
    ExpectDigits(0.003 / valueAfter(bar, "PHI = 0.003/x = "), 12.60, 4, bar);
  }
  for (const char* bar : {"===========(C)==========", "===========(D)=========="}) {
    ExpectDigits(valueAfter(bar, bar[12] == 'C' ? "正彎矩Mn(+) = " : "負彎矩Mn(-) = "), 6.315e6, 4, bar);
    ExpectDigits(0.003 / valueAfter(bar, "PHI = 0.003/x = "), 20.74, 4, bar);
  }
  ExpectDigits(valueAfter("===========(E)==========", "D_y = "), 1.516, 4, "D_y");
  ExpectDigits(valueAfter("===========(E)==========", "D_s = "), 10.32, 4, "D_s");
  ExpectDigits(valueAfter("===========(E)==========", "D_a = "), 11.97, 4, "D_a");
  EXPECT_EQ(valueAfter("===========(E)==========", "KAPA = "), 0.7);
  const ColumnHingeEvaluation& e = section->Evaluation();
  ExpectDigits(e.mu, 6.809, 4, "mu");
  ExpectDigits(e.D_an, 14.69, 4, "D_an");
  EXPECT_FLOAT_EQ(e.ETABS_c, 0.04f);
  // Shear under the axial load (I) and without it (H).
  ExpectDigits(valueAfter("===========(I)==========", "SIGMA = P/(h*b) = "), 52.08, 4, "SIGMA");
  ExpectDigits(valueAfter("===========(I)==========", "V_s = "), 5.404e4, 4, "V_s");
  ExpectDigits(valueAfter("===========(I)==========", "V_c = "), 3.918e4, 4, "V_c");
  ExpectDigits(valueAfter("===========(I)==========", "V_n = "), 9.322e4, 4, "V_n");
  EXPECT_EQ(valueAfter("===========(H)==========", "SIGMA = P/(h*b) = "), 0.0);
  ExpectDigits(valueAfter("===========(H)==========", "THETA_p = "), 0.7854, 4, "THETA_p");
  EXPECT_NEAR(valueAfter("===========(H)==========", "V_c = "), 0.53 * std::sqrt(350.0) * 60 * 48,
              0.5);
  EXPECT_EQ(e.h, 60.0f);
  EXPECT_EQ(e.b, 60.0f);
  EXPECT_EQ(e.d, 48.0f);

  // Hinge materials: the y pass gives the values of the z pass.
  const auto values = ValuesOf(*section);
  using Slot = RCSectionFamily::HingeSlot;
  ExpectDigits(values[Slot::MzI][1], 297.8, 4, "Mz_i fy");
  const double backbone[8] = {1, 1, 3.9045, 1, 3.947, 0, 39.47, 0};
  for (int k = 0; k < 8; ++k)
    EXPECT_NEAR(values[Slot::MzI][4 + k], backbone[k], std::fabs(backbone[k]) * 2e-4) << k;
  ExpectDigits(values[Slot::VyI][1], 36.63, 4, "Vy_i fy");
  ExpectDigits(values[Slot::VyI][8], 127.7, 4, "Vy_i Dx");
  ExpectDigits(values[Slot::VyI][10], 1277, 4, "Vy_i Ex");
  // (The bars lie on the diagonals at 14.1 and 45.9, whose distances from
  // the four sides agree only to single precision.)
  for (auto [y, z] : {std::pair{Slot::MyI, Slot::MzI}, std::pair{Slot::MyJ, Slot::MzJ},
                      std::pair{Slot::VzI, Slot::VyI}}) {
    ASSERT_EQ(values[y].size(), values[z].size());
    for (std::size_t k = 0; k < values[y].size(); ++k)
      EXPECT_NEAR(values[y][k], values[z][k], std::fabs(values[z][k]) * 1e-5) << y << " " << k;
  }
  EXPECT_EQ(section->Color, RCSectionFamily::kEvaluatedColor);
}

TEST_F(CircularColumnEvaluationTest, SixBarCircleStrengthsAndTheirMirrorImages) {
  auto section = MakeCircle("C6", 2);
  const CircularColumnEvaluation& e = section->Evaluation();
  section->P = 150000.0f;
  struct Strength {
    bool (RCCIRCLESection::*operation)();
    const float CircularColumnEvaluation::*result;
    double expected;
  };
  const Strength strengths[4] = {
      {&RCCIRCLESection::ComputeMnzPositive, &CircularColumnEvaluation::Mn_pos, 6.087e6},
      {&RCCIRCLESection::ComputeMnzNegative, &CircularColumnEvaluation::Mn_neg, 4.954e6},
      {&RCCIRCLESection::ComputeMnyPositive, &CircularColumnEvaluation::Mn_pos, 5.472e6},
      {&RCCIRCLESection::ComputeMnyNegative, &CircularColumnEvaluation::Mn_neg, 6.106e6}};
  float old[4];
  for (int k = 0; k < 4; ++k) {
    ASSERT_TRUE(((*section).*strengths[k].operation)()) << k;
    old[k] = e.*strengths[k].result;
    ExpectDigits(old[k], strengths[k].expected, 4, "six bars");
    EXPECT_EQ(e.bn, 60.0f);
    EXPECT_EQ(e.hn, 60.0f);
  }
  // Top and left exchanged: z takes over the strengths of y, bit for bit.
  auto swapped = MakeCircle("C6S", 2, true);
  swapped->P = 150000.0f;
  const CircularColumnEvaluation& s = swapped->Evaluation();
  ASSERT_TRUE(swapped->ComputeMnzPositive());
  EXPECT_EQ(s.Mn_pos, old[3]);
  ASSERT_TRUE(swapped->ComputeMnzNegative());
  EXPECT_EQ(s.Mn_neg, old[2]);

  // Shear along y and along z: the same computation.
  CircularColumnEvaluation& shear = section->Evaluation();
  shear.A_st = 2.53354f;
  shear.d = 48.0f;
  section->ComputeVny();
  const float vy[6] = {e.SIGMA, e.f_t, e.THETA_p, e.V_s, e.V_c, e.V_n};
  section->ComputeVnz();
  const float vz[6] = {e.SIGMA, e.f_t, e.THETA_p, e.V_s, e.V_c, e.V_n};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(vy[k], vz[k]) << k;
}

// Compression near what the whole circle carries: the clamped segment lets
// a search that overshoots the diameter come back, keeps a balance beyond
// it, and an evaluation refuses a strength that is not positive or a load
// that no depth balances.
TEST_F(CircularColumnEvaluationTest, HighCompressionAboutZ) {
  struct Case {
    float P;
    bool balanced;
    double x;
    double Mn;
    bool evaluated;
  };
  const Case cases[] = {
      {773000.0f, true, 59.63, 4.980e6, true},
      {780000.0f, true, 63.48, 3.863e6, true},
      {800000.0f, true, 79.39, -6.782e5, false},
      {840000.0f, false, 0.0, 0.0, false},
  };
  for (const Case& c : cases) {
    user.Reset();
    auto section = MakeCircle("H" + std::to_string(static_cast<int>(c.P)));
    const CircularColumnEvaluation& e = section->Evaluation();
    section->P = c.P;
    EXPECT_EQ(section->ComputeMnzPositive(), c.balanced) << c.P;
    if (c.balanced) {
      ExpectDigits(e.x, c.x, 4, "x");
      ExpectDigits(e.Mn_pos, c.Mn, 4, "Mn");
    }
    EXPECT_TRUE(std::isfinite(e.Mn)) << c.P;

    section->Color = {0.2f, 0.3f, 0.4f};
    section->E_c = 1234.0f;
    const auto before = ValuesOf(*section);
    std::ostringstream report;
    const SectionEvaluation result = section->EvaluateColumnHinges(300.0f, c.P, report);
    EXPECT_EQ(result, c.evaluated ? SectionEvaluation::Evaluated : SectionEvaluation::Failed) << c.P;
    if (c.evaluated) {
      EXPECT_NE(ValuesOf(*section), before);
      continue;
    }
    EXPECT_EQ(ValuesOf(*section), before) << c.P;
    EXPECT_EQ(section->Color, (std::array<float, 3>{0.2f, 0.3f, 0.4f})) << c.P;
    EXPECT_EQ(section->E_c, 1234.0f) << c.P;
    ASSERT_EQ(user.Notices().size(), 1u) << c.P;
    const std::string notice = user.Notices()[0];
    EXPECT_NE(notice.find(c.balanced ? "The strength Mn_z(+) of section" : "No neutral-axis depth"),
              std::string::npos)
        << notice;
    EXPECT_NE(report.str().find(notice), std::string::npos);
    EXPECT_EQ(report.str().find("nan"), std::string::npos);
  }
}

// The whole report of the eight-bar circle, line for line.
TEST_F(CircularColumnEvaluationTest, WritesTheReportLineForLine) {
  auto section = MakeCircle();
  std::ostringstream report;
  report.precision(3);  // the report's numbers do not depend on the stream's settings
  ASSERT_EQ(section->EvaluateColumnHinges(300.0f, 150000.0f, report), SectionEvaluation::Evaluated);
  ExpectGoldenReport(report.str(), "circle column report.txt", 490);
}
