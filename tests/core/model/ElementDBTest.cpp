// The element store's lists, per-view maps, lookups, membership tests,
// deletions with their change records and undo, and clearing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/InclinedPlane.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/ModelReset.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "properties/CompositeElementLoad.h"
#include "properties/EnergyGpDB.h"
#include "properties/EnergyGroup.h"
#include "properties/ForceGpDB.h"
#include "properties/ForceGroup.h"
#include "properties/LoadCase.h"
#include "properties/LoadCaseFactory.h"
#include "properties/PanelElementProperties.h"
#include "properties/PanelElementPropertiesFactory.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "properties/UniformElementLoad.h"
#include "support/ModelFixture.h"

namespace {

// The stores are singletons, so state left by one test would reach the next; the base class
// therefore brackets each test with its own set-up and tear-down, and the store pointers are
// fetched after the base set-up. Elements are made with a plain new and handed to the store's
// lists, and no test deletes what it has handed over.
class ElementDBTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    db = ElementDB::Instance();
    nodes = NodeDB::Instance();
  }
  void TearDown() override {
    // The pointer refers to a plane that the grid store owns and outlives the test that selected
    // it. The inclined-plane test below leaves "Roof" selected, so the selection is dropped here
    // before the base class tidies up.
    GridDB::Instance()->currentInclinedPlane = nullptr;
    ModelFixture::TearDown();
  }

  // A beam-column between two nodes found or made by the node store, put in
  // the lists as a reader does.
  LineElement* Line(float x1, float y1, float z1, float x2, float y2, float z2,
                    ElementType kind = kBeamColumn) {
    auto* e = new LineElement(kind, nodes->AddNode(x1, y1, z1), nodes->AddNode(x2, y2, z2));
    // The list is chosen by the geometry and not by kind: in the walk-order test a sloping kTruss
    // lands among the braces and an upright kDamper among the columns.
    db->AddLineElement(e);
    return e;
  }

  // Counts the entries instead of asking whether there is one, so an undo that attached an element
  // twice to the same node would show as 2.
  static std::size_t Attached(const Node* n, const LineElement* e) {
    return static_cast<std::size_t>(
        std::count(n->LineElements().begin(), n->LineElements().end(), e));
  }

  ElementDB* db = nullptr;
  NodeDB* nodes = nullptr;
};

// ---------------------------------------------------------------------------
// Deletion and undo

TEST_F(ElementDBTest, DeletingABeamRemovesItsFreeEndNodesOnly) {
  // Two beams in line along x need three nodes, at 0, 40 and 80, with the middle one shared. The
  // first deletion may take only the node at 0, which leaves 2; the second then finds both of its
  // ends free and leaves none.
  db->SetView(kPlaneZ, 1);
  db->AddBeamColumnBeam(kPlaneZ, 0, 120, 0, 40, 120, 0);
  db->AddBeamColumnBeam(kPlaneZ, 40, 120, 0, 80, 120, 0);
  LineElement* first = db->beams.front();
  LineElement* second = db->beams.back();
  Node* shared = first->GetNodeJ();
  // Making a memento takes over the change records and starts them afresh. Both stores are drained
  // here so that the removal records read below hold the deletion alone and nothing from the
  // drawing.
  std::unique_ptr<ElementDBMemento> drawn(db->CreateMemento());
  std::unique_ptr<NodeDBMemento> drawnNodes(nodes->CreateMemento());

  // Deleting an element also detaches it from its nodes, and a node goes only when nothing else
  // uses it. The shared node must therefore survive with the second beam as its single entry.
  db->DeleteLineElements({first});
  EXPECT_EQ(db->RemovedBeams(), std::vector<LineElement*>{first});
  EXPECT_EQ(nodes->RemovedPrimeNodes(), std::vector<Node*>{first->GetNodeI()});
  EXPECT_EQ(nodes->GetNodeCount(), 2);
  EXPECT_EQ(shared->LineElements(), std::vector<LineElement*>{second});

  db->DeleteLineElements({second});
  EXPECT_EQ(nodes->GetNodeCount(), 0);
  EXPECT_EQ(db->beams.size(), 0u);
  // The line logs describe the last deletion alone.
  EXPECT_EQ(db->RemovedBeams(), std::vector<LineElement*>{second});
}

