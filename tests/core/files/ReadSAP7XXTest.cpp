#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "files/ModelSession.h"
#include "files/ReadSAP7XX.h"
#include "files/Sap2000FileReader.h"
#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "model/UnitControlCenter.h"
#include "properties/BCSectionFlyweight.h"
#include "properties/CircleSectionFlyweight.h"
#include "properties/DbChannelSectionFlyweight.h"
#include "properties/IShapeSectionFlyweight.h"
#include "properties/InteractionSurfaceDB.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/PipeSectionFlyweight.h"
#include "properties/REZ.h"
#include "properties/REZFactory.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "support/ModelFixture.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

// Imports SAP2000 text written to a fresh temporary folder.
class ReadSAP7XXTest : public ModelFixture {
 protected:
  void TearDown() override {
    reader.reset();
    ModelFixture::TearDown();
  }

  std::string WriteFile(const std::string& text, const std::string& name = "model.s2k") {
    return folder.Write(name, text);
  }
  ReadStatus ImportPath(const std::string& p) {
    reader = std::make_unique<ReadSAP7XX>();
    return reader->Read(p);
  }
  ReadStatus Import(const std::string& text) { return ImportPath(WriteFile(text)); }
  // A file with metres and kilonewtons, then `body`, then "END".
  ReadStatus ImportBody(const std::string& body) {
    return Import("SYSTEM\nDOF=UX,UY,UZ LENGTH=M FORCE=KN\n" + body + "END\n");
  }
  static std::string FixturePath(const std::string& name) { return (fs::path(KELMIR_FILES_TEST_DATA) / name).string(); }
  static Node* FindNode(const std::string& name) { return NodeDB::Instance()->FindNode(name); }
  static LineElement* FindElement(const std::string& name) { return ElementDB::Instance()->FindLineElement(name); }
  static SectionFlyweight* FindSection(const std::string& tag) {
    return SectionFlyweightFactory::Instance()->GetSection(tag);
  }
  static MaterialFlyweight* FindMaterial(const std::string& tag) {
    return MaterialFlyweightFactory::Instance()->GetMaterial(tag);
  }
  static std::vector<float> Grid(int type) { return GridDB::Instance()->gridLines[type]; }
  std::vector<std::string> Words(int line) const {
    std::vector<std::string> words;
    for (int w = 0; w < reader->WordCount(line); ++w) words.push_back(reader->Text(line, w));
    return words;
  }

  TempFolder folder{"kelmir_sap"};
  std::unique_ptr<ReadSAP7XX> reader;
};

const std::string kJoints = "JOINT\n1 X=0 Y=0 Z=0\n2 X=0 Y=0 Z=4\n3 X=6 Y=0 Z=4\n4 X=6 Y=0 Z=0\n";

// The first line of the report an import with losses ends with.
const char* const kReportHead =
    "Some records of this file were not read into the model or are not kept when it is saved:";

// What the report says of the fixture's constraint, shell-section and load
// blocks, which the import knows but takes nothing from.
const char* const kFixtureBlocks =
    "\n5 lines in 3 blocks that the import recognises but brings nothing in from:"
    "\n  CONSTRAINT (1 line): constraints DIAPH1\n  SHELL SECTION (1 line): shell sections SSEC1"
    "\n  LOAD (3 lines): load cases DEAD";
// What the report says to define again after the fixture's blocks, with
// the command that makes each kind (the fixture's loads are joint loads).
const char* const kShellSections =
    "\nShell sections have no counterpart in the program: the shells come in as AREAs, which carry loads and take "
    "no section.";
const std::string kDefineAgain =
    "\nDefine them again in the program: the rigid diaphragms with Define > Define Constraints (Rigid "
    "Diaphragms), and their nodes with Assign Constraint (Rigid Diaphragm) on the pop-up menu of the plane view of "
    "their story; the load cases with Define > Define Static Load Cases, the joint loads with Assign > Assign Node "
    "> Assign Nodal Loads." +
    std::string(kShellSections);
const char* const kDefineLoadsAgain =
    "\nDefine them again in the program: the load cases with Define > Define Static Load Cases, the joint loads "
    "with Assign > Assign Node > Assign Nodal Loads.";
const char* const kDefineDiaphragmsAgain =
    "\nDefine them again in the program: the rigid diaphragms with Define > Define Constraints (Rigid "
    "Diaphragms), and their nodes with Assign Constraint (Rigid Diaphragm) on the pop-up menu of the plane view of "
    "their story.";

// ---- the hand-written fixture, read whole ------------------------------------------

