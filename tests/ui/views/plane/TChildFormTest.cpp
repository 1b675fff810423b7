#include "views/plane/TChildForm.h"

#include <cmath>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "model/CommandHistoryCenter.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/Tolerances.h"
#include "model/ViewPlaneType.h"
#include "ui/MainFormFixture.h"

namespace {

// A main window after "New Model" on the default grid, showing "Z - 1",
// with the plane view's client sized back to 840 × 502.
class TChildFormTest : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    form->resize(1280, 1000);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->New1Click();
    ASSERT_TRUE(form->PlaneView);
    view = form->PlaneView.data();
    form->ShowPlaneComboBox->setCurrentText(QStringLiteral("Z - 1"));
    form->ShowPlaneComboBoxChange();
    ResizeClient(840, 502);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    QCoreApplication::processEvents();
    ASSERT_TRUE(view->HasUsableContext());
  }

  void ResizeClient(int w, int h) {
    QWidget* frame = view->parentWidget();
    frame->resize(frame->size() + (QSize(w, h) - view->size()));
    QCoreApplication::processEvents();
  }

  void Press(QToolButton* mode) { form->SetModeButtonDown(mode); }

  void Drag(int x1, int y1, int x2, int y2) {
    view->FormMouseDown(Qt::LeftButton, x1, y1);
    view->FormMouseMove(x2, y2);
    view->FormMouseUp(Qt::LeftButton, x2, y2);
  }

  int CommandCount() { return CommandHistoryCenter::Instance()->Size(); }

  TChildForm* view = nullptr;
};

TEST_F(TChildFormTest, DefaultGridScaleStaysThroughResizeAndZoomLeavesTolerances) {
  GridDB& grid = *GridDB::Instance();
  EXPECT_EQ(view->ClientWidth(), 840);
  EXPECT_EQ(view->ClientHeight(), 502);
  EXPECT_NEAR(grid.scale, 0.896414, 1e-6);
  EXPECT_NEAR(grid.snapTolerance, 8.96414, 1e-4);
  auto centre = view->PlanePointAt(420, 251);
  EXPECT_NEAR(centre[0], 120, 1e-3);
  EXPECT_NEAR(centre[1], 180, 1e-3);

  ResizeClient(600, 400);
  view->FormPaint();
  EXPECT_NEAR(grid.scale, 0.896414, 1e-6);
  ResizeClient(840, 502);
  view->FormPaint();

  view->FormMouseWheelUp();
  centre = view->PlanePointAt(420, 251);
  EXPECT_NEAR(centre[0], 109.091, 1e-3);
  EXPECT_NEAR(centre[1], 163.636, 1e-3);
  view->FormMouseWheelDown();
  EXPECT_NEAR(view->Zoom[0], 1.0f, 1e-6);
  EXPECT_NEAR(grid.snapTolerance, 8.96414, 1e-4);

  // Arrows pan only with Translate down; Up raises the picture.
  view->FormKeyDown(Qt::Key_Up);
  EXPECT_EQ(view->Pan[1], 0.0f);
  Press(form->SpeedButton19);
  view->FormKeyDown(Qt::Key_Up);
  view->FormKeyDown(Qt::Key_Left);
  EXPECT_EQ(view->Pan[0], -5.0f);
  EXPECT_EQ(view->Pan[1], 5.0f);
  EXPECT_NEAR(grid.snapTolerance, 8.96414, 1e-4);
}

TEST_F(TChildFormTest, TriadAndCaptionKeepTheirPixelsUnderZoomAndPan) {
  // The lower-left corner of the window: triad, letters and caption.
  const QRect corner(0, 502 - 200, 260, 200);
  const QImage before = view->grabFramebuffer().copy(corner);
  // The vertical axis runs up from (30, 30) in the refWord colour.
  const QColor axis = before.pixelColor(30, 200 - 80);
  EXPECT_EQ(axis.red(), static_cast<int>(form->display.RefWord[0] * 255));
  view->FormMouseWheelUp();
  view->FormMouseWheelUp();
  Press(form->SpeedButton19);
  view->FormKeyDown(Qt::Key_Left);
  view->FormKeyDown(Qt::Key_Down);
  const QImage after = view->grabFramebuffer().copy(corner);
  EXPECT_EQ(before, after);
}

