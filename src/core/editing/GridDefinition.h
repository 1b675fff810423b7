#pragma once

#include <string>

// The texts of the new-model dialog's fields.
struct GridDefinitionTexts {
  std::string stories;
  std::string xBays;
  std::string zBays;
  std::string xSpacing;
  std::string zSpacing;
  std::string bottomStoryHeight;
  std::string generalStoryHeight;
};

// Checks every field before anything is built, telling the user of the first
// that is refused, so that a refused field leaves the model as it was. Then
// sets the uniform plan grid and the story levels of the grid store. True
// when they were set.
bool DefineGrid(const GridDefinitionTexts& texts);
