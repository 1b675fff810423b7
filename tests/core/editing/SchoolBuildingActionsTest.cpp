/*
 * Covers the school building commands: changing the RC sections of selected elements, restoring
 * the parent sections, and finding and opening the TRASKEL result files. Each command talks to the
 * scripted user of the fixture, so a test queues the answers first and then checks the return
 * value, the recorded messages and the effect. Sections are compared through snapshots taken
 * before the call. Callbacks passed in count or record what the command asks of its surroundings.
 */
#include "editing/SchoolBuildingActions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "ElementAssignmentFixture.h"
#include "core/evaluation/ColumnTestSupport.h"
#include "editing/Selection.h"
#include "evaluation/RCBRICKWALLSection.h"
#include "evaluation/RCSectionFamily.h"
#include "model/ElementDB.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

class SchoolBuildingActionsTest : public ElementAssignmentFixture {
 protected:
  // Puts the section in the shared factory and returns the same pointer with its own type, so a
  // test can build, register and keep it in one line.
  template <class T>
  T* Registered(T* section) {
    SectionFlyweightFactory::Instance()->AddSection(section);
    return section;
  }
  // The section's written form serves as a snapshot: equal texts before and after mean that
  // nothing it writes has changed.
  static std::string Written(const SectionFlyweight* s) {
    std::ostringstream os;
    s->Write(os);
    return os.str();
  }
  Selection selection;
};

TEST_F(SchoolBuildingActionsTest, ElasticTreatsTheSelectedRCSectionsAndLeavesSteelAlone) {
  RCRectangularSection* c1 = Registered(MakeReportColumn("C1").release());
  auto* steel = Registered(new RectSectionFlyweight("S1", 0.6, 0.4));
  const std::string steelBefore = Written(steel);
  std::ostringstream report;  // evaluated, so that the placeholders show
  ASSERT_EQ(c1->EvaluateColumnHinges(300.0f, 0.0f, report), SectionEvaluation::Evaluated);
  const auto before = ValuesOf(*c1);
  // Both columns share C1, yet the question comes once, as the single recorded entry below shows.
  for (float x : {0.0f, 6.0f}) {
    LineElement* column = Line(kBeamColumn, x, 0, 0, x, 3, 0);
    column->SetSection(c1);
    selection.whole.lineElements.push_back(column);
  }
  LineElement* beam = Line(kBeamColumn, 0, 3, 0, 6, 3, 0);
  beam->SetSection(steel);
  selection.whole.lineElements.push_back(beam);

  int cleared = 0;
  user.ScriptAnswers({false});
  // A refusal returns false and leaves the values alone, though the callback has already run.
  EXPECT_FALSE(ChangeSelectedSchoolSections(selection, SchoolSectionChange::Elastic, [&] { ++cleared; }));
  EXPECT_EQ(cleared, 1);  // before the question
  EXPECT_EQ(ValuesOf(*c1), before);
  ASSERT_EQ(user.entries.size(), 1u);
  EXPECT_EQ(user.entries[0].text, "Do you want to modify the RC Section?");
  EXPECT_EQ(user.entries[0].title, "Please note");

  user.ScriptAnswers({true});
  EXPECT_TRUE(ChangeSelectedSchoolSections(selection, SchoolSectionChange::Elastic, [&] { ++cleared; }));
  EXPECT_EQ(cleared, 2);
  EXPECT_EQ(c1->Color, RCSectionFamily::kElasticColor);
  const auto after = ValuesOf(*c1);
  // Mz, My (both ends), Vz_i and Vy_i take the placeholder; Vy_j, Vz_j and
  // P_T stay.
  for (int slot : {0, 1, 2, 3, 4, 6}) EXPECT_NE(after[slot], before[slot]) << slot;
  for (int slot : {5, 7, 8}) EXPECT_EQ(after[slot], before[slot]) << slot;
  EXPECT_EQ(Written(steel), steelBefore);
}

