#include "util/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale>
#include <system_error>

namespace {

// What a pattern asks for. Fixed patterns ("0.000") give `intDigits` integer
// digits at least and `decimals` decimals; exponent patterns ("0.000E+00")
// give one integer digit, the decimals and an exponent of at least
// `expDigits` digits, with "+" on non-negative exponents when `expPlus`.
struct Pattern {
  bool exponent = false;
  int intDigits = 0;
  int decimals = 0;
  bool expPlus = false;
  int expDigits = 1;
};

Pattern ParsePattern(const std::string& text) {
  Pattern p;
  std::size_t e = text.find_first_of("Ee");
  std::string mantissa = text.substr(0, e);
  std::size_t point = mantissa.find('.');
  std::string whole = mantissa.substr(0, point);
  p.intDigits = static_cast<int>(std::count(whole.begin(), whole.end(), '0'));
  if (point != std::string::npos)
    p.decimals = static_cast<int>(std::count(mantissa.begin() + point + 1, mantissa.end(), '0'));
  if (e != std::string::npos) {
    p.exponent = true;
    std::size_t i = e + 1;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      p.expPlus = text[i] == '+';
      ++i;
    }
    int zeros = static_cast<int>(std::count(text.begin() + i, text.end(), '0'));
    p.expDigits = std::max(1, zeros);
  }
  return p;
}

// The exact decimal expansion of a finite, non-negative double: every binary
// fraction has a finite decimal expansion, with at most as many decimals as
// the position of its lowest mantissa bit below the point.
void ExactDigits(double magnitude, std::string& whole, std::string& fraction) {
  int exp2 = 0;
  std::frexp(magnitude, &exp2);
  int precision = std::clamp(53 - exp2, 0, 1074);
  char buffer[1600];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                              std::chars_format::fixed, precision);
  std::string text(buffer, result.ptr);
  std::size_t point = text.find('.');
  whole = text.substr(0, point);
  fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
}

// Keeps the first `keep` digits of `digits` (padding with zeros), rounding
// half up on the magnitude by the digit that follows (ties away from zero,
// since the digits are exact). Returns true when the carry ran out of the
// front, in which case a '1' has been put in front (one more digit).
bool RoundDigits(std::string& digits, std::size_t keep) {
  if (digits.size() < keep + 1) digits.append(keep + 1 - digits.size(), '0');
  bool up = digits[keep] >= '5';
  digits.resize(keep);
  if (!up) return false;
  for (std::size_t i = keep; i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
  return true;
}

std::string FormatFixed(double magnitude, const Pattern& p, bool negative) {
  std::string whole, fraction;
  ExactDigits(magnitude, whole, fraction);
  std::string digits = whole + fraction;
  std::size_t wholeSize = whole.size();
  if (RoundDigits(digits, wholeSize + static_cast<std::size_t>(p.decimals))) ++wholeSize;

  std::string intPart = digits.substr(0, wholeSize);
  std::string decPart = digits.substr(wholeSize);
  std::size_t firstNonZero = intPart.find_first_not_of('0');
  intPart = firstNonZero == std::string::npos ? std::string() : intPart.substr(firstNonZero);
  if (intPart.size() < static_cast<std::size_t>(p.intDigits))
    intPart.insert(0, static_cast<std::size_t>(p.intDigits) - intPart.size(), '0');

  // A value that rounds to zero is written without a sign.
  bool zero = digits.find_first_not_of('0') == std::string::npos;
  std::string out;
  if (negative && !zero) out += '-';
  out += intPart;
  if (p.decimals > 0) {
    out += '.';
    out += decPart;
  }
  return out;
}

std::string FormatExponent(double magnitude, const Pattern& p, bool negative) {
  std::string whole, fraction;
  ExactDigits(magnitude, whole, fraction);
  std::string digits = whole + fraction;
  const std::size_t keep = static_cast<std::size_t>(p.decimals) + 1;
  std::size_t first = digits.find_first_not_of('0');
  long exponent = 0;
  std::string significant;
  if (first == std::string::npos) {
    significant.assign(keep, '0');
  } else {
    exponent = static_cast<long>(whole.size()) - 1 - static_cast<long>(first);
    significant = digits.substr(first);
    if (RoundDigits(significant, keep)) {
      significant.pop_back();
      ++exponent;
    }
  }

  std::string out;
  if (negative && first != std::string::npos) out += '-';
  out += significant[0];
  if (p.decimals > 0) {
    out += '.';
    out.append(significant, 1, std::string::npos);
  }
  out += 'E';
  if (exponent < 0)
    out += '-';
  else if (p.expPlus)
    out += '+';
  std::string expText = std::to_string(std::labs(exponent));
  if (expText.size() < static_cast<std::size_t>(p.expDigits))
    expText.insert(0, static_cast<std::size_t>(p.expDigits) - expText.size(), '0');
  out += expText;
  return out;
}

}  // namespace

