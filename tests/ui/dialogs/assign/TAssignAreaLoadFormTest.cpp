#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "../GeometryDialogFixture.h"
#include "dialogs/assign/TAreaDataForm.h"
#include "dialogs/assign/TAssignAreaLoadForm.h"
#include "editing/AreaLoadAssignment.h"
#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/NodeDB.h"
#include "properties/LoadCaseFactory.h"
#include "support/LoadedAreaFloor.h"
#include "ui/MenuItems.h"

namespace {

// The loaded floor: one AREA A_1 of 6 x 4 at Y = 3 with 2 in DL, framed by
// four beams.
class AreaWindowsTest : public GeometryDialogFixture {
 protected:
  void SetUp() override {
    GeometryDialogFixture::SetUp();
    OpenModel({0, 6}, {0, 3}, {0, 4});
    floor = LoadedAreaFloor::Build();
  }
  LoadedAreaFloor floor;
};

TEST_F(AreaWindowsTest, AreaLoadDialogReplacesAndDistributes) {
  QAction* item = ItemAt(form->MainPopupMenu, {"Assign Area Load"});
  ASSERT_EQ(item, form->AssignAreaLoad);
  ASSERT_TRUE(item->isEnabled());
  form->selection.whole.areas = {floor.area};
  item->trigger();
  TAssignAreaLoadForm* d = form->AssignAreaLoadForm;
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->windowTitle(), "Uniform surface loads");
  EXPECT_EQ(d->RadioGroup1->checkedId(), 1);
  EXPECT_EQ(d->ComboBox1->currentText(), "");
  ASSERT_EQ(d->ComboBox1->count(), 1);
  EXPECT_EQ(d->ComboBox1->itemText(0), "DL");

  // No case: the dialog stays.
  QTest::keyClicks(d->LabeledEdit1, "3");
  d->BitBtn1->click();
  FreeClosed();
  ASSERT_NE(form->AssignAreaLoadForm, nullptr);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Please select a load case."});

  d->ComboBox1->setEditText(QStringLiteral("DL"));
  d->BitBtn1->click();
  FreeClosed();
  EXPECT_EQ(form->AssignAreaLoadForm, nullptr);
  EXPECT_EQ(floor.area->loads.at("DL"), 3.0f);
  EXPECT_TRUE(form->display.DisplayLoadTag);
  EXPECT_TRUE(form->selection.whole.areas.empty());
  // 3 x 24 / 20 on each beam.
  for (const LineElement* beam : floor.beams) EXPECT_NEAR(UniformLoadOf(beam, "GUI_AREA_LOAD_DL"), 3.6, 1e-5);
}

// A load whose total over the area is beyond a float would be spread as
// an infinity, which a save would write as "inf": the dialog refuses it,
// changes nothing and stays; a load the area can carry is taken.
TEST_F(AreaWindowsTest, AreaLoadDialogRefusesALoadWhoseTotalIsBeyondAFloat) {
  form->selection.whole.areas = {floor.area};
  ItemAt(form->MainPopupMenu, {"Assign Area Load"})->trigger();
  TAssignAreaLoadForm* d = form->AssignAreaLoadForm;
  ASSERT_NE(d, nullptr);
  d->ComboBox1->setEditText(QStringLiteral("DL"));
  // 1e38 on 24 square units is 2.4e39.
  QTest::keyClicks(d->LabeledEdit1, "1e38");
  d->BitBtn1->click();
  FreeClosed();
  ASSERT_EQ(form->AssignAreaLoadForm, d);
  EXPECT_EQ(user.Notices(),
            std::vector<std::string>{"The load is too large for the area A_1: its total over the area is beyond the "
                                     "numbers a project keeps. Nothing was changed."});
  EXPECT_EQ(floor.area->loads.at("DL"), 2.0f);

  // 1e37 is 2.4e38 over the area: taken, and spread as 1.2e37 on each beam.
  d->LabeledEdit1->clear();
  QTest::keyClicks(d->LabeledEdit1, "1e37");
  d->BitBtn1->click();
  FreeClosed();
  EXPECT_EQ(form->AssignAreaLoadForm, nullptr);
  EXPECT_EQ(floor.area->loads.at("DL"), 1e37f);
  for (const LineElement* beam : floor.beams) EXPECT_NEAR(UniformLoadOf(beam, "GUI_AREA_LOAD_DL") / 1.2e37, 1.0, 1e-5);

  // Adding 1e37 more would make 4.8e38: refused.
  user.Reset();
  form->selection.whole.areas = {floor.area};
  ItemAt(form->MainPopupMenu, {"Assign Area Load"})->trigger();
  d = form->AssignAreaLoadForm;
  ASSERT_NE(d, nullptr);
  d->ComboBox1->setEditText(QStringLiteral("DL"));
  d->RadioGroup1->button(static_cast<int>(AreaLoadOption::kAdd))->setChecked(true);
  QTest::keyClicks(d->LabeledEdit1, "1e37");
  d->BitBtn1->click();
  FreeClosed();
  EXPECT_EQ(form->AssignAreaLoadForm, d);
  EXPECT_EQ(user.Notices().size(), 1u);
  EXPECT_EQ(floor.area->loads.at("DL"), 1e37f);
}