// Follows five beams in a row through deletion and undo. What comes back is the list entry, the
// name and the links to the end nodes; section, force group and load case stay detached, so a
// caller that needs them has to assign them again.
TEST_F(ElementDBTest, UndoOfADeletionPutsBeamsBackLastInTheirOldOrderWithoutLinks) {
  db->SetView(kPlaneZ, 1);
  for (int k = 0; k < 5; ++k)
    db->AddBeamColumnBeam(kPlaneZ, 40.0f * k, 120, 0, 40.0f * (k + 1), 120, 0);
  // A copy of the list, so b[0] to b[4] keep naming the beams by drawing order however the store's
  // own list is rearranged.
  const std::vector<LineElement*> b = db->beams.ToVector();
  auto* section = new RectSectionFlyweight("S1", 0.5, 0.3);
  ASSERT_TRUE(SectionFlyweightFactory::Instance()->AddSection(section));
  auto* group = static_cast<ForceGroup*>(ForceGpDB::Instance()->GetGroup("F1"));
  LoadCase* dl = LoadCaseFactory::Instance()->GetLoadCase("DL");
  for (LineElement* e : b) {
    e->SetSection(section);
    e->SetForceGroup(group);
  }
  // Only b[1] gets the load case, and it is among the beams deleted below, so the case must lose
  // it then and must not get it back on undo.
  b[1]->AttachLoadCase(dl);
  // The memento is dropped at once; it is made only to empty the records of the five creations.
  // The beams themselves stay in the store, as the steps below rely on them.
  std::unique_ptr<ElementDBMemento>(db->CreateMemento());

  db->DeleteLineElements({b[3], b[0], b[1]});
  // Logged in list order, not in the order given.
  EXPECT_EQ(db->RemovedBeams(), (std::vector<LineElement*>{b[0], b[1], b[3]}));
  // All five beams shared the section. Deleting three has to take them out of the section's own
  // list too, which leaves b[2] and b[4].
  EXPECT_EQ(section->GetLineElements().size(), 2u);
  EXPECT_FALSE(dl->LineElements().Contains(b[1]));
  std::unique_ptr<ElementDBMemento> m(db->CreateMemento());
  EXPECT_TRUE(db->RemovedBeams().empty());

  // Only a raw pointer is passed, so m keeps the memento and has to live through the call. The
  // three beams are appended behind the two survivors in the order they were logged, giving 2, 4,
  // 0, 1, 3 and not the original sequence.
  db->SetMemento(m.get());
  EXPECT_EQ(db->beams.ToVector(), (std::vector<LineElement*>{b[2], b[4], b[0], b[1], b[3]}));
  for (LineElement* e : {b[0], b[1], b[3]}) {
    // The nodes at x 0 and 40 were left without an element and so went with the deletion. Only the
    // element store is undone here, so the links are checked on the node objects themselves,
    // reached through the beam.
    EXPECT_EQ(Attached(e->GetNodeI(), e), 1u);
    EXPECT_EQ(Attached(e->GetNodeJ(), e), 1u);
    EXPECT_EQ(e->GetSection(), nullptr);
    EXPECT_EQ(e->GetForceGroup(), nullptr);
  }
  // The detachment holds from both sides: the beam has no section, and the section does not list
  // the beam.
  EXPECT_EQ(section->GetLineElements().size(), 2u);
  EXPECT_FALSE(dl->LineElements().Contains(b[1]));
  // Lookups by name find the restored elements again.
  EXPECT_EQ(db->FindLineElement(b[0]->Name()), b[0]);
}

TEST_F(ElementDBTest, UndoOfACreationWithdrawsTheElementAndLeavesTheMaps) {
  db->SetView(kPlaneStory, 2);
  db->AddBeamColumnBeam(kPlaneStory, 0, 120, 0, 40, 120, 0);
  LineElement* beam = db->beams.front();
  Node* i = beam->GetNodeI();
  // This memento records a creation, so applying it takes the beam out again. The same call puts
  // elements back when the memento records a deletion.
  std::unique_ptr<ElementDBMemento> m(db->CreateMemento());
  db->SetMemento(m.get());
  EXPECT_TRUE(db->beams.empty());
  EXPECT_TRUE(i->LineElements().empty());
  // The map keeps the withdrawn beam until the next rebuild, but neither the
  // view list nor a duplicate test sees it.
  EXPECT_EQ(db->ViewBeams().size(), 1u);
  EXPECT_TRUE(db->GetViewLineElements().empty());
  // The same beam is drawn once more. If the withdrawn one still counted as a duplicate, the user
  // would get a notice and the list would stay empty.
  db->AddBeamColumnBeam(kPlaneStory, 0, 120, 0, 40, 120, 0);
  EXPECT_TRUE(user.Notices().empty());
  EXPECT_EQ(db->beams.size(), 1u);
  // A memento whose lists are empty for a kind skips that kind.
  ElementDBMemento stale;
  // The withdrawn beam is offered as an added column, while the beam lists of this memento are
  // empty. The redrawn beam must not be touched, so the count stays at 1.
  stale.addedColumns = {beam};
  db->SetMemento(&stale);
  EXPECT_EQ(db->beams.size(), 1u);
}

