#include <GL/gl.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QImage>
#include <QOpenGLWidget>
#include <QPushButton>
#include <QSurfaceFormat>
#include <QTest>
#include <gtest/gtest.h>
#include <malloc.h>
#include <vector>

#include "dialogs/TSetDisplayItemForm.h"
#include "editing/QuickModel.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "properties/BoxSectionFlyweight.h"
#include "properties/IShapeSectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "text/BitmapFont.h"
#include "view3d/Scene3D.h"
#include "ui/MainFormFixture.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

namespace {

class ModelViewFormTest : public MainFormFixture {};

TEST_F(ModelViewFormTest, ViewsMakeTheirTagFontsAndRebuildThemAtEverySizePush) {
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  form->New1Click();
  ASSERT_TRUE(form->PlaneView && form->View3D);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form->PlaneView.data()));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form->View3D.data()));
  QCoreApplication::processEvents();
  ASSERT_TRUE(form->PlaneView->HasUsableContext());
  ASSERT_TRUE(form->View3D->HasUsableContext());
  ASSERT_NE(form->PlaneView->NodeTagFont(), nullptr);
  EXPECT_EQ(form->PlaneView->NodeTagFont()->height, 12);
  EXPECT_EQ(form->View3D->ElementTagFont()->height, 12);

  form->display.Node_Info_Tag_Size = 20;
  form->display.Element_Info_Tag_Size = 9;
  form->PushDisplaySizes();
  EXPECT_EQ(form->PlaneView->NodeTagFont()->height, 20);
  EXPECT_EQ(form->PlaneView->ElementTagFont()->height, 9);
  EXPECT_EQ(form->View3D->NodeTagFont()->height, 20);
  EXPECT_EQ(form->View3D->ElementTagFont()->height, 9);
  // A paint runs at once and leaves no error.
  form->RefreshViews();
  EXPECT_TRUE(user.Notices().empty());
}

TEST_F(ModelViewFormTest, AViewWithoutACompatibilityContextSaysSoAndStaysBlank) {
  auto* view = new TChildForm(form.get());
  QSurfaceFormat core;
  core.setRenderableType(QSurfaceFormat::OpenGL);
  core.setVersion(3, 3);
  core.setProfile(QSurfaceFormat::CoreProfile);
  view->setFormat(core);
  view->resize(200, 100);
  view->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
  QCoreApplication::processEvents();
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"像點格式選取失敗!!"});
  EXPECT_FALSE(view->HasUsableContext());
  EXPECT_EQ(view->NodeTagFont(), nullptr);
  view->FormPaint();
  view->SetNodeTagFontSize(14);
  EXPECT_EQ(view->NodeTagFont(), nullptr);
  delete view;
}

// The views' contexts share their display lists with the main window's, so
// what a view does not delete before its context goes stays for the life of
// the program. Close All takes the views out of the window, which ends their
// contexts before the views themselves go: their fonts must be deleted then,
// not left behind at every Open and Close All.
TEST_F(ModelViewFormTest, CloseAllDeletesTheFontsTheViewsMadeInTheSharedLists) {
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  form->New1Click();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form->PlaneView.data()));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form->View3D.data()));
  QCoreApplication::processEvents();
  std::vector<GLuint> bases;
  for (const BitmapFont* font : {form->PlaneView->CaptionFont(), form->PlaneView->LegendFont(),
                                 form->PlaneView->NodeTagFont(), form->PlaneView->ElementTagFont(),
                                 form->View3D->LabelFont(), form->View3D->AxisFont(), form->View3D->NodeTagFont(),
                                 form->View3D->ElementTagFont()}) {
    ASSERT_NE(font, nullptr);
    bases.push_back(font->listBase);
  }

  // Another widget of the window, made after the views, sees the same lists.
  auto* witness = new QOpenGLWidget(form.get());
  witness->setGeometry(0, 0, 8, 8);
  witness->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(witness));
  witness->makeCurrent();
  for (GLuint base : bases) ASSERT_TRUE(glIsList(base)) << base;
  witness->doneCurrent();

  user.ScriptAnswers({true});
  form->CloseAll->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  ASSERT_FALSE(form->View3D);
  ASSERT_FALSE(form->PlaneView);

  witness->makeCurrent();
  for (GLuint base : bases) {
    EXPECT_FALSE(glIsList(base)) << "list " << base << " outlived its view";
    EXPECT_FALSE(glIsList(base + 255)) << "list " << base + 255 << " outlived its view";
  }
  witness->doneCurrent();
  delete witness;
}

// The bytes the heap holds in use.
std::size_t HeapInUse() {
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
}

// Ticks the node and element tag boxes of the Set Building View Options
// dialog, opened from its tool button, to `on` and presses OK; both views
// draw the new pictures.
void ShowTagsInOptionsDialog(TMainForm& form, bool on) {
  QAction* options = nullptr;
  for (QAction* a : form.findChildren<QAction*>())
    if (a->text() == QStringLiteral("Set Building View Options")) options = a;
  ASSERT_NE(options, nullptr);
  options->trigger();
  TSetDisplayItemForm* dialog = form.SetDisplayItemForm;
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  int ticked = 0;
  for (QCheckBox* box : dialog->CheckBoxes)
    if (box->text() == QStringLiteral("Node Tag") || box->text() == QStringLiteral("Element Tag")) {
      if (box->isChecked() != on) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
      EXPECT_EQ(box->isChecked(), on) << box->text().toStdString();
      ++ticked;
    }
  EXPECT_EQ(ticked, 2);
  const long paints3D = form.View3D->PaintCount(), paintsPlane = form.PlaneView->PaintCount();
  QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  EXPECT_GT(form.View3D->PaintCount(), paints3D);
  EXPECT_GT(form.PlaneView->PaintCount(), paintsPlane);
  EXPECT_EQ(form.display.DisplayNodeTag, on);
  EXPECT_EQ(form.display.DisplayElementTag, on);
}

