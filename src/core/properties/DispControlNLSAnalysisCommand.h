#pragma once

#include <cstdint>
#include <string>

#include "properties/AnalysisCommand.h"

// Displacement-controlled nonlinear static analysis: its load combination
// pushed until `MonitorNode` moves `TotalDisp` along `DOF`, in `Steps`
// steps. `pushover` (set only from a stored "Pushover" record) changes the
// keywords.
class DispControlNLSAnalysisCommand final : public AnalysisCommand {
 public:
  DispControlNLSAnalysisCommand();

  bool Register(AnalysisFactory& queue) override { return AppendAndCollect(queue); }
  void WriteSolverLine(std::ostream& os) override;
  void WriteGUILine(std::ostream& os) override;

  float TotalDisp = 0;
  std::int32_t Steps = 0;
  std::string MonitorNode;
  bool pushover = false;
};
