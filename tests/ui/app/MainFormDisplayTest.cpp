#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <gtest/gtest.h>

#include "editing/QuickModel.h"
#include "model/GridDB.h"
#include "properties/ForceGpDB.h"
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
    grid->SetXZGrid(2, 6, 1, 8);
    grid->SetStoryGrid(2, 3, 3);
    QuickModelGeneration();
    form->resize(1200, 900);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->New1Click();
    ASSERT_TRUE(form->PlaneView);
    ASSERT_TRUE(form->View3D);
    QCoreApplication::processEvents();
  }

  void Activate(QWidget* view) {
    for (QMdiSubWindow* sub : form->MdiArea->subWindowList())
      if (sub->widget() == view) form->MdiArea->setActiveSubWindow(sub);
    QCoreApplication::processEvents();
  }
};

TEST_F(MainFormDisplayTest, ZoomActsOnTheActiveViewOnly) {
  Activate(form->View3D);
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
  EXPECT_FLOAT_EQ(form->View3D->camera.ScaleX, before.ScaleX * 1.1f);

  // A view zoomed down to 0 no longer zooms out.
  form->PlaneView->Zoom[0] = 0;
  form->SpeedButton14Click();
  EXPECT_EQ(form->PlaneView->Zoom[0], 0);
}

TEST_F(MainFormDisplayTest, RestoreResetsBothViews) {
  form->PlaneView->Zoom = {2, 3, 1};
  form->PlaneView->Pan = {5, 6, 0};
  Camera3D& c = form->View3D->camera;
  c.RotationX = 20, c.RotationY = 30, c.RotationZ = 40;
  c.ScaleX = c.ScaleY = c.ScaleZ = 7;
  c.PanX = c.PanY = c.PanZ = 9;
  form->SpeedButton12Click();
  EXPECT_EQ(form->PlaneView->Zoom, (std::array<float, 3>{1, 1, 1}));
  EXPECT_EQ(form->PlaneView->Pan, (std::array<float, 3>{0, 0, 0}));
  const float scale = 1 / static_cast<float>(GridDB::Instance()->scale);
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
  form->ShownGroups.push_back(ForceGpDB::Instance()->GetGroup("G1"));
  form->ResetModel();
  EXPECT_TRUE(form->ShownGroups.empty());
}

}  // namespace
