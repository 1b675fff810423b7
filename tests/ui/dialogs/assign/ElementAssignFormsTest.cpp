/*
 * Drives the dialogs that assign sections, groups, property sets, loads, end offsets and stiffness
 * to elements, and the viewers of element data, through the main form's menus. The usual path is
 * to build elements in the model databases, put them into form->selection.whole, trigger a menu
 * item, work the dialog by its widgets, press OK and read the result back from the element. The
 * selection has to be filled before the trigger, since the commands work on what is selected.
 * FreeClosed runs before a test looks at whether the form still holds a dialog. Messages to the
 * user are recorded in `user` and compared by their full text.
 */
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "../GeometryDialogFixture.h"
#include "dialogs/assign/CheckListView.h"
#include "dialogs/assign/TAssignElementLoadForm.h"
#include "dialogs/assign/TAssignEnergyGroupForm.h"
#include "dialogs/assign/TAssignForceGroupForm.h"
#include "dialogs/assign/TAssignJEPForm.h"
#include "dialogs/assign/TAssignMaterialForm.h"
#include "dialogs/assign/TAssignPEPForm.h"
#include "dialogs/assign/TAssignREZForm.h"
#include "dialogs/assign/TAssignSectionForm.h"
#include "dialogs/assign/TAssignVDPForm.h"
#include "dialogs/assign/TJointDataForm.h"
#include "dialogs/assign/TLineDataForm.h"
#include "dialogs/assign/TModifyStiffnessForm.h"
#include "dialogs/assign/TPanelDataForm.h"
#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "model/UnitControlCenter.h"
#include "model/inUnit.h"
#include "model/KNUnit.h"
#include "model/mUnit.h"
#include "properties/ForceGpDB.h"
#include "properties/ForceGroup.h"
#include "properties/LoadCaseFactory.h"
#include "properties/PanelElementProperties.h"
#include "properties/PanelElementPropertiesFactory.h"
#include "properties/REZ.h"
#include "properties/REZFactory.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "ui/MenuItems.h"

namespace {

// The helpers add elements straight to the shared databases and return plain pointers, so that a
// test can compare what a dialog assigned by identity. Nothing here deletes those elements.
class ElementAssignFormsTest : public GeometryDialogFixture {
 protected:
  void SetUp() override {
    GeometryDialogFixture::SetUp();
    // The x, y and z positions of the model. Line and Panel are called with points on them, while
    // Joint(6) brings in points between them.
    OpenModel({0, 4, 8}, {0, 3}, {0, 4});
  }
  // Ends at the same place share one node, because each is looked up before it is added. The two
  // lookups are arguments of one constructor call, so C++ leaves their order open: do not rely on
  // which end gets its node first.
  LineElement* Line(ElementType kind, float x1, float y1, float z1, float x2, float y2, float z2) {
    NodeDB* nodes = NodeDB::Instance();
    auto* e = new LineElement(kind, nodes->FindOrAddNodeAt(x1, y1, z1), nodes->FindOrAddNodeAt(x2, y2, z2));
    ElementDB::Instance()->AddLineElement(e);
    return e;
  }
  PanelElement* Panel(float z) {
    NodeDB* nodes = NodeDB::Instance();
    ElementDB* db = ElementDB::Instance();
    // The corners go round the 4 by 3 rectangle in order, not across it. The call's result is not
    // used; the new panel is read back as the last one in the store, so nothing may be added in
    // between.
    db->AddPanelElement(kPlaneZ, {nodes->FindOrAddNodeAt(0, 0, z), nodes->FindOrAddNodeAt(4, 0, z),
                                  nodes->FindOrAddNodeAt(4, 3, z), nodes->FindOrAddNodeAt(0, 3, z)});
    return db->panels.back();
  }
  // Joins two separate nodes one unit apart along x: Joint(6) uses (6, 0, 0) and (7, 0, 0).
  JointElement* Joint(float x) {
    NodeDB* nodes = NodeDB::Instance();
    ElementDB::Instance()->AddJointElements(
        {{nodes->FindOrAddNodeAt(x, 0, 0), nodes->FindOrAddNodeAt(x + 1, 0, 0)}});
    return ElementDB::Instance()->joints.back();
  }
  QAction* AssignItem(std::initializer_list<const char*> path) { return ItemAt(MenuOf(*form, "Assign"), path); }
  QAction* PopupItem(std::initializer_list<const char*> path) { return ItemAt(form->MainPopupMenu, path); }
  // Clicks the check box of a list item, as the user does.
  static void ClickCheckBox(CheckListView* list, int row) {
    list->show();
    QListWidgetItem* item = list->item(row);
    // Scroll before measuring: visualItemRect gives the row's place in the viewport as it is
    // scrolled now, and a row out of view could not be hit.
    list->scrollToItem(item);
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.rect = list->visualItemRect(item);
    // The style leaves room for a check box only when the option asks for one. Without this flag
    // the rectangle asked for below would not be the place of the box.
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
  }
  // Clicks five pixels inside the right edge of the row, far from the check box on the left. It
  // does not scroll, so the row must be in view already.
  static void ClickText(CheckListView* list, int row) {
    list->show();
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(rect.right() - 5, rect.center().y()));
  }
  // One entry for each row from the top; a partly checked row would count as unchecked.
  static std::vector<bool> Checks(const CheckListView* list) {
    std::vector<bool> checks;
    for (int i = 0; i < list->count(); ++i) checks.push_back(list->item(i)->checkState() == Qt::Checked);
    return checks;
  }
};

