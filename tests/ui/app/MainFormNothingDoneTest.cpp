// Actions that can do nothing, met as the user meets them under a window
// manager: the real menu item, tool button or dialog button, the program's
// own message boxes answered with their default button. An action that does
// nothing says why in one message, changes nothing and keeps the selection;
// an assignment dialog's OK with nothing ticked strips nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <iterator>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "../dialogs/GeometryDialogFixture.h"
#include "app/QtUserPort.h"
#include "dialogs/TDivideElemForm.h"
#include "dialogs/assign/CheckListView.h"
#include "dialogs/assign/TAssignEnergyGroupForm.h"
#include "dialogs/assign/TAssignForceGroupForm.h"
#include "dialogs/assign/TAssignJEPForm.h"
#include "dialogs/assign/TAssignPEPForm.h"
#include "dialogs/assign/TAssignREZForm.h"
#include "dialogs/assign/TAssignSectionForm.h"
#include "dialogs/assign/TAssignVDPForm.h"
#include "dialogs/define/TListDefinitionForm.h"
#include "editing/QuickModel.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "properties/EnergyGpDB.h"
#include "properties/EnergyGroup.h"
#include "properties/ForceGpDB.h"
#include "properties/ForceGroup.h"
#include "properties/JointElementProperties.h"
#include "properties/JointElementPropertiesFactory.h"
#include "properties/LoadCaseFactory.h"
#include "properties/PanelElementProperties.h"
#include "properties/PanelElementPropertiesFactory.h"
#include "properties/REZ.h"
#include "properties/REZFactory.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "properties/VelocityDepProperties.h"
#include "properties/VelocityDepPropertiesFactory.h"
#include "support/BracedFrame.h"
#include "support/InstalledProjectFileIO.h"
#include "support/RoundTripTool.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "ui/BoxWatch.h"
#include "ui/MenuItems.h"
#include "ui/ShownMainForm.h"
#include "views/plane/TChildForm.h"

namespace {

using Texts = std::vector<std::string>;

// A main window at 1280 × 800 with the program's own message boxes, on a
// frame of two bays (X 0, 4, 8), one story (Y 0, 3) and one Z line pair.
class MainFormNothingDoneTest : public GeometryDialogFixture {
 protected:
  // A skip or a failed ASSERT here keeps the test body from running, but GoogleTest still calls
  // TearDown, which therefore has to cope with a form that was not created.
  void SetUp() override {
    if (!WindowManagerRunning()) GTEST_SKIP() << "needs a window manager (scripts/with-window-manager.sh)";
    // The base fixture goes first because the next step dereferences the form.
    GeometryDialogFixture::SetUp();
    ASSERT_TRUE(ShowWithProgramBoxes(*form, port));
  }
  void TearDown() override {
    CloseWindowsBeside(form.get(), true);
    // Views ask before they close while a project is open, so the project is marked closed before
    // the base fixture takes the window down. The test for null covers a SetUp that skipped before
    // the form existed.
    if (form) form->session.projectClosed = true;
    GeometryDialogFixture::TearDown();
  }

  // The frame, generated as Quick Model Generation does, shown in "Z - 1".
  void OpenFrame() {
    // The three lists are the grid lines in X, Y and Z. Plane names count from one along an axis,
    // so "Z - 1" is the plane Z = 0, where the tests below place their damper and panels.
    OpenModel({0, 4, 8}, {0, 3}, {0, 4});
    QuickModelGeneration();
    ShowPlane("Z - 1");
  }
  void ShowPlane(const char* plane) {
    form->ShowPlaneComboBox->setCurrentText(QString::fromLatin1(plane));
    // The handler is called directly after the text is set, so the view follows even if the combo
    // box already showed this plane.
    form->ShowPlaneComboBoxChange();
  }

  // Replaces the four lists together: a list the caller leaves out becomes empty, so Select({})
  // clears them all and no case inherits elements from the case before it. Selected areas are not
  // touched. UpdatePlaneSelection must come last, since it works from the lists just written.
  void Select(std::vector<LineElement*> lines, std::vector<Node*> nodes = {}, std::vector<PanelElement*> panels = {},
              std::vector<JointElement*> joints = {}) {
    form->selection.whole.lineElements = std::move(lines);
    form->selection.whole.nodes = std::move(nodes);
    form->selection.whole.panelElements = std::move(panels);
    form->selection.whole.jointElements = std::move(joints);
    form->UpdatePlaneSelection();
  }