std::string FormatPattern(double value, const std::string& pattern) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  Pattern p = ParsePattern(pattern);
  bool negative = std::signbit(value);
  double magnitude = std::fabs(value);
  return p.exponent ? FormatExponent(magnitude, p, negative) : FormatFixed(magnitude, p, negative);
}

std::string TrimTrailingZeros(std::string text) {
  while (text.find('.') != std::string::npos && !text.empty() && text.back() == '0') text.pop_back();
  return text;
}

std::string FormatNumber(double value, float lower, float upper, const std::string& smallPattern,
                         const std::string& largePattern, const std::string& fixedPattern) {
  if (value == 0) return "0.";
  double magnitude = std::fabs(value);
  if (magnitude < static_cast<double>(lower)) return FormatPattern(value, smallPattern);
  if (magnitude > static_cast<double>(upper)) return FormatPattern(value, largePattern);
  return TrimTrailingZeros(FormatPattern(value, fixedPattern));
}

namespace {

// Writes the decimal digits of `n` (no sign) at `out`; returns the end.
char* WriteDigits(std::uint32_t n, char* out) {
  char digits[10];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  while (count > 0) *out++ = digits[--count];
  return out;
}

// The "%.6g" text of `value` when it is written without an exponent and its
// rounding to six significant digits is certain in double arithmetic: whole
// numbers below a million, and values from 1e-5 up to a million whose
// seventh digit onwards is clearly not a half. Returns the length, or 0 for
// every other value (exponent form, ties and near-ties, infinities, NaN),
// which to_chars formats instead.
std::size_t ShortFixedChars(double value, char* out) {
  const double magnitude = std::fabs(value);
  if (!(magnitude < 1e6)) return 0;  // also NaN
  char* p = out;
  if (std::signbit(value)) *p++ = '-';
  // A whole number below a million (zero too) has at most six digits: all
  // are kept.
  const auto whole = static_cast<std::uint32_t>(magnitude);
  if (static_cast<double>(whole) == magnitude) {
    p = WriteDigits(whole, p);
    return static_cast<std::size_t>(p - out);
  }
  if (magnitude < 1e-5) return 0;

  // Exact powers of ten: the scaled value below is one rounding away from
  // the exact product.
  static constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11};
  // The decimal exponent x of the value (10^x <= magnitude < 10^(x+1)); a
  // guess off by one near a power of ten is put right by the scaled value.
  static constexpr double kNextPower[] = {1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3, 1e4, 1e5};
  int exponent = -5;
  while (exponent < 5 && magnitude >= kNextPower[exponent + 5]) ++exponent;
  double scaled = magnitude * kPow10[5 - exponent];
  if (scaled < 1e5) {
    --exponent;
    if (exponent < -5) return 0;
    scaled = magnitude * kPow10[5 - exponent];
  } else if (scaled >= 1e6) {
    if (exponent >= 5) return 0;
    ++exponent;
    scaled = magnitude * kPow10[5 - exponent];
  }
  if (!(scaled >= 1e5 && scaled < 1e6)) return 0;

