/*
 * Finds the files of a split history, works out how many steps each one holds and accepts them
 * only if every size fits exactly. FindHistoryFiles first collects candidates, then checks them,
 * so a refusal can name the file concerned. Failures reach the user through UserPort and leave the
 * list of parts empty.
 */
#include "results/HistoryParts.h"

#include <climits>
#include <cstdint>

#include "results/ResultFile.h"
#include "results/ResultFileNames.h"
#include "util/UserPort.h"

// For example, 1024 KiB and 100 nodes of 152 bytes give 1048576 / 15200, rounded down to 68 steps.
int StepsPerPart(int budgetKiB, int count, int recordBytes) {
  if (budgetKiB <= 0 || count <= 0 || recordBytes <= 0) return 0;
  const std::int64_t steps = static_cast<std::int64_t>(budgetKiB) * 1024 /
                             (static_cast<std::int64_t>(count) * recordBytes);
  return steps > INT_MAX ? INT_MAX : static_cast<int>(steps);
}

namespace {

// steps * stepBytes, or -1 when it would not fit 64 bits.
std::int64_t ExpectedBytes(std::int64_t steps, std::int64_t stepBytes) {
  if (steps < 0 || stepBytes <= 0) return -1;
  // Dividing the limit first tests for overflow without causing one.
  if (steps > INT64_MAX / stepBytes) return -1;
  return steps * stepBytes;
}

bool Refuse(const std::string& name, std::vector<HistoryPartFile>& parts) {
  const std::string message = DoesNotMatchMessage(name);  // `name` may lie in `parts`
  parts.clear();
  UserPort::Current().Notify(message);
  return false;
}

}  // namespace

bool FindHistoryFiles(const std::string& stem, const HistoryKind& kind, int count, int steps,
                      int stepsPerPart, bool numbersMatch, std::vector<HistoryPartFile>& parts,
                      bool& numbered) {
  parts.clear();
  numbered = true;
  for (int i = 1;; ++i) {
    // A part whose first step lies past the history is not attached.
    const std::int64_t first = static_cast<std::int64_t>(i - 1) * stepsPerPart;
    // Part 1 is looked up whatever the step counts are. With 150 steps at 68 a part, parts start
    // at 0, 68 and 136; a fourth would start at 204, so the search ends.
    if (i > 1 && (stepsPerPart <= 0 || first >= steps)) break;
    const std::string name = HistoryFileName(stem, kind.extension, i);
    const std::string path = FindResultFile(name);
    // A gap ends the search, and later parts are not looked for.
    if (path.empty()) break;
    // The step count stays 0 until the checks below fill it in.
    parts.push_back({path, name, static_cast<int>(first), 0});
  }
  if (parts.empty()) {
    const std::string name = HistoryFileName(stem, kind.extension, 0);
    const std::string path = FindResultFile(name);
    if (path.empty()) {
      UserPort::Current().Notify(DoesNotExistMessage(name));
      return false;
    }
    numbered = false;
    parts.push_back({path, name, 0, steps});
  }

  const std::string& firstName = parts.front().name;
  if (!numbersMatch || count <= 0 || steps < 0) return Refuse(firstName, parts);
  if (numbered && stepsPerPart <= 0) return Refuse(firstName, parts);
  const std::int64_t stepBytes = static_cast<std::int64_t>(count) * kind.recordBytes;
  for (HistoryPartFile& part : parts) {
    if (numbered) {
      const std::int64_t left = static_cast<std::int64_t>(steps) - part.firstStep;
      // The last part takes what remains: 150 - 136 = 14 steps in the example above.
      part.steps = static_cast<int>(left < stepsPerPart ? left : stepsPerPart);
    }
    const std::int64_t expected = ExpectedBytes(part.steps, stepBytes);
    // Both a shorter and a longer file are refused; a part of 0 steps must be 0 bytes long.
    if (expected < 0 || ResultFile::SizeOf(part.path) != expected) return Refuse(part.name, parts);
  }
  return true;
}

void ReportMissingPart(const std::string& stem, const std::string& extension, int index) {
  // List positions count from 0 but file numbers from 1.
  UserPort::Current().Notify(DoesNotExistMessage(HistoryFileName(stem, extension, index + 1)));
}
