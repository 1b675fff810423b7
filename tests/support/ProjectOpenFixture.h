#pragma once

// Project files opened as Open opens them and saved as Save saves them,
// for the tests of what an Open reads and reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <sstream>
#include <string>

#include "editing/ModelFileIO.h"
#include "editing/ProjectSession.h"
#include "editing/ToleranceReset.h"
#include "editing/UnitText.h"
#include "files/ModelSession.h"
#include "files/ProjectFileWriter.h"
#include "properties/LoadCaseFactory.h"
#include "support/InstalledProjectFileIO.h"
#include "support/ModelFixture.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

// `text` with the first `from` replaced by `to` (which must be there).
inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The number of the line (from 1) where `at` first stands in `text`.
inline int LineOf(const std::string& text, const std::string& at) {
  const std::size_t where = text.find(at);
  EXPECT_NE(where, std::string::npos) << at;
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(where), '\n'));
}

class ProjectOpenFixture : public ModelFixture {
 protected:
  // `folderPrefix` names the test's own temporary folder.
  explicit ProjectOpenFixture(const std::string& folderPrefix) : folder(folderPrefix) {}

  void SetUp() override {
    ModelFixture::SetUp();
    session.StartUp();
  }

  struct Opened {
    bool complete = false;
    std::string report;  // every notice of the Open, one after the other
    std::string saved;
  };

  // Open as the program opens a project file, then what Save writes.
  Opened OpenAndSave(const std::string& text) {
    session.ResetModel();
    user.Reset();
    const std::string path = folder.Write("model.ipt", text);
    const ModelReadOutcome outcome = ModelFileIO::ProjectReader()->Read(path);
    session.areaLoadMode = LoadCaseFactory::Instance()->areaLoadMode;
    const SessionState& read = ModelSession::Instance()->state;
    UnitText::Apply(read.forceUnitWord + "-" + read.lengthUnitWord);
    ResetTolerances(session);
    Opened opened;
    opened.complete = outcome.complete;
    for (const std::string& notice : user.Notices()) opened.report += notice + "\n";
    std::ostringstream os;
    ProjectFileWriter::Instance()->Write(os, "model.ipt");
    opened.saved = os.str();
    return opened;
  }

  // A fixture project file's text.
  static std::string Fixture(const char* name = "every_record.ipt") {
    return Slurp(std::filesystem::path(KELMIR_FILES_TEST_DATA) / name);
  }

  ProjectSession session;
  InstalledProjectFileIO io;
  TempFolder folder;
};
