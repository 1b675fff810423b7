#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "resultgen/ResultGen.h"
#include "support/TempFolder.h"

// The test writer of result files is the ground truth of the reader tests:
// its layouts are checked here byte by byte, apart from any reader.
namespace {

std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double DoubleAt(const std::string& bytes, std::size_t offset) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes.at(offset + i));
  double d;
  std::memcpy(&d, &v, 8);
  return d;
}

std::int32_t Int32At(const std::string& bytes, std::size_t offset) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes.at(offset + i));
  return static_cast<std::int32_t>(v);
}

TEST(ResultGenTest, BinaryLayoutsAreLittleEndianWithoutPadding) {
  TempFolder folder("kelmir-resultgen");
  resultgen::Options o;
  o.stem = (folder / "FRAME").string();
  o.nodeSteps = 2, o.elementSteps = 3, o.energyRows = 4, o.groupRows = 5;
  o.nodes = 3, o.elements = 2, o.modes = 2;
  std::string error;
  ASSERT_TRUE(resultgen::Generate(o, error)) << error;

  const std::string header = Bytes(folder / "FRAME.ZEMLOR");
  ASSERT_EQ(header.size(), 16u);
  EXPECT_EQ(Int32At(header, 0), 2);
  EXPECT_EQ(Int32At(header, 12), 5);

  const std::string nodes = Bytes(folder / "FRAME.showNode");
  ASSERT_EQ(nodes.size(), 2u * 3 * 152);
  EXPECT_EQ(DoubleAt(nodes, 640), 200000204.0);
  EXPECT_EQ(DoubleAt(nodes, 3 * 152), 1.0);  // column 0 of step 2

  const std::string elements = Bytes(folder / "FRAME.showElem");
  ASSERT_EQ(elements.size(), 3u * 2 * 1600);
  // Column 7 of element 2 at step 3.
  EXPECT_EQ(DoubleAt(elements, 8 * (200 * 2 * 2 + 200 + 7)), 3e9 + 2000 + 7);

  const std::string modes = Bytes(folder / "FRAME.showMode");
  ASSERT_EQ(modes.size(), 4u + 8 * 2 + 8 * 6 * 3 * 2);
  EXPECT_EQ(Int32At(modes, 0), 2);
  EXPECT_EQ(DoubleAt(modes, 4 + 8), 0.5);  // period of mode 2
  // Mode 2, node 3, dof 5.
  EXPECT_EQ(DoubleAt(modes, 4 + 8 * (2 + 6 * 3 * 1 + 6 * 2 + 4)), 2e8 + 30 + 5);
}

TEST(ResultGenTest, OptionsFromTheCommandLineAndFilesLeftOutOrCut) {
  TempFolder folder("kelmir-resultgen");
  resultgen::Options o;
  std::string error;
  ASSERT_TRUE(resultgen::ParseArguments({(folder / "FRAME").string(), "--header", "7,0,2,2", "--nodes",
                                         "2", "--budget", "1", "--both", "--omit", ".showNode2",
                                         "--cut", ".showNode3:8", "--header-bytes", "4", "--text",
                                         "--force-groups", "G1"},
                                        o, error))
      << error;
  ASSERT_TRUE(resultgen::Generate(o, error)) << error;
  EXPECT_EQ(std::filesystem::file_size(folder / "FRAME.ZEMLOR"), 4u);
  EXPECT_EQ(std::filesystem::file_size(folder / "FRAME.showNode1"), 912u);
  EXPECT_FALSE(std::filesystem::exists(folder / "FRAME.showNode2"));
  EXPECT_EQ(std::filesystem::file_size(folder / "FRAME.showNode3"), 304u - 8);
  EXPECT_EQ(std::filesystem::file_size(folder / "FRAME.showNode"), 7u * 304);
  EXPECT_EQ(Bytes(folder / "FRAME.SectionY"),
            "FORCE GROUP HISTORY Y\nTime/Step  Group-G1\n0.5  101\n1  201\n");
  EXPECT_NE(Bytes(folder / "FRAME.EIGEN").find("Alpha  Beta\n0.005  2.5\n"), std::string::npos);

  resultgen::Options notANumber, noStem;
  EXPECT_FALSE(resultgen::ParseArguments({"STEM", "--nodes", "x"}, notANumber, error));
  EXPECT_FALSE(resultgen::ParseArguments({"--nodes", "2"}, noStem, error));
}

}  // namespace
