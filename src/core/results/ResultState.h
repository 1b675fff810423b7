#pragma once

#include <cstdint>
#include <string>

#include "results/HistoryParts.h"
#include "results/ReadNodeDis3D.h"
#include "results/ResultHeader.h"

// What the main window keeps of the solver's results between a result
// command, its dialog and its playback timer: the header values as last
// read, the node-history readers of every part with the steps per part, and
// the run flags of the three playbacks. Readers belong to the state until
// FreeResultReaders deletes them, which the main window does before every
// result command and whenever the model or its file changes.
class ResultState {
 public:
  // Reads the first `count` header values of the project whose input stem
  // (project path less ".ipt") is `inputStem`; see ReadResultHeader.
  bool ReadHeader(const std::string& inputStem, int count);

  // The node-history part of a result command: reads the node output steps
  // S_N from the header, computes the steps per part from the node count and
  // the budget (KiB), and attaches the node-history files. False, with the
  // user told why and nothing attached, when the header or the files are
  // missing or do not fit the model.
  bool AttachNodeHistory(const std::string& inputStem, int budgetKiB);

  // Switches the three playbacks off, deletes the readers, empties the
  // lists (no current reader, numbered again) and counts the free. The
  // header values stay.
  void FreeResultReaders();
  // How many frees there were: a dialog that took readers before a free
  // sees the count change and knows they are gone.
  std::uint64_t FreeCount() const { return freeCount; }

  ResultHeader header;
  // NodeParts.Readers() is the ordered list of node-history readers,
  // NodeParts.Current() the reader of the unnumbered file,
  // NodeParts.StepsPerPart() P_N and NodeParts.Numbered() whether numbered
  // parts are attached.
  HistoryParts<ReadNodeDis3D> NodeParts;

  // Run flags of the mode-shape swing, the deformed-shape playback and the
  // plastic-hinge playback; at most one is on.
  bool modeSwingRunning = false;
  bool deformedPlaybackRunning = false;
  bool hingePlaybackRunning = false;

 private:
  std::uint64_t freeCount = 0;
};
