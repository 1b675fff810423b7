#include <gtest/gtest.h>

#include <filesystem>

#include "results/ResultFileNames.h"
#include "results/ResultHeader.h"
#include "support/TempFolder.h"
#include "ResultTestSupport.h"

namespace {

TEST(ResultFileNamesTest, OnlyTheFileNameOfTheStemIsUpperCased) {
  EXPECT_EQ(ResultStem("/tmp/work.dir/frame"), "/tmp/work.dir/FRAME");
  EXPECT_EQ(ResultStem("frame-2b"), "FRAME-2B");
  EXPECT_EQ(ResultStem("/tmp/x/\xC3\xA4rz"), "/tmp/x/\xC3\xA4RZ");  // only a to z change
  const std::string stem = ResultStem("/tmp/a/frame");
  EXPECT_EQ(HeaderFileName(stem), "/tmp/a/FRAME.ZEMLOR");
  EXPECT_EQ(HistoryFileName(stem, ".showNode", 1), "/tmp/a/FRAME.showNode1");
  EXPECT_EQ(HistoryFileName(stem, ".showElem", 12), "/tmp/a/FRAME.showElem12");
  EXPECT_EQ(HistoryFileName(stem, ".showNode", 0), "/tmp/a/FRAME.showNode");
  EXPECT_EQ(SectionFileName(stem, 2), "/tmp/a/FRAME.SectionZ");
  // The mode-shape file keeps the project path's case; the last three
  // characters go whatever they are.
  EXPECT_EQ(ModeShapeFileName("/tmp/a/frame.ipt"), "/tmp/a/frame.showMode");
  EXPECT_EQ(ModeShapeFileName("/tmp/a/frame.IPT"), "/tmp/a/frame.showMode");
}

TEST(ResultFileNamesTest, AFileIsFoundByItsExactNameElseByTheSmallestNameEqualWithoutCase) {
  TempFolder folder("kelmir-names");
  const std::string wanted = (folder / "FRAME.ZEMLOR").string();
  EXPECT_EQ(FindResultFile(wanted), "");
  folder.Write("frame.zemlor", "x");
  folder.Write("Frame.Zemlor", "y");
  folder.Write("FRAME.ZEMLORX", "z");
  std::filesystem::create_directory(folder / "FRAME.showNode");
  // Byte-wise smallest of the two case variants: "Frame.Zemlor" < "frame.zemlor".
  EXPECT_EQ(FindResultFile(wanted), (folder / "Frame.Zemlor").string());
  folder.Write("FRAME.ZEMLOR", "w");
  EXPECT_EQ(FindResultFile(wanted), wanted);
  // A folder of that name is no file.
  EXPECT_EQ(FindResultFile((folder / "frame.SHOWNODE").string()), "");
}

class ResultHeaderTest : public ResultTest {};

TEST_F(ResultHeaderTest, AHeaderStoredInLowerCaseIsFoundAndReadValueByValue) {
  auto o = Files();
  o.stem = (folder / "frame").string();  // the solver wrote "frame.ZEMLOR"
  o.nodeSteps = 10, o.elementSteps = 20, o.energyRows = 30, o.groupRows = 40;
  Generate(o);
  std::filesystem::rename(folder / "frame.ZEMLOR", folder / "frame.zemlor");

  ResultHeader header{1, 2, 3, 4};
  ASSERT_TRUE(ReadResultHeader(ResultStem(inputStem), 2, header));
  EXPECT_EQ(header.nodeSteps, 10);
  EXPECT_EQ(header.elementSteps, 20);
  EXPECT_EQ(header.energyRows, 3);  // not asked for: kept
  EXPECT_EQ(header.groupRows, 4);
  ASSERT_TRUE(ReadResultHeader(ResultStem(inputStem), 4, header));
  EXPECT_EQ(header.energyRows, 30);
  EXPECT_EQ(header.groupRows, 40);
  EXPECT_TRUE(user.Notices().empty());
}

TEST_F(ResultHeaderTest, AMissingOrShortHeaderIsReportedWithItsBuiltNameAndChangesNothing) {
  ResultHeader header{1, 2, 3, 4};
  EXPECT_FALSE(ReadResultHeader(ResultStem(inputStem), 1, header));
  ASSERT_EQ(user.Notices().size(), 1u);
  EXPECT_EQ(user.Notices()[0], Name(".ZEMLOR") + "  does not exist!");

  auto o = Files();
  o.nodeSteps = 10;
  o.headerBytes = 4;
  Generate(o);
  ASSERT_TRUE(ReadResultHeader(ResultStem(inputStem), 1, header));
  EXPECT_EQ(header.nodeSteps, 10);
  EXPECT_FALSE(ReadResultHeader(ResultStem(inputStem), 2, header));
  EXPECT_EQ(user.Notices().back(), Name(".ZEMLOR") + "  is incomplete!");
  EXPECT_EQ(header.nodeSteps, 10);
  EXPECT_EQ(header.elementSteps, 2);
}

}  // namespace