TEST_F(ReadSAP7XXTest, ImportsTheTwoBayFrameWithCarriageReturnLineEnds) {
  ASSERT_EQ(ImportPath(FixturePath("two_bay_frame.s2k")), ReadStatus::kComplete);
  // Everything is read but the blocks the import takes nothing from, which
  // the one report names.
  EXPECT_EQ(user.Notices(), std::vector<std::string>{std::string(kReportHead) + kFixtureBlocks + kDefineAgain});
  EXPECT_EQ(user.lastProgress, 40);
  EXPECT_EQ(user.progressEnded, 1);
  const SessionState& s = reader->Session();
  EXPECT_EQ(s.title, "SAP7XX");
  EXPECT_EQ(s.forceUnitWord, "KN");
  EXPECT_EQ(s.lengthUnitWord, "M");
  EXPECT_TRUE(s.readWithLosses);
  EXPECT_EQ(UnitControlCenter::Instance()->GetForceUnit()->GetName(), "kN");
  EXPECT_EQ(UnitControlCenter::Instance()->GetLengthUnit()->GetName(), "m");

  // Materials: bilinear with FY=, elastic without.
  MaterialFlyweight* steel = FindMaterial("STEEL");
  ASSERT_NE(steel, nullptr);
  EXPECT_EQ(steel->GetType(), "Bilinear");
  EXPECT_EQ(steel->GetValues(), (std::vector<double>{29000, 0.02, 36, 36, 0.3}));
  EXPECT_EQ(steel->GetLengthUnit()->GetName(), "m");
  MaterialFlyweight* concrete = FindMaterial("CONC");
  ASSERT_NE(concrete, nullptr);
  EXPECT_EQ(concrete->GetType(), "Elastic");
  EXPECT_EQ(concrete->GetValues(), (std::vector<double>{25000, 0.2}));

  // Sections: the general one first in its block, then an I shape and a pipe.
  auto* g1 = dynamic_cast<BCSectionFlyweight*>(FindSection("G1"));
  ASSERT_NE(g1, nullptr);
  // The section moduli are the line's own "S=" values.
  EXPECT_EQ(g1->Properties, (SectionProperties{0.1, 0.02, 0.03, 0.01, 0.004, 0.005, 0.05, 0.06}));
  EXPECT_EQ(g1->GetMaterial(), steel);
  for (MaterialFlyweight* m : g1->GetHingeMaterials()) EXPECT_EQ(m, steel);
  auto* w1 = dynamic_cast<IShapeSectionFlyweight*>(FindSection("W1"));
  ASSERT_NE(w1, nullptr);
  EXPECT_EQ(w1->GetMaterialPT(), steel);
  EXPECT_GT(w1->Properties[SectionProperty::A], 0.0);  // computed, not written over with 0
  EXPECT_NE(dynamic_cast<PipeSectionFlyweight*>(FindSection("P1")), nullptr);

  // Joints: (X, Y, Z) becomes (X, Z, -Y).
  Node* n5 = FindNode("5");
  ASSERT_NE(n5, nullptr);
  EXPECT_EQ(n5->X(), 0.0f);
  EXPECT_EQ(n5->Y(), 4.0f);
  EXPECT_EQ(n5->Z(), 5.0f);
  EXPECT_FALSE(std::signbit(FindNode("1")->Z()));  // no -0 for Y 0
  EXPECT_EQ(NodeDB::Instance()->nodeCounter, 6);
  EXPECT_EQ(FindNode("1")->dofCodes, (std::array<int, 6>{-1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(FindNode("4")->dofCodes, (std::array<int, 6>{-1, -1, -1, 0, 0, 0}));
  EXPECT_EQ(FindNode("4")->LinkName(0), "-1");
  EXPECT_EQ(FindNode("3")->mass, (std::vector<double>{2, 0, 3, 0, 0, 0}));

  // Frames by role, with sections, angles and zones.
  ElementDB* db = ElementDB::Instance();
  EXPECT_EQ(db->columns.size(), 2u);
  EXPECT_EQ(db->beams.size(), 1u);
  EXPECT_EQ(db->braces.size(), 1u);
  LineElement* e7 = FindElement("7");
  ASSERT_NE(e7, nullptr);
  EXPECT_TRUE(db->columns.Contains(e7));
  EXPECT_EQ(e7->Kind(), kBeamColumn);
  EXPECT_EQ(e7->GetSection(), w1);
  EXPECT_EQ(e7->localAxisAngle, 30.0f);
  ASSERT_NE(e7->GetREZ(), nullptr);
  EXPECT_EQ(e7->GetREZ()->GetTag(), "7_REZ");
  EXPECT_EQ(e7->GetREZ()->iEnd, (std::array<float, 3>{0, 0.5f, 0}));
  EXPECT_EQ(e7->GetREZ()->jEnd, (std::array<float, 3>{0, 0, 0}));
  EXPECT_EQ(FindElement("9")->GetREZ()->jEnd, (std::array<float, 3>{0, 0.4f, 0}));
  EXPECT_EQ(FindElement("8")->GetREZ(), nullptr);
  EXPECT_EQ(FindElement("8")->GetSection(), g1);
  EXPECT_EQ(LineElement::serialCounter, 4);  // four frame lines, none labelled "E" and a number
  EXPECT_EQ(PanelElement::serialCounter, 0);
  EXPECT_EQ(JointElement::serialCounter, 0);

  // The shell: corners 1, 2, 4, 3 of its line.
  ASSERT_EQ(db->areas.size(), 1u);
  AREA* area = db->areas.front();
  EXPECT_EQ(area->name, "AREA_4");
  EXPECT_EQ(area->corners, (std::vector<Node*>{FindNode("2"), FindNode("3"), FindNode("6"), FindNode("5")}));
  EXPECT_EQ(AREA::nameCounter, 2);

  // Grid lines from the joints; the default surface.
  EXPECT_EQ(Grid(kPlaneX), (std::vector<float>{0, 6}));
  EXPECT_EQ(Grid(kPlaneStory), (std::vector<float>{0, 4}));
  EXPECT_EQ(Grid(kPlaneZ), (std::vector<float>{0, 5}));
  InteractionSurface* scol = InteractionSurfaceDB::Instance()->GetSurface("SCOL");
  ASSERT_NE(scol, nullptr);
  EXPECT_EQ(scol->coefficients, (std::array<double, 10>{1.0, 0.15, -1.0, 0.15, 1.0, 0.4, -1.0, 0.4, 2.0, 2.0}));
  EXPECT_EQ(InteractionSurfaceDB::Instance()->GetSurfaces().size(), 1u);
}

TEST_F(ReadSAP7XXTest, TheMainWindowReaderHandsBackTitleAndUnitWords) {
  Sap2000FileReader adapter;
  ModelReadOutcome outcome = adapter.Read(FixturePath("two_bay_frame.s2k"));
  EXPECT_TRUE(outcome.opened);
  EXPECT_FALSE(outcome.complete);  // its load, constraint and shell-section blocks are not brought in
  const SessionState& kept = ModelSession::Instance()->state;
  EXPECT_EQ(kept.title, "SAP7XX");
  EXPECT_EQ(kept.forceUnitWord, "KN");
  EXPECT_EQ(kept.lengthUnitWord, "M");

  user.Reset();
  outcome = adapter.Read((folder / "missing.s2k").string());
  EXPECT_FALSE(outcome.opened);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Cannot open file sample "});
}

TEST_F(ReadSAP7XXTest, AFileThatCannotBeOpenedReadsNothing) {
  EXPECT_EQ(ImportPath((folder / "missing.s2k").string()), ReadStatus::kNotOpened);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Cannot open file sample "});
  EXPECT_EQ(InteractionSurfaceDB::Instance()->GetSurface("SCOL"), nullptr);
  EXPECT_EQ(user.progressBegun, 0);
}

// ---- command lines and the block index ----------------------------------------------

TEST_F(ReadSAP7XXTest, CommandLinesEndAtTheFirstWordBeginningWithEnd) {
  Import("SYSTEM\r\n; a comment\r\nend of nothing\r\n\r\nENDING here\r\nJOINT\r\n1 X=0 Y=0 Z=0\r\n");
  ASSERT_EQ(reader->CommandCount(), 3);
  EXPECT_EQ(Words(0), std::vector<std::string>{"SYSTEM"});
  EXPECT_EQ(Words(1)[0], "end");
  EXPECT_EQ(Words(2), (std::vector<std::string>{"ENDING", "here"}));
  EXPECT_TRUE(reader->BlockLines("JOINT").empty());
  EXPECT_EQ(reader->Session().title, "SAP7XX");  // the first line is a header, not a title
  EXPECT_FALSE(fs::exists(folder / "model.s2k_echo"));
}

TEST_F(ReadSAP7XXTest, BlockIndexFollowsHeadersAndMergesRepeatedBlocks) {
  Import(
      "MASS\n"               // 0
      "ADD=5\n"              // 1 stays in MASS
      "; comment\n"          //   not a line, does not end the block
      "ADD=5 U1=1\n"         // 2
      "LOAD\n"               // 3
      "TYPE=FORCE\n"         // 4 stays in LOAD
      "COORDINATES\n"        // 5 ends the block
      "1 X=0 Y=0 Z=0\n"      // 6 not indexed
      "Frame\n"              // 7 not a known block
      "1 J=1 2\n"            // 8 not indexed
      "FRAME SECTION\n"      // 9
      "NAME=A SH=R T=1 2\n"  // 10
      "FRAME\n"              // 11
      "2 J=1 2\n"            // 12
      "MASS\n"               // 13 the block again
      "ADD=6 U1=1\n"         // 14
      "MYFRAMES SECTIONS\n"  // 15 contains FRAME and SECTION
      "x y z\n"              // 16
      "END\n");              // 17 ends MYFRAMES SECTIONS
  EXPECT_EQ(reader->BlockLines("MASS"), (std::vector<int>{0, 1, 2, 13, 14}));
  EXPECT_EQ(reader->BlockLines("LOAD"), (std::vector<int>{3, 4}));
  EXPECT_EQ(reader->BlockLines("FRAME SECTION"), (std::vector<int>{9, 10}));
  EXPECT_EQ(reader->BlockLines("FRAME"), (std::vector<int>{11, 12}));
  EXPECT_TRUE(reader->BlockLines("Frame").empty());
  EXPECT_TRUE(reader->BlockLines("MYFRAMES SECTIONS").empty());
}

// ---- units --------------------------------------------------------------------------

TEST_F(ReadSAP7XXTest, UnitWordsSelectUnitsOrFallBackWithAMessage) {
  struct Case {
    std::string system;
    std::vector<std::string> notices;
    std::string force, length;
  };
  const std::vector<Case> cases = {
      {"SYSTEM\nDOF=UX,UY,UZ LENGTH=M FORCE=KN\n", {}, "kN", "m"},
      {"SYSTEM\nLENGTH=mm FORCE=kgf\n", {}, "kgf", "mm"},
      {"SYSTEM\nLENGTH=INCH FORCE=KIP\n", {"Invalid Length Unit"}, "kip", "in"},
      {"", {"Invalid Force Unit", "Invalid Length Unit"}, "lb", "in"},
  };
  for (const Case& c : cases) {
    RestoreStartupState();
    user.Reset();
    Import(c.system + "END\n");
    EXPECT_EQ(user.Notices(), c.notices) << c.system;
    EXPECT_EQ(UnitControlCenter::Instance()->GetForceUnit()->GetName(), c.force) << c.system;
    EXPECT_EQ(UnitControlCenter::Instance()->GetLengthUnit()->GetName(), c.length) << c.system;
  }
  EXPECT_TRUE(reader->Session().forceUnitWord.empty());
}

// ---- materials ----------------------------------------------------------------------

TEST_F(ReadSAP7XXTest, MaterialLinesThatLackTheirWordsMakeNothingAndAreCounted) {
  const std::string kNotAProperty =
      "its property line is neither T= E= U= A= (elastic) nor T= E= U= A= FY= (bilinear)";
  ASSERT_EQ(ImportBody("MATERIAL\n"
                       "NAME=A IDES=S\nT=0 E=1 U=.1\n"             // three words
                       "NAME=B IDES=S\nT=0 E=2 U=.2 A=1 W=9\n"     // five words without FY=
                       "NAME=C IDES=S\nT=0 E=3 U=.3 A=1\n"         // elastic
                       "NAME=C IDES=S\nT=0 E=4 U=.4 A=1 FY=5\n"    // taken tag: the first stays
                       "NAME=D IDES=S\nT=0 E=5 U=.5 A=1 FY=6\n"),  // bilinear
            ReadStatus::kComplete);
  EXPECT_EQ(FindMaterial("A"), nullptr);
  EXPECT_EQ(FindMaterial("B"), nullptr);
  EXPECT_EQ(FindMaterial("C")->GetValues(), (std::vector<double>{3, 0.3}));
  EXPECT_EQ(FindMaterial("D")->GetValues(), (std::vector<double>{5, 0.02, 6, 6, 0.5}));
  EXPECT_EQ(reader->SkippedLines(), 3);
  EXPECT_TRUE(reader->Session().readWithLosses);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{std::string(kReportHead) +
                                                     "\n3 lines of the file were skipped:"
                                                     "\n  line 4 (MATERIAL): NAME=A: " + kNotAProperty +
                                                     "\n  line 6 (MATERIAL): NAME=B: " + kNotAProperty +
                                                     "\n  line 10 (MATERIAL): NAME=C: a material named C came "
                                                     "before it, and the first stays"});
}

TEST_F(ReadSAP7XXTest, AMaterialNameAsTheLastLineAndAnUnwritableTagAreLosses) {
  Import("MATERIAL\nNAME=0 IDES=S\nT=0 E=1 U=.1 A=1\nNAME=LAST IDES=S\n");
  ASSERT_NE(FindMaterial("0"), nullptr);
  EXPECT_EQ(reader->SkippedLines(), 1);
  EXPECT_TRUE(reader->Session().readWithLosses);
  EXPECT_EQ(reader->Session().lostKinds.count("materials whose name cannot be written back"), 1u);
}

TEST_F(ReadSAP7XXTest, AJointLabelThatCannotBeWrittenBackIsALoss) {
  ImportBody("JOINT\n1 X=0 Y=0 Z=0\n0 X=1 Y=0 Z=0\n");
  ASSERT_NE(NodeDB::Instance()->FindNode("0"), nullptr);
  EXPECT_TRUE(reader->Session().readWithLosses);
  EXPECT_EQ(reader->Session().lostKinds.count("nodes whose name cannot be written back"), 1u);
}

// A carriage return inside a label (not before a line feed, so the import
// keeps it in the word) would end the Node line a save writes.
TEST_F(ReadSAP7XXTest, AJointLabelHoldingALineBreakIsALoss) {
  ImportBody(std::string("JOINT\n1 X=0 Y=0 Z=0\n6\r") + '\0' + "7 X=1 Y=0 Z=0\n");
  EXPECT_EQ(reader->Session().lostKinds.count("nodes whose name cannot be written back"), 1u);
}

TEST_F(ReadSAP7XXTest, AMaterialValueThatIsNoNumberFailsTheStep) {
  EXPECT_EQ(ImportBody(kJoints + "MATERIAL\nNAME=S IDES=S\nT=0 E=x U=.1 A=1\n"), ReadStatus::kIncomplete);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"ReadMaterial"});
  EXPECT_TRUE(reader->Session().readIncompletely);
  EXPECT_NE(InteractionSurfaceDB::Instance()->GetSurface("SCOL"), nullptr);  // made before
  EXPECT_EQ(FindNode("1"), nullptr);                                         // never reached
}

