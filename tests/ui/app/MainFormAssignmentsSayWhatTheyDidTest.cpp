// Assignments that do nothing say so, in the running main window with the
// program's own boxes under a window manager: "Assign Constraint (Rigid
// Diaphragm)" confirmed with no constraint ticked, and "Add AREA" on the
// corners of an AREA already there. And the first click on the check list
// of a dialog just opened from its menu item ticks the item, in every
// dialog with a check list, whether the click is made by Qt or through the
// X server and the window manager as a user makes it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/QtUserPort.h"
#include "dialogs/assign/CheckListView.h"
#include "dialogs/assign/TAssignConstraintForm.h"
#include "dialogs/assign/TAssignEnergyGroupForm.h"
#include "dialogs/assign/TAssignForceGroupForm.h"
#include "dialogs/assign/TAssignJEPForm.h"
#include "dialogs/assign/TAssignPEPForm.h"
#include "dialogs/assign/TAssignREZForm.h"
#include "dialogs/assign/TAssignSectionForm.h"
#include "dialogs/assign/TAssignVDPForm.h"
#include "editing/QuickModel.h"
#include "model/AREA.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "model/ViewPlaneType.h"
#include "views/plane/TChildForm.h"
#include "properties/EnergyGpDB.h"
#include "properties/ForceGpDB.h"
#include "properties/JointElementProperties.h"
#include "properties/JointElementPropertiesFactory.h"
#include "properties/PanelElementProperties.h"
#include "properties/PanelElementPropertiesFactory.h"
#include "properties/REZ.h"
#include "properties/REZFactory.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "properties/VelocityDepProperties.h"
#include "properties/VelocityDepPropertiesFactory.h"
#include "support/InstalledProjectFileIO.h"
#include "support/ProjectSave.h"
#include "support/TempFolder.h"
#include "ui/BoxWatch.h"
#include "ui/MainFormFixture.h"
#include "ui/MenuItems.h"
#include "ui/ShownMainForm.h"
#include "ui/TwoBayFrameFixture.h"

namespace {

using Texts = std::vector<std::string>;

class MainFormAssignmentsSayWhatTheyDidTest : public TwoBayFrameFixture {
 protected:
  MainFormAssignmentsSayWhatTheyDidTest() : TwoBayFrameFixture("kelmir-ui-assignments-say") {}

  // The pixel of the plane view that shows the plane point (u, v).
  QPoint PlanePixel(float u, float v) {
    TChildForm* view = form->PlaneView.data();
    const auto origin = view->PlanePointAt(0, 0);
    const auto far = view->PlanePointAt(100, 100);
    return {static_cast<int>(std::lround((u - origin[0]) * 100 / (far[0] - origin[0]))),
            static_cast<int>(std::lround((v - origin[1]) * 100 / (far[1] - origin[1])))};
  }