TEST_F(ElementAssignFormsTest, SectionFromTheAssignMenu) {
  LineElement* bc = Line(kBeamColumn, 0, 0, 0, 4, 0, 0);
  LineElement* damper = Line(kDamper, 0, 3, 0, 4, 3, 0);
  for (const char* t : {"S1", "S2"})
    SectionFlyweightFactory::Instance()->AddSection(new RectSectionFlyweight(t, 0.6, 0.4));
  // The space after "Element" belongs to the menu text, and the path has to carry it.
  QAction* item = AssignItem({"Assign Line Element ", "Assign Section"});
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isEnabled());
  item->trigger();
  // The item is enabled with nothing selected, yet triggering it opens no window.
  EXPECT_EQ(form->AssignSectionForm, nullptr);
  form->selection.whole.lineElements = {bc, damper};
  item->trigger();
  TAssignSectionForm* d = form->AssignSectionForm;
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle(), "Assign BeamColumn/Truss Section");
  ASSERT_EQ(d->CheckListBox1->count(), 2);
  ClickCheckBox(d->CheckListBox1, 0);
  // In this list a click on the text ticks as well, and the tick moves: row 0 was ticked by its
  // box, and afterwards only row 1 is.
  ClickText(d->CheckListBox1, 1);
  EXPECT_EQ(Checks(d->CheckListBox1), (std::vector<bool>{false, true}));
  d->BitBtn1->click();
  FreeClosed();
  EXPECT_EQ(form->AssignSectionForm, nullptr);
  // The damper was selected along with the beam-column, but only the beam-column takes the
  // section; the damper is passed over without stopping the assignment.
  EXPECT_EQ(bc->GetSection()->GetTag(), "S2");
  EXPECT_EQ(damper->GetSection(), nullptr);
  EXPECT_TRUE(form->selection.whole.lineElements.empty());
}

