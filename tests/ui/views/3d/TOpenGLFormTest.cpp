#include "views/3d/TOpenGLForm.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>

#include "editing/QuickModel.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "properties/BoxSectionFlyweight.h"
#include "properties/IShapeSectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "model/GridDB.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/ViewPlaneType.h"
#include "ui/MainFormFixture.h"
#include "ui/MenuItems.h"
#include "scene/SceneBatches.h"
#include "view3d/Scene3D.h"
#include "view3d/Camera3D.h"
#include "ui/views/ViewProjection.h"

namespace {

// The main window over a quick-model frame of 2 × 1 bays and 2 stories,
// with both views made and shown.
class TOpenGLFormTest : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    GridDB* grid = GridDB::Instance();
    grid->SetXZGrid(2, 6, 1, 8);
    grid->SetStoryGrid(2, 3, 3);
    QuickModelGeneration();
    GiveShapes();
    form->resize(1200, 900);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->New1Click();
    view = form->View3D;
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    QCoreApplication::processEvents();
    ASSERT_TRUE(view->HasUsableContext());
  }

  // Sections for the quick model's elements before the views are made.
  virtual void GiveShapes() {}

  // Turns the frame so that no two nodes line up along the line of sight.
  void Turn() {
    view->camera.RotationX = 20;
    view->camera.RotationY = 30;
    view->FormPaint();
  }

  // A top-story node the view shows well inside its client area.
  Node* VisibleNode() {
    const float top = GridDB::Instance()->Lines(kPlaneStory).back();
    for (Node* n : NodeDB::Instance()->GetPrimaryNodes()) {
      const QPoint at = Project(n->X(), n->Y(), n->Z());
      if (n->Y() == top && at.x() > 20 && at.x() < view->width() - 20 && at.y() > 20 && at.y() < view->height() - 20)
        return n;
    }
    return nullptr;
  }

  // The client pixel (y down) at which the view shows a model point.
  QPoint Project(float x, float y, float z) { return ProjectInView(view, x, y, z); }

  void Wheel(int delta) {
    QWheelEvent event(QPointF(50, 50), view->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &event);
  }

  void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(view->mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &event);
  }

  // Waits for the next picture; whether it was the full one.
  bool NextPicture(QSignalSpy& pictures) {
    if (pictures.isEmpty()) {
      EXPECT_TRUE(pictures.wait(10000));
    }
    if (pictures.isEmpty()) return false;
    return pictures.takeFirst().at(0).toBool();
  }
  // The picture the view's framebuffer holds now, read without drawing.
  QImage Shown() {
    view->makeCurrent();
    const qreal ratio = view->devicePixelRatioF();
    QImage image(static_cast<int>(view->width() * ratio), static_cast<int>(view->height() * ratio),
                 QImage::Format_RGBA8888);
    glReadPixels(0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    view->doneCurrent();
    return image.mirrored();
  }

  // The picture of the current camera, painted again as a paint request
  // does.
  QImage Fresh() {
    const long before = view->PaintCount();
    view->FormPaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(view->PaintCount(), before + 1);
    return Shown();
  }

  // The full picture of the current camera as every paint drew it before
  // pictures were drawn lighter: no building counts as large.
  QImage Full() {
    const std::size_t light = TOpenGLForm::lightAboveFaces;
    TOpenGLForm::lightAboveFaces = static_cast<std::size_t>(-1);
    QImage image = Fresh();
    TOpenGLForm::lightAboveFaces = light;
    return image;
  }

  TOpenGLForm* view = nullptr;
};

// Any building counts as large while it lives: its pictures are drawn
// lighter while the camera moves.
class LightPictureTest : public TOpenGLFormTest {
 protected:
  void SetUp() override {
    TOpenGLForm::lightAboveFaces = 0;
    TOpenGLFormTest::SetUp();
  }
  void TearDown() override {
    TOpenGLFormTest::TearDown();
    TOpenGLForm::lightAboveFaces = kDefaultLight;
  }
  // Box columns and I beams, whose solids the default display draws.
  void GiveShapes() override {
    auto* box = new BoxSectionFlyweight("BX", 0.5, 0.5, 0.025, 0.025);
    auto* beam = new IShapeSectionFlyweight("IB", 0.6, 0.3, 0.02, 0.012, 0.3, 0.02);
    ASSERT_TRUE(SectionFlyweightFactory::Instance()->AddSection(box));
    ASSERT_TRUE(SectionFlyweightFactory::Instance()->AddSection(beam));
    for (LineElement* e : ElementDB::Instance()->columns) e->SetSection(box);
    for (LineElement* e : ElementDB::Instance()->beams) e->SetSection(beam);
  }
  static constexpr std::size_t kDefaultLight = 50000;
};