// A joint ties two nodes, and its deletion judges each end separately: by whether it is a
// secondary or a prime node, and by whether something else still uses it. The first joint mixes
// both kinds of end, the second has two prime nodes that carry nothing else.
TEST_F(ElementDBTest, DeletingJointsRemovesEachEndAsWhatItIs) {
  db->SetView(kPlaneZ, 1);
  db->AddBeamColumnBeam(kPlaneZ, 0, 120, 0, 40, 120, 0);
  Node* carrying = db->beams.front()->GetNodeI();
  Node* secondary = nodes->AddSecondaryNodes({carrying});
  Node* p1 = nodes->AddNode(80, 120, 0);
  Node* p2 = nodes->AddNode(120, 120, 0);
  db->AddJointElements({{carrying, secondary}, {p1, p2}});
  // Copied before the deletion, because the removal record, the memento and the restored list are
  // all compared with it afterwards.
  const auto joints = db->GetJointElements();
  // Drains the records of drawing the beam, the nodes and the joints, so that the removal lists
  // below start empty.
  std::unique_ptr<ElementDBMemento> made(db->CreateMemento());
  std::unique_ptr<NodeDBMemento> madeNodes(nodes->CreateMemento());

  db->DeleteJointElements(joints);
  EXPECT_EQ(db->RemovedJoints(), joints);
  EXPECT_TRUE(db->joints.empty());
  // The free secondary node goes as a secondary node; the prime node that
  // still carries the beam stays; a joint between two prime nodes removes
  // both as prime nodes.
  EXPECT_EQ(nodes->RemovedSecondaryNodes(), std::vector<Node*>{secondary});
  EXPECT_EQ(nodes->RemovedPrimeNodes(), (std::vector<Node*>{p1, p2}));
  EXPECT_NE(nodes->FindNode(carrying->Name()), nullptr);

  // A delete command with only joints: the memento holds removedJoints only.
  std::unique_ptr<ElementDBMemento> m(db->CreateMemento());
  EXPECT_EQ(m->removedJoints, joints);
  EXPECT_TRUE(m->addedJoints.empty());
  EXPECT_TRUE(m->removedBeams.empty() && m->removedColumns.empty() && m->removedBraces.empty());
  EXPECT_TRUE(m->addedBeams.empty() && m->removedPanels.empty());

  // The joints return in their old order and the beam's node carries its one joint again. The
  // removed nodes belong to the node store's own memento, which this test does not apply.
  db->SetMemento(m.get());
  EXPECT_EQ(db->GetJointElements(), joints);
  EXPECT_EQ(carrying->JointElements().size(), 1u);
}

// Gives a panel a property set, a force group and an energy group, deletes it and undoes the
// deletion. Each of the three must forget the panel at once, and the undo links it to its corner
// nodes again but not to them.
TEST_F(ElementDBTest, DeletingAPanelReleasesItsSetAndGroupsAndUndoRestoresCornersOnly) {
  db->SetView(kPlaneZ, 1);
  std::vector<Node*> c = {nodes->AddNode(0, 0, 0), nodes->AddNode(40, 0, 0),
                          nodes->AddNode(40, 120, 0), nodes->AddNode(0, 120, 0)};
  db->AddPanelElement(kPlaneZ, c);
  PanelElement* p = db->panels.front();
  auto* set = new PanelElementProperties("PEP1");
  PanelElementPropertiesFactory::Instance()->AddProperties(set);
  auto* force = static_cast<ForceGroup*>(ForceGpDB::Instance()->GetGroup("F1"));
  auto* energy = static_cast<EnergyGroup*>(EnergyGpDB::Instance()->GetGroup("G1"));
  p->SetProperties(set);
  p->SetForceGroup(force);
  p->SetEnergyGroup(energy);
  std::unique_ptr<ElementDBMemento> made(db->CreateMemento());
  std::unique_ptr<NodeDBMemento> madeNodes(nodes->CreateMemento());

  db->DeletePanelElements({p});
  EXPECT_FALSE(set->Panels().Contains(p));
  EXPECT_FALSE(force->Panels().Contains(p));
  EXPECT_FALSE(energy->Panels().Contains(p));
  // No other element uses the four corners, so all of them are removed as prime nodes, in the
  // order in which they were given to the panel.
  EXPECT_EQ(nodes->RemovedPrimeNodes(), c);
  // Elements and nodes are recorded by separate stores, so a full undo of one user step needs both
  // mementos. Each is taken after the deletion and must be alive when it is applied.
  std::unique_ptr<ElementDBMemento> m(db->CreateMemento());
  std::unique_ptr<NodeDBMemento> removedNodes(nodes->CreateMemento());
  ASSERT_EQ(m->removedPanels, std::vector<PanelElement*>{p});

  db->SetMemento(m.get());
  // The panel is put back first and its corners second; after both steps the node list equals the
  // original one and each corner lists the panel exactly once.
  nodes->SetMemento(removedNodes.get());
  EXPECT_EQ(nodes->GetPrimaryNodes(), c);
  EXPECT_EQ(db->GetPanelElements(), std::vector<PanelElement*>{p});
  for (Node* n : c) EXPECT_EQ(n->PanelElements(), std::vector<PanelElement*>{p});
  EXPECT_EQ(p->GetProperties(), nullptr);
  EXPECT_FALSE(set->Panels().Contains(p));

  // Undo of a panel creation leaves the corners without a panel.
  db->AddPanelElement(kPlaneZ, c);
  // The store accepts a second panel on corners that p already holds. Undoing its creation must
  // take away the new panel alone, so each corner goes back to listing p and nothing else.
  PanelElement* again = db->panels.back();
  std::unique_ptr<ElementDBMemento> created(db->CreateMemento());
  db->SetMemento(created.get());
  EXPECT_FALSE(db->panels.Contains(again));
  for (Node* n : c) EXPECT_EQ(n->PanelElements(), std::vector<PanelElement*>{p});
}

