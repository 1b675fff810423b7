// Every assignment dialog, opened by its menu item on a selection whose
// elements or nodes hold values (different ones where the dialog can show
// that), and confirmed with Return as the user leaves it: the project saved
// afterwards has the same bytes, or the dialog said in a box why it did
// nothing. Under a window manager, with the program's own boxes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../GeometryDialogFixture.h"
#include "app/QtUserPort.h"
#include "dialogs/DialogDefaultButtons.h"
#include "dialogs/assign/TAssignAreaLoadForm.h"
#include "dialogs/assign/TAssignConstraintForm.h"
#include "dialogs/assign/TAssignElementLoadForm.h"
#include "dialogs/assign/TAssignJEPForm.h"
#include "dialogs/assign/TAssignNodalLumpMassForm.h"
#include "dialogs/assign/TAssignNodeForceForm.h"
#include "dialogs/assign/TAssignNodeLinearSpringForm.h"
#include "dialogs/assign/TAssignNodeRestraintForm.h"
#include "dialogs/assign/TAssignPEPForm.h"
#include "dialogs/assign/TAssignREZForm.h"
#include "dialogs/assign/TModifyStiffnessForm.h"
#include "model/AREA.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "properties/JointElementProperties.h"
#include "properties/JointElementPropertiesFactory.h"
#include "properties/LoadCaseFactory.h"
#include "properties/PanelElementProperties.h"
#include "properties/PanelElementPropertiesFactory.h"
#include "properties/REZ.h"
#include "properties/REZFactory.h"
#include "support/InstalledProjectFileIO.h"
#include "support/LoadedAreaFloor.h"
#include "support/ProjectSave.h"
#include "support/TempFolder.h"
#include "ui/BoxWatch.h"
#include "ui/MenuItems.h"
#include "ui/ShownMainForm.h"

namespace {

using Texts = std::vector<std::string>;

// Works in steps: OpenFloor builds the model, Select chooses what a dialog will act on,
// ConfirmUntouched presses OK as a user would, and Answer runs that step while recording and
// closing the boxes it brings up. The tests compare those texts and the saved project.
class UntouchedAssignOkTest : public GeometryDialogFixture {
 protected:
  // The tests wait for active windows and keyboard focus, which need a window manager. The skip
  // returns before the base SetUp, and googletest still calls TearDown afterwards, which is why
  // TearDown tests form before using its session.
  void SetUp() override {
    if (!WindowManagerRunning()) GTEST_SKIP() << "needs a window manager (scripts/with-window-manager.sh)";
    GeometryDialogFixture::SetUp();
    ASSERT_TRUE(ShowWithProgramBoxes(*form, port));
  }
  // Dialogs a failed test left open are closed first, while the main form still exists. OpenFloor
  // marks the project as open, so it is marked closed again before the base fixture takes the form
  // down.
  void TearDown() override {
    CloseWindowsBeside(form.get(), true);
    if (form) form->session.projectClosed = true;
    GeometryDialogFixture::TearDown();
  }

