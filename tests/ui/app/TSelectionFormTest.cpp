// The search window with real widgets over a main window and a small frame:
// X 0, 6, 12; Z 0, 8; Y 0, 3, 6.
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/NameChooser.h"
#include "app/TSelectionForm.h"
#include "editing/QuickModel.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/NodeDB.h"
#include "properties/EnergyGpDB.h"
#include "properties/ForceGpDB.h"
#include "ui/MainFormFixture.h"

namespace {

// Each test gets a fresh main window, the small frame and one constraint, D1, and then works
// through the search window's own widgets. Bars, edits, choosers and tick boxes feed the two box
// ranges in GridDB, the two search options on the main window and the chosen names. OK turns these
// into form->selection and hides the window. GridDB, NodeDB, ElementDB and the other stores are
// singletons, so a test changes the same model the window reads. A model change shows in the lists
// only after a refresh.
class TSelectionFormTest : public MainFormFixture {
 protected:
  void SetUp() override {
    // Must come first: the fixture provides the form used below.
    MainFormFixture::SetUp();
    GridDB* grid = GridDB::Instance();
    // Two bays of 6 and one of 8. With the three levels of the story grid this gives 3 * 2 * 3 =
    // 18 nodes, the count the tests below rely on.
    grid->SetXZGrid(2, 6, 1, 8);
    grid->SetStoryGrid(2, 3, 3);
    QuickModelGeneration();
    ConstraintDB::Instance()->CreateConstraint("D1");
    form->New1Click();
    // A plain pointer to the window the form holds at this moment. It dangles once the form
    // replaces its search window, so a test that does that must not use it afterwards.
    search = form->SelectionForm;
    // A fatal failure here makes GoogleTest skip the test body, so the tests use the pointer
    // without checking it.
    ASSERT_NE(search, nullptr);
  }

  static QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
  }
  static QStringList Items(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
  }
  // Hidden tabs stay in the widget and keep their index. Positions in this list therefore differ
  // from the values currentIndex() gives.
  static QStringList VisibleTabs(const QTabWidget* pages) {
    QStringList tabs;
    for (int i = 0; i < pages->count(); ++i)
      if (pages->isTabVisible(i)) tabs << pages->tabText(i);
    return tabs;
  }

  TSelectionForm* search = nullptr;
};

}  // namespace

