// A click on a greyed item of a check list ticks nothing and leaves every
// other item as it was, in every dialog with a check list, with the greyed
// item first, in the middle and last: "Assign Constraint (Rigid
// Diaphragm)", where a constraint with its members already is greyed, and
// the section, damper, rigid-end-zone, group, joint and panel dialogs, whose
// shared check list greys an item the same way. The list gives the keyboard
// to the first item it can take as soon as it has the focus, and a click on
// a greyed item above it used to tick that neighbour; OK then assigned a
// constraint the user never clicked. Clicks are made by Qt at the row and
// through the X server, with the window manager running; OK is clicked and
// the project saved afterwards shows nothing assigned.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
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
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "model/ViewPlaneType.h"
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

class GreyedCheckListItemTest : public TwoBayFrameFixture {
 protected:
  GreyedCheckListItemTest() : TwoBayFrameFixture("kelmir-ui-greyed-check-list") {}

  // Runs `body`, answers every box with its default button and gives the
  // boxes' texts.
  static Texts Answer(const std::function<void()>& body) {
    Texts seen;
    WithMessageBoxes(body, [&](QMessageBox* box) {
      seen.push_back(box->text().toStdString());
      ClickDefaultButton(box);
    });
    return seen;
  }
};

std::vector<Qt::CheckState> Ticks(const QListWidget* list) {
  std::vector<Qt::CheckState> ticks;
  for (int i = 0; i < list->count(); ++i) ticks.push_back(list->item(i)->checkState());
  return ticks;
}

// Counts the mouse releases a widget gets.
class Releases : public QObject {
 public:
  explicit Releases(QWidget* watched) : watched(watched) { watched->installEventFilter(this); }
  ~Releases() override {
    if (watched) watched->removeEventFilter(this);
  }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease) ++count;
    return false;
  }

 private:
  QPointer<QWidget> watched;
};

// The user clicks `row` of `list`: by Qt at the row's place in the list, or
// through the X server, where the window manager sees the click first.
void ClickRow(QListWidget* list, int row, ClickOn on, bool throughX) {
  const QPoint at = CheckListPoint(list, row, on);
  if (throughX) {
    Releases releases(list->viewport());
    ASSERT_TRUE(ClickOnScreenAt(list->viewport(), at));
    // The click has arrived once the list has seen its release.
    ASSERT_TRUE(WaitFor([&releases] { return releases.count > 0; }));
    QCoreApplication::processEvents();
  } else {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  }
}

// Three constraints with the one at `greyed` holding two members already
// (nodes of the story above): a click on it, in a dialog just opened, ticks
// nothing; after a click has ticked a neighbour, a click on it leaves the
// neighbour ticked. OK with nothing ticked says so and the project saves as
// it did.
TEST_F(GreyedCheckListItemTest, AClickOnAGreyedConstraintTicksNothing) {
  const std::vector<Node*> floor = {At(0, 3, 0), At(6, 3, 0)};
  const std::vector<Node*> above = {At(0, 6, 0), At(6, 6, 0)};
  for (const Node* n : floor) ASSERT_NE(n, nullptr);
  for (const Node* n : above) ASSERT_NE(n, nullptr);
  const bool realClicks = XdotoolPresent();
  for (int greyed = 0; greyed < 3; ++greyed) {
    ConstraintDB* db = ConstraintDB::Instance();
    for (Node* n : NodeDB::Instance()->GetPrimaryNodes()) n->ReleaseConstraint();
    db->Clear();
    const char* names[] = {"FL1", "FL2", "FL3"};
    for (const char* name : names) db->CreateConstraint(name);
    for (Node* n : above) n->SetConstraint(db->GetRegistered(names[greyed]));
    const int neighbour = greyed == 2 ? 1 : greyed + 1;
    for (ClickOn on : {ClickOn::kBox, ClickOn::kText})
      for (bool throughX : {false, true}) {
        if (throughX && !realClicks) continue;
        SCOPED_TRACE(std::string("greyed ") + names[greyed] + (on == ClickOn::kBox ? ", check box" : ", text") +
                     (throughX ? ", through the X server" : ", by Qt"));
        Select(floor);
        const std::string before = SaveProjectText(folder / "before.ipt");
        ItemAt(form->MainPopupMenu, {"Assign Constraint (Rigid Diaphragm)"})->trigger();
        QPointer<TAssignConstraintForm> dialog = form->AssignConstraintForm.data();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(WaitUntilActive(dialog));
        QListWidget* list = dialog->CheckListBox1;
        ASSERT_EQ(list->count(), 3);
        ASSERT_FALSE(list->item(greyed)->flags() & Qt::ItemIsEnabled);
        const std::vector<Qt::CheckState> none(3, Qt::Unchecked);

        ClickRow(list, greyed, on, throughX);
        EXPECT_EQ(Ticks(list), none);
        // OK: nothing was ticked, nothing is assigned.
        EXPECT_EQ(Answer([&] { QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton); }),
                  Texts{"No constraint was assigned: no constraint is ticked."});
        EXPECT_EQ(SaveProjectText(folder / "after.ipt"), before);
        ASSERT_TRUE(dialog);

        // A neighbour ticked first stays the only one ticked.
        ASSERT_TRUE(WaitUntilActive(dialog));
        ClickRow(list, neighbour, on, throughX);
        std::vector<Qt::CheckState> ticked = none;
        ticked[static_cast<std::size_t>(neighbour)] = Qt::Checked;
        ASSERT_EQ(Ticks(list), ticked);
        ClickRow(list, greyed, on, throughX);
        EXPECT_EQ(Ticks(list), ticked);
        dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(WaitFor([dialog] { return !dialog; }));
        for (const Node* n : floor) EXPECT_EQ(n->GetConstraint(), nullptr);
      }
  }
}

