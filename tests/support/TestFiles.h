#pragma once

#include <filesystem>
#include <string>

// Makes a fresh, empty folder for the files of one test under the system's
// temporary folder, named `prefix`, the process id and a serial number; a
// folder of that name left by an earlier run is removed first.
std::filesystem::path MakeTempFolder(const std::string& prefix);

// Removes `folder` with everything in it, giving back the owner's
// permissions that a test took away first. Failures are ignored.
void RemoveTempFolder(const std::filesystem::path& folder);

// The bytes of the file at `path` (empty when it cannot be read).
std::string Slurp(const std::filesystem::path& path);

// Writes `text` as it is to `path`, replacing the file.
void Spit(const std::filesystem::path& path, const std::string& text);

// Whether `folder` holds a file whose name ends as a save's temporary file
// does (".saving~"): a save that is over leaves none.
bool HasTemporaryFile(const std::filesystem::path& folder);
