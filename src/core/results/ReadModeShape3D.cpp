/*
 * Checks the mode-shape file once against the model, in the constructor, and then reads periods,
 * single values or one whole mode from the file it keeps open. ValueOffset turns a mode, a degree
 * of freedom and a node into a byte position, for the single reads and the whole-mode read alike.
 * ComputeNodePositions fills a buffer shared by every reader before it applies anything to the
 * nodes, and ComputeModeShape goes on to the curves only when that succeeded.
 */
#include "results/ReadModeShape3D.h"

#include <vector>

#include "model/ElementDB.h"
#include "model/NodeDB.h"
#include "results/ModelNumbering.h"
#include "results/NodePass.h"
#include "results/ResultFileNames.h"
#include "util/UserPort.h"

namespace {

// One node's share of a mode: six doubles with no time in front, which is why the displacements
// are later applied from column 0.
constexpr std::int64_t kModeRecordBytes = 8 * 6;

// The values of one mode, shared by every reader (one thread reads).
std::vector<unsigned char>& ModeBuffer() {
  thread_local std::vector<unsigned char> buffer;
  return buffer;
}

}  // namespace

ReadModeShape3D::ReadModeShape3D(const std::string& projectPath)
    : filePath(ModeShapeFileName(projectPath)),
      fileName(ResultStem(projectPath.substr(0, projectPath.size() >= 4 ? projectPath.size() - 4 : 0)) +
               kModeShapeExtension),
      nodeDB(NodeDB::Instance()),
      elementDB(ElementDB::Instance()),
      nodeCount(nodeDB->GetNodeCount()) {
  std::string path = FindResultFile(fileName);
  if (path.empty()) path = FindResultFile(filePath);
  unsigned char bytes[4];
  if (path.empty() || !file.Open(path)) {
    UserPort::Current().Notify(" v3dEigenFile fail ");
    return;
  }
  // The size must be exactly that of M modes of N nodes, so that every
  // value a computation asks for lies in the file.
  bool fits = file.ReadAt(0, bytes, sizeof bytes) && nodeCount > 0;
  if (fits) {
    modeCount = LittleEndianInt32(bytes);
    // A period and 6 N values per mode: N = 10 gives 8 * 61 = 488 bytes, so a file of three modes
    // must have 4 + 3 * 488 = 1468.
    const std::int64_t perMode = 8 * (1 + 6 * static_cast<std::int64_t>(nodeCount));
    // The division bounds M first, so that the product in the size test cannot overflow.
    fits = modeCount >= 1 && modeCount <= (INT64_MAX - 4) / perMode &&
           file.Size() == 4 + perMode * modeCount && NodeNumbersMatch();
  }
  if (!fits) {
    file.Close();
    modeCount = 0;
    UserPort::Current().Notify(DoesNotMatchMessage(fileName));
    return;
  }
  usable = true;
}

ReadModeShape3D::~ReadModeShape3D() = default;

std::int64_t ReadModeShape3D::ValueOffset(int m, int d, int k) const {
  // All M periods come before the first mode. With M = 3 and N = 10, the first value of mode 2
  // lies at 4 + 8 * (3 + 60) = 508.
  return 4 + 8 * (static_cast<std::int64_t>(modeCount) +
                  6 * static_cast<std::int64_t>(nodeCount) * (m - 1) +
                  6 * (static_cast<std::int64_t>(k) - 1) + (d - 1));
}

bool ReadModeShape3D::ReadDouble(std::int64_t offset, double& value) const {
  unsigned char bytes[8];
  if (!file.ReadAt(offset, bytes, sizeof bytes)) return false;
  value = LittleEndianDouble(bytes);
  return true;
}

double ReadModeShape3D::ReadModeValue(int m, int d, int k) {
  double value = 0;
  // The tests run from left to right, so an offset is computed only from indexes already known to
  // be in range.
  lastReadFailed = !usable || m < 1 || m > modeCount || d < 1 || d > 6 || k < 1 ||
                   k > nodeCount || !ReadDouble(ValueOffset(m, d, k), value);
  return lastReadFailed ? 0.0 : value;
}

double ReadModeShape3D::ReadPeriod(int m) {
  double value = 0;
  lastReadFailed = !usable || m < 1 || m > modeCount || !ReadDouble(4 + 8 * (m - 1), value);
  return lastReadFailed ? 0.0 : value;
}

bool ReadModeShape3D::ComputeNodePositions() {
  if (!usable || mode < 1 || mode > modeCount) return false;
  NodePass& pass = TheNodePass();
  if (!GatherNodePass(pass, nodeCount)) {
    UserPort::Current().Notify(DoesNotMatchMessage(fileName));
    return false;
  }
  const std::size_t bytes = static_cast<std::size_t>(nodeCount) * kModeRecordBytes;
  std::vector<unsigned char>& buffer = ModeBuffer();
  // The buffer grows but never shrinks, so bytes past this mode may be left over from a larger
  // one.
  if (buffer.size() < bytes) buffer.resize(bytes);
  if (!file.ReadAt(ValueOffset(mode, 1, 1), buffer.data(), bytes)) {
    UserPort::Current().Notify(DoesNotMatchMessage(fileName));
    return false;
  }
  ApplyNodeDisplacements(pass, buffer.data(), kModeRecordBytes, 0, scale);
  return true;
}

bool ReadModeShape3D::ComputeModeShape() {
  if (!ComputeNodePositions()) return false;
  elementDB->CountLineElementsByKind();
  elementDB->ComputeCurves();
  return true;
}
