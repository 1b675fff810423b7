/*
 * Reads whole files from a temporary folder through ReadVORTAN and checks the model they leave in
 * the singletons. One test takes a plain solver frame from the test data and also checks which
 * losses are named. The others write short files of their own and check that what was saved comes
 * back the same: a fiber section kept as a rectangle, and the grid lines made from a single node.
 * Where a test reads twice, the startup state is restored in between, so that nothing from the
 * first read can stand in for the second.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "files/ReadVORTAN.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/GridDB.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/UnitControlCenter.h"
#include "properties/InteractionSurfaceDB.h"
#include "properties/LoadCaseFactory.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/REZFactory.h"
#include "properties/SectionFlyweightFactory.h"
#include "support/ModelFixture.h"
#include "support/ProjectSave.h"
#include "support/TempFolder.h"

namespace {

// A copy of the fixture file in the test's folder, so that its echo log is
// written there.
std::string CopyOfFixture(const std::string& name, const std::filesystem::path& folder) {
  const std::filesystem::path source = std::filesystem::path(KELMIR_FILES_TEST_DATA) / name;
  const std::filesystem::path target = folder / name;
  // Without overwrite_existing, copy_file throws when the target is already there.
  std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing);
  return target.string();
}

}  // namespace

class ReadPlainFileTest : public ModelFixture {
 protected:
  // GoogleTest builds a new fixture object for each test, so each test has its own TempFolder
  // object.
  TempFolder folder{"kelmir_plain"};
};

TEST_F(ReadPlainFileTest, APlainSolverFileWithCarriageReturnsIsReadAndItsLossesNamed) {
  const std::string path = CopyOfFixture("plain_frame.ipt", folder);
  ReadVORTAN reader;
  // Losses do not change the status: the read is complete, and what was left out shows in the
  // session alone.
  EXPECT_EQ(reader.Read(path), ReadStatus::kComplete);
  const SessionState& session = reader.Session();
  EXPECT_EQ(session.title, "Two-bay plain solver frame");
  EXPECT_EQ(session.geometricNL, 2);
  EXPECT_EQ(UnitControlCenter::Instance()->GetForceUnit()->GetName(), "kN");

  EXPECT_EQ(MaterialFlyweightFactory::Instance()->GetMaterialTags(), (std::vector<std::string>{"s1", "c1"}));
  EXPECT_EQ(MaterialFlyweightFactory::Instance()->GetMaterial("s1")->values[3], -2.4e5);
  EXPECT_EQ(InteractionSurfaceDB::Instance()->Count(), 1);
  EXPECT_EQ(REZFactory::Instance()->Count(), 1);
  // FS1 is the fiber section. It stays in the list as its rectangle, although its fibers are among
  // the losses below.
  EXPECT_EQ(SectionFlyweightFactory::Instance()->GetSectionTags(), (std::vector<std::string>{"COL", "BM", "FS1"}));
  // Compares pointers: the section refers to the registered surface itself, not to an equal one.
  EXPECT_EQ(SectionFlyweightFactory::Instance()->GetSection("COL")->GetInteractionSurface(),
            InteractionSurfaceDB::Instance()->GetSurface("W1"));

  NodeDB* nodes = NodeDB::Instance();
  EXPECT_EQ(nodes->GetPrimaryNodes().size(), 5u);  // the line after STOP is not read
  EXPECT_EQ(nodes->FindNode("N1")->dofCodes, (std::array<int, 6>{-1, -1, -1, -1, -1, -1}));
  EXPECT_TRUE(nodes->FindNode("N4")->HasMass());
  EXPECT_EQ(nodes->FindNode("N4")->nodalLoads.at("DL")[1], -10);
  EXPECT_EQ(ConstraintDB::Instance()->GetRegistered("FL1")->MemberCount(), 3);

  // Grid lines from the node coordinates; Z has one value and gets 0 and 10.
  EXPECT_EQ(GridDB::Instance()->Lines(kPlaneX), (std::vector<float>{0, 6, 12}));
  EXPECT_EQ(GridDB::Instance()->Lines(kPlaneStory), (std::vector<float>{0, 3.5f}));
  EXPECT_EQ(GridDB::Instance()->Lines(kPlaneZ), (std::vector<float>{0, 10}));

  EXPECT_TRUE(session.readWithLosses);
  EXPECT_TRUE(session.lostKinds.count("fibers and fiber sections (saved as their rectangle)"));
  EXPECT_TRUE(session.lostKinds.count("materials of kinds this program does not keep"));
  EXPECT_TRUE(std::filesystem::exists(path + "_echo"));
}

// A fiber section saved as its rectangle comes back as that stand-in with
// its factors and colour, so that saving again writes the same records; a
// file saved before reads the same way.
TEST_F(ReadPlainFileTest, AFiberSectionSavedAsItsRectangleReadsBackAsThatRectangle) {
  // The four header lines are the keyword, title, force unit and length unit. The "Section" line
  // is the solver's form of the same FS1 and must not count as a second section or as a loss.
  const std::string saved =
      "VORTAN\nT\nkN\nm\nMaterial  Elastic  s1  2e8\n"
      "GUI_Section FIBER_SECTION FS1 s1 0 0 0 0 0 0 0 0 0 100 100\n"
      "GUI_SECTION_PROPERTY_FACTOR FS1 2 1 1 1 1 1 1 0.5 \n"
      "GUI_SECTION_DISPLAY_COLOR FS1 0.25  0.5  0.75  \n"
      "Section  BCSection03 FS1 s1 0 0 0 0 0 0 0 0 0 20000 8.33333e+06 8.33333e+06 1.40667e+07 166667 166667 "
      "8333.33 4166.67 \n"
      "STOP\n";
  const std::string path = (folder / "saved.ipt").string();
  std::ofstream(path) << saved;
  ReadVORTAN reader;
  EXPECT_EQ(reader.Read(path), ReadStatus::kComplete);
  EXPECT_FALSE(reader.Session().readWithLosses);
  SectionFlyweight* section = SectionFlyweightFactory::Instance()->GetSection("FS1");
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->GetType(), "FIBER_SECTION");
  ASSERT_EQ(section->Factors.size(), 8u);
  // The factors scale the solver record: 100 by 100 is 10000, which the first factor 2 makes
  // 20000, and the last factor 0.5 turns 8333.33 into 4166.67. Lost factors would change those
  // numbers on the next save.
  EXPECT_EQ(section->Factors[0], 2);
  EXPECT_EQ(section->Factors[7], 0.5);
  EXPECT_EQ(section->Color[2], 0.75f);
  EXPECT_EQ(section->GetMaterialMzI(), MaterialFlyweightFactory::Instance()->GetMaterial("s1"));

  std::ostringstream written;
  SectionFlyweightFactory::Instance()->Write(written);
  // The last record is compared up to its second number, 8.33333e+06, which is 100^4 / 12.
  for (const char* record : {"GUI_Section FIBER_SECTION FS1 s1 0 0 0 0 0 0 0 0 0 100 100\n",
                             "GUI_SECTION_PROPERTY_FACTOR FS1 2 1 1 1 1 1 1 0.5 \n",
                             "GUI_SECTION_DISPLAY_COLOR FS1 0.25  0.5  0.75  \n",
                             "Section  BCSection03 FS1 s1 0 0 0 0 0 0 0 0 0 20000 8.33333e+06 "})
    EXPECT_NE(written.str().find(record), std::string::npos) << record << "\n" << written.str();
}

// A direction whose only coordinate lies within the nearness of 0 or 10 does
// not get a second line beside it: the grid keeps no two lines closer than
// the nearness, so that the saved file reads back to the same grid.
TEST_F(ReadPlainFileTest, LinesAddedToASparseDirectionKeepTheirDistance) {
  struct Case {
    const char* x;
    std::vector<float> lines;
  };
  // The cases enclose the nearness: -0.01 still stands in for 0, while 0.02 gets a 0 beside it. At
  // the other end 9.995 stands in for 10. 5 is far from both and gets both.
  for (const Case& c : {Case{"0.005", {0.005f, 10}}, Case{"9.995", {0, 9.995f}}, Case{"-0.01", {-0.01f, 10}},
                        Case{"0.02", {0, 0.02f, 10}}, Case{"5", {0, 5, 10}}}) {
    SCOPED_TRACE(c.x);
    RestoreStartupState();
    const std::string path = (folder / "one_node.ipt").string();
    // The node line gives X and Y alone, so each case has a single X coordinate and no GUI_GRID
    // line to take grid lines from.
    std::ofstream(path) << "VORTAN\nT\nkN\nm\nNode N1 " << c.x << " 4\nSTOP\n";
    {
      ReadVORTAN reader;
      EXPECT_EQ(reader.Read(path), ReadStatus::kComplete);
    }
    EXPECT_EQ(GridDB::Instance()->Lines(kPlaneX), c.lines);
    const std::string saved = SaveProjectText(folder / "saved.ipt");
    // Empties the grid, so that the lines checked next must come from the saved file.
    RestoreStartupState();
    {
      ReadVORTAN reader;
      EXPECT_EQ(reader.Read((folder / "saved.ipt").string()), ReadStatus::kComplete);
    }
    // The floats are compared exactly, so the saved text must carry enough digits to give 0.005f
    // or 9.995f again.
    EXPECT_EQ(GridDB::Instance()->Lines(kPlaneX), c.lines);
    // Equal text shows that a second cycle adds no line: a 0 put beside 0.005 on reading would
    // appear here.
    EXPECT_EQ(SaveProjectText(folder / "saved_again.ipt"), saved);
  }
}
