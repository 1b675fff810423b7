/*
 * Exercises a joint element's links to its two nodes, its properties and its energy group, along
 * with the values it derives for itself: released rotation, name, number and result marker. Tests
 * usually get their joint from a fixture helper that creates two nodes at the same point and keeps
 * them alive. Names and numbers come from static counters shared by the whole process, so the
 * fixture resets these around each test. Link checks look at both ends, since the joint points at
 * its partners and they list the joint.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/JointElement.h"
#include "model/Node.h"
#include "properties/EnergyGroup.h"
#include "properties/JointElementProperties.h"

namespace {

constexpr int F = kFreeDof;
constexpr int R = kRestrainedDof;
constexpr int L = kLinkedDof;

// Counts occurrences instead of testing presence, so a double registration shows up as 2 and a
// missing one as 0.
std::size_t Entries(const Node& n, const JointElement* j) {
  return static_cast<std::size_t>(
      std::count(n.JointElements().begin(), n.JointElements().end(), j));
}

class JointElementTest : public ::testing::Test {
 protected:
  void SetUp() override { JointElement::ResetCounters(); }
  void TearDown() override { JointElement::ResetCounters(); }

  // A prime node and a coincident secondary node with the given codes.
  std::unique_ptr<JointElement> MakeJoint(const std::array<int, 6>& codesOfJ) {
    Node* i = nodes.emplace_back(std::make_unique<Node>(1, 1, 2, 3)).get();
    Node* j = nodes.emplace_back(std::make_unique<Node>(2, 1, 2, 3)).get();
    // Node J's codes must be in place before the joint is built, because construction derives
    // releasedDof from them.
    j->prime = false;
    j->dofCodes = codesOfJ;
    return std::make_unique<JointElement>(i, j);
  }

  // Joints hold raw node pointers. The nodes live on the heap, so growth of this vector leaves
  // those pointers valid, and as fixture members they outlive joints local to a test body.
  std::vector<std::unique_ptr<Node>> nodes;
};

TEST_F(JointElementTest, ReleasedRotationFollowsNodeJsCodes) {
  struct Case {
    // Positions 0 to 2 are translations and 3 to 5 rotations. A rotation is named only when it is
    // the single free code and the other five are linked: F at position 4 gives RY.
    std::array<int, 6> codes;
    const char* released;
  } cases[] = {
      {{L, L, L, F, L, L}, "RX"},
      {{L, L, L, L, F, L}, "RY"},
      {{L, L, L, L, L, F}, "RZ"},
      {{L, L, L, F, F, L}, "0"},  // two rotations free
      {{L, L, L, R, L, L}, "0"},  // restrained is neither free nor tied
      {{F, L, L, F, L, L}, "0"},  // a free translation
      {{L, L, L, L, L, L}, "0"},  // nothing free
      {{F, F, F, F, F, F}, "0"},
  };
  for (const Case& c : cases) {
    auto joint = MakeJoint(c.codes);
    EXPECT_EQ(joint->releasedDof, c.released)
        << c.codes[0] << c.codes[1] << c.codes[2] << c.codes[3] << c.codes[4] << c.codes[5];
  }
  EXPECT_EQ(JointElement::DeriveReleasedDof(nullptr), "0");
}

TEST_F(JointElementTest, ConstructionNamesNumbersAndRegisters) {
  auto j1 = MakeJoint({L, L, L, F, L, L});
  auto j2 = MakeJoint({});
  auto j3 = MakeJoint({});
  EXPECT_EQ(j1->Name(), "J1");
  EXPECT_EQ(j2->Name(), "J2");
  EXPECT_EQ(j3->Name(), "J3");
  EXPECT_EQ(j3->Serial(), 3);
  EXPECT_EQ(j3->solverNumber, 3);
  EXPECT_EQ(JointElement::jointCount, 3);
  EXPECT_EQ(JointElement::serialCounter, 3);

  EXPECT_EQ(j1->Kind(), kJoint);
  EXPECT_FALSE(j1->outputResponse);
  EXPECT_EQ(j1->axisPoint, (Vec3f{0, 0, 0}));
  EXPECT_EQ(j1->GetProperties(), nullptr);
  EXPECT_EQ(j1->GetEnergyGroup(), nullptr);
  EXPECT_EQ(Entries(*j1->GetNodeI(), j1.get()), 1u);
  EXPECT_EQ(Entries(*j1->GetNodeJ(), j1.get()), 1u);
  EXPECT_FALSE(j1->GetNodeI()->IsFree());

  // The store sets the serial counter to the largest number in use.
  JointElement::serialCounter = 7;
  // The counter is raised before the name is formed, so 7 yields J8.
  EXPECT_EQ(MakeJoint({})->Name(), "J8");
}

TEST_F(JointElementTest, MissingNodeStaysEmpty) {
  Node i(1, 0, 0, 0);
  JointElement joint(&i, nullptr);
  EXPECT_EQ(joint.GetNodeJ(), nullptr);
  EXPECT_EQ(joint.releasedDof, "0");
  EXPECT_EQ(Entries(i, &joint), 1u);
  joint.ReleaseAll();
  EXPECT_TRUE(i.IsFree());
}

TEST_F(JointElementTest, DetachAndAttachAgain) {
  auto joint = MakeJoint({});
  joint->DetachFromNodes();
  EXPECT_TRUE(joint->GetNodeI()->IsFree());
  EXPECT_TRUE(joint->GetNodeJ()->IsFree());
  // Attaching twice must still leave one entry per node.
  joint->AttachToNodes();
  joint->AttachToNodes();
  EXPECT_EQ(Entries(*joint->GetNodeI(), joint.get()), 1u);
  EXPECT_EQ(Entries(*joint->GetNodeJ(), joint.get()), 1u);
}

TEST_F(JointElementTest, PropertiesAndEnergyGroupAreTwoSided) {
  // Declared before the joint, so these partners are destroyed after it.
  JointElementProperties a("A", "JOINT_ELEMENT"), b("B", "6DJOINT_ELEMENT");
  EnergyGroup g1("G1"), g2("G2");
  auto joint = MakeJoint({});

  joint->SetProperties(&a);
  joint->SetProperties(&b);  // releases A first
  EXPECT_FALSE(a.IsInUse());
  EXPECT_EQ(b.Joints().Count(joint.get()), 1u);
  EXPECT_EQ(joint->GetProperties(), &b);
  joint->SetProperties(nullptr);
  EXPECT_FALSE(b.IsInUse());
  EXPECT_EQ(joint->GetProperties(), nullptr);

  joint->SetEnergyGroup(&g1);
  joint->SetEnergyGroup(&g2);
  EXPECT_TRUE(g1.Joints().empty());
  EXPECT_EQ(g2.Joints().Count(joint.get()), 1u);
  joint->ReleaseEnergyGroup();
  EXPECT_TRUE(g2.Joints().empty());
  EXPECT_EQ(joint->GetEnergyGroup(), nullptr);
}

TEST_F(JointElementTest, ReleaseAllDropsNodesPropertiesAndGroup) {
  JointElementProperties a("A", "JOINT_ELEMENT");
  EnergyGroup g("G");
  auto joint = MakeJoint({L, L, L, L, F, L});
  joint->SetProperties(&a);
  joint->SetEnergyGroup(&g);
  joint->ReleaseAll();
  EXPECT_TRUE(joint->GetNodeI()->IsFree());
  EXPECT_TRUE(joint->GetNodeJ()->IsFree());
  EXPECT_FALSE(a.IsInUse());
  EXPECT_TRUE(g.Joints().empty());
  EXPECT_EQ(joint->GetProperties(), nullptr);
  EXPECT_EQ(joint->GetEnergyGroup(), nullptr);
  // The nodes stay known so that undo can attach the joint again.
  EXPECT_NE(joint->GetNodeI(), nullptr);
  EXPECT_EQ(joint->releasedDof, "RY");
}

TEST_F(JointElementTest, AdjustResultMarkerByThreshold) {
  // A zero threshold turns a nonzero marker into 0.01. A negative one compares magnitudes: 0.37 is
  // below 0.5 and gives 0, while -0.8 exceeds it and gives 0.01. The positive threshold leaves the
  // marker alone.
  struct Case {
    float threshold, marker, expected;
  } cases[] = {
      {0.0f, 0.37f, 0.01f}, {0.0f, 0.0f, 0.0f},   {-0.5f, 0.37f, 0.0f},
      {-0.5f, 0.8f, 0.01f}, {-0.5f, -0.8f, 0.01f}, {0.5f, 0.37f, 0.37f},
  };
  auto joint = MakeJoint({});
  for (const Case& c : cases) {
    joint->hingeMarker = c.marker;
    joint->AdjustResultMarker(c.threshold);
    EXPECT_EQ(joint->hingeMarker, c.expected) << c.threshold << " " << c.marker;
  }
}

}  // namespace
