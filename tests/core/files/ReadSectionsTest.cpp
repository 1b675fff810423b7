/*
 * Checks that text lines describing cross-sections, dampers, joint sets and panel sets turn into
 * the right objects, and that saving those objects gives the same text back. A test feeds lines to
 * ReadBody and then looks at the singleton factories, the notices shown to the user, the session's
 * loss flags and the echoed transcript. The factories are shared by the whole process, so the
 * round-trip tests save their text, call RestoreStartupState to clear the definitions, and only
 * then read the text again. Pointers taken from a factory belong to the state before such a
 * restore.
 */
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ReaderTestSupport.h"
#include "files/FiberStore.h"
#include "properties/AngleSectionFlyweight.h"
#include "properties/BCSectionFlyweight.h"
#include "properties/BCSectionSecondFlyweight.h"
#include "properties/BCSectionThirdFlyweight.h"
#include "properties/BoxSectionFlyweight.h"
#include "properties/ChannelSectionFlyweight.h"
#include "properties/CircleSectionFlyweight.h"
#include "properties/DbChannelSectionFlyweight.h"
#include "properties/ElasticFlyweight.h"
#include "properties/Fiber.h"
#include "properties/FiberSectionFlyweight.h"
#include "properties/IShapeSectionFlyweight.h"
#include "properties/InteractionSurfaceDB.h"
#include "properties/JointElementProperties.h"
#include "properties/JointElementPropertiesFactory.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/PanelElementProperties.h"
#include "properties/PanelElementPropertiesFactory.h"
#include "properties/PipeSectionFlyweight.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "properties/SteelInteractionSurface.h"
#include "properties/TeeSectionFlyweight.h"
#include "properties/VelocityDepProperties.h"
#include "properties/VelocityDepPropertiesFactory.h"

using ReadSectionsTest = ReaderTest;

namespace {

// The factory keeps ownership of the returned section. A tag that is not there gives null, which
// the tests use to show that a line was refused.
SectionFlyweight* Section(const std::string& tag) { return SectionFlyweightFactory::Instance()->GetSection(tag); }

// Writes each kind after the kinds it refers to: sections name materials and interaction surfaces,
// and dampers name sections. The same function produces the text to be read and the text compared
// with it, so the two differ only when the objects do.
std::string WrittenDefinitions() {
  std::ostringstream os;
  MaterialFlyweightFactory::Instance()->Write(os);
  InteractionSurfaceDB::Instance()->Write(os);
  SectionFlyweightFactory::Instance()->Write(os);
  VelocityDepPropertiesFactory::Instance()->Write(os);
  JointElementPropertiesFactory::Instance()->Write(os);
  PanelElementPropertiesFactory::Instance()->Write(os);
  return os.str();
}

// Hands a section over to the factory. ASSERT_TRUE returns from this helper only, not from the
// calling test, so a refused section is recorded as a failure while the test runs on. The
// materials and the surface must be registered beforehand because they are looked up by tag here.
template <class T>
void Add(std::unique_ptr<T> section, bool hinges) {
  MaterialFlyweightFactory* materials = MaterialFlyweightFactory::Instance();
  // This is an ordinary if, so the branch is compiled for each type passed in, even where hinges
  // is false. A new section type therefore needs these setters too.
  if (hinges) {
    // Three slots get materials, from two different tags, and the others stay unset. A reader that
    // shifted the material words by one slot would then write a different line.
    section->SetMaterialMzI(materials->GetMaterial("M1"));
    section->SetMaterialMyJ(materials->GetMaterial("M2"));
    section->SetMaterialPT(materials->GetMaterial("M1"));
    section->SetInteractionSurface(InteractionSurfaceDB::Instance()->GetSurface("W1"));
    section->Factors = {1, 0.5, 0.35, 1, 1, 1, 0.8, 0.8};
    section->Color = {0.25f, 0.5f, 0.75f};
  }
  ASSERT_TRUE(SectionFlyweightFactory::Instance()->AddSection(section.get()));
  // Ownership is let go only after the factory has accepted the pointer. On a refusal the
  // unique_ptr still holds the section and frees it.
  section.release();
}

}  // namespace

