#include "views/KeptFrame.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <QCoreApplication>
#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <string>
#include <gtest/gtest.h>

#include "editing/QuickModel.h"
#include "files/ProjectFileWriter.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/ViewPlaneType.h"
#include "ui/MainFormFixture.h"
#include "ui/MenuItems.h"
#include "view3d/Camera3D.h"
#include "view3d/Scene3D.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"
#include "support/TempFolder.h"
#include "ui/views/ViewProjection.h"

namespace {

// The picture the view's framebuffer holds now, read without drawing.
QImage Shown(ModelViewForm* v) {
  v->makeCurrent();
  const qreal ratio = v->devicePixelRatioF();
  QImage image(static_cast<int>(v->width() * ratio), static_cast<int>(v->height() * ratio),
               QImage::Format_RGBA8888);
  glReadPixels(0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
  v->doneCurrent();
  return image.mirrored();
}

// The whole picture drawn again.
QImage Full(ModelViewForm* v) {
  const long before = v->PaintCount(), marks = v->MarksPaintCount();
  v->FormPaint();
  QCoreApplication::processEvents();
  EXPECT_EQ(v->PaintCount(), before + 1);
  EXPECT_EQ(v->MarksPaintCount(), marks);
  return Shown(v);
}

// The main window over a quick-model frame of 3 × 2 bays and 3 stories with
// both views shown, the 3D view turned so that no two nodes line up.
class KeptFrameTest : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    GridDB* grid = GridDB::Instance();
    grid->SetXZGrid(3, 6, 2, 8);
    grid->SetStoryGrid(3, 3, 3);
    QuickModelGeneration();
    form->resize(1200, 900);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->New1Click();
    view = form->View3D;
    plane = form->PlaneView.data();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(plane, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(plane));
    QCoreApplication::processEvents();
    ASSERT_TRUE(view->HasUsableContext());
    ASSERT_TRUE(plane->HasUsableContext());
    view->camera.RotationX = 20;
    view->camera.RotationY = 30;
    view->FormPaint();
    QCoreApplication::processEvents();
  }

  void ShowTags(bool on) {
    form->display.DisplayNodeTag = on;
    form->display.DisplayElementTag = on;
    form->PushDisplayFlags();
    form->RefreshViews();
    QCoreApplication::processEvents();
  }

  // The client pixel (y down) at which the 3D view shows a model point.
  QPoint Project(float x, float y, float z) { return ProjectInView(view, x, y, z); }

  // A top-story node the 3D view shows well inside its client area.
  Node* VisibleNode() {
    const float top = GridDB::Instance()->Lines(kPlaneStory).back();
    for (Node* n : NodeDB::Instance()->GetPrimaryNodes()) {
      const QPoint at = Project(n->X(), n->Y(), n->Z());
      if (n->Y() == top && at.x() > 20 && at.x() < view->width() - 20 && at.y() > 20 && at.y() < view->height() - 20)
        return n;
    }
    return nullptr;
  }

  // Both views after a pick: each drew the marks over its kept frame, and
  // that picture is the one a whole repaint draws.
  void ExpectMarksOverKeptFrames(long marks3D, long marksPlane, int recordings) {
    QCoreApplication::processEvents();
    EXPECT_EQ(view->MarksPaintCount(), marks3D + 1);
    EXPECT_EQ(plane->MarksPaintCount(), marksPlane + 1);
    EXPECT_EQ(view->Scene().staticScene.recordings, recordings);
    const QImage marked3D = Shown(view), markedPlane = Shown(plane);
    EXPECT_TRUE(marked3D == Full(view));
    EXPECT_TRUE(markedPlane == Full(plane));
  }

  TOpenGLForm* view = nullptr;
  TChildForm* plane = nullptr;
};

