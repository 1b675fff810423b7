#pragma once

#include <cstdint>

#include "properties/AnalysisCommand.h"

// Mode shapes and periods. Goes to the front of the queue unless the queue
// already begins with a modal analysis.
class ModalAnalysisCommand final : public AnalysisCommand {
 public:
  ModalAnalysisCommand();

  bool Register(AnalysisFactory& queue) override;
  void WriteSolverLine(std::ostream& os) override;
  void WriteGUILine(std::ostream& os) override;

  std::int32_t Modes = 0;
  std::int32_t ID_M1 = 0;
  std::int32_t ID_M2 = 0;
  float C1 = 0;
  float C2 = 0;
};
