#pragma once

#include <string>

inline constexpr const char* kBeamSpanLoadMode = "BY_BEAN_SPAN_LOAD";
inline constexpr const char* kNodalLoadMode = "BY_NODAL_LOAD";

// What the main window knows about the open project besides the model
// registries: the project path and result stem, the title, the
// nonlinearity code, the area-load mode, whether a
// project is open, whether the model in memory was read with losses, and
// whether it came from an import that has not yet been saved.
struct ProjectSession {
  std::string title;
  std::string projectPath;
  std::string resultStem;
  int geometricNL = 1;
  std::string areaLoadMode = kBeamSpanLoadMode;
  bool projectClosed = true;
  // The model was read incompletely or with losses; saving over the same
  // file asks first.
  bool readWithLosses = false;
  // The model was imported from this SAP2000 file and has not been saved
  // since: Save acts as Save as, and Reopen imports the file again.
  std::string importedFrom;

  // Empties the title, restores the nonlinearity code and clears every
  // registry of the model (the output settings included). The units, the project path and
  // the display state are left alone.
  void ResetModel();

  // Makes `path` the project path and its stem (the path less its last four
  // characters) the result stem.
  void SetProjectPath(const std::string& path);
  void ClearProjectPath();
};
