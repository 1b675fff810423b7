#pragma once

#include <cstdint>
#include <string>

#include "results/ResultFile.h"

class ElementDB;
class NodeDB;

// Reads the solver's mode-shape file: the number of modes M, the period of
// each mode and, per mode, node number k (1 to N) and degree of freedom, a
// mode-shape value, all little-endian. For one chosen mode and a scale it
// stores in every node the amplified mode displacements and the displaced
// position and gives every line element its eleven-point curve, as the
// deformed shape does.
//
// The file stays open for the reader's life. It is checked when the reader
// is made: M must be at least 1, the file exactly 4 + 8 M (1 + 6 N) bytes
// and the nodes numbered 1 to N; otherwise the user is told that it does
// not match the model and the reader is not usable. A computation reads the
// whole mode with one positioned read before it writes anything.
class ReadModeShape3D {
 public:
  // A reader of the mode-shape file of the project at `projectPath`: the
  // file the result commands test for, the result stem followed by
  // ".showMode" (the solver's own name for it, the project path less its
  // last three characters followed by "showMode", when only that exists).
  // Shows " v3dEigenFile fail " when the file does not open.
  explicit ReadModeShape3D(const std::string& projectPath);
  virtual ~ReadModeShape3D();
  ReadModeShape3D(const ReadModeShape3D&) = delete;
  ReadModeShape3D& operator=(const ReadModeShape3D&) = delete;

  // Value of dof d (1 to 6) of node k in mode m, and the period of mode m.
  // A value the file does not hold (or an argument out of range) gives 0
  // and sets LastReadFailed.
  double ReadModeValue(int m, int d, int k);
  double ReadPeriod(int m);
  bool LastReadFailed() const { return lastReadFailed; }
  // M, 0 for a reader that is not usable.
  int GetModeCount() const { return usable ? modeCount : 0; }

  // Every prime node, then every secondary node: amplified displacement d
  // := value d of the current mode times `scale`; displaced position :=
  // position plus the amplified translations. False, writing nothing, for a
  // mode outside 1 to M, a short read or a model changed since the reader
  // was made.
  bool ComputeNodePositions();
  // ComputeNodePositions, then the curve of every beam, column and brace.
  bool ComputeModeShape();

  bool IsUsable() const { return usable; }
  // The solver's name of the file (from the project path) and the name
  // messages show (the one tested for).
  const std::string& FilePath() const { return filePath; }
  const std::string& FileName() const { return fileName; }

  // Factor of the mode values.
  double scale = 20;
  // The mode shown, from 1.
  int mode = 1;

 private:
  std::int64_t ValueOffset(int m, int d, int k) const;
  bool ReadDouble(std::int64_t offset, double& value) const;

  std::string filePath;
  std::string fileName;
  ResultFile file;
  NodeDB* nodeDB;
  ElementDB* elementDB;
  // M as read, and N when the reader was made.
  std::int32_t modeCount = 0;
  int nodeCount;
  bool usable = false;
  bool lastReadFailed = false;
};