// The other dialogs with a check list, three entries each: with the item
// first, in the middle or last greyed, a click on it (by Qt on its box and
// on its text, through the X server on its box) ticks nothing and leaves
// the ticks as they were, also after a click has ticked a neighbour; OK
// then assigns nothing the user did not tick, and the project saves as it
// did.
TEST_F(GreyedCheckListItemTest, AClickOnAGreyedItemTicksNothingInEveryCheckList) {
  ElementDB* store = ElementDB::Instance();
  for (const char* t : {"S1", "S2", "S3"})
    SectionFlyweightFactory::Instance()->AddSection(new RectSectionFlyweight(t, 0.6, 0.4));
  for (const char* t : {"V1", "V2", "V3"})
    VelocityDepPropertiesFactory::Instance()->AddProperties(
        new VelocityDepProperties(t, "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER"));
  for (const char* t : {"J1", "J2", "J3"})
    JointElementPropertiesFactory::Instance()->AddProperties(new JointElementProperties(t, "ROTATIONAL_SPRING"));
  for (const char* t : {"P1", "P2", "P3"})
    PanelElementPropertiesFactory::Instance()->AddProperties(new PanelElementProperties(t));
  for (const char* t : {"G1", "G2", "G3"}) ForceGpDB::Instance()->AddGroup(t);
  for (const char* t : {"E1", "E2", "E3"}) EnergyGpDB::Instance()->AddGroup(t);
  for (const char* t : {"Z1", "Z2", "Z3"}) REZFactory::Instance()->AddREZ(new REZ(t, {0.2f, 0, 0}, {0.2f, 0, 0}));
  auto* damper = new LineElement(kDamper, At(0, 0, 0), At(6, 3, 0));
  store->AddLineElement(damper);
  store->AddJointElements({{At(12, 0, 8), At(12, 0, 8)}});
  JointElement* joint = store->joints.back();
  store->AddPanelElement(kPlaneZ, {At(0, 0, 8), At(6, 0, 8), At(6, 3, 8), At(0, 3, 8)});
  PanelElement* panel = store->panels.back();
  // Two beams, so that no item is ticked on opening.
  LineElement* beam = store->beams.front();
  LineElement* beam2 = store->beams.back();
  ASSERT_TRUE(beam && beam2 && beam != beam2 && joint && panel);

  QMenu* assign = MenuOf(*form, "Assign");
  QMenu* popup = form->MainPopupMenu;
  struct Row {
    const char* dialog;
    QAction* item;
    std::function<void()> select;
    std::function<QDialog*()> window;
    std::function<CheckListView*()> list;
    std::function<QPushButton*()> ok;
    std::vector<ClickOn> clicks;  // where a click ticks an item
    std::function<QWidget*()> showList = nullptr;
  };
  const std::vector<ClickOn> boxOrText = {ClickOn::kBox, ClickOn::kText};
  const std::vector<ClickOn> boxOnly = {ClickOn::kBox};
  const Row rows[] = {
      {"section", ItemAt(assign, {"Assign Line Element ", "Assign Section"}), [&] { Select({}, {beam, beam2}); },
       [&] { return form->AssignSectionForm.data(); }, [&] { return form->AssignSectionForm->CheckListBox1; },
       [&] { return form->AssignSectionForm->BitBtn1; }, boxOrText},
      {"velocity-dependent properties",
       ItemAt(assign, {"Assign Line Element ", "Edit Damper", "Assign Velocity-dependent Properties"}),
       [&] { Select({}, {damper}); }, [&] { return form->AssignVDPForm.data(); },
       [&] { return form->AssignVDPForm->CheckListBox1; }, [&] { return form->AssignVDPForm->BitBtn1; }, boxOrText},
      {"rigid end zone", ItemAt(assign, {"Assign Line Element ", "Edit BeamColumn", "Assign Rigid End Zone"}),
       [&] { Select({}, {beam, beam2}); }, [&] { return form->AssignREZForm.data(); },
       [&] { return form->AssignREZForm->CheckListBox1; }, [&] { return form->AssignREZForm->BitBtn1; }, boxOnly,
       [&] { return form->AssignREZForm->OptionRadioGroup->button(1); }},
      {"force group", ItemAt(assign, {"Assign Group", "Assign Force Group"}), [&] { Select({}, {beam, beam2}); },
       [&] { return form->AssignForceGroupForm.data(); }, [&] { return form->AssignForceGroupForm->CheckListBox1; },
       [&] { return form->AssignForceGroupForm->BitBtn1; }, boxOnly},
      {"energy group", ItemAt(assign, {"Assign Group", "Assign Energy Group"}), [&] { Select({}, {beam, beam2}); },
       [&] { return form->AssignEnergyGroupForm.data(); },
       [&] { return form->AssignEnergyGroupForm->CheckListBox1; },
       [&] { return form->AssignEnergyGroupForm->BitBtn1; }, boxOnly},
      {"joint properties", ItemAt(popup, {"Edit Joint Element", "Assign Joint Element Properties"}),
       [&] { Select({}, {}, {}, {joint}); }, [&] { return form->AssignJEPForm.data(); },
       [&] { return form->AssignJEPForm->CheckListBox1; }, [&] { return form->AssignJEPForm->BitBtn1; }, boxOnly},
      {"panel properties", ItemAt(popup, {"Edit Panel", "Assign Panel Element Properties"}),
       [&] { Select({}, {}, {panel}); }, [&] { return form->AssignPEPForm.data(); },
       [&] { return form->AssignPEPForm->CheckListBox1; }, [&] { return form->AssignPEPForm->BitBtn1; }, boxOnly},
  };
  const bool realClicks = XdotoolPresent();
  for (const Row& row : rows)
    for (int greyed = 0; greyed < 3; ++greyed) {
      ASSERT_NE(row.item, nullptr) << row.dialog;
      struct Click {
        ClickOn on;
        bool throughX;
      };
      std::vector<Click> clicks = {{ClickOn::kBox, false}, {ClickOn::kText, false}};
      if (realClicks) clicks.push_back({ClickOn::kBox, true});
      for (const Click& click : clicks) {
        SCOPED_TRACE(std::string(row.dialog) + ", item " + std::to_string(greyed + 1) + " greyed" +
                     (click.on == ClickOn::kBox ? ", check box" : ", text") +
                     (click.throughX ? ", through the X server" : ", by Qt"));
        row.select();
        const std::string before = SaveProjectText(folder / "before.ipt");
        row.item->trigger();
        QPointer<QDialog> dialog = row.window();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(WaitUntilActive(dialog));
        if (row.showList) {
          QWidget* option = row.showList();
          QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
          ASSERT_TRUE(WaitFor([&] { return row.list()->isVisible(); }));
        }
        CheckListView* list = row.list();
        ASSERT_EQ(list->count(), 3);
        // Greyed as the constraint list greys a constraint: neither chosen
        // nor ticked.
        list->item(greyed)->setFlags(Qt::NoItemFlags);
        ASSERT_TRUE(list->Greyed(greyed));
        const std::vector<Qt::CheckState> shown = Ticks(list);

        // The keyboard in the list first, as the user's Tab puts it there:
        // the list makes the first item it can take current.
        list->setFocus(Qt::TabFocusReason);
        ClickRow(list, greyed, click.on, click.throughX);
        EXPECT_EQ(Ticks(list), shown);
        Answer([&] { QTest::mouseClick(row.ok(), Qt::LeftButton); });
        EXPECT_EQ(SaveProjectText(folder / "after.ipt"), before);
        if (dialog) dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(WaitFor([dialog] { return !dialog; }));

        // A neighbour ticked first keeps its tick.
        if (click.on != row.clicks.front()) continue;
        row.select();
        row.item->trigger();
        dialog = row.window();
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(WaitUntilActive(dialog));
        if (row.showList) {
          QWidget* option = row.showList();
          QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
          ASSERT_TRUE(WaitFor([&] { return row.list()->isVisible(); }));
        }
        list = row.list();
        list->item(greyed)->setFlags(Qt::NoItemFlags);
        const int neighbour = greyed == 2 ? 1 : greyed + 1;
        ClickRow(list, neighbour, click.on, click.throughX);
        const std::vector<Qt::CheckState> ticked = Ticks(list);
        ASSERT_EQ(ticked[static_cast<std::size_t>(neighbour)], Qt::Checked);
        ClickRow(list, greyed, click.on, click.throughX);
        EXPECT_EQ(Ticks(list), ticked);
        dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(WaitFor([dialog] { return !dialog; }));
      }
    }
}

}  // namespace