TEST_F(SchoolBuildingActionsTest, WithoutShearFailureLeavesABrickWallAndAnEmptySelectionAsked) {
  auto* wall = Registered(new RCBRICKWALLSection("B1", 20, 50, 150, 3, 1, 2, 0, 0));
  const auto color = wall->Color;
  const std::string before = Written(wall);
  int cleared = 0;
  // Nothing is selected yet, so the command returns false without running the callback or asking.
  EXPECT_FALSE(ChangeSelectedSchoolSections(selection, SchoolSectionChange::WithoutShearFailure, [&] { ++cleared; }));
  EXPECT_EQ(cleared, 0);
  EXPECT_TRUE(user.entries.empty());
  LineElement* brace = Line(kTruss, 0, 0, 0, 6, 3, 0);
  brace->SetSection(wall);
  selection.whole.lineElements.push_back(brace);
  user.ScriptAnswers({true});
  // True means the user agreed, not that a section changed: the brick wall keeps its colour and
  // its written form.
  EXPECT_TRUE(ChangeSelectedSchoolSections(selection, SchoolSectionChange::WithoutShearFailure, [] {}));
  EXPECT_EQ(wall->Color, color);
  EXPECT_EQ(Written(wall), before);
}

TEST_F(SchoolBuildingActionsTest, RestoreAsksAndAlwaysReportsSuccess) {
  // An empty stem is refused with a notice before any question is asked.
  EXPECT_FALSE(RestoreSchoolParentSections("", *ElementDB::Instance()));
  EXPECT_EQ(user.Notices(), Texts{kSaveAsInputFirst});
  user.Reset();
  user.ScriptAnswers({false});
  EXPECT_FALSE(RestoreSchoolParentSections("/tmp/jobs/school1", *ElementDB::Instance()));
  EXPECT_TRUE(user.Notices().empty());
  // The yes alone decides: the test puts no files under this stem, and the call still returns true
  // with the success notice.
  user.ScriptAnswers({true});
  EXPECT_TRUE(RestoreSchoolParentSections("/tmp/jobs/school1", *ElementDB::Instance()));
  EXPECT_EQ(user.Notices(), Texts{"Restore Successfully!"});
  // The first entry since the reset is the question that was refused.
  EXPECT_EQ(user.entries.front().title, "Please note!");
}

TEST_F(SchoolBuildingActionsTest, TraskelFilesAreLookedForByTheUpperCaseNameThenIgnoringCase) {
  TempFolder dir("kelmir_traskel");
  fs::create_directories(dir / "jobs");
  const std::string stem = (dir / "jobs" / "school1").string();
  // Only the last part of the stem turns to upper case, so jobs/school1 becomes jobs/SCHOOL1 plus
  // the bracketed name; the folder is kept as given. A stem without a folder gives a bare file
  // name.
  const std::string expected = (dir / "jobs").string() + "/SCHOOL1[HINGE_PROPERTIES_Calculated_by_TRASKEL].txt";
  EXPECT_EQ(TraskelFilePath(stem, kHingePropertiesFile), expected);
  EXPECT_EQ(TraskelFilePath("school1", kLateralCapacityFile), "SCHOOL1[LATERAL_CAPACITY_Calculated_by_TRASKEL].txt");

  std::vector<std::string> opened;
  auto open = [&](const std::string& path) { opened.push_back(path); };
  EXPECT_FALSE(OpenTraskelFile(stem, kHingePropertiesFile, open));
  // The notice names the upper-case path, even though other spellings are looked for too.
  EXPECT_EQ(user.Notices(), Texts{expected + "  does not exist!"});
  EXPECT_TRUE(opened.empty());

  user.Reset();
  // The file has the stem in lower case, so it is found by ignoring case, and the path handed to
  // the callback is the one on disk.
  const std::string written = dir.Write("jobs/school1[HINGE_PROPERTIES_Calculated_by_TRASKEL].txt", "x");
  EXPECT_TRUE(OpenTraskelFile(stem, kHingePropertiesFile, open));
  EXPECT_TRUE(user.Notices().empty());
  EXPECT_EQ(opened, Texts{written});
  // The other file is still missing.
  EXPECT_FALSE(OpenTraskelFile(stem, kLateralCapacityFile, open));
  // Still the one path from before: a missing file never reaches the callback.
  EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
