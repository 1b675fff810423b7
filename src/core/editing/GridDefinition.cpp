#include "editing/GridDefinition.h"

#include "editing/StrictNumber.h"
#include "model/GridDB.h"
#include "util/UserPort.h"

namespace {

bool ReadInt(const std::string& text, int& value) {
  if (ParseStrictInt(text, value)) return true;
  UserPort::Current().Notify("'" + text + "' is not a valid integer value");
  return false;
}

// Tells the user `message`; gives false.
bool Refuse(const char* message) {
  UserPort::Current().Notify(message);
  return false;
}

}  // namespace

bool DefineGrid(const GridDefinitionTexts& texts) {
  int stories = 0, xBays = 0, zBays = 0;
  if (!ReadInt(texts.stories, stories)) return false;
  if (stories >= 1000) return Refuse("The Sotry Number  must be less than 1000.");
  if (stories < 1) return Refuse("The Story Number must be at least 1.");
  if (!ReadInt(texts.xBays, xBays)) return false;
  if (xBays >= 1000) return Refuse("Bays in X Dir. must be less than 1000.");
  if (!ReadInt(texts.zBays, zBays)) return false;
  if (zBays >= 1000) return Refuse("Bays in Z Dir. must be less than 1000.");

  double xSpacing = 0, zSpacing = 0, bottom = 0, general = 0;
  if (!ReadDialogReal(texts.xSpacing, xSpacing)) return false;
  if (xSpacing == 0) return Refuse("The Spacing in X Direction must not be zero.");
  if (!ReadDialogReal(texts.zSpacing, zSpacing)) return false;
  if (zSpacing == 0) return Refuse("The Spacing in Z Direction must not be zero.");
  if (!ReadDialogReal(texts.bottomStoryHeight, bottom)) return false;
  if (bottom == 0) return Refuse("The Bottom Story Height must not be zero.");
  if (!ReadDialogReal(texts.generalStoryHeight, general)) return false;
  if (general == 0 && stories >= 2)
    return Refuse("The General Story Height must not be zero when there are two or more stories.");

  GridDB* grid = GridDB::Instance();
  grid->SetXZGrid(xBays, static_cast<float>(xSpacing), zBays, static_cast<float>(zSpacing));
  grid->SetStoryGrid(stories, static_cast<float>(bottom), static_cast<float>(general));
  return true;
}
