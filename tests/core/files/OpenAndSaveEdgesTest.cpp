// Opening and saving with kelmir-roundtrip, as Open and Save do them: what
// an Open leaves without its parts is named in its report, what is no
// regular file or too big for the memory is refused with a word, and saves
// of one file that run side by side all succeed.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "editing/FileReplacement.h"
#include "support/FileSizeLimit.h"
#include "support/MemoryLimit.h"
#include "support/RoundTripTool.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

class OpenAndSaveEdgesTest : public RoundTripToolTest {
 protected:
  OpenAndSaveEdgesTest() : RoundTripToolTest("kelmir_open_save_edges") {}

  // kelmir-roundtrip IN OUT in the test folder under `limits`; a tool that
  // waits for ever is ended after 20 seconds.
  ChildOutcome Run(const std::string& in, const std::string& out, ProgramLimits limits = {}) {
    if (limits.seconds == 0) limits.seconds = 20;
    return RunProgramWithLimits(limits, dir.string(), {KELMIR_ROUNDTRIP_TOOL, in, out});
  }
};

// A portal of two columns and a beam, whose element lines come before the
// section lines, as a saved file has them.
const char* const kPortalHead =
    "VORTAN\n"
    "Portal\n"
    "kN\n"
    "m\n"
    "Node  N1  0  0  0\n"
    "Node  N2  6  0  0\n"
    "Node  N3  0  3  0\n"
    "Node  N4  6  3  0\n"
    "DOF  N1  -1 -1 -1 -1 -1 -1\n"
    "DOF  N2  -1 -1 -1 -1 -1 -1\n";
const char* const kPortalSections =
    "% MATERIAL DATA %\n"
    "Material  Elastic  M1  2e+08  0.3\n"
    "% SECTION DATA %\n"
    "Section  BCSection  COL  M1  0  0.02 1 1 1 1 1\n"
    "Section  BCSection  BM  M1  0  0.01 1 1 1 1 1\n";

std::string Elements(const std::string& columnSection, const std::string& beamSection) {
  return "Element  BeamColumn   C1 N1 N3 " + columnSection + " 0 0 0  0 0 0  0  0 \n" +
         "Element  BeamColumn   C2 N2 N4 " + columnSection + " 0 0 0  0 0 0  0  0 \n" +
         "Element  BeamColumn   B1 N3 N4 " + beamSection + " 0 0 0  0 0 0  0  0 \n";
}

void MakeSparseFile(const fs::path& path, std::uint64_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);
  ::close(fd);
}

}  // namespace

