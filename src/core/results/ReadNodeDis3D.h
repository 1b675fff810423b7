#pragma once

#include <cstdint>
#include <string>

#include "results/ResultFile.h"

class ElementDB;
class NodeDB;

// Reads one node-history file of the solver (one part, or the unnumbered
// file): per step and node number k (1 to N) a record of 19 little-endian
// doubles, the step's time, the displacements UX UY UZ RX RY RZ, the
// velocities and the accelerations. It serves single values to the plot
// window, and turns one step into a picture: every node gets its
// displacements times `scale` and its displaced position, every line
// element its deflected curve; it can also copy the 19 values of the step
// into every node.
//
// Nothing in the file is trusted. A pass over the nodes reads the step's
// whole block with one positioned read before it writes anything; a block
// the file does not hold in full, a node count changed since the reader was
// made, or a node number outside 1 to N writes nothing and tells the user
// once that the file does not match the model, and the pass gives false so
// that a playback stops. The file is open only during a read.
class ReadNodeDis3D {
 public:
  // A reader of the file at `path`; `name` is the name messages show (the
  // built name the file was looked for under), `path` when empty. Opens
  // nothing; remembers the node count of the model as it is now.
  explicit ReadNodeDis3D(const std::string& path, const std::string& name = {});
  virtual ~ReadNodeDis3D();
  ReadNodeDis3D(const ReadNodeDis3D&) = delete;
  ReadNodeDis3D& operator=(const ReadNodeDis3D&) = delete;

  // Column d (1 to 6), 6 + d or 12 + d of node k at step s. ReadTime is
  // column 0 of the step's first record. Each opens and closes the file
  // unless a pass holds it open. A value the file does not hold (or an
  // argument out of range) gives 0 and sets LastReadFailed.
  double ReadDisplacement(int s, int d, int k);
  double ReadVelocity(int s, int d, int k);
  double ReadAcceleration(int s, int d, int k);
  double ReadTime(int s);
  bool LastReadFailed() const { return lastReadFailed; }

  // Every prime node, then every secondary node: its result values become
  // the step's time and the node's 18 values of the current step.
  bool StoreNodeResults();
  // Every prime node, then every secondary node: amplified displacement d
  // := value d of the current step times `scale`; displaced position :=
  // position plus the amplified translations.
  bool ComputeNodePositions();
  // ComputeNodePositions, then the curve of every beam, column and brace.
  bool ComputeDeformedShape();

  const std::string& FilePath() const { return filePath; }
  const std::string& FileName() const { return fileName; }

  // Factor of every displacement and rotation.
  double scale = 500;
  // The step shown (from 1), set before a computation.
  int step = 0;
  // The steps held by the parts before this one.
  int FirstStep = 0;

 private:
  // Reads column `column` of node k at step s; false when it is not there.
  bool ReadValue(int s, int column, int k, double& value);
  double ReadColumn(int s, int column, int k);
  // Finds every node's record and reads the block of the current step into
  // the scratch buffer; reports and gives null when the file or the model
  // does not fit.
  const unsigned char* ReadStepBlock();
  // Byte offset of the current step's block; -1 before this part.
  std::int64_t BlockOffset(int s) const;
  void ReportMismatch() const;

  std::string filePath;
  std::string fileName;
  ResultFile file;
  NodeDB* nodeDB;
  ElementDB* elementDB;
  // N when the reader was made (the files were checked against it).
  int nodeCount;
  bool lastReadFailed = false;
};
