/*
 * Turns typed text into numbers with std::from_chars, which ignores the locale and reports failure
 * without throwing. The Parse functions stay silent and write `value` only after their checks
 * pass; the Read functions wrap them and notify the user on failure.
 */
#include "editing/StrictNumber.h"

#include <cfloat>
#include <charconv>
#include <cmath>

#include "util/UserPort.h"

bool ParseStrictInt(const std::string& text, int& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  int parsed = 0;
  auto [ptr, ec] = std::from_chars(first, last, parsed);
  // For "12a" the parse yields 12 but stops at the "a", so `ptr` falls short of `last`.
  if (ec != std::errc() || ptr != last || first == last) return false;
  value = parsed;
  return true;
}

bool ParseStrictReal(const std::string& text, double& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') ++first;
  double parsed = 0;
  auto [ptr, ec] = std::from_chars(first, last, parsed, std::chars_format::general);
  // from_chars also accepts "inf" and "nan", hence the finite check.
  if (ec != std::errc() || ptr != last || first == last || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

bool SingleKeeps(double value) {
  // The negated comparison refuses NaN too, since NaN compares false.
  if (!(std::fabs(value) <= static_cast<double>(FLT_MAX))) return false;
  // 1e-40 becomes a denormal float, so it is refused.
  return value == 0 || std::isnormal(static_cast<float>(value));
}

bool ParseStrictSingle(const std::string& text, float& value) {
  double parsed = 0;
  if (!ParseStrictReal(text, parsed) || !SingleKeeps(parsed)) return false;
  value = static_cast<float>(parsed);
  return true;
}

bool ReadStrictInt(const std::string& text, int& value) {
  if (ParseStrictInt(text, value)) return true;
  UserPort::Current().Notify("'" + text + "' is not a valid integer value");
  return false;
}

bool ReadStrictReal(const std::string& text, double& value) {
  if (ParseStrictReal(text, value)) return true;
  UserPort::Current().Notify("'" + text + "' is not a valid floating point value");
  return false;
}
