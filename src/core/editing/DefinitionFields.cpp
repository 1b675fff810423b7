#include "editing/DefinitionFields.h"

#include <cfloat>
#include <cmath>

#include "editing/StrictNumber.h"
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
  for (int i = 0; i < dropped; ++i) UserPort::Current().Notify("Incorrect Format");
  return kept;
}

std::string CopyTag(const std::string& tag, const std::function<bool(const std::string&)>& accepted) {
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

bool ParseFieldFloat(const std::string& text, float& value) {
  double parsed = 0;
  if (!ParseStrictReal(TrimBlanks(text), parsed)) return false;
  if (!(std::fabs(parsed) <= static_cast<double>(FLT_MAX))) return false;
  const float narrowed = static_cast<float>(parsed);
  if (!std::isfinite(narrowed)) return false;
  value = narrowed;
  return true;
}

bool ParseFieldInt(const std::string& text, int& value) { return ParseStrictInt(TrimBlanks(text), value); }

void NumberField::Show(float value) { Set(FormatNumber(value), value); }

void NumberField::Set(const std::string& newText, float value) {
  text = newText;
  shownText = newText;
  shownValue = value;
  shown = true;
}

bool NumberField::Read(float& value) const {
  if (shown && text == shownText) {
    value = shownValue;
    return true;
  }
  return ParseFieldFloat(text, value);
}
