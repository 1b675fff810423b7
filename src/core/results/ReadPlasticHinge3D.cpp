#include "results/ReadPlasticHinge3D.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/PanelElement.h"
#include "results/ResultFileNames.h"
#include "util/UserPort.h"

namespace {

constexpr int kColumns = 200;
constexpr std::int64_t kRecordBytes = 8 * kColumns;
// Records read with one positioned read: big enough that the calls cost
// nothing next to the copying, small enough to stay in the cache.
constexpr std::int64_t kRecordsPerRead = 1024;

// What an element takes from its record.
enum Need : std::uint8_t {
  kNothing = 0,
  kBeamColumnValues = 1,
  kAxialValue = 2,
  kPanelValue = 4,
  kJointValue = 8,
};

Need NeedOf(const AbsElement* e) {
  switch (e->Kind()) {
    case kBeamColumn: return kBeamColumnValues;
    case kTruss:
    case kDamper: return kAxialValue;
    case kPanel: return kPanelValue;
    case kJoint: return kJointValue;
    default: return kNothing;
  }
}

// Leading values of its record that the record copy gives an element.
int RecordValueCount(const AbsElement* e) {
  switch (e->Kind()) {
    case kTruss: return 20;
    case kBeamColumn: return 165;
    case kDamper: return 29;
    case kPanel: return 59;
    case kJoint: return 20;
    default: return 0;
  }
}
// Values staged of a record: the most that any element needing it takes.
std::size_t StagedRecordValues(std::uint8_t need) {
  if (need & kBeamColumnValues) return 165;
  if (need & kPanelValue) return 59;
  if (need & kAxialValue) return 29;
  if (need & kJointValue) return 20;
  return 0;
}

// Columns of the record that each hinge state reads.
struct StateColumns {
  int beamColumn[8];
  int axial;
  int panel;
  int joint;
};
constexpr StateColumns kStateColumns[5] = {
    {{29, 32, 35, 38, 41, 44, 47, 50}, 19, 12, 19},
    {{53, 57, 61, 65, 69, 73, 77, 81}, 15, 15, 15},
    {{55, 59, 63, 67, 71, 75, 79, 83}, 17, 17, 17},
    {{30, 33, 36, 39, 42, 45, 48, 51}, 4, 13, 4},
    {{31, 34, 37, 40, 43, 46, 49, 52}, 5, 14, 5},
};

// Staged values of one record for a state read: the eight beam-column
// values, then the axial, panel and joint values.
constexpr std::size_t kStateStride = 11;

// The elements of the pass under way in visiting order (beams, columns,
// braces, joints, panels), the index of each one's record, what each record
// is needed for, the bytes read and the values staged before writing. One
// set for every reader: the program reads on one thread.
struct ElementPass {
  std::vector<AbsElement*> elements;
  std::vector<std::uint32_t> records;
  std::vector<std::uint8_t> needs;
  std::vector<unsigned char> buffer;
  std::vector<double> staged;
  std::vector<std::size_t> stagedAt;
};
ElementPass& ThePass() {
  thread_local ElementPass pass;
  return pass;
}


double Finite(double v) { return std::isfinite(v) ? v : 0.0; }

}  // namespace

ReadPlasticHinge3D::ReadPlasticHinge3D(const std::string& path, const std::string& name)
    : filePath(path),
      fileName(name.empty() ? path : name),
      elementDB(ElementDB::Instance()),
      elementCount(elementDB->GetElementCount()) {}

ReadPlasticHinge3D::~ReadPlasticHinge3D() = default;

std::int64_t ReadPlasticHinge3D::BlockOffset(int s) const {
  return StepBlockOffset(s, FirstStep, elementCount, kRecordBytes);
}

double ReadPlasticHinge3D::ReadValue(int a, int s, int c) {
  double value = 0;
  const std::int64_t block = BlockOffset(s);
  lastReadFailed = c < 0 || c >= kColumns || a < 1 || a > elementCount || block < 0 ||
                   !ReadResultDouble(file, filePath,
                                     block + (static_cast<std::int64_t>(a) - 1) * kRecordBytes + 8 * c,
                                     value);
  return lastReadFailed ? 0.0 : value;
}

void ReadPlasticHinge3D::ReportMismatch() const {
  UserPort::Current().Notify(DoesNotMatchMessage(fileName));
}

bool ReadPlasticHinge3D::GatherPass() {
  ElementPass& pass = ThePass();
  pass.elements.clear();
  pass.records.clear();
  bool fits = elementCount > 0 && elementDB->GetElementCount() == elementCount;
  if (fits) {
    pass.elements.reserve(static_cast<std::size_t>(elementCount));
    for (const auto* list : {&elementDB->beams, &elementDB->columns, &elementDB->braces})
      for (LineElement* e : *list) pass.elements.push_back(e);
    for (JointElement* e : elementDB->joints) pass.elements.push_back(e);
    for (PanelElement* e : elementDB->panels) pass.elements.push_back(e);
    pass.needs.assign(static_cast<std::size_t>(elementCount), kNothing);
    pass.records.resize(pass.elements.size());
    for (std::size_t i = 0; i < pass.elements.size() && fits; ++i) {
      const AbsElement* e = pass.elements[i];
      const int number = e->solverNumber;
      fits = number >= 1 && number <= elementCount;
      if (!fits) break;
      pass.records[i] = static_cast<std::uint32_t>(number - 1);
      pass.needs[pass.records[i]] |= NeedOf(e);
    }
  }
  if (!fits || BlockOffset(step) < 0) {
    ReportMismatch();
    return false;
  }
  return true;
}