// An area holds on to its nodes in two ways: deleting a beam on its edge does not free them, and
// deleting the area itself leaves them in the node store. That differs from beams, joints and
// panels, whose free nodes go with them.
TEST_F(ElementDBTest, DeletingAnAreaTakesItOutOfItsCornersAndLoadCases) {
  db->SetView(kPlaneStory, 2);
  std::vector<Node*> c = {nodes->AddNode(0, 120, 0), nodes->AddNode(40, 120, 0),
                          nodes->AddNode(40, 120, 60), nodes->AddNode(0, 120, 60)};
  db->AddArea(kPlaneStory, c);
  AREA* a = db->areas.front();
  LoadCase* dl = LoadCaseFactory::Instance()->GetLoadCase("DL");
  a->AddLoad(dl, 2.5f);
  db->AddBeamColumnBeam(kPlaneStory, 0, 120, 0, 40, 120, 0);
  // The area keeps its nodes when the beam on them goes.
  db->DeleteLineElements(db->beams.ToVector());
  EXPECT_EQ(nodes->GetNodeCount(), 4);

  // Takes over the record of the beam deletion. Without this step the beam would still stand in
  // the removed list when the memento after the area deletion is checked, and that check would
  // fail.
  std::unique_ptr<ElementDBMemento> before(db->CreateMemento());
  db->DeleteAreas({a});
  EXPECT_TRUE(db->areas.empty());
  EXPECT_EQ(db->FindArea(a->name), nullptr);
  EXPECT_FALSE(dl->Areas().Contains(a));
  for (Node* n : c) EXPECT_TRUE(n->Areas().empty());
  EXPECT_EQ(nodes->GetNodeCount(), 4);  // its nodes stay
  // The area deletion has made no entry among the removed beams, panels or joints.
  std::unique_ptr<ElementDBMemento> m(db->CreateMemento());
  EXPECT_TRUE(m->removedBeams.empty() && m->removedPanels.empty() && m->removedJoints.empty());
}

// ---------------------------------------------------------------------------
// Per-view maps

TEST_F(ElementDBTest, PlaneMapsUseAStrictLayerTolerance) {
  // A line is in the plane when its ends lie less than the tolerance away from it, and a distance
  // equal to the tolerance is already outside. Story plane 1 is at y 0, so 0.000999 is in and
  // 0.001 is out, while the column leaves the plane at its upper end, y 3.
  db->layerTolerance = 0.001f;
  nodes->viewType = kPlaneX;
  LineElement* inside = Line(0, 0.000999f, 0, 0, 0.000999f, 60);
  LineElement* onTolerance = Line(0, 0.001f, 120, 0, 0.001f, 180);
  LineElement* column = Line(40, 0, 0, 40, 3, 0);
  db->SetView(kPlaneStory, 1);
  EXPECT_EQ(db->GetViewLineElements(), std::vector<LineElement*>{inside});
  EXPECT_TRUE(db->IsLineElementInView(inside));
  EXPECT_FALSE(db->IsLineElementInView(onTolerance));
  EXPECT_FALSE(db->IsLineElementInView(column));
  // The story plane files neither columns nor braces, even lying in it.
  nodes->viewType = kPlaneX;
  // A fall of 0.0005 over its length still counts as level, so this line is listed as a beam. Its
  // end i has z 90, which becomes its key in the view map.
  Line(0, 0, 90, 40, 0.0005f, 30);
  // Pushed straight into the lists to get a brace and a column that lie flat in the story plane;
  // AddLineElement would have sorted them by geometry.
  db->braces.push_back(new LineElement(kBeamColumn, nodes->AddNode(80, 0, 150),
                                       nodes->AddNode(120, 0, 210)));
  db->columns.push_back(new LineElement(kBeamColumn, nodes->AddNode(160, 0, 270),
                                        nodes->AddNode(160, 0.0005f, 330)));
  // The maps are a snapshot made by SetView, so the view is set again to let it see what was added
  // since.
  db->SetView(kPlaneStory, 1);
  EXPECT_TRUE(db->ViewColumns().empty());
  EXPECT_TRUE(db->ViewBraces().empty());
  // Beams keyed by the z of end i.
  ASSERT_EQ(db->ViewBeams().size(), 2u);
  // Key 0 belongs to the first beam, whose end i has z 0, and key 90 to the line added afterwards.
  // The exact comparison works because the keys are the plain node coordinates.
  EXPECT_EQ(db->ViewBeams().begin()->first, 0.0f);
  EXPECT_EQ(db->ViewBeams().rbegin()->first, 90.0f);
}

