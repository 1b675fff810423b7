// Saving, reading and reporting on a disk that fills up: each case runs the program's
// own writers in a child process whose files may not grow past a limit, so
// that a real write to a real file fails (EFBIG, as ENOSPC on a full disk).
// The child reports what it saw; the parent checks it and the files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "EditingFixture.h"
#include "core/evaluation/ColumnTestSupport.h"
#include "core/properties/SectionTestSupport.h"
#include "editing/FileReplacement.h"
#include "editing/FileSystem.h"
#include "editing/ModelFileIO.h"
#include "editing/ProjectFiles.h"
#include "editing/ProjectSession.h"
#include "editing/ReportFile.h"
#include "editing/UnitText.h"
#include "files/ModelSession.h"
#include "files/ProjectWriter.h"
#include "files/ReadVORTAN.h"
#include "model/AbsCommand.h"
#include "model/CommandHistoryCenter.h"
#include "support/DiskExcept.h"
#include "support/FileSizeLimit.h"
#include "support/InstalledProjectFileIO.h"
#include "support/TempFolder.h"
#include "support/EveryRecordOpenNotice.h"
#include "support/TestFiles.h"
#include "util/FileOutput.h"

namespace fs = std::filesystem;

namespace {

// Where the limit lies, against the size of the file that would be written.
enum class Limit { kZero, kOneByte, k4KiB, kHalf, kAllButOneByte };

std::uint64_t LimitFor(Limit limit, std::size_t size) {
  switch (limit) {
    case Limit::kZero: return 0;
    case Limit::kOneByte: return 1;
    case Limit::k4KiB: return 4096;
    case Limit::kHalf: return size / 2;
    case Limit::kAllButOneByte: return size - 1;
  }
  return 0;
}

std::string Listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  std::string text;
  for (const std::string& name : names) text += name + " ";
  return text;
}

std::string FileState(const fs::path& file, const std::string& old) {
  if (!fs::exists(file)) return "absent";
  return Slurp(file) == old ? "old" : "changed";
}

// What every save of the fixture tells before it writes: the elements that
// get no solver line.
const std::string kNoSolverLines =
    "The solver does not get everything the model shows:\n"
    "1 joint without a property set (no solver line): J3\n"
    "1 damper without a damper law (no solver line): E9\n"
    "1 load- or displacement-controlled analysis whose cases carry no nodal loads (no solver line; it runs "
    "nodal loads only): A1";

std::string Notices(const RecordingUserPort& user) {
  std::string text;
  for (const std::string& notice : user.Notices()) text += "notice: " + notice + "\n";
  return text;
}

// The whole model as the project writer writes it.
std::string ModelText() {
  std::ostringstream os;
  ProjectWriter::Write(os, ProjectWriter::Mode::kFull, "model.ipt");
  return os.str();
}

class NoEdit : public AbsCommand {
 public:
  void Execute() override {}
  void Unexecute() override {}
};

// A model of every record kind with some thousands of extra nodes, so that
// its file is several times the writing buffer and a limit is met in the
// middle of a writer.
std::string BigModelText() {
  std::string text = Slurp(fs::path(KELMIR_FILES_TEST_DATA) / "every_record_saved.ipt");
  std::string nodes;
  for (int k = 0; k < 8000; ++k)
    nodes += "Node  Extra" + std::to_string(k) + " " + std::to_string(k % 97) + " " +
             std::to_string(k / 97) + " 12.5\n";
  text.insert(text.rfind("STOP"), nodes);
  return text;
}

class SaveUnderFileSizeLimitTest : public EditingFixture {
 protected:
  void SetUp() override {
    EditingFixture::SetUp();
    source = dir.Write("model.ipt", BigModelText());
  }

  // Open: the model is reset and the file read; the unit pair it names
  // becomes the model's.
  ModelReadOutcome Open() {
    session.ResetModel();
    const ModelReadOutcome outcome = ModelFileIO::ProjectReader()->Read(source);
    const SessionState& read = ModelSession::Instance()->state;
    UnitText::Apply(read.forceUnitWord + "-" + read.lengthUnitWord);
    return outcome;
  }

  InstalledProjectFileIO projectFiles;
  TempFolder dir{"kelmir_limit"};
  std::string source;
  ProjectSession session;
};

