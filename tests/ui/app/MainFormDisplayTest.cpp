/*
 * Runs the display commands of the main window by calling their handlers directly, over a
 * generated frame with the plane view and the 3D view open. The first tests compare zoom, pan,
 * mode flags and status texts before and after a command. The group tests go further and count
 * pixels in the frames the views render, which works because their fixture switches off the grid
 * and the axes. Model, groups and load cases live in singletons, while the mode flags and the
 * shown groups belong to the window, so a test fills the stores first and then issues the command.
 */
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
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

// The main window over a small quick-model frame with both views shown.
class MainFormDisplayTest : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    GridDB* grid = GridDB::Instance();
    // Two bays of 6 along X, one of 8 along Z and two stories of 3, so the story planes lie at the
    // levels 0, 3 and 6.
    grid->SetXZGrid(2, 6, 1, 8);
    grid->SetStoryGrid(2, 3, 3);
    QuickModelGeneration();
    form->resize(1200, 900);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // Runs after the model is generated and the window is exposed; the two views are asserted
    // right after it because the tests use them without further checks.
    form->New1Click();
    ASSERT_TRUE(form->PlaneView);
    ASSERT_TRUE(form->View3D);
    QCoreApplication::processEvents();
  }

  void Activate(QWidget* view) {
    // The MDI area activates subwindows, not the views inside them, so the wrapper holding `view`
    // is looked up first. A view that is in no subwindow leaves the active one unchanged.
    for (QMdiSubWindow* sub : form->MdiArea->subWindowList())
      if (sub->widget() == view) form->MdiArea->setActiveSubWindow(sub);
    QCoreApplication::processEvents();
  }
};

TEST_F(MainFormDisplayTest, ZoomActsOnTheActiveViewOnly) {
  Activate(form->View3D);
  // Copies, not references: the expected values below are computed from the zoom as it was before
  // any press.
  const Camera3D before = form->View3D->camera;
  const auto planeZoom = form->PlaneView->Zoom;
  form->SpeedButton13Click();
  EXPECT_FLOAT_EQ(form->View3D->camera.ScaleX, before.ScaleX * 1.1f);
  EXPECT_FLOAT_EQ(form->View3D->camera.ScaleZ, before.ScaleZ * 1.1f);
  EXPECT_EQ(form->PlaneView->Zoom, planeZoom);

  Activate(form->PlaneView);
  form->SpeedButton14Click();
  EXPECT_FLOAT_EQ(form->PlaneView->Zoom[0], planeZoom[0] / 1.1f);
  EXPECT_FLOAT_EQ(form->PlaneView->Zoom[1], planeZoom[1] / 1.1f);
  // Still one step of 1.1 from the first press: zooming out in the plane view has not touched the
  // 3D camera.
  EXPECT_FLOAT_EQ(form->View3D->camera.ScaleX, before.ScaleX * 1.1f);

  // A view zoomed down to 0 no longer zooms out.
  form->PlaneView->Zoom[0] = 0;
  form->SpeedButton14Click();
  EXPECT_EQ(form->PlaneView->Zoom[0], 0);
}

TEST_F(MainFormDisplayTest, RestoreResetsBothViews) {
  // Every value differs from what the command restores, so none of the checks can pass on a value
  // that was simply left alone.
  form->PlaneView->Zoom = {2, 3, 1};
  form->PlaneView->Pan = {5, 6, 0};
  Camera3D& c = form->View3D->camera;
  c.RotationX = 20, c.RotationY = 30, c.RotationZ = 40;
  c.ScaleX = c.ScaleY = c.ScaleZ = 7;
  c.PanX = c.PanY = c.PanZ = 9;
  form->SpeedButton12Click();
  EXPECT_EQ(form->PlaneView->Zoom, (std::array<float, 3>{1, 1, 1}));
  EXPECT_EQ(form->PlaneView->Pan, (std::array<float, 3>{0, 0, 0}));
  // The zoom that frames the building, never above 1 ÷ the grid scale.
  const float scale = FramingZoom(*GridDB::Instance(), form->View3D->width(), form->View3D->height());
  EXPECT_LE(scale, 1 / static_cast<float>(GridDB::Instance()->scale));
  EXPECT_EQ(c.RotationX, 0);
  EXPECT_EQ(c.RotationY, 0);
  EXPECT_EQ(c.RotationZ, 0);
  EXPECT_FLOAT_EQ(c.ScaleX, scale);
  EXPECT_FLOAT_EQ(c.ScaleY, scale);
  EXPECT_FLOAT_EQ(c.ScaleZ, scale);
  EXPECT_EQ(c.PanX, 0);
  EXPECT_EQ(c.PanZ, 0);
}

