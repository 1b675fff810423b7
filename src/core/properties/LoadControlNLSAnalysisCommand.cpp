/*
 * Writes a load-controlled analysis as a GUI line, which also records its on/off state, and as a
 * solver line.
 */
#include "properties/LoadControlNLSAnalysisCommand.h"

LoadControlNLSAnalysisCommand::LoadControlNLSAnalysisCommand()
    : AnalysisCommand("LoadControlNLSAnalysis") {}

void LoadControlNLSAnalysisCommand::WriteGUILine(std::ostream& os) {
  os << "GUI_Analysis  LoadControl  " << Tag() << "  ";
  WriteCasePairs(os);
  os << LoadSteps << "  " << OnOff() << "\n";
}

void LoadControlNLSAnalysisCommand::WriteSolverLine(std::ostream& os) {
  // A disabled analysis, or one without case factors or nodal loads, writes nothing at all.
  if (!enabled || caseFactors.empty() || !AnyCaseHasNodalLoads()) return;
  os << "Analysis  LoadControl  ";
  WriteNodalCasePairs(os);
  os << LoadSteps << "\n";
}