  // Runs `body` and answers each message box it opens with its default
  // button; gives the boxes' texts and, in `above`, whether each box lay
  // above `dialog` in the window manager's stacking.
  static Texts AnswerBoxes(const std::function<void()>& body, const QWidget* dialog, std::vector<bool>* above) {
    Texts seen;
    WithMessageBoxes(body, [&](QMessageBox* box) {
      seen.push_back(box->text().toStdString());
      if (above) {
        const std::vector<WId> order = StackingOrder();
        above->push_back(StackingPosition(order, box) > StackingPosition(order, dialog));
      }
      ClickDefaultButton(box);
    });
    return seen;
  }
};

// Assign Constraint confirmed with no constraint ticked says so in a box
// above the dialog; the dialog, the selection and the model stay. The user
// then ticks the constraint and confirms: the nodes are its members.
TEST_F(MainFormAssignmentsSayWhatTheyDidTest, AssignConstraintWithNothingTickedSaysSoAndKeepsTheDialog) {
  ConstraintDB::Instance()->CreateConstraint("D1");
  const std::vector<Node*> floor = {At(0, 3, 0), At(6, 3, 0), At(12, 3, 0), At(12, 3, 8), At(6, 3, 8), At(0, 3, 8)};
  for (const Node* n : floor) ASSERT_NE(n, nullptr);
  Select(floor);
  const std::string before = SaveProjectText(folder / "before.ipt");
  ItemAt(form->MainPopupMenu, {"Assign Constraint (Rigid Diaphragm)"})->trigger();
  QPointer<TAssignConstraintForm> dialog = form->AssignConstraintForm.data();
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(WaitUntilActive(dialog));
  ASSERT_EQ(dialog->CheckListBox1->count(), 1);

  std::vector<bool> above;
  EXPECT_EQ(AnswerBoxes([&] { QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton); }, dialog, &above),
            Texts{"No constraint was assigned: no constraint is ticked."});
  EXPECT_EQ(above, std::vector<bool>{true});
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(form->selection.whole.nodes, floor);
  EXPECT_FALSE(ConstraintDB::Instance()->GetRegistered("D1")->HasMembers());
  EXPECT_EQ(SaveProjectText(folder / "after.ipt"), before);

  // The dialog goes on: the constraint ticked, OK, the master restrained.
  ASSERT_TRUE(WaitUntilActive(dialog));
  QTest::mouseClick(dialog->CheckListBox1->viewport(), Qt::LeftButton, {},
                    CheckListPoint(dialog->CheckListBox1, 0, ClickOn::kText));
  ASSERT_EQ(dialog->CheckListBox1->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(AnswerBoxes([&] { QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton); }, dialog, nullptr),
            Texts{"Do you want to restrain the DOFs(UY, RX, RZ) of the master node?"});
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(dialog);
  EXPECT_EQ(ConstraintDB::Instance()->GetRegistered("D1")->GetMembers(), floor);
  EXPECT_TRUE(form->selection.whole.Empty());
}

