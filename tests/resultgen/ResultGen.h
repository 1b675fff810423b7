#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Writes result files in the solver's formats with values that tell where
// they lie, so that the result readers and the result displays can be
// tested without the solver. It shares no code with the readers: every
// value is written byte by byte, little-endian, int32 and IEEE 754 doubles
// of 8 bytes, without padding.
//
// Values:
//  - header STEM.ZEMLOR: S_N, S_E, energy rows, force-group rows;
//  - node histories: per step s and node k, 19 doubles: column 0 is 0.5 s,
//    column j is s * 1e8 + k * 100 + j;
//  - element histories: per step s and element a, 200 doubles: column 0 is
//    0.5 s, column c is s * 1e9 + a * 1000 + c;
//  - mode shapes STEM.showMode: int32 M, the periods 1 / m, then per mode m,
//    node k and dof d = 1..6 the value m * 1e8 + k * 10 + d;
//  - text files: .ENERGY and .SectionX/Y/Z with titles beginning
//    "Time/Step", data row r holding 0.5 r, then r * 100 + c for column c;
//    .EIGEN with "Alpha Beta" and the two values.
// Names are STEM followed by the extension exactly as given here (no case
// change).
namespace resultgen {

struct Options {
  std::string stem;
  // Header values.
  std::int32_t nodeSteps = 0;
  std::int32_t elementSteps = 0;
  std::int32_t energyRows = 0;
  std::int32_t groupRows = 0;
  bool writeHeader = true;
  // Bytes of the header actually written (0 to 16): a shorter header.
  int headerBytes = 16;
  // N and E; a history is written when its count is positive.
  int nodes = 0;
  int elements = 0;
  // Budget in KiB: positive splits the histories into numbered parts by the
  // solver's rule (steps per part = budget * 1024 div step bytes; all steps
  // go to part 1 when one step exceeds the budget); 0 writes one unnumbered
  // file.
  int budgetKiB = 0;
  // With numbered parts, also write the unnumbered file.
  bool alsoUnnumbered = false;
  // Modes of the mode-shape file (written when positive and nodes > 0).
  int modes = 0;
  // Energy, force-group and eigen files.
  bool text = false;
  std::vector<std::string> energyGroups;
  std::vector<std::string> forceGroups;
  double alpha = 0.005;
  double beta = 2.5;
  // Files left out, by the suffix after STEM (".showNode2", ".ZEMLOR").
  std::vector<std::string> omit;
  // Bytes cut off the end of files, by suffix.
  std::map<std::string, std::int64_t> cut;
};

// The value the generator writes for column `j` of node `k` at step `s`,
// and for column `c` of element `a` at step `s`.
double NodeValue(int s, int k, int j);
double ElementValue(int s, int a, int c);
double ModeValue(int m, int k, int d);

// Writes the files; false with `error` set when one cannot be written.
bool Generate(const Options& options, std::string& error);

// Parses the command line (after the program name) into options; false with
// `error` set on a bad argument.
bool ParseArguments(const std::vector<std::string>& args, Options& options, std::string& error);

}  // namespace resultgen