struct SaveCase {
  const char* name;
  Limit limit;
  bool overOldFile;  // Save over an existing file, or Save as to a new name
};

// Every limit, over an old file and to a new name.
const SaveCase kEveryCase[] = {
    {"ZeroOverOld", Limit::kZero, true},
    {"ZeroNew", Limit::kZero, false},
    {"OneByteOverOld", Limit::kOneByte, true},
    {"OneByteNew", Limit::kOneByte, false},
    {"FourKiBOverOld", Limit::k4KiB, true},
    {"FourKiBNew", Limit::k4KiB, false},
    {"HalfOverOld", Limit::kHalf, true},
    {"HalfNew", Limit::kHalf, false},
    {"AllButOneByteOverOld", Limit::kAllButOneByte, true},
    {"AllButOneByteNew", Limit::kAllButOneByte, false},
};
// Every limit once, over an old file or to a new name.
const SaveCase kEveryLimit[] = {
    {"ZeroOverOld", Limit::kZero, true},
    {"OneByteNew", Limit::kOneByte, false},
    {"FourKiBOverOld", Limit::k4KiB, true},
    {"HalfNew", Limit::kHalf, false},
    {"AllButOneByteOverOld", Limit::kAllButOneByte, true},
};
std::string CaseName(const ::testing::TestParamInfo<SaveCase>& info) { return info.param.name; }

class SaveCaseTest : public SaveUnderFileSizeLimitTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveCaseTest, FailsWithOneNoticeKeepsEverythingAndSucceedsOnceThereIsRoom) {
  const SaveCase& c = GetParam();
  ASSERT_TRUE(Open().complete);
  const fs::path target = dir / "frame.ipt";
  ASSERT_TRUE(SaveProjectFile(target.string(), session));
  const std::string expected = Slurp(target);
  ASSERT_GT(expected.size(), 3u * 64u * 1024u);
  const std::uint64_t limit = LimitFor(c.limit, expected.size());

  const std::string old = "VORTAN\nthe file as it was\nkgf\nm\nSTOP\n";
  if (c.overOldFile)
    Spit(target, old);
  else
    fs::remove(target);
  session.SetProjectPath((dir / "open.ipt").string());
  ModelSession::Instance()->state.readWithLosses = true;
  CommandHistoryCenter* history = CommandHistoryCenter::Instance();
  history->AddCommand(new NoEdit);
  history->AddCommand(new NoEdit);
  const std::string model = ModelText();
  const std::string before = Listing(dir);
  user.Reset();

  const ChildOutcome child = RunUnderFileSizeLimit(limit, [&] {
    std::ostringstream r;
    r << "saved: " << SaveProjectFile(target.string(), session) << "\n" << Notices(user);
    r << "file: " << FileState(target, old) << "\nfolder: " << Listing(dir) << "\n";
    r << "history: " << history->Size() << "\nmarks: " << ModelSession::Instance()->ReadIncompleteOrWithLosses()
      << "\npath: " << session.projectPath << "\nmodel kept: " << (ModelText() == model) << "\n";
    // Room again: the same save goes through.
    LiftFileSizeLimit();
    user.Reset();
    r << "saved again: " << SaveProjectFile(target.string(), session) << "\n" << Notices(user);
    r << "written: " << (Slurp(target) == expected) << "\nfolder: " << Listing(dir) << "\n";
    return r.str();
  });

  EXPECT_TRUE(child.exitedNormally) << "signal " << child.signal;
  EXPECT_EQ(child.exitCode, 0);
  const std::string after = Listing(dir);
  EXPECT_EQ(child.text,
            "saved: 0\n"
            "notice: " + kNoSolverLines + "\n"
            "notice: The project was not saved. Cannot write the file " + target.string() +
                ": File too large\n"
            "file: " + std::string(c.overOldFile ? "old" : "absent") + "\nfolder: " + before + "\n"
            "history: 2\nmarks: 1\npath: " + (dir / "open.ipt").string() + "\nmodel kept: 1\n"
            "saved again: 1\n"
            "notice: " + kNoSolverLines + "\n"
            "written: 1\nfolder: " + after + "\n");
  EXPECT_EQ(after.find(FileReplacement::kTemporarySuffix), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Limits, SaveCaseTest, ::testing::ValuesIn(kEveryCase), CaseName);

// The disk, except that every new file is written to a device that is
// always full.
class FullDisk final : public DiskExcept {
 public:
  std::unique_ptr<std::ostream> Create(const std::string&, const KeptAttributes*, std::string&) override {
    return std::make_unique<FileOutput>("/dev/full");
  }
};

// A full disk is named as such.
TEST_F(SaveUnderFileSizeLimitTest, AFullDiskIsNamedAndTheOldFileStays) {
  ASSERT_TRUE(Open().complete);
  const fs::path target = dir / "frame.ipt";
  Spit(target, "old\n");
  const std::string before = Listing(dir);
  FullDisk full;
  FileSystem::Install(&full);
  user.Reset();
  EXPECT_FALSE(SaveProjectFile(target.string(), session));
  FileSystem::Install(nullptr);
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{kNoSolverLines, "The project was not saved. Cannot write the file " +
                                                                          target.string() + ": No space left on device"}));
  EXPECT_EQ(Slurp(target), "old\n");
  EXPECT_EQ(Listing(dir), before);
}

