/*
 * Turns the texts of dialog fields into numbers, tags and colours, and words the reason when a
 * text is refused. The parse functions only answer yes or no; FieldRefusal then examines the
 * refused text again to find the fault, and the other sentence builders mostly rest on it.
 * ReadNamedReal and ReadStrictSingle also notify the user. NumberField keeps the value behind a
 * text the dialog wrote, so an unedited field returns that value and not its rounded display.
 */
#include "editing/DefinitionFields.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <system_error>

#include "editing/StrictNumber.h"
#include "properties/WritableTag.h"
#include "util/NumberText.h"
#include "util/UserPort.h"

std::string DropTagBlanks(const std::string& text) {
  std::string kept;
  kept.reserve(text.size());
  int dropped = 0;
  for (char c : text) {
    if (c == ' ')
      ++dropped;
    else
      kept.push_back(c);
  }
  // The notices come after the whole text is read: "A B C" becomes "ABC" and notifies twice. Tabs
  // are not blanks here and stay in the tag.
  for (int i = 0; i < dropped; ++i) UserPort::Current().Notify("Incorrect Format");
  return kept;
}

std::string CopyTag(const std::string& tag, const std::function<bool(const std::string&)>& accepted) {
  // Ends only when `accepted` takes a candidate, so it must not refuse every number. With "S_1"
  // and "S_2" refused, a copy of "S" becomes "S_3".
  for (long long n = 1;; ++n) {
    std::string candidate = tag + "_" + std::to_string(n);
    if (accepted(candidate)) return candidate;
  }
}

