#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <string>

#include "util/FileNumberFormat.h"
#include "util/NumberText.h"

namespace {

// A locale that writes numbers with a decimal comma and digit grouping, as a
// user's desktop locale might.
struct CommaPunct : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

std::string ClassicStream(double value) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << value;
  return out.str();
}

}  // namespace

TEST(NumberTextTest, FormatPatternFixed) {
  struct Case {
    double value;
    const char* pattern;
    const char* text;
  };
  const Case cases[] = {
      {0.0, "0.000", "0.000"},
      {1.25, "0.000", "1.250"},
      {-1.25, "0.000", "-1.250"},
      {123456.789, "0.000", "123456.789"},
      // Exact binary ties round away from zero (printf would round to even).
      {0.0625f, "0.000", "0.063"},
      {-0.0625f, "0.000", "-0.063"},
      {0.125, "0.00", "0.13"},
      {0.375, "0.00", "0.38"},
      {2.5, "0", "3"},
      {-2.5, "0", "-3"},
      {0.5, "0", "1"},
      {1.5, "0", "2"},
      // Rounding looks at the exact binary value, not at the decimal literal:
      // 1.0005 and 2.675 are stored just below the tie.
      {1.0005, "0.000", "1.000"},
      {2.675, "0.00", "2.67"},
      {1.005, "0.00", "1.00"},
      // Carries through nines into a new leading digit.
      {0.99999, "0.000", "1.000"},
      {999.9996, "0.000", "1000.000"},
      {-9.99951, "0.000", "-10.000"},
      {9.9995, "0.000", "9.999"},
      // Other numbers of decimals.
      {2.0 / 3.0, "0.00000", "0.66667"},
      {1.0 / 3.0, "0.00000", "0.33333"},
      {-0.000005, "0.00000", "-0.00001"},
      {3.14159, "0.00", "3.14"},
      {123.456, "0", "123"},
      {0.4, "0", "0"},
      // A value that rounds to zero carries no sign.
      {-0.0001, "0.000", "0.000"},
      {-0.0, "0.000", "0.000"},
      {-0.4, "0", "0"},
      // Very large and very small magnitudes.
      {1e20, "0.00", "100000000000000000000.00"},
      {1e-300, "0.000", "0.000"},
      {std::numeric_limits<double>::infinity(), "0.000", "INF"},
      {-std::numeric_limits<double>::infinity(), "0.000", "-INF"},
      {std::numeric_limits<double>::quiet_NaN(), "0.000", "NAN"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatPattern(c.value, c.pattern), c.text)
        << "value " << ClassicStream(c.value) << " pattern " << c.pattern;
  }
}