// ---- frame sections -----------------------------------------------------------------

// A section whose properties the solver cannot use (an angle given J=0) is
// kept as the file gives it and named, as Open names it in the saved project.
TEST_F(ReadSAP7XXTest, ASectionTheSolverCannotUseIsKeptAndNamed) {
  ImportBody(
      "MATERIAL\nNAME=STEEL IDES=S\nT=0 E=1 U=.3 A=1\n"
      "FRAME SECTION\n"
      "NAME=L1 MAT=STEEL SH=L T=0.1,0.1,0.01,0.01 J=0\n"
      "NAME=L2 MAT=STEEL SH=L T=0.1,0.1,0.01,0.01\n");
  EXPECT_NE(FindSection("L1"), nullptr);
  std::string told;
  for (const std::string& notice : user.Notices()) told += notice + "\n";
  EXPECT_NE(told.find("1 section the solver cannot use"), std::string::npos) << told;
  EXPECT_NE(told.find("L1: "), std::string::npos) << told;
  EXPECT_EQ(told.find("L2"), std::string::npos) << told;
}

TEST_F(ReadSAP7XXTest, PipeCircleOrNothingByWordCount) {
  ImportBody(
      "MATERIAL\nNAME=STEEL IDES=S\nT=0 E=1 U=.3 A=1\n"
      "FRAME SECTION\n"
      "NAME=P1 MAT=STEEL SH=P T=0.3 0.01\n"
      "NAME=P2 MAT=STEEL SH=P T=0.3\n"
      "NAME=P3 MAT=STEEL SH=P T=0.3 0.01 0.02\n"
      "NAME=P4 MAT=STEEL SH=P T=0.123456789\n");
  auto* pipe = dynamic_cast<PipeSectionFlyweight*>(FindSection("P1"));
  ASSERT_NE(pipe, nullptr);
  EXPECT_EQ(pipe->t3, 0.3);
  EXPECT_EQ(pipe->tw, 0.01);
  auto* circle = dynamic_cast<CircleSectionFlyweight*>(FindSection("P2"));
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->t3, 0.3);
  EXPECT_EQ(FindSection("P3"), nullptr);
  EXPECT_EQ(reader->SkippedLines(), 1);
  // A shaped section keeps what its dimensions give when the line names no
  // property.
  const CircleSectionFlyweight reference("ref", 0.3);
  EXPECT_EQ(circle->Properties, reference.Properties);
  // A dimension is held as a saved project keeps it (six significant
  // digits), and its properties with it.
  auto* kept = dynamic_cast<CircleSectionFlyweight*>(FindSection("P4"));
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->t3, 0.123457);
  EXPECT_EQ(kept->Properties, CircleSectionFlyweight("ref", 0.123457).Properties);
}