TEST_F(AreaWindowsTest, AreaViewerShowsTheFirstSelectedArea) {
  QAction* item = ItemAt(form->MainPopupMenu, {"Show Details", "Show Area Data"});
  ASSERT_EQ(item, form->ShowAreaData1);
  form->selection.whole.areas = {floor.area};
  floor.area->SetLoad(LoadCaseFactory::Instance()->GetLoadCase("LL"), 1.5f);
  item->trigger();
  TAreaDataForm* v = form->AreaDataForm;
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->windowTitle(), "Area : A_1");
  EXPECT_EQ(v->LabeledEdit1->text(), "A_1");
  EXPECT_EQ(v->PageControl1->currentIndex(), 1);
  EXPECT_EQ(v->PageControl1->tabText(1), "Loads");
  ASSERT_EQ(v->StringGrid1->rowCount(), 20);
  EXPECT_EQ(v->StringGrid1->item(0, 0)->text(), "[1] Area");
  EXPECT_EQ(v->StringGrid1->item(0, 1)->text(), "24.");
  EXPECT_EQ(v->StringGrid1->item(3, 1)->text(), "2.");
  ASSERT_EQ(v->StringGrid3->rowCount(), 3);
  EXPECT_EQ(v->StringGrid3->item(0, 0)->text(), "Load Case");
  EXPECT_EQ(v->StringGrid3->item(1, 0)->text(), "DL");
  EXPECT_EQ(v->StringGrid3->item(2, 1)->text(), "1.5");
}

TEST_F(AreaWindowsTest, BothWindowsCloseOnModelReset) {
  form->selection.whole.areas = {floor.area};
  form->ShowAreaDataClick();
  form->AssignAreaLoadExecute();
  ASSERT_NE(form->AreaDataForm, nullptr);
  ASSERT_NE(form->AssignAreaLoadForm, nullptr);
  emit form->ModelReset();
  FreeClosed();
  EXPECT_EQ(form->AreaDataForm, nullptr);
  EXPECT_EQ(form->AssignAreaLoadForm, nullptr);
}

// Without an AREA selected the pop-up item says why and opens nothing; a
// window whose AREAs were deleted since it opened says so at OK, creates no
// case and changes nothing.
TEST_F(AreaWindowsTest, AreaLoadWithoutAreasSaysWhy) {
  ItemAt(form->MainPopupMenu, {"Assign Area Load"})->trigger();
  EXPECT_EQ(form->AssignAreaLoadForm, nullptr);
  EXPECT_EQ(user.Notices(),
            std::vector<std::string>{"No area load was assigned: select the AREAs first (no AREA selected)."});

  user.Reset();
  form->selection.whole.areas = {floor.area};
  ItemAt(form->MainPopupMenu, {"Assign Area Load"})->trigger();
  TAssignAreaLoadForm* d = form->AssignAreaLoadForm;
  ASSERT_NE(d, nullptr);
  ElementDB::Instance()->DeleteAreas({floor.area});
  d->ComboBox1->setEditText(QStringLiteral("NEW"));
  QTest::keyClicks(d->LabeledEdit1, "3");
  EXPECT_FALSE(d->BitBtn1Click());
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"No area load was assigned: the AREAs it was to go to are no "
                                                     "longer in the model."});
  EXPECT_FALSE(LoadCaseFactory::Instance()->HasLoadCase("NEW"));
  EXPECT_EQ(form->AssignAreaLoadForm, d);
}

}  // namespace
