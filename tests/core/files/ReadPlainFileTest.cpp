#include <filesystem>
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
#include "support/TempFolder.h"

namespace {

// A copy of the fixture file in the test's folder, so that its echo log is
// written there.
std::string CopyOfFixture(const std::string& name, const std::filesystem::path& folder) {
  const std::filesystem::path source = std::filesystem::path(KELMIR_FILES_TEST_DATA) / name;
  const std::filesystem::path target = folder / name;
  std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing);
  return target.string();
}

}  // namespace

class ReadPlainFileTest : public ModelFixture {
 protected:
  TempFolder folder{"kelmir_plain"};
};

TEST_F(ReadPlainFileTest, APlainSolverFileWithCarriageReturnsIsReadAndItsLossesNamed) {
  const std::string path = CopyOfFixture("plain_frame.ipt", folder);
  ReadVORTAN reader;
  EXPECT_EQ(reader.Read(path), ReadStatus::kComplete);
  const SessionState& session = reader.Session();
  EXPECT_EQ(session.title, "Two-bay plain solver frame");
  EXPECT_EQ(session.geometricNL, 2);
  EXPECT_EQ(UnitControlCenter::Instance()->GetForceUnit()->GetName(), "kN");

  EXPECT_EQ(MaterialFlyweightFactory::Instance()->GetMaterialTags(), (std::vector<std::string>{"s1", "c1"}));
  EXPECT_EQ(MaterialFlyweightFactory::Instance()->GetMaterial("s1")->values[3], -2.4e5);
  EXPECT_EQ(InteractionSurfaceDB::Instance()->Count(), 1);
  EXPECT_EQ(REZFactory::Instance()->Count(), 1);
  EXPECT_EQ(SectionFlyweightFactory::Instance()->GetSectionTags(), (std::vector<std::string>{"COL", "BM", "FS1"}));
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
