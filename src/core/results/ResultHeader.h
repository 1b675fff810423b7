#pragma once

#include <cstdint>
#include <string>

// The four counts of the binary header file (stem + ".ZEMLOR"), each a
// little-endian 32-bit integer: node output steps, element output steps,
// energy rows and force-group rows.
struct ResultHeader {
  std::int32_t nodeSteps = 0;
  std::int32_t elementSteps = 0;
  std::int32_t energyRows = 0;
  std::int32_t groupRows = 0;
};

// Reads the first `count` (1 to 4) values of the header file of `stem` into
// `header`; the others keep theirs, since a command reads only what it
// needs. A missing file tells the user "<name>  does not exist!", a file too
// short for the values asked "<name>  is incomplete!"; both give false and
// change nothing.
bool ReadResultHeader(const std::string& stem, int count, ResultHeader& header);
