/*
 * Formats the status texts of the result displays, converts the hinge standard size between its
 * signed number, its dialog form and a symbol scale, and checks dialog fields. The checks tell the
 * user through UserPort and return false, so a caller only has to keep its dialog open.
 * ApplyHingeSymbolScale alone changes shared state, the scale of the hinge marks.
 */
#include "results/ResultDisplayTexts.h"

#include <charconv>
#include <cmath>

#include "editing/StrictNumber.h"
#include "model/GridDB.h"
#include "results/HingeMarks.h"
#include "results/ResultFileNames.h"
#include "util/NumberText.h"
#include "util/UserPort.h"

std::string StepTimeStatus(double time) { return "Analysis Step: " + FormatPattern(time, "0.0") + " sec. "; }

std::string PlaybackStepStatus(int step, int steps) {
  return "Analysis Step: " + FormatPattern(step, "0") + "/" + FormatPattern(steps, "0");
}

std::string ScaleFactorStatus(const std::string& text) { return "Scale Factor: " + text; }

std::string ModeStatus(int mode, double period) {
  return "Mode: " + std::to_string(mode) + "  ;  Period: " + FormatPattern(period, "0.000") + "sec. ";
}

// The sign of s carries through: with gridScale 0.5, s = 20 gives 0.25 and s = -20 gives -0.25.
// Zero would divide by zero, so it counts as s = 0.01, here 500.
float HingeSymbolScaleFor(double gridScale, float s) {
  if (s == 0) return static_cast<float>(gridScale * 10 * 100);
  return static_cast<float>(gridScale * 10 / s);
}

void ApplyHingeSymbolScale(float s) {
  HingeMarks::SetHingeSymbolScale(HingeSymbolScaleFor(GridDB::Instance()->scale, s));
}

HingeSizeChoice HingeSizeChoiceOf(float s) {
  HingeSizeChoice choice;
  if (s > 0) {
    choice.option = 0;
    choice.text = FormatNumber(s);
  } else if (s < 0) {
    choice.option = 1;
    choice.text = FormatNumber(-s);
  }
  return choice;
}

std::string ShortestNumberText(float value) {
  char buffer[64];
  // Without a precision argument to_chars gives the shortest text that reads back as the same
  // float. It writes no terminating null, so the string must end at result.ptr.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string ResultTextFileName(const std::string& inputStem, const std::string& extension) {
  if (inputStem.empty()) return extension;
  return ResultStem(inputStem) + extension;
}

bool ReadIntField(const std::string& label, const std::string& text, int& value) {
  if (ParseStrictInt(text, value)) return true;
  UserPort::Current().Notify(label + ": '" + text + "' is not a valid integer value");
  return false;
}

bool ReadRealField(const std::string& label, const std::string& text, double& value) {
  // A text that parses to infinity or NaN is refused with the same message.
  if (ParseStrictReal(text, value) && std::isfinite(value)) return true;
  UserPort::Current().Notify(label + ": '" + text + "' is not a valid floating point value");
  return false;
}

bool CheckRange(const std::string& label, int value, int last) {
  // With last = 0 no value passes.
  if (value >= 1 && value <= last) return true;
  UserPort::Current().Notify(label + " must lie between 1 and " + std::to_string(last) + "!");
  return false;
}

bool RequireSteps(const std::string& name, int steps) {
  if (steps >= 1) return true;
  UserPort::Current().Notify(DoesNotMatchMessage(name));
  return false;
}

int PlaybackInterval(int milliseconds) { return milliseconds < 1 ? 1 : milliseconds; }