TEST_F(ElementAssignFormsTest, ForceGroupFromThePopupShowsTheGroup) {
  ForceGpDB::Instance()->AddGroup("G1");
  ForceGpDB::Instance()->AddGroup("G2");
  PanelElement* panel = Panel(0);
  JointElement* joint = Joint(6);
  QAction* item = PopupItem({"Assign Group", "Assign Force Group"});
  ASSERT_NE(item, nullptr);
  form->selection.whole.panelElements = {panel};
  form->selection.whole.jointElements = {joint};
  item->trigger();
  TAssignForceGroupForm* d = form->AssignForceGroupForm;
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle(), "Assign Force Group");
  // The check-box rule: one checked at most; unchecking leaves none current.
  ClickCheckBox(d->CheckListBox1, 1);
  // Row 1 was ticked just before, so this click has to move the tick from G2 to G1.
  ClickCheckBox(d->CheckListBox1, 0);
  EXPECT_EQ(Checks(d->CheckListBox1), (std::vector<bool>{true, false}));
  ClickCheckBox(d->CheckListBox1, 0);
  EXPECT_EQ(d->CheckListBox1->list.current, -1);
  // The click before took the tick off G1, so it is set once more to give OK a group to assign.
  ClickCheckBox(d->CheckListBox1, 0);
  d->BitBtn1->click();
  FreeClosed();
  AbsGroup* g1 = ForceGpDB::Instance()->FindGroup("G1");
  EXPECT_EQ(panel->GetForceGroup(), g1);
  // OK also makes the assigned group the only one shown, and it must have a colour other than
  // black to be seen by. The exact colour is left open.
  EXPECT_EQ(form->ShownGroups, std::vector<AbsGroup*>{g1});
  EXPECT_NE(g1->DisplayColor, (std::array<float, 3>{0, 0, 0}));

  // Energy groups from the Assign menu.
  form->selection.whole.panelElements = {panel};
  AssignItem({"Assign Group", "Assign Energy Group"})->trigger();
  ASSERT_NE(form->AssignEnergyGroupForm, nullptr);
  EXPECT_EQ(form->AssignEnergyGroupForm->windowTitle(), "Assign Energy Group");
}

TEST_F(ElementAssignFormsTest, PanelAndJointSetsAndMaterialWindow) {
  PanelElement* panel = Panel(0);
  std::vector<PanelElementProperties*> sets;
  for (const char* t : {"P1", "P2", "P3", "P4"}) {
    // The pointers are kept so that the set found on the panel can be compared by identity, not by
    // its tag.
    sets.push_back(new PanelElementProperties(t));
    PanelElementPropertiesFactory::Instance()->AddProperties(sets.back());
  }
  form->selection.whole.panelElements = {panel};
  PopupItem({"Edit Panel", "Assign Panel Element Properties"})->trigger();
  TAssignPEPForm* d = form->AssignPEPForm;
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle(), "Assign Panel Element Properties");
  ClickCheckBox(d->CheckListBox1, 1);
  ClickCheckBox(d->CheckListBox1, 3);
  // This list, unlike those for sections and groups, lets several rows stay ticked.
  EXPECT_EQ(Checks(d->CheckListBox1), (std::vector<bool>{false, true, false, true}));
  d->BitBtn1->click();
  FreeClosed();
  // With P2 and P4 ticked the panel ends up with P4. That is both the lower row and the later
  // click, so the test does not settle which of the two decides.
  EXPECT_EQ(panel->GetProperties(), sets[3]);

  form->selection.whole.jointElements = {Joint(6)};
  PopupItem({"Edit Joint Element", "Assign Joint Element Properties"})->trigger();
  ASSERT_NE(form->AssignJEPForm, nullptr);
  EXPECT_EQ(form->AssignJEPForm->windowTitle(), "Assign Joint Element Properties");

  // No menu opens the material window; it lists nothing.
  TAssignMaterialForm material;
  // The window is built here directly, so the test makes both calls itself before it looks at the
  // list.
  material.SelectFirstElements();
  material.FillControls();
  EXPECT_EQ(material.windowTitle(), "Assign Material");
  EXPECT_EQ(material.CheckListBox1->count(), 0);
}

TEST_F(ElementAssignFormsTest, DamperSetsOpenOnASelectedDamper) {
  QAction* item = AssignItem({"Assign Line Element ", "Edit Damper", "Assign Velocity-dependent Properties"});
  ASSERT_NE(item, nullptr);
  // Without a damper the sets could go nowhere: no window.
  item->trigger();
  EXPECT_EQ(form->AssignVDPForm, nullptr);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"No velocity-dependent properties were assigned: select the "
                                                     "dampers first (no damper selected)."});
  // Clears the notice just checked, so that the empty list expected below speaks for the second
  // trigger alone.
  user.Reset();
  form->selection.whole.lineElements = {Line(kDamper, 0, 0, 0, 4, 0, 0)};
  item->trigger();
  ASSERT_NE(form->AssignVDPForm, nullptr);
  EXPECT_TRUE(user.Notices().empty());
  EXPECT_EQ(form->AssignVDPForm->windowTitle(), "Assign Velocity-dependent Properties");
  // Close All closes the open windows.
  ASSERT_TRUE(form->CloseAllExecute());
  FreeClosed();
  EXPECT_EQ(form->AssignVDPForm, nullptr);
}