// In a plane of constant x the three kinds use different coordinates as key: a beam its height y,
// here 120, a column its z, here 60, and a brace the x of its end i. Since at() throws on an
// absent key, a wrong key fails the test.
TEST_F(ElementDBTest, PlaneMapsKeyEachKindAsTheirTableSays) {
  nodes->viewType = kPlaneX;
  LineElement* beam = Line(0, 120, 60, 0, 120, 0);
  LineElement* column = Line(0, 0, 60, 0, 120, 60);
  // A brace of the plane x = 0 whose end i lies 0.5 off the plane.
  LineElement* brace = Line(0.5f, 0, 0, 0, 120, 60);
  db->SetView(kPlaneX, 1);
  EXPECT_EQ(db->ViewBeams().at(120.0f), std::vector<LineElement*>{beam});
  EXPECT_EQ(db->ViewColumns().at(60.0f), std::vector<LineElement*>{column});
  EXPECT_EQ(db->ViewBraces().at(0.5f), std::vector<LineElement*>{brace});
  // Beams, columns, braces; each map in key order.
  EXPECT_EQ(db->GetViewLineElements(), (std::vector<LineElement*>{beam, column, brace}));
}

// A panel appears in a view only if it was made in the same plane kind and its centre lies in the
// plane. Both panels share corners and centre, so the floor and the wall differ in kind alone.
TEST_F(ElementDBTest, PanelsAreFiledOnlyInThePlaneKindTheyWereMadeIn) {
  nodes->viewType = kPlaneStory;
  Node* a = nodes->AddNode(0, 0, 0);
  Node* b = nodes->AddNode(40, 0, 0);
  Node* c = nodes->AddNode(40, 0, 60);
  Node* d = nodes->AddNode(0, 0, 60);
  auto* floor = new PanelElement(kPlaneStory, a, d, c, b);
  // The centre is set by hand because the panels bypass AddPanelElement. Its y of 0 puts it in
  // story plane 1, while its z of 30 keeps it out of the plane z = 0.
  floor->centre = {20, 0, 30};
  auto* wall = new PanelElement(kPlaneZ, a, b, c, d);  // same corners, other kind
  wall->centre = {20, 0, 30};
  db->panels.push_back(floor);
  db->panels.push_back(wall);
  db->SetView(kPlaneStory, 1);
  EXPECT_EQ(db->GetViewPanelElements(), std::vector<PanelElement*>{floor});
  db->SetView(kPlaneZ, 1);
  EXPECT_TRUE(db->GetViewPanelElements().empty());  // its centre is at z 30
  EXPECT_TRUE(db->IsPanelElementInView(floor) == false);

  // Areas only in the story plane, keyed by the x of their centroid.
  db->SetView(kPlaneStory, 1);
  db->AddArea(kPlaneStory, {a, b, c, d});
  // Sets the view once more so that the maps are rebuilt with the new area. Its corners have x 0,
  // 40, 40 and 0, so the centroid and the key are 80 / 4 = 20.
  db->SetView(kPlaneStory, 1);
  ASSERT_EQ(db->ViewAreas().size(), 1u);
  EXPECT_EQ(db->ViewAreas().begin()->first, 20.0f);
  EXPECT_TRUE(db->IsAreaInView(db->areas.front()));
  db->SetView(kPlaneX, 1);
  EXPECT_TRUE(db->ViewAreas().empty());
}

