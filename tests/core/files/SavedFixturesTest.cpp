#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "RCProjectBuilder.h"
#include "ReaderTestSupport.h"
#include "files/ProjectFileReader.h"
#include "files/ProjectFileWriter.h"

namespace fs = std::filesystem;

// The saved projects among the fixtures are what the writer makes of models
// built here. Each test builds its model and compares what Save writes with
// the fixture; with KELMIR_REGENERATE_FIXTURES set in the environment it
// writes the fixture instead. The round trip of every fixture
// (RoundTripOfEveryFixture) then reads each one and saves it to its own
// bytes.
class SavedFixturesTest : public ReaderTest {
 protected:
  // What Save writes for the model under the plain name `name` (the name
  // the round trip saves under, so that record paths come out the same).
  static std::string Saved(const std::string& name) {
    std::ostringstream os;
    ProjectFileWriter::Instance()->Write(os, name);
    return os.str();
  }

  static void CheckFixture(const std::string& name) {
    const fs::path fixture = fs::path(KELMIR_FILES_TEST_DATA) / name;
    const std::string written = Saved(name);
    if (std::getenv("KELMIR_REGENERATE_FIXTURES")) {
      std::ofstream out(fixture, std::ios::binary | std::ios::trunc);
      out << written;
      return;
    }
    std::ifstream in(fixture, std::ios::binary);
    ASSERT_TRUE(in) << fixture;
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(written, text.str()) << "regenerate with KELMIR_REGENERATE_FIXTURES=1";
  }
};

// Every record kind of the hand-written project, as Save writes it.
TEST_F(SavedFixturesTest, EveryRecordKind) {
  const fs::path copy = folder / "every_record.ipt";
  fs::copy_file(fs::path(KELMIR_FILES_TEST_DATA) / "every_record.ipt", copy);
  const ModelReadOutcome read = ProjectFileReader::Instance()->Read(copy.string());
  ASSERT_TRUE(read.opened);
  ASSERT_TRUE(read.complete);
  CheckFixture("every_record_saved.ipt");
}

// One reinforced-concrete section of every kind with bars, a surface and
// evaluated hinge materials, carried by columns, a beam and a brace.
TEST_F(SavedFixturesTest, EveryReinforcedConcreteKind) {
  BuildEveryKindProject();
  CheckFixture("rc_every_kind_saved.ipt");
}
