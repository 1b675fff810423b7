/*
 * Queues a nonlinear dynamic analysis under a tag not yet in the queue and writes its GUI and
 * solver records for three directions. ResolveRecordPaths derives a GUI name and a solver path
 * from each entered record name; WriteGUILine calls it, and WriteSolverLine only reads the stored
 * results. After a change to a record name or the project path, the paths must be resolved again
 * before the solver record is written.
 */
#include "properties/NLDynamicAnalysisCommand.h"

#include "properties/AnalysisFactory.h"
#include "util/UserPort.h"

namespace {

constexpr const char* kSuffixes[3] = {"_XGndMot", "_YGndMot", "_ZGndMot"};

// Text that already begins with '<' is left alone, so it is not wrapped twice: "my eq.txt" becomes
// "<my eq.txt>", and that result passes unchanged.
bool NeedsBrackets(const std::string& text) {
  return text.find(' ') != std::string::npos && (text.empty() || text.front() != '<');
}

std::string Bracketed(const std::string& text) {
  return NeedsBrackets(text) ? "<" + text + ">" : text;
}

}  // namespace

NLDynamicAnalysisCommand::NLDynamicAnalysisCommand() : AnalysisCommand("NLDynamicAnalysis") {}

bool NLDynamicAnalysisCommand::Register(AnalysisFactory& queue) {
  if (queue.HasTag(Tag())) {
    UserPort::Current().Notify("Duplicate!");
    return false;
  }
  queue.Append(this);
  return true;
}

void NLDynamicAnalysisCommand::ResolveRecordPaths() {
  // Either separator counts. With project path C:\jobs\a.prj and record eq.txt, the solver path
  // becomes C:\jobs/eq.txt while the GUI name stays eq.txt.
  const std::size_t slash = projectPath.find_last_of("/\\");
  for (GroundMotion& r : records) {
    r.guiRecordName = r.recordName;
    r.solverRecordPath = r.recordName;
    if (r.recordName.empty()) continue;
    std::string full = r.recordName;
    if (r.recordName.find_first_of("/\\") == std::string::npos && slash != std::string::npos)
      full = projectPath.substr(0, slash) + "/" + r.recordName;
    r.guiRecordName = Bracketed(r.recordName);
    r.solverRecordPath = Bracketed(full);
  }
}

void NLDynamicAnalysisCommand::WriteGUILine(std::ostream& os) {
  ResolveRecordPaths();
  os << (useOS ? "GUI_Analysis  Dynamic  OS  " : "GUI_Analysis  Dynamic  Newmark  ") << Tag()
     << "  ";
  for (const GroundMotion& r : records) {
    if (!r.HasRecord())
      os << "none 0 0 0 ";
    else
      os << r.guiRecordName << "  " << r.TimeFactor << "  " << r.MagnitudeFactor << "  " << r.Fac
         << "  ";
  }
  os << StpLength << "  " << AnaSteps << "  " << Alpha << "  " << Beta << "  " << Beta0 << "  "
     << OnOff() << "\n";
}

void NLDynamicAnalysisCommand::WriteSolverLine(std::ostream& os) {
  if (!enabled) return;
  os << (useOS ? "Analysis  Dynamic  OS  " : "Analysis  Dynamic  Newmark  ");
  for (int d = 0; d < 3; ++d) {
    if (!records[d].HasRecord())
      os << "none  0  ";
    else
      os << Tag() << kSuffixes[d] << "  " << records[d].Fac << "  ";
  }
  os << StpLength << "  " << AnaSteps << "  " << Alpha << "  " << Beta << "  " << Beta0 << "  "
     << "\n";
  // The pattern names must match those in the analysis line above: tag D1 with an X record gives
  // D1_XGndMot in both.
  for (int d = 0; d < 3; ++d) {
    const GroundMotion& r = records[d];
    if (!r.HasRecord()) continue;
    os << "LoadPattern  GroundAccel  " << Tag() << kSuffixes[d] << "  " << r.solverRecordPath
       << "  " << r.TimeFactor << "  " << r.MagnitudeFactor << "\n";
  }
}
