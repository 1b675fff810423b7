/*
 * Checks the group and load displays of the main window by what the two OpenGL views really draw.
 * The set-up builds a small frame and opens the views, and the tests then go through the dialogs,
 * which stay open beside the running test until their OK is pressed. Frames are judged by counting
 * pixels, either of a group's colour or of anything but the background. Group mode is a toggle, so
 * the display must be left before another group can be chosen.
 */
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "dialogs/TSeDisplayGroupForm.h"
#include "dialogs/TSetLoadDisplayForm.h"
#include "editing/QuickModel.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "properties/ForceGpDB.h"
#include "properties/LoadCaseFactory.h"
#include "ui/MainFormFixture.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

namespace {

// The main window over a 2 × 1 bay, 2-story quick model with both views,
// drawing neither grid nor axes so that a frame holds only the groups.
class MainFormGroupDisplayTest : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    GridDB* grid = GridDB::Instance();
    grid->SetXZGrid(2, 6, 1, 8);
    grid->SetStoryGrid(2, 3, 3);
    // The grid has to exist before the generation, and the model before New1Click opens the views
    // on it.
    QuickModelGeneration();
    form->resize(1200, 900);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->New1Click();
    ASSERT_TRUE(form->PlaneView);
    ASSERT_TRUE(form->View3D);
    // Grid and axes would count as drawn pixels, and the tests for a bare frame expect exactly
    // zero.
    form->display.DisplayGrid = false;
    form->display.DisplayCoordinateRef = false;
    QCoreApplication::processEvents();
  }

  // Count of pixels within 8 per channel of the colour (r, g, b in 0..1).
  static int Pixels(const QImage& image, float r, float g, float b) {
    // One known format without transparency, so that the colours compare the same way whatever
    // format the view hands over.
    const QImage im = image.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < im.height(); ++y)
      for (int x = 0; x < im.width(); ++x) {
        const QColor c = im.pixelColor(x, y);
        // The tolerance absorbs rounding: a channel of 0.5 is 127.5 on the scale of 255, so values
        // from 120 to 135 match.
        if (std::abs(c.red() - r * 255) <= 8 && std::abs(c.green() - g * 255) <= 8 &&
            std::abs(c.blue() - b * 255) <= 8)
          ++count;
      }
    return count;
  }
  int Drawn(QOpenGLWidget* view) {
    // Drawn means not background. A colour within the tolerance of the background in all three
    // channels would be missed, so this suits strong group colours.
    const auto& bg = form->display.Background;
    // grabFramebuffer renders the view itself, so the image does not depend on a paint event
    // having arrived.
    const QImage im = view->grabFramebuffer();
    return im.width() * im.height() - Pixels(im, bg[0], bg[1], bg[2]);
  }

  // Runs Show Groups, chooses `text` among the force groups, presses OK.
  void ShowGroups(const QString& text) {
    // In group mode the first press only leaves it.
    if (form->GroupMode) form->SpeedButton26Click();
    form->SpeedButton26Click();
    ASSERT_TRUE(form->SeDisplayGroupForm);
    // Types the name instead of picking an item, so the dialog works from the text of the box.
    form->SeDisplayGroupForm->ComboBox1->setEditText(text);
    form->SeDisplayGroupForm->BitBtn1Click();
    QCoreApplication::processEvents();
  }
};

TEST_F(MainFormGroupDisplayTest, ShowGroupsListsTheGroupsAndEntersGroupMode) {
  ForceGpDB::Instance()->AddGroup("G1");
  ForceGpDB::Instance()->AddGroup("G2");
  form->SpeedButton26Click();
  TSeDisplayGroupForm* dialog = form->SeDisplayGroupForm;
  ASSERT_NE(dialog, nullptr);
  // The two groups in the order they were added, then the entry that stands for all of them.
  ASSERT_EQ(dialog->ComboBox1->count(), 3);
  EXPECT_EQ(dialog->ComboBox1->itemText(0), "G1");
  EXPECT_EQ(dialog->ComboBox1->itemText(1), "G2");
  EXPECT_EQ(dialog->ComboBox1->itemText(2), "All Groups");
  EXPECT_EQ(dialog->ComboBox1->currentText(), "All Groups");

  // No energy groups: the list empties, the text stays.
  dialog->RadioButton2->click();
  EXPECT_EQ(dialog->ComboBox1->count(), 0);
  EXPECT_EQ(dialog->ComboBox1->currentText(), "All Groups");
  dialog->RadioButton1->click();

  dialog->BitBtn1Click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(form->GroupMode);
  EXPECT_FALSE(form->StructureMode);
  ASSERT_EQ(form->ShownGroups.size(), 2u);
  // Colours go by place in the shown list: the second group gets this violet, while a group shown
  // alone is blue, as the pixel counts of the other tests rely on.
  EXPECT_EQ(form->ShownGroups[1]->DisplayColor, (std::array<float, 3>{0.5f, 0, 1}));
  EXPECT_EQ(form->StatusText(0), "Show Force Group - Ready");
  EXPECT_EQ(form->StatusText(1), "All Groups");
  // The form's pointer is empty once the dialog has gone, and the next press tests it again to
  // show that none was opened.
  EXPECT_FALSE(form->SeDisplayGroupForm);

  // A second press returns to the structure display without a dialog.
  form->SpeedButton26Click();
  EXPECT_FALSE(form->GroupMode);
  EXPECT_TRUE(form->StructureMode);
  EXPECT_FALSE(form->SeDisplayGroupForm);
}

