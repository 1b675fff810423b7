// Selection by criteria on a small frame: X 0, 6; Y 0, 3, 6; Z 0, 8 with a
// truss, a damper, a joint, a panel and an area on the story Y = 3, a
// secondary node and the diaphragm D1.
#include "editing/SelectionSearch.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EditingFixture.h"
#include "model/AREA.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/InclinedPlane.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "properties/CompositeElementLoad.h"
#include "properties/ForceGpDB.h"
#include "properties/ForceGroup.h"
#include "properties/LoadCase.h"
#include "properties/LoadCaseFactory.h"
#include "properties/UniformElementLoad.h"
#include "support/GeneratedFrame.h"

namespace {

using Range = SelectionSearch::Range;
using Box = SelectionSearch::Box;

// Bounds run as X min, X max, Y min, Y max, Z min, Z max. They lie exactly on the outermost nodes,
// so a search with this box keeps the whole frame only if a coordinate equal to a bound counts as
// inside.
const Box kWholeFrame{0, 6, 0, 6, 0, 8};

// Builds the same small frame for each test and hangs every attribute a criterion can ask for on a
// few known members, so that the expected counts can be worked out by hand.
class SelectionSearchTest : public EditingFixture {
 protected:
  void SetUp() override {
    EditingFixture::SetUp();
    // Y is the vertical axis. The frame has 2 x 3 x 2 = 12 nodes and 16 members: four columns to a
    // story and four beams to a floor, over two stories. The truss and the damper added below make
    // the 18 line elements the tables expect.
    GenerateFrame(1, 6, 1, 8, 2, 3, 3);

    ElementDB* db = ElementDB::Instance();
    NodeDB* nodes = NodeDB::Instance();
    StoryPlane(2);
    // The corners go round the rectangle at Y = 3, so a-c and b-d are its diagonals. The truss and
    // the damper take those, and the panel and the area take the four corners in this order.
    a = nodes->FindNodeAt(0, 3, 0);
    b = nodes->FindNodeAt(6, 3, 0);
    c = nodes->FindNodeAt(6, 3, 8);
    d = nodes->FindNodeAt(0, 3, 8);
    ASSERT_TRUE(a && b && c && d);

    truss = new LineElement(kTruss, a, c);
    db->AddLineElement(truss);
    damper = new LineElement(kDamper, b, d);
    db->AddLineElement(damper);
    // Made while the plane Y = 3 is the working one. A later StoryPlane call drops it from the
    // plane tables, which is why the In-Plane rows of the criteria table expect 0 secondary nodes.
    secondary = nodes->AddSecondaryNodes({a});
    ASSERT_TRUE(secondary);
    db->AddJointElements({{a, secondary}});
    db->AddPanelElement(kPlaneStory, {a, b, c, d});
    db->AddArea(kPlaneStory, {a, b, c, d});
    // The tables count on exactly one of each. A failed assertion here ends SetUp, and the test
    // body is then not run.
    ASSERT_EQ(db->joints.size(), 1u);
    ASSERT_EQ(db->panels.size(), 1u);
    ASSERT_EQ(db->areas.size(), 1u);

    // D1 has four members, so Master must find 1 node, Slave 3 and All 4. D2 is not created in
    // this fixture and serves as the unknown name.
    ConstraintDB::Instance()->CreateConstraint("D1");
    Constraint* d1 = ConstraintDB::Instance()->GetRegistered("D1");
    for (Node* n : {a, b, c, d}) n->SetConstraint(d1);

    // One prime node whose degree of freedom follows another node.
    linked = nodes->FindNodeAt(6, 6, 8);
    // The node stays in the list of primes, but the type criterion sorts it with SECONDARY: of the
    // 12 primes, PRIME keeps 11 and SECONDARY keeps this one.
    linked->dofCodes[0] = kLinkedDof;

    // A beam of the story with a force group and an element load.
    for (LineElement* e : db->GetLineElements())
      if (e->GetGeometricType() == "BEAM" && e->Kind() == kBeamColumn && e->GetNodeI()->Y() == 3.0f && !beam)
        beam = e;
    // The loop above takes the first match only. Its test of Kind keeps the truss and the damper
    // out, which lie in the same story.
    ASSERT_TRUE(beam);
    auto* group = static_cast<ForceGroup*>(ForceGpDB::Instance()->GetGroup("FG"));
    // The beam and the panel are the only members given the group, so a search for FG leaves one
    // line element and one panel.
    beam->SetForceGroup(group);
    db->panels.front()->SetForceGroup(group);
    LoadCaseFactory::Instance()->AddLoadCase("DL");
    LoadCase* dl = LoadCaseFactory::Instance()->FindLoadCase("DL");
    auto* uniform = new UniformElementLoad("DL");
    uniform->value = 2;
    auto* composite = new CompositeElementLoad("DL");
    composite->AddLoad(uniform);
    // No other element gets a load, so the load case criterion brings 18 line elements down to 1.
    beam->AddElementLoad(dl, composite);
    // The nodal load sits on c alone and the mass below on d alone, so each of those two criteria
    // must leave a single prime node.
    c->AddNodalLoad(dl, {0, -1, 0, 0, 0, 0});
    d->mass = {1, 1, 1, 0, 0, 0};
  }
  // Runs even when an assertion stopped SetUp, so the nodes may still be null. They are released
  // from D1 before the base fixture takes the model down.
  void TearDown() override {
    for (Node* n : {a, b, c, d})
      if (n) n->ReleaseConstraint();
    EditingFixture::TearDown();
  }