// The echo log is a log: when it cannot be written the reading goes on, the
// model is read whole and the user is told once.
class EchoCaseTest : public SaveUnderFileSizeLimitTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(EchoCaseTest, ReadingGoesOnAndTheUserIsToldOnce) {
  const SaveCase& c = GetParam();
  ASSERT_TRUE(Open().complete);
  const std::string model = ModelText();
  const fs::path echo = source + "_echo";
  const std::string expectedEcho = Slurp(echo);
  ASSERT_GT(expectedEcho.size(), 0u);
  const std::uint64_t limit = LimitFor(c.limit, expectedEcho.size());
  const std::string old = "the echo of an earlier reading\n";
  if (c.overOldFile)
    Spit(echo, old);
  else
    fs::remove(echo);
  const std::string before = Listing(dir);
  user.Reset();

  const ChildOutcome child = RunUnderFileSizeLimit(limit, [&] {
    std::ostringstream r;
    const ModelReadOutcome outcome = Open();
    r << "read: " << outcome.opened << outcome.complete << "\n" << Notices(user);
    r << "model: " << (ModelText() == model) << "\n";
    r << "echo: " << FileState(echo, old) << "\nfolder: " << Listing(dir) << "\n";
    LiftFileSizeLimit();
    user.Reset();
    Open();
    r << "again: " << Notices(user) << (Slurp(echo) == expectedEcho) << "\n";
    return r.str();
  });

