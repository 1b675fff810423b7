// Imports one input as a SAP2000 version 7 file through the reader that the
// Open command takes from ModelFileIO for ".s2k" files, on a user port that
// answers every question. When the import told the user nothing, the model
// is saved as a project with the writer Save takes, read back as Open reads
// it and saved again, twice. Every import's save holds only finite numbers. The second save holds the very lines of the
// first (the first keeps the import's order of sections, which reading a
// project file sorts, so the lines are compared in any order): the solver
// gets the same model from the imported project as from the project read
// back. From the second save on the bytes must stay the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "editing/ModelFileIO.h"
#include "editing/ProjectFiles.h"
#include "files/ProjectFileWriter.h"
#include "files/Sap2000FileReader.h"
#include "FuzzInput.h"
#include "ProjectRoundTrip.h"

namespace {

// The lines of a saved file, sorted.
std::vector<std::string> SortedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzInput project("model.ipt");
  // Made last, so that its user port is the installed one: it hears what
  // both the import and the reading back tell.
  static FuzzInput input("model.s2k");
  static Sap2000FileReader importer;
  static const bool installed =
      (ProjectFileWriter::InstallProjectFileIO(), ModelFileIO::InstallSap2000Reader(&importer), true);
  (void)installed;

  const std::string& path = input.Prepare(data, size);
  if (ChooseModelFileKind(path) != ModelFileKind::Sap2000) __builtin_trap();
  const bool whole = project_round_trip::Open(*ModelFileIO::Sap2000Reader(), path) && input.port.entries.empty();
  // Whatever the import told, its save holds only finite numbers. A save
  // with a line an Open would cut tells the user so: not compared.
  bool overlong = false;
  const std::string first = project_round_trip::Save(path, &overlong);
  input.Finish();
  if (project_round_trip::HoldsNonFiniteNumber(first, std::string_view(reinterpret_cast<const char*>(data), size))) {
    std::fprintf(stderr, "the import saved a number that is not finite:\n%s\n", first.c_str());
    __builtin_trap();
  }
  if (!whole || overlong) return 0;

  // The first save read back as Open reads a project: the user is told
  // nothing, and the second save is the fixed point the check compares.
  const std::string& saved = project.Prepare(reinterpret_cast<const std::uint8_t*>(first.data()), first.size());
  const bool readBack = project_round_trip::Open(*ModelFileIO::ProjectReader(), saved) && input.port.entries.empty();
  if (!readBack) {
    std::fprintf(stderr, "the saved import did not read back whole:\n%s\n", first.c_str());
    for (const auto& entry : input.port.entries) std::fprintf(stderr, "told: %s\n", entry.text.c_str());
    __builtin_trap();
  }
  const std::string second = project_round_trip::Save(saved);
  if (second != first && SortedLines(second) != SortedLines(first)) {
    std::fprintf(stderr, "the saved import read back saves other lines:\nfirst save:\n%s\nsecond save:\n%s\n",
                 first.c_str(), second.c_str());
    __builtin_trap();
  }
  project_round_trip::CheckRoundTrip(project, saved, true, first);
  input.port.Reset();
  return 0;
}
