#include "editing/ProjectSession.h"

#include "model/ModelReset.h"

void ProjectSession::ResetModel() {
  importedFrom.clear();
  // The reset empties the command history first, then the element store,
  // then the registries the elements referred to.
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