TEST_F(TChildFormTest, QtMouseEventsReachTheToolsInDevicePixels) {
  Press(form->AddBeamColumnSpeedButton);
  const qreal ratio = view->devicePixelRatioF();
  auto logical = [ratio](int x, int y) { return QPoint(qRound(x / ratio), qRound(y / ratio)); };
  QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, logical(286, 318));
  QTest::mouseMove(view, logical(331, 318));
  QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, logical(331, 318));
  EXPECT_EQ(ElementDB::Instance()->GetLineElements().size(), 1u);
  QTest::keyClick(view, Qt::Key_Left);
  EXPECT_EQ(view->Pan[0], 0.0f);
}

// A burst of wheel steps, or of pointer moves with a draw tool (each of
// which shows the rubber line), asks for paints and gives one in the next
// turn of the event loop; the status bar follows every move at once.
TEST_F(TChildFormTest, BurstsOfWheelStepsAndDrawToolMovesPaintOnce) {
  long before = view->PaintCount();
  for (int step = 0; step < 30; ++step) {
    QWheelEvent event(QPointF(50, 50), view->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &event);
  }
  EXPECT_EQ(view->PaintCount(), before) << "a wheel step painted inside its handler";
  QCoreApplication::processEvents();
  EXPECT_GE(view->PaintCount() - before, 1);
  EXPECT_LE(view->PaintCount() - before, 3);
  EXPECT_NEAR(view->Zoom[0], std::pow(1.1, 30), 1e-3 * std::pow(1.1, 30));
  view->Zoom = {1, 1, 1};

  Press(form->AddBeamColumnSpeedButton);
  before = view->PaintCount();
  view->FormMouseDown(Qt::LeftButton, 286, 318);
  for (int x = 290; x <= 385; x += 5) view->FormMouseMove(x, 318);
  EXPECT_EQ(view->PaintCount(), before) << "a move painted inside its handler";
  const QString status = form->StatusText(1);
  view->FormMouseMove(386, 318);
  EXPECT_NE(form->StatusText(1), status);
  QCoreApplication::processEvents();
  EXPECT_GE(view->PaintCount() - before, 1);
  EXPECT_LE(view->PaintCount() - before, 3);
  view->FormMouseUp(Qt::LeftButton, 386, 318);
  EXPECT_EQ(ElementDB::Instance()->GetLineElements().size(), 1u);
}

TEST_F(TChildFormTest, TranslateDragMovesThePictureWithThePointer) {
  Press(form->SpeedButton19);
  view->FormMouseWheelUp();
  const auto before = view->PlanePointAt(300, 300);
  Drag(300, 300, 350, 260);
  // The plane point that was under (300, 300) is now under (350, 260).
  const auto after = view->PlanePointAt(350, 260);
  EXPECT_NEAR(after[0], before[0], 1e-3);
  EXPECT_NEAR(after[1], before[1], 1e-3);
}

TEST_F(TChildFormTest, BeamColumnToolDrawsSnappedElementOnceAndRecordsTheDuplicate) {
  Press(form->AddBeamColumnSpeedButton);
  Drag(286, 318, 331, 318);
  ElementDB& elements = *ElementDB::Instance();
  ASSERT_EQ(elements.GetLineElements().size(), 1u);
  LineElement* e = elements.FindLineElement("E1");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->GetNodeI()->Name(), "N1");
  EXPECT_EQ(e->GetNodeJ()->Name(), "N2");
  EXPECT_FLOAT_EQ(e->GetNodeI()->X(), 0);
  EXPECT_FLOAT_EQ(e->GetNodeI()->Y(), 120);
  EXPECT_FLOAT_EQ(e->GetNodeJ()->X(), 40);
  EXPECT_FLOAT_EQ(e->GetNodeJ()->Y(), 120);
  EXPECT_EQ(CommandCount(), 1);
  EXPECT_FALSE(form->MousePressed);

  Drag(286, 318, 331, 318);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{" Duplication Beam "});
  EXPECT_EQ(elements.GetLineElements().size(), 1u);
  EXPECT_EQ(CommandCount(), 2);

  // A click without moving builds nothing.
  Drag(420, 251, 420, 251);
  EXPECT_EQ(CommandCount(), 2);

  // The status text shows the snapped pointer in a draw mode, the plain one
  // in Select mode.
  view->FormMouseMove(334, 312);
  EXPECT_EQ(form->StatusText(1), QStringLiteral("Position (X,Y):( 40.0 , 120.0 )"));
  Press(form->SelectSpeedButton);
  view->FormMouseMove(334, 312);
  EXPECT_EQ(form->StatusText(1), QStringLiteral("Position (X,Y):( 42.9 , 125.3 )"));
}

