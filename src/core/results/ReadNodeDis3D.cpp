/*
 * Turns a step number into a place in a node-history file and reads from there either one double
 * or the step's whole block. The plot reads go through ReadColumn, which renews lastReadFailed on
 * each call. StoreNodeResults and ComputeNodePositions go through ReadStepBlock, which matches the
 * nodes with their records and fills a buffer shared by every reader, so a block must be used up
 * before the next one is read. The caller sets step, FirstStep and scale beforehand.
 */
#include "results/ReadNodeDis3D.h"

#include <memory>
#include <vector>

#include "model/ElementDB.h"
#include "model/NodeDB.h"
#include "results/NodePass.h"
#include "results/ResultFileNames.h"
#include "util/PageBuffer.h"
#include "util/UserPort.h"

namespace {

constexpr int kColumns = 19;
constexpr std::int64_t kRecordBytes = 8 * kColumns;

// The block of one step, shared by every reader: the program reads on one
// thread, and a playback over many parts then holds one buffer, not one
// per part.
PageBuffer& StepBuffer() {
  // A pointer into this buffer is good only until the next step is read, by whichever reader.
  thread_local PageBuffer buffer;
  return buffer;
}


}  // namespace

ReadNodeDis3D::ReadNodeDis3D(const std::string& path, const std::string& name)
    : filePath(path),
      fileName(name.empty() ? path : name),
      nodeDB(NodeDB::Instance()),
      elementDB(ElementDB::Instance()),
      nodeCount(nodeDB->GetNodeCount()) {}

ReadNodeDis3D::~ReadNodeDis3D() = default;

std::int64_t ReadNodeDis3D::BlockOffset(int s) const {
  return StepBlockOffset(s, FirstStep, nodeCount, kRecordBytes);
}

bool ReadNodeDis3D::ReadValue(int s, int column, int k, double& value) {
  // Column -1 also ends here; the callers pass it for a degree of freedom out of range.
  if (column < 0 || column >= kColumns || k < 1 || k > nodeCount) return false;
  const std::int64_t block = BlockOffset(s);
  if (block < 0) return false;
  // Node 3, column 7 lies 2 * 152 + 8 * 7 = 360 bytes into the step's block.
  return ReadResultDouble(file, filePath,
                          block + (static_cast<std::int64_t>(k) - 1) * kRecordBytes + 8 * column, value);
}

double ReadNodeDis3D::ReadColumn(int s, int column, int k) {
  double value = 0;
  lastReadFailed = !ReadValue(s, column, k, value);
  return lastReadFailed ? 0.0 : value;
}

double ReadNodeDis3D::ReadDisplacement(int s, int d, int k) {
  // Without the range test, d = 7 would quietly give a velocity; column -1 makes it fail and sets
  // lastReadFailed.
  return d >= 1 && d <= 6 ? ReadColumn(s, d, k) : ReadColumn(s, -1, k);
}

double ReadNodeDis3D::ReadVelocity(int s, int d, int k) {
  return d >= 1 && d <= 6 ? ReadColumn(s, 6 + d, k) : ReadColumn(s, -1, k);
}

double ReadNodeDis3D::ReadAcceleration(int s, int d, int k) {
  // Acceleration takes the last six columns, 13 to 18: d = 2 reads column 14.
  return d >= 1 && d <= 6 ? ReadColumn(s, 12 + d, k) : ReadColumn(s, -1, k);
}

double ReadNodeDis3D::ReadTime(int s) { return ReadColumn(s, 0, 1); }

void ReadNodeDis3D::ReportMismatch() const {
  UserPort::Current().Notify(DoesNotMatchMessage(fileName));
}

const unsigned char* ReadNodeDis3D::ReadStepBlock() {
  // The model must still be the one the file was checked against.
  const bool fits = GatherNodePass(TheNodePass(), nodeCount);
  const std::int64_t offset = BlockOffset(step);
  if (!fits || offset < 0) {
    ReportMismatch();
    return nullptr;
  }
  const std::size_t bytes = static_cast<std::size_t>(nodeCount) * kRecordBytes;
  unsigned char* buffer = StepBuffer().Reserve(bytes);
  ResultFilePass once(file, filePath);
  if (!once.IsOpen()) {
    UserPort::Current().Notify(DoesNotExistMessage(fileName));
    return nullptr;
  }
  if (!file.ReadAt(offset, buffer, bytes)) {
    ReportMismatch();
    return nullptr;
  }
  return buffer;
}

bool ReadNodeDis3D::StoreNodeResults() {
  const unsigned char* block = ReadStepBlock();
  if (!block) return false;
  // The time of the first record is given to every node; column 0 of the other records is not
  // used.
  const double time = LittleEndianDouble(block);
  VisitNodePass(TheNodePass(), block, kRecordBytes, [time](Node* n, const unsigned char* record) {
    std::vector<double>& results = n->stepResults.Writable();
    results.clear();
    results.reserve(kColumns);
    results.push_back(time);
    // Starts at 1 because the time already fills place 0, which keeps each value at the index of
    // its column.
    for (int j = 1; j < kColumns; ++j) results.push_back(LittleEndianDouble(record + 8 * j));
  });
  return true;
}

bool ReadNodeDis3D::ComputeNodePositions() {
  const unsigned char* block = ReadStepBlock();
  if (!block) return false;
  // The displacements start at column 1, behind the time.
  ApplyNodeDisplacements(TheNodePass(), block, kRecordBytes, 1, scale);
  return true;
}

bool ReadNodeDis3D::ComputeDeformedShape() {
  // The curves follow from the displaced nodes, so nothing is rebuilt when the block could not be
  // read.
  if (!ComputeNodePositions()) return false;
  elementDB->CountLineElementsByKind();
  elementDB->ComputeCurves();
  return true;
}
