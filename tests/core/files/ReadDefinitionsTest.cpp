/*
 * Feeds short model texts to the reader and checks the definitions they leave behind, from units
 * and groups to interaction surfaces, rigid end zones and materials. ReadText is given a whole
 * file with header and STOP, ReadBody the model lines alone. The results are then looked up in
 * singleton databases and factories, in the reader's session record, in the notices held by user
 * and in the echo text. The singletons are shared, so the test that reads twice calls
 * RestoreStartupState in between.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ReaderTestSupport.h"
#include "model/UnitControlCenter.h"
#include "properties/EnergyGpDB.h"
#include "properties/ForceGpDB.h"
#include "properties/HardeningFlyweight.h"
#include "properties/InteractionSurface.h"
#include "properties/InteractionSurfaceDB.h"
#include "properties/MaterialFlyweight.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/REZ.h"
#include "properties/REZFactory.h"

using ReadDefinitionsTest = ReaderTest;

namespace {

MaterialFlyweight* Material(const std::string& tag) { return MaterialFlyweightFactory::Instance()->GetMaterial(tag); }

// Renders a material through its own Write, so that a whole line can be compared, spacing and
// number format included. The pointer is used unchecked and must not be null.
std::string Written(const MaterialFlyweight* m) {
  std::ostringstream os;
  m->Write(os);
  return os.str();
}

}  // namespace

// Valid unit words raise no notice even though the file holds no model record. With two bad words
// the same kind of file raises three, and the vector comparison fixes their order: force, length,
// missing record.
TEST_F(ReadDefinitionsTest, UnitsComeFromTheFirstTwoCommandLines) {
  ReadText("VORTAN\nT\nkN\ncm\nSTOP\n");
  EXPECT_EQ(UnitControlCenter::Instance()->GetForceUnit()->GetName(), "kN");
  EXPECT_EQ(UnitControlCenter::Instance()->GetLengthUnit()->GetName(), "cm");
  EXPECT_TRUE(user.Notices().empty());

  RestoreStartupState();
  user.Reset();
  ReadText("VORTAN\nT\npound\nyard\nSTOP\n");
  // Nothing else is in the file: no model record was read.
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{"Invalid Force Unit", "Invalid Length Unit",
                                                      ReadVORTAN::NoModelRecordNotice(path)}));
  EXPECT_EQ(UnitControlCenter::Instance()->GetForceUnit()->GetName(), "lb");
  EXPECT_EQ(UnitControlCenter::Instance()->GetLengthUnit()->GetName(), "in");
}

TEST_F(ReadDefinitionsTest, TheLastControlDataLineGivesTheCode) {
  ReadBody("ControlData GeometricNL 0\nControlData GeometricNL 2\ncontroldata short\n");
  EXPECT_EQ(reader->Session().geometricNL, 2);
}

TEST_F(ReadDefinitionsTest, GroupsAreReadFromEveryLine) {
  ReadBody("GUI_EnergyGp  EG1  EG2\nGUI_EnergyGp EG3 EG1\nGUI_ForceGp FG1 FG2 FG1\n");
  // EG1 repeats across lines and FG1 within a line; both are stored once, in the order of first
  // appearance.
  EXPECT_EQ(EnergyGpDB::Instance()->GetGroupNames(), (std::vector<std::string>{"EG1", "EG2", "EG3"}));
  EXPECT_EQ(ForceGpDB::Instance()->GetGroupNames(), (std::vector<std::string>{"FG1", "FG2"}));
  EXPECT_EQ(NoticeCount("Duplication"), 1);
  // The echo counts the words read, not the groups kept: FG1, FG2 and FG1 give 3, while the
  // database holds 2.
  EXPECT_NE(Echo().find("[6]ReadForceGpDB()\n----------------------------------------\n  a.Get Force Groups\n"
                        "    [GUI_FORCEGP] = FG1\n    [GUI_FORCEGP] = FG2\n    [GUI_FORCEGP] = FG1\n"
                        "   The Num. of [GUI_FORCEGP] = 3\n"),
            std::string::npos);
}

TEST_F(ReadDefinitionsTest, InteractionSurfacesTakeDefaultsForMissingValues) {
  ReadBody(
      "interactionsurface steel W1 1 0.15 -1 0.15\n"
      "InteractionSurface RC C1 1 2 3 4 5 6 7 8 9 10 99\n"
      "InteractionSurface Composite X1 1 2 3 4\n"
      "InteractionSurface Steel SHORT 1 2 3\n"
      "InteractionSurface Steel W1 9 9 9 9\n");
  InteractionSurfaceDB* db = InteractionSurfaceDB::Instance();
  // W1 and C1 remain. The Composite kind is not stored, SHORT has three values where W1 is
  // accepted with four, and the second W1 does not replace the first.
  ASSERT_EQ(db->Count(), 2);
  // Four values fill ten places: 1 0.15 -1 0.15 is repeated for places five to eight, and the last
  // two become 1.
  EXPECT_EQ(db->GetSurface("W1")->coefficients, (std::array<double, 10>{1, 0.15, -1, 0.15, 1, 0.15, -1, 0.15, 1, 1}));
  EXPECT_STREQ(db->GetSurface("C1")->KindName(), "RC Column Type");
  // The line has eleven numbers; the tenth is the last one kept and 99 is dropped.
  EXPECT_EQ(db->GetSurface("C1")->coefficients[9], 10);
  EXPECT_TRUE(user.Notices().size() == 1);  // only the losses after reading
  // The echo names the values, with the Greek letter in UTF-8; the skipped
  // lines still count in the ordinal.
  const std::string echo = Echo();
  EXPECT_NE(echo.find("    [IS_No] = 1\n    [IS_TAG] = W1\n      [IS_TYPE] = Wide-Flange Steel Type\n"
                      "      [pMA] = 1\n"),
            std::string::npos);
  // The literal is split because a hex escape takes in all the hex digits that follow it: joined,
  // the digit 1 would become part of the escape for B1.
  EXPECT_NE(echo.find("      [\xCE\xB1" "1] = 1\n      [\xCE\xB1" "2] = 1\n"), std::string::npos);
  EXPECT_NE(echo.find("    [IS_No] = 5\n    [IS_TAG] = W1\n"), std::string::npos);
  EXPECT_NE(echo.find("   The Num. of [INTERACTIONSURFACE] = 5\n"), std::string::npos);
}

TEST_F(ReadDefinitionsTest, RigidEndZonesInterleaveTheirEnds) {
  ReadBody(
      "RigidEndZone  R1  0.3  0.5\n"
      "RigidEndZone R2\n"
      "RigidEndZone R3 0.1\n"
      "RigidEndZone R4 0.1 0.4 0.2 0.5 0.3 0.6\n"
      "RigidEndZone R1 9 9\n");
  REZFactory* zones = REZFactory::Instance();
  // R2 has no values and is skipped, and the repeated R1 is refused with a notice, which leaves
  // R1, R3 and R4.
  ASSERT_EQ(zones->Count(), 3);
  // Numbers alternate between the ends: 0.3 is Xi and 0.5 is Xj. Places without a number become 0.
  EXPECT_EQ(zones->GetREZ("R1")->iEnd, (std::array<float, 3>{0.3f, 0, 0}));
  EXPECT_EQ(zones->GetREZ("R1")->jEnd, (std::array<float, 3>{0.5f, 0, 0}));
  EXPECT_EQ(zones->GetREZ("R3")->iEnd, (std::array<float, 3>{0.1f, 0, 0}));
  EXPECT_EQ(zones->GetREZ("R4")->iEnd, (std::array<float, 3>{0.1f, 0.2f, 0.3f}));
  EXPECT_EQ(zones->GetREZ("R4")->jEnd, (std::array<float, 3>{0.4f, 0.5f, 0.6f}));
  EXPECT_EQ(NoticeCount("duplicate!"), 1);
  EXPECT_NE(Echo().find("    [REZ_No] = 1\n    [REZ_TAG] = R1\n      [Xi] = 0.3\n      [Yi] = 0\n      [Zi] = 0\n"
                        "      [Xj] = 0.5\n      [Yj] = 0\n      [Zj] = 0\n----------------------\n\n"),
            std::string::npos);
}

TEST_F(ReadDefinitionsTest, MaterialsTakeTheirDefaults) {
  ReadBody(
      "Material  Bilinear s1 2.04e6 0.02 2400\n"
      "Material Bilinear s2 2.04e6 0.02 2400 1800\n"
      "material ELASTIC c24 2.5e5\n"
      "Material Hardening h1 2e6 2400 -2400 0.1 0.2\n"
      "Material Degrading d1 1 2 3 4 5 6 7 8\n"
      "Material Hardening h2 2e6 2400 -2400 0.1 0.2 0.3 0.4 1 10 1 0 12.7\n"
      "Material TensionOnlyBilinear t1 2e6 0.01 2400\n");
  // The missing fourth value is the third one negated, -2400, and the fifth becomes 0.
  EXPECT_EQ(Written(Material("s1")), "Material  Bilinear s1 2.04e+06 0.02 2400 -2400 0 \n");
  EXPECT_EQ(Material("s2")->values[3], 1800);
  EXPECT_EQ(Material("c24")->GetType(), "Elastic");
  EXPECT_EQ(Material("c24")->values, (std::vector<double>{2.5e5, 0}));
  // Five numbers grow to twelve: 0.1 0.2 is copied into the next two places, then 1, 10, 1, 0 and
  // 10 are filled in.
  EXPECT_EQ(Material("h1")->values, (std::vector<double>{2e6, 2400, -2400, 0.1, 0.2, 0.1, 0.2, 1, 10, 1, 0, 10}));
  EXPECT_EQ(Material("h2")->values[HardeningFlyweight::kSubStepIndex], 12);
  // Eight numbers grow to thirteen: a 0 follows them, then 6 7 8 again, then another 0.
  EXPECT_EQ(Material("d1")->values, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 0, 6, 7, 8, 0}));
  EXPECT_EQ(Material("t1")->values, (std::vector<double>{2e6, 0.01, 2400, 0}));
  ASSERT_NE(Material("s1")->GetLengthUnit(), nullptr);
  EXPECT_EQ(Material("s1")->GetLengthUnit()->GetName(), "m");
  // The one loss: 12.7 sub-steps, read as 12 and named.
  ASSERT_EQ(reader->Session().lostKinds.size(), 1u);
  EXPECT_NE(reader->Session().lostKinds.begin()->find("h2: \"12.7\""), std::string::npos)
      << *reader->Session().lostKinds.begin();
  EXPECT_NE(Echo().find("    [MATERIAL_No] = 3\n    [MATERIAL_TAG] = c24\n      [MATERIAL_TYPE] = Elastic\n"
                        "      [E] = 250000\n      [Nu] = 0\n----------------------\n\n"),
            std::string::npos);
  EXPECT_NE(Echo().find("      [subStep] = 12\n"), std::string::npos);
}

TEST_F(ReadDefinitionsTest, MaterialLinesNeedTheirKindsWordCount) {
  // Nineteen values, one fewer than a Fracture line needs; f2 adds the twentieth. The Buckle and
  // BilinearElastic pairs test their limits in the same way, at 18 and 7 values.
  const std::string twenty(" 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19");
  ReadBody(
      "Material Fracture f1" + twenty + "\n"
      "Material Fracture f2" + twenty + " 20\n"
      "Material Buckle b1 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17\n"
      "Material Buckle b2 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18\n"
      "Material BilinearElastic e1 1 2 3 4 5 6\n"
      "Material BilinearElastic e2 1 2 3 4 5 6 7\n"
      "Material Concrete01 x1 1 2 3\n"
      "Material Elastic GUI_dp0xMat0f_of_E12 100 0\n"
      "Material Elastic gui_DP0XMAT0F_OF_E13 100 0\n"
      "Material Elastic GUI_dp0xMat0f_of_ 100 0\n"
      "Material Elastic A 1 0\n"
      "Material Elastic A 2 0\n"
      "Material Elastic a 3 0\n"
      "Material Elastic\n");
  // A name made of the GUI_dp0xMat0f_of_ prefix, in either letter case, and a further part is left
  // out, while the bare prefix counts as an ordinary tag. Tags themselves are case sensitive, so A
  // and a are two materials.
  EXPECT_EQ(MaterialFlyweightFactory::Instance()->GetMaterialTags(),
            (std::vector<std::string>{"f2", "b2", "e2", "GUI_dp0xMat0f_of_", "A", "a"}));
  EXPECT_EQ(Material("f2")->values.back(), 20);
  EXPECT_EQ(Material("A")->values[0], 1);
  // Both lines of A are echoed; the skipped lines count in the ordinal.
  const std::string echo = Echo();
  EXPECT_NE(echo.find("    [MATERIAL_No] = 11\n    [MATERIAL_TAG] = A\n"), std::string::npos);
  EXPECT_NE(echo.find("    [MATERIAL_No] = 12\n    [MATERIAL_TAG] = A\n      [MATERIAL_TYPE] = Elastic\n      [E] = 2\n"),
            std::string::npos);
  EXPECT_NE(echo.find("   The Num. of [MATERIAL] = 14\n"), std::string::npos);
  EXPECT_TRUE(reader->Session().readWithLosses);
}

TEST_F(ReadDefinitionsTest, TagsThatCannotBeWrittenBackAreLosses) {
  // The angle brackets hold a name with a space together as one word and are not part of the
  // stored tag. The material is kept all the same; the loss is a mark on the session.
  ReadBody("Material Elastic <my steel> 1 0\n");
  ASSERT_NE(Material("my steel"), nullptr);
  EXPECT_TRUE(reader->Session().readWithLosses);
  EXPECT_TRUE(reader->Session().lostKinds.count("materials whose name cannot be written back"));
}

TEST_F(ReadDefinitionsTest, AFileWithoutUnitLinesIsToldSo) {
  ReadText("VORTAN\nT\nSTOP\n");
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{"Invalid Force Unit", "Invalid Length Unit",
                                                      ReadVORTAN::NoModelRecordNotice(path)}));
  // Unit words are taken by position: STOP, the line after T, is read as the force unit, and no
  // line is left for the length unit.
  EXPECT_EQ(reader->Session().forceUnitWord, "STOP");
  EXPECT_EQ(reader->Session().lengthUnitWord, "");
}
