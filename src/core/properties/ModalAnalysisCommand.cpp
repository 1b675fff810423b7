/*
 * Places a modal analysis in the queue and writes its records, the GUI one even when the analysis
 * is disabled.
 */
#include "properties/ModalAnalysisCommand.h"

#include "properties/AnalysisFactory.h"

ModalAnalysisCommand::ModalAnalysisCommand() : AnalysisCommand("ModalAnalysis") {}

bool ModalAnalysisCommand::Register(AnalysisFactory& queue) {
  const auto& commands = queue.Queue();
  // Only the front entry is examined. If it is a modal analysis, this one goes to the end; an
  // empty queue takes the append branch too.
  if (!commands.empty() && commands.front()->KindName() != KindName())
    queue.InsertFront(this);
  else
    queue.Append(this);
  return true;
}

void ModalAnalysisCommand::WriteGUILine(std::ostream& os) {
  os << "GUI_Analysis  ModeShape  " << Tag() << "  " << Modes << "  " << ID_M1 << "  " << ID_M2
     << "  " << C1 << "  " << C2 << "  " << OnOff() << "\n";
}

void ModalAnalysisCommand::WriteSolverLine(std::ostream& os) {
  if (!enabled) return;
  os << "Analysis  ModeShape  " << Modes << "  " << ID_M1 << "  " << ID_M2 << "  " << C1 << "  "
     << C2 << "  " << "\n";
}