  // Sets the element store's view and the grid's selected plane together, so that elements and
  // nodes are searched on the same story.
  static void StoryPlane(int index) {
    ElementDB::Instance()->SetView(kPlaneStory, index);
    GridDB::Instance()->SelectGridPlane(kPlaneStory, index);
  }

  // Sizes of the whole lists: line, joint, panel, area, prime, secondary.
  static std::vector<std::size_t> Counts(const Selection::Lists& l) {
    return {l.lineElements.size(), l.jointElements.size(), l.panelElements.size(),
            l.areas.size(),        l.nodes.size(),         l.secondaryNodes.size()};
  }

  // The search writes its results into this selection. It must be declared before the search,
  // since members are constructed in the order of their declaration.
  Selection selection;
  SelectionSearch search{selection};
  Node *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *secondary = nullptr, *linked = nullptr;
  LineElement *truss = nullptr, *damper = nullptr, *beam = nullptr;
};

}  // namespace

// Each row runs an element search and, if it has a node range, a node search, then compares the
// sizes of the whole lists. In-Plane rows can be read there too, because an In-Plane search copies
// its result into the whole lists.
TEST_F(SelectionSearchTest, CriteriaTable) {
  using EC = SelectionSearch::ElementCriteria;
  using NC = SelectionSearch::NodeCriteria;
  struct Case {
    const char* what;
    int storyPlane;  // working plane: story index (1 is Y = 0, 2 is Y = 3)
    Range elementRange;
    EC elements;
    std::optional<Range> nodeRange;  // none: no node search
    NC nodes;
    // Whole lists after both searches: line, joint, panel, area, prime,
    // secondary.
    std::vector<std::size_t> whole;
  };
  EC typeNone;
  // The criterion is switched on with nothing ticked. That differs from leaving byType off, which
  // filters nothing: this one leaves no element at all, the area included.
  typeNone.byType = true;
  EC onlyArea;
  onlyArea.byType = true;
  onlyArea.types = {{kAreaFilter, true}, {kBeamColumn, false}};
  // All three member kinds are ticked on purpose: they must not bring back line elements whose
  // type is not ticked.
  onlyArea.memberKinds = {{"BEAM", true}, {"COLUMN", true}, {"BRACE", true}};
  EC trussesAndBraces;
  trussesAndBraces.byType = true;
  // Beam-columns are not ticked, so only the truss and the damper remain of the line elements,
  // together with the joint.
  trussesAndBraces.types = {{kTruss, true}, {kDamper, true}, {kJoint, true}};
  trussesAndBraces.memberKinds = {{"BEAM", true}};
  EC boxWhole;
  boxWhole.byCoordinate = true;
  boxWhole.box = kWholeFrame;
  EC boxHighY;  // Y between 10 and 20: nothing of the frame
  boxHighY.byCoordinate = true;
  boxHighY.box = {0, 6, 10, 20, 0, 8};
  EC forceGroup;
  forceGroup.byGroup = true;
  forceGroup.groups = {"FG"};
  EC tag;
  tag.byTag = true;
  tag.tags = {"no such name"};
  EC loadCase;
  loadCase.byLoadCase = true;
  loadCase.loadCases = {"DL"};

  NC nodeBox;
  nodeBox.byCoordinate = true;
  nodeBox.box = kWholeFrame;
  NC xMaxBelow6 = nodeBox;
  // Just under the frame's far side: the six nodes at x = 6 drop out and the six at x = 0 stay.
  xMaxBelow6.box[1] = 5.999f;
  NC nodeBoxHighY = nodeBox;
  nodeBoxHighY.box = {0, 6, 10, 20, 0, 8};
  NC onlySecondary;
  onlySecondary.byType = true;
  onlySecondary.types = {{"SECONDARY", true}, {"PRIME", false}};
  NC onlyPrime;
  onlyPrime.byType = true;
  // SECONDARY is absent rather than false. The secondary node still passes, because this criterion
  // sorts the primes only.
  onlyPrime.types = {{"PRIME", true}};
  NC neitherType;
  neitherType.byType = true;
  NC master, slave, wholeD1, unknownConstraint;
  // These four share the flag and differ in the names collected below. An empty collection, as D2
  // gives, must select no node rather than switch the criterion off.
  for (NC* n : {&master, &slave, &wholeD1, &unknownConstraint}) n->byConstraint = true;
  master.constraintNodes =
      SelectionSearch::CollectConstraintNodeNames({"D1"}, SelectionSearch::ConstraintNodes::Master);
  slave.constraintNodes =
      SelectionSearch::CollectConstraintNodeNames({"D1"}, SelectionSearch::ConstraintNodes::Slave);
  wholeD1.constraintNodes =
      SelectionSearch::CollectConstraintNodeNames({"D1", "D2"}, SelectionSearch::ConstraintNodes::All);
  unknownConstraint.constraintNodes =
      SelectionSearch::CollectConstraintNodeNames({"D2"}, SelectionSearch::ConstraintNodes::All);
  NC nodalLoad;
  nodalLoad.byLoadCase = true;
  nodalLoad.loadCases = {"DL"};
  NC mass;
  mass.byMass = true;
  NC nodeTag;
  nodeTag.byTag = true;
  // One name of a prime, one of a secondary and one that no node bears, so each node list must
  // keep exactly one.
  nodeTag.tags = {a->Name(), secondary->Name(), "nobody"};

  const Case cases[] = {
      {"no criterion, All", 1, Range::All, {}, Range::All, {}, {18, 1, 1, 1, 12, 1}},
      // The node store's plane tables hold the secondary nodes made since the
      // last change of the working plane only, so none is a candidate here.
      {"no criterion, In-Plane on Y = 3 (the area too)", 2, Range::InPlane, {}, Range::InPlane, {},
       {6, 1, 1, 1, 4, 0}},
      {"Type with no type ticked selects no element", 1, Range::All, typeNone, Range::All, {},
       {0, 0, 0, 0, 12, 1}},
      {"only AREA: exactly the areas", 1, Range::All, onlyArea, Range::All, {}, {0, 0, 0, 1, 12, 1}},
      {"only AREA, In-Plane on Y = 3", 2, Range::InPlane, onlyArea, Range::InPlane, {}, {0, 0, 0, 1, 4, 0}},
      {"types and member kinds", 1, Range::All, trussesAndBraces, Range::All, {}, {2, 1, 0, 0, 12, 1}},
      {"box of the whole frame, bounds included", 1, Range::All, boxWhole, Range::All, nodeBox,
       {18, 1, 1, 1, 12, 1}},
      {"X max 5.999 leaves the nodes at x = 6 out", 1, Range::All, {}, Range::All, xMaxBelow6,
       {18, 1, 1, 1, 6, 1}},
      {"All: Y 10..20 keeps nothing", 1, Range::All, boxHighY, Range::All, nodeBoxHighY, {0, 0, 0, 0, 0, 0}},
      {"In-Plane story Y = 3 ignores Y min and Y max", 2, Range::InPlane, boxHighY, Range::InPlane,
       nodeBoxHighY, {6, 1, 1, 1, 4, 0}},
      {"force group All drops the joints", 1, Range::All, forceGroup, std::nullopt, {},
       {1, 0, 1, 1, 0, 0}},
      {"force group In-Plane keeps the plane's joints", 2, Range::InPlane, forceGroup, std::nullopt,
       {}, {1, 1, 1, 1, 0, 0}},
      {"a tag no element bears keeps only the areas", 1, Range::All, tag, Range::All, {}, {0, 0, 0, 1, 12, 1}},
      {"element load case: line elements only", 1, Range::All, loadCase, Range::All, {}, {1, 1, 1, 1, 12, 1}},
      {"only SECONDARY: linked primes and every secondary", 1, Range::All, {}, Range::All, onlySecondary,
       {18, 1, 1, 1, 1, 1}},
      {"only PRIME: unlinked primes, secondaries pass", 1, Range::All, {}, Range::All, onlyPrime,
       {18, 1, 1, 1, 11, 1}},
      {"no node type ticked drops the primes", 1, Range::All, {}, Range::All, neitherType, {18, 1, 1, 1, 0, 1}},
      {"Master: one node per constraint", 1, Range::All, {}, Range::All, master, {18, 1, 1, 1, 1, 0}},
      {"Slave: the members after the first", 1, Range::All, {}, Range::All, slave, {18, 1, 1, 1, 3, 0}},
      {"All members; an unknown name adds nothing", 1, Range::All, {}, Range::All, wholeD1, {18, 1, 1, 1, 4, 0}},
      {"only an unknown constraint", 1, Range::All, {}, Range::All, unknownConstraint, {18, 1, 1, 1, 0, 0}},
      {"nodal load case", 1, Range::All, {}, Range::All, nodalLoad, {18, 1, 1, 1, 1, 0}},
      {"lumped mass", 1, Range::All, {}, Range::All, mass, {18, 1, 1, 1, 1, 0}},
      {"node tags, prime and secondary", 1, Range::All, {}, Range::All, nodeTag, {18, 1, 1, 1, 1, 1}},
      {"elements All, nodes In-Plane", 2, Range::All, {}, Range::InPlane, {}, {18, 1, 1, 1, 4, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Set again for each row, since rows alternate between the stories and the plane tables are
    // rebuilt with the plane.
    StoryPlane(k.storyPlane);
    // An element search over All leaves the node lists alone. Without clearing, the row "force
    // group All drops the joints", which has no node search, would still show the 4 nodes of the
    // row before it.
    selection.ClearLists();
    search.SearchElements(k.elementRange, k.elements);
    if (k.nodeRange) search.SearchNodes(*k.nodeRange, k.nodes);
    EXPECT_EQ(Counts(selection.whole), k.whole);
  }
}

// On a story plane the box ignores Y, but an inclined plane has no fixed coordinate, so all three
// must be tested. Each of the smaller boxes cuts the four nodes of the plane along one axis, and
// the last along two.
TEST_F(SelectionSearchTest, OnAnInclinedPlaneTheBoxTestsXYAndZ) {
  GridDB* grid = GridDB::Instance();
  // The four numbers are the factors of x, y and z and the constant: x + y - 6 = 0. Nodes at y = 3
  // give sums of 3 or 9 and so lie off the plane.
  auto plane = std::make_unique<InclinedPlane>("Diagonal", 1.0f, 1.0f, 0.0f, -6.0f);  // x + y = 6
  plane->SetBounds(0, 6, 0, 6, 0, 8);
  grid->AddInclinedPlane(std::move(plane));
  ASSERT_TRUE(grid->SelectInclinedPlane("Diagonal"));
  ElementDB::Instance()->SetView(kPlaneInclined, 1);

  struct Case {
    Box box;
    std::size_t nodes;
  } cases[] = {
      {kWholeFrame, 4},              // (0, 6, 0), (0, 6, 8), (6, 0, 0), (6, 0, 8)
      {{0, 6, 0, 6, 0, 5}, 2},       // z tested
      {{1, 6, 0, 6, 0, 8}, 2},       // x tested
      {{0, 6, 1, 6, 0, 8}, 2},       // y tested
      {{1, 6, 0, 6, 0, 5}, 1},
  };
  for (const Case& k : cases) {
    SelectionSearch::NodeCriteria criteria;
    criteria.byCoordinate = true;
    criteria.box = k.box;
    selection.ClearLists();
    search.SearchNodes(Range::InPlane, criteria);
    EXPECT_EQ(selection.whole.nodes.size(), k.nodes) << k.box[0] << " " << k.box[2] << " " << k.box[5];
    // The In-Plane search must also have copied its nodes into the whole list.
    EXPECT_EQ(selection.whole.nodes, selection.inPlane.nodes);
  }
}

// Checks which lists a search changes besides those it filters. The steps build on each other's
// leftovers, so their order matters.
TEST_F(SelectionSearchTest, FinishingBringsTheOtherListsIntoLine) {
  StoryPlane(2);
  // "All": the in-plane element lists follow the survivors in the plane.
  selection.whole.nodes = {a};
  // With no criterion all 18 line elements survive, and the in-plane list gets the six on Y = 3:
  // four beams, the truss and the damper.
  search.SearchElements(Range::All, {});
  EXPECT_EQ(selection.inPlane.lineElements.size(), 6u);
  EXPECT_EQ(selection.inPlane.areas.size(), 1u);
  EXPECT_EQ(selection.whole.nodes, std::vector<Node*>{a});  // the node lists are left alone

  // "In-Plane" commits every kind: a node list the node search did not
  // fill is emptied.
  search.SearchElements(Range::InPlane, {});
  // The node a placed in the whole list above is lost here, because no node search has filled the
  // in-plane list that is copied over it.
  EXPECT_EQ(selection.whole.lineElements, selection.inPlane.lineElements);
  EXPECT_TRUE(selection.whole.nodes.empty());

  // "In-Plane" nodes copy the two node lists only.
  search.SearchElements(Range::All, {});
  // The 18 line elements checked next show that the element lists are not copied this time;
  // otherwise six would be left.
  search.SearchNodes(Range::InPlane, {});
  EXPECT_EQ(selection.whole.lineElements.size(), 18u);
  EXPECT_EQ(selection.whole.nodes, selection.inPlane.nodes);
  EXPECT_EQ(selection.whole.secondaryNodes, selection.inPlane.secondaryNodes);

  // A filter keeps the survivors' order.
  const std::vector<LineElement*> before = selection.whole.lineElements;
  // Called without a Begin call, a filter works on what the list already holds and narrows it in
  // place.
  search.FilterLineElementsByMemberType({{"COLUMN", true}});
  std::vector<LineElement*> columns;
  for (LineElement* e : before)
    if (e->GetGeometricType() == "COLUMN") columns.push_back(e);
  EXPECT_EQ(selection.whole.lineElements, columns);
}

// Runs the combined search, then the single filters in sequence over the same lists, and expects
// equal results in equal order for both ranges.
TEST_F(SelectionSearchTest, OneSearchGivesWhatTheFiltersGiveOneAfterTheOther) {
  StoryPlane(2);
  SelectionSearch::ElementCriteria e;
  e.byType = true;
  e.types = {{kBeamColumn, true}, {kTruss, true}, {kPanel, true}, {kAreaFilter, true}};
  e.memberKinds = {{"BEAM", true}, {"COLUMN", true}};
  e.byCoordinate = true;
  e.box = {0, 6, 0, 3, 0, 8};
  e.byTag = true;
  // The truss bears a wanted tag but has no force group, so the group criterion must still remove
  // it. Only the beam meets every criterion.
  e.tags = {beam->Name(), truss->Name(), ElementDB::Instance()->panels.front()->Name()};
  e.byGroup = true;
  e.groups = {"FG"};
  SelectionSearch::NodeCriteria n;
  n.byType = true;
  n.types = {{"PRIME", true}};
  n.byCoordinate = true;
  // Node c lies at y = 3, on the lower bound, and is the only node with a load under DL, so it
  // alone survives.
  n.box = {0, 6, 3, 6, 0, 8};
  n.byLoadCase = true;
  n.loadCases = {"DL"};

  for (Range range : {Range::All, Range::InPlane}) {
    const bool all = range == Range::All;
    search.SearchElements(range, e);
    search.SearchNodes(range, n);
    const Selection::Lists& l = all ? selection.whole : selection.inPlane;
    // A copy, not a reference: the filters below refill the lists behind l, and comparing l with
    // itself would prove nothing.
    const Selection::Lists searched = l;

    if (all) {
      // Begin fills the lists afresh with all candidates, so the filters do not start from the
      // survivors of the search above.
      search.BeginElementSearch();
      search.FilterElementsByType(e.types);
      search.FilterLineElementsByMemberType(e.memberKinds);
      search.FilterElementsByCoordinate(e.box);
      search.FilterElementsByTag(e.tags);
      search.FilterElementsByForceGroup(e.groups);
      search.BeginNodeSearch();
      search.FilterNodesByType(n.types);
      search.FilterNodesByCoordinate(n.box);
      search.FilterNodesByLoadCase(n.loadCases);
    } else {
      // The plane filters narrow the in-plane lists, which is why l refers to those for this
      // range.
      search.BeginPlaneElementSearch();
      search.FilterPlaneElementsByType(e.types);
      search.FilterPlaneLineElementsByMemberType(e.memberKinds);
      search.FilterPlaneElementsByCoordinate(e.box);
      search.FilterPlaneElementsByTag(e.tags);
      search.FilterPlaneElementsByForceGroup(e.groups);
      search.BeginPlaneNodeSearch();
      search.FilterPlaneNodesByType(n.types);
      search.FilterPlaneNodesByCoordinate(n.box);
      search.FilterPlaneNodesByLoadCase(n.loadCases);
    }
    SCOPED_TRACE(all ? "All" : "In-Plane");
    EXPECT_EQ(l.lineElements, searched.lineElements);
    EXPECT_EQ(l.jointElements, searched.jointElements);
    EXPECT_EQ(l.panelElements, searched.panelElements);
    EXPECT_EQ(l.areas, searched.areas);
    EXPECT_EQ(l.nodes, searched.nodes);
    EXPECT_EQ(l.secondaryNodes, searched.secondaryNodes);
    EXPECT_EQ(searched.lineElements, std::vector<LineElement*>{beam});
    EXPECT_EQ(searched.panelElements.size(), 1u);
    EXPECT_EQ(searched.areas.size(), 1u);
    EXPECT_TRUE(searched.jointElements.empty());  // joints not ticked
    EXPECT_EQ(searched.nodes, std::vector<Node*>{c});
  }
}
