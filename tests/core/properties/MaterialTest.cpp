/*
 * Pins down how ten material kinds write themselves as one text line, how they lay out their value
 * arrays, and how they track users and units. Most tests build a material on the stack, pass it to
 * Line() and compare the whole string, so spacing and number format count as much as the values.
 * Numbered(), Counting() and Repeat() build inputs and expected text whose numbers reveal a
 * swapped or missing position. The later tests attach and detach made-up users through Fake() and
 * watch IsInUse() and the counters.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "model/NUnit.h"
#include "model/kgfUnit.h"
#include "model/cmUnit.h"
#include "model/mUnit.h"
#include "properties/BilinearElasticFlyweight.h"
#include "properties/BilinearFlyweight.h"
#include "properties/BilinearSecondFlyweight.h"
#include "properties/BuckleFlyweight.h"
#include "properties/DegradingFlyweight.h"
#include "properties/ElasticFlyweight.h"
#include "properties/FractureFlyweight.h"
#include "properties/FractureSecondFlyweight.h"
#include "properties/HardeningFlyweight.h"
#include "properties/TensionOnlyBilinearFlyweight.h"

namespace {

// Distinct addresses standing in for users; a material never looks behind
// the pointers it registers.
template <class T>
T* Fake(std::size_t i) {
  // The array is a static inside a template, so there is one per type T: index 3 as a section and
  // index 3 as a joint set are different addresses. The same type and index give the same pointer
  // on later calls, which the attach and detach pairs rely on. The index must stay below 8, and
  // the result may be compared but not dereferenced.
  static std::array<std::max_align_t, 8> storage;
  return reinterpret_cast<T*>(&storage[i]);
}

// A fresh stream per call starts with default precision and flags, so one material's formatting
// cannot leak into the next result.
std::string Line(const MaterialFlyweight& m) {
  std::ostringstream os;
  m.Write(os);
  return os.str();
}

// Values 1, 2, ..., n written by a kind built from its tag alone.
template <class Kind>
std::unique_ptr<MaterialFlyweight> Numbered(const std::string& tag) {
  // The length comes from the kind's own constructor, so the expected count in the case table is
  // an independent check on it.
  auto m = std::make_unique<Kind>(tag);
  for (std::size_t i = 0; i < m->values.size(); ++i) m->values[i] = static_cast<double>(i + 1);
  return m;
}

// Returns an empty string when n is zero or negative.
std::string Repeat(const std::string& text, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += text;
  return s;
}

// Counting(3) gives "1 2 3 ". The trailing space is wanted, because a material writes a space
// after its last value too, before the newline.
std::string Counting(std::size_t n) {
  std::string s;
  for (std::size_t i = 1; i <= n; ++i) s += std::to_string(i) + " ";
  return s;
}

// The factory is a std::function because some of the lambdas capture the local lists, and its
// base-class pointer lets one loop handle unrelated kinds. The name serves only as the trace label
// of a failing row.
struct KindCase {
  const char* name;
  std::function<std::unique_ptr<MaterialFlyweight>()> make;
  const char* type;
  std::size_t count;
  std::string line;
};

TEST(MaterialTest, EveryKindWritesItsTypeTagAndValuesInOrder) {
  // The lists start at 2 because the first constructor argument supplies the 1. For Hardening the
  // arguments are 1, 12, nine and 11: the sub-step is passed second after the tag but written
  // last, so the line counts from 1 to 12 only if the constructor puts it behind the 11.
  const std::vector<double> nine{2, 3, 4, 5, 6, 7, 8, 9, 10};
  const std::vector<double> eleven{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  const std::vector<KindCase> cases = {
      {"Elastic", [] { return std::make_unique<ElasticFlyweight>("E1", 2.04e6, 0.3); }, "Elastic", 2,
       "Material  Elastic E1 2.04e+06 0.3 \n"},
      {"Bilinear", [] { return std::make_unique<BilinearFlyweight>("B1", 1, 2, 3, 4, 5); }, "Bilinear", 5,
       "Material  Bilinear B1 1 2 3 4 5 \n"},
      {"Hardening", [&] { return std::make_unique<HardeningFlyweight>("H1", 1, 12, nine, 11); }, "Hardening",
       12, "Material  Hardening H1 " + Counting(12) + "\n"},
      {"Degrading", [&] { return std::make_unique<DegradingFlyweight>("D1", 1, eleven, 13); }, "Degrading", 13,
       "Material  Degrading D1 " + Counting(13) + "\n"},
      {"BilinearElastic", [] { return Numbered<BilinearElasticFlyweight>("BE"); }, "BilinearElastic", 7,
       "Material  BilinearElastic BE " + Counting(7) + "\n"},
      {"Bilinear02", [] { return Numbered<BilinearSecondFlyweight>("B2"); }, "Bilinear02", 6,
       "Material  Bilinear02 B2 " + Counting(6) + "\n"},
      {"Fracture", [] { return Numbered<FractureFlyweight>("F1"); }, "Fracture", 20,
       "Material  Fracture F1 " + Counting(20) + "\n"},
      {"Buckle", [] { return Numbered<BuckleFlyweight>("K1"); }, "Buckle", 18,
       "Material  Buckle K1 " + Counting(18) + "\n"},
      {"Fracture02", [] { return Numbered<FractureSecondFlyweight>("F2"); }, "Fracture02", 20,
       "Material  Fracture02 F2 " + Counting(20) + "\n"},
      {"TensionOnlyBilinear", [] { return std::make_unique<TensionOnlyBilinearFlyweight>("T1", 1, 2, 3, 4); },
       "TensionOnlyBilinear", 4, "Material  TensionOnlyBilinear T1 1 2 3 4 \n"},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = c.make();
    EXPECT_EQ(m->GetType(), c.type);
    EXPECT_EQ(m->values.size(), c.count);
    EXPECT_EQ(Line(*m), c.line);
    // A newly built material has no units and no users; both unit getters return null until units
    // are set.
    EXPECT_EQ(m->GetForceUnit(), nullptr);
    EXPECT_EQ(m->GetLengthUnit(), nullptr);
    EXPECT_FALSE(m->IsInUse());
  }
}

// Covers the five kinds that Numbered() builds from a tag. Their arrays must already have full
// length and hold zeros, so an unedited material still writes a complete record.
TEST(MaterialTest, KindsMadeFromTheTagAloneWriteZeros) {
  EXPECT_EQ(Line(BilinearElasticFlyweight("z")), "Material  BilinearElastic z " + Repeat("0 ", 7) + "\n");
  EXPECT_EQ(Line(BilinearSecondFlyweight("z")), "Material  Bilinear02 z " + Repeat("0 ", 6) + "\n");
  EXPECT_EQ(Line(FractureFlyweight("z")), "Material  Fracture z " + Repeat("0 ", 20) + "\n");
  EXPECT_EQ(Line(FractureSecondFlyweight("z")), "Material  Fracture02 z " + Repeat("0 ", 20) + "\n");
  EXPECT_EQ(Line(BuckleFlyweight("z")), "Material  Buckle z " + Repeat("0 ", 18) + "\n");
}

TEST(MaterialTest, ValuesUseTheStreamDefaultFormat) {
  // Default formatting keeps six significant digits, so 1234567 becomes 1.23457e+06 and the
  // written line does not hold the exact value. The 1/3 is overwritten before anything is written.
  ElasticFlyweight m("S", 1234567.0, 1.0 / 3.0);
  m.values[1] = 1e-7;
  EXPECT_EQ(Line(m), "Material  Elastic S 1.23457e+06 1e-07 \n");
  m.values[0] = -0.5;
  EXPECT_EQ(Line(m), "Material  Elastic S -0.5 1e-07 \n");
}

TEST(MaterialTest, FractureHingeFormWritesThePlaceholderBackbone) {
  FractureSecondFlyweight hinge("HingeMzI", 2.5e5f, 4200.0f, 0.2f, 1.5f);
  // The four leading values were given as 32-bit floats and are widened.
  EXPECT_EQ(hinge.values[2], static_cast<double>(0.2f));
  // Four given values and sixteen fixed ones, in pairs from 100 to 400 and then -100 to -400, make
  // up the kind's 20. The widened 0.2f is not equal to the double 0.2, but six digits hide the
  // difference. 250000 stays in plain notation because it is below a million.
  EXPECT_EQ(Line(hinge),
            "Material  Fracture02 HingeMzI 250000 4200 0.2 1.5 "
            "100 100 200 200 300 300 400 400 -100 -100 -200 -200 -300 -300 -400 -400 \n");
  EXPECT_EQ(hinge.GetType(), "Fracture02");
}

TEST(MaterialTest, HardeningWritesSubStepAsAWholeNumber) {
  const std::vector<double> nine{2400, 2400, 0, 0, 0, 0, 1, 10, 1};
  // The values are stored as doubles, so 1000000 would come out as 1e+06 in the default format.
  // That row and the largest 32-bit int show that the sub-step is written as an integer, and -7
  // shows that its sign is kept.
  struct {
    int subStep;
    const char* text;
  } cases[] = {{3, "3"}, {10, "10"}, {1000000, "1000000"}, {-7, "-7"}, {2147483647, "2147483647"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.subStep);
    HardeningFlyweight m("H", 2.1e6, c.subStep, nine, 0.3);
    EXPECT_EQ(m.values[HardeningFlyweight::kSubStepIndex], static_cast<double>(c.subStep));
    EXPECT_EQ(Line(m),
              std::string("Material  Hardening H 2.1e+06 2400 2400 0 0 0 0 1 10 1 0.3 ") + c.text + " \n");
  }
  // Only the twelfth place is an integer: large values elsewhere keep the
  // default format.
  HardeningFlyweight big("H", 1000000, 1000000, std::vector<double>(9, 1000000), 1000000);
  // Eleven places (one, the nine from the list, and one more) take the exponent form, while the
  // same number in the twelfth prints in full.
  EXPECT_EQ(Line(big), "Material  Hardening H " + Repeat("1e+06 ", 11) + "1000000 \n");
}

TEST(MaterialTest, HardeningSubStepEditedInPlaceIsWrittenTruncated) {
  HardeningFlyweight m("H", 1, 3, std::vector<double>(9, 0), 0);
  // Editing the array directly bypasses the constructor's int parameter, so a fraction can get in.
  // 12.7 is written as 12, where rounding would give 13.
  m.values[HardeningFlyweight::kSubStepIndex] = 12.7;
  EXPECT_EQ(Line(m), "Material  Hardening H 1 0 0 0 0 0 0 0 0 0 0 12 \n");
}

TEST(MaterialTest, ListConstructorsKeepTheKindsLength) {
  // Two list entries fill places 1 and 2 and the other seven list places become 0, so the 4 and
  // the sub-step 5 keep indexes 10 and 11. Without the padding they would slide forward and be
  // read as other parameters.
  HardeningFlyweight shortList("H", 1, 5, {2, 3}, 4);
  EXPECT_EQ(shortList.values, (std::vector<double>{1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 4, 5}));
  DegradingFlyweight longList("D", 1, std::vector<double>(15, 7), 9);
  // Of the fifteen sevens only eleven are kept, at indexes 1 to 11, and the 9 still lands last.
  // The size check is an ASSERT because the next lines index into the array.
  ASSERT_EQ(longList.values.size(), DegradingFlyweight::kValueCount);
  EXPECT_EQ(longList.values.back(), 9);
  EXPECT_EQ(longList.values[11], 7);
}

// Changing the returned vector leaves the material alone, while changing the values member shows
// up in the next GetValues().
TEST(MaterialTest, GetValuesIsACopy) {
  ElasticFlyweight m("E", 1, 2);
  std::vector<double> v = m.GetValues();
  v[0] = 99;
  EXPECT_EQ(m.values[0], 1);
  m.values[0] = 5;  // dialogs edit in place
  EXPECT_EQ(m.GetValues(), (std::vector<double>{5, 2}));
}

TEST(MaterialTest, AUserRegisteredFromTwoPlacesStaysUntilBothAreReleased) {
  // A section whose main material is also one of its hinge materials.
  ElasticFlyweight m("Steel", 2.04e6, 0.3);
  SectionFlyweight* section = Fake<SectionFlyweight>(0);
  m.AttachSection(section);
  m.AttachSection(section);
  EXPECT_EQ(m.RegistrationsOf(section), 2);
  // One detach drops one registration, not all of them: the count goes from 2 to 1 and the
  // material is still in use. Zones and panel property sets behave differently, as their detach
  // removes all entries of the user.
  m.DetachSection(section);  // the hinge slot is replaced
  EXPECT_TRUE(m.IsInUse());
  EXPECT_EQ(m.SectionUserCount(), 1);
  m.DetachSection(section);
  EXPECT_FALSE(m.IsInUse());
}

// Joint sets and panel sets are counted in separate lists, and IsInUse() must look at both. A list
// left out of it would let a material that is still referred to pass as unused.
TEST(MaterialTest, EachUserListAloneKeepsTheMaterialInUse) {
  ElasticFlyweight m("M", 1, 0);
  JointElementProperties* joint = Fake<JointElementProperties>(1);
  PanelElementProperties* panel = Fake<PanelElementProperties>(2);

  m.AttachJointProperties(joint);
  EXPECT_TRUE(m.IsInUse());
  EXPECT_EQ(m.JointPropertyUserCount(), 1);
  m.DetachJointProperties(joint);
  EXPECT_FALSE(m.IsInUse());

  m.AttachPanelProperties(panel);
  EXPECT_TRUE(m.IsInUse());
  EXPECT_EQ(m.PanelPropertyUserCount(), 1);
  m.DetachPanelProperties(panel);
  EXPECT_FALSE(m.IsInUse());
}

TEST(MaterialTest, DetachingAUserWithoutRegistrationChangesNothing) {
  ElasticFlyweight m("M", 1, 0);
  SectionFlyweight* a = Fake<SectionFlyweight>(3);
  SectionFlyweight* b = Fake<SectionFlyweight>(4);
  m.AttachSection(a);
  // Section b was never attached, so detaching it must neither remove a nor push a count below
  // zero.
  m.DetachSection(b);
  m.DetachJointProperties(Fake<JointElementProperties>(3));
  m.DetachPanelProperties(Fake<PanelElementProperties>(3));
  EXPECT_EQ(m.SectionUserCount(), 1);
  EXPECT_EQ(m.RegistrationsOf(a), 1);
  EXPECT_EQ(m.RegistrationsOf(b), 0);
  EXPECT_EQ(m.JointPropertyUserCount(), 0);
  EXPECT_EQ(m.PanelPropertyUserCount(), 0);
  // A six-direction joint property set using one material three times.
  JointElementProperties* joint = Fake<JointElementProperties>(5);
  for (int i = 0; i < 3; ++i) m.AttachJointProperties(joint);
  m.DetachJointProperties(joint);
  m.DetachJointProperties(joint);
  // Three attaches less two detaches leave one registration, so the material stays held until the
  // third detach.
  EXPECT_EQ(m.RegistrationsOf(joint), 1);
  m.DetachJointProperties(joint);
  m.DetachSection(a);
  EXPECT_FALSE(m.IsInUse());
}

TEST(MaterialTest, UnitsAreALabelOwnedByTheMaterial) {
  ElasticFlyweight m("M", 2.04e6, 0.3);
  m.SetUnits(std::make_unique<kgfUnit>(), std::make_unique<cmUnit>());
  // An ASSERT, because the next line dereferences the pointer.
  ASSERT_NE(m.GetForceUnit(), nullptr);
  EXPECT_EQ(m.GetForceUnit()->GetName(), "kgf");
  EXPECT_EQ(m.GetLengthUnit()->GetName(), "cm");
  m.ReplaceUnits(std::make_unique<NUnit>(), std::make_unique<mUnit>());
  EXPECT_EQ(m.GetForceUnit()->GetName(), "N");
  EXPECT_EQ(m.GetLengthUnit()->GetName(), "m");
  // Nothing converts the values, and the line carries no unit.
  EXPECT_EQ(Line(m), "Material  Elastic M 2.04e+06 0.3 \n");
}

}  // namespace