TEST_F(TChildFormTest, WithoutSnappingThePointsAreUsedAsMapped) {
  form->SanptoGridIntersections1->setChecked(false);
  form->SnaptoNodes1->setChecked(false);
  Press(form->AddBeamColumnSpeedButton);
  const auto a = view->PlanePointAt(286, 318);
  const auto b = view->PlanePointAt(331, 318);
  Drag(286, 318, 331, 318);
  auto all = ElementDB::Instance()->GetLineElements();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_FLOAT_EQ(all[0]->GetNodeI()->X(), a[0]);
  EXPECT_FLOAT_EQ(all[0]->GetNodeI()->Y(), a[1]);
  EXPECT_FLOAT_EQ(all[0]->GetNodeJ()->X(), b[0]);
  EXPECT_NE(a[0], 0.0f);
}

TEST_F(TChildFormTest, IntersectModeReleaseSelectsNothing) {
  Press(form->AddBeamColumnSpeedButton);
  Drag(286, 318, 331, 318);
  Press(form->SpeedButton28);
  Drag(300, 340, 300, 300);
  EXPECT_TRUE(form->selection.whole.Empty());
  EXPECT_FALSE(form->MousePressed);
  EXPECT_EQ(CommandCount(), 1);
}

TEST_F(TChildFormTest, RightReleaseLeavesTheDragOpen) {
  Press(form->AddBeamColumnSpeedButton);
  view->FormMouseDown(Qt::LeftButton, 286, 318);
  view->FormMouseUp(Qt::RightButton, 331, 318);
  EXPECT_TRUE(form->MousePressed);
  EXPECT_EQ(ElementDB::Instance()->GetLineElements().size(), 0u);
  view->FormMouseUp(Qt::LeftButton, 331, 318);
  EXPECT_FALSE(form->MousePressed);
  EXPECT_EQ(ElementDB::Instance()->GetLineElements().size(), 1u);
}

TEST_F(TChildFormTest, NodeToolPlacesTheNodeAtTheSnappedPress) {
  Press(form->AddNodeSpeedButton);
  Drag(286, 318, 500, 100);
  NodeDB& nodes = *NodeDB::Instance();
  ASSERT_EQ(nodes.GetNodeCount(), 1);
  Node* n = nodes.FindNode("N1");
  ASSERT_NE(n, nullptr);
  EXPECT_FLOAT_EQ(n->X(), 0);
  EXPECT_FLOAT_EQ(n->Y(), 120);
  EXPECT_FLOAT_EQ(n->Z(), 0);
}

TEST_F(TChildFormTest, PointPickTogglesAndRubberBandsSelectAsTheirDirectionSays) {
  Press(form->AddBeamColumnSpeedButton);
  Drag(286, 318, 331, 318);  // E1 (0,120)-(40,120), pixels 286 to 331 on row 318
  ASSERT_EQ(ElementDB::Instance()->GetLineElements().size(), 1u);

  Press(form->SelectSpeedButton);
  Drag(308, 318, 308, 318);
  EXPECT_EQ(form->StatusText(0), QStringLiteral("1 BeamColumn selected"));
  Drag(308, 318, 308, 318);
  EXPECT_EQ(form->StatusText(0), QString());
  // Pointing at empty space changes nothing.
  Drag(600, 100, 600, 100);
  EXPECT_TRUE(form->selection.whole.Empty());

  Press(form->RBSpeedButton);
  // A one-pixel click picks nothing.
  Drag(250, 340, 250, 340);
  EXPECT_TRUE(form->selection.whole.Empty());
  // Dragged to the right: only what lies wholly inside.
  // The window holds the element's end node J but not the element.
  Drag(300, 340, 360, 300);
  EXPECT_TRUE(form->selection.whole.lineElements.empty());
  EXPECT_EQ(form->selection.whole.nodes.size(), 1u);
  Drag(270, 340, 360, 300);
  EXPECT_EQ(form->selection.whole.lineElements.size(), 1u);
  // Lower left to upper right and upper left to lower right agree.
  form->selection.DeselectAll();
  Drag(270, 300, 360, 340);
  EXPECT_EQ(form->selection.whole.lineElements.size(), 1u);
  // Dragged to the left: everything it crosses. A band adds, never toggles.
  Drag(360, 340, 300, 300);
  EXPECT_EQ(form->selection.whole.lineElements.size(), 1u);
  form->selection.DeselectAll();
  Drag(360, 340, 300, 300);
  EXPECT_EQ(form->selection.whole.lineElements.size(), 1u);
  EXPECT_FALSE(form->MousePressed);
}