  // The floor of four beams around an AREA (story plane Y - 2 shown), with a
  // truss, two dampers, two joint elements and two panels beside it, and
  // values on them that differ where a dialog can show that.
  void OpenFloor() {
    // The grid is set before the floor is built on it. The corners and beams that Build returns
    // are what the rest of this method and the tests refer to by index.
    LoadedAreaFloor::UseFloorGrid();
    floor = LoadedAreaFloor::Build();
    NodeDB* nodes = NodeDB::Instance();
    ElementDB* store = ElementDB::Instance();
    Node** c = floor.corners;
    truss = new LineElement(kTruss, c[0], c[2]);
    damper1 = new LineElement(kDamper, c[1], c[3]);
    damper2 = new LineElement(kDamper, nodes->FindOrAddNodeAt(0, 0, 0), c[0]);
    for (LineElement* e : {truss, damper1, damper2}) store->AddLineElement(e);
    // Both ends of a joint element are asked for at the same point, so the element has no length.
    store->AddJointElements({{nodes->FindOrAddNodeAt(6, 0, 0), nodes->FindOrAddNodeAt(6, 0, 0)},
                             {nodes->FindOrAddNodeAt(6, 0, 4), nodes->FindOrAddNodeAt(6, 0, 4)}});
    store->AddPanelElement(kPlaneZ, {nodes->FindOrAddNodeAt(0, 0, 0), nodes->FindOrAddNodeAt(6, 0, 0),
                                     nodes->FindOrAddNodeAt(6, 3, 0), nodes->FindOrAddNodeAt(0, 3, 0)});
    store->AddPanelElement(kPlaneZ, {nodes->FindOrAddNodeAt(0, 0, 4), nodes->FindOrAddNodeAt(6, 0, 4),
                                     nodes->FindOrAddNodeAt(6, 3, 4), nodes->FindOrAddNodeAt(0, 3, 4)});
    // Each property set is registered with its factory and then shared by both elements of its
    // kind. The selected elements therefore already have a set, and confirming with nothing ticked
    // must not take it away.
    auto* jep = new JointElementProperties("J1", "ROTATIONAL_SPRING");
    JointElementPropertiesFactory::Instance()->AddProperties(jep);
    for (JointElement* j : store->joints) j->SetProperties(jep);
    auto* pep = new PanelElementProperties("P1");
    PanelElementPropertiesFactory::Instance()->AddProperties(pep);
    for (PanelElement* p : store->panels) p->SetProperties(pep);

    // Z1, defined by the user, used by the first beam alone.
    zone = new REZ("Z1", {0.2f, 0, 0}, {0.2f, 0, 0});
    REZFactory::Instance()->AddREZ(zone);
    LineElement** b = floor.beams;
    b[0]->SetREZ(zone);
    // Only this beam is turned, so a selection of b[0] and b[1] has no common angle and the phi
    // angle box must open empty.
    b[1]->localAxisAngle = 30;
    // Set on the first beam alone, and different at its two ends, so the stiffness dialog opens on
    // beams that disagree. Confirming must not spread one beam's values to the other.
    b[0]->KZii = 3;
    b[0]->KZjj = 0;

    // In the first direction the three corners are restrained, restrained and linked; in the
    // fourth, only c[0] is restrained. A dialog that wrote a default where the nodes disagree
    // would change the saved file.
    c[0]->dofCodes = {-1, -1, -1, -1, -1, -1};
    c[1]->dofCodes = {-1, -1, -1, 0, 0, 0};
    c[2]->dofCodes[0] = kLinkedDof;
    // A linked direction is a code plus the name of the node it follows, so both are set for the
    // same index.
    c[2]->SetLinkName(0, c[0]->Name());
    // The codes were written straight into the fields, so the support symbols have to be brought
    // up to date by hand.
    for (Node* n : {c[0], c[1], c[2]}) n->UpdateSupportSymbol();
    // c[2] gets neither mass nor springs, so the selections of three corners mix nodes that have
    // values with one that was given none.
    c[0]->mass = {1.5, 1.5, 0, 0, 0, 0};
    c[1]->mass = {2.25, 2.25, 0, 0, 0, 0.125};
    c[0]->springs = {{"Kux", 5.5f}};
    c[1]->springs = {{"Kuy", 7.0f}, {"Kuxuy", 1.0f}};
    c[0]->SetNodalLoad(LoadCaseFactory::Instance()->GetLoadCase("DL"), {1, 0, 0, 0, 0, 0});
    ConstraintDB::Instance()->CreateConstraint("D1");

    form->New1Click();
    form->session.projectClosed = false;
    form->ShowPlaneComboBox->setCurrentText(QStringLiteral("Y - 2"));
    // Setting a combo box from code does not emit its activated signal, so the handler is called
    // directly.
    form->ShowPlaneComboBoxChange();
  }

  // Replaces all five lists, and a list left out of the call becomes empty, so nothing stays
  // selected from the previous row. UpdatePlaneSelection comes last because it works from the
  // lists just set.
  void Select(std::vector<LineElement*> lines, std::vector<Node*> nodes = {}, std::vector<PanelElement*> panels = {},
              std::vector<JointElement*> joints = {}, std::vector<AREA*> areas = {}) {
    form->selection.whole.lineElements = std::move(lines);
    form->selection.whole.nodes = std::move(nodes);
    form->selection.whole.panelElements = std::move(panels);
    form->selection.whole.jointElements = std::move(joints);
    form->selection.whole.areas = std::move(areas);
    form->UpdatePlaneSelection();
  }

