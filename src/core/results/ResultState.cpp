#include "results/ResultState.h"

#include "model/NodeDB.h"
#include "results/ModelNumbering.h"
#include "results/ResultFileNames.h"

bool ResultState::ReadHeader(const std::string& inputStem, int count) {
  return ReadResultHeader(ResultStem(inputStem), count, header);
}

bool ResultState::AttachNodeHistory(const std::string& inputStem, int budgetKiB) {
  NodeParts.Free();
  if (!ReadHeader(inputStem, 1)) return false;
  const int count = NodeDB::Instance()->GetNodeCount();
  return NodeParts.Attach(ResultStem(inputStem), kNodeHistory, count, header.nodeSteps,
                          StepsPerPart(budgetKiB, count, kNodeHistory.recordBytes),
                          NodeNumbersMatch());
}

void ResultState::FreeResultReaders() {
  modeSwingRunning = deformedPlaybackRunning = hingePlaybackRunning = false;
  NodeParts.Free();
  ++freeCount;
}