// Builds one set of definitions in memory, writes it, clears the state, reads the text and writes
// again. Comparing the texts covers what Write puts out, including the order of the records, so
// sections must be added in the order in which reading creates them.
TEST_F(ReadSectionsTest, EverySectionKindAndPropertySetComesBackAsWritten) {
  MaterialFlyweightFactory::Instance()->AddMaterial(new ElasticFlyweight("M1", 2e6, 0.3));
  MaterialFlyweightFactory::Instance()->AddMaterial(new ElasticFlyweight("M2", 3e5, 0.2));
  InteractionSurfaceDB::Instance()->AddSurface(new SteelInteractionSurface("W1", 1, 0.15, -1, 0.15, 1, 0.15, -1, 0.15, 1, 1));
  Add(std::make_unique<IShapeSectionFlyweight>("I1", 0.5, 0.2, 0.02, 0.01, 0.25, 0.03), true);
  Add(std::make_unique<BoxSectionFlyweight>("B1", 0.4, 0.3, 0.02, 0.015), true);
  Add(std::make_unique<PipeSectionFlyweight>("P1", 0.3, 0.01), true);
  Add(std::make_unique<AngleSectionFlyweight>("A1", 0.1, 0.08, 0.01, 0.01), true);
  Add(std::make_unique<RectSectionFlyweight>("R1", 0.6, 0.3), true);
  Add(std::make_unique<ChannelSectionFlyweight>("C1", 0.3, 0.1, 0.012, 0.008), true);
  Add(std::make_unique<CircleSectionFlyweight>("O1", 0.5), true);
  Add(std::make_unique<TeeSectionFlyweight>("T1", 0.3, 0.2, 0.015, 0.01), true);
  // Sections with "GUI_Section" lines first: the order reading produces.
  auto channels = std::make_unique<DbChannelSectionFlyweight>("DC1", 0.3, 0.25, 0.012, 0.008, 0.02);
  channels->Properties = {11, 12, 13, 14, 15, 16, 17, 18};  // as an import sets them
  channels->SetMaterial(MaterialFlyweightFactory::Instance()->GetMaterial("M1"));
  // The section already got its material through SetMaterial, so the hinge branch is skipped and
  // its factors and colour stay as constructed.
  Add(std::move(channels), false);

  auto bc = std::make_unique<BCSectionFlyweight>("BC1", 1, 2, 3, 4, 5, 6, 7, 8);
  bc->SetMaterial(MaterialFlyweightFactory::Instance()->GetMaterial("M2"));
  Add(std::move(bc), false);
  auto bc2 = std::make_unique<BCSectionSecondFlyweight>("BC2", 1, 2, 3, 4, 5, 6, 7, 8);
  // One slot is filled and the rest are left alone, so the written line shows whether the reader
  // puts the material back in its own place.
  bc2->SetMaterialVy(MaterialFlyweightFactory::Instance()->GetMaterial("M1"));
  Add(std::move(bc2), false);
  auto bc3 = std::make_unique<BCSectionThirdFlyweight>("BC3", 1, 2, 3, 4, 5, 6, 7, 8);
  bc3->SetMaterialVzJ(MaterialFlyweightFactory::Instance()->GetMaterial("M2"));
  Add(std::move(bc3), false);
  // The two dampers cover different line layouts: D1 refers to a section and has a coefficient and
  // an exponent, while D2 has a stiffness number and the three bilinear values Fr, C1 and C2.
  auto damper = new VelocityDepProperties("D1", "KELVIN_MODEL", "DEFINED_By_SECTION", "DEFINED_By_DAMPER");
  // R1 must already be in the section factory, since the lookup happens now.
  damper->SetSection(SectionFlyweightFactory::Instance()->GetSection("R1"));
  damper->coefficient = 50;
  damper->exponent = 0.4f;
  damper->color = {0.1f, 0.2f, 0.3f};
  VelocityDepPropertiesFactory::Instance()->AddProperties(damper);
  auto bilinear = new VelocityDepProperties("D2", "MAXWELL_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_BILINEAR_DAMPER");
  bilinear->stiffness = 1e4f;
  bilinear->Fr = 10;
  bilinear->C1 = 2;
  bilinear->C2 = 0.5f;
  VelocityDepPropertiesFactory::Instance()->AddProperties(bilinear);
  auto joint = new JointElementProperties("JP1", "JOINT_ELEMENT");
  joint->SetMaterial(MaterialFlyweightFactory::Instance()->GetMaterial("M1"));
  joint->Ki = 2000;
  joint->axis = "RZ";
  joint->nodeK = {1.5f, 0, 2};
  JointElementPropertiesFactory::Instance()->AddProperties(joint);
  // The second joint type carries six C and six eta values. They are all different, so swapped
  // positions would show up in the text.
  auto joint6 = new JointElementProperties("JP6", "6DJOINT_ELEMENT");
  joint6->SetMaterialDY(MaterialFlyweightFactory::Instance()->GetMaterial("M2"));
  joint6->C = {1, 2, 3, 4, 5, 6};
  joint6->eta = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
  JointElementPropertiesFactory::Instance()->AddProperties(joint6);
  auto panel = new PanelElementProperties("PP1");
  panel->SetMaterial(MaterialFlyweightFactory::Instance()->GetMaterial("M2"));
  panel->thickness = 0.12f;
  panel->color = {0.5f, 0.5f, 1};
  PanelElementPropertiesFactory::Instance()->AddProperties(panel);

  // The text has to be captured before the restore, which removes the objects it is written from.
  const std::string written = WrittenDefinitions();
  RestoreStartupState();
  ASSERT_EQ(ReadBody(written), ReadStatus::kComplete);
  EXPECT_EQ(WrittenDefinitions(), written);
  EXPECT_FALSE(reader->Session().readWithLosses);
  EXPECT_TRUE(user.Notices().empty());
  // Equal text could also come from a different class that writes the same records, so the type
  // and one constructor value are checked on the object itself.
  EXPECT_EQ(Section("DC1")->GetType(), "DbChannelSection");
  EXPECT_DOUBLE_EQ(dynamic_cast<DbChannelSectionFlyweight*>(Section("DC1"))->dis, 0.02);
}