TEST(NumberTextTest, FormatPatternExponent) {
  struct Case {
    double value;
    const char* pattern;
    const char* text;
  };
  const Case cases[] = {
      {0.0, "0.000E+00", "0.000E+00"},
      {-0.0, "0.000E+00", "0.000E+00"},
      {0.005, "0.000E+00", "5.000E-03"},
      {-0.005, "0.000E+00", "-5.000E-03"},
      {2e10, "0.000E+00", "2.000E+10"},
      {-2e10, "0.000E+00", "-2.000E+10"},
      {1.0, "0.000E+00", "1.000E+00"},
      {12345.678, "0.000E+00", "1.235E+04"},
      // Exact ties away from zero.
      {1234.5, "0.000E+00", "1.235E+03"},
      {1234.5, "0.0000E+00", "1.2345E+03"},
      {12345.0, "0.000E+00", "1.235E+04"},
      {-12345.0, "0.000E+00", "-1.235E+04"},
      {0.0625, "0.0E+00", "6.3E-02"},
      {2.5, "0E+00", "3E+00"},
      // Rounding that carries into the exponent.
      {9.9996e-3, "0.000E+00", "1.000E-02"},
      {9.9996e10, "0.000E+00", "1.000E+11"},
      {-0.99996, "0.000E+00", "-1.000E+00"},
      {9.9994e-3, "0.000E+00", "9.999E-03"},
      // Exponents of more digits than the pattern asks for.
      {1e100, "0.000E+00", "1.000E+100"},
      {1.5e-300, "0.000E+00", "1.500E-300"},
      {DBL_MAX, "0.000E+00", "1.798E+308"},
      {std::numeric_limits<double>::denorm_min(), "0.000E+00", "4.941E-324"},
      // Other exponent forms: no forced plus sign, one or three digits.
      {12345.0, "0.00E0", "1.23E4"},
      {0.0012, "0.00E0", "1.20E-3"},
      {0.0012, "0.00E-00", "1.20E-03"},
      {12345.0, "0.00E-00", "1.23E04"},
      {12345.0, "0.00E+000", "1.23E+004"},
      {std::numeric_limits<double>::infinity(), "0.000E+00", "INF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatPattern(c.value, c.pattern), c.text)
        << "value " << ClassicStream(c.value) << " pattern " << c.pattern;
  }
}

TEST(NumberTextTest, TrimTrailingZerosKeepsThePoint) {
  EXPECT_EQ(TrimTrailingZeros("2.000"), "2.");
  EXPECT_EQ(TrimTrailingZeros("0.500"), "0.5");
  EXPECT_EQ(TrimTrailingZeros("1.250"), "1.25");
  EXPECT_EQ(TrimTrailingZeros("1000"), "1000");
  EXPECT_EQ(TrimTrailingZeros("100.0"), "100.");
  EXPECT_EQ(TrimTrailingZeros(""), "");
}

TEST(NumberTextTest, FormatNumberWithDefaults) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0.0, "0."},
      {-0.0, "0."},
      {0.005, "5.000E-03"},
      {-0.005, "-5.000E-03"},
      {2.0, "2."},
      {-2.0, "-2."},
      {-1.25, "-1.25"},
      {0.5, "0.5"},
      {0.1f, "0.1"},
      {2e10, "2.000E+10"},
      {-2e10, "-2.000E+10"},
      {0.0625f, "0.063"},
      {-0.0625f, "-0.063"},
      {1.0005, "1."},
      {999.9996, "1000."},
      // The lower limit is the float 0.00999, slightly above the decimal
      // 0.00999: the double 0.00999 is below it, the float itself is not.
      {0.00999, "9.990E-03"},
      {-0.00999, "-9.990E-03"},
      {0.00999f, "0.01"},
      {-0.00999f, "-0.01"},
      // The upper limit is exclusive; exponent texts keep their zeros.
      {1e10, "10000000000."},
      {-1e10, "-10000000000."},
      {1e10 + 1, "1.000E+10"},
      {1e-5, "1.000E-05"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatNumber(c.value), c.text) << "value " << ClassicStream(c.value);
  }
}

TEST(NumberTextTest, FormatNumberWithOtherLimitsAndPatterns) {
  EXPECT_EQ(FormatNumber(0.05, 0.1f, 100.0f), "5.000E-02");
  EXPECT_EQ(FormatNumber(150.0, 0.1f, 100.0f), "1.500E+02");
  EXPECT_EQ(FormatNumber(150.0, 0.1f, 100.0f, "0.0E+00", "0.00E+00", "0.0"), "1.50E+02");
  EXPECT_EQ(FormatNumber(0.05, 0.1f, 100.0f, "0.0E+00", "0.00E+00", "0.0"), "5.0E-02");
  EXPECT_EQ(FormatNumber(12.3456, 0.1f, 100.0f, "0.0E+00", "0.00E+00", "0.00000"), "12.3456");
  EXPECT_EQ(FormatNumber(12.0, 0.1f, 100.0f, "0.0E+00", "0.00E+00", "0"), "12");
}

// FileRounded gives what a file written with StreamNumber reads back as,
// and rounding it again changes nothing.
TEST(NumberTextTest, FileRoundedIsWhatAFileKeeps) {
  const double cases[] = {0.1234567, 5.5555555555e103, 1234565.0, -2.5, 0.0, 1e-300, 1.7976931348623157e308, 0.3};
  for (double value : cases) {
    const double kept = FileRounded(value);
    EXPECT_EQ(kept, std::strtod(StreamNumber(value).c_str(), nullptr)) << value;
    EXPECT_EQ(FileRounded(kept), kept) << value;
    EXPECT_EQ(StreamNumber(kept), StreamNumber(value)) << value;
  }
  EXPECT_EQ(FileRounded(0.1234567), 0.123457);
  EXPECT_TRUE(std::isinf(FileRounded(HUGE_VAL)));
  EXPECT_TRUE(std::isnan(FileRounded(std::nan(""))));
}