// Elements that name a section the file does not define, or that a file cut
// before its section lines leaves without one: the Open names them (the
// first ten and the count), and they are saved without a section, as
// before. An element saved without a section ("Undefined!") is no loss.
TEST_F(OpenAndSaveEdgesTest, OpenNamesTheElementsWhoseSectionIsMissing) {
  std::string many = kPortalHead;
  for (int k = 1; k <= 12; ++k)
    many += "Element  BeamColumn   E" + std::to_string(k) + " N1 N3 GONE 0 0 0  0 0 0  0  0 \n";
  // Each line is named, whatever the line before it named.
  std::string alternating = kPortalHead;
  for (int k = 1; k <= 4; ++k)
    alternating += "Element  BeamColumn   E" + std::to_string(k) + " N1 N3 " + (k % 2 ? "COL" : "GONE") +
                   " 0 0 0  0 0 0  0  0 \n";
  const struct {
    const char* name;
    std::string text;
    std::string told;  // empty: nothing is told
  } cases[] = {
      {"whole", kPortalHead + Elements("COL", "BM") + kPortalSections + "STOP\n", ""},
      {"without section", kPortalHead + Elements("COL", "Undefined!") + kPortalSections + "STOP\n", ""},
      {"missing section", kPortalHead + Elements("COL", "GIRDER") + kPortalSections + "STOP\n",
       "\n1 element naming a section that does not exist (saved without a section): B1 (line 13: \"GIRDER\")\n"},
      {"cut before the sections", kPortalHead + Elements("COL", "BM") + "% MATERIAL DATA %\nMateri",
       "\n1 line whose first word is no keyword this program reads (not read):\n  line 15: Materi\n"
       "3 elements naming sections that do not exist (saved without a section): C1 (line 11: \"COL\"), C2 (line 12: "
       "\"COL\"), B1 (line 13: \"BM\")\n"},
      {"truss", std::string(kPortalHead) + "Element  Truss   T1 N1 N4 M1 0.01  0 0  0 0 0  0  \n" +
                    "GUI_Element  Truss   T1 N1 N4 ROD  0 0  0 0 0  0  \n" + kPortalSections + "STOP\n",
       "\n1 element naming a section that does not exist (saved without a section): T1 (line 12: \"ROD\")\n"},
      {"alternating", alternating + kPortalSections + "STOP\n",
       "\n2 elements naming sections that do not exist (saved without a section): E2 (line 12: \"GONE\"), E4 (line "
       "14: \"GONE\")\n"},
      {"twelve", many + kPortalSections + "STOP\n",
       "\n12 elements naming sections that do not exist (saved without a section); the first 10: E1 (line 11: "
       "\"GONE\"), E2 (line 12: \"GONE\"), E3 (line 13: \"GONE\"), E4 (line 14: \"GONE\"), E5 (line 15: \"GONE\"), "
       "E6 (line 16: \"GONE\"), E7 (line 17: \"GONE\"), E8 (line 18: \"GONE\"), E9 (line 19: \"GONE\"), E10 (line 20: "
       "\"GONE\")\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Spit(dir / "portal.ipt", c.text);
    const std::string said = RoundTrip("portal.ipt", "saved.ipt");
    if (c.told.empty()) {
      EXPECT_EQ(said.find("section"), std::string::npos) << said;
      continue;
    }
    EXPECT_NE(said.find("kelmir-roundtrip: Some records of this file were not read into the model or are not kept "
                        "when it is saved:" + c.told),
              std::string::npos)
        << said;
    // Saved as it always was: without a section.
    EXPECT_NE(Slurp(dir / "saved.ipt").find(" Undefined!"), std::string::npos);
  }
}

// A SAP2000 material the import skips (a concrete line with FC, FY and FYS)
// leaves the sections that name it without a material ("0" in the solver
// file): the report names them, the first ten and the count, beside the
// skipped line.
TEST_F(OpenAndSaveEdgesTest, ImportNamesTheSectionsLeftWithoutAMaterial) {
  std::string sections;
  for (int k = 1; k <= 12; ++k) sections += "  NAME=C" + std::to_string(k) + "  MAT=CONC  SH=R  T=0.5,0.3\n";
  const struct {
    const char* name;
    std::string frameSections;
    std::string told;
  } cases[] = {
      {"one", "  NAME=C1  MAT=CONC  SH=R  T=0.5,0.3\n  NAME=S1  MAT=STEEL  SH=R  T=0.5,0.3\n",
       "\n1 section is left without a material: C1\n"},
      {"twelve", sections,
       "\n12 sections are left without a material; the first 10: C1, C2, C3, C4, C5, C6, C7, C8, C9, C10\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Spit(dir / "frame.s2k",
         "SYSTEM\n  DOF=UX,UY,UZ  LENGTH=M  FORCE=KN\n\n"
         "JOINT\n  1  X=0  Y=0  Z=0\n  2  X=0  Y=0  Z=3\n\n"
         "MATERIAL\n"
         "  NAME=STEEL  IDES=S  M=7.8  W=77\n    T=0  E=2.0E+08  U=.3  A=1.2E-05  FY=240000\n"
         "  NAME=CONC  IDES=C  M=2.4  W=24\n    T=0  E=2.5E+07  U=.2  A=9.9E-06  FC=28000  FY=420000  FYS=420000\n\n"
         "FRAME SECTION\n" +
             c.frameSections + "\nFRAME\n  1  J=1,2  SEC=C1\n\nEND\n");
    const std::string said = RoundTrip("frame.s2k", "saved.ipt");
    EXPECT_NE(said.find("1 line of the file was skipped:\n  line 11 (MATERIAL): NAME=CONC: its property line is "
                        "neither T= E= U= A= (elastic) nor T= E= U= A= FY= (bilinear)" +
                        c.told),
              std::string::npos)
        << said;
  }
}

// Open refuses what is not a regular file, as Save does: a pipe (which
// would wait for a writer for ever) and a folder are not read.
TEST_F(OpenAndSaveEdgesTest, OpenRefusesAPipeAndAFolder) {
  ASSERT_EQ(::mkfifo((dir / "pipe.ipt").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo((dir / "pipe.s2k").c_str(), 0644), 0);
  fs::create_directory(dir / "folder.ipt");
  for (const char* name : {"pipe.ipt", "pipe.s2k", "folder.ipt"}) {
    SCOPED_TRACE(name);
    const ChildOutcome child = Run(name, "out.ipt");
    EXPECT_TRUE(child.exitedNormally) << "signal " << child.signal;
    EXPECT_EQ(child.exitCode, 1) << child.text;
    EXPECT_EQ(child.text, "kelmir-roundtrip: Cannot open the file " + std::string(name) +
                              ": it is not a regular file\nkelmir-roundtrip: Cannot read the file " + name + "\n");
    EXPECT_FALSE(fs::exists(dir / "out.ipt"));
    EXPECT_FALSE(fs::exists(dir / (std::string(name) + "_echo")));
  }
}

// A file bigger than the memory the tool may have: the tool says the file is
// too big to open and ends as for a file it cannot read, instead of
// aborting. A project file of 4 GB or more is too big whatever the memory.
// (The files are sparse: they take no room on the disk.)
TEST_F(OpenAndSaveEdgesTest, AFileBiggerThanTheMemoryIsTooBigToOpen) {
  const std::uint64_t gigabyte = std::uint64_t{1} << 30;
  const struct {
    const char* name;
    std::uint64_t size;
    std::uint64_t memory;  // the address space the tool may use
    std::string told;
  } cases[] = {
      {"huge.ipt", 3 * gigabyte, gigabyte, "is too big to open: there is not enough memory to read it."},
      {"huge.s2k", 3 * gigabyte, gigabyte, "is too big to open: there is not enough memory to read it."},
      {"beyond.ipt", 5 * gigabyte, UINT64_MAX, "is too big to open."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (kSanitizerBuild && c.memory != UINT64_MAX) continue;  // its shadow memory does not fit under the limit
    MakeSparseFile(dir / c.name, c.size);
    ProgramLimits limits;
    limits.addressSpace = c.memory;
    const ChildOutcome child = Run(c.name, "out.ipt", limits);
    EXPECT_TRUE(child.exitedNormally) << "signal " << child.signal << "\n" << child.text;
    EXPECT_EQ(child.exitCode, 1) << child.text;
    EXPECT_EQ(child.text, "kelmir-roundtrip: The file " + std::string(c.name) + " " + c.told +
                              "\nkelmir-roundtrip: Cannot read the file " + c.name + "\n");
    EXPECT_FALSE(fs::exists(dir / "out.ipt"));
    EXPECT_FALSE(HasTemporaryFile(dir));
    fs::remove(dir / c.name);
  }
}

// Four processes saving one file over and over at the same time: every save
// succeeds (one save's tidying of stale temporary files never takes away
// another's), and the file is always one whole save.
TEST_F(OpenAndSaveEdgesTest, FourToolsSavingOneFileAtOnceAllSucceed) {
  fs::copy_file(fs::path(KELMIR_FILES_TEST_DATA) / "every_record_saved.ipt", dir / "model.ipt");
  constexpr int kWriters = 4;
  constexpr int kSaves = 40;
  std::vector<pid_t> writers;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int failures = 0;
      for (int k = 0; k < kSaves; ++k) {
        const pid_t tool = ::fork();
        if (tool == 0) {
          const int null = ::open("/dev/null", O_WRONLY);
          ::dup2(null, STDERR_FILENO);
          if (::chdir(dir.c_str()) != 0) ::_exit(126);
          ::execl(KELMIR_ROUNDTRIP_TOOL, KELMIR_ROUNDTRIP_TOOL, "model.ipt", "shared.ipt", static_cast<char*>(nullptr));
          ::_exit(127);
        }
        int status = 0;
        while (::waitpid(tool, &status, 0) < 0) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failures;
      }
      ::_exit(failures > 125 ? 125 : failures);
    }
    writers.push_back(pid);
  }
  int failures = 0;
  for (const pid_t pid : writers) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    failures += WIFEXITED(status) ? WEXITSTATUS(status) : kSaves;
  }
  EXPECT_EQ(failures, 0) << "of " << kWriters * kSaves << " saves";
  const std::string shared = Slurp(dir / "shared.ipt");
  RoundTrip("model.ipt", "shared.ipt");
  EXPECT_EQ(shared, Slurp(dir / "shared.ipt"));
  EXPECT_FALSE(HasTemporaryFile(dir));
}

// A save tidies only the stale temporary files of its own file, also where
// two names start with the same 32 bytes: another file's are left for its
// own saves.
TEST_F(OpenAndSaveEdgesTest, ASaveLeavesTheTemporaryFilesOfANameThatStartsAlike) {
  Spit(dir / "plain.ipt", std::string(kPortalHead) + Elements("COL", "BM") + kPortalSections + "STOP\n");
  const std::string mine = "frame_of_the_north_wing_revision_1.ipt";
  const std::string sibling = "frame_of_the_north_wing_revision_2.ipt";
  // A save killed part way: its process ends while it writes.
  auto killedSave = [&](const std::string& name) {
    const ChildOutcome child = RunUnderFileSizeLimit(UINT64_MAX, [&] {
      // Never finished: the process ends with the replacement under way.
      auto* replacement = new FileReplacement((dir / name).string());
      replacement->Stream() << "half of it" << std::flush;
      return replacement->TemporaryPath();
    });
    EXPECT_TRUE(fs::exists(child.text)) << child.text;
    return fs::path(child.text);
  };
  const fs::path stale = killedSave(mine);
  const fs::path siblings = killedSave(sibling);
  RoundTrip("plain.ipt", mine);
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(siblings));
}