TEST_F(TChildFormTest, PicksRunTheStructureDrawingInEveryDisplayMode) {
  Press(form->AddBeamColumnSpeedButton);
  Drag(286, 318, 331, 318);
  form->StructureMode = false;
  form->DeformedShapeMode = true;
  Press(form->SelectSpeedButton);
  Drag(308, 318, 308, 318);
  EXPECT_EQ(form->selection.whole.lineElements.size(), 1u);
}

TEST_F(TChildFormTest, DoubleClickOpensTheDataViewersInOrder) {
  Selection selection;
  EXPECT_TRUE(TChildForm::DataViewersFor(selection).empty());
  Press(form->AddBeamColumnSpeedButton);
  Drag(286, 318, 331, 318);
  Node* node = NodeDB::Instance()->FindNode("N1");
  selection.whole.lineElements = ElementDB::Instance()->GetLineElements();
  selection.whole.nodes = {node};
  EXPECT_EQ(TChildForm::DataViewersFor(selection),
            (std::vector<TChildForm::DataViewer>{TChildForm::kPointData, TChildForm::kLineData}));
}

TEST_F(TChildFormTest, PanelAndAreaToolsFillTheCellAroundTheRelease) {
  Press(form->AddNodeSpeedButton);
  // Nodes at (0,120), (40,120), (40,160), (0,160): pixels of x 0 and 40 are
  // 286 and 331, of y 120 and 160 rows 318 and 273.
  for (auto [x, y] : {std::pair{286, 318}, {331, 318}, {331, 273}, {286, 273}}) Drag(x, y, x, y);
  ASSERT_EQ(NodeDB::Instance()->GetNodeCount(), 4);
  ElementDB& store = *ElementDB::Instance();

  // Outside every cell: nothing is made and the selection stays empty.
  Press(form->AddPanelSpeedButton);
  Drag(600, 100, 600, 100);
  EXPECT_TRUE(form->selection.whole.nodes.empty());
  EXPECT_TRUE(store.GetPanelElements().empty());

  // Inside: neither the press nor the release is snapped; the panel is
  // built from the four nodes around the release and the selection is
  // emptied again.
  Drag(305, 300, 308, 296);
  EXPECT_EQ(store.GetPanelElements().size(), 1u);
  EXPECT_TRUE(form->selection.whole.nodes.empty());

  // AREAs carry floor loads: outside a story plane the four nodes stay
  // selected and nothing is made.
  Press(form->AddAREASpeedButton);
  Drag(305, 300, 308, 296);
  EXPECT_TRUE(store.GetAreas().empty());
  EXPECT_EQ(form->selection.whole.nodes.size(), 4u);

  // In the story plane at Y = 120 (Z grows down the screen).
  form->ShowPlaneComboBox->setCurrentText(QStringLiteral("Y - 2"));
  form->ShowPlaneComboBoxChange();
  view->PlanePointAt(0, 0);  // the story plane's window
  const GridDB& grid = *GridDB::Instance();
  auto pixel = [&](float x, float z) {
    return std::pair{static_cast<int>(std::lround((x - grid.viewLeft) / grid.scale)),
                     static_cast<int>(std::lround((z - grid.viewTop) / grid.scale))};
  };
  Press(form->AddNodeSpeedButton);
  for (auto [x, z] : {std::pair{0.0f, 60.0f}, {40.0f, 60.0f}}) {
    const auto [px, py] = pixel(x, z);
    Drag(px, py, px, py);
  }
  Press(form->AddAREASpeedButton);
  const auto [cx, cy] = pixel(20, 30);
  Drag(cx, cy, cx, cy);
  EXPECT_EQ(store.GetAreas().size(), 1u);
  EXPECT_TRUE(form->selection.whole.nodes.empty());
  EXPECT_FALSE(form->MousePressed);
}

}  // namespace

TEST_F(TChildFormTest, PlaneChoiceRenamesTheViewAndARefusedTextKeepsIt) {
  EXPECT_EQ(view->windowTitle(), QStringLiteral("Plane View of Z - 1"));
  form->ShowPlaneComboBox->setCurrentText(QStringLiteral("Y - 2"));
  form->ShowPlaneComboBoxChange();
  EXPECT_EQ(view->windowTitle(), QStringLiteral("Plane View of Y - 2"));
  EXPECT_EQ(ElementDB::Instance()->GetViewType(), kPlaneStory);
  for (const char* text : {"Z - 9", "Q - 1", ""}) {
    form->ShowPlaneComboBox->setCurrentText(QString::fromLatin1(text));
    form->ShowPlaneComboBoxChange();
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Plane View of Y - 2")) << text;
    EXPECT_EQ(ElementDB::Instance()->GetViewType(), kPlaneStory) << text;
  }
}