TEST_F(ReadSectionsTest, ShapeLinesNeedTheirWordCountAndKnownNames) {
  const std::string materials = " 0 0 0 0 0 0 0 0 0 0";
  ReadBody(
      "GUI_Section RECTANGULAR_SECTION R14" + materials + " 0.6\n"
      "GUI_Section rectsection R15" + materials + " 0.6 0.3\n"
      "GUI_Section Rectangular R16" + materials + " 0.6 0.3\n"
      "GUI_Section CIRCLE_SECTION O14" + materials + " 0.5\n"
      "GUI_Section I_SHAPE_SECTION I18" + materials + " 1 2 3 4 5\n");
  EXPECT_EQ(Section("R14"), nullptr);
  ASSERT_NE(Section("R15"), nullptr);
  // The shape name rectsection is accepted as an alias, and the section reports the standard name.
  EXPECT_EQ(Section("R15")->GetType(), "RECTANGULAR_SECTION");
  EXPECT_EQ(Section("R16"), nullptr);
  EXPECT_NE(Section("O14"), nullptr);
  EXPECT_EQ(Section("I18"), nullptr);
  EXPECT_TRUE(reader->Session().readWithLosses);
}

// Covers sections given by numbers instead of a shape. Tags again show word counts: S11 has 11
// words and passes, S10 is one short. The minimum is 16 words for BCSection02 to fall below and 20
// for BCSection03, as S16 and S20 are both refused.
TEST_F(ReadSectionsTest, EnteredPropertySectionsAndTheirShortLineMessages) {
  ReadBody(
      "Material Elastic 0 1 0\n"
      "Section BCSection S11 0 0 1 2 3 4 5 6\n"
      "Section BCSection S10 0 0 1 2 3 4 5\n"
      "Section BCSection S11 9 9 9 9 9 9 9 9\n"
      "Section BCSection02 S16 0 0 0 0 0 0 1 2 3 4 5 6 7\n"
      "Section BCSection03 S20 0 0 0 0 0 0 0 0 0 0 1 2 3 4 5 6 7\n"
      "Section BCSection Undefined! 0 0 1 2 3 4 5 6\n"
      "Section Unknown X 1 2 3\n"
      "GUI_SECTION_PROPERTY_FACTOR S11 1 2 3 4 5 6 7 8\n"
      "GUI_SECTION_PROPERTY_FACTOR S11 1 2\n"
      "GUI_SECTION_DISPLAY_COLOR S11 1 1\n");
  ASSERT_NE(Section("S11"), nullptr);
  // Six numbers are enough, and the last two properties are filled with 0. The later S11 line full
  // of nines does not replace the first one.
  EXPECT_EQ(Section("S11")->Properties, (std::vector<double>{1, 2, 3, 4, 5, 6, 0, 0}));
  // The material tagged 0 is attached to the slot written "0".
  EXPECT_EQ(Section("S11")->GetMaterial(), MaterialFlyweightFactory::Instance()->GetMaterial("0"));
  // A section of its solver line alone writes no factor line: the line is
  // named, and the section keeps its own factors.
  EXPECT_EQ(Section("S11")->Factors, (std::vector<double>(8, 1.0)));
  // The loss is recorded by kind of line, so a caller can tell the user what a save would drop.
  EXPECT_TRUE(reader->Session().lostKinds.count(
      "GUI_SECTION_PROPERTY_FACTOR lines of sections that do not write them back"));
  EXPECT_EQ(Section("S10"), nullptr);
  EXPECT_EQ(Section("S16"), nullptr);
  EXPECT_EQ(Section("S20"), nullptr);
  EXPECT_TRUE(Noticed("BCSection data is lack!"));
  EXPECT_TRUE(Noticed("BCSection02 data is lack!"));
  EXPECT_TRUE(Noticed("BCSection03 data is lack!"));
  EXPECT_TRUE(Noticed("Invalid Tag!"));
  EXPECT_TRUE(Noticed("GUI_SECTION_PROPERTY_FACTOR Command is lack!"));
  EXPECT_TRUE(Noticed("GUI_SECTION_DISPLAY_COLOR Command is lack!"));
  // Seven Section lines leave one section, so neither the tag Undefined! nor the kind Unknown
  // added anything.
  EXPECT_EQ(SectionFlyweightFactory::Instance()->Count(), 1);
}