// The first click on the check list of a dialog just opened from its menu
// item ticks the item clicked, in every dialog with a check list: on the
// check box in every dialog, and on the text where a click on an item
// chooses it alone. Each click is made once by Qt and once through the X
// server, where the window manager sees it first.
TEST_F(MainFormAssignmentsSayWhatTheyDidTest, TheFirstClickOnAFreshCheckListTicksTheItem) {
  ElementDB* store = ElementDB::Instance();
  NodeDB* nodes = NodeDB::Instance();
  ConstraintDB::Instance()->CreateConstraint("D1");
  ConstraintDB::Instance()->CreateConstraint("D2");
  for (const char* t : {"S1", "S2"})
    SectionFlyweightFactory::Instance()->AddSection(new RectSectionFlyweight(t, 0.6, 0.4));
  for (const char* t : {"V1", "V2"})
    VelocityDepPropertiesFactory::Instance()->AddProperties(
        new VelocityDepProperties(t, "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER"));
  for (const char* t : {"J1", "J2"})
    JointElementPropertiesFactory::Instance()->AddProperties(new JointElementProperties(t, "ROTATIONAL_SPRING"));
  for (const char* t : {"P1", "P2"})
    PanelElementPropertiesFactory::Instance()->AddProperties(new PanelElementProperties(t));
  for (const char* t : {"G1", "G2"}) ForceGpDB::Instance()->AddGroup(t);
  for (const char* t : {"E1", "E2"}) EnergyGpDB::Instance()->AddGroup(t);
  for (const char* t : {"Z1", "Z2"}) REZFactory::Instance()->AddREZ(new REZ(t, {0.2f, 0, 0}, {0.2f, 0, 0}));
  auto* damper = new LineElement(kDamper, At(0, 0, 0), At(6, 3, 0));
  store->AddLineElement(damper);
  store->AddJointElements({{At(12, 0, 8), At(12, 0, 8)}});
  JointElement* joint = store->joints.back();
  store->AddPanelElement(kPlaneZ, {At(0, 0, 8), At(6, 0, 8), At(6, 3, 8), At(0, 3, 8)});
  PanelElement* panel = store->panels.back();
  LineElement* beam = store->beams.front();
  ASSERT_TRUE(beam && joint && panel && nodes);

  QMenu* assign = MenuOf(*form, "Assign");
  QMenu* popup = form->MainPopupMenu;
  struct Row {
    const char* dialog;
    QAction* item;
    std::function<void()> select;
    std::function<QDialog*()> window;
    std::function<QListWidget*()> list;
    std::vector<ClickOn> clicks;  // where the user may click to tick
    // What the user clicks first to show the list, if anything.
    std::function<QWidget*()> showList = nullptr;
  };
  const std::vector<ClickOn> boxOrText = {ClickOn::kBox, ClickOn::kText};
  const std::vector<ClickOn> boxOnly = {ClickOn::kBox};
  const Row rows[] = {
      {"constraint", ItemAt(popup, {"Assign Constraint (Rigid Diaphragm)"}),
       [&] { Select({At(0, 3, 0), At(6, 3, 0)}); }, [&] { return form->AssignConstraintForm.data(); },
       [&] { return form->AssignConstraintForm->CheckListBox1; }, boxOrText},
      {"section", ItemAt(assign, {"Assign Line Element ", "Assign Section"}), [&] { Select({}, {beam}); },
       [&] { return form->AssignSectionForm.data(); }, [&] { return form->AssignSectionForm->CheckListBox1; },
       boxOrText},
      {"velocity-dependent properties",
       ItemAt(assign, {"Assign Line Element ", "Edit Damper", "Assign Velocity-dependent Properties"}),
       [&] { Select({}, {damper}); }, [&] { return form->AssignVDPForm.data(); },
       [&] { return form->AssignVDPForm->CheckListBox1; }, boxOrText},
      {"rigid end zone", ItemAt(assign, {"Assign Line Element ", "Edit BeamColumn", "Assign Rigid End Zone"}),
       [&] { Select({}, {beam}); }, [&] { return form->AssignREZForm.data(); },
       [&] { return form->AssignREZForm->CheckListBox1; }, boxOnly,
       // The zones are listed once the option is chosen.
       [&] { return form->AssignREZForm->OptionRadioGroup->button(1); }},
      {"force group", ItemAt(assign, {"Assign Group", "Assign Force Group"}), [&] { Select({}, {beam}); },
       [&] { return form->AssignForceGroupForm.data(); }, [&] { return form->AssignForceGroupForm->CheckListBox1; },
       boxOnly},
      {"energy group", ItemAt(assign, {"Assign Group", "Assign Energy Group"}), [&] { Select({}, {beam}); },
       [&] { return form->AssignEnergyGroupForm.data(); },
       [&] { return form->AssignEnergyGroupForm->CheckListBox1; }, boxOnly},
      {"joint properties", ItemAt(popup, {"Edit Joint Element", "Assign Joint Element Properties"}),
       [&] { Select({}, {}, {}, {joint}); }, [&] { return form->AssignJEPForm.data(); },
       [&] { return form->AssignJEPForm->CheckListBox1; }, boxOnly},
      {"panel properties", ItemAt(popup, {"Edit Panel", "Assign Panel Element Properties"}),
       [&] { Select({}, {}, {panel}); }, [&] { return form->AssignPEPForm.data(); },
       [&] { return form->AssignPEPForm->CheckListBox1; }, boxOnly},
  };
  const bool realClicks = XdotoolPresent();
  for (const Row& row : rows) {
    ASSERT_NE(row.item, nullptr) << row.dialog;
    for (ClickOn on : row.clicks)
      for (bool throughX : {false, true}) {
        if (throughX && !realClicks) continue;
        SCOPED_TRACE(std::string(row.dialog) + (on == ClickOn::kBox ? ", check box" : ", text") +
                     (throughX ? ", through the X server" : ", by Qt"));
        row.select();
        row.item->trigger();
        QPointer<QDialog> dialog = row.window();
        ASSERT_TRUE(dialog);
        QListWidget* list = row.list();
        ASSERT_GE(list->count(), 2);
        // The second item, which nothing has made current: the user
        // clicks as soon as the dialog is on the screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        if (row.showList) {
          QWidget* option = row.showList();
          if (throughX)
            ASSERT_TRUE(ClickOnScreenAt(option, QPoint(8, option->height() / 2)));
          else
            QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
          ASSERT_TRUE(WaitFor([list] { return list->isVisible(); }));
        }
        const QPoint at = CheckListPoint(list, 1, on);
        if (throughX) {
          ASSERT_TRUE(ClickOnScreenAt(list->viewport(), at));
          EXPECT_TRUE(WaitFor([list] { return list->item(1)->checkState() == Qt::Checked; }));
        } else {
          QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        }
        EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);
        EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
        dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(WaitFor([dialog] { return !dialog; }));
      }
  }
}