  // Runs `body` and answers what it opens as a user who changes nothing:
  // Return on an input box as it is shown, the default button of a message
  // box. Gives the input boxes' texts as shown and the message boxes' texts.
  static Texts Answer(const std::function<void()>& body) {
    Texts seen;
    // Watches for QDialog because input boxes and message boxes share only that base. The filter
    // at the end lets just those two kinds through; without it the assignment dialog itself, also
    // a QDialog, could be taken for a box to answer.
    WithBoxes<QDialog>(
        body,
        [&](QDialog* dialog) {
          if (auto* input = qobject_cast<QInputDialog*>(dialog)) {
            // The text is recorded before Return is sent, since it is the value as the box opened
            // that the test compares.
            seen.push_back("input: " + input->textValue().toStdString());
            // A key sent before the box is active would go to another window or to no widget at
            // all.
            ASSERT_TRUE(WaitFor([input] { return QApplication::focusWidget() && input->isActiveWindow(); }));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // If Return did not close the box it is rejected, because the body is still waiting
            // inside it and could not return otherwise.
            if (input->isVisible()) input->reject();
            return;
          }
          // The cast holds because the filter admits only input and message boxes, and input boxes
          // have returned above.
          auto* box = static_cast<QMessageBox*>(dialog);
          seen.push_back(box->text().toStdString());
          ClickDefaultButton(box);
        },
        [](QDialog* dialog) { return qobject_cast<QInputDialog*>(dialog) || qobject_cast<QMessageBox*>(dialog); });
    return seen;
  }

  // The user, in the dialog as it opened, confirms it: Return to the widget
  // that has the keyboard, or a click on OK where Enter belongs to the
  // dialog's cells.
  static void ConfirmUntouched(QDialog* dialog, QPushButton* ok) {
    // The focus widget is read only after the wait: it can be null or belong to the main form
    // while the dialog is still coming up.
    ASSERT_TRUE(WaitFor([dialog] { return dialog->isActiveWindow() && QApplication::focusWidget(); }));
    if (DialogDefaultButtons::LeavesEnterToEdits(dialog))
      QTest::mouseClick(ok, Qt::LeftButton);
    else
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }

