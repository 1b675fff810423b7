#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "properties/AnalysisCommand.h"

// Nonlinear dynamic analysis under up to three ground-acceleration records
// (directions X, Y, Z), integrated by Newmark's method or, with `useOS`, the
// OS method.
class NLDynamicAnalysisCommand final : public AnalysisCommand {
 public:
  // One direction's ground-acceleration record.
  struct GroundMotion {
    // Resolved by WriteGUILine: the path the solver reads and the name the
    // record keeps.
    std::string solverRecordPath;
    std::string guiRecordName;
    // The record file as entered; empty or "none" for no record.
    std::string recordName;
    float Fac = 0;
    float TimeFactor = 0;
    float MagnitudeFactor = 0;

    bool HasRecord() const { return !recordName.empty() && recordName != "none"; }
  };

  NLDynamicAnalysisCommand();

  // Refuses a tag already queued with "Duplicate!".
  bool Register(AnalysisFactory& queue) override;
  // Uses the record paths that WriteGUILine resolved.
  void WriteSolverLine(std::ostream& os) override;
  void WriteGUILine(std::ostream& os) override;

  // The record paths for `projectPath`: a record name with a folder is kept,
  // a bare name is put in the project file's folder ('/' between), or kept
  // as it is when the project path has no folder. Texts with a blank are put
  // between "<" and ">" unless they already begin with "<".
  void ResolveRecordPaths();

  // X, Y, Z.
  std::array<GroundMotion, 3> records;
  float StpLength = 0;
  std::int32_t AnaSteps = 0;
  float Alpha = 0;
  float Beta = 0;
  float Beta0 = 0;
  bool useOS = false;
};
