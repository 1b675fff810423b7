#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include "support/FileSizeLimit.h"
#include "support/TestFiles.h"

// Runs kelmir-roundtrip IN OUT (an Open, then a Save, as the program does
// them) in `folder`; gives its exit and what it printed.
inline ChildOutcome RunRoundTripTool(const std::filesystem::path& folder, const std::string& in,
                                     const std::string& out) {
  return RunProgramUnderFileSizeLimit(std::numeric_limits<std::uint64_t>::max(), folder.string(),
                                      {KELMIR_ROUNDTRIP_TOOL, in, out});
}

// Tests that open and save files with kelmir-roundtrip in a fresh folder of
// their own (`dir`), named after `prefix`.
class RoundTripToolTest : public ::testing::Test {
 protected:
  explicit RoundTripToolTest(const char* prefix) : prefix(prefix) {}
  void SetUp() override { dir = MakeTempFolder(prefix); }
  void TearDown() override { RemoveTempFolder(dir); }
  // kelmir-roundtrip IN OUT in the test folder, which must end normally:
  // what it said.
  std::string RoundTrip(const std::string& in, const std::string& out) {
    const ChildOutcome child = RunRoundTripTool(dir, in, out);
    EXPECT_TRUE(child.exitedNormally);
    EXPECT_EQ(child.exitCode, 0) << child.text;
    return child.text;
  }
  // The question a save asks before it replaces the file read incompletely,
  // as the tool prints it.
  static constexpr const char* kAskedBeforeReplacing =
      "kelmir-roundtrip: [Please note!] The model was read incompletely. Saving replaces the file with what was "
      "read. -> OK";
  // kelmir-roundtrip NAME NAME on a copy of `in` named `name`: the save that
  // replaces the file read. What it said.
  std::string SaveInPlace(const std::string& in, const std::string& name) {
    std::filesystem::copy_file(dir / in, dir / name, std::filesystem::copy_options::overwrite_existing);
    return RoundTrip(name, name);
  }
  std::filesystem::path dir;

 private:
  const char* prefix;
};