TEST_F(ElementAssignFormsTest, ElementLoadsFromTheMenu) {
  LineElement* e = Line(kBeamColumn, 0, 0, 0, 4, 0, 0);
  // The results are dropped: the calls are made so that both load cases exist before the dialog
  // fills its list.
  LoadCaseFactory::Instance()->GetLoadCase("DL");
  LoadCaseFactory::Instance()->GetLoadCase("GUI_AREA_LOAD_DL");
  // The units are set before the dialog opens; its label is expected to read "kN-m" from them.
  UnitControlCenter::Instance()->SetLengthUnit(std::make_unique<mUnit>());
  UnitControlCenter::Instance()->SetForceUnit(std::make_unique<KNUnit>());
  form->selection.whole.lineElements = {e};
  AssignItem({"Assign Line Element ", "Assign Element Load"})->trigger();
  TAssignElementLoadForm* d = form->AssignElementLoadForm;
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle(), "E1");
  // Two cases exist but one is listed: "DL" is offered, and "GUI_AREA_LOAD_DL" is held back from
  // the user.
  EXPECT_EQ(d->ComboBox2->count(), 1);
  EXPECT_EQ(d->RadioGroup2->checkedId(), 1);
  EXPECT_EQ(d->PageControl1->tabText(d->PageControl1->currentIndex()), "FEF");
  EXPECT_EQ(d->UNIFORM_LOAD_RadioGroup->checkedId(), 6);
  EXPECT_EQ(d->LabeledEdit14->text(), "1");
  EXPECT_EQ(d->LabeledEdit15->text(), "0.5");
  EXPECT_EQ(d->UnitLabel->text(), "kN-m");
  // Typing a case that the element has no load of changes no choice.
  d->PageControl1->setCurrentIndex(2);
  d->POINT_LOAD_RadioGroup->button(3)->click();
  d->ComboBox2->setEditText("DL");
  EXPECT_EQ(d->PageControl1->currentIndex(), 2);
  EXPECT_EQ(d->POINT_LOAD_RadioGroup->checkedId(), 3);
  // No point row: "Invalid Value" and what is missing; the dialog stays.
  d->BitBtn5->click();
  FreeClosed();
  ASSERT_NE(form->AssignElementLoadForm, nullptr);
  EXPECT_EQ(user.Notices(),
            std::vector<std::string>{"Invalid Value: no point load is listed; add one with \"+\"."});
  // Each page has its own OK button: BitBtn5 served the point loads on page 2, BitBtn3 serves the
  // uniform loads here. The refused attempt left the dialog open, so `d` can still be used.
  d->PageControl1->setCurrentIndex(1);
  d->UNIFORM_LOAD_RadioGroup->button(4)->click();
  QTest::keyClicks(d->LabeledEdit13, "2.5");
  d->BitBtn3->click();
  FreeClosed();
  EXPECT_EQ(form->AssignElementLoadForm, nullptr);
  // Exactly one load is stored, so the refused point load left nothing behind. Success also
  // switches on the drawing of element loads and empties the selection, which is why the element
  // is selected again below.
  ASSERT_EQ(e->ElementLoads().size(), 1u);
  EXPECT_TRUE(form->display.DisplayElementLoad);
  EXPECT_TRUE(form->selection.whole.lineElements.empty());

  // Reopened on the element: choosing the case shows the load.
  form->selection.whole.lineElements = {e};
  PopupItem({"Assign Element Load"})->trigger();
  d = form->AssignElementLoadForm;
  // Now that the element has a load under this case, choosing it brings back the page, the value
  // 2.5 and the radio button 4 as they were entered.
  d->ComboBox2->setCurrentIndex(0);
  EXPECT_EQ(d->PageControl1->currentIndex(), 1);
  EXPECT_EQ(d->LabeledEdit13->text(), "2.5");
  EXPECT_EQ(d->UNIFORM_LOAD_RadioGroup->checkedId(), 4);
  // Point rows: unique positions; a double click asks before deleting.
  d->LabeledEdit15->setText("0.5");
  d->BitBtn7->click();
  // The second press adds the same position, 0.5, again and must not make a second row.
  d->BitBtn7->click();
  EXPECT_EQ(d->ValueListEditor1->rowCount(), 1);
  // The answer is queued before the double click, because the question comes up while the click is
  // being handled.
  user.ScriptAnswers({true});
  DoubleClickCell(d->ValueListEditor1, 0, 0);
  EXPECT_EQ(user.Confirmations().back(), "Delete the load at 0.5l.");
  EXPECT_EQ(d->ValueListEditor1->rowCount(), 0);
}

