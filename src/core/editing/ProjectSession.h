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

  // The state of the model when the program starts, before any project is
  // opened: every registry exists, the output settings and the model
  // session are at their defaults, no project is open, the area-load mode is
  // "BY_BEAN_SPAN_LOAD" here and in the load-case registry, and the stores
  // work in the first plane of constant X. The main window sets it up when
  // it is made; a tool that reads and writes files as the program does
  // starts from it too, so that both write the same file.
  void StartUp();

  // Forgets the import and clears every registry of the model (the model
  // session and the output settings included). The units, the project path
  // and the display state are left alone.
  void ResetModel();

  // Makes `path` the project path and its stem (the path less its last four
  // characters) the result stem.
  void SetProjectPath(const std::string& path);
  void ClearProjectPath();
};