// The plane is given as a, b, c, d of ax + by + cz + d = 0, here y + z = 300. An element belongs
// to the view if it lies on the plane and inside the plane's box.
TEST_F(ElementDBTest, InclinedPlaneMapsIncludeTheBoundsAndFileNoAreas) {
  GridDB* grid = GridDB::Instance();
  auto plane = std::make_unique<InclinedPlane>("Roof", 0.0f, 1.0f, 1.0f, -300.0f);
  // The box has to be set before the plane is selected, since a plane without bounds is refused by
  // SelectInclinedPlane.
  plane->SetBounds(0, 240, 0, 360, 0, 240);
  grid->AddInclinedPlane(std::move(plane));
  ASSERT_TRUE(grid->SelectInclinedPlane("Roof"));
  db->layerTolerance = 0.001f;

  nodes->viewType = kPlaneZ;
  LineElement* onBound = Line(0, 300, 0, 240, 300, 0);   // x = 240 is the box's bound
  LineElement* outside = Line(0, 300, 0, 250, 300, 0);   // beyond the box
  LineElement* off = Line(0, 290, 0, 40, 290, 0);        // off the plane
  std::vector<Node*> corners = {nodes->AddNode(0, 300, 0), nodes->AddNode(40, 300, 0),
                                nodes->AddNode(40, 240, 60), nodes->AddNode(0, 240, 60)};
  auto* panel = new PanelElement(kPlaneInclined, corners[0], corners[1], corners[2], corners[3]);
  panel->centre = {20, 270, 30};
  db->panels.push_back(panel);
  // The corners satisfy y + z = 300 and lie inside the box, so nothing but its kind keeps the area
  // out of the view map.
  db->areas.push_back(new AREA(corners[0], corners[1], corners[2], corners[3]));

  db->SetView(kPlaneInclined, 1);
  // Expected at half of the layer tolerance set above, 0.001 / 2.
  EXPECT_EQ(db->inclinedTolerance, 0.0005f);
  EXPECT_EQ(db->GetViewLineElements(), std::vector<LineElement*>{onBound});
  EXPECT_TRUE(db->IsLineElementInView(onBound));
  EXPECT_FALSE(db->IsLineElementInView(outside));
  EXPECT_FALSE(db->IsLineElementInView(off));
  EXPECT_EQ(db->GetViewPanelElements(), std::vector<PanelElement*>{panel});
  EXPECT_TRUE(db->ViewAreas().empty());
}

// ---------------------------------------------------------------------------
// Lookups, lists and counts

TEST_F(ElementDBTest, WalkOrdersDifferPerOperation) {
  // The lines are made in the order brace, column, beam and so are named E1, E2 and E3, which
  // makes every walk order visible in the results. They meet at (0, 120, 60) and need only four
  // nodes, N1 to N4, which the panel uses as corners.
  nodes->viewType = kPlaneX;
  LineElement* brace = Line(0, 0, 0, 0, 120, 60, kTruss);
  LineElement* column = Line(0, 0, 60, 0, 120, 60, kDamper);
  LineElement* beam = Line(0, 120, 0, 0, 120, 60);
  db->AddPanelElement(kPlaneX, {nodes->FindNode("N1"), nodes->FindNode("N2"),
                                nodes->FindNode("N3"), nodes->FindNode("N4")});
  db->AddJointElements({{nodes->FindNode("N1"), nodes->AddSecondaryNodes({nodes->FindNode("N1")})}});

  // Line elements come as beams, braces, columns, whereas the name list on the next line runs
  // beams, columns, braces, panels, joints. Callers may rely on either order, so the two must not
  // be merged.
  EXPECT_EQ(db->GetLineElements(), (std::vector<LineElement*>{beam, brace, column}));
  EXPECT_EQ(db->GetElementNames(), (std::vector<std::string>{"E3", "E2", "E1", "P1", "J1"}));
  // These three lists go by the type given to the constructor, not by the list an element is in:
  // the truss is a brace and the damper a column.
  EXPECT_EQ(db->GetTrussNames(), std::vector<std::string>{"E1"});
  EXPECT_EQ(db->GetDamperNames(), std::vector<std::string>{"E2"});
  EXPECT_EQ(db->GetBeamColumnNames(), std::vector<std::string>{"E3"});
  EXPECT_EQ(db->GetPanelElementNames(), std::vector<std::string>{"P1"});
  EXPECT_EQ(db->GetJointElementNames(), std::vector<std::string>{"J1"});

  // Finding by name walks columns, then beams, then braces.
  db->RenameElement(brace, "X");
  db->RenameElement(beam, "X");
  EXPECT_EQ(db->FindLineElement("X"), beam);
  db->RenameElement(column, "X");
  EXPECT_EQ(db->FindLineElement("X"), column);
  EXPECT_EQ(db->FindLineElement("E1"), nullptr);
  db->RenameElement(column, "C");
  EXPECT_EQ(db->FindLineElement("X"), beam);
  EXPECT_EQ(db->FindLineElement("C"), column);

  // The same order for the source tag.
  brace->sourceTag = "DL";
  EXPECT_EQ(db->FindLineElementBySourceTag("DL"), brace);
  beam->sourceTag = "DL";
  EXPECT_EQ(db->FindLineElementBySourceTag("DL"), beam);
  // With the beam's tag changed, the search goes past it and finds the brace again, so a tag is
  // read at each lookup.
  beam->sourceTag = "LL";
  EXPECT_EQ(db->FindLineElementBySourceTag("DL"), brace);
  EXPECT_EQ(db->FindLineElementBySourceTag("WL"), nullptr);

  // Pick maps in key order, empty and unknown names skipped, repeats kept.
  const std::map<int, std::string> picks = {{3, "C"}, {1, "X"}, {2, ""}, {4, "nope"}, {5, "X"}};
  // In key order the usable picks are 1, 3 and 5, that is X, C and X. The brace is still called X
  // as well, but beams are searched before braces, so X means the beam both times.
  EXPECT_EQ(db->GetLineElementsByNames(picks), (std::vector<LineElement*>{beam, column, beam}));
  EXPECT_EQ(db->GetPanelElementsByNames({{1, "P1"}}), db->GetPanelElements());
  // P1 exists, but as a panel, so the joint lookup treats it as an unknown name and skips it.
  EXPECT_EQ(db->GetJointElementsByNames({{1, "J1"}, {2, "P1"}}), db->GetJointElements());
}

