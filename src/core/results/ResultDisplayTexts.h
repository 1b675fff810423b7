#pragma once

#include <string>

// The texts and small rules of the three result displays (deformed shape,
// mode shape, plastic hinges) that need no window: status texts, the hinge
// display's standard size and symbol scale, the names of the result text
// files and the reading of the dialogs' number fields.

// "Analysis Step: 0.5 sec. " for a step at `time` seconds.
std::string StepTimeStatus(double time);
// "Analysis Step: s/S".
std::string PlaybackStepStatus(int step, int steps);
// "Scale Factor: " + text.
std::string ScaleFactorStatus(const std::string& text);
// "Mode: m  ;  Period: 0.312sec. ".
std::string ModeStatus(int mode, double period);

inline constexpr const char* kDeformedShapeReady = "Show Deformed Shape - Ready";
inline constexpr const char* kModeShapeReady = "Show Mode Shape - Ready";
inline constexpr const char* kPlasticHingesReady = "Show Plastic Hinges - Ready";

// The hinge symbol scale of standard size `s` for a grid of `gridScale`
// model units per pixel: gridScale * 10 / s, gridScale * 1000 for 0.
float HingeSymbolScaleFor(double gridScale, float s);
// Gives every hinge symbol (line-element circles, squares and axial bars,
// panel and joint marks) the scale of standard size `s` at the grid's
// scale.
void ApplyHingeSymbolScale(float s);

// The hinge dialog's "Option" (0 to 2 for [1] to [3]) and "Standard Size"
// text for the signed standard size `s`: [1] and its text for s > 0, [2]
// and the text of |s| for s < 0, [3] and "0.01" for 0.
struct HingeSizeChoice {
  int option = 2;
  std::string text = "0.01";
};
HingeSizeChoice HingeSizeChoiceOf(float s);

// The amplitude as the mode-shape dialog shows it: the shortest text that
// reads back as the same single-precision number ("0", "5", "-2.5").
std::string ShortestNumberText(float value);

// The name of a result text file: the result stem of `inputStem` followed
// by `extension`; the extension alone for an empty stem.
std::string ResultTextFileName(const std::string& inputStem, const std::string& extension);

// A dialog field that must be an integer, resp. a number: false, with the
// user told "<label>: '<text>' is not a valid integer value" (resp.
// "... floating point value"), when it does not convert.
bool ReadIntField(const std::string& label, const std::string& text, int& value);
bool ReadRealField(const std::string& label, const std::string& text, double& value);
// False, with the user told "<label> must lie between 1 and <last>!", for a
// value outside 1 to `last`.
bool CheckRange(const std::string& label, int value, int last);
// A history of no steps has nothing to show: false, with the user told
// "<name>  does not match the model!", for `steps` below 1.
bool RequireSteps(const std::string& name, int steps);
// A playback period: below 1 ms runs at 1 ms.
int PlaybackInterval(int milliseconds);
