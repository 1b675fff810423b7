#pragma once

#include <set>
#include <string>

// The session state of the model that is not kept in a registry: the
// title, the geometric nonlinearity code, the unit words, and whether the
// model is complete (a later Save asks before it overwrites the file of an
// incomplete model). The output settings live in their own registry
// (OutputSettings), which the reader fills directly.
struct SessionState {
  // The first line of the file as read (never examined) and the title line.
  std::string firstLine;
  std::string title;
  // The first words of the first two command lines.
  std::string forceUnitWord;
  std::string lengthUnitWord;
  // 0 without the geometric matrix, 1 after every analysis, 2 before each
  // analysis step.
  int geometricNL = 1;

  // A reading step failed: the steps after it did not run.
  bool readIncompletely = false;
  // Some lines or definitions were not taken into the model, or the file
  // holds records the model does not keep when it is saved.
  bool readWithLosses = false;
  // The kinds of what was not kept, as told to the user after reading.
  std::set<std::string> lostKinds;
};
