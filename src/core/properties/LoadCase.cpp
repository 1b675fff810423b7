#include "properties/LoadCase.h"

#include <string_view>
#include <utility>

LoadCase::LoadCase(std::string name) : name(std::move(name)) {}

bool LoadCase::IsAreaLoadCase() const {
  // The prefix alone names no companion case.
  const std::string_view prefix = kAreaLoadCasePrefix;
  return name.size() > prefix.size() && std::string_view(name).substr(0, prefix.size()) == prefix;
}
