#pragma once

#include <vector>

// How a fixture line is changed in the mutants of the project files.
enum class MutantKind {
  kLoneCR,
  kByteOrderMark,
  kNulAfterKeyword,
  kWordsSwapped,
  kDoubled,
  kCut,
  kDeleted,
  kNumber,
  kNameNowhere,
  kDoubledChanged,
  kTwinDeleted,
  kExtraWord,
  kBomBeforeName,
  kTwinEdited,
  kCopiedFurtherOn,
};

// Mutants still neither kept nor named by the reader: the kind, the fixture,
// the lines (counted from 1) and why. Each entry goes once the reader keeps
// the data of those lines or names them in its Open report; the test prints
// every mutant it runs, kept, named and failed, per kind. Written by the test
// itself with KELMIR_MUTANTS_WRITE_LIST=<this file>.
struct StillOpen {
  MutantKind kind;
  const char* fixture;
  std::vector<int> lines;
  const char* why;
};

inline const std::vector<StillOpen>& StillOpenMutants() {
  static const std::vector<StillOpen> list = {
  };
  return list;
}