// Picks through the mouse in either view, with and without tags: the
// selection is the object under the pointer, both views draw only its
// marks over their kept frames, and each picture equals a full repaint.
TEST_F(KeptFrameTest, APickDrawsTheMarksOverTheKeptFramesAsAFullRepaintWould) {
  for (const bool tags : {false, true}) {
    SCOPED_TRACE(tags ? "tags" : "no tags");
    ShowTags(tags);
    form->DeselectAll();
    form->RepaintViews();
    QCoreApplication::processEvents();
    const int recordings = view->Scene().staticScene.recordings;
    const QImage unmarked = Shown(view);

    form->SetModeButtonDown(form->SelectSpeedButton);
    Node* node = VisibleNode();
    ASSERT_NE(node, nullptr);
    long marks3D = view->MarksPaintCount(), marksPlane = plane->MarksPaintCount();
    QTest::mouseClick(view, Qt::LeftButton, {}, Project(node->X(), node->Y(), node->Z()));
    ASSERT_EQ(form->selection.whole.nodes, std::vector<Node*>{node});
    ExpectMarksOverKeptFrames(marks3D, marksPlane, recordings);
    EXPECT_FALSE(Shown(view) == unmarked);  // the mark shows

    // A rubber band over the whole plane view selects what it shows.
    form->SetModeButtonDown(form->RBSpeedButton);
    marks3D = view->MarksPaintCount(), marksPlane = plane->MarksPaintCount();
    QTest::mousePress(plane, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseMove(plane, QPoint(plane->width() / 2, plane->height() / 2));
    QTest::mouseRelease(plane, Qt::LeftButton, {}, QPoint(plane->width() - 3, plane->height() - 3));
    EXPECT_FALSE(form->selection.whole.lineElements.empty());
    ExpectMarksOverKeptFrames(marks3D, marksPlane, recordings);

    // The same click again takes the node out: its mark goes.
    form->SetModeButtonDown(form->SelectSpeedButton);
    form->DeselectAll();
    marks3D = view->MarksPaintCount(), marksPlane = plane->MarksPaintCount();
    QTest::mouseClick(view, Qt::LeftButton, {}, Project(node->X(), node->Y(), node->Z()));
    QTest::mouseClick(view, Qt::LeftButton, {}, Project(node->X(), node->Y(), node->Z()));
    ASSERT_TRUE(form->selection.whole.Empty());
    QCoreApplication::processEvents();
    EXPECT_TRUE(Shown(view) == unmarked);
    EXPECT_TRUE(Shown(view) == Full(view));
  }
}

// A pan of the plane view draws the plane view alone; a pick there redraws
// no model in the 3D view, only the marks.
TEST_F(KeptFrameTest, APanOrPickInThePlaneViewDoesNotRepaintThe3DScene) {
  const long paints3D = view->PaintCount();
  const long planePaints = plane->PaintCount();
  form->SetModeButtonDown(form->SpeedButton19);
  const auto pan = plane->Pan;
  QTest::mousePress(plane, Qt::LeftButton, {}, QPoint(200, 200));
  QTest::mouseMove(plane, QPoint(230, 210));
  QCoreApplication::processEvents();
  const long planeMarks = plane->MarksPaintCount();
  QTest::mouseRelease(plane, Qt::LeftButton, {}, QPoint(260, 220));
  QCoreApplication::processEvents();
  EXPECT_NE(plane->Pan, pan);
  EXPECT_GT(plane->PaintCount(), planePaints);
  EXPECT_EQ(plane->MarksPaintCount(), planeMarks);  // the plane moved: drawn whole
  EXPECT_EQ(view->PaintCount(), paints3D);

  form->SetModeButtonDown(form->RBSpeedButton);
  const long marks3D = view->MarksPaintCount();
  QTest::mousePress(plane, Qt::LeftButton, {}, QPoint(3, 3));
  QTest::mouseRelease(plane, Qt::LeftButton, {}, QPoint(plane->width() - 3, plane->height() - 3));
  QCoreApplication::processEvents();
  EXPECT_FALSE(form->selection.whole.Empty());
  EXPECT_EQ(view->PaintCount(), paints3D + 1);
  EXPECT_EQ(view->MarksPaintCount(), marks3D + 1);
}

// Deselect after a pick, through its tool button, its menu item and its
// key (Ctrl+Alt+D typed into the 3D view, which has the focus after the
// pick): both views draw only the marks (none left) over their kept
// frames, record nothing again, and show the pictures a whole repaint
// draws, those of before the pick.
TEST_F(KeptFrameTest, DeselectDrawsOnlyTheMarksAsAFullRepaintWould) {
  QToolButton* button = nullptr;
  for (QToolButton* b : form->findChildren<QToolButton*>())
    if (b->defaultAction() && b->defaultAction()->text() == QStringLiteral("Deselect")) button = b;
  ASSERT_NE(button, nullptr);
  form->DeselectAll();
  const QImage unmarked3D = Full(view), unmarkedPlane = Full(plane);
  Node* node = VisibleNode();
  ASSERT_NE(node, nullptr);
  QAction* item = ItemAt(MenuOf(*form, "Select"), {"Deselect"});
  ASSERT_NE(item, nullptr);
  enum Way { kButton, kMenu, kKey };
  for (const Way way : {kButton, kMenu, kKey}) {
    SCOPED_TRACE(way == kButton ? "the tool button" : way == kMenu ? "the menu item" : "Ctrl+Alt+D");
    form->SetModeButtonDown(form->RBSpeedButton);
    QTest::mousePress(plane, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseRelease(plane, Qt::LeftButton, {}, QPoint(plane->width() - 3, plane->height() - 3));
    form->SetModeButtonDown(form->SelectSpeedButton);
    QTest::mouseClick(view, Qt::LeftButton, {}, Project(node->X(), node->Y(), node->Z()));
    QCoreApplication::processEvents();
    ASSERT_FALSE(form->selection.whole.lineElements.empty());
    ASSERT_FALSE(form->selection.whole.nodes.empty());
    const int recordings3D = view->Scene().staticScene.recordings;
    const int recordingsPlane = plane->Scene.staticScene.recordings;
    const long marks3D = view->MarksPaintCount(), marksPlane = plane->MarksPaintCount();
    if (way == kButton) {
      QTest::mouseClick(button, Qt::LeftButton);
    } else if (way == kMenu) {
      item->trigger();
    } else {
      ASSERT_EQ(QApplication::focusWidget(), view);
      QTest::keyClick(view, Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
    }
    EXPECT_TRUE(form->selection.whole.Empty());
    EXPECT_TRUE(form->selection.inPlane.Empty());
    ExpectMarksOverKeptFrames(marks3D, marksPlane, recordings3D);
    EXPECT_EQ(plane->Scene.staticScene.recordings, recordingsPlane);
    EXPECT_TRUE(Shown(view) == unmarked3D);
    EXPECT_TRUE(Shown(plane) == unmarkedPlane);
  }
}

// A camera step or an edit after a pick draws the whole picture again: the
// kept frame of another camera or model is never shown.
TEST_F(KeptFrameTest, ACameraStepOrAnEditAfterAPickDrawsEverything) {
  form->SetModeButtonDown(form->SelectSpeedButton);
  Node* node = VisibleNode();
  ASSERT_NE(node, nullptr);
  QTest::mouseClick(view, Qt::LeftButton, {}, Project(node->X(), node->Y(), node->Z()));
  QCoreApplication::processEvents();
  const long marks = view->MarksPaintCount();
  view->camera.RotationY += 5;
  form->RepaintViews();  // only marks asked for, but the camera moved
  QCoreApplication::processEvents();
  EXPECT_EQ(view->MarksPaintCount(), marks);
  const QImage turned = Shown(view);
  EXPECT_TRUE(turned == Full(view));
}

// Labels whose points lie outside the view are left out of the replay of
// the recorded model; the zoomed picture with tags is the picture of the
// model drawn directly.
TEST_F(KeptFrameTest, ZoomedInTheTaggedPictureIsTheOneDrawnDirectly) {
  ShowTags(true);
  for (int step = 0; step < 8; ++step) WheelUp(view->camera);
  const QImage replayed = Full(view);
  view->Scene().recordStatic = false;
  const QImage direct = Full(view);
  view->Scene().recordStatic = true;
  EXPECT_TRUE(replayed == direct);
}

// Tags make a bigger recording; switched off, the recording shrinks back to
// what it held without them.
TEST_F(KeptFrameTest, SwitchingTagsOffGivesBackTheirRecording) {
  ShowTags(false);
  const std::size_t without = view->Scene().staticScene.HeldBytes();
  ShowTags(true);
  const std::size_t with = view->Scene().staticScene.HeldBytes();
  EXPECT_GT(with, without + without / 2);
  ShowTags(false);
  const std::size_t after = view->Scene().staticScene.HeldBytes();
  EXPECT_LE(after, without + without / 20);
}

// A project of two stories over 2 x 1 bays whose columns and beams have
// sections with a shape, so that the 3D view draws their solids.
std::string ShapedProject() {
  std::string text =
      "VORTAN\nShaped\nkN\nm\nControlData    GeometricNL  1\n"
      "GUI_GRID  XDIR  0  6  12\nGUI_GRID  YDIR  0  3.5  7\nGUI_GRID  ZDIR  0  6\n";
  auto name = [](int s, int i, int k) { return "N" + std::to_string(s * 6 + i * 2 + k + 1); };
  for (int s = 0; s <= 2; ++s)
    for (int i = 0; i <= 2; ++i)
      for (int k = 0; k <= 1; ++k)
        text += "Node  " + name(s, i, k) + "  " + std::to_string(i * 6) + "  " + std::to_string(s * 3.5) + "  " +
                std::to_string(k * 6) + "\n";
  for (int i = 0; i <= 2; ++i)
    for (int k = 0; k <= 1; ++k) text += "DOF  " + name(0, i, k) + "  -1 -1 -1 -1 -1 -1\n";
  text += "Material  Bilinear  s1  2.04e+08  0.02  240000\n";
  const std::string hinges = " s1 s1 s1 s1 s1 s1 s1 s1 s1 0 ";
  text += "GUI_Section BOX_SECTION COL" + hinges + "0.5 0.5 0.025 0.025 \n";
  text += "GUI_Section I_SHAPE_SECTION BM" + hinges + "0.6 0.3 0.02 0.012 0.3 0.02 \n";
  int e = 0;
  auto element = [&](const std::string& a, const std::string& b, const char* section) {
    text += "Element  BeamColumn  E" + std::to_string(++e) + "  " + a + "  " + b + "  " + section +
            "  0  0  0  0  0  0  0  0\n";
  };
  for (int s = 1; s <= 2; ++s)
    for (int i = 0; i <= 2; ++i)
      for (int k = 0; k <= 1; ++k) {
        element(name(s - 1, i, k), name(s, i, k), "COL");
        if (i < 2) element(name(s, i, k), name(s, i + 1, k), "BM");
        if (k < 1) element(name(s, i, k), name(s, i, k + 1), "BM");
      }
  return text + "STOP\n";
}

// The main window at 1280 x 800 opening that project through File > Open,
// every building counting as large: the 3D view's first picture leaves the
// solids for later and the full one follows by itself.
class KeptFrameAfterOpenTest : public MainFormFixture {
 protected:
  void SetUp() override {
    TOpenGLForm::lightAboveFaces = 0;
    MainFormFixture::SetUp();
    ProjectFileWriter::InstallProjectFileIO();
    form->resize(1280, 800);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    openName = QString::fromStdString(folder.Write("shaped.ipt", ShapedProject()));
  }
  void TearDown() override {
    MainFormFixture::TearDown();
    TOpenGLForm::lightAboveFaces = kDefaultLight;
  }

  // File > Open, then the window left alone until the 3D view has drawn
  // the full picture and has nothing left to do.
  void Open() {
    // Open refuses while a model is open: the model is closed first.
    if (form->PlaneView) {
      form->session.projectClosed = true;
      user.ScriptAnswers({true});
      form->CloseAll->trigger();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    form->DataRead->trigger();
    view = form->View3D;
    plane = form->PlaneView.data();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(plane, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->FullPictureCount() > 0 && plane->PaintCount() > 0; }, 10000));
    QCoreApplication::processEvents();
    ASSERT_TRUE(view->LastPictureFull());
  }

  // The client pixel at which the plane view shows the node (found through
  // the view's own pointer mapping).
  QPoint PlanePixelOf(const Node* n) {
    const int type = ElementDB::Instance()->GetViewType();
    const float u = type == kPlaneX ? n->Z() : n->X();
    const float v = type == kPlaneStory ? n->Z() : n->Y();
    QPoint best;
    float nearest = -1;
    for (int y = 0; y < plane->height(); y += 2)
      for (int x = 0; x < plane->width(); x += 2) {
        const auto p = plane->PlanePointAt(x, y);
        const float d = std::hypot(p[0] - u, p[1] - v);
        if (nearest < 0 || d < nearest) {
          nearest = d;
          best = QPoint(x, y);
        }
      }
    return best;
  }

  static constexpr std::size_t kDefaultLight = 50000;
  TempFolder folder{"kept_frame_open"};
  TOpenGLForm* view = nullptr;
  TChildForm* plane = nullptr;
};

// The first click after an Open, in the 3D view and in the plane view, and
// the first after a second Open: each view draws only the selection's marks
// over the frame it kept with its first full picture, records nothing, and
// shows the picture a whole repaint draws with that selection.
TEST_F(KeptFrameAfterOpenTest, TheFirstClickAfterAnOpenDrawsOnlyTheMarks) {
  for (const bool in3D : {true, false, true}) {
    SCOPED_TRACE(in3D ? "click in the 3D view" : "click in the plane view");
    Open();
    if (!form->SelectSpeedButton->isChecked()) form->SelectSpeedButton->click();
    ASSERT_TRUE(form->SelectSpeedButton->isChecked());
    const int recordings = view->Scene().staticScene.recordings;
    const long paints3D = view->PaintCount(), paintsPlane = plane->PaintCount();
    const long marks3D = view->MarksPaintCount(), marksPlane = plane->MarksPaintCount();
    // A top-story node that both views show.
    Node* node = nullptr;
    for (Node* n : NodeDB::Instance()->GetPrimaryNodes())
      if (n->Y() == 7 && ElementDB::Instance()->IsNodeInView(n)) node = n;
    ASSERT_NE(node, nullptr);
    if (in3D)
      QTest::mouseClick(view, Qt::LeftButton, {}, ProjectInView(view, node->X(), node->Y(), node->Z()));
    else
      QTest::mouseClick(plane, Qt::LeftButton, {}, PlanePixelOf(node));
    ASSERT_EQ(form->selection.whole.nodes, std::vector<Node*>{node});
    QCoreApplication::processEvents();
    EXPECT_EQ(view->PaintCount(), paints3D + 1);
    EXPECT_EQ(plane->PaintCount(), paintsPlane + 1);
    EXPECT_EQ(view->MarksPaintCount(), marks3D + 1) << "the 3D view drew its whole picture";
    EXPECT_EQ(plane->MarksPaintCount(), marksPlane + 1) << "the plane view drew its whole picture";
    EXPECT_EQ(view->Scene().staticScene.recordings, recordings);
    const QImage marked3D = Shown(view), markedPlane = Shown(plane);
    EXPECT_TRUE(marked3D == Full(view));
    EXPECT_TRUE(markedPlane == Full(plane));
  }
}

// A click held as a hand holds it (the release a while after the press) in
// the view that is not the active one: the press activates the view and
// the window system repaints it before the release comes. That paint and
// the release's draw only the marks over the kept frames in both views,
// nothing is recorded again, and each picture is the one a whole repaint
// draws. After an Open the plane view is the active one: a click on a node
// in the 3D view, then, the selection emptied, one on it in the plane view.
TEST_F(KeptFrameAfterOpenTest, AHeldClickInTheViewNotActiveDrawsOnlyTheMarks) {
  Open();
  if (!form->SelectSpeedButton->isChecked()) form->SelectSpeedButton->click();
  ASSERT_TRUE(form->SelectSpeedButton->isChecked());
  QMdiArea* area = form->MdiArea;
  ASSERT_NE(area->activeSubWindow(), nullptr);
  ASSERT_EQ(area->activeSubWindow()->widget(), plane);
  Node* node = nullptr;
  for (Node* n : NodeDB::Instance()->GetPrimaryNodes())
    if (n->Y() == 7 && ElementDB::Instance()->IsNodeInView(n)) node = n;
  ASSERT_NE(node, nullptr);
  for (const bool in3D : {true, false}) {
    SCOPED_TRACE(in3D ? "click in the 3D view" : "click in the plane view");
    ModelViewForm* target = in3D ? static_cast<ModelViewForm*>(view) : plane;
    ASSERT_NE(area->activeSubWindow()->widget(), target);
    const QPoint at = in3D ? ProjectInView(view, node->X(), node->Y(), node->Z()) : PlanePixelOf(node);
    const int recordings3D = view->Scene().staticScene.recordings;
    const int recordingsPlane = plane->Scene.staticScene.recordings;
    const long paints3D = view->PaintCount(), paintsPlane = plane->PaintCount();
    const long marks3D = view->MarksPaintCount(), marksPlane = plane->MarksPaintCount();
    const long targetPaints = target->PaintCount();
    QTest::mousePress(target, Qt::LeftButton, {}, at);
    // The button held: the window activates the view and repaints it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return target->PaintCount() > targetPaints; }, 10000));
    EXPECT_EQ(area->activeSubWindow()->widget(), target);
    EXPECT_TRUE(form->selection.whole.Empty());
    QTest::mouseRelease(target, Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->selection.whole.nodes, std::vector<Node*>{node});
    // Every paint since the press drew only the marks, the release's too.
    EXPECT_GE(view->PaintCount(), paints3D + 1);
    EXPECT_GE(plane->PaintCount(), paintsPlane + 1);
    EXPECT_EQ(view->MarksPaintCount() - marks3D, view->PaintCount() - paints3D) << "the 3D view drew its whole picture";
    EXPECT_EQ(plane->MarksPaintCount() - marksPlane, plane->PaintCount() - paintsPlane)
        << "the plane view drew its whole picture";
    EXPECT_EQ(view->Scene().staticScene.recordings, recordings3D);
    EXPECT_EQ(plane->Scene.staticScene.recordings, recordingsPlane);
    const QImage marked3D = Shown(view), markedPlane = Shown(plane);
    EXPECT_TRUE(marked3D == Full(view));
    EXPECT_TRUE(markedPlane == Full(plane));
    form->DeselectAll();
    form->RepaintViews();
    QCoreApplication::processEvents();
  }
}

// Once the window is idle after an Open, the 3D view has drawn the marks
// of stand-in selections over its kept frame, so that the user's first
// click does not wait while the graphics library prepares them: none of it
// may stay in the picture. A second Open makes new views, which do it
// again.
TEST_F(KeptFrameAfterOpenTest, MarksDrawnWhileTheWindowIsIdleLeaveNoTrace) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first Open" : "second Open");
    Open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->MarksRehearsed(); }, 10000));
    QCoreApplication::processEvents();
    const QImage shown = Shown(view);
    EXPECT_TRUE(shown == Full(view)) << "the stand-in marks stayed in the picture";
  }
}

}  // namespace
