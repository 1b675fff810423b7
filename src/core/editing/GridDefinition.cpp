#include "editing/GridDefinition.h"

#include <cfloat>
#include <cmath>

#include "editing/DefinitionFields.h"
#include "editing/StrictNumber.h"
#include "model/GridDB.h"
#include "util/NumberText.h"
#include "util/UserPort.h"

namespace {

// Tells the user `message`; gives false.
bool Refuse(const std::string& message) {
  UserPort::Current().Notify(message);
  return false;
}

// Reads a count of the grid: a whole number, else the user is told why by
// the field's name.
bool ReadCount(const char* label, const std::string& text, int& value) {
  if (ParseStrictInt(text, value)) return true;
  return Refuse(NumberFieldSentence(label, text, FieldKind::Whole));
}

// Reads a length of the grid, which the grid store keeps as a float: a text
// that is no number, or a number beyond a float's range, is refused by the
// field's name.
bool ReadLength(const char* label, const std::string& text, float& value) {
  return ReadStrictSingle(label, text, value, NumberFieldSentence(label, text, FieldKind::Single));
}

// True when the length read from `text` is negative, which the user is told
// by the field's name.
bool Negative(const char* label, const std::string& text, float value) {
  if (value >= 0) return false;
  Refuse(BelowZeroSentence(label, text));
  return true;
}

// True when a nonzero number typed in `text` is kept as 0 in single
// precision, so that the field is refused as one of 0 would be, by a
// sentence saying why.
bool TooSmall(const char* label, const std::string& text, float value) {
  double typed = 0;
  if (value != 0.0f || !ParseStrictReal(text, typed) || typed == 0) return false;
  Refuse(std::string("The ") + label + " \"" + text + "\" is too small to hold: give a larger number.");
  return true;
}

// The refusal of a spacing or height whose farthest line lies beyond what a
// float holds.
std::string TooFar(const char* label, const std::string& text, const std::string& over) {
  return std::string("The ") + label + " \"" + text + "\" " + over + " is too large: at most " +
         StreamNumber(FLT_MAX) + ".";
}

}  // namespace

bool DefineGrid(const GridDefinitionTexts& texts) {
  // The fields keep what the user typed: each is read here, and a text that
  // is no number of the field's kind and range is refused by its name.
  int stories = 0, xBays = 0, zBays = 0;
  constexpr const char* kStories = "Story Number";
  constexpr const char* kXBays = "Number of Bays in X Direction";
  constexpr const char* kZBays = "Number of Bays in Z Direction";
  if (!ReadCount(kStories, texts.stories, stories)) return false;
  if (stories >= 1000) return Refuse("The Sotry Number  must be less than 1000.");
  if (stories < 1) return Refuse(NotAboveZeroSentence(kStories, texts.stories));
  if (!ReadCount(kXBays, texts.xBays, xBays)) return false;
  if (xBays >= 1000) return Refuse("Bays in X Dir. must be less than 1000.");
  if (xBays < 1) return Refuse(NotAboveZeroSentence(kXBays, texts.xBays));
  if (!ReadCount(kZBays, texts.zBays, zBays)) return false;
  if (zBays >= 1000) return Refuse("Bays in Z Dir. must be less than 1000.");
  if (zBays < 1) return Refuse(NotAboveZeroSentence(kZBays, texts.zBays));

  // The grid store keeps every line as a float: each length must be one,
  // and so must the farthest line it gives.
  float xSpacing = 0, zSpacing = 0, bottom = 0, general = 0;
  constexpr const char* kX = "Spacing in X Direction";
  constexpr const char* kZ = "Spacing in Z Direction";
  constexpr const char* kBottom = "Bottom Story Height";
  constexpr const char* kGeneral = "General Story Height";
  if (!ReadLength(kX, texts.xSpacing, xSpacing) || TooSmall(kX, texts.xSpacing, xSpacing) ||
      Negative(kX, texts.xSpacing, xSpacing))
    return false;
  if (xSpacing == 0) return Refuse("The Spacing in X Direction must not be zero.");
  if (!std::isfinite(static_cast<float>(xBays) * xSpacing))
    return Refuse(TooFar(kX, texts.xSpacing, "times " + std::to_string(xBays) + " bays"));
  if (!ReadLength(kZ, texts.zSpacing, zSpacing) || TooSmall(kZ, texts.zSpacing, zSpacing) ||
      Negative(kZ, texts.zSpacing, zSpacing))
    return false;
  if (zSpacing == 0) return Refuse("The Spacing in Z Direction must not be zero.");
  if (!std::isfinite(static_cast<float>(zBays) * zSpacing))
    return Refuse(TooFar(kZ, texts.zSpacing, "times " + std::to_string(zBays) + " bays"));
  if (!ReadLength(kBottom, texts.bottomStoryHeight, bottom) || TooSmall(kBottom, texts.bottomStoryHeight, bottom) ||
      Negative(kBottom, texts.bottomStoryHeight, bottom))
    return false;
  if (bottom == 0) return Refuse("The Bottom Story Height must not be zero.");
  if (!ReadLength(kGeneral, texts.generalStoryHeight, general) ||
      Negative(kGeneral, texts.generalStoryHeight, general))
    return false;
  // A general height is used only from the second story on.
  if (stories >= 2 && TooSmall(kGeneral, texts.generalStoryHeight, general)) return false;
  if (general == 0 && stories >= 2)
    return Refuse("The General Story Height must not be zero when there are two or more stories.");
  // The top level as the store computes it.
  if (!std::isfinite(bottom + static_cast<float>(stories - 1) * general))
    return Refuse(TooFar(kGeneral, texts.generalStoryHeight,
                         "over " + std::to_string(stories) + " stories on a bottom story of " +
                             texts.bottomStoryHeight));

  GridDB* grid = GridDB::Instance();
  grid->SetXZGrid(xBays, xSpacing, zBays, zSpacing);
  grid->SetStoryGrid(stories, bottom, general);
  return true;
}