TEST_F(ReadSAP7XXTest, ShapeWordsInAnyCaseAndPropertiesOnlyWhereGiven) {
  ImportBody(
      "FRAME SECTION\n"
      "NAME=I1 MAT=S SH=i T=0.3 0.2 0.012 0.008 0.2 0.012 A=0.5\n"
      "NAME=C2 MAT=S SH=2c T=0.3 0.1 0.01 0.008 0.02\n"
      "NAME=G I=0.02\n");
  auto* shape = dynamic_cast<IShapeSectionFlyweight*>(FindSection("I1"));
  ASSERT_NE(shape, nullptr);
  const IShapeSectionFlyweight reference("ref", 0.3, 0.2, 0.012, 0.008, 0.2, 0.012);
  SectionProperties expected = reference.Properties;
  expected[SectionProperty::A] = 0.5;
  EXPECT_EQ(shape->Properties, expected);
  EXPECT_NE(dynamic_cast<DbChannelSectionFlyweight*>(FindSection("C2")), nullptr);
  // The shape carries over from the line before: "G" is a double channel
  // whose word 3 is missing, so it makes nothing.
  EXPECT_EQ(FindSection("G"), nullptr);
}

TEST_F(ReadSAP7XXTest, TagShapeAndMaterialCarryOverBetweenSectionLines) {
  ImportBody(
      "MATERIAL\nNAME=STEEL IDES=S\nT=0 E=1 U=.3 A=1\nNAME=CONC IDES=S\nT=0 E=2 U=.2 A=1\n"
      "FRAME SECTION\n"
      "NAME=R1 MAT=STEEL SH=R T=0.5 0.3\n"
      "NAME=R2 A=0.2 J=0.1 T=0.6 0.4\n"
      "X=1 MAT=CONC SH=R T=0.7 0.5\n"  // the tag R2 again: the first stays
      "NAME=G2 MAT=CONC SH=NONE A=1 I=2\n");
  auto* r2 = dynamic_cast<RectSectionFlyweight*>(FindSection("R2"));
  ASSERT_NE(r2, nullptr);
  EXPECT_EQ(r2->GetMaterialMzI(), FindMaterial("STEEL"));
  EXPECT_EQ(r2->Properties[SectionProperty::A], 0.2);
  EXPECT_EQ(r2->Properties[SectionProperty::J], 0.1);
  const RectSectionFlyweight reference("ref", 0.6, 0.4);
  EXPECT_EQ(r2->Properties[SectionProperty::Iz], reference.Properties[SectionProperty::Iz]);
  EXPECT_EQ(SectionFlyweightFactory::Instance()->Count(), 3);
  EXPECT_EQ(FindMaterial("CONC")->SectionUserCount(), 10);  // G2: nine hinges and its main material
  // An unknown shape is the general kind; "I=" as the last word gives only
  // I1, and no section modulus.
  auto* g2 = dynamic_cast<BCSectionFlyweight*>(FindSection("G2"));
  ASSERT_NE(g2, nullptr);
  EXPECT_EQ(g2->Properties, (SectionProperties{1, 2, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(reader->SectionsWithoutModuli(), 1);
  EXPECT_EQ(reader->SkippedLines(), 1);
}

// The section moduli are never the moments of inertia: they are the
// line's own "S=" values, else what the shape's dimensions give; a general
// section whose line gives none keeps 0 and is named in the report.
TEST_F(ReadSAP7XXTest, SectionModuliComeFromTheLineOrTheShapeAndAreNeverTheMomentsOfInertia) {
  using namespace SectionProperty;
  const RectSectionFlyweight square("ref", 0.5, 0.5);  // I = 0.5^4 / 12, S = 0.5^3 / 6
  const double computedSz = square.Properties[Sz], computedSy = square.Properties[Sy];
  ASSERT_NEAR(computedSz, 0.0208333, 1e-6);
  struct Case {
    const char* line;
    double sz, sy;
    bool named;
  };
  const std::vector<Case> cases{
      {"NAME=C1 MAT=M SH=R T=0.5 0.5 A=0.25 I=0.00520833 0.00520833", computedSz, computedSy, false},
      {"NAME=C2 MAT=M SH=R T=0.5 0.5 I=0.00520833 0.00520833 S=0.02 0.03", 0.02, 0.03, false},
      {"NAME=C3 MAT=M SH=R T=0.5 0.5 S=0.025", 0.025, computedSy, false},
      {"NAME=G1 MAT=M SH=NONE A=0.1 I=0.02 0.03 S=0.004 0.005", 0.004, 0.005, false},
      {"NAME=G2 MAT=M SH=NONE A=0.1 I=0.02 0.03 AS=0.05 0.06", 0, 0, true},
      {"NAME=G3 MAT=M SH=NONE A=0.1 I=0.02 0.03 S=0.004", 0.004, 0, true},
  };
  std::string body = "MATERIAL\nNAME=M IDES=S\nT=0 E=1 U=.3 A=1\nFRAME SECTION\n";
  for (const Case& c : cases) body += std::string(c.line) + "\n";
  ASSERT_EQ(ImportBody(body), ReadStatus::kComplete);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string line = c.line;
    SectionFlyweight* section = FindSection(line.substr(5, line.find(' ') - 5));
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->Properties[Sz], c.sz);
    EXPECT_EQ(section->Properties[Sy], c.sy);
  }
  EXPECT_EQ(FindSection("C1")->Properties[Iz], 0.00520833);  // the line's moment of inertia stays
  EXPECT_EQ(reader->SectionsWithoutModuli(), 2);
  // The general sections give no J: kept as 0, and named as sections the
  // solver cannot use, as Open names them in the saved project.
  const std::string noJ = ": the J \"0\" is not above 0 (only a section for trusses and dampers alone may give Iz, "
                          "Iy and J all as 0).";
  EXPECT_EQ(user.Notices(),
            std::vector<std::string>{std::string(kReportHead) +
                                     "\n2 sections have no section moduli in the file (S=); they are saved as 0: G2, "
                                     "G3\n\n3 sections the solver cannot use (kept as the file gives them; mend them "
                                     "in Define Frame Sections):\n  G1" +
                                     noJ + "\n  G2" + noJ + "\n  G3" + noJ});
  EXPECT_TRUE(reader->Session().readWithLosses);
}

// A frame-section line without "SH=" that gives "A=" and "I=" is a general
// section of those properties, not the shape of the line before it (whose
// dimension its "J=" word would be); a line without "SH=" that gives no
// properties takes that shape and is named for it; a line that makes
// nothing says why.
TEST_F(ReadSAP7XXTest, SectionLinesWithoutAShapeAreGeneralOrNamedAndSkippedOnesSayWhy) {
  using namespace SectionProperty;
  ASSERT_EQ(ImportPath(FixturePath("sections_without_shape.s2k")), ReadStatus::kComplete);
  auto* pipe = dynamic_cast<PipeSectionFlyweight*>(FindSection("P1"));
  ASSERT_NE(pipe, nullptr);
  EXPECT_EQ(pipe->t3, 0.3);
  struct Case {
    const char* tag;
    SectionProperties properties;
  } general[] = {
      {"B3050", {0.15, 0.003, 0.001, 0.0028, 0.01, 0.02, 0.1, 0.1}},
      {"B3060", {0.2, 0.004, 0.002, 0.003, 0.02, 0.01, 0, 0}},
  };
  for (const Case& c : general) {
    SCOPED_TRACE(c.tag);
    auto* section = dynamic_cast<BCSectionFlyweight*>(FindSection(c.tag));
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->Properties, c.properties);
    EXPECT_EQ(section->GetMaterialMzI(), FindMaterial("STEEL"));
  }
  // Without properties of its own, P2 takes the pipe shape of the line
  // before it: by its four words a circle, whose diameter is read where a
  // shaped line has its first dimension. The report names it.
  EXPECT_NE(dynamic_cast<CircleSectionFlyweight*>(FindSection("P2")), nullptr);
  EXPECT_EQ(FindSection("P3"), nullptr);
  EXPECT_EQ(reader->SectionsWithCarriedShape(), 1);
  EXPECT_EQ(reader->SkippedLines(), 2);
  EXPECT_EQ(user.Notices(),
            std::vector<std::string>{
                std::string(kReportHead) +
                "\n2 lines of the file were skipped:"
                "\n  line 16 (FRAME SECTION): NAME=P3: it has no SH=, so it took the shape P of the line before; a "
                "line of SH=P has 4 or 10 words (a circle) or 5 or 11 (a pipe), and this one has 6"
                "\n  line 17 (FRAME SECTION): NAME=P1: a section named P1 came before it, and the first stays"
                "\n1 frame-section line has no SH= and took the shape of the line before it: P2 (SH=P)"});
  EXPECT_TRUE(reader->Session().readWithLosses);
}

