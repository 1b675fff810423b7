// The project-file records of one line element: beam-column, truss and
// damper lines, the gravity-run records of a brace and the element-load
// records.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/AnalysisFactory.h"
#include "properties/CompositeElementLoad.h"
#include "properties/ElasticFlyweight.h"
#include "properties/EnergyGroup.h"
#include "properties/ForceGroup.h"
#include "properties/LoadCase.h"
#include "properties/OneStepNLSAnalysisCommand.h"
#include "properties/PointElementLoad.h"
#include "properties/REZ.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/UDefineFEFElementLoad.h"
#include "properties/UniformElementLoad.h"
#include "properties/VelocityDepProperties.h"
#include "support/ModelFixture.h"

namespace {

// Definitions are members declared before the elements of each test, so
// they outlive them.
class LineElementRecordsTest : public ModelFixture {
 protected:
  // Element tags such as E1 come from static counters, so without the reset the expected text
  // would depend on the tests run before. The section gets its material here because the truss and
  // damper records name it.
  void SetUp() override {
    ModelFixture::SetUp();
    LineElement::ResetCounters();
    section.SetMaterial(&steel);
  }
  // The section lets go of the steel while both still exist. The truss test has already removed
  // the material by then, so RemoveMaterial must also work when there is none.
  void TearDown() override {
    section.RemoveMaterial();
    LineElement::ResetCounters();
    ModelFixture::TearDown();
  }

  // The element's records as the element store writes them.
  static std::string Records(LineElement& e, bool withoutBraces = false) {
    // Writing is not a pure read: each call counts the element again and renumbers it, while its
    // tag stays the same. Tests that call this more than once see the counters move on.
    std::ostringstream os;
    if (withoutBraces)
      e.WriteWithoutBraces(os);
    else
      e.Write(os);
    return os.str();
  }
  // Load records go out separately from the element's own line, which refers to them only by the
  // name of the element's load case.
  static std::string LoadRecords(LineElement& e) {
    std::ostringstream os;
    e.WriteElementLoads(os);
    return os.str();
  }
  // The factors map a load case name to its factor. The command is handed to the factory, then
  // collecting runs last, so that the analysed cases the records look up include the ones just
  // given.
  void AnalyseWith(std::map<std::string, float> factors) {
    auto* g = new OneStepNLSAnalysisCommand();
    g->SetTag("G1");
    g->caseFactors = std::move(factors);
    AnalysisFactory::Instance()->AddAnalysisCommand(g);
    AnalysisFactory::Instance()->CollectAnalysisLoadCases();
  }
  // The part and its composite carry the same case name. That name, not the LoadCase passed to
  // AddElementLoad, is the one the records print. The caller hands the result straight to an
  // element.
  static CompositeElementLoad* Uniform(const std::string& caseName, const char* dir, float w) {
    auto* part = new UniformElementLoad(caseName);
    part->direction = dir;
    part->value = w;
    auto* c = new CompositeElementLoad(caseName);
    c->AddLoad(part);
    return c;
  }

