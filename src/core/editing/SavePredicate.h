#pragma once

#include <string>

// Whether "Save" may rewrite the project file in place: a project path is
// known, a file exists there and both views are open.
bool CanSaveProject(const std::string& projectPath, bool planeViewOpen, bool view3DOpen);

// True when a file exists at `path`.
bool ProjectFileExists(const std::string& path);