// Every line an imported block skips is named with why it made nothing.
TEST_F(ReadSAP7XXTest, EverySkippedLineSaysWhy) {
  struct Case {
    std::string text;
    std::vector<std::string> said;  // the lines of the report after its count
  };
  const std::vector<Case> cases{
      {"SYSTEM\nLENGTH=M FORCE=KN\n" + kJoints +                       // lines 1 to 7
           "RESTRAINT\nADD=1\nADD=9 DOF=U1\n"                          // 8 to 10
           "MASS\nADD=2\nADD=8 U1=1\n"                                 // 11 to 13
           "MATERIAL\nT=0 E=1 U=.3 A=1\nNAME= IDES=S\nT=0 E=1 U=.3 A=1\n"  // 14 to 17
           "FRAME SECTION\nNAME=R1 MAT=S SH=R T=0.3\nNAME=I1 MAT=S SH=I T=0.3 0.2\n"  // 18 to 20
           "END\n",
       {"line 9 (RESTRAINT): ADD=1: it names no degree of freedom",
        "line 10 (RESTRAINT): ADD=9: joint 9 is not in the JOINT block",
        "line 12 (MASS): ADD=2: it gives no mass", "line 13 (MASS): ADD=8: joint 8 is not in the JOINT block",
        "line 15 (MATERIAL): T=0: it is neither a NAME= line nor the property line after one",
        "line 16 (MATERIAL): NAME=: it gives no material name after NAME=",
        "line 19 (FRAME SECTION): NAME=R1: SH=R needs 2 dimensions (T=) from word 4 on, and the line gives 1",
        "line 20 (FRAME SECTION): NAME=I1: SH=I needs 6 dimensions (T=) from word 4 on, and the line gives 2"}},
      {"SYSTEM\nLENGTH=M FORCE=KN\n" + kJoints +                 // lines 1 to 7
           "FRAME\n1 J=1\n2 J=1 7 SEC=R1\n"                      // 8 to 10
           "SHELL\n4 J=1 2 3\n5 J=1 2 3 6\n"                     // 11 to 13
           "MATERIAL\nNAME=LAST IDES=S\n",                       // 14, 15: no END
       {"line 9 (FRAME): 1: a frame line needs its two joints (J=i,j)",
        "line 10 (FRAME): 2: joint 7 is not in the JOINT block",
        "line 12 (SHELL): 4: a shell line needs its four joints (J=a,b,c,d)",
        "line 13 (SHELL): 5: joint 6 is not in the JOINT block",
        "line 15 (MATERIAL): NAME=LAST: no property line follows it"}},
  };
  for (const Case& c : cases) {
    RestoreStartupState();
    user.Reset();
    ASSERT_EQ(Import(c.text), ReadStatus::kComplete);
    ASSERT_EQ(user.Notices().size(), 1u);
    const std::string report = user.Notices()[0];
    const std::string head = std::string(kReportHead) + "\n" + std::to_string(c.said.size()) +
                             " lines of the file were skipped:";
    ASSERT_EQ(report.rfind(head, 0), 0u) << report;
    std::string lines;
    for (const std::string& line : c.said) lines += "\n  " + line;
    EXPECT_EQ(report.substr(head.size(), lines.size()), lines);
  }
}