  // Six significant digits, rounded to nearest. The product is within 2^-33
  // of the exact one (it is below 2^20), so a fraction clearly away from a
  // half rounds the same way as the exact value; ties and near-ties go to
  // to_chars, which rounds the exact binary value.
  const auto truncated = static_cast<std::uint32_t>(scaled);
  const double fraction = scaled - truncated;
  if (std::fabs(fraction - 0.5) < 1e-6) return 0;
  std::uint32_t digits = truncated + (fraction > 0.5 ? 1 : 0);
  if (digits == 1000000) {
    digits = 100000;
    ++exponent;
  }
  // "%g" writes exponents below -4 and from 6 on in exponent form.
  if (exponent < -4 || exponent > 5) return 0;

  char text[6];
  for (int i = 5; i >= 0; --i) {
    text[i] = static_cast<char>('0' + digits % 10);
    digits /= 10;
  }
  int last = 5;  // the last digit kept: trailing zeros are dropped
  while (last > 0 && text[last] == '0') --last;
  if (exponent >= 0) {
    for (int i = 0; i <= exponent; ++i) *p++ = text[i];
    if (last > exponent) {
      *p++ = '.';
      for (int i = exponent + 1; i <= last; ++i) *p++ = text[i];
    }
  } else {
    *p++ = '0';
    *p++ = '.';
    for (int i = 1; i < -exponent; ++i) *p++ = '0';
    for (int i = 0; i <= last; ++i) *p++ = text[i];
  }
  return static_cast<std::size_t>(p - out);
}

}  // namespace

char* WriteStreamNumber(double value, char* out) {
  // The default format of an output stream is printf's "%g" with precision
  // 6. The common short values are formatted directly; to_chars gives the
  // same text for every other value, without consulting any locale (at most
  // 13 characters: "-2.22507e-308").
  if (const std::size_t length = ShortFixedChars(value, out)) return out + length;
  return std::to_chars(out, out + 32, value, std::chars_format::general, 6).ptr;
}

std::size_t StreamNumberChars(double value, char (&out)[32]) {
  return static_cast<std::size_t>(WriteStreamNumber(value, out) - out);
}

std::string StreamNumber(double value) {
  char buffer[32];
  return std::string(buffer, StreamNumberChars(value, buffer));
}

double FileRounded(double value) {
  if (!std::isfinite(value)) return value;
  char buffer[32];
  const std::size_t length = StreamNumberChars(value, buffer);
  double back = value;
  const std::from_chars_result read = std::from_chars(buffer, buffer + length, back);
  return read.ec == std::errc() ? back : value;
}

std::ostream& operator<<(std::ostream& os, FileNumber number) {
  char buffer[32];
  return os.write(buffer, static_cast<std::streamsize>(StreamNumberChars(number.value, buffer)));
}

namespace {

// The classic number writing, with real numbers passed through
// FiniteForFile first (a float reaches the facet widened to double).
class FiniteNumPut final : public std::num_put<char> {
 protected:
  iter_type do_put(iter_type out, std::ios_base& str, char_type fill, double v) const override {
    return std::num_put<char>::do_put(out, str, fill, FiniteForFile(v));
  }
  iter_type do_put(iter_type out, std::ios_base& str, char_type fill, long double v) const override {
    return std::num_put<char>::do_put(out, str, fill, std::isfinite(v) ? v : 0.0L);
  }
};

}  // namespace

const std::locale& FileLocale() {
  static const std::locale locale(std::locale::classic(), new FiniteNumPut);
  return locale;
}

std::ostream& UseFileLocale(std::ostream& os) {
  // A stream that already has it is left alone: giving a file stream a
  // locale makes it write out its buffer, and a failure there breaks it.
  if (!(os.getloc() == FileLocale())) os.imbue(FileLocale());
  return os;
}