TEST_F(TOpenGLFormTest, ANewViewZoomsToFrameTheBuildingUnrotated) {
  EXPECT_EQ(view->windowTitle(), "3D Perspective View");
  EXPECT_FLOAT_EQ(view->camera.ScaleX, FramingZoom(*GridDB::Instance(), view->width(), view->height()));
  EXPECT_LE(view->camera.ScaleX, static_cast<float>(1.0 / GridDB::Instance()->scale));
  EXPECT_EQ(view->camera.RotationY, 0.0f);
  EXPECT_NE(view->LabelFont(), nullptr);
  EXPECT_NE(view->AxisFont(), nullptr);
}

TEST_F(TOpenGLFormTest, AClickOnANodeInSelectModeTogglesIt) {
  Turn();
  form->SelectSpeedButton->click();
  Node* node = VisibleNode();
  ASSERT_NE(node, nullptr);
  const QPoint at = Project(node->X(), node->Y(), node->Z());
  QTest::mouseClick(view, Qt::LeftButton, {}, at);
  ASSERT_EQ(form->selection.whole.nodes, std::vector<Node*>{node});
  EXPECT_FALSE(form->MousePressed);
  QTest::mouseClick(view, Qt::LeftButton, {}, at);
  EXPECT_TRUE(form->selection.whole.nodes.empty());
}

// The view records its model once: a pick, a key and a wheel step replay
// it with the selection drawn over it; the Delete button's edit records it
// anew.
TEST_F(TOpenGLFormTest, PicksAndCameraStepsReplayTheModelAnEditRecordsItAnew) {
  Turn();
  QCoreApplication::processEvents();
  const int recorded = view->Scene().staticScene.recordings;
  ASSERT_GE(recorded, 1);
  form->SelectSpeedButton->click();
  Node* node = VisibleNode();
  ASSERT_NE(node, nullptr);
  QTest::mouseClick(view, Qt::LeftButton, {}, Project(node->X(), node->Y(), node->Z()));
  ASSERT_EQ(form->selection.whole.nodes, std::vector<Node*>{node});
  QTest::keyClick(view, Qt::Key_Left);
  Wheel(120);
  QCoreApplication::processEvents();
  EXPECT_EQ(view->Scene().staticScene.recordings, recorded);
  QAction* remove = ToolAction(*form, "Delete");
  ASSERT_NE(remove, nullptr);
  user.ScriptAnswers({true});
  remove->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(user.Confirmations(), std::vector<std::string>{"Delete Areas, Nodes or Elements?"});
  EXPECT_EQ(view->Scene().staticScene.recordings, recorded + 1);
}

// Once the picture of a changed model is up, the idle view rebuilds its pick
// indexes, so the click that follows does not wait for them; the pick then
// hits as before.
TEST_F(TOpenGLFormTest, TheIdleViewRebuildsItsPickIndexesAfterAnEdit) {
  Turn();
  EXPECT_TRUE(QTest::qWaitFor([&] { return !view->Scene().PickIndexesStale(); }));
  QAction* remove = ToolAction(*form, "Delete");
  ASSERT_NE(remove, nullptr);
  // An element that goes (a node still in use would stay, and nothing
  // would change).
  form->selection.whole.lineElements = {ElementDB::Instance()->GetLineElements().front()};
  user.ScriptAnswers({true});
  remove->trigger();
  ASSERT_TRUE(view->Scene().PickIndexesStale());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !view->Scene().PickIndexesStale(); }));
  form->SelectSpeedButton->click();
  Node* node = VisibleNode();
  ASSERT_NE(node, nullptr);
  QTest::mouseClick(view, Qt::LeftButton, {}, Project(node->X(), node->Y(), node->Z()));
  EXPECT_EQ(form->selection.whole.nodes, std::vector<Node*>{node});
}

