/*
 * Writes a report through WriteFileReplacing and turns the error text of a failure into one notice
 * to the user.
 */
#include "editing/ReportFile.h"

#include "editing/FileReplacement.h"
#include "util/UserPort.h"

bool WriteReportFile(const std::string& path, const std::function<void(std::ostream&)>& write) {
  std::string error;
  if (WriteFileReplacing(path, write, error)) return true;
  UserPort::Current().Notify(kReportNotWritten + error);
  return false;
}