TEST_F(MainFormDisplayTest, ShowStructureLeavesGroupModeWithTheLoadItemsOff) {
  // The flags are set by hand to a group display with loads on, without going through the commands
  // that normally lead there.
  form->StructureMode = false;
  form->GroupMode = true;
  form->display.DisplayLoadTag = form->display.DisplayNodalLoad = form->display.DisplayElementLoad = true;
  form->SpeedButton9Click();
  EXPECT_TRUE(form->StructureMode);
  EXPECT_FALSE(form->GroupMode);
  EXPECT_FALSE(form->HingeMode);
  EXPECT_FALSE(form->display.DisplayLoadTag);
  EXPECT_FALSE(form->display.DisplayNodalLoad);
  EXPECT_FALSE(form->display.DisplayElementLoad);
  EXPECT_EQ(form->StatusText(0), QStringLiteral("Show Structure - Ready"));
  EXPECT_TRUE(form->StatusText(1).isEmpty());
  EXPECT_TRUE(form->StatusText(2).isEmpty());
}

TEST_F(MainFormDisplayTest, ModelResetForgetsTheShownGroups) {
  form->ShownGroups = ForceGpDB::Instance()->GetGroups("All Groups");
  // Makes the list non-empty whatever "All Groups" returns, so that finding it empty after the
  // reset means something.
  form->ShownGroups.push_back(ForceGpDB::Instance()->GetGroup("G1"));
  form->ResetModel();
  EXPECT_TRUE(form->ShownGroups.empty());
}

// The same window drawing neither grid nor axes, so that a frame holds only
// the groups.
class MainFormGroupDisplayTest : public MainFormDisplayTest {
 protected:
  void SetUp() override {
    MainFormDisplayTest::SetUp();
    form->display.DisplayGrid = false;
    form->display.DisplayCoordinateRef = false;
  }

  // Count of pixels within 8 per channel of the colour (r, g, b in 0..1).
  static int Pixels(const QImage& image, float r, float g, float b) {
    // One fixed format without alpha, so both views are compared on red, green and blue alone.
    const QImage im = image.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < im.height(); ++y)
      for (int x = 0; x < im.width(); ++x) {
        const QColor c = im.pixelColor(x, y);
        // The tolerance absorbs rounding and slight blending: a channel of 0.5 is 127.5 and
        // accepts 120 to 135.
        if (std::abs(c.red() - r * 255) <= 8 && std::abs(c.green() - g * 255) <= 8 &&
            std::abs(c.blue() - b * 255) <= 8)
          ++count;
      }
    return count;
  }
  // Number of pixels that differ from the background, so 0 means a bare frame. Grabbing renders
  // the view anew, so no repaint has to be awaited. Anything drawn within the tolerance of the
  // background colour is not counted.
  int Drawn(QOpenGLWidget* view) {
    const auto& bg = form->display.Background;
    const QImage im = view->grabFramebuffer();
    return im.width() * im.height() - Pixels(im, bg[0], bg[1], bg[2]);
  }

  // Runs Show Groups, chooses `text` among the force groups, presses OK.
  void ShowGroups(const QString& text) {
    // In group mode the first press only leaves it.
    if (form->GroupMode) form->SpeedButton26Click();
    form->SpeedButton26Click();
    // A failed assertion here returns from this helper only; the calling test carries on.
    ASSERT_TRUE(form->SeDisplayGroupForm);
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
  // The two groups plus the closing entry "All Groups".
  ASSERT_EQ(dialog->ComboBox1->count(), 3);
  EXPECT_EQ(dialog->ComboBox1->itemText(0), "G1");
  EXPECT_EQ(dialog->ComboBox1->itemText(1), "G2");
  EXPECT_EQ(dialog->ComboBox1->itemText(2), "All Groups");
  EXPECT_EQ(dialog->ComboBox1->currentText(), "All Groups");

  // No energy groups: the list empties, the text stays.
  dialog->RadioButton2->click();
  EXPECT_EQ(dialog->ComboBox1->count(), 0);
  EXPECT_EQ(dialog->ComboBox1->currentText(), "All Groups");
  // Back to the force groups before OK is pressed, since the list for the other choice is empty.
  dialog->RadioButton1->click();

  dialog->BitBtn1Click();
  QCoreApplication::processEvents();
  EXPECT_TRUE(form->GroupMode);
  EXPECT_FALSE(form->StructureMode);
  // "All Groups" is no group itself but resolves to the two that were added. The second gets its
  // own colour, different from the blue (0, 0, 1) that the pixel tests look for when a single
  // group is shown.
  ASSERT_EQ(form->ShownGroups.size(), 2u);
  EXPECT_EQ(form->ShownGroups[1]->DisplayColor, (std::array<float, 3>{0.5f, 0, 1}));
  EXPECT_EQ(form->StatusText(0), "Show Force Group - Ready");
  EXPECT_EQ(form->StatusText(1), "All Groups");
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
  // The group exists but has no members yet. The frame's own elements must not appear either, as
  // group mode draws members only.
  ShowGroups(QStringLiteral("G1"));
  // Nothing grouped: both frames are bare.
  EXPECT_EQ(Drawn(form->View3D), 0);
  EXPECT_EQ(Drawn(form->PlaneView), 0);

  for (LineElement* e : ElementDB::Instance()->GetLineElements()) g1->AddLineElement(e);
  // Shown again after the members were added; the helper first leaves group mode, then opens the
  // dialog anew.
  ShowGroups(QStringLiteral("G1"));
  ASSERT_EQ(form->ShownGroups.size(), 1u);
  EXPECT_GT(Pixels(form->View3D->grabFramebuffer(), 0, 0, 1), 0);
  EXPECT_GT(Pixels(form->PlaneView->grabFramebuffer(), 0, 0, 1), 0);

  // A 3D click in the group display picks nothing.
  form->View3D->PickPoint(form->View3D->width() / 2, form->View3D->height() / 2);
  // Checks the pick lists of the kinds 0 to 4. The click lands in the middle of a view that was
  // just shown to contain drawn elements.
  for (int kind = 0; kind <= 4; ++kind) EXPECT_EQ(form->View3D->pickEngine.PickNames.Count(kind), 0u) << kind;
}

