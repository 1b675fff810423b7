#pragma once

#include <filesystem>
#include <string>

// Writes the whole model to `path` with the program's project writer and
// gives back the text of the file.
std::string SaveProjectText(const std::filesystem::path& path);
