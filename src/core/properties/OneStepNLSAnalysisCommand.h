#pragma once

#include "properties/AnalysisCommand.h"

// The one-step gravity analysis of its load combination (`caseFactors`).
// When none of its cases carries loads that reach the solver, it runs on a
// zero load pattern on the model's first prime node.
class OneStepNLSAnalysisCommand final : public AnalysisCommand {
 public:
  OneStepNLSAnalysisCommand();

  bool Register(AnalysisFactory& queue) override { return AppendAndCollect(queue); }
  void WriteSolverLine(std::ostream& os) override;
  void WriteGUILine(std::ostream& os) override;
};