// The work the view does while the window is idle after the full picture
// of a changed model runs in many short steps, each from its own turn of
// the event loop, and all of it completes: the pick indexes are up to date,
// the marks rehearsed in a picture and in a pick pass; a wheel notch in
// the middle of it is drawn before the next step runs. The heap's free
// room is held while a step runs and given back after it: every picture
// finds it free, and none is held once the work is done.
TEST_F(TOpenGLFormTest, TheIdleWorkAfterAFullPictureRunsInStepsAndCompletes) {
  struct LeastRoom {
    std::size_t before = TOpenGLForm::leastHeapRoom;
    LeastRoom() { TOpenGLForm::leastHeapRoom = std::size_t{1} << 20; }
    ~LeastRoom() { TOpenGLForm::leastHeapRoom = before; }
  } room;
  std::size_t heldAtPictures = 0;
  QObject::connect(view, &TOpenGLForm::PictureDrawn, view,
                   [&] { heldAtPictures = std::max(heldAtPictures, view->HeapRoomHeld()); });
  const long done = view->IdleWorkDone();
  Turn();
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->IdleWorkSteps() > 0; }));
  // The camera moves: the step that follows waits for its picture.
  const long paints = view->PaintCount();
  const long steps = view->IdleWorkSteps();
  const bool underway = view->IdleWorkDone() == done;
  QWheelEvent wheel(QPointF(view->width() / 2.0, view->height() / 2.0), QPointF(), QPoint(), QPoint(0, 120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(view, &wheel);
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->IdleWorkSteps() > steps || view->IdleWorkDone() > done; }));
  if (underway) {
    EXPECT_GT(view->PaintCount(), paints) << "a step of the idle work ran before the camera's picture";
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->IdleWorkDone() > done; }, 10000));
  EXPECT_GT(view->IdleWorkSteps(), Scene3D::kPickPieces);
  EXPECT_FALSE(view->Scene().PickIndexesStale());
  EXPECT_TRUE(view->MarksRehearsed());
  EXPECT_TRUE(view->PickMarksRehearsed());
  EXPECT_GT(view->HeapRoomKept(), 0u);
  EXPECT_EQ(heldAtPictures, 0u);
  EXPECT_EQ(view->HeapRoomHeld(), 0u);
}

TEST_F(TOpenGLFormTest, ARubberBandSelectsNothingWithoutMovementOnlyInsideToTheRightAndWhatItTouchesToTheLeft) {
  Turn();
  form->RBSpeedButton->click();
  Node* node = VisibleNode();
  ASSERT_NE(node, nullptr);
  const QPoint at = Project(node->X(), node->Y(), node->Z());
  QTest::mouseClick(view, Qt::LeftButton, {}, at);
  EXPECT_TRUE(form->selection.whole.Empty());
  EXPECT_FALSE(form->MousePressed);

  const QPoint a = at - QPoint(6, 6), b = at + QPoint(6, 6);
  QTest::mousePress(view, Qt::LeftButton, {}, a);
  QTest::mouseRelease(view, Qt::LeftButton, {}, b);
  EXPECT_EQ(form->selection.whole.nodes, std::vector<Node*>{node});
  EXPECT_TRUE(form->selection.whole.lineElements.empty());

  form->selection.whole.Clear();
  QTest::mousePress(view, Qt::LeftButton, {}, b);
  QTest::mouseRelease(view, Qt::LeftButton, {}, a);
  EXPECT_EQ(form->selection.whole.nodes, std::vector<Node*>{node});
  EXPECT_FALSE(form->selection.whole.lineElements.empty());
}

TEST_F(TOpenGLFormTest, ReleasingARotateOrTranslateDragRefreshesTheStatusBar) {
  form->selection.whole.nodes = {NodeDB::Instance()->GetPrimaryNodes().front()};
  const QString summary = QString::fromStdString(form->selection.Summary());
  ASSERT_FALSE(summary.isEmpty());
  for (QToolButton* mode : {form->SpeedButton24, form->SpeedButton19}) {
    SCOPED_TRACE(mode->toolTip().toStdString());
    if (!mode->isChecked()) QTest::mouseClick(mode, Qt::LeftButton);
    ASSERT_TRUE(mode->isChecked());
    form->SetStatusText(0, QStringLiteral("Mode"));
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(view, QPoint(130, 90));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(130, 90));
    EXPECT_EQ(form->StatusText(0), summary);
    EXPECT_FALSE(form->MousePressed);
  }
}