TEST(NumberTextTest, StreamNumberMatchesTheDefaultStreamFormat) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {40.0, "40"},          {0.1f, "0.1"},         {1234567.0, "1.23457e+06"},
      {1e-5, "1e-05"},       {0.0, "0"},            {-0.0, "-0"},
      {100000.0, "100000"},  {1e6, "1e+06"},        {0.0001, "0.0001"},
      {-2.5, "-2.5"},        {1e100, "1e+100"},     {9.81f, "9.81"},
      {1234565.0, "1.23456e+06"},  // an exact tie, rounded to even like the stream
      {0.1 + 0.2, "0.3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StreamNumber(c.value), c.text);
    EXPECT_EQ(StreamNumber(c.value), ClassicStream(c.value));
  }

  std::mt19937_64 random(12345);
  std::uniform_real_distribution<double> exponent(-40.0, 40.0);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  for (int i = 0; i < 5000; ++i) {
    double value = mantissa(random) * std::pow(10.0, exponent(random));
    ASSERT_EQ(StreamNumber(value), ClassicStream(value)) << i;
    float single = static_cast<float>(value);
    ASSERT_EQ(StreamNumber(single), ClassicStream(single)) << i;
  }
}

TEST(NumberTextTest, TextDoesNotFollowTheUserLocale) {
  std::locale comma(std::locale::classic(), new CommaPunct);
  std::locale saved = std::locale::global(comma);

  EXPECT_EQ(StreamNumber(1234.5), "1234.5");
  EXPECT_EQ(FormatNumber(-1234.5), "-1234.5");
  EXPECT_EQ(FormatPattern(0.005, "0.000E+00"), "5.000E-03");

  std::ostringstream plain;
  plain << 1234.5;
  EXPECT_EQ(plain.str(), "1.234,5");  // the locale does take effect on streams

  std::ostringstream file;
  UseFileLocale(file) << 1234.5 << ' ' << 1234567;
  EXPECT_EQ(file.str(), "1234.5 1234567");

  std::locale::global(saved);
}

// The file writers put real numbers as FileNumber; the text must be what the
// file stream (FileNumberFormat) writes for the same value, whatever the
// user's locale.
TEST(NumberTextTest, FileNumberWritesWhatTheFileStreamWrites) {
  std::locale comma(std::locale::classic(), new CommaPunct);
  std::locale saved = std::locale::global(comma);
  auto viaStream = [](double value) {
    std::ostringstream os;
    FileNumberFormat format(os);
    os << value;
    return os.str();
  };
  auto viaFileNumber = [](double value) {
    std::ostringstream os;
    FileNumberFormat format(os);
    os << FileNumber(value);
    return os.str();
  };
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double awkward[] = {
      1e-05, 0.1, 0.1f, 123456.5, 1234565.0, -0.0, 0.0, 1e+06, 999999.5, 9.999995, 9.9999949, 0.00001234565,
      1e-4, 9.99999e-5, 100000.0, 1234567.0, -2.5, 3.8f, 1e100, -1e-300, DBL_MIN, DBL_MIN / 4, DBL_TRUE_MIN,
      FLT_MIN, FLT_MIN / 8, FLT_TRUE_MIN, DBL_MAX, FLT_MAX, inf, -inf, nan, -nan, 36.0f, 0.0001f, 2.04e+08,
  };
  for (double value : awkward) EXPECT_EQ(viaFileNumber(value), viaStream(value)) << value;
  // Any bit pattern, as a double and narrowed to a float.
  std::mt19937_64 random(2026);
  for (int i = 0; i < 20000; ++i) {
    const std::uint64_t bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    ASSERT_EQ(viaFileNumber(value), viaStream(value)) << i;
    const float single = static_cast<float>(value);
    ASSERT_EQ(viaFileNumber(single), viaStream(single)) << i;
  }
  // Fields follow one another as the writers put them.
  std::ostringstream os;
  FileNumberFormat format(os);
  os << FileNumber(2.5) << ' ' << FileNumber(-1e-7);
  EXPECT_EQ(os.str(), "2.5 -1e-07");
  std::locale::global(saved);
}

TEST(NumberTextTest, FileNumberWritesNothingOnAFailedStream) {
  std::ostringstream os;
  os.setstate(std::ios_base::badbit);
  os << FileNumber(1.5);
  EXPECT_EQ(os.str(), "");
}
