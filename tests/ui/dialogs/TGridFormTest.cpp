/*
 * Exercises the dialog that defines the building grid, from its start texts to the grid lines,
 * views and elements that OK produces. The fixture builds the dialog itself, connects it to the
 * main window and empties GridDB. Most tests set field texts and call the OK handler, whose result
 * tells whether the input was accepted. A refused OK must leave GridDB empty and give a notice
 * that names the field, while a change of units works at once without OK.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "dialogs/TGridForm.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/NodeDB.h"
#include "model/UnitControlCenter.h"
#include "ui/MainFormFixture.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

namespace {

class TGridFormTest : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    grid = new TGridForm(form.get());
    // OK opens its plane and 3D views on this main window, so the link must be set before any test
    // calls the handler.
    grid->MainForm = form.get();
    // Refusal tests rely on IsEmpty, which means something only if no earlier grid is left over.
    GridDB::Instance()->Clear();
  }
  TGridForm* grid = nullptr;
};

}  // namespace

TEST_F(TGridFormTest, CaptionAndStartTexts) {
  EXPECT_EQ(grid->windowTitle(), "Building Plan Grid System & Story Data Definition");
  EXPECT_EQ(grid->XBaysEdit->text(), "6");
  EXPECT_EQ(grid->XSpacingEdit->text(), "6");
  EXPECT_EQ(grid->ZBaysEdit->text(), "3");
  EXPECT_EQ(grid->ZSpacingEdit->text(), "13");
  EXPECT_EQ(grid->StoryNumberEdit->text(), "8");
  EXPECT_EQ(grid->GeneralStoryHeightEdit->text(), "3.8");
  EXPECT_EQ(grid->BottomStoryHeightEdit->text(), "5");
  EXPECT_TRUE(grid->GridOnlyCheckBox->isChecked());
  EXPECT_EQ(grid->ComboBox1->currentText(), "kgf-m");
  EXPECT_EQ(grid->ComboBox1->count(), 16);
  EXPECT_TRUE(grid->windowFlags() & Qt::WindowStaysOnTopHint);
  // Closing destroys the dialog, so the grid pointer must not be used after a close.
  EXPECT_TRUE(grid->testAttribute(Qt::WA_DeleteOnClose));
}

// The fields keep every text as typed, a number on its way among them; OK
// reads them.
TEST_F(TGridFormTest, EveryFieldKeepsItsTextAsTypedKeyByKey) {
  grid->show();
  for (QLineEdit* edit : {grid->XBaysEdit, grid->ZBaysEdit, grid->XSpacingEdit, grid->ZSpacingEdit,
                          grid->GeneralStoryHeightEdit, grid->BottomStoryHeightEdit, grid->StoryNumberEdit}) {
    // The list mixes texts that a numeric validator would block with ones that are incomplete
    // halfway, such as "2.5e" on the way to "2.5e-3". Typing key by key would reveal a filter that
    // acts on such a prefix.
    for (const char* typed : {"-2", "abc", "0", "10.7", "2.5e-3", "1,5", "."}) {
      edit->clear();
      QTest::keyClicks(edit, typed);
      EXPECT_EQ(edit->text().toStdString(), typed);
    }
  }
}

TEST_F(TGridFormTest, StartValuesWithGridOnlyGiveTheGridAndBothViews) {
  ASSERT_TRUE(grid->BitBtn2Click());
  GridDB* g = GridDB::Instance();
  // Lines are one more than bays or stories: 6 bays give 7, 3 give 4, and 8 stories give 9 levels
  // including the base.
  EXPECT_EQ(g->Lines(kPlaneX).size(), 7u);
  EXPECT_EQ(g->Lines(kPlaneZ).size(), 4u);
  ASSERT_EQ(g->Lines(kPlaneStory).size(), 9u);
  EXPECT_FLOAT_EQ(g->Lines(kPlaneStory)[1], 5.0f);
  // The first story is 5 high and the other seven 3.8 each: 5 + 7 * 3.8 = 31.6.
  EXPECT_FLOAT_EQ(g->Lines(kPlaneStory)[8], 31.6f);
  // The grid-only box is checked from the start, so no nodes are generated.
  EXPECT_TRUE(NodeDB::Instance()->IsEmpty());
  EXPECT_TRUE(form->PlaneView && form->View3D);
  EXPECT_FALSE(form->session.projectClosed);
}

TEST_F(TGridFormTest, CountsOfAThousandAreRefused) {
  struct Case {
    QLineEdit* edit;
    const char* message;
  } cases[] = {
      {grid->StoryNumberEdit, "The Sotry Number  must be less than 1000."},
      {grid->XBaysEdit, "Bays in X Dir. must be less than 1000."},
      {grid->ZBaysEdit, "Bays in Z Dir. must be less than 1000."},
  };
  for (const Case& c : cases) {
    user.Reset();
    c.edit->setText("1000");
    EXPECT_FALSE(grid->BitBtn2Click());
    EXPECT_EQ(user.Notices(), std::vector<std::string>{c.message});
    EXPECT_TRUE(GridDB::Instance()->IsEmpty());
    // A valid count goes back in, so that the next round is refused for its own field and not for
    // this one.
    c.edit->setText("2");
  }
  // 999 is the largest count accepted; with the base level it gives 1000 story lines.
  grid->StoryNumberEdit->setText("999");
  grid->GridOnlyCheckBox->setChecked(true);
  EXPECT_TRUE(grid->BitBtn2Click());
  EXPECT_EQ(GridDB::Instance()->Lines(kPlaneStory).size(), 1000u);
}

TEST_F(TGridFormTest, ZeroSpacingsHeightsAndStoryNumbersBelowOneAreRefusedNamingTheField) {
  struct Case {
    QLineEdit* edit;
    const char* text;
    const char* field;
  } cases[] = {
      {grid->XSpacingEdit, "0", "Spacing in X Direction"},
      {grid->ZSpacingEdit, "0", "Spacing in Z Direction"},
      {grid->GeneralStoryHeightEdit, "0", "General Story Height"},
      {grid->BottomStoryHeightEdit, "0", "Bottom Story Height"},
      {grid->StoryNumberEdit, "0", "Story Number"},
      {grid->StoryNumberEdit, "-3", "Story Number"},
  };
  for (const Case& c : cases) {
    // The old text is put back at the end of the round, which keeps all the other fields valid
    // while one is tested.
    const QString old = c.edit->text();
    user.Reset();
    c.edit->setText(c.text);
    EXPECT_FALSE(grid->BitBtn2Click()) << c.field;
    ASSERT_EQ(user.Notices().size(), 1u) << c.field;
    // Just the field name is searched for, so the rest of the sentence may differ from case to
    // case.
    EXPECT_NE(user.Notices()[0].find(c.field), std::string::npos) << user.Notices()[0];
    EXPECT_TRUE(GridDB::Instance()->IsEmpty()) << c.field;
    EXPECT_FALSE(form->PlaneView) << c.field;
    c.edit->setText(old);
  }
  // A zero general height is fine for a single story.
  grid->StoryNumberEdit->setText("1");
  grid->GeneralStoryHeightEdit->setText("0");
  EXPECT_TRUE(grid->BitBtn2Click());
  // A single story has the base and the top of the bottom story as its two levels, so the general
  // height does not enter.
  EXPECT_EQ(GridDB::Instance()->Lines(kPlaneStory).size(), 2u);
}

TEST_F(TGridFormTest, AFieldThatDoesNotConvertStopsTheOkNamingTheField) {
  grid->XSpacingEdit->setText("");
  EXPECT_FALSE(grid->BitBtn2Click());
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"The Spacing in X Direction is empty."});
  EXPECT_TRUE(GridDB::Instance()->IsEmpty());
}

TEST_F(TGridFormTest, ChangingTheUnitsAppliesThemAtOnce) {
  // Setting the text is enough: the unit center, the main window's own unit box and its status
  // text must all follow without OK.
  grid->ComboBox1->setCurrentText("kN-m");
  EXPECT_EQ(UnitControlCenter::Instance()->GetForceUnit()->GetName(), "kN");
  EXPECT_EQ(UnitControlCenter::Instance()->GetLengthUnit()->GetName(), "m");
  EXPECT_EQ(form->UnitComboBox->currentText(), "kN-m");
  EXPECT_EQ(form->StatusText(3), "units: kN-m   ");
}

TEST_F(TGridFormTest, QuickGenerationRunsUnlessGridOnly) {
  grid->XBaysEdit->setText("1");
  grid->ZBaysEdit->setText("1");
  grid->StoryNumberEdit->setText("2");
  grid->GridOnlyCheckBox->setChecked(false);
  ASSERT_TRUE(grid->BitBtn2Click());
  // One bay each way has four corners and four edges; over two stories that makes 8 columns and 8
  // beams.
  EXPECT_EQ(ElementDB::Instance()->columns.size(), 8u);
  EXPECT_EQ(ElementDB::Instance()->beams.size(), 8u);
}