void FinishDrawing(ModelViewForm* view) {
  view->makeCurrent();
  glFinish();
  view->doneCurrent();
}

// The picture the view's framebuffer holds now, read without drawing.
QImage Shown(ModelViewForm* view) {
  view->makeCurrent();
  const qreal ratio = view->devicePixelRatioF();
  QImage image(static_cast<int>(view->width() * ratio), static_cast<int>(view->height() * ratio),
               QImage::Format_RGBA8888);
  glReadPixels(0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
  view->doneCurrent();
  return image;
}

// A building of some thousand elements with shaped sections and its tags on
// gives the graphics library many pictures' worth of commands to keep (Mesa's software
// renderer, which the tests run on, keeps each command queue filled until it
// takes it again). Once the user switches the tags off, the memory they took
// is given back: the heap holds no more than before they went on, and the
// views show the pictures they showed before.
TEST_F(ModelViewFormTest, SwitchingTagsOffGivesBackTheMemoryTheirPicturesTook) {
  GridDB* grid = GridDB::Instance();
  grid->SetXZGrid(12, 6, 12, 6);
  grid->SetStoryGrid(12, 3, 3);
  QuickModelGeneration();
  // Box columns and I beams, whose solids the default display draws among
  // the labels.
  auto* box = new BoxSectionFlyweight("BX", 0.5, 0.5, 0.025, 0.025);
  auto* beam = new IShapeSectionFlyweight("IB", 0.6, 0.3, 0.02, 0.012, 0.3, 0.02);
  ASSERT_TRUE(SectionFlyweightFactory::Instance()->AddSection(box));
  ASSERT_TRUE(SectionFlyweightFactory::Instance()->AddSection(beam));
  for (LineElement* e : ElementDB::Instance()->columns) e->SetSection(box);
  for (LineElement* e : ElementDB::Instance()->beams) e->SetSection(beam);
  form->resize(1280, 800);
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  form->New1Click();
  ASSERT_TRUE(form->PlaneView && form->View3D);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form->PlaneView.data()));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form->View3D.data()));
  QCoreApplication::processEvents();
  ASSERT_GT(ElementDB::Instance()->GetLineElements().size(), 5000u);
  // A building with this many solid faces gets its full picture once the
  // faces are in: the pictures compared are full ones.
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->View3D->LastPictureFull(); }, 10000));
  // The heap is compared once the work the views do while the window is
  // idle after a full picture (pick indexes, names, first pick passes) is
  // done, so that only what the tags take and give back is counted.
  const auto idle = [&] {
    return QTest::qWaitFor([&] { return !form->View3D->IdleWorkUnderway(); }, 20000);
  };
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->View3D->IdleWorkDone() > 0; }, 20000));
  // A first round of tags on and off makes what every later picture and
  // dialog reuses (the driver's buffers, the framebuffer copies); the
  // heap is compared over the second round.
  ShowTagsInOptionsDialog(*form, true);
  ShowTagsInOptionsDialog(*form, false);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->View3D->LastPictureFull(); }, 10000));
  ASSERT_TRUE(idle());
  FinishDrawing(form->View3D);
  FinishDrawing(form->PlaneView);
  QCoreApplication::processEvents();
  const QImage before3D = Shown(form->View3D), beforePlane = Shown(form->PlaneView);
  const std::size_t before = HeapInUse();

  ShowTagsInOptionsDialog(*form, true);
  ASSERT_GT(form->View3D->Scene().staticScene.LabelCount(), 5000u);
  ASSERT_TRUE(idle());
  FinishDrawing(form->View3D);
  FinishDrawing(form->PlaneView);
  const std::size_t with = HeapInUse();
  ShowTagsInOptionsDialog(*form, false);
  EXPECT_EQ(form->View3D->Scene().staticScene.LabelCount(), 0u);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->View3D->LastPictureFull(); }, 10000));
  FinishDrawing(form->View3D);
  FinishDrawing(form->PlaneView);
  QCoreApplication::processEvents();
  ASSERT_TRUE(idle());
  const std::size_t after = HeapInUse();
  // What stays is at most a fifth of what the tags took: the heap then
  // holds one full picture's worth of the library's commands, as before the
  // tags, not the many pictures' worth the labels filled.
  ASSERT_GT(with, before);
  EXPECT_LT(after, before + (with - before) / 5)
      << "before " << before << " with tags " << with << " after " << after;
  // The pictures the views drew as the tags went off are those before.
  EXPECT_TRUE(Shown(form->View3D) == before3D);
  EXPECT_TRUE(Shown(form->PlaneView) == beforePlane);
}

}  // namespace
