// Clicks of the AREA and panel tools in the plane view, made with the mouse
// as the user makes them: a click makes the AREA or the panel of the cell
// under the pointer, whether it lands in the middle of a bay or a pixel or
// two from its grid lines, at the default zoom (where a frame of 30 x 30
// bays draws a bay less than twice the snap distance wide, so that a snap
// would take the click onto a grid intersection) and zoomed in and out.
// A refused AREA or move leaves the command history as it was.
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/TNodeTranslationForm.h"
#include "editing/QuickModel.h"
#include "model/AREA.h"
#include "model/CommandHistoryCenter.h"
#include "model/ElementDB.h"
#include "model/ElementDBMemento.h"
#include "model/GridDB.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/NodeDBMemento.h"
#include "model/PanelElement.h"
#include "model/Tolerances.h"
#include "model/ViewPlaneType.h"
#include "ui/MainFormFixture.h"
#include "ui/views/ViewProjection.h"
#include "views/plane/TChildForm.h"

namespace {

using Texts = std::vector<std::string>;
using Corners = std::set<const Node*>;

constexpr float kBay = 600;
constexpr float kStory = 350;

// A quick-model frame of square bays of 600 and stories of 350, shown in
// the main window at 1280 x 800 with both views.
class CellToolClicksTest : public MainFormFixture {
 protected:
  // `bays` x `bays` bays and `stories` stories; the stories listed in
  // `withAreas` (1 the lowest) get an AREA on every bay.
  void ShowFrame(int bays, int stories, const std::vector<int>& withAreas) {
    GridDB* grid = GridDB::Instance();
    grid->SetXZGrid(bays, kBay, bays, kBay);
    grid->SetStoryGrid(stories, kStory, kStory);
    QuickModelGeneration();
    for (int story : withAreas)
      for (int i = 0; i < bays; ++i)
        for (int k = 0; k < bays; ++k) {
          const std::vector<Node*> c = BayNodes(i, k, story);
          ElementDB::Instance()->areas.push_back(new AREA(c[0], c[1], c[2], c[3]));
        }
    form->resize(1280, 800);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->New1Click();
    form->session.projectClosed = false;
    plane = form->PlaneView.data();
    ASSERT_NE(plane, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(plane));
    QCoreApplication::processEvents();
    ASSERT_TRUE(plane->HasUsableContext());
  }
  void TearDown() override {
    // The views ask before they close with a project open.
    form->session.projectClosed = true;
    MainFormFixture::TearDown();
  }