namespace {

std::string TrimBlanks(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

bool ReadNamedReal(const std::string& label, const std::string& text, double& value, FieldKind kind) {
  double parsed = 0;
  std::string why;
  if (!ParseStrictReal(text, parsed)) {
    why = NumberFieldSentence(label, text, kind);
  } else if (kind != FieldKind::Double) {
    // The text is a valid real by now, but a Single or Whole field may still not hold it. `value`
    // is written only after this check has passed.
    why = FieldRefusal(label, text, kind);
  }
  if (!why.empty()) {
    UserPort::Current().Notify(why);
    return false;
  }
  value = parsed;
  return true;
}

std::string FieldRefusal(const std::string& label, const std::string& text, FieldKind kind) {
  const std::string trimmed = TrimBlanks(text);
  if (trimmed.empty()) return "The " + label + " is empty.";
  const std::string named = "The " + label + " \"" + text + "\" ";
  const char* first = trimmed.data();
  const char* last = first + trimmed.size();
  // std::from_chars does not accept a leading plus sign, so it is stepped over. A lone "+" then
  // leaves an empty range, which is refused below as no number.
  if (*first == '+') ++first;
  double parsed = 0;
  const auto [ptr, ec] = std::from_chars(first, last, parsed, std::chars_format::general);
  // Parsing must use up the trimmed text: "12x" stops at the x and is no number. This comes before
  // the range test, so "1e999x" is reported as malformed and not as too large.
  if (first == last || ptr != last) return named + "is not a number.";
  if (ec == std::errc::result_out_of_range) {
    const std::size_t e = trimmed.find_first_of("eE");
    // The error code is the same for overflow and underflow, so the sign of the exponent tells
    // them apart: "1e-999" is too small, "1e999" too large. Without an exponent the number is
    // taken as too large.
    const bool tiny = e != std::string::npos && e + 1 < trimmed.size() && trimmed[e + 1] == '-';
    return named + (tiny ? "is too small to hold: give 0 or a larger number." : "is too large to hold.");
  }
  if (ec != std::errc()) return named + "is not a number.";
  // std::from_chars reads "inf" and "nan" without an error, so they have to be caught here.
  if (!std::isfinite(parsed)) return named + "is not a finite number.";
  switch (kind) {
    case FieldKind::Single:
      if (std::fabs(parsed) > static_cast<double>(FLT_MAX))
        return named + "is too large: at most " + StreamNumber(FLT_MAX) + ".";
      if (!SingleKeeps(parsed))
        return named + "is too small: a number other than 0 must be at least " + StreamNumber(FLT_MIN) +
               " in size.";
      return {};
    case FieldKind::Double:
      return {};
    case FieldKind::Whole: {
      int whole = 0;
      if (ParseStrictInt(trimmed, whole)) return {};
      // The order picks the most fitting reason: "2.5" has a fraction, "1e3" is whole in value but
      // not in notation, and plain digits such as "3000000000" are left as out of range.
      if (parsed != std::trunc(parsed)) return named + "is not a whole number.";
      if (trimmed.find_first_of(".eE") != std::string::npos) return named + "is not written as a whole number.";
      return named + "is out of range: -2147483648 to 2147483647.";
    }
  }
  return {};
}

std::string NumberFieldSentence(const std::string& label, const std::string& text, FieldKind kind) {
  const std::string why = FieldRefusal(label, text, kind);
  return why.empty() ? "The " + label + " \"" + text + "\" is not a number." : why;
}

std::string NotAboveZeroSentence(const std::string& label, const std::string& text) {
  return "The " + label + " \"" + text + "\" is not a whole number above 0.";
}

std::string BelowZeroSentence(const std::string& label, const std::string& text) {
  return "The " + label + " \"" + text + "\" is below 0.";
}

std::string SingleRangeRefusal(const std::string& label, const std::string& text) {
  float single = 0;
  if (ParseStrictSingle(text, single)) return {};
  double parsed = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  // The text is not trimmed here. A blank before or after the number makes the parse fail or stop
  // early, so the answer is empty and ReadStrictSingle falls back on the dialog's own word.
  if (first != last && *first == '+') ++first;
  const auto [ptr, ec] = std::from_chars(first, last, parsed, std::chars_format::general);
  // Only a whole text that is a number, finite or beyond a double's range,
  // is refused for its size; anything else is no number.
  if (first == last || ptr != last) return {};
  if (ec == std::errc() && !std::isfinite(parsed)) return {};
  if (ec != std::errc() && ec != std::errc::result_out_of_range) return {};
  return FieldRefusal(label, text, FieldKind::Single);
}

bool ReadStrictSingle(const std::string& label, const std::string& text, float& value,
                      const std::string& notANumber) {
  if (ParseStrictSingle(text, value)) return true;
  const std::string why = SingleRangeRefusal(label, text);
  UserPort::Current().Notify(why.empty() ? notANumber : why);
  return false;
}

bool ParseFieldFloat(const std::string& text, float& value) {
  double parsed = 0;
  if (!ParseStrictReal(TrimBlanks(text), parsed) || !SingleKeeps(parsed)) return false;
  value = static_cast<float>(parsed);
  return true;
}

bool ParseFieldDouble(const std::string& text, double& value) { return ParseStrictReal(TrimBlanks(text), value); }

bool ParseFieldInt(const std::string& text, int& value) { return ParseStrictInt(TrimBlanks(text), value); }

bool ParseFieldTruncated(const std::string& text, int& value) {
  double parsed = 0;
  if (!ParseFieldDouble(text, parsed)) return false;
  const double whole = std::trunc(parsed);
  // Tested while still a double, because converting an out-of-range double to int is undefined.
  // The whole part counts, so "2147483647.9" is accepted as 2147483647 and "-2.7" gives -2.
  if (whole < -2147483648.0 || whole > 2147483647.0) return false;
  value = static_cast<int>(whole);
  return true;
}

// Only the text is rounded to single precision; the full double is remembered for an unedited
// Read.
void NumberField::Show(double value) { Set(FormatNumber(static_cast<float>(value)), value); }

void NumberField::ShowWhole(double value) {
  const double whole = std::trunc(value);
  // Here the truncated value is what is remembered, so 2.7 shows "2" and reads back as 2. A value
  // too big for an int keeps its own value through Show.
  if (whole >= -2147483648.0 && whole <= 2147483647.0)
    Set(std::to_string(static_cast<int>(whole)), whole);
  else
    Show(value);
}

void NumberField::ShowCommon(const std::vector<double>& values) {
  for (double v : values)
    if (v != values.front()) {
      // An unedited blank reads back successfully as 0, so a caller must ask Touched before Read
      // to leave differing values alone.
      Set("", 0);
      return;
    }
  if (values.empty())
    Set("", 0);
  else
    Show(values.front());
}

void NumberField::Set(const std::string& newText, double value) {
  text = newText;
  shownText = newText;
  shownValue = value;
  shown = true;
}

bool NumberField::Read(float& value) const {
  if (Unchanged()) {
    value = static_cast<float>(shownValue);
    return true;
  }
  return ParseFieldFloat(text, value);
}

bool NumberField::Read(double& value) const {
  if (Unchanged()) {
    value = shownValue;
    return true;
  }
  return ParseFieldDouble(text, value);
}

std::string NumberField::Refusal(const std::string& label, FieldKind kind) const {
  if (Unchanged()) return {};
  float single = 0;
  double real = 0;
  int whole = 0;
  switch (kind) {
    case FieldKind::Single:
      if (ParseFieldFloat(text, single)) return {};
      break;
    case FieldKind::Double:
      if (ParseFieldDouble(text, real)) return {};
      break;
    case FieldKind::Whole:
      // A decimal number is taken by its whole part: only a number whose
      // whole part a 32-bit integer cannot hold is refused for its size.
      if (ParseFieldTruncated(text, whole)) return {};
      // The text is a number, so its whole part must have been what did not fit.
      if (ParseFieldDouble(text, real))
        return "The " + label + " \"" + text + "\" is out of range: -2147483648 to 2147483647.";
      // What is left is no number at all, so the sentence is asked for as for a Double, without
      // the whole-number notation rules.
      kind = FieldKind::Double;
      break;
  }
  return NumberFieldSentence(label, text, kind);
}

std::string WithRefusal(const std::string& word, const std::string& why) {
  if (why.empty()) return word;
  if (!word.empty() && (word.back() == '!' || word.back() == '.')) return word + " " + why;
  std::string sentence = why;
  if (sentence.compare(0, 4, "The ") == 0) sentence[0] = 't';
  return word + ": " + sentence;
}

std::string UnwritableWordSentence(const std::string& label, const std::string& text) {
  if (IsWritableTagText(text)) return {};
  if (text.empty()) return "The " + label + " is empty.";
  const std::string named = "The " + label + " \"" + text + "\" ";
  if (text == "0" || text == "Undefined!") return named + "is the project file's word for no definition.";
  if (text[0] == '<') return named + "starts with \"<\", which the project file cannot read back.";
  // The result is used as an index at once, so one of these three characters must be present. A
  // further ground for refusal in IsWritableTagText would need its own branch above.
  const char c = text[text.find_first_of(" \t,")];
  const char* what = c == ' ' ? "a blank" : c == '\t' ? "a tab" : "a comma";
  return named + "holds " + what + ", which the project file cannot read back.";
}

bool NumberField::ReadWhole(double& value) const {
  if (Unchanged()) {
    value = shownValue;
    return true;
  }
  int whole = 0;
  if (!ParseFieldTruncated(text, whole)) return false;
  value = whole;
  return true;
}

std::array<int, 3> ColorBytes(const std::array<float, 3>& color) {
  std::array<int, 3> bytes{};
  // Truncates and does not round: 0.5 gives 127.5 and so 127, and only 1.0 or more reaches 255.
  for (int i = 0; i < 3; ++i) bytes[i] = static_cast<int>(std::trunc(static_cast<double>(color[i]) * 255.0));
  return bytes;
}

std::array<float, 3> ColorOfBytes(const std::array<int, 3>& bytes) {
  std::array<float, 3> color{};
  // For bytes 1 to 254 the quotient repeats the byte's eight bits, so rounding to a float's 24-bit
  // mantissa goes upward. ColorBytes then truncates from just above the byte and gives the same
  // byte back: 128 becomes about 0.50196081, and times 255 is slightly over 128.
  for (int i = 0; i < 3; ++i) color[i] = static_cast<float>(bytes[i] / 255.0);
  return color;
}
