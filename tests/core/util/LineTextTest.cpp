/*
 * Checks that LineText writes numbers with the same characters as a stream in the file's number
 * format, which serves as the reference. The number tests run under a global locale with decimal
 * comma and grouping and feed awkward, rounding-edge, random and whole values to both ways,
 * comparing the texts. The last test covers joining pieces into a line and writing it out.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "util/FileNumberFormat.h"
#include "util/LineText.h"
#include "util/NumberText.h"

namespace {

// A desktop locale with a decimal comma and digit grouping: the file text
// must not follow it.
struct CommaPunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

class LineTextNumberTest : public ::testing::Test {
 protected:
  // The old global locale is kept for TearDown, which runs even after a failed ASSERT, so the
  // comma does not reach other tests.
  void SetUp() override { saved = std::locale::global(std::locale(std::locale::classic(), new CommaPunct)); }
  void TearDown() override { std::locale::global(saved); }

  // What the writers wrote before: the value put to a stream in the file's
  // number format.
  template <class T>
  static std::string StreamText(T value) {
    // A new stream takes over the global locale, here the one with the comma; the format scope
    // must be set before the value is written.
    std::ostringstream os;
    FileNumberFormat format(os);
    os << value;
    return os.str();
  }
  static std::string LineTextOf(FileNumber number) {
    LineText line;
    line << number;
    return std::string(line.Text());
  }
  // A double and the float nearest to it both give the stream's text.
  static void ExpectSameText(double value) {
    // An ASSERT in a helper ends the helper, not the test, so the callers' loops go on to the next
    // value. Hexfloat shows the exact bits, which six digits would hide.
    ASSERT_EQ(LineTextOf(FileNumber(value)), StreamText(value)) << std::hexfloat << value;
    const float single = static_cast<float>(value);
    ASSERT_EQ(LineTextOf(FileNumber(single)), StreamText(single)) << std::hexfloat << single;
  }

  std::locale saved;
};

}  // namespace

TEST_F(LineTextNumberTest, AwkwardValuesGiveTheStreamText) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Six digits switch to an exponent below 0.0001 and from 1e+06 on: 0.0001 stays as it is,
  // 0.00001 becomes 1e-05, and 999999.5 rounds up across the limit to 1e+06 while 999999.4 gives
  // 999999.
  const double awkward[] = {
      1e-05,     0.1,       123456.5,    -0.0,        0.0,          1e+06,      9.999995,   -9.999995,
      9.9999949, 9.9999951, 999999.5,    999999.4,    999999.6,     99999.95,   0.00001,    0.0001,
      9.99995e-5, 9.999995e-5, 1.5e-5,   1234565.0,   2.675,        0.3,        0.1 + 0.2,  1.0000005,
      7.5,       -7.5,      -2.5,        3.8f,        36.0f,        2.04e+08,   1e100,      -1e-300,
      DBL_MIN,   DBL_MIN / 4, DBL_TRUE_MIN, FLT_MIN,  FLT_MIN / 8,  FLT_TRUE_MIN, DBL_MAX,  FLT_MAX,
      inf,       -inf,      nan,         -nan,        1.0 / 3,      2.0 / 3,    123456.0,   999999.0,
      100000.0,  0.5,       0.05,        0.000123456, 0.0001234565, 4503599627370497.0,
  };
  for (double value : awkward) {
    ExpectSameText(value);
    ExpectSameText(-value);
  }
}

// Every way a value can round to six digits: exact halves of the seventh
// digit and their neighbours, powers of ten and their neighbours, whole
// numbers, at every decimal exponent the fixed notation covers and one
// beyond on each side.
TEST_F(LineTextNumberTest, RoundingEdgesGiveTheStreamText) {
  std::mt19937 random(26);
  std::uniform_int_distribution<int> sixDigits(100000, 999999);
  std::vector<int> digits = {100000, 100001, 123456, 499999, 500000, 999998, 999999};
  for (int i = 0; i < 60; ++i) digits.push_back(sixDigits(random));
  for (int exponent = -7; exponent <= 7; ++exponent) {
    // The digits form a six-digit number, hence the 5: for exponent 2 the scale is 0.001, and
    // 123456 becomes 123.456, with 123.4565 as its half.
    const double scale = std::pow(10.0, exponent - 5);
    for (int d : digits) {
      for (double value : {d * scale, (d + 0.5) * scale, (d + 0.49999) * scale, (d + 0.50001) * scale}) {
        // Most decimal halves have no exact double, so the neighbours on both sides are tried as
        // well, where the rounding may tip over.
        for (double v : {value, std::nextafter(value, 0.0), std::nextafter(value, std::numeric_limits<double>::infinity())}) {
          ExpectSameText(v);
          ExpectSameText(-v);
        }
      }
    }
    const double power = std::pow(10.0, exponent);
    double below = power, above = power;
    for (int step = 0; step < 8; ++step) {
      ExpectSameText(below);
      ExpectSameText(above);
      below = std::nextafter(below, 0.0);
      above = std::nextafter(above, std::numeric_limits<double>::infinity());
    }
  }
  for (int whole = -1100; whole <= 1100; ++whole) ExpectSameText(whole);
  // Crosses from 999999 to 1e+06, where whole numbers change notation and begin to lose digits.
  for (int whole = 999000; whole <= 1001000; ++whole) ExpectSameText(whole);
}

TEST_F(LineTextNumberTest, RandomValuesGiveTheStreamText) {
  std::mt19937_64 random(2026);
  std::uniform_real_distribution<double> exponent(-8.0, 8.0);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  for (int i = 0; i < 20000; ++i) ExpectSameText(mantissa(random) * std::pow(10.0, exponent(random)));
  // Sums of the kind the load distribution makes.
  double sum = 0;
  // Seven steps add 2.1 and take off 2.45, so the sum drifts down to about -100, gathering
  // rounding errors that leave it slightly off short decimals.
  for (int i = 0; i < 2000; ++i) {
    sum += 0.1 * (i % 7) - 0.35;
    ExpectSameText(sum);
  }
}

TEST_F(LineTextNumberTest, IntegersGiveTheStreamText) {
  // LLONG_MIN is the edge case: its magnitude does not fit a long long, so it cannot simply be
  // negated. Values that fit an int are also tried as one.
  const long long values[] = {0, 1, -1, 9, 10, -10, 123456, -1234567, INT_MAX, INT_MIN, LLONG_MAX, LLONG_MIN};
  for (long long value : values) {
    LineText line;
    line << FileInteger(value);
    EXPECT_EQ(line.Text(), StreamText(value));
    if (value >= INT_MIN && value <= INT_MAX) {
      LineText narrow;
      narrow << FileInteger(static_cast<int>(value));
      EXPECT_EQ(narrow.Text(), StreamText(static_cast<int>(value)));
    }
  }
}

TEST(LineTextTest, PiecesFollowOneAnotherAndGoOutInOneWrite) {
  LineText line;
  const std::string word = "N12";
  line << "DOF  " << word << ' ' << FileInteger(-1) << ' ' << FileNumber(2.5) << ' ' << FileNumber(-1e-7)
       << std::string_view("  end") << '\n';
  EXPECT_EQ(line.Text(), "DOF  N12 -1 2.5 -1e-07  end\n");
  std::ostringstream os;
  line.WriteTo(os);
  EXPECT_EQ(os.str(), "DOF  N12 -1 2.5 -1e-07  end\n");
  // Writing out empties the line, so the same object can take the next one; otherwise the second
  // write would repeat the first text.
  EXPECT_EQ(line.Text(), "");
  line << "next";
  line.WriteTo(os);
  EXPECT_EQ(os.str(), "DOF  N12 -1 2.5 -1e-07  end\nnext");
}
