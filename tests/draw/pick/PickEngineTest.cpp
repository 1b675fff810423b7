#include "pick/PickEngine.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/gl/GLFixture.h"

namespace {

struct Segment {
  float x1, y1, x2, y2;  // window pixels, y up
  std::string tag;
  int kind = kPickLineElement;
};

// A model pass over segments drawn in window pixels, as a view's drawing
// names its objects: an unnamed line first (like the grid), each segment
// under its name, skipped in a pick pass when it lies outside the region,
// and a highlight after the last named object.
class SegmentScene {
 public:
  SegmentScene(PickEngine& engine, int width, int height) : engine(engine) {
    pass.projection = [width, height] { glOrtho(0, width, 0, height, -1, 1); };
    pass.modelview = [] {};
    pass.model = [this, width, height] {
      this->engine.BeginModelPass();
      glBegin(GL_LINES);
      glVertex2f(0, height / 2.0f);
      glVertex2f(static_cast<float>(width), height / 2.0f);
      glEnd();
      for (const Segment& s : segments) {
        this->engine.NameObject(s.kind, s.tag);
        const float points[6] = {s.x1, s.y1, 0, s.x2, s.y2, 0};
        if (cull && this->engine.OutsidePickRegion(points, 2)) {
          ++skipped;
          continue;
        }
        glBegin(GL_LINES);
        glVertex2f(s.x1, s.y1);
        glVertex2f(s.x2, s.y2);
        glEnd();
      }
      this->engine.EndNamedObjects();
      // A highlight over the whole view: under the neutral name it picks
      // nothing.
      glBegin(GL_LINES);
      glVertex2f(0, 0);
      glVertex2f(static_cast<float>(width), static_cast<float>(height));
      glEnd();
    };
  }

  // Runs the drawing as a paint does (no selection mode).
  void Paint() { pass.model(); }

  std::vector<std::string> Picked(int kind = kPickLineElement) const {
    return engine.PickNames.Tags(kind);
  }

  PickEngine& engine;
  PickEngine::Pass pass;
  std::vector<Segment> segments;
  bool cull = true;
  int skipped = 0;
};

class PickEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gl = std::make_unique<GLContext>(400, 300);
    ASSERT_TRUE(gl->Valid()) << "no compatibility-profile OpenGL context (run under Xvfb)";
  }
  std::unique_ptr<GLContext> gl;
  PickEngine engine;
};

using Tags = std::vector<std::string>;

// Client pixels have y growing downward: window y = 300 − client y.
TEST_F(PickEngineTest, PointCrossingAndWindowPicks) {
  SegmentScene scene(engine, 400, 300);
  scene.segments = {
      {100, 200, 200, 200, "E1"},                     // horizontal at client y 100
      {150, 150, 150, 250, "E2"},                     // vertical through it
      {300, 50, 350, 50, "E3"},                       // far away, client y 250
      {120, 190, 140, 190, "P1", kPickPanel},         // small, client y 110
      {120, 190, 120, 190, "N1", kPickNode},          // a point
      {120, 190, 140, 190, "M1", kPickMass},
  };
  scene.Paint();
  EXPECT_EQ(engine.PickCounter, 6);
  EXPECT_EQ(scene.Picked(), (Tags{"E1", "E2", "E3"}));

  // Pointing where E1 and E2 cross takes both and nothing else.
  engine.PickAtPoint(150, 100, 5, scene.pass);
  EXPECT_EQ(scene.Picked(), (Tags{"E1", "E2"}));
  EXPECT_TRUE(scene.Picked(kPickPanel).empty());
  // Kinds 5 to 9 are never reduced.
  EXPECT_EQ(scene.Picked(kPickMass), (Tags{"M1"}));

  // Pointing at empty space picks nothing.
  engine.PickAtPoint(50, 50, 5, scene.pass);
  EXPECT_TRUE(scene.Picked().empty());

  // A crossing band takes everything it touches.
  engine.PickInRectangle(110, 80, 160, 120, scene.pass);
  EXPECT_EQ(scene.Picked(), (Tags{"E1", "E2"}));
  EXPECT_EQ(scene.Picked(kPickPanel), (Tags{"P1"}));
  EXPECT_EQ(scene.Picked(kPickNode), (Tags{"N1"}));

  // A window keeps only what lies wholly inside: the panel and the node.
  engine.PickInsideWindow(110, 80, 160, 120, 400, 300, scene.pass);
  EXPECT_TRUE(scene.Picked().empty());
  EXPECT_EQ(scene.Picked(kPickPanel), (Tags{"P1"}));
  EXPECT_EQ(scene.Picked(kPickNode), (Tags{"N1"}));
  // The same rectangle dragged the other way round gives the same.
  engine.PickInsideWindow(110, 120, 160, 80, 400, 300, scene.pass);
  EXPECT_EQ(scene.Picked(kPickPanel), (Tags{"P1"}));

  // A window around E1 and E2 whole.
  engine.PickInsideWindow(90, 40, 210, 160, 400, 300, scene.pass);
  EXPECT_EQ(scene.Picked(), (Tags{"E1", "E2"}));
}