template <class Extract>
bool ReadPlasticHinge3D::ReadNeededRecords(Extract extract) {
  ElementPass& pass = ThePass();
  const std::int64_t block = BlockOffset(step);
  ResultFilePass once(file, filePath);
  if (!once.IsOpen()) {
    UserPort::Current().Notify(DoesNotExistMessage(fileName));
    return false;
  }
  pass.buffer.resize(static_cast<std::size_t>(kRecordsPerRead * kRecordBytes));
  for (std::int64_t first = 0; first < elementCount; first += kRecordsPerRead) {
    const std::int64_t count = std::min<std::int64_t>(kRecordsPerRead, elementCount - first);
    // Records past the last one needed in a run are not read.
    std::int64_t used = 0;
    for (std::int64_t r = first; r < first + count; ++r)
      if (pass.needs[static_cast<std::size_t>(r)] != kNothing) used = r - first + 1;
    if (used == 0) continue;
    if (!file.ReadAt(block + first * kRecordBytes, pass.buffer.data(),
                     static_cast<std::size_t>(used * kRecordBytes))) {
      ReportMismatch();
      return false;
    }
    for (std::int64_t r = 0; r < used; ++r) {
      const auto record = static_cast<std::size_t>(first + r);
      if (pass.needs[record] != kNothing)
        extract(record, pass.needs[record], pass.buffer.data() + r * kRecordBytes);
    }
  }
  return true;
}

bool ReadPlasticHinge3D::ReadHingeState(int state) {
  if (state < 1 || state > 5) return false;
  elementDB->CountLineElementsByKind();
  elementDB->UpdateElementCounts();
  const StateColumns& columns = kStateColumns[state - 1];
  ElementPass& pass = ThePass();
  if (!GatherPass()) return false;
  pass.staged.resize(pass.needs.size() * kStateStride);
  const bool read = ReadNeededRecords([&](std::size_t record, std::uint8_t need,
                                          const unsigned char* bytes) {
    double* out = pass.staged.data() + record * kStateStride;
    if (need & kBeamColumnValues)
      for (int h = 0; h < 8; ++h) out[h] = LittleEndianDouble(bytes + 8 * columns.beamColumn[h]);
    if (need & kAxialValue) out[8] = LittleEndianDouble(bytes + 8 * columns.axial);
    if (need & kPanelValue) out[9] = LittleEndianDouble(bytes + 8 * columns.panel);
    if (need & kJointValue) out[10] = LittleEndianDouble(bytes + 8 * columns.joint);
  });
  if (!read) return false;

  const float size = StandardSize;
  for (std::size_t i = 0; i < pass.elements.size(); ++i) {
    AbsElement* e = pass.elements[i];
    const double* values = pass.staged.data() + pass.records[i] * kStateStride;
    switch (e->Kind()) {
      case kBeamColumn: {
        auto* line = static_cast<LineElement*>(e);
        line->ClearHingeResults();
        for (int h = 0; h < 8; ++h) line->hingeResults[h + 1] = values[h];
        line->BuildHingeSymbols();
        break;
      }
      case kTruss:
      case kDamper: {
        auto* line = static_cast<LineElement*>(e);
        line->ClearHingeResults();
        // An element of no length has no axial measure to show.
        const double length = line->GetLength();
        line->hingeResults[0] = length > 0.0 ? Finite(values[8] / length) : 0.0;
        line->BuildHingeSymbols();
        break;
      }
      case kJoint: {
        auto* joint = static_cast<JointElement*>(e);
        joint->hingeMarker = static_cast<float>(values[10]);
        joint->AdjustResultMarker(size);
        break;
      }
      case kPanel: {
        auto* panel = static_cast<PanelElement*>(e);
        // A flat panel has no height to divide by.
        const float height = panel->GetHeight();
        panel->hingeMarker =
            height >= 1e-6f ? static_cast<float>(Finite(values[9] / height)) : 0.0f;
        panel->AdjustResultMarker(size);
        break;
      }
      default:
        static_cast<LineElement*>(e)->ClearHingeResults();
        break;
    }
  }
  return true;
}

bool ReadPlasticHinge3D::ReadElementRecords() {
  elementDB->CountLineElementsByKind();
  elementDB->UpdateElementCounts();
  ElementPass& pass = ThePass();
  if (!GatherPass()) return false;
  // Each needed record is staged with as many leading values as the
  // largest count any kind asks of it.
  const std::size_t count = pass.needs.size();
  pass.stagedAt.assign(count + 1, 0);
  for (std::size_t r = 0; r < count; ++r)
    pass.stagedAt[r + 1] = pass.stagedAt[r] + StagedRecordValues(pass.needs[r]);
  pass.staged.resize(pass.stagedAt[count]);
  const bool read = ReadNeededRecords([&](std::size_t record, std::uint8_t,
                                          const unsigned char* bytes) {
    double* out = pass.staged.data() + pass.stagedAt[record];
    const std::size_t values = pass.stagedAt[record + 1] - pass.stagedAt[record];
    for (std::size_t c = 0; c < values; ++c) out[c] = LittleEndianDouble(bytes + 8 * c);
  });
  if (!read) return false;
  for (std::size_t i = 0; i < pass.elements.size(); ++i) {
    AbsElement* e = pass.elements[i];
    const double* values = pass.staged.data() + pass.stagedAt[pass.records[i]];
    e->resultValues.assign(values, values + RecordValueCount(e));
  }
  return true;
}