  // The story plane `story` (0 the base) in the plane selector.
  void ShowStory(int story) {
    form->ShowPlaneComboBox->setCurrentText(QString("Y - %1").arg(story + 1));
    form->ShowPlaneComboBoxChange();
    ASSERT_EQ(ElementDB::Instance()->GetViewType(), kPlaneStory);
    QCoreApplication::processEvents();
  }
  // Turns the mouse wheel over the plane view, `steps` notches away from
  // the user (zooming in) or towards (out) when negative.
  void Wheel(int steps) {
    for (int k = 0; k < std::abs(steps); ++k) {
      const QPointF at(plane->width() / 2.0, plane->height() / 2.0);
      QWheelEvent event(at, plane->mapToGlobal(at), QPoint(), QPoint(0, steps > 0 ? 120 : -120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QCoreApplication::sendEvent(plane, &event);
    }
    QCoreApplication::processEvents();
  }
  void Click(QPoint at) {
    QTest::mouseClick(plane, Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
  }

  // The four nodes of bay (i, k) of the story `story`, in perimeter order.
  static std::vector<Node*> BayNodes(int i, int k, int story) {
    NodeDB* nodes = NodeDB::Instance();
    const float y = kStory * static_cast<float>(story), x0 = kBay * static_cast<float>(i), z0 = kBay * static_cast<float>(k);
    return {nodes->FindNodeAt(x0, y, z0), nodes->FindNodeAt(x0 + kBay, y, z0),
            nodes->FindNodeAt(x0 + kBay, y, z0 + kBay), nodes->FindNodeAt(x0, y, z0 + kBay)};
  }
  static Corners BayCorners(int i, int k, int story) {
    const std::vector<Node*> c = BayNodes(i, k, story);
    return Corners(c.begin(), c.end());
  }
  static Corners CornersOf(const AREA* area) { return {area->node1, area->node2, area->node3, area->node4}; }
  static Corners CornersOf(const PanelElement* panel) {
    return {panel->GetCorner1(), panel->GetCorner2(), panel->GetCorner3(), panel->GetCorner4()};
  }

  // The pixel of the middle of bay (i, k).
  QPoint MiddleOf(int i, int k) { return PlanePixelInView(plane, (i + 0.5) * kBay, (k + 0.5) * kBay); }
  // A pixel two pixels inside bay (i, k) from its corner at the lowest X
  // and Z, so within two pixels of both its grid lines there; checked to
  // map into the bay.
  QPoint NearTheLinesOf(int i, int k) {
    const QPointF corner = PlanePointInView(plane, i * kBay, k * kBay);
    const QPointF inside = PlanePointInView(plane, (i + 0.5) * kBay, (k + 0.5) * kBay);
    const auto step = [](double from, double toward) { return from + (toward > from ? 2.0 : -2.0); };
    const QPoint at(static_cast<int>(std::lround(step(corner.x(), inside.x()))),
                    static_cast<int>(std::lround(step(corner.y(), inside.y()))));
    const qreal ratio = plane->devicePixelRatioF();
    const auto point = plane->PlanePointAt(static_cast<int>(std::lround(at.x() * ratio)),
                                           static_cast<int>(std::lround(at.y() * ratio)));
    EXPECT_GT(point[0], i * kBay);
    EXPECT_LT(point[0], (i + 0.5) * kBay);
    EXPECT_GT(point[1], k * kBay);
    EXPECT_LT(point[1], (k + 0.5) * kBay);
    return at;
  }
  // The bay under the middle of the plane view.
  std::pair<int, int> CentreBay() {
    const auto centre = plane->PlanePointAt(plane->ClientWidth() / 2, plane->ClientHeight() / 2);
    return {static_cast<int>(std::floor(centre[0] / kBay)), static_cast<int>(std::floor(centre[1] / kBay))};
  }
  // How many pixels wide the plane view draws a bay.
  double BayPixels() { return std::fabs(PlanePointInView(plane, kBay, 0).x() - PlanePointInView(plane, 0, 0).x()); }

  TChildForm* plane = nullptr;
};

}  // namespace

// The 100 000-element frame of 30 x 30 bays and 36 stories, an AREA on
// every bay of every story but the roof.
TEST_F(CellToolClicksTest, TheAreaToolMakesTheAreaOfTheBayUnderThePointerOnTheBigFrameAtEveryZoom) {
  constexpr int kBays = 30, kStories = 36;
  std::vector<int> withAreas;
  for (int s = 1; s < kStories; ++s) withAreas.push_back(s);
  ShowFrame(kBays, kStories, withAreas);
  ASSERT_GT(ElementDB::Instance()->GetElementCount(), 100000);
  ElementDB& store = *ElementDB::Instance();
  form->AddAREASpeedButton->click();
  ASSERT_TRUE(form->AddAREASpeedButton->isChecked());

  // On a floor with an AREA on every bay, a click in the middle of a bay
  // finds that bay's AREA on its corners: nothing is added.
  ShowStory(1);
  ASSERT_LT(BayPixels(), 2 * Tolerances::kSnapPixels);
  const std::size_t areas = store.areas.size();
  {
    const auto [i, k] = CentreBay();
    const AREA* own = store.FindAreaOnCorners(BayNodes(i, k, 1));
    ASSERT_NE(own, nullptr);
    Click(MiddleOf(i, k));
    EXPECT_EQ(store.areas.size(), areas);
    EXPECT_EQ(user.Notices(),
              Texts{"No AREA was added: the AREA " + own->name + " already stands on these four corner nodes."});
  }

  // The roof has none: each click makes the AREA of its bay, in the middle
  // of the bay or two pixels from its corner, zoomed in and out.
  ShowStory(kStories);
  const struct {
    const char* what;
    int wheelSteps;  // from the zoom before
  } zooms[] = {{"default zoom", 0}, {"zoomed in", 6}, {"zoomed out", -8}};
  for (int z = 0; z < 3; ++z) {
    SCOPED_TRACE(zooms[z].what);
    Wheel(zooms[z].wheelSteps);
    const auto [ci, ck] = CentreBay();
    const std::pair<int, int> middle{ci - 1, ck - 1 + z}, nearLines{ci + 1, ck - 1 + z};
    for (const auto& [bay, at] : {std::pair{middle, MiddleOf(middle.first, middle.second)},
                                  std::pair{nearLines, NearTheLinesOf(nearLines.first, nearLines.second)}}) {
      SCOPED_TRACE("bay " + std::to_string(bay.first) + ", " + std::to_string(bay.second));
      ASSERT_TRUE(bay.first >= 0 && bay.first < kBays && bay.second >= 0 && bay.second < kBays);
      ASSERT_EQ(store.FindAreaOnCorners(BayNodes(bay.first, bay.second, kStories)), nullptr);
      user.Reset();
      const std::size_t before = store.areas.size();
      Click(at);
      ASSERT_EQ(store.areas.size(), before + 1);
      EXPECT_EQ(CornersOf(store.areas.back()), BayCorners(bay.first, bay.second, kStories));
      EXPECT_FLOAT_EQ(store.areas.back()->area, kBay * kBay);
      EXPECT_EQ(user.Notices(), Texts{});
    }
  }
}

TEST_F(CellToolClicksTest, ThePanelToolMakesThePanelOfTheBayUnderThePointer) {
  ShowFrame(30, 1, {});
  ElementDB& store = *ElementDB::Instance();
  form->AddPanelSpeedButton->click();
  ASSERT_TRUE(form->AddPanelSpeedButton->isChecked());
  ShowStory(1);
  ASSERT_LT(BayPixels(), 2 * Tolerances::kSnapPixels);
  for (const int wheelSteps : {0, 6}) {
    SCOPED_TRACE(wheelSteps == 0 ? "default zoom" : "zoomed in");
    Wheel(wheelSteps);
    const auto [ci, ck] = CentreBay();
    const int row = wheelSteps == 0 ? ck - 1 : ck + 1;
    const std::pair<int, int> middle{ci - 1, row}, nearLines{ci + 1, row};
    for (const auto& [bay, at] : {std::pair{middle, MiddleOf(middle.first, middle.second)},
                                  std::pair{nearLines, NearTheLinesOf(nearLines.first, nearLines.second)}}) {
      SCOPED_TRACE("bay " + std::to_string(bay.first) + ", " + std::to_string(bay.second));
      ASSERT_TRUE(bay.first >= 0 && bay.first < 30 && bay.second >= 0 && bay.second < 30);
      const std::size_t before = store.panels.size();
      Click(at);
      ASSERT_EQ(store.panels.size(), before + 1);
      EXPECT_EQ(CornersOf(store.panels.back()), BayCorners(bay.first, bay.second, 1));
    }
  }
}

// An edit the history can undo, then a refused AREA and a refused move:
// neither leaves a command or a change behind, so an undo takes back the
// edit before them and nothing else, and the refused AREA spent no name.
// (The main window offers no undo command; the history's undo is what any
// undo of the program runs.)
TEST_F(CellToolClicksTest, ARefusedAreaOrMoveLeavesNothingForAnUndo) {
  ShowFrame(2, 1, {1});  // 2 x 2 bays: A_1 to A_4
  ElementDB& store = *ElementDB::Instance();
  ShowStory(1);
  ASSERT_EQ(store.areas.size(), 4u);
  const AREA* first = store.FindAreaOnCorners(BayNodes(0, 0, 1));
  ASSERT_NE(first, nullptr);
  // The next bay's AREA goes, to be drawn again below.
  store.DeleteAreas({store.FindAreaOnCorners(BayNodes(1, 0, 1))});
  ASSERT_EQ(store.areas.size(), 3u);
  const std::string firstName = first->name;
  const AREA* above = store.FindAreaOnCorners(BayNodes(0, 1, 1));
  ASSERT_NE(above, nullptr);
  // The frame was made outside any edit command: the stores' logs of what
  // it added are dropped, so that the first command's record holds only
  // what that command does.
  delete store.CreateMemento();
  NodeDBMemento* made = NodeDB::Instance()->CreateMemento();
  NodeDB::Instance()->ForgetMemento(made);
  delete made;

  // A beam across the first bay, drawn with the mouse: undoable.
  const int elements = store.GetElementCount();
  const std::size_t commands = CommandHistoryCenter::Instance()->Size();
  form->AddBeamColumnSpeedButton->click();
  const QPoint from = PlanePixelInView(plane, 0, 0), to = PlanePixelInView(plane, kBay, kBay);
  QTest::mousePress(plane, Qt::LeftButton, {}, from);
  QTest::mouseMove(plane, to);
  QTest::mouseRelease(plane, Qt::LeftButton, {}, to);
  QCoreApplication::processEvents();
  ASSERT_EQ(store.GetElementCount(), elements + 1);
  ASSERT_EQ(CommandHistoryCenter::Instance()->Size(), commands + 1);

  // The AREA tool in the first bay: refused, nothing recorded.
  form->AddAREASpeedButton->click();
  user.Reset();
  Click(MiddleOf(0, 0));
  EXPECT_EQ(user.Notices(),
            Texts{"No AREA was added: the AREA " + firstName + " already stands on these four corner nodes."});
  EXPECT_EQ(store.areas.size(), 3u);
  EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), commands + 1);