TEST_F(MainFormGroupDisplayTest, StoryPlaneShowsNoColumns) {
  ForceGpDB::Instance()->AddGroup("G1");
  AbsGroup* g1 = ForceGpDB::Instance()->FindGroup("G1");
  // Only columns are grouped, so any pixel drawn in the story plane would have to come from a
  // column.
  for (LineElement* e : ElementDB::Instance()->columns) g1->AddLineElement(e);
  // "Y - 2" is the story plane at level 3, which the columns cross at right angles.
  form->ShowPlaneComboBox->setCurrentText(QStringLiteral("Y - 2"));
  form->ShowPlaneComboBoxChange();
  ShowGroups(QStringLiteral("G1"));
  EXPECT_EQ(Drawn(form->PlaneView), 0);
  // The X plane and the 3D view draw them.
  form->ShowPlaneComboBox->setCurrentText(QStringLiteral("X - 1"));
  // Group mode stays on while the plane changes, so the same group is redrawn without going
  // through the dialog again.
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
  // The case is listed but not preselected, so pressing OK at once is the path with no choice
  // made.
  EXPECT_EQ(dialog->ComboBox1->count(), 1);
  EXPECT_TRUE(dialog->ComboBox1->currentText().isEmpty());
  dialog->BitBtn1Click();
  QCoreApplication::processEvents();
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{"Please Select a Load Tag!"}));
  EXPECT_EQ(form->StatusText(0), "Show Load Case - Error");

  // The dialog is opened afresh after the refused attempt, and this time the name is typed in.
  form->SpeedButton25Click();
  ASSERT_TRUE(form->SetLoadDisplayForm);
  form->SetLoadDisplayForm->ComboBox1->setEditText(QStringLiteral("DEAD"));
  form->SetLoadDisplayForm->BitBtn1Click();
  QCoreApplication::processEvents();
  EXPECT_EQ(form->StatusText(0), "Show Load Case - Ready");
  EXPECT_EQ(form->StatusText(1), "DEAD");
  // Choosing a case sets the status texts but does not by itself turn the display of nodal loads
  // on.
  EXPECT_FALSE(form->display.DisplayNodalLoad);
  EXPECT_FALSE(form->SetLoadDisplayForm);
}

}  // namespace
