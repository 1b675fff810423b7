#pragma once

#include <string>

// The names of the files the solver leaves beside the project file, and how
// they are found. Every name is built from the result stem: the project path
// less its ".ipt", with its file name upper-cased (the folder is kept as it
// is). The solver may have written a name in another letter case, so a file
// is looked up by its exact name first and then by a name equal to it
// without regard to ASCII case. Messages always show the built name.

// `inputStem` (the project path less its last four characters) with the
// letters a to z of its file name made capitals.
std::string ResultStem(const std::string& inputStem);

inline constexpr const char* kHeaderExtension = ".ZEMLOR";
inline constexpr const char* kNodeHistoryExtension = ".showNode";
inline constexpr const char* kElementHistoryExtension = ".showElem";
inline constexpr const char* kModeShapeExtension = ".showMode";
inline constexpr const char* kEnergyExtension = ".ENERGY";
inline constexpr const char* kEigenExtension = ".EIGEN";
inline constexpr const char* kEchoExtension = ".ECHO";

std::string HeaderFileName(const std::string& stem);
// stem + extension + part, the part in decimal; part 0 gives the unnumbered
// file (stem + extension).
std::string HistoryFileName(const std::string& stem, const std::string& extension, int part);
// The force-group file of direction 0, 1 or 2: ".SectionX", ".SectionY",
// ".SectionZ".
std::string SectionFileName(const std::string& stem, int direction);
// The mode-shape file as the solver names it: the project path (not
// upper-cased) less its last three characters, followed by "showMode".
std::string ModeShapeFileName(const std::string& projectPath);

// The path at which the file `name` exists as a regular file: `name` itself,
// else the byte-wise smallest name in its folder that equals its file name
// without regard to ASCII case. Empty when there is none.
std::string FindResultFile(const std::string& name);

// The messages about a result file, each the file's name followed by the
// words (two blanks before them).
std::string DoesNotExistMessage(const std::string& name);
std::string DoesNotMatchMessage(const std::string& name);
std::string IsIncompleteMessage(const std::string& name);
