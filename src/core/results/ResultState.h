#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "results/HistoryParts.h"
#include "results/ReadEigen.h"
#include "results/ReadEnergy3D.h"
#include "results/ReadModeShape3D.h"
#include "results/ReadNodeDis3D.h"
#include "results/ReadPlasticHinge3D.h"
#include "results/ResultHeader.h"

// What the main window keeps of the solver's results between a result
// command, its dialog and its playback timer: the header values as last
// read, the node- and element-history readers of every part with the steps
// per part, the mode-shape, energy and eigen readers, and the run flags of
// the three playbacks. History and mode-shape readers belong to the state
// until FreeResultReaders deletes them, which the main window does before
// every result command and whenever the model or its file changes; the
// energy and eigen readers stay until the next of their kind replaces them.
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

  // The element-history part of a result command: reads the first two
  // header values (S_E is the second), computes the steps per part from the
  // element count and attaches the element-history files. False, with the
  // user told why and nothing attached, when the header or the files are
  // missing or do not fit the model (a run without braces, or with an
  // element the solver was not given, left fewer records than elements).
  bool AttachElementHistory(const std::string& inputStem, int budgetKiB);

  // The mode-shape reader of the project at `projectPath`: tells the user
  // "<stem>.showMode  does not exist!" and gives false when there is no
  // such file; otherwise holds a new reader (replacing the old one) and
  // gives whether it is usable.
  bool OpenModeShape(const std::string& projectPath);

  // The energy history: sets the energy row count to 0, reads the first
  // three header values (R the third) and holds a new energy reader of R
  // rows on stem + ".ENERGY". False, with the user told why, when the
  // header is missing or the reader is not usable.
  bool ReadEnergy(const std::string& inputStem);

  // The eigen summary stem + ".EIGEN": "<name>  does not exist!" and false
  // when there is none; otherwise a new eigen reader replaces the old one
  // and true.
  bool ReadEigenFile(const std::string& inputStem);

  // Switches the three playbacks off, deletes the mode-shape reader and the
  // history readers, empties the lists (no current reader, numbered again)
  // and counts the free. The header values and the energy and eigen
  // readers stay.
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
  // The same for the element histories (P_E).
  HistoryParts<ReadPlasticHinge3D> ElementParts;
  std::unique_ptr<ReadModeShape3D> ModeShapeReader;
  std::unique_ptr<ReadEnergy3D> EnergyReader;
  std::unique_ptr<ReadEigen> EigenReader;

  // Run flags of the mode-shape swing, the deformed-shape playback and the
  // plastic-hinge playback; at most one is on.
  bool modeSwingRunning = false;
  bool deformedPlaybackRunning = false;
  bool hingePlaybackRunning = false;

 private:
  std::uint64_t freeCount = 0;
};
