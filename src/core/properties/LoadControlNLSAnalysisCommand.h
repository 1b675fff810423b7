#pragma once

#include <cstdint>

#include "properties/AnalysisCommand.h"

// Load-controlled nonlinear static analysis of its load combination in
// `LoadSteps` steps.
class LoadControlNLSAnalysisCommand final : public AnalysisCommand {
 public:
  LoadControlNLSAnalysisCommand();

  bool Register(AnalysisFactory& queue) override { return AppendAndCollect(queue); }
  void WriteSolverLine(std::ostream& os) override;
  void WriteGUILine(std::ostream& os) override;

  std::int32_t LoadSteps = 0;
};
