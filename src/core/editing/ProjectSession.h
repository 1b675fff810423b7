#pragma once

#include <string>

inline constexpr const char* kBeamSpanLoadMode = "BY_BEAN_SPAN_LOAD";
inline constexpr const char* kNodalLoadMode = "BY_NODAL_LOAD";

// What only the main window knows about the open project: the project path
// and result stem, its mirror of the area-load mode, whether a project is
// open, and whether the model came from an import that has not yet been
// saved. The title, the nonlinearity code, the unit words and the read marks
// are the model session's (ModelSession), the output settings the
// OutputSettings registry's.
struct ProjectSession {
  std::string projectPath;
  std::string resultStem;
  std::string areaLoadMode = kBeamSpanLoadMode;
  bool projectClosed = true;
  // The model was imported from this SAP2000 file and has not been saved
  // since: Save acts as Save as, and Reopen imports the file again.
  std::string importedFrom;

  // Forgets the import and clears every registry of the model (the model
  // session and the output settings included). The units, the project path
  // and the display state are left alone.
  void ResetModel();

  // Makes `path` the project path and its stem (the path less its last four
  // characters) the result stem.
  void SetProjectPath(const std::string& path);
  void ClearProjectPath();
};
