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
      {MutantKind::kDoubled, "rc_every_kind_saved.ipt", {1},
       "the record changes, without a word"},
      {MutantKind::kDeleted, "every_record.ipt", {6},
       "records of other lines change, without a word"},
      {MutantKind::kDeleted, "two_bay_frame_saved.ipt", {13, 14, 15, 16},
       "records of other lines change, named only by the kind of loss"},
      {MutantKind::kNumber, "every_record_saved.ipt", {28, 29, 30, 31},
       "records of other lines change, named only by the kind of loss"},
      {MutantKind::kNameNowhere, "plain_elements.ipt", {30},
       "the typed word is not kept, named only by the kind of loss"},
      {MutantKind::kDoubledChanged, "every_record_saved.ipt", {50, 51, 52},
       "records of other lines change, without a word"},
      {MutantKind::kDoubledChanged, "every_record_saved.ipt", {8, 49},
       "the first of two records is lost, without a word"},
      {MutantKind::kDoubledChanged, "plain_elements.ipt", {30},
       "the typed word is not kept, named only by the kind of loss"},
  };
  return list;
}