TEST_F(ReadSAP7XXTest, ASectionValueThatIsNoNumberFailsTheStep) {
  EXPECT_EQ(ImportBody("FRAME SECTION\nNAME=G MAT=S A=1.5x\n"), ReadStatus::kIncomplete);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"ReadSection"});
}

// ---- joints, restraints, masses, grid lines -----------------------------------------

TEST_F(ReadSAP7XXTest, JointRestraintAndMassExamples) {
  ImportBody(
      "JOINT\n12 X=3.5 Y=-2 Z=4\n13 X=1 Y=1 Z=1 W=2\n"
      "RESTRAINT\nADD=12 DOF=U1,U2,U3\nADD=99 DOF=U1\n"
      "MASS\nADD=12 U1=2 U2=3\n");
  Node* n = FindNode("12");
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->X(), 3.5f);
  EXPECT_EQ(n->Y(), 4.0f);
  EXPECT_EQ(n->Z(), 2.0f);
  EXPECT_EQ(FindNode("13"), nullptr);
  EXPECT_EQ(NodeDB::Instance()->GetPrimaryNodes().size(), 1u);
  EXPECT_EQ(n->dofCodes, (std::array<int, 6>{-1, -1, -1, 0, 0, 0}));
  for (int dof = 0; dof < 3; ++dof) EXPECT_EQ(n->LinkName(dof), "-1");
  EXPECT_EQ(n->LinkName(3), "");
  EXPECT_EQ(n->mass, (std::vector<double>{2, 0, 3, 0, 0, 0}));
  EXPECT_EQ(reader->SkippedLines(), 2);                         // the five-word joint and the restraint of joint 99
  EXPECT_EQ(Grid(kPlaneX), (std::vector<float>{0, 3.5f, 10}));  // one value: 0 and 10 join it
}

TEST_F(ReadSAP7XXTest, RestraintsReplaceAllSixCodesAndMassOfZerosIsDropped) {
  ImportBody(kJoints +
             "RESTRAINT\nADD=1 DOF=R1,R2,R3\nADD=1 DOF=U2\nMASS\nADD=2 U3=4 R2=5 R3=6\nADD=3 U1=1\nADD=3 U1=0\n");
  EXPECT_EQ(FindNode("1")->dofCodes, (std::array<int, 6>{0, 0, -1, 0, 0, 0}));
  EXPECT_EQ(FindNode("2")->mass, (std::vector<double>{0, 4, 0, 0, 6, 5}));
  EXPECT_FALSE(FindNode("3")->HasMass());
}

TEST_F(ReadSAP7XXTest, NodeCounterFromLabels) {
  ImportBody("JOINT\n1 X=0 Y=0 Z=0\n2 X=1 Y=0 Z=0\n3 X=2 Y=0 Z=0\n");
  EXPECT_EQ(NodeDB::Instance()->nodeCounter, 3);
  RestoreStartupState();
  ImportBody("JOINT\nN5 X=0 Y=0 Z=0\nN40 X=1 Y=0 Z=0\nNX X=2 Y=0 Z=0\n");
  EXPECT_EQ(NodeDB::Instance()->nodeCounter, 40);
}

TEST_F(ReadSAP7XXTest, WithoutJointLinesTheStepDoesNotCountAndGridsAreDefault) {
  NodeDB::Instance()->nodeCounter = 7;
  ImportBody("JOINT\n");
  EXPECT_TRUE(NodeDB::Instance()->IsEmpty());
  EXPECT_EQ(NodeDB::Instance()->nodeCounter, 7);
  EXPECT_EQ(user.lastProgress, 36);
  for (int type : {kPlaneX, kPlaneStory, kPlaneZ}) EXPECT_EQ(Grid(type), (std::vector<float>{0, 10}));
}

TEST_F(ReadSAP7XXTest, GridLinesKeepOneValueWithinTheTolerance) {
  ImportBody("JOINT\n1 X=0 Y=0 Z=0\n2 X=6 Y=0 Z=0\n3 X=6.005 Y=0 Z=0\n");
  EXPECT_EQ(Grid(kPlaneX), (std::vector<float>{0, 6}));
  EXPECT_EQ(Grid(kPlaneStory), (std::vector<float>{0, 10}));
  EXPECT_EQ(Grid(kPlaneZ), (std::vector<float>{0, 10}));
}

TEST_F(ReadSAP7XXTest, AJointCoordinateThatIsNoNumberFailsReadNodeDB) {
  EXPECT_EQ(ImportBody("JOINT\n1 X=0 Y=a Z=0\n"), ReadStatus::kIncomplete);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"ReadNodeDB"});
}

// ---- frames -------------------------------------------------------------------------

TEST_F(ReadSAP7XXTest, FramesByRoleWithShortLinesAndMissingJoints) {
  ImportBody(kJoints + "JOINT\n5 X=3 Y=-3 Z=2\n6 X=0 Y=0 Z=0\n" +
             "FRAME SECTION\nNAME=W1 MAT=S SH=R T=0.5 0.3\n"  // no material S
             "FRAME\n"
             "E3 J=1 2\n"                                // three words: no section, angle 0
             "E4 J=2 3 SEC=W1 NSEG=1 ANG=15 ioff=0.5\n"  // beam; small letters ignored
             "E5 J=1\n"                                  // no node j: skipped
             "E6 J=1 99 SEC=W1\n"                        // no joint 99: skipped
             "E7 J=2 5 SEC=NONE NSEG=1 ANG=0\n"          // brace; unknown section
             "E8 J=1 6 SEC=W1 NSEG=1 ANG=0 IOFF=0.2\n"   // zero length: no zone
             "E17 J=4 3\n");
  ElementDB* db = ElementDB::Instance();
  EXPECT_EQ(db->columns.size(), 2u);  // E3 and E17
  EXPECT_EQ(db->beams.size(), 2u);    // E4 and the zero-length E8
  EXPECT_EQ(db->braces.size(), 1u);
  LineElement* e3 = FindElement("E3");
  ASSERT_NE(e3, nullptr);
  EXPECT_EQ(e3->GetSection(), nullptr);
  EXPECT_EQ(e3->localAxisAngle, 0.0f);
  EXPECT_EQ(FindElement("E4")->localAxisAngle, 15.0f);
  EXPECT_EQ(FindElement("E4")->GetREZ(), nullptr);
  EXPECT_EQ(FindElement("E5"), nullptr);
  EXPECT_EQ(FindElement("E6"), nullptr);
  EXPECT_EQ(FindElement("E7")->GetSection(), nullptr);
  ASSERT_NE(FindElement("E8"), nullptr);
  EXPECT_EQ(FindElement("E8")->GetREZ(), nullptr);
  EXPECT_TRUE(REZFactory::Instance()->IsEmpty());
  EXPECT_EQ(LineElement::serialCounter, 17);
  EXPECT_EQ(reader->SkippedLines(), 2);
  EXPECT_EQ(reader->FramesWithoutSection(), 3);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{std::string(kReportHead) +
                                                     "\n2 lines of the file were skipped:"
                                                     "\n  line 16 (FRAME): E5: a frame line needs its two joints (J=i,j)"
                                                     "\n  line 17 (FRAME): E6: joint 99 is not in the JOINT block"
                                                     "\n1 section is left without a material: W1"
                                                     "\n3 frames are left without a section: E3, E7, E17"});
}