TEST_F(MainFormGroupDisplayTest, BothViewsDrawOnlyGroupedElementsInTheGroupColour) {
  ForceGpDB::Instance()->AddGroup("G1");
  AbsGroup* g1 = ForceGpDB::Instance()->FindGroup("G1");
  ShowGroups(QStringLiteral("G1"));
  // Nothing grouped: both frames are bare.
  EXPECT_EQ(Drawn(form->View3D), 0);
  EXPECT_EQ(Drawn(form->PlaneView), 0);

  // The group was shown while empty, so it is filled and then shown again; the helper first leaves
  // group mode and then opens the dialog anew.
  for (LineElement* e : ElementDB::Instance()->GetLineElements()) g1->AddLineElement(e);
  ShowGroups(QStringLiteral("G1"));
  ASSERT_EQ(form->ShownGroups.size(), 1u);
  EXPECT_GT(Pixels(form->View3D->grabFramebuffer(), 0, 0, 1), 0);
  EXPECT_GT(Pixels(form->PlaneView->grabFramebuffer(), 0, 0, 1), 0);

  // A 3D click in the group display picks nothing.
  form->View3D->PickPoint(form->View3D->width() / 2, form->View3D->height() / 2);
  // Goes through the pick lists of kinds 0 to 4 and names the kind that is not empty.
  for (int kind = 0; kind <= 4; ++kind) EXPECT_EQ(form->View3D->pickEngine.PickNames.Count(kind), 0u) << kind;
}

TEST_F(MainFormGroupDisplayTest, StoryPlaneShowsNoColumns) {
  ForceGpDB::Instance()->AddGroup("G1");
  AbsGroup* g1 = ForceGpDB::Instance()->FindGroup("G1");
  // Only columns go into the group, so any pixel drawn in the story plane would have to come from
  // a column.
  for (LineElement* e : ElementDB::Instance()->columns) g1->AddLineElement(e);
  form->ShowPlaneComboBox->setCurrentText(QStringLiteral("Y - 2"));
  // The handler is called directly after the text is set, so the plane has changed before the
  // groups are shown.
  form->ShowPlaneComboBoxChange();
  ShowGroups(QStringLiteral("G1"));
  // Columns stand upright and would meet a story plane only end-on; the view must leave them out
  // altogether.
  EXPECT_EQ(Drawn(form->PlaneView), 0);
  // The X plane and the 3D view draw them.
  form->ShowPlaneComboBox->setCurrentText(QStringLiteral("X - 1"));
  form->ShowPlaneComboBoxChange();
  QCoreApplication::processEvents();
  EXPECT_GT(Pixels(form->PlaneView->grabFramebuffer(), 0, 0, 1), 0);
  EXPECT_GT(Pixels(form->View3D->grabFramebuffer(), 0, 0, 1), 0);
}

TEST_F(MainFormGroupDisplayTest, ShowLoadsOpensANewDialogAndAppliesTheCase) {
  LoadCaseFactory::Instance()->AddLoadCase("DEAD");
  form->SpeedButton25Click();
  TSetLoadDisplayForm* dialog = form->SetLoadDisplayForm;
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->ComboBox1->count(), 1);
  // The one load case is listed but not preselected, so OK without a choice has to end in the
  // notice and the error text below.
  EXPECT_TRUE(dialog->ComboBox1->currentText().isEmpty());
  dialog->BitBtn1Click();
  QCoreApplication::processEvents();
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{"Please Select a Load Tag!"}));
  EXPECT_EQ(form->StatusText(0), "Show Load Case - Error");

  form->SpeedButton25Click();
  // The failed attempt closed its dialog, so the second press must bring up another one.
  ASSERT_TRUE(form->SetLoadDisplayForm);
  form->SetLoadDisplayForm->ComboBox1->setEditText(QStringLiteral("DEAD"));
  form->SetLoadDisplayForm->BitBtn1Click();
  QCoreApplication::processEvents();
  EXPECT_EQ(form->StatusText(0), "Show Load Case - Ready");
  EXPECT_EQ(form->StatusText(1), "DEAD");
  EXPECT_FALSE(form->display.DisplayNodalLoad);
  EXPECT_FALSE(form->SetLoadDisplayForm);
}

}  // namespace