TEST_F(TSelectionFormTest, NewModelMakesItHiddenWithItsStartState) {
  EXPECT_FALSE(search->isVisible());
  EXPECT_EQ(search->MainForm, form.get());
  EXPECT_EQ(search->windowTitle(), "Search");
  EXPECT_TRUE(search->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(search->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(search->SelectElementRadioGroup->checkedId(), 0);
  EXPECT_EQ(search->SelectNodeRadioGroup->checkedId(), 0);
  EXPECT_EQ(search->Eleme_Group_RadioGroup->checkedId(), 0);
  EXPECT_EQ(search->ConstraintRadioGroup->checkedId(), 0);
  EXPECT_TRUE(search->E_Position_CheckBox->isChecked());
  EXPECT_TRUE(search->N_Position_CheckBox->isChecked());
  for (QCheckBox* b : {search->E_Type_CheckBox, search->E_Group_CheckBox, search->E_Tag_CheckBox,
                       search->E_Load_CheckBox, search->N_Type_CheckBox, search->N_Tag_CheckBox,
                       search->Constraint_CheckBox, search->Mass_CheckBox, search->N_Load_CheckBox,
                       search->AREA_CheckBox})
    EXPECT_FALSE(b->isChecked()) << b->text().toStdString();
  // The kinds start ticked although the type criteria E_Type and N_Type above start unticked.
  for (QCheckBox* b : {search->BeamColumnElem_CheckBox, search->TrussElem_CheckBox, search->DamperElem_CheckBox,
                       search->PanelElem_CheckBox, search->JointElem_CheckBox, search->Beam_CheckBox,
                       search->Column_CheckBox, search->Brace_CheckBox, search->PrimeNode_CheckBox,
                       search->SecondaryNode_CheckBox})
    EXPECT_TRUE(b->isChecked()) << b->text().toStdString();
  EXPECT_EQ(search->SecondaryNode_CheckBox->text(), "Secondary Node ");
  EXPECT_EQ(VisibleTabs(search->PageControl1), QStringList{"Coordinate"});
  EXPECT_EQ(VisibleTabs(search->PageControl2), QStringList{"Coordinate"});
  // Edits show whole numbers with a trailing point and no zeros after it, so 12 reads "12.".
  EXPECT_EQ(search->X_min->text(), "0.");
  EXPECT_EQ(search->X_max->text(), "12.");
  EXPECT_EQ(search->NY_max->text(), "6.");
  EXPECT_EQ(search->Z_max->text(), "8.");
  EXPECT_EQ(search->XminTrackBar->value(), 0);
  // Bars run from 0 to 250 whatever the grid's size; the two ends stand for the grid's extents in
  // that direction.
  EXPECT_EQ(search->ZmaxTrackBar->value(), 250);
  EXPECT_EQ(search->NYmaxTrackBar->maximum(), 250);
  // Making the window leaves both options at "None".
  EXPECT_EQ(form->ElementSearchOption, 2);
  EXPECT_EQ(form->NodeSearchOption, 2);
}

TEST_F(TSelectionFormTest, SearchCommandShowsAndRefreshesTheWindow) {
  QAction* menuItem = nullptr;
  QAction* toolButton = nullptr;
  for (QAction* a : form->findChildren<QAction*>()) {
    // Menu item and tool button are separate actions, told apart only by their text.
    if (a->text() == "Search") menuItem = a;
    if (a->text() == "Search and Select") toolButton = a;
  }
  ASSERT_TRUE(menuItem && toolButton);
  EXPECT_TRUE(menuItem->isEnabled());
  EXPECT_TRUE(toolButton->isEnabled());
  EXPECT_EQ(menuItem->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));

  // Shown twice, the constraint offer still lists D1 once.
  menuItem->trigger();
  toolButton->trigger();
  EXPECT_TRUE(search->isVisible());
  EXPECT_EQ(Items(search->ConstraintChooser->Combo), QStringList{"D1"});
  // The expected count is read from the database rather than written out, and cast because count()
  // is an int while size() is unsigned.
  EXPECT_EQ(search->ElemTagChooser->Combo->count(), static_cast<int>(ElementDB::Instance()->GetElementNames().size()));
  EXPECT_EQ(search->NodeTagChooser->Combo->count(), 18);
  // Showing hands both options to the main window, so the views draw the boxes.
  EXPECT_EQ(form->ElementSearchOption, 0);
  EXPECT_EQ(form->NodeSearchOption, 0);
  // The option reaches the main window at the click itself, without waiting for OK.
  search->SelectNodeRadioGroup->button(1)->click();
  EXPECT_EQ(form->NodeSearchOption, 1);
}

TEST_F(TSelectionFormTest, TagsAddedWhileTheWindowIsHiddenAreOfferedWhenItIsShownAgain) {
  QAction* search_ = nullptr;
  for (QAction* a : form->findChildren<QAction*>())
    if (a->text() == "Search") search_ = a;
  ASSERT_TRUE(search_);
  search_->trigger();
  EXPECT_EQ(search->NodeTagChooser->Combo->count(), 18);
  search->BitBtn1->click();
  ASSERT_FALSE(search->isVisible());

  // The model changes while the window is hidden, and the window is
  // refreshed hidden (as a new plane or a dialog does through the main
  // window) before the user shows it again.
  NodeDB::Instance()->AddNode(0, 100, 0);
  // This refresh runs while the window is hidden, and its result must survive until the next
  // showing: 18 nodes and the one added make 19.
  search->RefreshLists();
  search_->trigger();
  ASSERT_TRUE(search->isVisible());
  EXPECT_EQ(search->NodeTagChooser->Combo->count(), 19);
  EXPECT_EQ(search->ElemTagChooser->Combo->count(), static_cast<int>(ElementDB::Instance()->GetElementNames().size()));
  // Shown by other means than the command, it still offers the tags.
  search->hide();
  NodeDB::Instance()->AddNode(0, 200, 0);
  // No command runs before show() this time, so the twentieth tag can't come from the command's
  // own refresh.
  search->RefreshLists();
  search->show();
  EXPECT_EQ(search->NodeTagChooser->Combo->count(), 20);
}

TEST_F(TSelectionFormTest, OkSearchesReplacesTheSelectionAndHides) {
  form->SearchAndSelectClick();
  LineElement* beam = ElementDB::Instance()->beams.front();
  // Set by hand so that the check below can tell whether the search clears node pairs along with
  // the rest.
  form->selection.nodePairs = {{beam->GetNodeI(), beam->GetNodeJ()}};
  search->BitBtn1->click();
  // With position as the only ticked criterion and the box at the full extents, the search finds
  // the whole model.
  EXPECT_EQ(form->selection.whole.lineElements.size(), ElementDB::Instance()->GetLineElements().size());
  EXPECT_EQ(form->selection.whole.nodes.size(), 18u);
  EXPECT_FALSE(search->isVisible());
  EXPECT_EQ(form->ElementSearchOption, 2);
  EXPECT_EQ(form->NodeSearchOption, 2);
  EXPECT_EQ(form->StatusText(0).toStdString(), form->selection.Summary());
  EXPECT_EQ(form->selection.nodePairs.size(), 1u);  // the pairs are not the search's

  // Both "None": the selection is emptied.
  form->SearchAndSelectClick();
  // Button 2 is "None", the same value the options hold while the window is hidden.
  search->SelectElementRadioGroup->button(2)->click();
  search->SelectNodeRadioGroup->button(2)->click();
  search->BitBtn1->click();
  EXPECT_TRUE(form->selection.whole.Empty());
  EXPECT_TRUE(form->selection.inPlane.Empty());
  EXPECT_FALSE(search->isVisible());
  EXPECT_EQ(form->ElementSearchOption, 2);
  EXPECT_EQ(form->NodeSearchOption, 2);
  EXPECT_EQ(form->StatusText(0), "");
}

TEST_F(TSelectionFormTest, TrackBarsMoveTheBoxAndDragTheOtherEnd) {
  GridDB* grid = GridDB::Instance();
  form->SearchAndSelectClick();
  // A bar position is a share of the extent: 100 / 250 * 12 = 4.8.
  search->XminTrackBar->setValue(100);
  EXPECT_EQ(search->X_min->text(), "4.8");
  EXPECT_EQ(grid->elementSelectionRange[0], 4.8f);
  EXPECT_EQ(grid->nodeSelectionRange[0], 0.0f);  // the node box is the other side's

  search->XmaxTrackBar->setValue(150);
  EXPECT_EQ(search->X_max->text(), "7.2");
  // The max bar stands at 150, so moving the min bar to 200 pushes it along. Both ends then read
  // 200 / 250 * 12 = 9.6, and the box shrinks to one plane instead of turning inside out.
  search->XminTrackBar->setValue(200);
  EXPECT_EQ(search->XminTrackBar->value(), 200);
  EXPECT_EQ(search->XmaxTrackBar->value(), 200);
  EXPECT_EQ(search->X_min->text(), "9.6");
  EXPECT_EQ(search->X_max->text(), "9.6");
  EXPECT_EQ(grid->elementSelectionRange[0], 9.6f);
  EXPECT_EQ(grid->elementSelectionRange[1], 9.6f);

  // A max bar below the min drags the min bar down.
  search->NZmaxTrackBar->setValue(0);
  search->NZminTrackBar->setValue(0);  // already there: nothing runs
  // 125 / 250 * 8 = 4. Index 5 of a range is the Z maximum, as 0 and 1 are the X minimum and
  // maximum.
  search->NZmaxTrackBar->setValue(125);
  EXPECT_EQ(search->NZ_max->text(), "4.");
  EXPECT_EQ(grid->nodeSelectionRange[5], 4.0f);
  EXPECT_TRUE(user.Notices().empty());

  // A refresh (a grid edit, a new showing) puts bars, edits and both boxes
  // back to the extents.
  grid->SetXZGrid(3, 6, 1, 8);
  form->SearchAndSelectClick();
  EXPECT_EQ(search->XminTrackBar->value(), 0);
  EXPECT_EQ(search->XmaxTrackBar->value(), 250);
  EXPECT_EQ(search->X_max->text(), "18.");
  EXPECT_EQ(grid->elementSelectionRange[0], 0.0f);
  EXPECT_EQ(grid->elementSelectionRange[1], 18.0f);
  EXPECT_EQ(grid->nodeSelectionRange[5], 8.0f);
}

TEST_F(TSelectionFormTest, ADirectionWithoutGridLinesDisablesItsBars) {
  // Only Z loses its lines. Its bars go dead on both the element and the node side, and its
  // extents fall to 0, while X keeps working.
  GridDB::Instance()->gridLines[kPlaneZ].clear();
  search->RefreshLists();
  EXPECT_FALSE(search->ZminTrackBar->isEnabled());
  EXPECT_FALSE(search->NZmaxTrackBar->isEnabled());
  EXPECT_TRUE(search->XmaxTrackBar->isEnabled());
  EXPECT_EQ(search->Z_min->text(), "0.");
  EXPECT_EQ(search->Z_max->text(), "0.");
  EXPECT_EQ(GridDB::Instance()->elementSelectionRange[5], 0.0f);
}

TEST_F(TSelectionFormTest, ChoosersKeepOneSortedCopyAndIgnoreEmptyText) {
  NameChooser* tags = search->NodeTagChooser;
  // The order is that of text, not of numbers: "N10" comes before "N3" because '1' sorts before
  // '3'. The second "N3" and the empty entry add nothing.
  for (const char* typed : {"N3", "", "N10", "N3", "A"}) {
    tags->Combo->setCurrentText(typed);
    tags->AddButton->click();
  }
  EXPECT_EQ(Items(tags->List), (QStringList{"A", "N10", "N3"}));
  // Removing with empty text must leave the list alone; only the removal of "N10" after it takes a
  // name out.
  tags->Combo->setCurrentText("");
  tags->RemoveButton->click();
  tags->Combo->setCurrentText("N10");
  tags->RemoveButton->click();
  EXPECT_EQ(Items(tags->List), (QStringList{"A", "N3"}));
  // A double click on a chosen name puts it into the combo box.
  tags->List->setCurrentRow(1);
  tags->ListDblClick();
  EXPECT_EQ(tags->Combo->currentText(), "N3");
  // Refreshing keeps the chosen names, but the group list follows the group kind.
  search->GroupChooser->Combo->setCurrentText("G1");
  search->GroupChooser->AddButton->click();
  search->RefreshLists();
  EXPECT_EQ(Items(tags->List), (QStringList{"A", "N3"}));
  EXPECT_EQ(search->GroupChooser->List->count(), 0);
  EXPECT_TRUE(search->GroupChooser->Chosen().empty());
  EnergyGpDB::Instance()->AddGroup("EG");
  // Chosen again because the refresh emptied the list. Otherwise the check after the change of
  // kind would pass without the change doing anything.
  search->GroupChooser->Combo->setCurrentText("G1");
  search->GroupChooser->AddButton->click();
  // Changing the group kind drops the chosen names and fills the offer from the energy groups,
  // where "EG" was just added.
  search->Eleme_Group_RadioGroup->button(1)->click();
  EXPECT_TRUE(search->GroupChooser->Chosen().empty());
  EXPECT_EQ(Items(search->GroupChooser->Combo), QStringList{"EG"});
}

TEST_F(TSelectionFormTest, TickingACriterionShowsAndOpensItsPage) {
  search->N_Tag_CheckBox->click();
  EXPECT_EQ(VisibleTabs(search->PageControl2), (QStringList{"Coordinate", "Tag"}));
  // "Tag" is the second visible tab but has index 3, since the hidden pages before it still count.
  EXPECT_EQ(search->PageControl2->currentIndex(), 3);
  search->E_Group_CheckBox->click();
  // This box starts ticked, so the click unticks it and takes the "Coordinate" page away.
  search->E_Position_CheckBox->click();
  EXPECT_EQ(VisibleTabs(search->PageControl1), QStringList{"Group"});
  EXPECT_EQ(search->PageControl1->currentIndex(), 2);
  // The mass criterion has no page of its own, so the visible tabs stay as they were.
  search->Mass_CheckBox->click();
  EXPECT_EQ(VisibleTabs(search->PageControl2), (QStringList{"Coordinate", "Tag"}));
}

TEST_F(TSelectionFormTest, ABoxEditThatIsNotANumberStopsOkBeforeAnythingChanges) {
  form->SearchAndSelectClick();
  LineElement* beam = ElementDB::Instance()->beams.front();
  form->selection.whole.lineElements = {beam};
  // Moves the box off the extents, to 50 / 250 * 12 = 2.4, so that a reset to the full grid would
  // show up in the comparison below.
  form->SelectionForm->XminTrackBar->setValue(50);
  const auto box = GridDB::Instance()->elementSelectionRange;
  // The text is set without touching the bar, so the bad value exists only in the edit until OK
  // reads it.
  search->X_min->setText("abc");
  search->BitBtn1Click();
  ASSERT_EQ(user.Notices().size(), 1u);
  EXPECT_EQ(user.Notices()[0], "'abc' is not a valid floating point value");
  EXPECT_EQ(search->focusWidget(), search->X_min);
  EXPECT_EQ(form->selection.whole.lineElements, std::vector<LineElement*>{beam});
  EXPECT_TRUE(search->isVisible());
  EXPECT_EQ(form->ElementSearchOption, 0);
  EXPECT_EQ(GridDB::Instance()->elementSelectionRange, box);

  // A side whose search does not run is not read.
  search->SelectElementRadioGroup->button(2)->click();
  search->BitBtn1Click();
  EXPECT_EQ(user.Notices().size(), 1u);
  EXPECT_FALSE(search->isVisible());
}

TEST_F(TSelectionFormTest, ANewModelReplacesTheWindow) {
  // A QPointer turns null when its object is destroyed, which makes the deletion visible without
  // touching freed memory.
  QPointer<TSelectionForm> old = search;
  form->RenewSearchWindow();
  // No event loop runs in the test, so deletions put off with deleteLater() must be delivered by
  // hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(old.isNull());
  ASSERT_NE(form->SelectionForm, nullptr);
  EXPECT_FALSE(form->SelectionForm->isVisible());
  EXPECT_EQ(form->SelectionForm->MainForm, form.get());
  // The old window must be gone from the form's children too, not merely replaced in the
  // SelectionForm pointer.
  EXPECT_EQ(form->findChildren<TSelectionForm*>().size(), 1);
}

TEST_F(TSelectionFormTest, MergingAPickRepaintsWithTheSummary) {
  LineElement* beam = ElementDB::Instance()->beams.front();
  Selection::PickedNames picked;
  picked.lineElements = {{1, beam->Name()}};
  form->MergePickedSelection(picked, true);
  EXPECT_EQ(form->selection.whole.lineElements, std::vector<LineElement*>{beam});
  EXPECT_EQ(form->StatusText(0), "1 BeamColumn selected");
  // Merging the same pick again takes the element back out, so the summary becomes empty.
  form->MergePickedSelection(picked, true);
  EXPECT_EQ(form->StatusText(0), "");
}
