#pragma once

#include <functional>
#include <string>

class ElementDB;
class Selection;

// The main window's actions for school-building models evaluated with the
// companion program TRASKEL: making the selected members' sections elastic
// or free of shear failure, giving members their parent sections back, and
// finding the text files TRASKEL writes beside the project.

inline constexpr const char* kSaveAsInputFirst = "Please save as an input file and then run it again!";
inline constexpr const char* kLateralCapacityFile = "[LATERAL_CAPACITY_Calculated_by_TRASKEL]";
inline constexpr const char* kHingePropertiesFile = "[HINGE_PROPERTIES_Calculated_by_TRASKEL]";

enum class SchoolSectionChange { Elastic, WithoutShearFailure };

// "Elastic" and "W/O Shear Failure": with line elements in the whole
// selection, clears the command history by `clearHistory` (before the
// question, so a Cancel leaves it empty too), asks "Do you want to modify
// the RC Section?" ("Please note") and on OK treats the section of each
// selected element in selection order. True when the views are to be
// refreshed (OK given).
bool ChangeSelectedSchoolSections(const Selection& selection, SchoolSectionChange change,
                                  const std::function<void()>& clearHistory);

// The parent sections back: without a project (`stem` empty) the message
// kSaveAsInputFirst; otherwise "Return to the original state without the
// setting of Hinge Properties?" ("Please note!") and on OK the restore,
// followed in any case of OK by "Restore Successfully!". True when the
// plane view is to be repainted.
bool RestoreSchoolParentSections(const std::string& stem, ElementDB& elements);

// The path TRASKEL writes for the project stem `stem`: the stem with the
// letters a to z of its file name turned to capitals, then `name`, then
// ".txt". The folder is left as it is.
std::string TraskelFilePath(const std::string& stem, const char* name);

// The check items: the file at TraskelFilePath, or else a file in the same
// folder whose name differs from it only in letter case, is handed to
// `open`; when there is none, the path followed by "  does not exist!" is
// shown. True when a file was handed over.
bool OpenTraskelFile(const std::string& stem, const char* name, const std::function<void(const std::string&)>& open);