TEST_F(ElementDBTest, ElementCountIgnoresAreasAndTrussNamesMayBeEmpty) {
  db->SetView(kPlaneStory, 2);
  db->AddBeamColumnBeam(kPlaneStory, 0, 120, 0, 40, 120, 0);
  db->AddBeamColumnBeam(kPlaneStory, 0, 120, 60, 40, 120, 60);
  // Both beams run in the same direction, so N4 comes before N3 to go round the rectangle instead
  // of crossing it.
  db->AddArea(kPlaneStory, {nodes->FindNode("N1"), nodes->FindNode("N2"),
                            nodes->FindNode("N4"), nodes->FindNode("N3")});
  EXPECT_EQ(db->areas.size(), 1u);
  EXPECT_EQ(db->GetElementCount(), 2);
  EXPECT_TRUE(db->GetTrussNames().empty());
  EXPECT_EQ(db->FindArea("A_1"), db->areas.front());
  EXPECT_EQ(db->GetAreasByNames({{0, "A_1"}}), db->GetAreas());
}

TEST_F(ElementDBTest, MembershipTests) {
  db->viewType = kPlaneStory;
  struct Case {
    float plane;
    bool between;
  };
  // The range test allows a little slack beyond its ends: with the range 0 to 10, a plane at
  // 10.0005 still counts as between, and one at 10.05 does not.
  for (const Case& c : {Case{4.0f, true}, Case{10.0005f, true}, Case{10.05f, false}}) {
    db->viewCoordinate = c.plane;
    EXPECT_EQ(db->IsViewPlaneBetween(0, 10), c.between) << c.plane;
  }
  db->viewCoordinate = 0;
  db->layerTolerance = 0.001f;
  nodes->viewType = kPlaneX;
  Node* low = nodes->AddNode(0, 0.0000005f, 0);
  EXPECT_TRUE(db->IsNodeInView(low));
  EXPECT_FALSE(db->IsNodeInView(nodes->AddNode(0, 3, 0)));
  // The node has not moved and still lies at the view coordinate, but 3 is no known plane kind,
  // and for such a view no node is reported as in it.
  db->viewType = 3;
  EXPECT_FALSE(db->IsNodeInView(low));
}

// ---------------------------------------------------------------------------
// Walks, clearing and the model reset

TEST_F(ElementDBTest, ResetLocalAxesAndClearElementResults) {
  // Both lines are drawn against the wanted direction, the column from its top down and the beam
  // from z 60 to z 0. ResetLocalAxes has to turn them so that end i is the lower end of the column
  // and the end of the beam with the smaller z.
  nodes->viewType = kPlaneX;
  LineElement* column = Line(0, 120, 0, 0, 0, 0);
  LineElement* beam = Line(0, 120, 60, 0, 120, 0);
  column->resultValues = {1, 2};
  db->AddJointElements({{column->GetNodeI(), nodes->AddSecondaryNodes({column->GetNodeI()})}});
  // Joints are kept apart from line elements, so one gets a result value too; the clearing has to
  // reach both.
  db->joints.front()->resultValues = {3};
  db->ResetLocalAxes();
  EXPECT_EQ(column->GetNodeI()->Y(), 0.0f);
  EXPECT_EQ(beam->GetNodeI()->Z(), 0.0f);
  db->ClearElementResults();
  EXPECT_TRUE(column->resultValues.empty());
  EXPECT_TRUE(db->joints.front()->resultValues.empty());
}

