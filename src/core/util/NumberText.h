#pragma once

#include <cmath>
#include <cstddef>
#include <locale>
#include <ostream>
#include <string>

// Number text that does not depend on the locale.

// Formats `value` by a pattern of the forms "0.000" (fixed, as many decimals
// as zeros after the point) or "0.000E+00" (one integer digit, the decimals,
// then the exponent with its sign and at least as many digits as zeros after
// "E+"). Rounding is on the exact binary value, ties away from zero. Infinite
// values give "INF" or "-INF", NaN gives "NAN".
std::string FormatPattern(double value, const std::string& pattern);

// While the text holds a "." and ends in "0", drops the last character.
std::string TrimTrailingZeros(std::string text);

// The number rule of dialogs, viewers and labels: 0 gives "0."; a magnitude
// below `lower` is formatted with `smallPattern`, one above `upper` with
// `largePattern` (both untrimmed); any other value with `fixedPattern`, after
// which trailing zeros are cut.
std::string FormatNumber(double value, float lower = 0.00999f, float upper = 1e10f,
                         const std::string& smallPattern = "0.000E+00",
                         const std::string& largePattern = "0.000E+00",
                         const std::string& fixedPattern = "0.000");

// The text an output stream writes for `value` in its default format (six
// significant digits, no trailing zeros, exponent form for very large or
// small values), always with "." as decimal point.
std::string StreamNumber(double value);

// The same text written into `out` (room for any double); returns its
// length.
std::size_t StreamNumberChars(double value, char (&out)[32]);
// The same text written at `out`, which has room for 32 characters; returns
// the end of the text.
char* WriteStreamNumber(double value, char* out);

// The number a file written with StreamNumber's text gives back for
// `value`: `value` to six significant digits. Infinite and NaN values come
// back as they are.
double FileRounded(double value);

// The one guard every number a file is given passes: a value that is not a
// finite number (an overflow, a NaN) is written as 0, since "inf" and "nan"
// are no numbers to the solver and read back as 0 anyway. The readers name
// the input that leads to such a value when they read it.
inline double FiniteForFile(double value) { return std::isfinite(value) ? value : 0.0; }

// A real number for a file: `os << FileNumber(v)` writes the text of
// StreamNumber, unformatted (no locale, no field width), the way the file
// stream with FileNumberFormat writes `os << v`, at a fraction of the cost.
// Single-precision values are widened to double, as the stream does. The
// value passes FiniteForFile.
struct FileNumber {
  explicit FileNumber(double value) : value(FiniteForFile(value)) {}
  double value;
};
std::ostream& operator<<(std::ostream& os, FileNumber number);

// A whole number for a file, as LineText takes it: its decimal digits with a
// leading "-" when negative, what a stream with the classic locale writes.
struct FileInteger {
  explicit FileInteger(long long value) : value(value) {}
  long long value;
};

// The locale of the files this program writes: the classic one ("." as
// decimal point, no digit grouping) whose real numbers pass FiniteForFile,
// so that a number written straight to a file stream (`os << v`) is guarded
// as FileNumber is. Always the same locale object (copies compare equal).
const std::locale& FileLocale();

// Gives `os` the file locale, so that numbers are written the same way
// whatever the user's locale; returns `os`. A stream that has it already is
// not touched. Call it before the first write: files are opened as
// FileOutput, which has the file locale from the start.
std::ostream& UseFileLocale(std::ostream& os);
