/*
 * Finds the header file of a stem, reads the leading values in one go and decodes them into the
 * caller's structure.
 */
#include "results/ResultHeader.h"

#include <algorithm>

#include "results/ResultFile.h"
#include "results/ResultFileNames.h"
#include "util/UserPort.h"

bool ReadResultHeader(const std::string& stem, int count, ResultHeader& header) {
  // Keeps the read within the 16 bytes and the loop within the four fields.
  count = std::clamp(count, 1, 4);
  const std::string name = HeaderFileName(stem);
  const std::string path = FindResultFile(name);
  ResultFile file;
  if (path.empty() || !file.Open(path)) {
    UserPort::Current().Notify(DoesNotExistMessage(name));
    return false;
  }
  unsigned char bytes[16];
  // All bytes are in before a field is assigned, so a short file changes nothing.
  if (!file.ReadAt(0, bytes, static_cast<std::size_t>(4 * count))) {
    UserPort::Current().Notify(IsIncompleteMessage(name));
    return false;
  }
  std::int32_t* fields[] = {&header.nodeSteps, &header.elementSteps, &header.energyRows,
                            &header.groupRows};
  for (int i = 0; i < count; ++i) *fields[i] = LittleEndianInt32(bytes + 4 * i);
  return true;
}