// The GUI_Section lines are handled before the Section lines, wherever they stand in the text. R1
// has its solver line first and still becomes a rectangle, because by the time that line is
// handled the tag is taken by the shape.
TEST_F(ReadSectionsTest, ShapeSectionsComeFirstAndTheirSolverLineMakesNothing) {
  const std::string materials = " M 0 0 0 0 0 0 0 0 0";
  ReadBody(
      "Material Elastic M 1 0\n"
      "Section BCSection S1 M 0 1 2 3 4 5 6 7 8\n"
      "Section  BCSection03 R1" + materials + " 1 2 3 4 5 6 7 8\n"
      "GUI_Section RECTANGULAR_SECTION R1" + materials + " 0.6 0.3\n"
      "GUI_SECTION_DISPLAY_COLOR R1 0.5 0.25 1\n"
      "GUI_Section RC_RECTANGULAR_SECTION RC1 RC1_Mat_Mz_i RC1_Mat_Mz_j RC1_Mat_My_i RC1_Mat_My_j RC1_Mat_Vy_i "
      "RC1_Mat_Vy_j RC1_Mat_Vz_i RC1_Mat_Vz_j RC1_Mat_P_T 0 0.5 0.5 280 4200 2800 4 3 10 2 1 NONE\n"
      "Section  BCSection03 RC1" + materials + " 1 2 3 4 5 6 7 8\n");
  // S1 comes first in the text but last here, after both shapes.
  EXPECT_EQ(SectionFlyweightFactory::Instance()->GetSectionTags(), (std::vector<std::string>{"R1", "RC1", "S1"}));
  EXPECT_EQ(Section("R1")->GetType(), "RECTANGULAR_SECTION");
  EXPECT_EQ(Section("R1")->Color, (std::array<float, 3>{0.5f, 0.25f, 1.0f}));
  // M is the first of the ten material words, which is the MzI slot.
  EXPECT_EQ(Section("R1")->GetMaterialMzI(), MaterialFlyweightFactory::Instance()->GetMaterial("M"));
  // The reinforced-concrete section is built from its own line; its solver
  // line makes nothing.
  EXPECT_EQ(Section("RC1")->GetType(), "RC_RECTANGULAR_SECTION");
  EXPECT_EQ(Section("RC1")->ParentSection, "NONE");
  // RC1 names nine materials that no Material line defines, and this does not count as a loss.
  EXPECT_FALSE(reader->Session().readWithLosses);
}

