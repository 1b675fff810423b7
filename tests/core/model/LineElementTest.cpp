/*
 * Checks how a LineElement is built, numbered, retyped, moved between nodes and linked to shared
 * definitions. Link checks look at both sides: the pointer the element holds, and the list in
 * which the node, section, group or load case records the element. Names and numbers come from
 * static counters, which the fixture resets around each test. Nodes and definitions are set up
 * before the elements that use them, because an element's destructor still unregisters from them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "properties/ElementLoad.h"
#include "properties/EnergyGroup.h"
#include "properties/ForceGroup.h"
#include "properties/LoadCase.h"
#include "properties/REZ.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/VelocityDepProperties.h"
#include "support/ModelFixture.h"

namespace {

// The counters are static and outlive a test, so without these resets a name such as "E1" would
// depend on which tests ran earlier in the same process. Elements local to a test body are already
// destroyed when TearDown runs.
class LineElementTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    LineElement::ResetCounters();
  }
  void TearDown() override {
    LineElement::ResetCounters();
    ModelFixture::TearDown();
  }
};

using Elements = std::vector<LineElement*>;

// Counts its destruction, so that the test sees the element destroy it.
struct CountedLoad final : ElementLoad {
  explicit CountedLoad(int* destroyed) : destroyed(destroyed) {}
  // Writes through a pointer owned by the test, so the int must outlive the load.
  ~CountedLoad() override { ++*destroyed; }
  void Write(std::ostream&, const std::string&) const override {}
  double Magnitude() const override { return 0; }
  bool IsNonZero() const override { return false; }
  int* destroyed;
};

// Gives the element's protected load list to the test.
struct LoadedElement : LineElement {
  using LineElement::LineElement;
  // The element destroys the loads in its list, so the argument must come from new and have no
  // other owner. The latest load is also the displayed one, which gives a second pointer that has
  // to be cleared when the loads go.
  void Give(ElementLoad* load) { elementLoads.push_back(load); displayedLoad = load; }
};

// --- construction and counters ----------------------------------------------

TEST_F(LineElementTest, FreshElementHasDefaults) {
  Node a(1, 0, 0, 0), b(2, 0, 3, 0);
  // Declared after its nodes and therefore destroyed before them, while they can still be
  // unregistered from.
  LineElement e(kBeamColumn, &a, &b);
  EXPECT_EQ(e.Kind(), kBeamColumn);
  EXPECT_EQ(e.Name(), "E1");
  EXPECT_EQ(e.GetNodeI(), &a);
  EXPECT_EQ(e.GetNodeJ(), &b);
  EXPECT_EQ(a.LineElements(), Elements{&e});
  EXPECT_EQ(b.LineElements(), Elements{&e});
  EXPECT_EQ(e.GetSection(), nullptr);
  EXPECT_EQ(e.GetREZ(), nullptr);
  EXPECT_EQ(e.GetForceGroup(), nullptr);
  EXPECT_EQ(e.GetEnergyGroup(), nullptr);
  EXPECT_EQ(e.GetVelocityDepProperties(), nullptr);
  EXPECT_EQ(e.GetDisplayedLoad(), nullptr);
  EXPECT_FALSE(e.HasElementLoads());
  EXPECT_FALSE(e.geometricNonlinear);
  EXPECT_FALSE(e.outputResponse);
  EXPECT_EQ(e.localAxisAngle, 0.0f);
  EXPECT_EQ(e.dampingCoefficient, 0.0f);
  EXPECT_EQ(e.dampingExponent, 1.0f);
  EXPECT_EQ(e.sourceTag, "0");
  // The outer parentheses are needed: the preprocessor would otherwise split the macro's arguments
  // at the comma inside the template argument list.
  EXPECT_EQ(e.hingeResults, (std::array<double, 9>{}));
  EXPECT_EQ((std::array<float, 6>{e.KZii, e.KZjj, e.KZij, e.KYii, e.KYjj, e.KYij}),
            (std::array<float, 6>{4, 4, 2, 4, 4, 2}));
  EXPECT_TRUE(e.resultValues.empty());
  EXPECT_TRUE(e.damperMaterialTag.empty());
}

TEST_F(LineElementTest, SerialsNamesAndKindNumbers) {
  NodeDB* nodes = NodeDB::Instance();
  // The default working plane is a plane of constant X: points in it differ
  // in Y or Z.
  auto e1 = std::make_unique<LineElement>(kBeamColumn, 0.0f, 0.0f, 0.0f, 0.0f, 3.0f, 0.0f);
  // Starts at (0, 3, 0), where e1 ends and e3 also starts. The six end points of the three
  // elements thus name four places, which is the node count expected below.
  auto e2 = std::make_unique<LineElement>(kTruss, 0.0f, 3.0f, 0.0f, 0.0f, 6.0f, 0.0f);
  auto e3 = std::make_unique<LineElement>(kBeamColumn, 0.0f, 3.0f, 0.0f, 0.0f, 3.0f, 5.0f);
  EXPECT_EQ(e1->Name(), "E1");
  EXPECT_EQ(e2->Name(), "E2");
  EXPECT_EQ(e3->Name(), "E3");
  // The shared point is found, not created twice.
  EXPECT_EQ(e1->GetNodeJ(), e2->GetNodeI());
  EXPECT_EQ(e2->GetNodeI(), e3->GetNodeI());
  EXPECT_EQ(nodes->GetPrimaryNodes().size(), 4u);
  // The node lists its elements in the order in which they registered, here the order of creation.
  EXPECT_EQ(e2->GetNodeI()->LineElements(), (Elements{e1.get(), e2.get(), e3.get()}));

  // A record-made element keeps its name but still takes a serial.
  auto b7 = std::make_unique<LineElement>(kDamper, "B7", e1->GetNodeI()->Name(),
                                          e3->GetNodeJ()->Name());
  EXPECT_EQ(b7->Name(), "B7");
  // Serial 4 is used up although the name does not show it, so the next generated name is E5, not
  // E4.
  EXPECT_EQ(b7->serial, 4);
  auto e5 = std::make_unique<LineElement>(kBeamColumn, 0.0f, 6.0f, 0.0f, 0.0f, 9.0f, 0.0f);
  EXPECT_EQ(e5->Name(), "E5");
  EXPECT_EQ(e5->serial, 5);
  EXPECT_EQ(LineElement::serialCounter, 5);
  EXPECT_EQ(LineElement::totalCount, 5);

  // Numbers within the kind: beam-columns 1, 2, 3; truss 1; damper 1.
  EXPECT_EQ(e1->kindNumber, 1);
  EXPECT_EQ(e3->kindNumber, 2);
  EXPECT_EQ(e5->kindNumber, 3);
  // The solver number matches the number within the kind, not the serial, which is 5 for this
  // element.
  EXPECT_EQ(e5->solverNumber, 3);
  EXPECT_EQ(e2->kindNumber, 1);
  EXPECT_EQ(e2->solverNumber, 1);
  EXPECT_EQ(b7->kindNumber, 1);
  EXPECT_EQ(LineElement::beamColumnCount, 3);
  EXPECT_EQ(LineElement::trussCount, 1);
  EXPECT_EQ(LineElement::damperCount, 1);

  // The elements are still alive here, so the zeros come from the reset and not from destruction.
  LineElement::ResetCounters();
  EXPECT_EQ(LineElement::serialCounter, 0);
  EXPECT_EQ(LineElement::totalCount + LineElement::trussCount + LineElement::beamColumnCount +
                LineElement::damperCount,
            0);
}

TEST_F(LineElementTest, RecordConstructorRegistersOnlyWhenBothNodesExist) {
  NodeDB* nodes = NodeDB::Instance();
  Node* a = nodes->AddNode(0, 0, 0);
  Node* b = nodes->AddNode(0, 3, 0);
  {
    // The inner block ends this element's life before the check that its node has forgotten it.
    LineElement e(kBeamColumn, "C1", a->Name(), b->Name());
    EXPECT_EQ(e.GetNodeI(), a);
    EXPECT_EQ(e.GetNodeJ(), b);
    EXPECT_EQ(a->LineElements(), Elements{&e});
    EXPECT_EQ(e.GetGeometricType(), "COLUMN");
    // The nodes are 3 apart in Y, so the label point at 0.3 lies a tenth of the length from end i.
    EXPECT_NEAR(e.labelPointI[1], 0.3f, 1e-6);
  }
  EXPECT_TRUE(a->LineElements().empty());  // the destructor unregistered it

  // One unknown node name is enough to skip registration, even at the node that does exist. The
  // element is still built and counted as a truss, and its length is 0 instead of being computed
  // from a null end.
  LineElement missing(kTruss, "T1", a->Name(), "NOPE");
  EXPECT_EQ(missing.GetNodeJ(), nullptr);
  EXPECT_TRUE(a->LineElements().empty());
  EXPECT_EQ(missing.GetLength(), 0.0);
  EXPECT_EQ(LineElement::trussCount, 1);
}

TEST_F(LineElementTest, PointConstructorWithoutWorkingPlaneLeavesEndsEmpty) {
  // In the inclined plane view the node store gives no node by coordinate.
  NodeDB* nodes = NodeDB::Instance();
  nodes->viewType = kPlaneInclined;
  LineElement e(kBeamColumn, 0, 0, 0, 1, 1, 1);
  // Restored before the AddNode call further down, which would otherwise give null and leave
  // ReplaceNode nothing real to refuse.
  nodes->viewType = kPlaneX;
  EXPECT_EQ(e.GetNodeI(), nullptr);
  EXPECT_EQ(e.GetNodeJ(), nullptr);
  EXPECT_EQ(e.Name(), "E1");
  EXPECT_EQ(e.GetLength(), 0.0);
  // These calls have no result to check; they must simply return without following the null ends.
  e.OrderEndNodes();
  e.BuildSymbol();
  e.BuildHingeSymbols();
  // A replacement is matched against the place of a current end. With no ends there is nothing to
  // match, so the node is not adopted.
  e.ReplaceNode(nodes->AddNode(0, 0, 0));
  EXPECT_EQ(e.GetNodeI(), nullptr);
}

// --- kind changes -------------------------------------------------------------

TEST_F(LineElementTest, KindChangesMoveOneCount) {
  Node a(1, 0, 0, 0), b(2, 5, 0, 0);
  LineElement beam(kBeamColumn, &a, &b);
  LineElement other(kBeamColumn, &a, &b);
  // Values other than the defaults, so that the reset made by the change to damper can be seen.
  beam.dampingCoefficient = 3;
  beam.dampingExponent = 0.5f;
  EXPECT_EQ(LineElement::beamColumnCount, 2);

  // Each successful change takes one from the old kind's count and adds one to the new.
  // Beam-columns, trusses and dampers go from 2, 0, 0 to 1, 0, 1, then 1, 1, 0, and back to 2, 0,
  // 0.
  EXPECT_TRUE(beam.ChangeToDamper());
  EXPECT_EQ(beam.Kind(), kDamper);
  EXPECT_EQ(LineElement::beamColumnCount, 1);
  EXPECT_EQ(LineElement::damperCount, 1);
  EXPECT_EQ(beam.dampingCoefficient, 0.0f);
  EXPECT_EQ(beam.dampingExponent, 1.0f);
  beam.dampingCoefficient = 7;
  // Changing to the present kind returns false and does nothing, so the coefficient of 7 survives.
  EXPECT_FALSE(beam.ChangeToDamper());
  EXPECT_EQ(beam.dampingCoefficient, 7.0f);
  EXPECT_EQ(LineElement::damperCount, 1);

  EXPECT_TRUE(beam.ChangeToTruss());
  EXPECT_EQ(LineElement::damperCount, 0);
  EXPECT_EQ(LineElement::trussCount, 1);
  EXPECT_EQ(beam.dampingCoefficient, 7.0f);  // only the damper change resets it
  EXPECT_FALSE(beam.ChangeToTruss());
  EXPECT_TRUE(beam.ChangeToBeamColumn());
  EXPECT_EQ(LineElement::trussCount, 0);
  EXPECT_EQ(LineElement::beamColumnCount, 2);
  EXPECT_FALSE(other.ChangeToBeamColumn());

  // Name and numbers stay.
  EXPECT_EQ(beam.Name(), "E1");
  // The number given at construction is kept through the changes and is not drawn again on the
  // return to beam-column.
  EXPECT_EQ(beam.kindNumber, 1);
  EXPECT_EQ(beam.solverNumber, 1);
}

// --- nodes --------------------------------------------------------------------

TEST_F(LineElementTest, ReplaceNodeTakesTheEndAtExactlyItsPlace) {
  Node a(1, 0, 0, 0), b(2, 5, 0, 0);
  // Floats near 5 are about 4.8e-7 apart, so 5.000001f is stored as a value distinct from 5. It
  // shows that places are compared exactly, without a tolerance.
  Node atJ(3, 5, 0, 0), near(4, 5.000001f, 0, 0), atI(5, 0, 0, 0);
  Node sameNameAsJ(2, 0, 0, 0);  // named "N2", placed at end i
  LineElement e(kBeamColumn, &a, &b);

  // Three refusals in a row: null, a node slightly off end j, and a node at end i that bears the
  // name of end j. Neither end may change, and the refused nodes must not have recorded the
  // element.
  e.ReplaceNode(nullptr);
  e.ReplaceNode(&near);
  e.ReplaceNode(&sameNameAsJ);
  EXPECT_EQ(e.GetNodeI(), &a);
  EXPECT_EQ(e.GetNodeJ(), &b);
  EXPECT_TRUE(near.LineElements().empty());
  EXPECT_TRUE(sameNameAsJ.LineElements().empty());

  // A successful replacement moves the registration too: the old node drops the element and the
  // new one lists it.
  e.ReplaceNode(&atJ);
  EXPECT_EQ(e.GetNodeI(), &a);
  EXPECT_EQ(e.GetNodeJ(), &atJ);
  EXPECT_TRUE(b.LineElements().empty());
  EXPECT_EQ(atJ.LineElements(), Elements{&e});

  e.ReplaceNode(&atI);
  EXPECT_EQ(e.GetNodeI(), &atI);
  EXPECT_TRUE(a.LineElements().empty());
  EXPECT_EQ(atI.LineElements(), Elements{&e});
}

TEST_F(LineElementTest, AttachToNodesRegistersOnceAfterDetach) {
  Node a(1, 0, 0, 0), b(2, 5, 0, 0);
  LineElement e(kBeamColumn, &a, &b);
  e.AttachToNodes();  // again: still exactly one registration
  EXPECT_EQ(a.LineElements(), Elements{&e});
  // Detaching clears the nodes' lists but keeps the element's end pointers, which is how
  // AttachToNodes can register again without being given the nodes.
  e.DetachFromNodes();
  EXPECT_TRUE(a.IsFree());
  EXPECT_TRUE(b.IsFree());
  e.AttachToNodes();  // an undone deletion
  EXPECT_EQ(b.LineElements(), Elements{&e});
}

TEST_F(LineElementTest, NodeShowObserversListsLineElements) {
  Node a(1, 0, 0, 0), b(2, 5, 0, 0), c(3, 5, 3, 0);
  a.ShowObservers();
  LineElement e1(kBeamColumn, &a, &b);
  LineElement e2(kTruss, &b, &c);
  b.ShowObservers();
  // ASSERT rather than EXPECT, because the lines below index the notices and must not run if there
  // are fewer than two.
  ASSERT_EQ(user.Notices().size(), 2u);
  EXPECT_EQ(user.Notices()[0], "Total LineElement Observers : 0 ---->  . ");
  EXPECT_EQ(user.Notices()[1], "Total LineElement Observers : 2 ----> E1 ; E2 . ");
}

// --- links --------------------------------------------------------------------

// Definitions are declared before the elements so that they outlive them.
class LineElementLinkTest : public LineElementTest {
 protected:
  RectSectionFlyweight sectionA{"SA", 0.5, 0.3};
  RectSectionFlyweight sectionB{"SB", 0.6, 0.3};
  REZ rezA{"ZA", {0.1f, 0, 0}, {0.1f, 0, 0}};
  REZ rezB{"ZB", {0.2f, 0, 0}, {0.2f, 0, 0}};
  ForceGroup forceA{"FA"}, forceB{"FB"};
  EnergyGroup energyA{"GA"}, energyB{"GB"};
  VelocityDepProperties damperA{"DA", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER"};
  VelocityDepProperties damperB{"DB", "MAXWELL_MODEL", "DEFINED_By_SECTION", "DEFINED_By_DAMPER"};
  LoadCase dl{"DL"}, ll{"LL"};
  Node a{1, 0, 0, 0}, b{2, 5, 0, 0};
};

TEST_F(LineElementLinkTest, SettersKeepBothSidesInStep) {
  LineElement e(kBeamColumn, &a, &b);
  LineElement f(kBeamColumn, &a, &b);

  e.SetSection(&sectionA);
  // A second user of the same section, so that the checks below show e leaving without taking f
  // along.
  f.SetSection(&sectionA);
  EXPECT_EQ(sectionA.GetLineElements().size(), 2u);
  e.SetSection(&sectionB);  // moves: the old section forgets e
  EXPECT_EQ(e.GetSection(), &sectionB);
  EXPECT_EQ(sectionA.GetLineElements().ToVector(), Elements{&f});
  EXPECT_EQ(sectionB.GetLineElements().ToVector(), Elements{&e});
  e.SetSection(&sectionB);  // the same again: still one registration
  EXPECT_EQ(sectionB.GetLineElements().Count(&e), 1u);
  e.SetSection(nullptr);
  EXPECT_EQ(e.GetSection(), nullptr);
  EXPECT_FALSE(sectionB.IsInUse());
  // Must be harmless without a section; sectionA still lists f afterwards.
  e.ReleaseSection();  // nothing left to release
  EXPECT_EQ(sectionA.GetLineElements().size(), 1u);

  e.SetREZ(&rezA);
  e.SetREZ(&rezB);
  EXPECT_EQ(rezA.ElementCount(), 0);
  EXPECT_EQ(rezB.ElementCount(), 1);
  e.ReleaseREZ();
  EXPECT_EQ(e.GetREZ(), nullptr);
  EXPECT_FALSE(rezB.IsInUse());

  e.SetForceGroup(&forceA);
  e.SetForceGroup(&forceB);
  e.SetEnergyGroup(&energyA);
  EXPECT_TRUE(forceA.LineElements().empty());
  EXPECT_EQ(forceB.LineElements().ToVector(), Elements{&e});
  EXPECT_EQ(energyA.LineElements().ToVector(), Elements{&e});
  e.SetEnergyGroup(nullptr);
  EXPECT_TRUE(energyA.LineElements().empty());
  e.ReleaseForceGroup();
  EXPECT_TRUE(forceB.LineElements().empty());

  e.SetVelocityDepProperties(&damperA);
  e.SetVelocityDepProperties(&damperB);
  EXPECT_FALSE(damperA.IsInUse());
  EXPECT_EQ(damperB.Elements().ToVector(), Elements{&e});
  e.ReleaseVelocityDepProperties();
  EXPECT_FALSE(damperB.IsInUse());

  e.AttachLoadCase(&dl);
  // Unlike the setters, attaching does not filter duplicates: the case appears twice in the
  // element's list and the element twice in the case's.
  e.AttachLoadCase(&dl);
  e.AttachLoadCase(&ll);
  EXPECT_EQ(e.LoadCases(), (std::vector<LoadCase*>{&dl, &dl, &ll}));
  EXPECT_EQ(dl.LineElements().Count(&e), 2u);
  // One detach removes both entries on both sides, taking the list from DL, DL, LL to LL.
  e.DetachLoadCase(&dl);
  EXPECT_EQ(e.LoadCases(), (std::vector<LoadCase*>{&ll}));
  EXPECT_FALSE(dl.LineElements().Contains(&e));
  EXPECT_TRUE(ll.LineElements().Contains(&e));
}

TEST_F(LineElementLinkTest, ReleaseAllAndDestructorLeaveNoRegistration) {
  // Lives outside the block because the element's destructor still destroys a load that increments
  // it.
  int destroyed = 0;
  {
    LoadedElement e(kBeamColumn, &a, &b);
    e.SetSection(&sectionA);
    e.SetREZ(&rezA);
    e.SetForceGroup(&forceA);
    e.SetEnergyGroup(&energyA);
    e.SetVelocityDepProperties(&damperA);
    e.AttachLoadCase(&dl);
    e.AttachLoadCase(&ll);
    e.Give(new CountedLoad(&destroyed));
    e.Give(new CountedLoad(&destroyed));

    // Undoes the links while the element stays alive, so that both sides can be inspected.
    e.ReleaseAll();
    EXPECT_TRUE(a.IsFree());
    EXPECT_TRUE(b.IsFree());
    EXPECT_FALSE(sectionA.IsInUse());
    EXPECT_FALSE(rezA.IsInUse());
    EXPECT_TRUE(forceA.LineElements().empty());
    EXPECT_TRUE(energyA.LineElements().empty());
    EXPECT_FALSE(damperA.IsInUse());
    EXPECT_TRUE(dl.LineElements().empty());
    EXPECT_TRUE(ll.LineElements().empty());
    EXPECT_EQ(e.GetSection(), nullptr);
    EXPECT_EQ(e.GetREZ(), nullptr);
    // The element keeps its ends and its list of cases; its loads are gone.
    EXPECT_EQ(e.GetNodeI(), &a);
    // The cases have dropped the element, yet its own list still names them, so the two sides
    // differ after ReleaseAll.
    EXPECT_EQ(e.LoadCases(), (std::vector<LoadCase*>{&dl, &ll}));
    EXPECT_EQ(destroyed, 2);
    EXPECT_FALSE(e.HasElementLoads());
    EXPECT_EQ(e.GetDisplayedLoad(), nullptr);

    // Linked again, then destroyed: the destructor releases the same way.
    e.AttachToNodes();
    e.SetSection(&sectionB);
    e.SetForceGroup(&forceB);
    // DL joins a list that still holds DL and LL from before. The destructor therefore meets a
    // repeated case, and one that no longer lists the element, and must cope with both.
    e.AttachLoadCase(&dl);
    e.Give(new CountedLoad(&destroyed));
  }
  // Two loads went in ReleaseAll and the third in the destructor; a higher count would mean a load
  // destroyed twice.
  EXPECT_EQ(destroyed, 3);
  EXPECT_TRUE(a.IsFree());
  EXPECT_FALSE(sectionB.IsInUse());
  EXPECT_TRUE(forceB.LineElements().empty());
  EXPECT_TRUE(dl.LineElements().empty());
}

}  // namespace