  InstalledProjectFileIO io;
  TempFolder folder{"kelmir-ui-untouched-ok"};
  std::unique_ptr<QtUserPort> port;
  LoadedAreaFloor floor;
  LineElement* truss = nullptr;
  LineElement* damper1 = nullptr;
  LineElement* damper2 = nullptr;
  REZ* zone = nullptr;
};

// Runs one table of dialogs over a single model. Each row selects, saves, opens, confirms and
// saves again, so a row is compared with the state just before it and not with the start of the
// test.
TEST_F(UntouchedAssignOkTest, OkOnTheDialogAsOpenedChangesNothing) {
  OpenFloor();
  Node** c = floor.corners;
  LineElement** b = floor.beams;
  ElementDB* store = ElementDB::Instance();
  QMenu* assign = MenuOf(*form, "Assign");
  QMenu* popup = form->MainPopupMenu;
  // The trailing space in "Assign Line Element " belongs to the menu text and is needed for the
  // lookup to match.
  auto line = [&](const char* last) { return ItemAt(assign, {"Assign Line Element ", "Edit BeamColumn", last}); };
  auto node = [&](const char* last) { return ItemAt(assign, {"Assign Node", last}); };

  // The window and its OK button are given as functions because no dialog exists yet when the
  // table is built; they read the form's pointers after the item has been triggered.
  struct Row {
    const char* dialog;
    QAction* item;
    std::function<void()> select;
    // The dialog and its OK; none for an input box.
    std::function<QDialog*()> window;
    std::function<QPushButton*()> ok;
    // The texts expected from Answer, in the order shown. An empty list means that OK must go
    // through without any box.
    Texts boxes;
  };
  // Rows without texts let the dialog carry out its assignment, so they check that it writes back
  // what was there. Rows with a text check that the dialog explains why it assigned nothing.
  const Row rows[] = {
      {"restraints of nodes that differ", node("Set Node Degrees of Freedom"),
       [&] { Select({}, {c[0], c[1], c[2]}); }, [&] { return form->AssignNodeRestraintForm.data(); },
       [&] { return form->AssignNodeRestraintForm->BitBtn1; }, {}},
      {"degrees of freedom of a linked node", node("Set Node Degrees of Freedom"), [&] { Select({}, {c[2]}); },
       [&] { return form->AssignNodeRestraintForm.data(); }, [&] { return form->AssignNodeRestraintForm->BitBtn1; },
       {}},
      {"nodal loads", node("Assign Nodal Loads"), [&] { Select({}, {c[0], c[1]}); },
       [&] { return form->AssignNodeForceForm.data(); }, [&] { return form->AssignNodeForceForm->BitBtn1; },
       {"Please select a load case."}},
      {"masses", node("Assign Nodal Mass"), [&] { Select({}, {c[0], c[1], c[2]}); },
       [&] { return form->AssignNodalLumpMassForm.data(); }, [&] { return form->AssignNodalLumpMassForm->BitBtn1; },
       {}},
      {"springs", node("Assign Nodal Linear Spring"), [&] { Select({}, {c[0], c[1], c[2]}); },
       [&] { return form->AssignNodeLinearSpringForm.data(); },
       [&] { return form->AssignNodeLinearSpringForm->BitBtn1; }, {}},
      {"element loads", ItemAt(assign, {"Assign Line Element ", "Assign Element Load"}),
       [&] { Select({b[0], b[1]}); }, [&] { return form->AssignElementLoadForm.data(); },
       [&] { return form->AssignElementLoadForm->BitBtn1; }, {"Please select a load case."}},
      {"area loads", ItemAt(popup, {"Assign Area Load"}), [&] { Select({}, {}, {}, {}, {floor.area}); },
       [&] { return form->AssignAreaLoadForm.data(); }, [&] { return form->AssignAreaLoadForm->BitBtn1; },
       {"Please select a load case."}},
      {"rigid end zone of one beam", line("Assign Rigid End Zone"), [&] { Select({b[0]}); },
       [&] { return form->AssignREZForm.data(); }, [&] { return form->AssignREZForm->BitBtn1; },
       {"Nothing was assigned: neither the End-I nor the End-J Offset Length was changed."}},
      {"rigid end zones of beams, a truss and dampers", line("Assign Rigid End Zone"),
       [&] { Select({b[0], b[1], truss, damper1, damper2}); }, [&] { return form->AssignREZForm.data(); },
       [&] { return form->AssignREZForm->BitBtn1; },
       {"Nothing was assigned: neither the End-I nor the End-J Offset Length was changed."}},
      {"constraints", ItemAt(popup, {"Assign Constraint (Rigid Diaphragm)"}), [&] { Select({}, {c[0], c[1]}); },
       [&] { return form->AssignConstraintForm.data(); }, [&] { return form->AssignConstraintForm->BitBtn1; },
       {"No constraint was assigned: no constraint is ticked."}},
      {"flexural stiffness", line("Modify Flexural Stiffness"), [&] { Select({b[0], b[1]}); },
       [&] { return form->ModifyStiffnessForm.data(); }, [&] { return form->ModifyStiffnessForm->BitBtn1; }, {}},
      {"joint properties", ItemAt(popup, {"Edit Joint Element", "Assign Joint Element Properties"}),
       [&] { Select({}, {}, {}, {store->joints.front(), store->joints.back()}); },
       [&] { return form->AssignJEPForm.data(); }, [&] { return form->AssignJEPForm->BitBtn1; },
       {"Nothing was assigned: no joint element property set is ticked."}},
      {"panel properties", ItemAt(popup, {"Edit Panel", "Assign Panel Element Properties"}),
       [&] { Select({}, {}, {store->panels.front(), store->panels.back()}); },
       [&] { return form->AssignPEPForm.data(); }, [&] { return form->AssignPEPForm->BitBtn1; },
       {"Nothing was assigned: no panel element property set is ticked."}},
      // The elements' angles differ: the box shows none.
      {"phi angle", line("Assign Phi angle"), [&] { Select({b[0], b[1]}); }, nullptr, nullptr, {"input: "}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.dialog);
    ASSERT_NE(row.item, nullptr);
    row.select();
    // Taken after the selection and before the dialog opens, so a change made by merely opening
    // the dialog is caught as well.
    const std::string before = SaveProjectText(folder / "before.ipt");
    Texts seen;
    // A QPointer, because OK may close and delete the dialog; it then turns null and the close
    // below is skipped.
    QPointer<QDialog> dialog;
    if (row.window) {
      row.item->trigger();
      dialog = row.window();
      ASSERT_NE(dialog, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
      seen = Answer([&] { ConfirmUntouched(dialog, row.ok()); });
    } else {
      // The input box holds up trigger until it is answered, so the trigger itself has to run
      // inside Answer. The other dialogs let trigger return and are confirmed in a separate step.
      seen = Answer([&] { row.item->trigger(); });
    }
    EXPECT_EQ(seen, row.boxes);
    EXPECT_EQ(SaveProjectText(folder / "after.ipt"), before);
    // A dialog that refused with a box can still be open. It is closed and freed so that the next
    // row starts with a new one.
    if (dialog) dialog->close();
    FreeClosed();
  }
  // The two rigid end zone rows must neither edit the shared zone Z1 nor register another one.
  EXPECT_EQ(zone->iEnd, (std::array<float, 3>{0.2f, 0, 0}));
  EXPECT_EQ(REZFactory::Instance()->Count(), 1);
}

// The rigid end zone dialog opens on the beam's offsets; a length the user
// types gives the beam a zone of its own and leaves the zone the user
// defined, and the truss, as they were.
TEST_F(UntouchedAssignOkTest, TypedOffsetLeavesTheDefinedZoneAndTheTruss) {
  OpenFloor();
  LineElement* beam = floor.beams[0];
  // The truss is selected along with the beam to show that it is passed over: it is the "1
  // selected element" in the message below.
  Select({beam, truss});
  ItemAt(MenuOf(*form, "Assign"), {"Assign Line Element ", "Edit BeamColumn", "Assign Rigid End Zone"})->trigger();
  TAssignREZForm* d = form->AssignREZForm;
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(d));
  EXPECT_EQ(d->END_I_LabeledEdit->text(), "0.2");
  EXPECT_EQ(d->END_J_LabeledEdit->text(), "0.2");
  // Ctrl+A selects the 0.2 already in the field, so the typed text replaces it instead of being
  // added to it. The wait makes sure the keys reach this field.
  QTest::mouseClick(d->END_J_LabeledEdit, Qt::LeftButton);
  ASSERT_TRUE(WaitFor([d] { return d->END_J_LabeledEdit->hasFocus(); }));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0.5"));
  EXPECT_EQ(Answer([] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }),
            Texts{"Trusses and dampers take no rigid end zone: 1 selected element was left as it was."});
  FreeClosed();
  EXPECT_EQ(form->AssignREZForm, nullptr);
  EXPECT_EQ(zone->iEnd, (std::array<float, 3>{0.2f, 0, 0}));
  EXPECT_EQ(zone->jEnd, (std::array<float, 3>{0.2f, 0, 0}));
  ASSERT_NE(beam->GetREZ(), nullptr);
  // The new zone is named after the beam. It keeps 0.2 at end I, which was not touched, and takes
  // 0.5 at end J.
  EXPECT_EQ(beam->GetREZ()->GetTag(), beam->Name() + "_REZ");
  EXPECT_EQ(beam->GetREZ()->iEnd, (std::array<float, 3>{0.2f, 0, 0}));
  EXPECT_EQ(beam->GetREZ()->jEnd, (std::array<float, 3>{0.5f, 0, 0}));
  EXPECT_EQ(truss->GetREZ(), nullptr);
  // Z1 and the beam's own zone.
  EXPECT_EQ(REZFactory::Instance()->Count(), 2);
}

}  // namespace