// Inches with kilonewtons have no unit label. The user is told so, but the dialog opens all the
// same, with the label left blank.
TEST_F(ElementAssignFormsTest, UnitPairOutsideTheSixteen) {
  LineElement* e = Line(kBeamColumn, 0, 0, 0, 4, 0, 0);
  UnitControlCenter::Instance()->SetLengthUnit(std::make_unique<inUnit>());
  UnitControlCenter::Instance()->SetForceUnit(std::make_unique<KNUnit>());
  form->selection.whole.lineElements = {e};
  form->AssignElementLoadExecute();
  ASSERT_NE(form->AssignElementLoadForm, nullptr);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"No this Unit type"});
  EXPECT_EQ(form->AssignElementLoadForm->UnitLabel->text(), "");
}

TEST_F(ElementAssignFormsTest, EndOffsetsAndStiffness) {
  LineElement* column = Line(kBeamColumn, 0, 0, 0, 0, 3, 0);
  auto* zone = new REZ("Z", {0, 1, 0}, {0, 1, 0});
  REZFactory::Instance()->AddREZ(zone);
  form->selection.whole.lineElements = {column};
  AssignItem({"Assign Line Element ", "Edit BeamColumn", "Assign Rigid End Zone"})->trigger();
  TAssignREZForm* d = form->AssignREZForm;
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle(), "Frame End Length Offsets");
  EXPECT_TRUE(d->REZ_PageControl->isTabVisible(0));
  EXPECT_FALSE(d->REZ_PageControl->isTabVisible(1));
  // The check list lies on the page that is hidden at first, so this option has to be chosen
  // before a row can be clicked.
  d->OptionRadioGroup->button(1)->click();
  EXPECT_EQ(d->REZ_PageControl->currentIndex(), 1);
  ClickCheckBox(d->CheckListBox1, 0);
  d->BitBtn1->click();
  FreeClosed();
  EXPECT_EQ(column->GetREZ(), zone);

  // "Incorrect Input!" and the field: nothing changed; the dialog, the text
  // typed and the selection stay for the user to mend the field.
  form->selection.whole.lineElements = {column};
  PopupItem({"Edit BeamColumn", "Assign Rigid End Zone"})->trigger();
  d = form->AssignREZForm;
  d->END_I_LabeledEdit->setText("x");
  d->BitBtn1->click();
  FreeClosed();
  // Compared with `d` and not just with null: the same window must have stayed open, not a new
  // one.
  ASSERT_EQ(form->AssignREZForm, d);
  EXPECT_EQ(user.Notices(),
            std::vector<std::string>{"Incorrect Input! The End-I Offset Length \"x\" is not a number."});
  EXPECT_EQ(column->GetREZ(), zone);
  EXPECT_EQ(d->END_I_LabeledEdit->text(), "x");
  EXPECT_EQ(form->selection.whole.lineElements, std::vector<LineElement*>{column});
  // The refused OK left the window open, so the test closes it itself before going on to the next
  // dialog.
  d->close();
  FreeClosed();
  user.Reset();

  form->selection.whole.lineElements = {column};
  AssignItem({"Assign Line Element ", "Edit BeamColumn", "Modify Flexural Stiffness"})->trigger();
  TModifyStiffnessForm* s = form->ModifyStiffnessForm;
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->windowTitle(), "Modify Flexural Stiffness");
  EXPECT_EQ(s->Edits[0]->text(), "4.");
  EXPECT_EQ(s->Edits[5]->text(), "2.");
  // The quick-set button changes only the fields for now: the first goes from "4." to "3", while
  // the column keeps its 4 until an OK is accepted.
  s->FastSetButtons[1]->click();
  EXPECT_EQ(s->Edits[0]->text(), "3");
  s->Edits[3]->clear();
  QTest::keyClicks(s->Edits[3], "z");
  user.Reset();
  s->BitBtn1->click();
  FreeClosed();
  ASSERT_NE(form->ModifyStiffnessForm, nullptr);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"The KYii \"z\" is not a number."});
  // The first field already reads 3 and is valid, yet the column still has 4: one bad field keeps
  // back all the values, so no half-changed element results.
  EXPECT_EQ(column->KZii, 4);
  // keyClicks types into what is there, so without clearing, the "z" would remain in the text.
  s->Edits[3]->clear();
  QTest::keyClicks(s->Edits[3], "1.5");
  s->BitBtn1->click();
  FreeClosed();
  EXPECT_EQ(form->ModifyStiffnessForm, nullptr);
  EXPECT_EQ(column->KZii, 3);
  EXPECT_EQ(column->KZjj, 0);
  // 1.5 has an exact binary form, so comparing for equality holds.
  EXPECT_EQ(column->KYii, 1.5f);
  // OK neither deselects nor repaints.
  EXPECT_EQ(form->selection.whole.lineElements, std::vector<LineElement*>{column});
}