TEST_F(PickEngineTest, ABandAlongOnePixelRowPicksWhatThatRowTouches) {
  SegmentScene scene(engine, 400, 300);
  scene.segments = {{100, 200, 300, 200, "E1"}, {100, 150, 300, 150, "E2"},
                    {200, 100, 200, 250, "E3"}};
  scene.Paint();
  engine.PickInRectangle(50, 100, 350, 100, scene.pass);  // client y 100 = window y 200
  EXPECT_EQ(scene.Picked(), (Tags{"E1", "E3"}));
  engine.PickInRectangle(200, 10, 200, 290, scene.pass);  // one pixel column
  EXPECT_EQ(scene.Picked(), (Tags{"E1", "E2", "E3"}));
  engine.PickInRectangle(20, 10, 20, 290, scene.pass);
  EXPECT_TRUE(scene.Picked().empty());
}

TEST_F(PickEngineTest, AWindowOnTheBorderSelectsWhatLiesInside) {
  SegmentScene scene(engine, 400, 300);
  scene.segments = {{10, 10, 50, 50, "E1"}, {10, 10, 390, 290, "E2"}, {100, 280, 150, 280, "E3"}};
  scene.Paint();
  engine.PickInsideWindow(0, 0, 400, 300, 400, 300, scene.pass);
  EXPECT_EQ(scene.Picked(), (Tags{"E1", "E2", "E3"}));
  engine.PickInsideWindow(0, 150, 200, 300, 400, 300, scene.pass);  // lower left quarter
  EXPECT_EQ(scene.Picked(), (Tags{"E1"}));
}

// `count` horizontal segments E1, E2, … from x 100 to 300, stacked evenly
// between y 20 and 280.
void AddHorizontalSegments(SegmentScene& scene, int count) {
  for (int k = 0; k < count; ++k) {
    const float y = 20 + k * (260.0f / static_cast<float>(count));
    scene.segments.push_back({100, y, 300, y, "E" + std::to_string(k + 1)});
  }
}

TEST_F(PickEngineTest, HundredsOfHitsNeverOverflow) {
  SegmentScene scene(engine, 400, 300);
  AddHorizontalSegments(scene, 300);
  // No paint first: the pass learns its size from the names it gives.
  engine.PickInRectangle(190, 5, 210, 295, scene.pass);
  EXPECT_EQ(scene.Picked().size(), 300u);
  EXPECT_EQ(engine.passesRerun, 1);

  // A window whose left strip crosses all 300 excludes them.
  engine.PickInsideWindow(150, 5, 400, 295, 400, 300, scene.pass);
  EXPECT_TRUE(scene.Picked().empty());
  // One around them all keeps them.
  engine.PickInsideWindow(90, 5, 310, 295, 400, 300, scene.pass);
  EXPECT_EQ(scene.Picked().size(), 300u);
}

// A paint replayed from a recording names nothing and leaves the counter at
// zero; the pick after it still gets room for all the names of the last pick
// pass, or for those a view announced while idle, and runs each pass once.
TEST_F(PickEngineTest, APickAfterAPaintThatNamedNothingRunsEachPassOnce) {
  SegmentScene scene(engine, 400, 300);
  AddHorizontalSegments(scene, 300);
  engine.PickInRectangle(190, 5, 210, 295, scene.pass);
  ASSERT_EQ(engine.passesRerun, 1);  // the first pass learns the size
  engine.BeginModelPass();           // the replayed paint
  engine.PickInsideWindow(90, 5, 310, 295, 400, 300, scene.pass);
  EXPECT_EQ(scene.Picked().size(), 300u);
  engine.BeginModelPass();
  engine.PickInRectangle(190, 5, 210, 295, scene.pass);
  EXPECT_EQ(scene.Picked().size(), 300u);
  EXPECT_EQ(engine.passesRerun, 1);

  PickEngine announced;
  SegmentScene same(announced, 400, 300);
  same.segments = scene.segments;
  announced.ExpectNames(300);
  announced.PickInRectangle(190, 5, 210, 295, same.pass);
  EXPECT_EQ(same.Picked().size(), 300u);
  EXPECT_EQ(announced.passesRerun, 0);
}

