#pragma once

#include <string>

class SolverLauncher;
struct ProjectSession;

// What the solver runs need of the main window: its project session, the
// mode buttons, the saves, its views and plane list, and Open's file dialog.
class SolverRunHost {
 public:
  virtual ~SolverRunHost() = default;

  // The project path and the input stem (the path less ".ipt"); an empty
  // stem means no project is open.
  virtual ProjectSession& Session() = 0;
  // True while a draw button is down.
  virtual bool IsDrawMode() const = 0;
  // Point selection: the select mode shown and its button down.
  virtual void SwitchToPointSelection() = 0;
  // Enables the Save button and runs Save; true when the file was written.
  virtual bool Save() = 0;
  // The save before a gravity run, with or without the braces; true when
  // the file was written.
  virtual bool SaveForGravity(bool withoutBraces) = 0;
  // True while the plane view or the 3D view is open.
  virtual bool HasView() const = 0;
  // Empties the selection, resets the model and empties the plane list.
  virtual void ResetModelAndPlanes() = 0;
  // The file chosen in Open's file dialog; empty when it was cancelled.
  virtual std::string ChooseInputFile() = 0;
};

// The commands that start the solver VORTAN on an input file, "Run All
// Analyses", "Run Gravity Analysis" and "Run Gravity Analysis W/O Braces":
// each first brings the project file up to date (or, without an open
// project, lets the user pick an input file) and then launches the solver
// with the input path less its extension as its only argument. The program
// neither waits for the solver nor reads anything when it ends. Every
// question and message goes through the user port.
class SolverRuns {
 public:
  SolverRuns(SolverRunHost& host, SolverLauncher& launcher) : host(host), launcher(launcher) {}

  // Shows the stem in the box "FilePath" and on OK starts the solver on it.
  // Says why nothing starts: no solver, no input file, a failed start. True
  // when the solver started.
  bool Launch();
  // "Run All Analyses": with an open project, "Update this *.ipt file"; on
  // OK Save, and whether it wrote; the launch follows either answer. Without
  // one, an input file picked by the user is launched.
  bool RunAll();
  // "Run Gravity Analysis" (and, `withoutBraces`, its variant): with an open
  // project the gravity save and, when it wrote, the launch; a save that did
  // not write starts nothing, since the file on disk would run every
  // analysis. Without one, an input file picked by the user is launched
  // unchanged.
  bool RunGravity(bool withoutBraces);

 private:
  // Leaves a draw mode for point selection.
  void LeaveDrawMode();
  // "Select an input file to run analysis directly?", Open's file dialog, an
  // ".ipt" file launched; afterwards no project is open.
  bool RunPickedFile();

  SolverRunHost& host;
  SolverLauncher& launcher;
};

// Texts of the solver runs.
inline constexpr const char* kFilePathCaption = "FilePath";
inline constexpr const char* kUpdateInputFile = "Update this *.ipt file";
inline constexpr const char* kInputFileUpdated = "The *.ipt has been updated.";
inline constexpr const char* kInputFileNotUpdated = "The *.ipt has not been updated!";
inline constexpr const char* kSelectInputFile = "Select an input file to run analysis directly?";
inline constexpr const char* kInputFileMustBeSelected = "An input file must be selected!";