  EXPECT_TRUE(child.exitedNormally) << "signal " << child.signal;
  EXPECT_EQ(child.text, "read: 11\nnotice: " + std::string(ReadVORTAN::kEchoLogNotWritten) +
                            "Cannot write the file " + echo.string() + ": File too large\nnotice: " +
                            kEveryRecordOpenNotice + "\nmodel: 1\necho: " + (c.overOldFile ? "old" : "absent") +
                            "\nfolder: " + before + "\nagain: notice: " + kEveryRecordOpenNotice + "\n1\n");
  EXPECT_EQ(Listing(dir).find(FileReplacement::kTemporarySuffix), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Limits, EchoCaseTest, ::testing::ValuesIn(kEveryLimit), CaseName);

// The round-trip tool fails the way Save does: its write-failure exit code,
// the notice on standard error, the old file whole and no temporary file.
TEST_F(SaveUnderFileSizeLimitTest, TheRoundTripToolFailsCleanly) {
  const std::string old = "VORTAN\nold\nkgf\nm\nSTOP\n";
  for (const std::uint64_t limit : {std::uint64_t{0}, std::uint64_t{4096}, std::uint64_t{200000}}) {
    SCOPED_TRACE(limit);
    Spit(dir / "old.ipt", old);
    const ChildOutcome child =
        RunProgramUnderFileSizeLimit(limit, dir.string(), {KELMIR_ROUNDTRIP_TOOL, "model.ipt", "old.ipt"});
    EXPECT_TRUE(child.exitedNormally) << "signal " << child.signal;
    EXPECT_EQ(child.exitCode, 3) << child.text;
    EXPECT_NE(child.text.find("kelmir-roundtrip: The project was not saved. Cannot write the file old.ipt: "
                              "File too large\n"),
              std::string::npos)
        << child.text;
    EXPECT_EQ(Slurp(dir / "old.ipt"), old);
    EXPECT_EQ(Listing(dir).find(FileReplacement::kTemporarySuffix), std::string::npos) << Listing(dir);
  }
}

// The backup copy that Open makes: a copy that does not fit leaves nothing,
// so that the next Open makes it whole instead of keeping half of it.
TEST_F(SaveUnderFileSizeLimitTest, ABackupCopyThatDoesNotFitLeavesNoFile) {
  const std::string text = Slurp(source);
  for (const std::uint64_t limit : {std::uint64_t{0}, std::uint64_t{text.size() / 2}}) {
    SCOPED_TRACE(limit);
    const std::string before = Listing(dir);
    const ChildOutcome child = RunUnderFileSizeLimit(limit, [&] {
      MakeBackupCopy(source);
      const std::string failed = Listing(dir);
      LiftFileSizeLimit();
      MakeBackupCopy(source);
      return failed + "| " + std::to_string(Slurp(source + "_COPY") == text);
    });
    EXPECT_TRUE(child.exitedNormally) << "signal " << child.signal;
    EXPECT_EQ(child.text, before + "| 1");
    fs::remove(source + "_COPY");
  }
}

// The column evaluation's report: the evaluation goes through, the old
// report stays whole and the user is told once.
class ReportCaseTest : public SectionFixture, public ::testing::WithParamInterface<SaveCase> {
 protected:
  TempFolder dir{"kelmir_report_limit"};
};

TEST_P(ReportCaseTest, TheEvaluationGoesThroughAndTheOldReportStays) {
  const SaveCase& c = GetParam();
  auto section = MakeReportColumn();
  std::ostringstream expectedReport;
  ASSERT_EQ(section->EvaluateColumnHinges(300.0f, 50000.0f, expectedReport), SectionEvaluation::Evaluated);
  ASSERT_TRUE(user.Notices().empty());
  const std::string expected = expectedReport.str();
  const std::uint64_t limit = LimitFor(c.limit, expected.size());
  const fs::path report = dir / kSchoolSectionReport;
  const std::string old = "the report of an earlier evaluation\n";
  if (c.overOldFile) Spit(report, old);
  const std::string before = Listing(dir);

  const ChildOutcome child = RunUnderFileSizeLimit(limit, [&] {
    std::ostringstream r;
    SectionEvaluation result = SectionEvaluation::NotEvaluated;
    const auto evaluate = [&](std::ostream& os) { result = section->EvaluateColumnHinges(300.0f, 50000.0f, os); };
    r << "written: " << WriteReportFile(report.string(), evaluate) << "\n" << Notices(user);
    r << "evaluated: " << (result == SectionEvaluation::Evaluated) << "\n";
    r << "report: " << FileState(report, old) << "\nfolder: " << Listing(dir) << "\n";
    LiftFileSizeLimit();
    user.Reset();
    r << "written again: " << WriteReportFile(report.string(), evaluate) << "\n" << Notices(user);
    r << "whole: " << (Slurp(report) == expected) << "\n";
    return r.str();
  });

  EXPECT_TRUE(child.exitedNormally) << "signal " << child.signal;
  EXPECT_EQ(child.text, "written: 0\nnotice: " + std::string(kReportNotWritten) + "Cannot write the file " +
                            report.string() + ": File too large\nevaluated: 1\nreport: " +
                            (c.overOldFile ? "old" : "absent") + "\nfolder: " + before +
                            "\nwritten again: 1\nwhole: 1\n");
  EXPECT_EQ(Listing(dir).find(FileReplacement::kTemporarySuffix), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Limits, ReportCaseTest, ::testing::ValuesIn(kEveryLimit), CaseName);

// A report that cannot even be created: the evaluation still runs to its end.
TEST_F(SectionFixture, AReportInAFolderThatIsGoneIsSaidOnceAndTheEvaluationRuns) {
  auto section = MakeReportColumn();
  SectionEvaluation result = SectionEvaluation::NotEvaluated;
  EXPECT_FALSE(WriteReportFile("/nonexistent folder/report.txt", [&](std::ostream& os) {
    result = section->EvaluateColumnHinges(300.0f, 50000.0f, os);
  }));
  EXPECT_EQ(result, SectionEvaluation::Evaluated);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{std::string(kReportNotWritten) +
                                                     "Cannot create the file /nonexistent folder/report.txt: "
                                                     "No such file or directory"});
}

}  // namespace