TEST_F(TOpenGLFormTest, KeysDragsAndTheWheelMoveTheCamera) {
  QTest::keyClick(view, Qt::Key_Left);
  EXPECT_FLOAT_EQ(view->camera.RotationY, -5.0f);
  QTest::keyClick(view, Qt::Key_Right);
  EXPECT_FLOAT_EQ(view->camera.RotationY, 0.0f);

  if (!form->SpeedButton24->isChecked()) form->SpeedButton24->click();  // Rotate
  QTest::mousePress(view, Qt::LeftButton, {}, QPoint(100, 100));
  QTest::mouseMove(view, QPoint(110, 100));
  EXPECT_FLOAT_EQ(view->camera.RotationY, 1.0f);
  QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(110, 100));
  EXPECT_FALSE(form->MousePressed);

  form->SpeedButton19->click();  // Translate
  QTest::mousePress(view, Qt::LeftButton, {}, QPoint(200, 300));
  QTest::mouseMove(view, QPoint(250, 280));
  EXPECT_EQ(view->camera.PanX, 0.0f);  // the picture does not follow the drag
  QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(300, 250));
  EXPECT_FLOAT_EQ(view->camera.PanX, 100.0f);
  EXPECT_FLOAT_EQ(view->camera.PanY, 50.0f);

  // A right-button release changes nothing.
  QTest::mousePress(view, Qt::LeftButton, {}, QPoint(200, 300));
  QTest::mouseRelease(view, Qt::RightButton, {}, QPoint(300, 250));
  EXPECT_FLOAT_EQ(view->camera.PanX, 100.0f);
  EXPECT_TRUE(form->MousePressed);
  form->MousePressed = false;

  const float zoom = view->camera.ScaleX;
  Wheel(120);
  EXPECT_FLOAT_EQ(view->camera.ScaleX, zoom * 1.1f);
  view->camera.ScaleX = 0;
  view->camera.ScaleY = 2;
  Wheel(-120);
  EXPECT_EQ(view->camera.ScaleY, 2.0f);
}

