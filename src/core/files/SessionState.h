#pragma once

#include <array>
#include <set>
#include <string>

// What the main window takes over from a model-file reader after reading,
// also after a read that stopped early: the title, the geometric
// nonlinearity code, the output settings, the unit words, and whether the
// model is complete (a later Save asks before it overwrites the file of an
// incomplete model).
struct SessionState {
  // Output intervals and codes in the order of the output-flag record: node
  // interval, element interval, envelope interval, node code, element code,
  // energy-group interval, force-group interval.
  static constexpr std::array<int, 7> kDefaultOutputSettings{1, 1, 0, 2, 2, 1, 1};

  // The first line of the file as read (never examined) and the title line.
  std::string firstLine;
  std::string title;
  // The first words of the first two command lines.
  std::string forceUnitWord;
  std::string lengthUnitWord;
  // 0 without the geometric matrix, 1 after every analysis, 2 before each
  // analysis step.
  int geometricNL = 1;
  std::array<int, 7> outputSettings = kDefaultOutputSettings;
  // Whether the solver is asked for output ("Output  OutFlag").
  bool solverOutput = false;

  // A reading step failed: the steps after it did not run.
  bool readIncompletely = false;
  // Some lines or definitions were not taken into the model, or the file
  // holds records the model does not keep when it is saved.
  bool readWithLosses = false;
  // The kinds of what was not kept, as told to the user after reading.
  std::set<std::string> lostKinds;
};
