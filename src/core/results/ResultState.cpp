/*
 * Carries out the result commands: each turns the project's stem into file names, reads the header
 * values it needs and hands the counts to a reader held in the state. The header is shared, so
 * each command reads it afresh before using a count. The readers last beyond the call that made
 * them.
 */
#include "results/ResultState.h"

#include "model/ElementDB.h"
#include "model/NodeDB.h"
#include "results/ModelNumbering.h"
#include "results/ResultFileNames.h"
#include "util/UserPort.h"

bool ResultState::ReadHeader(const std::string& inputStem, int count) {
  return ReadResultHeader(ResultStem(inputStem), count, header);
}

bool ResultState::AttachNodeHistory(const std::string& inputStem, int budgetKiB) {
  // Freed before anything can fail, so a failed command leaves no parts of an earlier run
  // attached.
  NodeParts.Free();
  if (!ReadHeader(inputStem, 1)) return false;
  const int count = NodeDB::Instance()->GetNodeCount();
  return NodeParts.Attach(ResultStem(inputStem), kNodeHistory, count, header.nodeSteps,
                          StepsPerPart(budgetKiB, count, kNodeHistory.recordBytes),
                          NodeNumbersMatch());
}

bool ResultState::AttachElementHistory(const std::string& inputStem, int budgetKiB) {
  ElementParts.Free();
  // Two values are read because the element steps come second; the node steps are refreshed too.
  if (!ReadHeader(inputStem, 2)) return false;
  const int count = ElementDB::Instance()->GetElementCount();
  return ElementParts.Attach(ResultStem(inputStem), kElementHistory, count, header.elementSteps,
                             StepsPerPart(budgetKiB, count, kElementHistory.recordBytes),
                             ElementNumbersMatch());
}

bool ResultState::OpenModeShape(const std::string& projectPath) {
  const std::string inputStem =
      projectPath.substr(0, projectPath.size() >= 4 ? projectPath.size() - 4 : 0);
  const std::string name = ResultStem(inputStem) + kModeShapeExtension;
  // On a missing file the reader held before stays in place.
  if (FindResultFile(name).empty()) {
    UserPort::Current().Notify(DoesNotExistMessage(name));
    return false;
  }
  ModeShapeReader = std::make_unique<ReadModeShape3D>(projectPath);
  return ModeShapeReader->IsUsable();
}

bool ResultState::ReadEnergy(const std::string& inputStem) {
  // A failed header read then leaves 0 here, not the count of an earlier run.
  header.energyRows = 0;
  if (!ReadHeader(inputStem, 3)) return false;
  const std::string name = ResultStem(inputStem) + kEnergyExtension;
  std::string path = FindResultFile(name);
  // A file that is not there is told as one that does not open.
  if (path.empty()) path = name;
  // A negative count becomes 0; cast directly, -1 would ask for 4294967295 rows.
  const auto rows = header.energyRows < 0 ? 0u : static_cast<std::uint32_t>(header.energyRows);
  EnergyReader = std::make_unique<ReadEnergy3D>(path, rows, name);
  return EnergyReader->IsUsable();
}

bool ResultState::ReadEigenFile(const std::string& inputStem) {
  const std::string name = ResultStem(inputStem) + kEigenExtension;
  const std::string path = FindResultFile(name);
  if (path.empty()) {
    UserPort::Current().Notify(DoesNotExistMessage(name));
    return false;
  }
  EigenReader = std::make_unique<ReadEigen>(path, name);
  return true;
}

void ResultState::FreeResultReaders() {
  modeSwingRunning = deformedPlaybackRunning = hingePlaybackRunning = false;
  ModeShapeReader.reset();
  ElementParts.Free();
  NodeParts.Free();
  // Counted even when no reader was held.
  ++freeCount;
}