TEST_F(ReadSAP7XXTest, OffsetsFollowTheAxisAndAnExistingZoneIsReplaced) {
  ImportBody(
      "JOINT\n1 X=0 Y=0 Z=0\n2 X=3 Y=-4 Z=0\n3 X=0 Y=0 Z=5\n"
      "FRAME\n"
      "1 J=2 1 SEC=X NSEG=1 ANG=0 IOFF=1 JOFF=2\n"
      "1 J=1 3 SEC=X NSEG=1 ANG=0 IOFF=0.5\n");
  // The second frame of label 1 takes over the zone "1_REZ".
  EXPECT_EQ(REZFactory::Instance()->Count(), 1);
  REZ* zone = REZFactory::Instance()->GetREZ("1_REZ");
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->iEnd, (std::array<float, 3>{0, 0.5f, 0}));
  EXPECT_EQ(zone->jEnd, (std::array<float, 3>{0, 0, 0}));
  EXPECT_FLOAT_EQ(zone->GetILength(), 0.5f);
  EXPECT_EQ(zone->ElementCount(), 2);
  RestoreStartupState();
  ImportBody("JOINT\n1 X=0 Y=0 Z=0\n2 X=3 Y=-4 Z=0\nFRAME\n1 J=2 1 SEC=X NSEG=1 ANG=0 IOFF=1 JOFF=2\n");
  zone = REZFactory::Instance()->GetREZ("1_REZ");
  ASSERT_NE(zone, nullptr);
  EXPECT_EQ(zone->iEnd, (std::array<float, 3>{0.6f, 0, 0.8f}));
  EXPECT_EQ(zone->jEnd, (std::array<float, 3>{1.2f, 0, 1.6f}));
}

// The report lists the first ten skipped lines in file order, by the file's
// own line numbers (comment and empty lines count), whichever step met them,
// and the first ten frames left without a section; the counts give the rest.
TEST_F(ReadSAP7XXTest, TheReportNamesTheFirstSkippedLinesAndFramesWithoutASection) {
  std::string text = "SYSTEM\n; units\n\nLENGTH=M FORCE=KN\nJOINT\n1 X=0 Y=0 Z=0\n2 X=0 Y=0 Z=4\n";
  for (int k = 1; k <= 11; ++k) text += "J" + std::to_string(k) + " X=0 Y=0 Z=0 W=1\n";  // lines 8 to 18
  text += "FRAME SECTION\nNAME=P3 MAT=S SH=P T=0.3 0.01 0.02\n";                      // line 20
  text += "FRAME\n";
  for (int k = 1; k <= 12; ++k) text += "F" + std::to_string(k) + " J=1 2 SEC=P3 NSEG=1 ANG=0\n";
  text += "END\n";
  ASSERT_EQ(Import(text), ReadStatus::kComplete);
  EXPECT_EQ(reader->SkippedLines(), 12);
  EXPECT_EQ(reader->FramesWithoutSection(), 12);
  EXPECT_EQ(ElementDB::Instance()->GetLineElements().size(), 12u);  // kept, without a section
  EXPECT_TRUE(reader->Session().readWithLosses);
  std::string expected = std::string(kReportHead) + "\n12 lines of the file were skipped; the first 10:";
  for (int k = 1; k <= 10; ++k)
    expected += "\n  line " + std::to_string(7 + k) + " (JOINT): J" + std::to_string(k) +
                ": a joint line has 4 words (the label, X=, Y=, Z=), and this one has 5";
  expected += "\n12 frames are left without a section; the first 10: F1, F2, F3, F4, F5, F6, F7, F8, F9, F10";
  EXPECT_EQ(user.Notices(), std::vector<std::string>{expected});

  // One of each: no count of the first ones; other losses follow in the
  // same report.
  RestoreStartupState();
  user.Reset();
  Import("SYSTEM\nLENGTH=M FORCE=KN\nJOINT\n0 X=0 Y=0 Z=0\n1 X=0 Y=0 Z=4\n2 X=1 Y=0 Z=0 W=1\n"
         "FRAME\nF1 J=0 1 SEC=NONE NSEG=1 ANG=0\nEND\n");
  EXPECT_EQ(user.Notices(), std::vector<std::string>{std::string(kReportHead) +
                                                     "\n1 line of the file was skipped:"
                                                     "\n  line 6 (JOINT): 2: a joint line has 4 words (the "
                                                     "label, X=, Y=, Z=), and this one has 5"
                                                     "\n1 frame is left without a section: F1"
                                                     "\nnodes whose name cannot be written back"});
}

TEST_F(ReadSAP7XXTest, AnAngleThatIsNoNumberFailsReadElementDB) {
  EXPECT_EQ(ImportBody(kJoints + "FRAME\n1 J=1 2 SEC=X NSEG=1 ANG=3o\n"), ReadStatus::kIncomplete);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"ReadElementDB"});
}

// ---- shells -------------------------------------------------------------------------

TEST_F(ReadSAP7XXTest, ShellsNeedFourCornersThatExist) {
  ImportBody(kJoints + "SHELL\n4 J=1 2 3 4\n5 J=1 2 3 99\n6 J=1 2 3\n");
  ElementDB* db = ElementDB::Instance();
  ASSERT_EQ(db->areas.size(), 1u);
  EXPECT_EQ(db->areas.front()->name, "AREA_4");
  EXPECT_EQ(db->areas.front()->corners,
            (std::vector<Node*>{FindNode("1"), FindNode("2"), FindNode("4"), FindNode("3")}));
  EXPECT_EQ(FindNode("4")->Areas().size(), 1u);
  EXPECT_EQ(AREA::nameCounter, 4);
  EXPECT_EQ(reader->SkippedLines(), 2);
}

