#pragma once

#include <functional>
#include <ostream>
#include <string>

// The report of the column hinge evaluation that the section dialog writes,
// in the working directory.
inline constexpr const char* kSchoolSectionReport = "SCHOOL SECTION.txt";

// Start of the notice when a report cannot be written.
inline constexpr const char* kReportNotWritten = "The report was not written. ";

// Writes the text report at `path` by `write` (an evaluation that writes
// its steps as it computes them). `write` runs to its end even when the file
// cannot be created or written, since what it computes does not depend on
// its report. The report replaces the old one only when all of it was
// written; otherwise the old one stays, no temporary file is left, and the
// user is told once: kReportNotWritten followed by "Cannot create the file
// P", "Cannot write the file P" or "Cannot replace the file P" and the
// system's reason. An exception from `write` counts as a failed write. True
// when the report was written.
bool WriteReportFile(const std::string& path, const std::function<void(std::ostream&)>& write);
