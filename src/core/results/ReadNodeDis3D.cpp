#include "results/ReadNodeDis3D.h"

#include <memory>
#include <vector>

#include "model/ElementDB.h"
#include "model/NodeDB.h"
#include "results/ResultFileNames.h"
#include "util/UserPort.h"

namespace {

constexpr int kColumns = 19;
constexpr std::int64_t kRecordBytes = 8 * kColumns;

// The block of one step, shared by every reader: the program reads on one
// thread, and a playback over many parts then holds one buffer, not one
// per part.
std::vector<unsigned char>& StepBuffer() {
  thread_local std::vector<unsigned char> buffer;
  return buffer;
}

// The nodes of the pass under way in visiting order (prime, then
// secondary) with the index of each one's record.
struct PassNodes {
  std::vector<Node*> nodes;
  std::vector<std::uint32_t> records;
};
PassNodes& ThePass() {
  thread_local PassNodes pass;
  return pass;
}

// How many nodes ahead a pass asks for the memory it will touch: node
// objects lie far apart, and waiting for each in turn would cost more than
// the read of the file.
constexpr std::size_t kLookAhead = 16;

// Keeps the file open for one pass and closes it at the end.
class PassFile {
 public:
  PassFile(ResultFile& file, const std::string& path) : file_(file) { open_ = file_.Open(path); }
  ~PassFile() { file_.Close(); }
  bool IsOpen() const { return open_; }

 private:
  ResultFile& file_;
  bool open_;
};

}  // namespace

ReadNodeDis3D::ReadNodeDis3D(const std::string& path, const std::string& name)
    : filePath(path),
      fileName(name.empty() ? path : name),
      nodeDB(NodeDB::Instance()),
      elementDB(ElementDB::Instance()),
      nodeCount(nodeDB->GetNodeCount()) {}

ReadNodeDis3D::~ReadNodeDis3D() = default;

std::int64_t ReadNodeDis3D::BlockOffset(int s) const {
  const std::int64_t index = static_cast<std::int64_t>(s) - FirstStep - 1;
  if (index < 0) return -1;
  return index * nodeCount * kRecordBytes;
}

bool ReadNodeDis3D::ReadValue(int s, int column, int k, double& value) {
  if (column < 0 || column >= kColumns || k < 1 || k > nodeCount) return false;
  const std::int64_t block = BlockOffset(s);
  if (block < 0) return false;
  const std::int64_t offset = block + (static_cast<std::int64_t>(k) - 1) * kRecordBytes + 8 * column;
  unsigned char bytes[8];
  bool read;
  if (file.IsOpen()) {
    read = file.ReadAt(offset, bytes, sizeof bytes);
  } else {
    PassFile once(file, filePath);
    read = once.IsOpen() && file.ReadAt(offset, bytes, sizeof bytes);
  }
  if (!read) return false;
  value = LittleEndianDouble(bytes);
  return true;
}

double ReadNodeDis3D::ReadColumn(int s, int column, int k) {
  double value = 0;
  lastReadFailed = !ReadValue(s, column, k, value);
  return lastReadFailed ? 0.0 : value;
}

double ReadNodeDis3D::ReadDisplacement(int s, int d, int k) {
  return d >= 1 && d <= 6 ? ReadColumn(s, d, k) : ReadColumn(s, -1, k);
}

double ReadNodeDis3D::ReadVelocity(int s, int d, int k) {
  return d >= 1 && d <= 6 ? ReadColumn(s, 6 + d, k) : ReadColumn(s, -1, k);
}

double ReadNodeDis3D::ReadAcceleration(int s, int d, int k) {
  return d >= 1 && d <= 6 ? ReadColumn(s, 12 + d, k) : ReadColumn(s, -1, k);
}

double ReadNodeDis3D::ReadTime(int s) { return ReadColumn(s, 0, 1); }

void ReadNodeDis3D::ReportMismatch() const {
  UserPort::Current().Notify(DoesNotMatchMessage(fileName));
}

const unsigned char* ReadNodeDis3D::ReadStepBlock() {
  // The model must still be the one the file was checked against. The
  // nodes and their records are gathered here, in visiting order, so that
  // the pass that writes walks a plain array and touches each node once.
  PassNodes& pass = ThePass();
  pass.nodes.clear();
  pass.records.clear();
  bool fits = nodeCount > 0 && nodeDB->GetNodeCount() == nodeCount;
  if (fits) {
    pass.nodes.reserve(static_cast<std::size_t>(nodeCount));
    for (Node* n : nodeDB->PrimeNodes()) pass.nodes.push_back(n);
    for (Node* n : nodeDB->SecondaryNodes()) pass.nodes.push_back(n);
    pass.records.resize(pass.nodes.size());
    const std::size_t count = pass.nodes.size();
    for (std::size_t i = 0; i < count && fits; ++i) {
      if (i + kLookAhead < count) __builtin_prefetch(&pass.nodes[i + kLookAhead]->number);
      const int number = pass.nodes[i]->number;
      fits = number >= 1 && number <= nodeCount;
      pass.records[i] = static_cast<std::uint32_t>(number - 1);
    }
  }
  const std::int64_t offset = BlockOffset(step);
  if (!fits || offset < 0) {
    ReportMismatch();
    return nullptr;
  }
  const std::size_t bytes = static_cast<std::size_t>(nodeCount) * kRecordBytes;
  std::vector<unsigned char>& buffer = StepBuffer();
  if (buffer.size() < bytes) buffer.resize(bytes);
  PassFile once(file, filePath);
  if (!once.IsOpen()) {
    UserPort::Current().Notify(DoesNotExistMessage(fileName));
    return nullptr;
  }
  if (!file.ReadAt(offset, buffer.data(), bytes)) {
    ReportMismatch();
    return nullptr;
  }
  return buffer.data();
}

template <class Visit>
void ReadNodeDis3D::VisitNodes(const unsigned char* block, Visit visit) {
  const PassNodes& pass = ThePass();
  const std::size_t count = pass.nodes.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kLookAhead < count) {
      // The line a pass reads and writes of a node ahead: its number,
      // position and results lie together.
      Node* ahead = pass.nodes[i + kLookAhead];
      __builtin_prefetch(&ahead->displacements, 1);
    }
    visit(pass.nodes[i], block + pass.records[i] * kRecordBytes);
  }
}

bool ReadNodeDis3D::StoreNodeResults() {
  const unsigned char* block = ReadStepBlock();
  if (!block) return false;
  const double time = LittleEndianDouble(block);
  VisitNodes(block, [time](Node* n, const unsigned char* record) {
    n->stepResults.clear();
    n->stepResults.reserve(kColumns);
    n->stepResults.push_back(time);
    for (int j = 1; j < kColumns; ++j) n->stepResults.push_back(LittleEndianDouble(record + 8 * j));
  });
  return true;
}

bool ReadNodeDis3D::ComputeNodePositions() {
  const unsigned char* block = ReadStepBlock();
  if (!block) return false;
  const double factor = scale;
  VisitNodes(block, [factor](Node* n, const unsigned char* record) {
    for (int d = 0; d < 6; ++d)
      n->displacements[d] = static_cast<float>(LittleEndianDouble(record + 8 * (d + 1)) * factor);
    n->deformedX = n->X() + n->displacements[0];
    n->deformedY = n->Y() + n->displacements[1];
    n->deformedZ = n->Z() + n->displacements[2];
  });
  return true;
}

bool ReadNodeDis3D::ComputeDeformedShape() {
  if (!ComputeNodePositions()) return false;
  elementDB->CountLineElementsByKind();
  elementDB->ComputeCurves();
  return true;
}