  // Move Nodes of the first bay's far edge onto its near edge: refused,
  // the window stays with what was typed, the history is kept.
  const std::vector<Node*> bay = BayNodes(0, 0, 1);
  form->selection.whole.nodes = {bay[1], bay[2]};
  form->UpdatePlaneSelection();
  form->Moveodes1->trigger();
  QPointer<TNodeTranslationForm> move = form->NodeTranslationForm;
  ASSERT_TRUE(move);
  move->DeltaXEdit->setText("-600");
  user.Reset();
  move->BitBtn1->click();
  QCoreApplication::processEvents();
  ASSERT_TRUE(move);
  // The bay above shares the moved corner at its near edge: it folds too.
  EXPECT_EQ(user.Notices(), Texts{"No node was moved: two corners of the AREA " + firstName +
                                  " would stand at one place in plan, and it would no longer enclose its floor. It "
                                  "would also fold or cross the AREA " +
                                  above->name + "."});
  EXPECT_EQ(move->DeltaXEdit->text(), "-600");
  EXPECT_EQ(bay[1]->X(), kBay);
  EXPECT_EQ(CommandHistoryCenter::Instance()->Size(), commands + 1);
  move->BitBtn2->click();

  // The undo takes the beam back, and only the beam.
  ASSERT_TRUE(CommandHistoryCenter::Instance()->CanUndo());
  CommandHistoryCenter::Instance()->Undo();
  EXPECT_EQ(store.GetElementCount(), elements);
  ASSERT_EQ(store.areas.size(), 3u);
  EXPECT_EQ(store.FindAreaOnCorners(bay), first);
  EXPECT_EQ(first->name, firstName);
  EXPECT_EQ(bay[1]->X(), kBay);
  EXPECT_EQ(bay[2]->X(), kBay);

  // The second bay takes the next name: the refusal spent none.
  user.Reset();
  ASSERT_TRUE(form->AddAREASpeedButton->isChecked());
  Click(MiddleOf(1, 0));
  ASSERT_EQ(store.areas.size(), 4u);
  EXPECT_EQ(store.areas.back()->name, "A_5");
  EXPECT_EQ(CornersOf(store.areas.back()), BayCorners(1, 0, 1));
  EXPECT_EQ(user.Notices(), Texts{});
}