// A fiber section names a first and a last fiber number and collects the fibers in between by tag.
// F1 takes 1 to 2 and F2 takes 1 to 3, so they overlap. F3 has no last number and becomes an empty
// section, F4 has neither number and is refused, and F5 spans 200000 numbers and is refused as too
// wide.
TEST_F(ReadSectionsTest, FiberSectionsGatherTheirRangeOfFibers) {
  ReadBody(
      "FIBER a 1 0.5 0.5 2.0 s1\n"
      "FIBER a 2 -0.5 0.5 2.0 s1\n"
      "FIBER a 01 9 9 9 s1\n"
      "FIBER a 3 1 2\n"
      "Section FiberSection F1 0 1 2\n"
      "Section FiberSection F2 0 1 3\n"
      "Section FiberSection F3 0 1\n"
      "Section FiberSection F4 0\n"
      "Section FiberSection F5 0 1 200000\n");
  auto* f1 = dynamic_cast<FiberSectionFlyweight*>(Section("F1"));
  ASSERT_NE(f1, nullptr);
  // The size is checked before any lookup, because indexing a standard map with a missing key adds
  // an entry and would change the count.
  ASSERT_EQ(f1->Fibers.size(), 2u);
  ASSERT_NE(f1->Fibers["2"], nullptr);
  EXPECT_EQ(f1->Fibers["2"]->Values, (std::array<float, 3>{-0.5f, 0.5f, 2.0f}));
  auto* f2 = dynamic_cast<FiberSectionFlyweight*>(Section("F2"));
  // The range sets the size, not the fibers found: 1 to 3 gives three entries, and number 3 stays
  // null.
  ASSERT_EQ(f2->Fibers.size(), 3u);
  EXPECT_EQ(f2->Fibers["3"], nullptr);  // the short FIBER line was skipped
  // Both sections point to the same fiber object, not to equal copies.
  EXPECT_EQ(f1->Fibers["1"], f2->Fibers["1"]);
  EXPECT_EQ(dynamic_cast<FiberSectionFlyweight*>(Section("F3"))->Fibers.size(), 0u);
  EXPECT_EQ(Section("F4"), nullptr);
  EXPECT_EQ(Section("F5"), nullptr);
  const std::vector<std::string> notices = user.Notices();
  ASSERT_GE(notices.size(), 5u);
  // The notices follow the order of the section lines. F1, F2 and F3 report their entry counts, so
  // F2 says 3 although one entry is null.
  EXPECT_EQ(notices[0], "2");
  EXPECT_EQ(notices[1], "3");
  EXPECT_EQ(notices[2], "0");
  EXPECT_EQ(notices[3], "FiberSection!");
  EXPECT_NE(notices[4].find("wider than 100000"), std::string::npos);
  // The fibers outlive the reader while their sections exist.
  reader.reset();
  EXPECT_EQ(f1->Fibers["1"]->MaterialName, "s1");
  // Fibers 1 and 2 are left. The one shared by F1 and F2 counts once, and the line tagged 01 adds
  // no third.
  EXPECT_EQ(FiberStore::Instance()->Count(), 2u);
  // The sections go with the restore and the last fibers with them, so f1 and f2 must not be used
  // after this call.
  RestoreStartupState();
  EXPECT_EQ(FiberStore::Instance()->Count(), 0u);
}

