#pragma once

#include <ostream>

// What the solver is asked to write while it runs: output intervals of
// nodes, elements, envelopes and groups, which node and element result files
// it produces, and whether the solver form of the record is written at all.
// The model reset and the readers put the values back to their defaults.
class OutputSettings {
 public:
  static OutputSettings* Instance();

  OutputSettings(const OutputSettings&) = delete;
  OutputSettings& operator=(const OutputSettings&) = delete;

  // The values a new model starts with: 1, 1, 0, 1, 1, codes 2 and 2,
  // solver output on.
  void Reset();

  // "GUI_Output  OutFlag  " with the seven integers in record order (node,
  // element, envelope interval, node code, element code, energy-group and
  // force-group interval) separated by two blanks; then the same after
  // "Output  OutFlag  " when solver output is on.
  void Write(std::ostream& os) const;

  int nodeInterval = 1;
  int elementInterval = 1;
  int envelopeInterval = 0;
  int energyGroupInterval = 1;
  int forceGroupInterval = 1;
  // 0 absolute displacements, 2 displacement record, 1 both.
  int nodeCode = 2;
  // 0 element output, 2 element record, 1 both.
  int elementCode = 2;
  bool solverOutputOn = true;

 private:
  OutputSettings() = default;
  void WriteValues(std::ostream& os) const;
};