TEST_F(ReadSAP7XXTest, NoShellLinesLeaveTheAreaCounter) {
  AREA::nameCounter = 9;
  ImportBody(kJoints + "SHELL\n");
  EXPECT_EQ(AREA::nameCounter, 9);
  EXPECT_EQ(user.lastProgress, 40);
}

// Blocks whose names are none the import knows (block names are matched in
// capitals) are named in the report with the count of their lines, the
// first ten of them; lines before the first block count as a block of
// their own. A header without lines is not named.
TEST_F(ReadSAP7XXTest, TheReportNamesTheBlocksTheImportDoesNotReadWithTheirLines) {
  // The fixture's lines end in CR LF.
  std::string lower = Slurp(FixturePath("two_bay_frame.s2k"));
  for (const char* header : {"SYSTEM", "JOINT", "RESTRAINT", "CONSTRAINT", "MATERIAL", "FRAME SECTION", "FRAME",
                             "SHELL SECTION", "SHELL", "MASS", "LOAD"}) {
    std::string small = header;
    for (char& c : small) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string line = "\n" + std::string(header) + "\r\n";
    const std::size_t at = lower.find(line);
    ASSERT_NE(at, std::string::npos) << header;
    lower.replace(at + 1, line.size() - 3, small);
  }
  ASSERT_EQ(Import(lower), ReadStatus::kComplete);
  EXPECT_TRUE(NodeDB::Instance()->IsEmpty());
  // "frame section" and "shell section" in small letters are no headers:
  // their lines count with the block before them.
  EXPECT_EQ(user.Notices(),
            (std::vector<std::string>{"Invalid Force Unit", "Invalid Length Unit",
                                      std::string(kReportHead) +
                                          "\n29 lines in 9 blocks that the import does not read:"
                                          "\n  system (1 line)\n  joint (6 lines)\n  restraint (2 lines)"
                                          "\n  constraint (1 line)\n  material (8 lines)\n  frame (6 lines)"
                                          "\n  shell (1 line)\n  mass (1 line)\n  load (3 lines)"
                                          "\nBlock names are matched in capitals: a block named system is read only "
                                          "when it is named SYSTEM."}));
  EXPECT_TRUE(reader->Session().readWithLosses);

  // Eleven blocks and lines before the first: the first ten are named. No
  // block of the import in small letters: nothing said of capitals.
  RestoreStartupState();
  user.Reset();
  std::string text = "1 X=0 Y=0 Z=0\nSYSTEM\nLENGTH=M FORCE=KN\n";
  for (int k = 1; k <= 11; ++k) text += "B" + std::to_string(k) + "\nx y\n" + (k == 3 ? "x y\n" : "");
  text += "JOINT\n1 X=0 Y=0 Z=0\nEMPTY\nCONSTRAINT\nNAME=D1 TYPE=DIAPHRAGM AXIS=Z\nEND\n";
  ASSERT_EQ(Import(text), ReadStatus::kComplete);
  EXPECT_NE(FindNode("1"), nullptr);
  ASSERT_EQ(reader->UnreadBlocks().size(), 12u);
  EXPECT_EQ(reader->UnreadBlocks()[0].name, "");
  EXPECT_EQ(reader->UnreadBlocks()[3].lines, 2);
  std::string expected = std::string(kReportHead) +
                         "\n1 line in 1 block that the import recognises but brings nothing in from:"
                         "\n  CONSTRAINT (1 line): constraints D1" +
                         kDefineDiaphragmsAgain +
                         "\n13 lines in 12 blocks that the import does not read; the first 10:" +
                         "\n  (before the first block) (1 line)";
  for (int k = 1; k <= 9; ++k) expected += "\n  B" + std::to_string(k) + (k == 3 ? " (2 lines)" : " (1 line)");
  EXPECT_EQ(user.Notices(), std::vector<std::string>{expected});

  // A file of the known blocks alone names only those it takes nothing from.
  RestoreStartupState();
  user.Reset();
  ASSERT_EQ(ImportPath(FixturePath("two_bay_frame.s2k")), ReadStatus::kComplete);
  EXPECT_TRUE(reader->UnreadBlocks().empty());
  EXPECT_EQ(user.Notices(), std::vector<std::string>{std::string(kReportHead) + kFixtureBlocks + kDefineAgain});
}

// The blocks the import knows but brings nothing in from are named with
// their lines (headers not counted; a block met twice is one), in the
// order the file has them: the engineer learns that the loads did not come
// in. A header without lines, or none of them, says nothing.
TEST_F(ReadSAP7XXTest, TheReportNamesTheLoadConstraintAndShellSectionBlocksWithTheirLines) {
  struct Case {
    const char* name;
    std::string body;
    std::string said;  // after the report's head; empty: no report
  };
  const std::vector<Case> cases{
      {"loads twice, a shell section",
       "LOAD\nNAME=DEAD CSYS=0\nTYPE=FORCE\nADD=1 UZ=-10\nSHELL SECTION\nNAME=S1 MAT=C TYPE=SHELL TH=0.2\n"
       "LOAD\nNAME=LIVE CSYS=0\nTYPE=FORCE\nADD=1 UZ=-5\nADD=2 UZ=-5\n",
       "\n8 lines in 2 blocks that the import recognises but brings nothing in from:"
       "\n  LOAD (7 lines): load cases DEAD, LIVE\n  SHELL SECTION (1 line): shell sections S1" +
           std::string(kDefineLoadsAgain) + kShellSections},
      // A load case named on a line of its own stays in the block, as
      // "TYPE=" and "ADD=" lines do: it is no block of its own.
      {"load cases on lines of their own",
       "LOAD\nNAME=DEAD\nTYPE=FORCE\nADD=1 UZ=-10\nNAME=LIVE\nTYPE=FORCE\nADD=1 UZ=-5\n",
       "\n6 lines in 1 block that the import recognises but brings nothing in from:"
       "\n  LOAD (6 lines): load cases DEAD, LIVE" +
           std::string(kDefineLoadsAgain)},
      {"one constraint line", "CONSTRAINT\nNAME=D1 TYPE=DIAPHRAGM AXIS=Z\n",
       "\n1 line in 1 block that the import recognises but brings nothing in from:\n  CONSTRAINT (1 line): "
       "constraints D1" +
           std::string(kDefineDiaphragmsAgain)},
      {"headers without lines", "CONSTRAINT\nLOAD\nSHELL SECTION\n", ""},
      {"none of them", kJoints, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RestoreStartupState();
    user.Reset();
    ASSERT_EQ(ImportBody(c.body), ReadStatus::kComplete);
    if (c.said.empty()) {
      EXPECT_TRUE(user.Notices().empty());
      EXPECT_FALSE(reader->Session().readWithLosses);
      continue;
    }
    EXPECT_EQ(user.Notices(), std::vector<std::string>{kReportHead + c.said});
    EXPECT_TRUE(reader->Session().readWithLosses);
    EXPECT_TRUE(reader->UnreadBlocks().empty());
  }
}

}  // namespace