// Each kind treats a repeated tag in its own way. A second damper set is appended and lookup still
// finds the first, while a second joint set leaves one entry with the newer values. D2 is refused
// because the bilinear damper needs three values and gets two.
TEST_F(ReadSectionsTest, PropertySetLinesOfTheWrongLengthAreRefused) {
  ReadBody(
      "GUI_DAPMER_PROPERTIES D1 KELVIN_MODEL DEFINED_By_SECTION NOSUCH DEFINED_By_DAMPER 5 0.5\n"
      "GUI_DAPMER_PROPERTIES D2 KELVIN_MODEL DEFINED_By_STIFFNESS 100 DEFINED_By_BILINEAR_DAMPER 5 0.5\n"
      "GUI_DAPMER_PROPERTIES D1 KELVIN_MODEL DEFINED_By_STIFFNESS 100 DEFINED_By_DAMPER 6 0.6\n"
      "GUI_VELOCITY_DEP_PROPERTIES_DISPLAY_COLOR D1 0.1 0.2\n"
      "GUI_JOINT_ELEMENT_PROPERTIES J1 JOINT_ELEMENT M 2000 RZ 0 0 0 9\n"
      "GUI_JOINT_ELEMENT_PROPERTIES J2 JOINT_ELEMENT M 2000 RZ 0 0 0\n"
      "GUI_JOINT_ELEMENT_PROPERTIES J2 JOINT_ELEMENT M 3000 RX 1 2 3\n"
      "GUI_JOINT_ELEMENT_PROPERTIES J3 6DJOINT_ELEMENT M 2000 RZ 0 0 0\n"
      "GUI_JOINT_ELEMENT_PROPERTIES_DISPLAY_COLOR NOSET 1 1 1\n"
      "GUI_PANEL_ELEMENT_PROPERTIES P1 M 0.2\n"
      "GUI_PANEL_ELEMENT_PROPERTIES P2 M\n"
      "GUI_PANEL_ELEMENT_PROPERTIES_DISPLAY_COLOR P1 0 0 1\n");
  VelocityDepPropertiesFactory* dampers = VelocityDepPropertiesFactory::Instance();
  ASSERT_EQ(dampers->Count(), 2);  // the second D1 is appended as well
  // ... and reported: the saved file cannot keep the two apart.
  EXPECT_EQ(reader->Session().lostKinds.count("damper property sets sharing a tag with another"), 1u);
  // An unknown section name does not refuse the damper. It is kept without a section and the user
  // is told.
  EXPECT_EQ(dampers->GetProperties("D1")->GetSection(), nullptr);
  EXPECT_EQ(dampers->GetProperties("D1")->coefficient, 5);
  EXPECT_TRUE(Noticed("Undefined Section!"));
  EXPECT_TRUE(Noticed("GUI_VELOCITY_DEP_PROPERTIES_DISPLAY_COLOR Command is lack!"));
  JointElementPropertiesFactory* joints = JointElementPropertiesFactory::Instance();
  // J1 has one word too many, and J3 has the length of a JOINT_ELEMENT line but the six-direction
  // type. The colour line for NOSET creates no set either. J2 stays although material M is not
  // defined in this text.
  EXPECT_EQ(joints->GetTags(), (std::vector<std::string>{"J2"}));
  EXPECT_EQ(joints->GetProperties("J2")->Ki, 3000);
  EXPECT_EQ(joints->GetProperties("J2")->axis, "RX");
  EXPECT_EQ(joints->GetProperties("J2")->nodeK, (std::array<float, 3>{1, 2, 3}));
  PanelElementPropertiesFactory* panels = PanelElementPropertiesFactory::Instance();
  EXPECT_EQ(panels->GetTags(), (std::vector<std::string>{"P1"}));
  EXPECT_EQ(panels->GetProperties("P1")->color, (std::array<float, 3>{0, 0, 1}));
  EXPECT_FLOAT_EQ(panels->GetProperties("P1")->thickness, 0.2f);
  // The transcript is matched character by character, including indentation and rule lengths, so a
  // change to the echo format has to be made here as well.
  EXPECT_NE(Echo().find("[12]Read_VDP()\n----------------------------------------\n"
                        "  a.Get COMMANDs of [GUI_DAPMER_PROPERTIES]\n----------------------\n"
                        "    [VDP_No] = 1\n    [VDP_TAG] = D1\n      [VDP_M_TYPE] = KELVIN_MODEL\n"
                        "      [VDP_S_TYPE] = DEFINED_By_SECTION\n        [VDP_SECTION] = NOSUCH\n"
                        "      [VDP_D_TYPE] = DEFINED_By_DAMPER\n        [VDP_Coefficient] = 5\n"
                        "        [VDP_Exponent] = 0.5\n----------------------\n"),
            std::string::npos);
  EXPECT_NE(Echo().find("[13]Read_PEP()"), std::string::npos);
}