// Input handlers only change the camera and ask for a paint: a burst of
// events, as the window system delivers them while the view is busy, gives
// one paint in the next turn of the event loop, and that paint shows the
// camera of the last event.
TEST_F(TOpenGLFormTest, BurstsOfWheelStepsAndRotateMovesPaintOnceWithTheLastCamera) {
  Turn();
  QCoreApplication::processEvents();
  const QImage start = Shown();

  float zoom = view->camera.ScaleX;
  long before = view->PaintCount();
  for (int step = 0; step < 30; ++step) {
    Wheel(120);
    zoom *= 1.1f;
  }
  EXPECT_EQ(view->PaintCount(), before) << "a wheel step painted inside its handler";
  QCoreApplication::processEvents();
  EXPECT_GE(view->PaintCount() - before, 1);
  EXPECT_LE(view->PaintCount() - before, 3);
  EXPECT_FLOAT_EQ(view->camera.ScaleX, zoom);
  const QImage afterWheel = Shown();
  EXPECT_FALSE(afterWheel == start);
  EXPECT_TRUE(afterWheel == Fresh()) << "the picture is not that of the last wheel step";

  // Back to a zoom that shows the whole frame, then a rotate drag.
  for (int step = 0; step < 30; ++step) Wheel(-120);
  QCoreApplication::processEvents();
  if (!form->SpeedButton24->isChecked()) form->SpeedButton24->click();
  const float turnedY = view->camera.RotationY;
  before = view->PaintCount();
  const QPoint from(100, 100);
  Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  for (int step = 1; step <= 20; ++step)
    Mouse(QEvent::MouseMove, from + QPoint(4 * step, 0), Qt::NoButton, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, from + QPoint(80, 0), Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(view->PaintCount(), before) << "a rotate move painted inside its handler";
  QCoreApplication::processEvents();
  EXPECT_GE(view->PaintCount() - before, 1);
  EXPECT_LE(view->PaintCount() - before, 3);
  EXPECT_NEAR(view->camera.RotationY, turnedY + 8.0f, 1e-4);
  const QImage afterDrag = Shown();
  EXPECT_FALSE(afterDrag == afterWheel);
  EXPECT_TRUE(afterDrag == Fresh()) << "the picture is not that of the last move";
}

// The first picture of a large building comes without the section solids;
// the full one follows by itself once the window is idle, the very picture
// every paint drew before. Every camera move (arrow key, wheel step, rotate
// and translate drag) then draws the lighter picture, and once the camera
// rests the full one follows within one more paint, again equal to that of
// before pixel for pixel.
TEST_F(LightPictureTest, AMovingCameraDrawsWithoutSolidsAndTheRestingPictureIsExact) {
  // The view the fixture made: its first picture was the light one, the
  // full one follows without any input.
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->FullPictureCount() > 0; }, 10000));
  EXPECT_TRUE(view->LastPictureFull());
  Turn();
  QCoreApplication::processEvents();
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->LastPictureFull(); }, 10000));
  const QImage turned = Shown();
  EXPECT_TRUE(turned == Full()) << "the full picture is not that of before";

  if (!form->SpeedButton24->isChecked()) form->SpeedButton24->click();
  struct Move {
    const char* what;
    std::function<void()> send;
  };
  const Move moves[] = {
      {"arrow key", [&] { QTest::keyClick(view, Qt::Key_Left); }},
      {"wheel step", [&] { Wheel(120); }},
      {"rotate drag",
       [&] {
         Mouse(QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
         Mouse(QEvent::MouseMove, QPoint(112, 104), Qt::NoButton, Qt::LeftButton);
         Mouse(QEvent::MouseButtonRelease, QPoint(112, 104), Qt::LeftButton, Qt::NoButton);
       }},
      {"translate drag",
       [&] {
         form->SpeedButton19->click();
         QTest::mousePress(view, Qt::LeftButton, {}, QPoint(200, 300));
         QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(230, 280));
         form->SpeedButton24->click();
       }},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.what);
    QSignalSpy pictures(view, &TOpenGLForm::PictureDrawn);
    const long fullBefore = view->FullPictureCount();
    m.send();
    EXPECT_FALSE(NextPicture(pictures)) << "the moving camera drew the full picture";
    EXPECT_EQ(view->FullPictureCount(), fullBefore);
    const QImage moving = Shown();
    // The camera rests: the full picture follows (after the light ones
    // the move itself asked for).
    bool full = false;
    for (int picture = 0; picture < 4 && !full; ++picture) full = NextPicture(pictures);
    EXPECT_TRUE(full) << "the resting camera drew no full picture";
    EXPECT_TRUE(pictures.isEmpty());
    const QImage resting = Shown();
    EXPECT_FALSE(moving == resting) << "the light picture shows the solids";
    EXPECT_TRUE(resting == Full()) << "the resting picture is not that of before";
  }
}

// The solids' faces go into the recording one quad a slice, so that the
// first picture's solids take many turns of the event loop; they go into
// buffer objects of a few quads each, and the full picture is drawn a
// piece of a buffer a part.
class SlicedSolidsTest : public LightPictureTest {
 protected:
  void SetUp() override {
    TOpenGLForm::solidsSliceBytes = 1;
    SceneBatches::laterStoreBytes = 5 * 6 * 6 * sizeof(float);
    TOpenGLForm::fullPartMs = 0;
    LightPictureTest::SetUp();
  }
  void TearDown() override {
    LightPictureTest::TearDown();
    TOpenGLForm::solidsSliceBytes = kDefaultSlice;
    SceneBatches::laterStoreBytes = kDefaultStore;
    TOpenGLForm::fullPartMs = kDefaultPartMs;
  }
  static constexpr std::size_t kDefaultSlice = std::size_t{8} << 20;
  static constexpr std::size_t kDefaultStore = std::size_t{16} << 20;
  static constexpr int kDefaultPartMs = 15;
};