  // The definition window with that caption, once shown.
  static TListDefinitionForm* ListWindow(const char* caption) {
    TListDefinitionForm* found = nullptr;
    // Polls, because the window may appear only some time after the menu item was triggered.
    // Hidden windows are passed over, so one closed earlier under the same caption is not taken.
    // If the wait runs out the result is null, which callers must check.
    WaitFor([&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<TListDefinitionForm*>(w); d && d->isVisible() && d->windowTitle() == caption)
          found = d;
      return found != nullptr;
    });
    return found;
  }
  // Clicks into the tag box and types `text` to the widget that has the
  // keyboard.
  static void TypeTag(TListDefinitionForm* d, const char* text) {
    // Key clicks go to the focus widget, so the window must be active and the tag box focused
    // before typing. An ASSERT that fails in here leaves only this helper; the calling test goes
    // on.
    d->activateWindow();
    ASSERT_TRUE(WaitUntilActive(d));
    QTest::mouseClick(d->ComboBox1->lineEdit(), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([d] { return d->ComboBox1->lineEdit()->hasFocus(); }));
    QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
    // Comparing the whole text catches keys that went to another widget and also text that was in
    // the box before, since typing would only have added to it.
    ASSERT_EQ(d->ComboBox1->currentText(), QString::fromLatin1(text));
  }
  static void ClickText(CheckListView* list, int row) {
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(rect.right() - 5, rect.center().y()));
  }
  // The widget point of the plane view at plane coordinates (u, v).
  QPoint PlanePixel(float u, float v) {
    // Inverts the view's pixel-to-plane mapping from two samples, pixels (0, 0) and (100, 100),
    // taking it as linear on each axis. If the samples gave u = -1 and u = 1, then u = 2 lies at
    // (2 + 1) * 100 / 2 = pixel 150. A v axis that grows upwards works too, as the numerator and
    // the denominator both change sign.
    TChildForm* view = form->PlaneView.data();
    const auto origin = view->PlanePointAt(0, 0);
    const auto far = view->PlanePointAt(100, 100);
    return {static_cast<int>(std::lround((u - origin[0]) * 100 / (far[0] - origin[0]))),
            static_cast<int>(std::lround((v - origin[1]) * 100 / (far[1] - origin[1])))};
  }

  // Passed by reference to ShowWithProgramBoxes in SetUp. Being a member, it outlasts the test
  // body and TearDown.
  std::unique_ptr<QtUserPort> port;
};