// The five words are the keyword, the tag and three colour parts. A shorter line gives a notice
// and is skipped, and the complete line after it still takes effect.
TEST_F(ReadSectionsTest, ColourLinesOfEveryPropertyKindNeedFiveWords) {
  ReadBody(
      "GUI_JOINT_ELEMENT_PROPERTIES J1 JOINT_ELEMENT M 2000 RZ 0 0 0\n"
      "GUI_JOINT_ELEMENT_PROPERTIES_DISPLAY_COLOR J1 1 1\n"
      "GUI_JOINT_ELEMENT_PROPERTIES_DISPLAY_COLOR J1 0.2 0.4 0.6\n"
      "GUI_PANEL_ELEMENT_PROPERTIES P1 M 0.2\n"
      "GUI_PANEL_ELEMENT_PROPERTIES_DISPLAY_COLOR P1\n");
  EXPECT_TRUE(Noticed("GUI_JOINT_ELEMENT_PROPERTIES_DISPLAY_COLOR Command is lack!"));
  EXPECT_TRUE(Noticed("GUI_PANEL_ELEMENT_PROPERTIES_DISPLAY_COLOR Command is lack!"));
  EXPECT_EQ(JointElementPropertiesFactory::Instance()->GetProperties("J1")->color,
            (std::array<float, 3>{0.2f, 0.4f, 0.6f}));
  EXPECT_NE(Echo().find("[13]Read_JEP()\n----------------------------------------\n"
                        "  a.Get COMMANDs of [GUI_JOINT_ELEMENT_PROPERTIES]\n----------------------\n"
                        "    [JEP_No] = 1\n    [JEP_TAG] = J1\n      [JEP_M_TYPE] = JOINT_ELEMENT\n----------------------\n\n"
                        "   The Num. of [JEP] = 1\n========================================\n"),
            std::string::npos);
}

// The first read builds F1 from a fiber, and the saved text has no FIBER line for the second read
// to use. What must survive is the section's properties, not its fibers.
TEST_F(ReadSectionsTest, AFiberSectionSavedAndReadAgainIsItsRectangle) {
  ReadBody("FIBER a 1 0.5 0.5 2.0 s1\nSection FiberSection F1 0 1 1\n");
  std::ostringstream os;
  SectionFlyweightFactory::Instance()->Write(os);
  // This is a copy, since the section it comes from is gone after the restore.
  const SectionProperties rectangle = Section("F1")->Properties;
  RestoreStartupState();
  ReadBody(os.str());
  ASSERT_NE(Section("F1"), nullptr);
  // Its "GUI_Section" line brings back the stand-in, which writes the same
  // records again.
  EXPECT_EQ(Section("F1")->GetType(), "FIBER_SECTION");
  // The tolerance is relative because numbers pass through text: a value of 2 may be off by
  // 0.00002, and a value of 0 must come back as exactly 0.
  for (std::size_t k = 0; k < rectangle.size(); ++k) EXPECT_NEAR(Section("F1")->Properties[k], rectangle[k], 1e-5 * rectangle[k]);
  EXPECT_FALSE(reader->Session().readWithLosses);
  std::ostringstream again;
  SectionFlyweightFactory::Instance()->Write(again);
  // Rounding may happen on the first save but must not add up, so saving again gives identical
  // text.
  EXPECT_EQ(again.str(), os.str());
}
