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
#include "support/TextEdits.h"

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
