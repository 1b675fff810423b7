#include "editing/SolverRuns.h"

#include "editing/ProjectFiles.h"
#include "editing/ProjectSession.h"
#include "editing/SavePredicate.h"
#include "editing/SolverLauncher.h"
#include "util/UserPort.h"

bool SolverRuns::Launch() {
  UserPort& user = UserPort::Current();
  const ProjectSession& session = host.Session();
  const std::string stem = session.resultStem;
  if (!user.Confirm(stem, kFilePathCaption)) return false;
  const std::string solver = launcher.SolverPath();
  if (!ProjectFileExists(solver)) {
    user.Notify(solver + "  does not exist!");
    return false;
  }
  if (!ProjectFileExists(session.projectPath)) {
    user.Notify(session.projectPath + "  does not exist!");
    return false;
  }
  if (!launcher.StartDetached(solver, stem)) {
    user.Notify(solver + " could not be started!");
    return false;
  }
  return true;
}

void SolverRuns::LeaveDrawMode() {
  if (host.IsDrawMode()) host.SwitchToPointSelection();
}

bool SolverRuns::RunAll() {
  if (host.Session().resultStem.empty()) return RunPickedFile();
  LeaveDrawMode();
  if (UserPort::Current().Confirm(kUpdateInputFile, kPleaseNote))
    UserPort::Current().Notify(host.Save() ? kInputFileUpdated : kInputFileNotUpdated);
  // Cancel runs the solver on the file as it is on disk.
  return Launch();
}

bool SolverRuns::RunGravity(bool withoutBraces) {
  if (host.Session().resultStem.empty()) return RunPickedFile();
  LeaveDrawMode();
  if (!host.SaveForGravity(withoutBraces)) {
    UserPort::Current().Notify(kInputFileNotUpdated);
    return false;
  }
  return Launch();
}

bool SolverRuns::RunPickedFile() {
  UserPort& user = UserPort::Current();
  if (!user.Confirm(kSelectInputFile, kPleaseNote)) return false;
  const std::string chosen = host.ChooseInputFile();
  if (chosen.empty()) return false;
  ProjectSession& session = host.Session();
  session.projectPath.clear();
  if (ChooseModelFileKind(chosen) == ModelFileKind::Project) {
    // A model being built that has not been saved yet stays as it is;
    // otherwise the model and the plane list start empty.
    if (!host.HasView()) host.ResetModelAndPlanes();
    session.SetProjectPath(chosen);
  }
  if (session.resultStem.empty()) {
    user.Notify(kInputFileMustBeSelected);
    return false;
  }
  const bool started = Launch();
  // After a run on a picked file no project is open.
  session.ClearProjectPath();
  return started;
}