// Add AREA twice on the same four corners: the second says so and adds
// nothing, and the saved file holds one AREA. The plane view's AREA tool,
// clicked in the bay, meets the same refusal.
TEST_F(MainFormAssignmentsSayWhatTheyDidTest, AddAreaOnTheCornersOfAnAreaSaysSoAndAddsNothing) {
  ElementDB* store = ElementDB::Instance();
  const std::vector<Node*> bay = {At(6, 3, 8), At(0, 3, 0), At(0, 3, 8), At(6, 3, 0)};
  QAction* addArea = ItemAt(form->MainPopupMenu, {"Add AREA"});
  ASSERT_NE(addArea, nullptr);
  Select(bay);
  EXPECT_EQ(AnswerBoxes([&] { addArea->trigger(); }, form.get(), nullptr), Texts{});
  ASSERT_EQ(store->areas.size(), 1u);
  const std::string name = store->areas.front()->name;
  const std::string before = SaveProjectText(folder / "before.ipt");

  // The same corners, picked in another order.
  const std::vector<Node*> again = {At(0, 3, 8), At(6, 3, 0), At(6, 3, 8), At(0, 3, 0)};
  Select(again);
  std::vector<bool> above;
  EXPECT_EQ(AnswerBoxes([&] { addArea->trigger(); }, form.get(), &above),
            Texts{"No AREA was added: the AREA " + name + " already stands on these four corner nodes."});
  EXPECT_EQ(above, std::vector<bool>{true});
  EXPECT_EQ(store->areas.size(), 1u);
  EXPECT_EQ(form->selection.whole.nodes, again);
  const std::string after = SaveProjectText(folder / "after.ipt");
  EXPECT_EQ(after, before);
  std::size_t areaLines = 0;
  for (std::size_t at = after.find("GUI_AREA "); at != std::string::npos; at = after.find("GUI_AREA ", at + 1))
    ++areaLines;
  EXPECT_EQ(areaLines, 1u);

  // The AREA tool, clicked inside the bay, picks the same four corners.
  Select({});
  QTest::mouseClick(form->AddAREASpeedButton, Qt::LeftButton);
  ASSERT_TRUE(form->AddAREASpeedButton->isChecked());
  EXPECT_EQ(AnswerBoxes([&] { QTest::mouseClick(form->PlaneView.data(), Qt::LeftButton, {}, PlanePixel(3, 4)); },
                        form.get(), nullptr),
            Texts{"No AREA was added: the AREA " + name + " already stands on these four corner nodes."});
  QTest::mouseClick(form->AddAREASpeedButton, Qt::LeftButton);
  EXPECT_EQ(store->areas.size(), 1u);
  EXPECT_EQ(form->selection.whole.nodes.size(), 4u);
  EXPECT_EQ(SaveProjectText(folder / "tool.ipt"), before);
}

}  // namespace
