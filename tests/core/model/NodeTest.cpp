/*
 * Exercises one Node at a time: its nodal loads, mass, support symbol, link names, attachment
 * lists, constraint and plane projection. Loads and constraints are two-sided, so several tests
 * check the LoadCase or Constraint as well as the node. Support symbols are table-driven: a row's
 * codes go into dofCodes, UpdateSupportSymbol derives the symbol fields, and these are compared
 * with the row. Load cases and constraints are declared before the nodes that use them, so they
 * are destroyed later and a dying node can still reach them.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "model/Constraint.h"
#include "model/Node.h"
#include "properties/LoadCase.h"

namespace {

// Distinct addresses standing in for elements and areas; the node only keeps
// the pointers and never looks behind them.
template <class T>
T* Fake(std::size_t i) {
  // Each T gets its own static array, so the same type and index give the same address on every
  // call, while different types never share one. The index must stay below 8.
  static std::array<std::max_align_t, 8> storage;
  return reinterpret_cast<T*>(&storage[i]);
}

constexpr int R = kRestrainedDof;
constexpr int F = kFreeDof;
constexpr int L = kLinkedDof;

TEST(NodeTest, ConstructorGivesNamedFreePrimeNode) {
  Node n(7, 1, 2, 3);
  EXPECT_EQ(n.Name(), "N7");
  EXPECT_EQ(n.number, 7);
  EXPECT_EQ(n.X(), 1.0f);
  EXPECT_EQ(n.Y(), 2.0f);
  EXPECT_EQ(n.Z(), 3.0f);
  // The deformed position starts on the original one; a later SetPosition does not carry it along.
  EXPECT_EQ(n.deformedX, 1.0f);
  EXPECT_EQ(n.deformedY, 2.0f);
  EXPECT_EQ(n.deformedZ, 3.0f);
  EXPECT_EQ(n.dofCodes, (std::array<int, 6>{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(n.displacements, (std::array<float, 6>{}));
  for (int d = 0; d < 6; ++d) EXPECT_EQ(n.LinkName(d), "");
  EXPECT_TRUE(n.prime);
  EXPECT_EQ(n.GetConstraint(), nullptr);
  EXPECT_FALSE(n.HasMass());
  EXPECT_FALSE(n.HasSprings());
  EXPECT_FALSE(n.HasNodalLoads());
  EXPECT_FALSE(n.HasDofCodes());
  EXPECT_EQ(n.supportFlag, 0);
  EXPECT_EQ(n.supportX, 0);
  EXPECT_EQ(n.supportStory, 0);
  EXPECT_EQ(n.supportZ, 0);
  EXPECT_EQ(n.symbolCode1, 0);
  EXPECT_EQ(n.symbolCode2, 0);
  EXPECT_EQ(n.symbolAxis1, (Vec3d{0, 0, 1}));
  EXPECT_EQ(n.symbolAxis2, (Vec3d{1, 0, 0}));
  // Free means that no element, area or constraint uses the node; it says nothing about
  // restraints.
  EXPECT_TRUE(n.IsFree());
}

// --- nodal loads ------------------------------------------------------------

TEST(NodeTest, AddNodalLoadTwiceSumsAndAttachesTheCaseOnce) {
  LoadCase dl("DL");
  Node n(1, 0, 0, 0);
  // The two loads are summed component by component, 1 + 10 = 11 up to 6 + 60 = 66, under the name
  // of the case.
  n.AddNodalLoad(&dl, {1, 2, 3, 4, 5, 6});
  n.AddNodalLoad(&dl, {10, 20, 30, 40, 50, 60});

  EXPECT_EQ(n.nodalLoads.at("DL"), (Load6{11, 22, 33, 44, 55, 66}));
  EXPECT_EQ(n.LoadCases(), std::vector<LoadCase*>{&dl});
  EXPECT_EQ(dl.Nodes().size(), 1u);
  EXPECT_TRUE(dl.HasNodalLoads());

  // One removal drops the whole sum, not just the last load added, and undoes the link on both
  // sides.
  n.RemoveNodalLoad(&dl);
  EXPECT_FALSE(n.HasNodalLoads());
  EXPECT_TRUE(n.LoadCases().empty());
  EXPECT_FALSE(dl.HasNodalLoads());
}

TEST(NodeTest, SetNodalLoadReplacesAndAttachesOnlyANewCase) {
  LoadCase ll("LL");
  Node n(1, 0, 0, 0);
  n.SetNodalLoad(&ll, {1, 1, 1, 1, 1, 1});
  // The second call overwrites: adding would have left -4 in the second component and 1 in the
  // others.
  n.SetNodalLoad(&ll, {0, -5, 0, 0, 0, 0});
  EXPECT_EQ(n.nodalLoads.at("LL"), (Load6{0, -5, 0, 0, 0, 0}));
  EXPECT_EQ(n.LoadCases().size(), 1u);
  EXPECT_EQ(ll.Nodes().size(), 1u);
}

TEST(NodeTest, LoadsByNameInvolveNoCase) {
  LoadCase dl("DL");
  Node n(1, 0, 0, 0);
  // Loads given by name live only in the node's map. The sum works as for a case, -1 + -2 = -3,
  // but no LoadCase is linked.
  n.AddLoadByName("GUI_AREA_LOAD_DL", {0, -1, 0, 0, 0, 0});
  n.AddLoadByName("GUI_AREA_LOAD_DL", {0, -2, 0, 0, 0, 0});
  EXPECT_EQ(n.nodalLoads.at("GUI_AREA_LOAD_DL"), (Load6{0, -3, 0, 0, 0, 0}));
  EXPECT_TRUE(n.LoadCases().empty());

  // One matching name in the list is enough. Names must match in full, so "DL" does not find
  // "GUI_AREA_LOAD_DL", and an empty list finds nothing.
  EXPECT_TRUE(n.HasLoadCaseIn({"GUI_AREA_LOAD_DL", "X"}));
  EXPECT_FALSE(n.HasLoadCaseIn({"DL"}));
  EXPECT_FALSE(n.HasLoadCaseIn({}));

  n.RemoveLoadByName("GUI_AREA_LOAD_DL");
  n.RemoveLoadByName("absent");
  EXPECT_FALSE(n.HasNodalLoads());
}

TEST(NodeTest, RemovingALoadThatIsNotStoredDoesNothingHarmful) {
  LoadCase dl("DL");
  Node n(1, 0, 0, 0);
  // Neither call may assume that the case was added before; both leave node and case as they were.
  n.RemoveNodalLoad(&dl);
  n.DetachLoadCase(&dl);
  EXPECT_TRUE(n.LoadCases().empty());
  EXPECT_FALSE(dl.HasNodalLoads());
}

TEST(NodeTest, DestructorReleasesEveryLoadCase) {
  LoadCase dl("DL");
  LoadCase ll("LL");
  // Lives outside the inner block, so it must still be registered with DL after the other node has
  // gone.
  auto kept = std::make_unique<Node>(1, 0, 0, 0);
  {
    Node n(2, 0, 0, 0);
    n.AddNodalLoad(&dl, {1, 0, 0, 0, 0, 0});
    n.AddNodalLoad(&ll, {1, 0, 0, 0, 0, 0});
    kept->AddNodalLoad(&dl, {1, 0, 0, 0, 0, 0});
    // Without both nodes registered here, the check after the block would prove nothing about the
    // destructor.
    ASSERT_EQ(dl.Nodes().size(), 2u);
  }
  EXPECT_EQ(dl.Nodes().ToVector(), std::vector<Node*>{kept.get()});
  EXPECT_FALSE(ll.HasNodalLoads());
}

TEST(NodeTest, DisplayedLoadMaximaUseAbsoluteValues) {
  Node n(1, 0, 0, 0);
  EXPECT_EQ(n.GetDisplayedForceMax(), 0.0);
  EXPECT_EQ(n.GetDisplayedMomentMax(), 0.0);

  // The first three components are forces and the last three moments: the largest of 1, 7 and 3 is
  // 7, the largest of 2, 9 and 0.5 is 9.
  n.AddLoadByName("DL", {1, -7, 3, -2, 9, 0.5});
  n.SelectDisplayedLoad("DL");
  EXPECT_EQ(n.GetDisplayedForceMax(), 7.0);
  EXPECT_EQ(n.GetDisplayedMomentMax(), 9.0);

  // Selecting a name with no stored load clears the earlier selection, so the maximum falls back
  // to 0 instead of staying at 7.
  n.SelectDisplayedLoad("absent");
  EXPECT_TRUE(n.displayedLoad.empty());
  EXPECT_EQ(n.GetDisplayedForceMax(), 0.0);
}

// --- mass -------------------------------------------------------------------

TEST(NodeTest, CompactMassDropsZeroAndIncompleteMasses) {
  Node n(1, 0, 0, 0);
  // After a reset HasMass still answers true; it is CompactMass that empties a mass holding
  // nothing but zeros.
  n.ResetMass();
  EXPECT_TRUE(n.HasMass());
  n.CompactMass();
  EXPECT_FALSE(n.HasMass());
  EXPECT_TRUE(n.mass.empty());

  // Three values instead of six count as incomplete and are dropped although none of them is zero.
  n.mass = {1, 2, 3};
  n.CompactMass();
  EXPECT_TRUE(n.mass.empty());

  // A single non-zero component, even the last one, keeps the mass.
  n.mass = {0, 0, 0, 0, 0, 0.25};
  n.CompactMass();
  EXPECT_TRUE(n.HasMass());
}

// --- degrees of freedom -----------------------------------------------------

struct SupportCase {
  // Order: UX, UY, UZ, then RX, RY, RZ.
  std::array<int, 6> codes;
  // Expected symbol in each of the three plane views, then the flag that tells whether there is
  // one at all.
  int planeX, story, planeZ, flag;
  int code1, code2;
  Vec3d axis1, axis2;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SupportCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const SupportCase& c, std::ostream* os) {
  *os << "codes (";
  for (int i = 0; i < 6; ++i) *os << (i ? ", " : "") << c.codes[i];
  *os << ")";
}

class NodeSupportSymbolTest : public ::testing::TestWithParam<SupportCase> {};

TEST_P(NodeSupportSymbolTest, FollowsTheCodes) {
  const SupportCase& c = GetParam();
  Node n(1, 0, 0, 0);
  n.dofCodes = c.codes;
  // The symbol fields are derived data, so this call has to follow the assignment of the codes.
  n.UpdateSupportSymbol();
  EXPECT_EQ(n.supportX, c.planeX);
  EXPECT_EQ(n.supportStory, c.story);
  EXPECT_EQ(n.supportZ, c.planeZ);
  EXPECT_EQ(n.supportFlag, c.flag);
  EXPECT_EQ(n.symbolCode1, c.code1);
  EXPECT_EQ(n.symbolCode2, c.code2);
  EXPECT_EQ(n.symbolAxis1, c.axis1);
  EXPECT_EQ(n.symbolAxis2, c.axis2);
  const Vec3d& a = c.axis1;
  const Vec3d& b = c.axis2;
  // The expected normal is worked out from the row's axes: Z and X give (0, 1, 0), while X and Z
  // give (0, -1, 0), so the order of the axes matters.
  EXPECT_EQ(n.symbolNormal,
            (Vec3d{a[0] * b[1] - a[1] * b[0], b[0] * a[2] - a[0] * b[2], a[1] * b[2] - b[1] * a[2]}));
}

constexpr Vec3d kX{1, 0, 0};
constexpr Vec3d kY{0, 1, 0};
constexpr Vec3d kZ{0, 0, 1};

// In these rows column X follows from (UY, UZ, RX) and column Z from (UX, UY, RZ): 1 when all
// three are restrained, 2 when only the two translations are, 3 when only UY is. Codes {R, R, R,
// R, F, F} thus give X = 1, since UY, UZ and RX are all R, and Z = 2, since RZ is free. The flag
// is 1 as soon as one of the three planes shows a symbol, even where c1 and c2 are both 0.
INSTANTIATE_TEST_SUITE_P(
    Codes, NodeSupportSymbolTest,
    ::testing::Values(
        //            codes                     X  St Z  fl  c1 c2 axes
        SupportCase{{F, F, F, F, F, F}, 0, 0, 0, 0, 0, 0, kZ, kX},
        SupportCase{{R, R, R, R, R, R}, 1, 1, 1, 1, 1, 1, kZ, kX},
        SupportCase{{R, R, R, F, F, F}, 2, 0, 2, 1, 2, 2, kZ, kX},
        SupportCase{{F, R, F, F, F, F}, 3, 0, 3, 1, 0, 0, kZ, kX},
        SupportCase{{R, F, R, F, F, F}, 0, 2, 0, 1, 0, 0, kZ, kX},
        // Story plane from (UX, UZ, RY) when both vertical planes show none.
        SupportCase{{R, F, R, F, R, F}, 0, 1, 0, 1, 0, 0, kZ, kX},
        SupportCase{{F, F, R, F, F, F}, 0, 3, 0, 1, 0, 0, kZ, kX},
        // Only one vertical plane fixed: the story plane shows none.
        SupportCase{{R, R, R, R, F, F}, 1, 0, 2, 1, 0, 0, kZ, kX},
        // R = (0, -1, 0) with the four translation patterns.
        SupportCase{{R, R, R, F, R, F}, 2, 0, 2, 1, 2, 2, kZ, kX},
        SupportCase{{R, R, F, F, R, F}, 3, 0, 2, 1, 2, 3, kZ, kX},
        SupportCase{{F, R, R, F, R, F}, 2, 0, 3, 1, 3, 2, kZ, kX},
        SupportCase{{F, R, F, F, R, F}, 3, 0, 3, 1, 3, 3, kZ, kX},
        SupportCase{{R, F, F, F, R, F}, 0, 0, 0, 0, 0, 0, kZ, kX},
        // R = (-1, -1, 0).
        SupportCase{{R, R, R, R, R, F}, 1, 0, 2, 1, 2, 0, kX, kZ},
        SupportCase{{R, F, R, R, R, F}, 0, 1, 0, 1, 3, 0, kX, kZ},
        SupportCase{{F, F, F, R, R, F}, 0, 0, 0, 0, 0, 0, kZ, kX},
        // R = (0, -1, -1).
        SupportCase{{R, R, R, F, R, R}, 2, 0, 1, 1, 2, 0, kY, kZ},
        SupportCase{{R, F, R, F, R, R}, 0, 1, 0, 1, 3, 0, kY, kZ},
        SupportCase{{F, R, F, F, R, R}, 3, 0, 0, 1, 0, 0, kZ, kX},
        // All rotations restrained without all translations: no 3D symbol.
        SupportCase{{R, R, F, R, R, R}, 0, 0, 1, 1, 0, 0, kZ, kX},
        // Linked codes are neither free nor restrained.
        SupportCase{{L, L, L, L, L, L}, 0, 0, 0, 0, 0, 0, kZ, kX},
        SupportCase{{R, R, R, L, F, F}, 0, 0, 2, 1, 0, 0, kZ, kX},
        SupportCase{{L, R, F, F, R, F}, 3, 0, 0, 1, 0, 0, kZ, kX}));

TEST(NodeTest, LinkedCodeCountsAsCodeButNotAsRestraint) {
  Node n(1, 0, 0, 0);
  EXPECT_TRUE(n.HasNoLinkedDof());
  // One linked code among five free ones is enough to change both answers.
  n.dofCodes = {L, F, F, F, F, F};
  EXPECT_TRUE(n.HasDofCodes());
  EXPECT_FALSE(n.HasNoLinkedDof());
}

TEST(NodeTest, LinkNamesStartEmptyAndKeepWhatIsSet) {
  Node n(1, 0, 0, 0);
  n.SetLinkName(1, "N4");
  // Index 9 lies outside the six degrees of freedom: the write is dropped and the read below
  // yields an empty name.
  n.SetLinkName(9, "ignored");
  EXPECT_EQ(n.LinkName(1), "N4");
  EXPECT_EQ(n.LinkName(0), "");
  EXPECT_EQ(n.LinkName(9), "");
  n.SetLinkName(1, "");
  EXPECT_EQ(n.LinkName(1), "");
}

// --- attachments and constraint ----------------------------------------------

TEST(NodeTest, DetachRemovesEveryEqualEntry) {
  Node n(1, 0, 0, 0);
  LineElement* e1 = Fake<LineElement>(0);
  LineElement* e2 = Fake<LineElement>(1);
  n.AttachLineElement(e1);
  n.AttachLineElement(e2);
  // The list accepts duplicates and now holds e1, e2, e1. One detach must take out both e1 entries
  // and leave e2; the second detach then finds nothing to remove.
  n.AttachLineElement(e1);
  n.DetachLineElement(e1);
  EXPECT_EQ(n.LineElements(), std::vector<LineElement*>{e2});
  n.DetachLineElement(e1);
  EXPECT_EQ(n.LineElements().size(), 1u);
}

TEST(NodeTest, AnyAttachmentOrConstraintMakesTheNodeUsed) {
  Constraint c("D1");
  Node n(1, 0, 0, 0);

  // Each kind is detached before the next is attached, so every IsFree check depends on one
  // attachment alone.
  n.AttachLineElement(Fake<LineElement>(0));
  EXPECT_FALSE(n.IsFree());
  n.DetachLineElement(Fake<LineElement>(0));

  n.AttachJointElement(Fake<JointElement>(1));
  EXPECT_FALSE(n.IsFree());
  n.DetachJointElement(Fake<JointElement>(1));

  n.AttachPanelElement(Fake<PanelElement>(2));
  EXPECT_FALSE(n.IsFree());
  n.DetachPanelElement(Fake<PanelElement>(2));

  // A load area naming the node keeps it in use as well.
  n.AttachArea(Fake<AREA>(3));
  EXPECT_FALSE(n.IsFree());
  n.DetachArea(Fake<AREA>(3));

  n.SetConstraint(&c);
  EXPECT_FALSE(n.IsFree());
  n.ReleaseConstraint();
  EXPECT_TRUE(n.IsFree());
}

TEST(NodeTest, SetConstraintWithTheSameOrASameNamedConstraintChangesNothing) {
  Constraint c("D1");
  Constraint twin("D1");
  Node n(1, 0, 0, 0);
  n.SetConstraint(&c);
  n.SetConstraint(&c);
  // Constraints are compared by name, so the twin counts as the one already set and gets no
  // member.
  n.SetConstraint(&twin);
  // Null does not clear the constraint; that takes ReleaseConstraint.
  n.SetConstraint(nullptr);
  EXPECT_EQ(n.GetConstraint(), &c);
  EXPECT_EQ(c.GetMembers(), std::vector<Node*>{&n});
  EXPECT_FALSE(twin.HasMembers());
}

TEST(NodeTest, MovingIntoAnotherConstraintLeavesTheFirst) {
  Constraint first("D1");
  Constraint second("D2");
  Node a(1, 0, 0, 0);
  Node b(2, 0, 0, 0);
  a.SetConstraint(&first);
  b.SetConstraint(&first);

  // No release is needed first: the node leaves the old constraint by itself, and the remaining
  // member b is then its master.
  a.SetConstraint(&second);
  EXPECT_EQ(a.GetConstraint(), &second);
  EXPECT_EQ(first.GetMembers(), std::vector<Node*>{&b});
  EXPECT_EQ(first.Master(), &b);
  EXPECT_EQ(second.GetMembers(), std::vector<Node*>{&a});

  a.ReleaseConstraint();
  EXPECT_EQ(a.GetConstraint(), nullptr);
  EXPECT_FALSE(second.HasMembers());
  a.ReleaseConstraint();  // nothing set: nothing happens
  EXPECT_EQ(first.MemberCount(), 1);
}

TEST(NodeTest, ProjectsPositionAndDeformedPositionOntoAPlane) {
  Node n(1, 3, 4, 5);
  n.deformedX = 4;
  // Relative to the origin (1, 1, 1) the node lies at (2, 3, 4). U is the part along the third
  // argument, x = 2, and V the part along the second, y = 3.
  n.ProjectToPlane({1, 1, 1}, {0, 1, 0}, {1, 0, 0});
  EXPECT_FLOAT_EQ(n.planeU, 2);
  EXPECT_FLOAT_EQ(n.planeV, 3);
  // Uses the deformed position (4, 4, 5), which is (3, 3, 4) from the origin; x gives U = 3 and z
  // gives V = 4.
  n.ProjectDeformedToPlane({1, 1, 1}, {0, 0, 1}, {1, 0, 0});
  EXPECT_FLOAT_EQ(n.deformedPlaneU, 3);
  EXPECT_FLOAT_EQ(n.deformedPlaneV, 4);
}

TEST(NodeTest, NodeOutsideTheStoreCanBeRenamedAndMoved) {
  Node n(1, 0, 0, 0);
  n.SetName("TOP");
  n.SetPosition(1, 2, 3);
  EXPECT_EQ(n.Name(), "TOP");
  EXPECT_EQ(n.Y(), 2.0f);
  EXPECT_EQ(n.deformedY, 0.0f);
}

}  // namespace
