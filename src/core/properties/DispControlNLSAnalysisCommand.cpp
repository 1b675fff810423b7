/*
 * Writes one displacement-controlled analysis as a GUI record and, when it has something to solve,
 * as a solver line.
 */
#include "properties/DispControlNLSAnalysisCommand.h"

DispControlNLSAnalysisCommand::DispControlNLSAnalysisCommand()
    : AnalysisCommand("DispControlNLSAnalysis") {}

void DispControlNLSAnalysisCommand::WriteGUILine(std::ostream& os) {
  os << (pushover ? "GUI_Analysis  Pushover  " : "GUI_Analysis  AbsDispControl  ") << Tag() << "  ";
  WriteCasePairs(os);
  os << TotalDisp << "  " << Steps << "  " << MonitorNode << "  " << DOF << "  " << OnOff()
     << "\n";
}

void DispControlNLSAnalysisCommand::WriteSolverLine(std::ostream& os) {
  // Disabled, without case factors or without nodal loads in its cases, the analysis gets no
  // solver line; its GUI record is still written.
  if (!enabled || caseFactors.empty() || !AnyCaseHasNodalLoads()) return;
  os << (pushover ? "Analysis  Pushover  " : "Analysis  AbsDispControl  ");
  WriteNodalCasePairs(os);
  os << TotalDisp << "  " << Steps << "  " << MonitorNode << "  " << DOF << "\n";
}
