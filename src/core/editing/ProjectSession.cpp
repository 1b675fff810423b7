#include "editing/ProjectSession.h"

#include "model/ElementDB.h"
#include "model/ModelReset.h"

void ProjectSession::ResetModel() {
  importedFrom.clear();
  // Elements let go of their nodes and definitions as they are destroyed, so
  // the element store is emptied before the other registries.
  ElementDB::Instance()->Clear();
  ModelReset::ClearRegistries();
}

void ProjectSession::SetProjectPath(const std::string& path) {
  projectPath = path;
  resultStem = path.size() >= 4 ? path.substr(0, path.size() - 4) : std::string();
}

void ProjectSession::ClearProjectPath() {
  projectPath.clear();
  resultStem.clear();
}