// The first picture of a large building comes without waiting for the
// solids' faces, which go into the recording in slices between the
// window's events: a wheel step meanwhile is answered by the lines-only
// picture before they are all in, and once they are the full picture
// follows by itself, from the same recording, pixel for pixel the picture
// of a recording that took them at once.
TEST_F(SlicedSolidsTest, AWheelStepWhileTheSolidsGoInIsAnsweredAndTheFullPictureIsExact) {
  QSignalSpy pictures(view, &TOpenGLForm::PictureDrawn);
  if (view->PaintCount() == 0) {
    EXPECT_FALSE(NextPicture(pictures)) << "the first picture waited for the solids";
  }
  SceneBatches& recording = view->Scene().staticScene;
  ASSERT_TRUE(recording.QuadsPending()) << "the solids went in with the first picture";
  const int recordings = recording.recordings;
  pictures.clear();
  Wheel(120);
  EXPECT_FALSE(NextPicture(pictures)) << "the wheel step drew the full picture";
  EXPECT_TRUE(recording.QuadsPending()) << "the wheel step waited for the solids";
  bool full = false;
  for (int picture = 0; picture < 4 && !full; ++picture) full = NextPicture(pictures);
  ASSERT_TRUE(full) << "no full picture followed";
  EXPECT_FALSE(recording.QuadsPending());
  EXPECT_EQ(recording.recordings, recordings) << "the solids were recorded anew";
  const QImage resting = Shown();
  // A recording made anew takes the faces at once.
  recording.Invalidate();
  EXPECT_TRUE(resting == Full()) << "the resting picture is not that of a recording with the solids at once";
  EXPECT_EQ(recording.recordings, recordings + 1);
}

}  // namespace

namespace {

// Node and element tags on a frame whose labels all count as many: its
// pictures are drawn without them while the camera moves.
class LabelLightPictureTest : public TOpenGLFormTest {
 protected:
  void SetUp() override {
    TOpenGLForm::lightAboveLabels = 0;
    TOpenGLFormTest::SetUp();
  }
  void TearDown() override {
    TOpenGLFormTest::TearDown();
    TOpenGLForm::lightAboveLabels = kDefaultLightLabels;
  }
  void ShowTags(bool on) {
    form->display.DisplayNodeTag = on;
    form->display.DisplayElementTag = on;
    form->PushDisplayFlags();
  }
  static constexpr std::size_t kDefaultLightLabels = 5000;
};

// A wheel step or an arrow key draws the picture without the labels: the
// very picture the tags switched off give. Once the camera rests the full
// picture follows, equal pixel for pixel to a paint that never left the
// labels out.
TEST_F(LabelLightPictureTest, AMovingCameraLeavesTheLabelsOutAndTheRestingPictureHasThem) {
  ShowTags(true);
  Turn();
  QCoreApplication::processEvents();
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->LastPictureFull(); }, 10000));
  ASSERT_GT(view->Scene().staticScene.LabelCount(), 0u);
  const std::pair<const char*, std::function<void()>> moves[] = {
      {"wheel step", [&] { Wheel(120); }},
      {"arrow key", [&] { QTest::keyClick(view, Qt::Key_Left); }},
  };
  for (const auto& [what, send] : moves) {
    SCOPED_TRACE(what);
    QSignalSpy pictures(view, &TOpenGLForm::PictureDrawn);
    send();
    EXPECT_FALSE(NextPicture(pictures)) << "the moving camera drew the labels";
    const QImage moving = Shown();
    bool full = false;
    for (int picture = 0; picture < 4 && !full; ++picture) full = NextPicture(pictures);
    EXPECT_TRUE(full) << "the resting camera drew no full picture";
    const QImage resting = Shown();
    EXPECT_FALSE(moving == resting) << "the light picture shows the labels";
    TOpenGLForm::lightAboveLabels = static_cast<std::size_t>(-1);
    EXPECT_TRUE(resting == Fresh()) << "the resting picture is not that of a paint with every label";
    ShowTags(false);
    EXPECT_TRUE(moving == Fresh()) << "the light picture is not the picture without tags";
    ShowTags(true);
    Fresh();
    TOpenGLForm::lightAboveLabels = 0;
  }
}

}  // namespace