// A pass that names a few objects only (a view's rehearsal of the marks
// while idle) leaves the next pass over the whole model room for all its
// names: that pass runs once.
TEST_F(PickEngineTest, APassOfAFewNamesLeavesTheNextPassRoomForAll) {
  SegmentScene scene(engine, 400, 300);
  AddHorizontalSegments(scene, 300);
  engine.PickInRectangle(190, 5, 210, 295, scene.pass);
  ASSERT_EQ(engine.passesRerun, 1);  // the first pass learns the size
  SegmentScene few(engine, 400, 300);
  AddHorizontalSegments(few, 2);
  engine.PickAtPoint(200, 150, 5, few.pass);
  engine.PickInRectangle(190, 5, 210, 295, scene.pass);
  EXPECT_EQ(scene.Picked().size(), 300u);
  EXPECT_EQ(engine.passesRerun, 1);
}

TEST_F(PickEngineTest, SkippingObjectsOutsideTheRegionKeepsNamesAndAnswers) {
  SegmentScene culled(engine, 400, 300);
  for (int k = 0; k < 40; ++k)
    for (int j = 0; j < 30; ++j)
      culled.segments.push_back({k * 10.0f, j * 10.0f, k * 10.0f + 8, j * 10.0f + 8,
                                 "E" + std::to_string(k * 30 + j)});
  PickEngine plainEngine;
  SegmentScene plain(plainEngine, 400, 300);
  plain.segments = culled.segments;
  plain.cull = false;

  const int rectangles[][4] = {{95, 95, 105, 105}, {0, 0, 400, 300}, {13, 250, 77, 299}};
  for (const auto& r : rectangles) {
    culled.skipped = 0;
    engine.PickInRectangle(r[0], r[1], r[2], r[3], culled.pass);
    plainEngine.PickInRectangle(r[0], r[1], r[2], r[3], plain.pass);
    EXPECT_EQ(culled.Picked(), plain.Picked());
    EXPECT_EQ(engine.PickCounter, 1200);
  }
  engine.PickAtPoint(104, 104, 5, culled.pass);
  plainEngine.PickAtPoint(104, 104, 5, plain.pass);
  EXPECT_EQ(culled.Picked(), plain.Picked());
  EXPECT_FALSE(culled.Picked().empty());
  // Outside a pick pass nothing is skipped.
  culled.skipped = 0;
  culled.Paint();
  EXPECT_EQ(culled.skipped, 0);
  const float far[3] = {1e6f, 1e6f, 0};
  EXPECT_FALSE(engine.OutsidePickRegion(far, 1));
}

TEST_F(PickEngineTest, PassesLeaveBothMatrixStacksAsTheyWere) {
  SegmentScene scene(engine, 400, 300);
  scene.segments = {{100, 200, 200, 200, "E1"}};
  GLint projectionDepth = 0, modelviewDepth = 0;
  glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projectionDepth);
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelviewDepth);
  double before[16], after[16];
  glGetDoublev(GL_PROJECTION_MATRIX, before);
  engine.PickInsideWindow(90, 90, 210, 110, 400, 300, scene.pass);
  glGetDoublev(GL_PROJECTION_MATRIX, after);
  GLint depth = 0;
  glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
  EXPECT_EQ(depth, projectionDepth);
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
  EXPECT_EQ(depth, modelviewDepth);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(before[k], after[k]);
  GLint mode = 0;
  glGetIntegerv(GL_RENDER_MODE, &mode);
  EXPECT_EQ(mode, GL_RENDER);
}

TEST(PickNamesTest, ProcessHitsAndSubtraction) {
  PickEngine engine;
  engine.BeginModelPass();
  engine.NameObject(kPickLineElement, "E1");
  engine.NameObject(kPickNode, "N1");
  engine.NameObject(kPickSupport, "N1");
  engine.NameObject(kPickLineElement, "E2");
  // One record naming 4; a record of the neutral name.
  const unsigned buffer[] = {1, 0, 0, 4, 1, 0, 0, 0};
  engine.ProcessHits(2, buffer);
  EXPECT_EQ(engine.PickNames.Tags(kPickLineElement), (Tags{"E2"}));
  EXPECT_TRUE(engine.PickNames.Tags(kPickNode).empty());
  EXPECT_EQ(engine.PickNames.Tags(kPickSupport), (Tags{"N1"}));
  engine.ProcessHits(-1, buffer);  // an overflow picks nothing
  EXPECT_TRUE(engine.PickNames.Tags(kPickLineElement).empty());
  EXPECT_EQ(engine.PickNames.Tags(kPickSupport), (Tags{"N1"}));

  PickNameSet a, b;
  a.Add(1, kPickLineElement, "E1");
  a.Add(2, kPickLineElement, "E2");
  a.Add(3, kPickNode, "N3");
  a.Add(4, kPickNode, "");
  b.Add(2, kPickLineElement, "E2");
  b.Add(3, kPickPanel, "P3");  // another kind at the same name does not count
  PickEngine::SubtractPickNames(a, b);
  EXPECT_EQ(a.Tags(kPickLineElement), (Tags{"E1"}));
  EXPECT_EQ(a.Tags(kPickNode), (Tags{"N3"}));
}

}  // namespace