TEST_F(ElementAssignFormsTest, ViewersFromShowDetails) {
  LineElement* a = Line(kBeamColumn, 0, 0, 0, 0, 3, 0);
  LineElement* b = Line(kTruss, 4, 0, 0, 4, 3, 0);
  form->selection.whole.lineElements = {a, b};
  QAction* item = PopupItem({"Show Details", "Show BeamColumn/Truss/Damper/Bilinear Damper Data"});
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isEnabled());
  item->trigger();
  // Two elements are selected, and the form's pointer ends on the viewer of the last one, the
  // truss E2.
  TLineDataForm* last = form->LineDataForm;
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->windowTitle(), "Truss : E2");
  EXPECT_EQ(last->pages.TypeEdit->text(), "TRUSS");
  EXPECT_EQ(last->pages.StringGrid1->item(0, 1)->text(), "3.");
  EXPECT_EQ(last->pages.StringGrid2->rowCount(), 5);

  // Each viewer command reads the list of its own element kind, so the joint goes into
  // jointElements and the panel below into panelElements.
  form->selection.whole.jointElements = {Joint(6)};
  PopupItem({"Show Details", "Show Joint Data"})->trigger();
  ASSERT_NE(form->JointDataForm, nullptr);
  // The title is put together from the joint's own name, so the test does not depend on how joints
  // are numbered.
  EXPECT_EQ(form->JointDataForm->windowTitle(), "Joint : " + QString::fromStdString(
                                                                  form->selection.whole.jointElements[0]->Name()));
  EXPECT_EQ(form->JointDataForm->pages.StringGrid1->item(0, 1)->text(), "0");
  form->selection.whole.panelElements = {Panel(4)};
  PopupItem({"Show Details", "Show Panel Data"})->trigger();
  ASSERT_NE(form->PanelDataForm, nullptr);
  EXPECT_EQ(form->PanelDataForm->pages.StringGrid1->rowCount(), 16);
  // Nothing was assigned to this panel, and the viewer says so in words instead of leaving the
  // cell blank.
  EXPECT_EQ(form->PanelDataForm->pages.StringGrid2->item(0, 1)->text(), "UNDEFINED!");
}

}  // namespace
