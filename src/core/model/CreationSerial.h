#pragma once

#include <cstdint>

// The next number of a process-wide count that every node, element and load
// area takes when it is made (readers included). Objects made later have
// larger numbers, so ordering by it gives the order of creation: the same on
// every run, unlike ordering by address. The count never restarts, so no two
// objects alive share a number.
std::uint64_t NextCreationSerial();