  // The expected records draw on these values: the section's area is 0.5 × 0.3 = 0.15.
  ElasticFlyweight steel{"STEEL", 2e8, 0.3};
  RectSectionFlyweight section{"W14", 0.5, 0.3};
  REZ zone{"ZA", {0.1f, 0, 0}, {0.1f, 0, 0}};
  EnergyGroup energy{"GA"};
  ForceGroup force{"FA"};
  // After the tag come the model, the source of the spring's stiffness and the damper law. The
  // pair covers both sources, a number and a section, and both laws that have a solver line.
  VelocityDepProperties kelvin{"DA", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER"};
  VelocityDepProperties maxwell{"DB", "MAXWELL_MODEL", "DEFINED_By_SECTION",
                                "DEFINED_By_BILINEAR_DAMPER"};
  LoadCase dl{"DL"};
  // The length of 3 enters the expected numbers: a stiffness is multiplied by it, and a uniform
  // load of 2 gives end forces of 3 and end moments of 1.5.
  Node a{1, 0, 0, 0}, b{2, 3, 0, 0};
};

// --- beam-column ----------------------------------------------------------------

TEST_F(LineElementRecordsTest, DefaultBeamColumnIsOneExactLine) {
  // The comparison is exact, down to the double spaces and the blanks at the end of the line.
  LineElement e(kBeamColumn, &a, &b);
  e.SetSection(&section);
  EXPECT_EQ(Records(e), "Element  BeamColumn   E1 N1 N2 W14 0 0 0  0 0 0  0  0   \n");
  // Construction and writing each count; the store zeroes the counters
  // before it writes.
  EXPECT_EQ(e.kindNumber, 2);
  EXPECT_EQ(e.solverNumber, 2);
  EXPECT_EQ(LineElement::totalCount, 2);
}

TEST_F(LineElementRecordsTest, BeamColumnFieldsAndCoefficients) {
  // A missing section is written as a marker word, so the fields after it keep their places.
  LineElement e(kBeamColumn, &a, &b);
  EXPECT_EQ(Records(e), "Element  BeamColumn   E1 N1 N2 Undefined!  0 0 0  0 0 0  0  0   \n");

  e.SetSection(&section);
  e.SetREZ(&zone);
  e.SetEnergyGroup(&energy);
  e.SetForceGroup(&force);
  e.geometricNonlinear = true;
  e.outputResponse = true;
  e.localAxisAngle = 30;
  // The default record above ends without stiffness coefficients. With one of them changed, all
  // six are written, the others at their defaults of 4 4 2 4 4 2; KYij is the last.
  e.KYij = 2.5f;
  EXPECT_EQ(Records(e),
            "Element  BeamColumn   E1 N1 N2 W14 ZA  1 1  0 0 GA  FA  30   4 4 2 4 4 2.5 \n");
  // With KYij back at its default, KZii alone is enough to bring out the list, and it stands
  // first.
  e.KYij = 2;
  e.KZii = 3.5f;
  EXPECT_EQ(Records(e),
            "Element  BeamColumn   E1 N1 N2 W14 ZA  1 1  0 0 GA  FA  30   3.5 4 2 4 4 2 \n");
}

// --- truss ------------------------------------------------------------------------

TEST_F(LineElementRecordsTest, TrussWritesMaterialAndAreaThenItsTwin) {
  // The solver line carries a material and an area, the twin carries the section's name. Without a
  // section both the material and the area are marked as undefined.
  LineElement e(kTruss, &a, &b);
  EXPECT_EQ(Records(e),
            "Element  Truss   E1 N1 N2 Undefined!  Undefined!  0 0  0 0 0  0  \n"
            "GUI_Element  Truss   E1 N1 N2 Undefined!  0 0  0 0 0  0  \n");
  e.SetSection(&section);
  e.SetForceGroup(&force);
  e.outputResponse = true;
  EXPECT_EQ(Records(e),
            "Element  Truss   E1 N1 N2 STEEL 0.15  0 1  0 0 0  FA  \n"
            "GUI_Element  Truss   E1 N1 N2 W14  0 1  0 0 0  FA  \n");
  // The area belongs to the section, so it stays at 0.15 when only the material is gone, and the
  // twin does not change.
  section.RemoveMaterial();
  EXPECT_EQ(Records(e),
            "Element  Truss   E1 N1 N2 Undefined! 0.15  0 1  0 0 0  FA  \n"
            "GUI_Element  Truss   E1 N1 N2 W14  0 1  0 0 0  FA  \n");
  // Construction counts once and the three writes once each, which makes 4.
  EXPECT_EQ(e.kindNumber, 4);
  EXPECT_EQ(LineElement::trussCount, 4);
}

// --- damper -----------------------------------------------------------------------

TEST_F(LineElementRecordsTest, DamperWithNumericStiffnessWritesItsElasticMaterial) {
  // The damper line refers to an elastic material with area 1. Its modulus is the stiffness times
  // the length, 2000 × 3 = 6000, so that 6000 × 1 / 3 gives back the stiffness of 2000.
  LineElement e(kDamper, &a, &b);
  kelvin.stiffness = 2000;
  kelvin.coefficient = 10;
  kelvin.exponent = 0.5f;
  e.SetVelocityDepProperties(&kelvin);
  EXPECT_EQ(Records(e),
            "Element  Damper  E1 N1 N2 GUI_dp0xMat0f_of_E1 1  10  0.5  0 0  0  0  \n"
            "Material Elastic GUI_dp0xMat0f_of_E1  6000  0\n"
            "GUI_Element  VD_Element  E1 N1 N2 DA  0 0  0  \n");
  // The element keeps the name of the material it wrote; the test with the section's spring
  // expects it to be empty.
  EXPECT_EQ(e.damperMaterialTag, "GUI_dp0xMat0f_of_E1");
  EXPECT_EQ(LineElement::damperCount, 2);
}

TEST_F(LineElementRecordsTest, DamperBySectionAndWithoutProperties) {
  // Without properties neither a solver line nor a material can be written, so the twin stands
  // alone.
  LineElement e(kDamper, &a, &b);
  EXPECT_EQ(Records(e), "GUI_Element  VD_Element  E1 N1 N2 Undefined!  0 0  0  \n");

  // The spring now comes from the section, so the line names its steel and its area of 0.15 and no
  // extra material record appears. The numbers 50, 2 and 0.25 are Fr, C1 and C2.
  maxwell.SetSection(&section);
  maxwell.Fr = 50;
  maxwell.C1 = 2;
  maxwell.C2 = 0.25f;
  e.SetVelocityDepProperties(&maxwell);
  e.SetEnergyGroup(&energy);
  EXPECT_EQ(Records(e),
            "Element  BilinearDamper  E1 N1 N2 STEEL 0.15  50  2  0.25  0 GA  0  1  \n"
            "GUI_Element  VD_Element  E1 N1 N2 DB  0 GA  0  \n");
  EXPECT_EQ(e.damperMaterialTag, "");  // the spring is the section's
  // Links are undone in the reverse of the order they were made: the element lets go of the
  // properties, then the properties of the section.
  e.ReleaseVelocityDepProperties();
  maxwell.RemoveSection();
}

// A damper law that is neither kind gives no solver line, but a numeric
// stiffness still gets its material and the twin is always written.
TEST_F(LineElementRecordsTest, DamperWithAnUnknownLawWritesMaterialAndTwinOnly) {
  LineElement e(kDamper, &a, &b);
  VelocityDepProperties odd{"DX", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "OTHER"};
  // The material's modulus is again stiffness times length, 1 × 3 = 3, even though no solver line
  // refers to it.
  odd.stiffness = 1;
  e.SetVelocityDepProperties(&odd);
  EXPECT_EQ(Records(e),
            "Material Elastic GUI_dp0xMat0f_of_E1  3  0\n"
            "GUI_Element  VD_Element  E1 N1 N2 DX  0 0  0  \n");
  // The properties are declared after the element and so are destroyed before it; the element has
  // to let go of them first.
  e.ReleaseVelocityDepProperties();
}

// --- gravity run without braces -----------------------------------------------------

TEST_F(LineElementRecordsTest, BracesOfTheGravityRun) {
  // The three elements share both nodes and take the tags E1 to E3 in the order they are made.
  LineElement beamColumn(kBeamColumn, &a, &b);
  LineElement truss(kTruss, &a, &b);
  LineElement damper(kDamper, &a, &b);
  truss.SetSection(&section);
  damper.SetVelocityDepProperties(&kelvin);
  // Takes out the counts from construction, so the numbers checked below come from the writes
  // alone. The tags are already fixed and stay.
  LineElement::ResetWriteCounters();

  // The solver skips the beam-column brace's line; this program reads it back.
  EXPECT_EQ(Records(beamColumn, true), "GUI_Element  BeamColumn   E1 N1 N2 Undefined!  0 0 0  0 0 0  0  0   \n");
  // The truss keeps its solver line, but with area 0 in place of 0.15, so it stays in the model
  // without axial stiffness.
  EXPECT_EQ(Records(truss, true),
            "Element  Truss   E2 N1 N2 STEEL 0  0 0  0 0 0  0  \n"
            "GUI_Element  Truss   E2 N1 N2 W14  0 0  0 0 0  0  \n");
  // The damper loses its solver line and its elastic material; only the twin remains to be read
  // back.
  EXPECT_EQ(Records(damper, true), "GUI_Element  VD_Element   E3 N1 N2 DA  0 0  0  \n");
  // Left out or not, each is counted.
  EXPECT_EQ(LineElement::totalCount, 3);
  // Each kind numbers its own elements: the total reaches 3, yet each of the three is the first of
  // its kind.
  EXPECT_EQ(beamColumn.solverNumber, 1);
  EXPECT_EQ(truss.solverNumber, 1);
  EXPECT_EQ(damper.solverNumber, 1);

  // Without a section there is no area to set to 0, so the solver line shows the same markers as
  // an ordinary write.
  truss.SetSection(nullptr);
  EXPECT_EQ(Records(truss, true),
            "Element  Truss   E2 N1 N2 Undefined!  Undefined!  0 0  0 0 0  0  \n"
            "GUI_Element  Truss   E2 N1 N2 Undefined!  0 0  0 0 0  0  \n");
}

// --- element loads ------------------------------------------------------------------

TEST_F(LineElementRecordsTest, LoadsOfAnalysedCasesGetTheSolverRecords) {
  LoadCase areaDl{"GUI_AREA_LOAD_DL"}, ll{"LL"};
  LineElement e(kBeamColumn, &a, &b);
  // The area share is added under the user's case DL but carries its own case name, so it is held
  // beside the DL load instead of merging with it.
  e.AddElementLoad(&dl, Uniform("DL", kLoadDirGY, 2));
  e.AddElementLoad(&ll, Uniform("LL", kLoadDirGY, 1));
  e.AddElementLoad(&dl, Uniform("GUI_AREA_LOAD_DL", kLoadDirGY, 4));

  // No analysis: the GUI lines only, and " 0 0 " on the element line.
  EXPECT_FALSE(e.HasAnalysisElementLoad());
  EXPECT_EQ(LoadRecords(e),
            "GUI_ElementLoad FEF DL  E1   UniformElementLoad LOAD_DIR_GY 2\n"
            "GUI_ElementLoad FEF LL  E1   UniformElementLoad LOAD_DIR_GY 1\n"
            "GUI_ElementLoad FEF GUI_AREA_LOAD_DL  E1   UniformElementLoad LOAD_DIR_GY 4\n");
  EXPECT_EQ(Records(e), "Element  BeamColumn   E1 N1 N2 Undefined!  0 0 0  0 0 0  0  0   \n");

  // DL analysed: its area share counts under DL's factor; LL does not.
  AnalyseWith({{"DL", 1.5f}});
  EXPECT_TRUE(e.HasAnalysisElementLoad());
  EXPECT_EQ(LoadRecords(e),
            "GUI_ElementLoad FEF DL  E1   UniformElementLoad LOAD_DIR_GY 2\n"
            "GUI_ElementLoad FEF LL  E1   UniformElementLoad LOAD_DIR_GY 1\n"
            "GUI_ElementLoad FEF GUI_AREA_LOAD_DL  E1   UniformElementLoad LOAD_DIR_GY 4\n"
            "ElemLoadCase  E1_ElemCase  E1_DL  1.5  E1_GUI_AREA_LOAD_DL  1.5  \n"
            "ElementLoad  FEF  E1_DL  0  0  -3  0  0  0  -1.5  0  -3  0  0  0  1.5  \n"
            "ElementLoad  FEF  E1_GUI_AREA_LOAD_DL  0  0  -6  0  0  0  -3  0  -6  0  0  0  3  \n"
            "\n");
  EXPECT_EQ(Records(e),
            "Element  BeamColumn   E1 N1 N2 Undefined!  0 0 0 E1_ElemCase 1 0  0  0   \n");
}

// A case the gravity analysis names itself goes before the area rule; the
// lookup answers the same with a few analysed cases and with many.
TEST_F(LineElementRecordsTest, AnalysedCaseByExactNameFirstThenByAreaRule) {
  LoadCase ll{"LL"}, areaDl{"GUI_AREA_LOAD_DL"}, areaLl{"GUI_AREA_LOAD_LL"}, prefixOnly{"GUI_AREA_LOAD_"};
  LineElement e(kBeamColumn, &a, &b);
  // Loads are added with the area shares first, so the expected order cannot come from the order
  // of adding.
  e.AddElementLoad(&areaDl, Uniform("GUI_AREA_LOAD_DL", kLoadDirGY, 4));
  e.AddElementLoad(&areaLl, Uniform("GUI_AREA_LOAD_LL", kLoadDirGY, 1));
  e.AddElementLoad(&prefixOnly, Uniform("GUI_AREA_LOAD_", kLoadDirGY, 1));
  e.AddElementLoad(&dl, Uniform("DL", kLoadDirGY, 2));
  e.AddElementLoad(&ll, Uniform("LL", kLoadDirGY, 3));
  for (int extra : {0, 12}) {
    // GUI_AREA_LOAD_DL has a factor of its own, 3, which goes before DL's 1.5. GUI_AREA_LOAD_LL
    // has none and takes LL's 0.5. The bare prefix leaves no case name behind it and gets no
    // factor.
    std::map<std::string, float> factors = {{"DL", 1.5f}, {"GUI_AREA_LOAD_DL", 3}, {"LL", 0.5f}};
    // The added cases, C0 to C11, have no load on this element. They only lengthen the list that
    // is searched and must not show in the records.
    for (int k = 0; k < extra; ++k) factors["C" + std::to_string(k)] = 9;
    AnalyseWith(factors);
    const std::string records = LoadRecords(e);
    // The loads in the order reading gives them: the cases by name, then
    // the area-load shares.
    EXPECT_NE(records.find("ElemLoadCase  E1_ElemCase  E1_DL  1.5  E1_LL  0.5  E1_GUI_AREA_LOAD_DL  3  "
                           "E1_GUI_AREA_LOAD_LL  0.5  \n"),
              std::string::npos)
        << extra << " more cases\n" << records;
    // The two blanks after the name keep this from matching the longer names that start the same
    // way.
    EXPECT_EQ(records.find("ElementLoad  FEF  E1_GUI_AREA_LOAD_  "), std::string::npos) << extra;
  }
}

TEST_F(LineElementRecordsTest, GlobalUserForcesAreFlaggedAndZeroLoadsSkipped) {
  AnalyseWith({{"DL", 1}, {"LL", 2}});
  LoadCase ll{"LL"};
  LineElement e(kTruss, &a, &b);
  auto* user = new UDefineFEFElementLoad("DL");
  // Global forces are passed on as given: the flag after E1_DL is 1 instead of the 0 of the
  // uniform loads, and the twelve values follow unturned.
  user->direction = kUserDefinedInGlobal;
  user->fixedEndForces = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  auto* c = new CompositeElementLoad("DL");
  c->AddLoad(user);
  e.AddElementLoad(&dl, c);
  // LL is analysed with factor 2, so only its zero forces keep it out. It is missing from the GUI
  // lines as well as from the solver records.
  e.AddElementLoad(&ll, Uniform("LL", kLoadDirGY, 0));  // all end forces zero

  EXPECT_EQ(LoadRecords(e),
            "GUI_ElementLoad FEF DL  E1    User_Define_FEF  USER_DEFINED_IN_GLOBAL 1  2  3  4  5  "
            "6  7  8  9  10  11  12  \n"
            "ElemLoadCase  E1_ElemCase  E1_DL  1  \n"
            "ElementLoad  FEF  E1_DL  1  1  2  3  4  5  6  7  8  9  10  11  12  \n"
            "\n");
}

TEST_F(LineElementRecordsTest, DamperLoadsAreWrittenAsGUILinesOnly) {
  // DL is analysed and the load is not zero, so the missing solver records are due to the damper
  // kind alone.
  AnalyseWith({{"DL", 1}});
  LineElement e(kDamper, &a, &b);
  e.AddElementLoad(&dl, Uniform("DL", kLoadDirGY, 2));
  EXPECT_EQ(LoadRecords(e), "GUI_ElementLoad FEF DL  E1   UniformElementLoad LOAD_DIR_GY 2\n");
}

}  // namespace