// Every list-assignment dialog, opened by its menu item on two elements
// that hold an entry each: nothing is ticked, and OK says so, strips
// nothing, keeps the selection and leaves the dialog open.
TEST_F(MainFormNothingDoneTest, ListAssignmentOkWithNothingTickedChangesNothing) {
  OpenFrame();
  ElementDB* store = ElementDB::Instance();
  // The cases need two different beams: a single selected element would have its own entry ticked
  // on opening, as the end of this test shows.
  ASSERT_GE(store->beams.size(), 2u);
  LineElement* b1 = *store->beams.begin();
  LineElement* b2 = *std::next(store->beams.begin());
  NodeDB* nodes = NodeDB::Instance();
  // A diagonal across the first bay, between places where the frame has its grid points.
  auto* damper = new LineElement(kDamper, nodes->FindOrAddNodeAt(0, 0, 0), nodes->FindOrAddNodeAt(4, 3, 0));
  store->AddLineElement(damper);
  // One panel for each bay of the plane Z = 0, X 0 to 4 and X 4 to 8, with the corners given in
  // order around the outline.
  store->AddPanelElement(kPlaneZ, {nodes->FindOrAddNodeAt(0, 0, 0), nodes->FindOrAddNodeAt(4, 0, 0),
                                   nodes->FindOrAddNodeAt(4, 3, 0), nodes->FindOrAddNodeAt(0, 3, 0)});
  store->AddPanelElement(kPlaneZ, {nodes->FindOrAddNodeAt(4, 0, 0), nodes->FindOrAddNodeAt(8, 0, 0),
                                   nodes->FindOrAddNodeAt(8, 3, 0), nodes->FindOrAddNodeAt(4, 3, 0)});
  PanelElement* p1 = store->panels.front();
  PanelElement* p2 = store->panels.back();
  // Each pair looks up the same coordinates twice, so both joints have no length. They stand in
  // the plane Z = 4, away from the panels.
  store->AddJointElements({{nodes->FindOrAddNodeAt(0, 3, 4), nodes->FindOrAddNodeAt(0, 3, 4)},
                           {nodes->FindOrAddNodeAt(8, 3, 4), nodes->FindOrAddNodeAt(8, 3, 4)}});
  JointElement* j1 = store->joints.front();
  JointElement* j2 = store->joints.back();

  auto* s1 = new RectSectionFlyweight("S1", 0.6, 0.4);
  SectionFlyweightFactory::Instance()->AddSection(s1);
  // S2 is assigned to no element; it only gives the section list a second entry to offer.
  SectionFlyweightFactory::Instance()->AddSection(new RectSectionFlyweight("S2", 0.5, 0.3));
  auto* v1 = new VelocityDepProperties("V1", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
  VelocityDepPropertiesFactory::Instance()->AddProperties(v1);
  auto* jep = new JointElementProperties("J1", "ROTATIONAL_SPRING");
  JointElementPropertiesFactory::Instance()->AddProperties(jep);
  auto* pep = new PanelElementProperties("P1");
  PanelElementPropertiesFactory::Instance()->AddProperties(pep);
  ForceGpDB::Instance()->AddGroup("G1");
  EnergyGpDB::Instance()->AddGroup("E1");
  // FindGroup's result is cast down without a check at run time. The cast holds because each group
  // was added just above to the database that is asked for it.
  auto* g1 = static_cast<ForceGroup*>(ForceGpDB::Instance()->FindGroup("G1"));
  auto* e1 = static_cast<EnergyGroup*>(EnergyGpDB::Instance()->FindGroup("E1"));
  auto* zone = new REZ("Z1", {0, 0.5f, 0}, {0, 0.5f, 0});
  REZFactory::Instance()->AddREZ(zone);
  // Both beams hold the same entries, so an empty tick list cannot be put down to elements that
  // differ.
  for (LineElement* b : {b1, b2}) {
    b->SetREZ(zone);
    b->SetSection(s1);
    b->SetForceGroup(g1);
    b->SetEnergyGroup(e1);
  }
  // The velocity-dependent case selects b1 together with the damper. The damper is what lets that
  // window open: with a beam alone the item is refused, as the next test checks.
  for (LineElement* e : {b1, damper}) e->SetVelocityDepProperties(v1);
  for (PanelElement* p : {p1, p2}) {
    p->SetProperties(pep);
    p->SetForceGroup(g1);
  }
  for (JointElement* j : {j1, j2}) {
    j->SetProperties(jep);
    j->SetEnergyGroup(e1);
  }
  // Collects what the elements hold as untyped pointers, so that sections, groups and property
  // sets fit in one vector and a single comparison covers them. It compares identity: a released
  // entry shows as null, a replaced one as another address.
  auto held = [&] {
    return std::vector<const void*>{b1->GetSection(),       b2->GetSection(),       b1->GetVelocityDepProperties(),
                                    damper->GetVelocityDepProperties(), p1->GetProperties(), p2->GetProperties(),
                                    j1->GetProperties(),    j2->GetProperties(),    b1->GetForceGroup(),
                                    b2->GetForceGroup(),    p1->GetForceGroup(),    b1->GetEnergyGroup(),
                                    j2->GetEnergyGroup(),   b1->GetREZ(),           b2->GetREZ()};
  };
  // Taken once, before the first case. Since no case may change anything, the same snapshot serves
  // for all of them.
  const std::vector<const void*> before = held();
  QMenu* assign = MenuOf(*form, "Assign");
  QMenu* popup = form->MainPopupMenu;

  // One row per dialog. The dialog and its OK button are given as functions because the window
  // does not exist while the table is built; they are called only after the menu item was
  // triggered.
  struct Case {
    const char* dialog;
    QAction* item;
    std::function<void()> select;
    std::function<QDialog*()> window;
    // Called at the moment of the click. The rigid end zone row also uses it to switch the dialog
    // to its zone list first.
    std::function<QPushButton*()> ok;
    const char* notice;
  };
  const Case cases[] = {
      {"Assign Section", ItemAt(assign, {"Assign Line Element ", "Assign Section"}), [&] { Select({b1, b2}); },
       [&] { return form->AssignSectionForm.data(); }, [&] { return form->AssignSectionForm->BitBtn1; },
       "Nothing was assigned: no section is ticked."},
      {"Assign Velocity-dependent Properties",
       ItemAt(assign, {"Assign Line Element ", "Edit Damper", "Assign Velocity-dependent Properties"}),
       [&] { Select({b1, damper}); }, [&] { return form->AssignVDPForm.data(); },
       [&] { return form->AssignVDPForm->BitBtn1; },
       "Nothing was assigned: no velocity-dependent property set is ticked."},
      {"Assign Force Group", ItemAt(popup, {"Assign Group", "Assign Force Group"}),
       [&] { Select({b1, b2}, {}, {p1}); }, [&] { return form->AssignForceGroupForm.data(); },
       [&] { return form->AssignForceGroupForm->BitBtn1; }, "Nothing was assigned: no force group is ticked."},
      {"Assign Energy Group", ItemAt(assign, {"Assign Group", "Assign Energy Group"}),
       [&] { Select({b1, b2}, {}, {}, {j2}); }, [&] { return form->AssignEnergyGroupForm.data(); },
       [&] { return form->AssignEnergyGroupForm->BitBtn1; }, "Nothing was assigned: no energy group is ticked."},
      {"Assign Joint Element Properties", ItemAt(popup, {"Edit Joint Element", "Assign Joint Element Properties"}),
       [&] { Select({}, {}, {}, {j1, j2}); }, [&] { return form->AssignJEPForm.data(); },
       [&] { return form->AssignJEPForm->BitBtn1; },
       "Nothing was assigned: no joint element property set is ticked."},
      {"Assign Panel Element Properties", ItemAt(popup, {"Edit Panel", "Assign Panel Element Properties"}),
       [&] { Select({}, {}, {p1, p2}); }, [&] { return form->AssignPEPForm.data(); },
       [&] { return form->AssignPEPForm->BitBtn1; },
       "Nothing was assigned: no panel element property set is ticked."},
      // The zone list of the rigid end zone dialog, chosen by its option.
      {"Assign Rigid End Zone", ItemAt(assign, {"Assign Line Element ", "Edit BeamColumn", "Assign Rigid End Zone"}),
       [&] { Select({b1, b2}); }, [&] { return form->AssignREZForm.data(); },
       [&] {
         // The option must change before OK is pressed; the button returned here is clicked
         // straight afterwards.
         QTest::mouseClick(form->AssignREZForm->OptionRadioGroup->button(1), Qt::LeftButton);
         return form->AssignREZForm->BitBtn1;
       },
       "Nothing was assigned: no rigid end zone is ticked."},
  };
  for (const Case& c : cases) {
    // Adds the dialog's title to each failure below, which would otherwise point only at the
    // shared loop.
    SCOPED_TRACE(c.dialog);
    ASSERT_NE(c.item, nullptr);
    c.select();
    // A copy, not a reference, so that it still shows the state before the dialog if the form
    // changes its lists.
    const Selection::Lists selected = form->selection.whole;
    c.item->trigger();
    QDialog* dialog = c.window();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    // The click runs inside the helper because a message box would hold it up until answered. The
    // helper returns the texts of the boxes it met, so this also fails if there is no box or a
    // second one.
    EXPECT_EQ(AnswerWithDefaultButtons([&] { QTest::mouseClick(c.ok(), Qt::LeftButton); }), Texts{c.notice});
    EXPECT_EQ(held(), before);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(form->selection.whole.lineElements, selected.lineElements);
    EXPECT_EQ(form->selection.whole.panelElements, selected.panelElements);
    EXPECT_EQ(form->selection.whole.jointElements, selected.jointElements);
    dialog->close();
    // Clears the closed dialog away before the next case opens its own.
    FreeClosed();
  }

  // Releasing stays where the dialog offers it: the one element's group,
  // ticked on opening, unticked by the user.
  Select({b1});
  ItemAt(popup, {"Assign Group", "Assign Force Group"})->trigger();
  TAssignForceGroupForm* groups = form->AssignForceGroupForm;
  ASSERT_TRUE(groups && QTest::qWaitForWindowExposed(groups));
  // With one element selected its group starts ticked, unlike the two-element cases above. G1 is
  // the only force group, so it is row 0.
  ASSERT_EQ(groups->CheckListBox1->item(0)->checkState(), Qt::Checked);
  groups->CheckListBox1->item(0)->setCheckState(Qt::Unchecked);
  // The list ends up with nothing ticked, just as in the loop, but here a tick was taken away.
  // That is a request to release the group, so OK gives no message.
  EXPECT_TRUE(AnswerWithDefaultButtons([&] { QTest::mouseClick(groups->BitBtn1, Qt::LeftButton); }).empty());
  EXPECT_EQ(b1->GetForceGroup(), nullptr);
  // b2 was not selected, so it keeps the group that b1 gave up.
  EXPECT_EQ(b2->GetForceGroup(), g1);
}

// Every action listed here used to do nothing silently, or to say "Done!"
// for nothing: each now says why in one message, changes nothing and keeps
// the selection.
TEST_F(MainFormNothingDoneTest, ActionsThatDoNothingSayWhy) {
  OpenFrame();
  NodeDB* nodes = NodeDB::Instance();
  ElementDB* store = ElementDB::Instance();
  // With a property set defined, the refusal further down can only concern the selection, not an
  // empty list.
  auto* v1 = new VelocityDepProperties("V1", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
  VelocityDepPropertiesFactory::Instance()->AddProperties(v1);
  EnergyGpDB::Instance()->AddGroup("E1");
  // D1 gets a member node and serves for the refused delete. D2 stays without members and serves
  // for the duplicate name.
  ConstraintDB::Instance()->CreateConstraint("D1");
  ConstraintDB::Instance()->CreateConstraint("D2");
  Node* member = nodes->FindOrAddNodeAt(0, 3, 0);
  member->SetConstraint(ConstraintDB::Instance()->GetRegistered("D1"));
  LineElement* beam = store->beams.front();
  // Both counts are taken after the setup, so any later difference comes from a case. The node
  // count is also part of the notice expected from Quick Model Generation.
  const std::size_t lineCount = store->GetLineElements().size();
  const int nodeCount = nodes->GetNodeCount();
  QMenu* edit = MenuOf(*form, "Edit");
  QMenu* define = MenuOf(*form, "Define");

  // One row per action. The loop runs select first, copies the selection, and then runs act under
  // the message box helper, so notices lists the texts of act alone, in order.
  struct Case {
    const char* action;
    std::function<void()> select;
    // An ASSERT inside act returns from that lambda only; the loop's own checks still run.
    std::function<void()> act;
    Texts notices;
  };
  const Case cases[] = {
      {"Divide with nothing selected", [&] { Select({}); },
       [&] {
         ItemAt(edit, {"Edit Line Elements", "Divide"})->trigger();
         EXPECT_EQ(form->findChild<TDivideElemForm*>(), nullptr);
       },
       {"Nothing was divided: select the line elements to divide (no line element selected)."}},
      // The window, opened on a beam, stays beside a selection the user
      // changes; OK when the beam was deselected there.
      {"Divide after the selection was emptied", [&] { Select({}); },
       [&] {
         // The beam is selected only to get the window open and is deselected again before OK. The
         // selection thus ends as empty as the row's select left it, which the loop compares.
         Select({beam});
         ItemAt(edit, {"Edit Line Elements", "Divide"})->trigger();
         Select({});
         auto* divide = form->findChild<TDivideElemForm*>();
         ASSERT_TRUE(divide && QTest::qWaitForWindowExposed(divide));
         QPushButton* ok = nullptr;
         for (QPushButton* b : divide->findChildren<QPushButton*>())
           if (b->text() == "OK") ok = b;
         QTest::mouseClick(ok, Qt::LeftButton);
         // The window stays for a selection made beside it.
         EXPECT_TRUE(divide->isVisible());
         // Closed by hand, since the refused OK leaves it open and the following cases should
         // start without it.
         divide->close();
       },
       {"Nothing was divided: select the line elements to divide (no line element selected)."}},
      {"Merge with nothing selected", [&] { Select({}); },
       [&] { ItemAt(edit, {"Edit Line Elements", "Merge"})->trigger(); },
       {"Nothing was merged: select at least two line elements that continue one another (no line element "
        "selected)."}},
      {"Move Nodes with nothing selected", [&] { Select({beam}); },
       [&] { ItemAt(edit, {"Edit Nodes", "Move Nodes"})->trigger(); },
       {"No node was moved: select the nodes to move first (no node selected)."}},
      {"Set node-to-element relationship with one node", [&] { Select({}, {member}); },
       [&] { ItemAt(form->MainPopupMenu, {"Set node-to-element relationship"})->trigger(); },
       {"No node-to-element relationship was set: select two nodes at one place, a node and its secondary node "
        "(1 node selected)."}},
      {"Quick Model Generation on a model with nodes", [&] { Select({beam}); },
       [&] { ItemAt(edit, {"Quick Model Generation"})->trigger(); },
       {"Nothing was generated: Quick Model Generation fills a model without nodes, and this model has " +
        std::to_string(nodeCount) + " nodes."}},
      {"Assign Velocity-dependent Properties on a beam-column", [&] { Select({beam}); },
       [&] {
         QMenu* assign = MenuOf(*form, "Assign");
         ItemAt(assign, {"Assign Line Element ", "Edit Damper", "Assign Velocity-dependent Properties"})->trigger();
         // The refusal comes before the window is made, so the pointer is still null.
         EXPECT_EQ(form->AssignVDPForm, nullptr);
       },
       {"No velocity-dependent properties were assigned: select the dampers first (no damper selected)."}},
      {"AREA tool in a vertical plane", [&] { Select({}); },
       [&] {
         QTest::mouseClick(form->AddAREASpeedButton, Qt::LeftButton);
         ASSERT_TRUE(form->AddAREASpeedButton->isChecked());
         // The point (2, 1.5) is the middle of the bay X 0 to 4, Y 0 to 3, so the tool finds the
         // bay's four corner nodes around it.
         QTest::mouseClick(form->PlaneView.data(), Qt::LeftButton, {}, PlanePixel(2, 1.5f));
         EXPECT_TRUE(store->areas.empty());
         // The four corners stay selected although no AREA is made, which is why the loop leaves
         // this case out of its selection check.
         EXPECT_EQ(form->selection.whole.nodes.size(), 4u);
         // A second click releases the tool, so later cases do not run with it still down.
         QTest::mouseClick(form->AddAREASpeedButton, Qt::LeftButton);
       },
       {"No AREA was added: AREAs are drawn in a story plane (Y), and the plane view shows a Z plane."}},
      {"Add of an energy group name in use", [&] { Select({beam}); },
       [&] {
         ItemAt(define, {"Define Energy Groups"})->trigger();
         TListDefinitionForm* d = ListWindow("Define Energy Groups");
         ASSERT_TRUE(d);
         TypeTag(d, "E1");
         // Return in the tag box adds the name, as the add button does in the next case; both ways
         // must meet the check for duplicates.
         QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         EXPECT_EQ(EnergyGpDB::Instance()->GetGroupNames(), Texts{"E1"});
         d->close();
       },
       {"Duplication"}},
      {"Add of a constraint name in use", [&] { Select({beam}); },
       [&] {
         ItemAt(define, {"Define Constraints (Rigid Diaphragms)"})->trigger();
         TListDefinitionForm* d = ListWindow("Define Constraint");
         ASSERT_TRUE(d);
         TypeTag(d, "D2");
         QTest::mouseClick(d->SpeedButton1, Qt::LeftButton);
         // The extra parentheses are needed: the preprocessor would otherwise split the macro's
         // arguments at the comma between the braces.
         EXPECT_EQ(ConstraintDB::Instance()->GetConstraintNames(), (Texts{"D1", "D2"}));
         d->close();
       },
       {"Duplication"}},
      {"Delete of a constraint with member nodes", [&] { Select({beam}); },
       [&] {
         ItemAt(define, {"Define Constraints (Rigid Diaphragms)"})->trigger();
         TListDefinitionForm* d = ListWindow("Define Constraint");
         ASSERT_TRUE(d);
         TypeTag(d, "D1");
         QTest::mouseClick(d->SpeedButton2, Qt::LeftButton);
         EXPECT_EQ(ConstraintDB::Instance()->GetConstraintNames(), (Texts{"D1", "D2"}));
         // The refused name stays in the box, so the user still sees which constraint the message
         // meant.
         EXPECT_EQ(d->ComboBox1->currentText(), "D1");
         d->close();
       },
       {"The constraint D1 was not deleted because it has member nodes: " + member->Name() + "."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    c.select();
    // Copied after select and before act, so it is the selection the user had when starting the
    // action.
    const Selection::Lists selected = form->selection.whole;
    EXPECT_EQ(AnswerWithDefaultButtons(c.act), c.notices);
    EXPECT_EQ(store->GetLineElements().size(), lineCount);
    EXPECT_EQ(nodes->GetNodeCount(), nodeCount);
    // The AREA tool starts from an empty selection and ends with the bay's four nodes selected, so
    // comparing would fail; its own row checks the four nodes.
    if (std::string(c.action) != "AREA tool in a vertical plane") {
      EXPECT_EQ(form->selection.whole.lineElements, selected.lineElements);
      EXPECT_EQ(form->selection.whole.nodes, selected.nodes);
    }
    // Two rows open a window with the caption "Define Constraint", so each must be gone before the
    // next row looks for its own.
    FreeClosed();
  }
}

// Delete of a load case that a nodal load and the gravity analysis use:
// refused, naming them; the case stays listed, and the saved file lists what
// the screen shows and reads back to itself.
TEST_F(MainFormNothingDoneTest, DeleteOfALoadCaseInUseNamesItsUsesAndTheSaveIsAFixpoint) {
  // Declared first and so destroyed last; it is in place for both the open and the save.
  InstalledProjectFileIO io;
  TempFolder folder{"kelmir-ui-case-in-use"};
  const std::string project = folder.Write("frame.ipt", kBracedFrameProject);
  // The name must be set before the open item is triggered. The model comes from this file, so the
  // test does not call OpenFrame.
  openName = QString::fromStdString(project);
  EXPECT_TRUE(AnswerWithDefaultButtons([&] { form->DataRead->trigger(); }).empty());
  ASSERT_TRUE(form->PlaneView);

  ItemAt(MenuOf(*form, "Define"), {"Define Static Load Cases"})->trigger();
  TListDefinitionForm* d = ListWindow("Define Static Load Case");
  ASSERT_TRUE(d);
  TypeTag(d, "DL");
  // Both uses have to appear in the one message: the nodal load on N3 and the analysis G1.
  EXPECT_EQ(AnswerWithDefaultButtons([&] { QTest::mouseClick(d->SpeedButton2, Qt::LeftButton); }),
            Texts{"The load case DL was not deleted because it is in use: nodal loads on N3; the analysis G1."});
  EXPECT_TRUE(LoadCaseFactory::Instance()->HasLoadCase("DL"));
  // DL is the only row, so the window shows no other load case; the checks on the saved text below
  // hold the file to the same list.
  ASSERT_EQ(d->ListBox1->count(), 1);
  EXPECT_EQ(d->ListBox1->item(0)->text(), "DL");
  EXPECT_EQ(d->ComboBox1->currentText(), "DL");
  d->close();

  // The save goes to the path the project was opened from, which is why the same file is read
  // next.
  EXPECT_TRUE(AnswerWithDefaultButtons([&] { form->Save1->trigger(); }).empty());
  const std::string saved = Slurp(project);
  EXPECT_NE(saved.find("GUI_LoadCase  DL"), std::string::npos);
  // This name is not among the cases the window lists, so it must not turn up in the file either.
  EXPECT_EQ(saved.find("Virtual Nodal Load"), std::string::npos);
  // Has the saved project read and written once more, to a second file. The tool's output is added
  // to the failure message if it ends with an error.
  const ChildOutcome again = RunRoundTripTool(folder, project, (folder / "again.ipt").string());
  EXPECT_EQ(again.exitCode, 0) << again.text;
  // Compares the second save with the first, not with the project text written at the start, whose
  // layout may differ from what the program writes. Equal texts mean that a further read and save
  // changes nothing.
  EXPECT_EQ(Slurp(folder / "again.ipt"), saved);
}

}  // namespace