// Sections and load cases list the elements that use them. Clearing the store must take out
// exactly the elements it destroys, which the test shows with one element owned by the test
// itself.
TEST_F(ElementDBTest, ClearingLeavesSectionsAndCasesWithTheElementsItDidNotOwn) {
  db->SetView(kPlaneStory, 2);
  for (float z : {0.0f, 60.0f, 120.0f}) db->AddBeamColumnBeam(kPlaneStory, 0, 120, z, 40, 120, z);
  auto* section = new RectSectionFlyweight("S1", 0.5, 0.3);
  SectionFlyweightFactory::Instance()->AddSection(section);
  LoadCase* dl = LoadCaseFactory::Instance()->GetLoadCase("DL");
  // Builds a separate composite load for each element, holding one uniform load of 2.0, so no load
  // object is shared between elements.
  auto load = [dl](LineElement* e) {
    auto* composite = new CompositeElementLoad("DL");
    auto* uniform = new UniformElementLoad("DL");
    uniform->value = 2.0f;
    composite->AddLoad(uniform);
    e->AddElementLoad(dl, composite);
  };
  // An element the store never owned, between two listed ones.
  db->beams.front()->SetSection(section);
  load(db->beams.front());
  auto free = std::make_unique<LineElement>(kBeamColumn, nodes->AddNode(0, 240, 0), nodes->AddNode(40, 240, 0));
  free->SetSection(section);
  load(free.get());
  for (LineElement* e : db->beams.ToVector()) {
    // The first beam was registered before the free element. The other two follow now, so the free
    // one stands second of four in both lists and has to survive removals on either side of it.
    if (e == db->beams.front()) continue;
    e->SetSection(section);
    load(e);
  }
  ASSERT_EQ(section->GetLineElements().size(), 4u);
  ASSERT_EQ(dl->LineElements().size(), 4u);

  db->Clear();
  EXPECT_EQ(section->GetLineElements().ToVector(), std::vector<LineElement*>{free.get()});
  EXPECT_EQ(dl->LineElements().ToVector(), std::vector<LineElement*>{free.get()});
  EXPECT_TRUE(section->GetLineElements().Contains(free.get()));
  // Destroying an element takes it out of its section and its load case, even when the element was
  // never in the store.
  free.reset();
  EXPECT_TRUE(section->GetLineElements().empty());
  EXPECT_TRUE(dl->LineElements().empty());
}

TEST_F(ElementDBTest, ClearingRestartsEveryNameAndDestroysKeptElements) {
  db->SetView(kPlaneStory, 2);
  db->AddBeamColumnBeam(kPlaneStory, 0, 120, 0, 40, 120, 0);
  db->AddBeamColumnBeam(kPlaneStory, 0, 120, 60, 40, 120, 60);
  std::vector<Node*> c = {nodes->FindNode("N1"), nodes->FindNode("N2"), nodes->FindNode("N4"),
                          nodes->FindNode("N3")};
  db->AddPanelElement(kPlaneStory, c);
  db->AddJointElements({{c[0], nodes->AddSecondaryNodes({c[0]})}});
  db->AddArea(kPlaneStory, c);
  auto* section = new RectSectionFlyweight("S1", 0.5, 0.3);
  SectionFlyweightFactory::Instance()->AddSection(section);
  db->beams.front()->SetSection(section);
  // A deleted beam lives on in its memento until the reset.
  db->DeleteLineElements({db->beams.back()});
  std::unique_ptr<ElementDBMemento> m(db->CreateMemento());

  ModelReset::ClearRegistries();
  EXPECT_EQ(db->GetElementCount(), 0);
  EXPECT_TRUE(db->areas.empty());
  EXPECT_TRUE(db->ViewBeams().empty());
  EXPECT_EQ(nodes->GetNodeCount(), 0);
  // The counters are static members of LineElement and do not go with the store's lists. Left
  // alone, the numbering would go on after E1 and E2, and the next beam would become E3.
  EXPECT_EQ(LineElement::serialCounter, 0);
  EXPECT_EQ(LineElement::totalCount, 0);
  EXPECT_EQ(LineElement::beamColumnCount, 0);

  RestoreStartupState();
  db->SetView(kPlaneStory, 2);
  db->AddBeamColumnBeam(kPlaneStory, 0, 120, 0, 40, 120, 0);
  db->AddBeamColumnBeam(kPlaneStory, 0, 120, 60, 40, 120, 60);
  // The earlier pointers in c belong to nodes that were cleared, so the corners must be looked up
  // afresh in the refilled node store.
  c = {nodes->FindNode("N1"), nodes->FindNode("N2"), nodes->FindNode("N4"),
       nodes->FindNode("N3")};
  db->AddPanelElement(kPlaneStory, c);
  db->AddJointElements({{c[0], nodes->AddSecondaryNodes({c[0]})}});
  db->AddArea(kPlaneStory, c);
  EXPECT_EQ(db->beams.front()->Name(), "E1");
  EXPECT_EQ(db->panels.front()->Name(), "P1");
  EXPECT_EQ(db->joints.front()->Name(), "J1");
  EXPECT_EQ(db->areas.front()->name, "A_1");
}

// A line element built from a record brings its own name and the names of its nodes, but still
// takes the next serial. After E1 to E3 the element B7 gets serial 4, and the next unnamed line is
// therefore E5, not E4.
TEST_F(ElementDBTest, ElementBuiltFromARecordUsesUpASerial) {
  nodes->viewType = kPlaneX;
  Line(0, 0, 0, 0, 0, 60);
  Line(0, 0, 60, 0, 0, 120);
  Line(0, 0, 120, 0, 0, 180);
  db->AddLineElement(new LineElement(kBeamColumn, "B7", "N1", "N2"));
  EXPECT_EQ(db->FindLineElement("B7")->serial, 4);
  EXPECT_EQ(Line(0, 0, 180, 0, 0, 240)->Name(), "E5");
}

}  // namespace
