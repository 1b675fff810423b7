// A replay draws labels later than recorded where that leaves the same
// pixels, and gathers them: the replayed picture must still equal the
// direct drawing pixel for pixel and depth for depth, with labels among lit
// blended solids, translucent areas (their own labels lying on them, some
// coplanar with their neighbours), solids through labels, lines and wide
// points.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "scene/SceneBatches.h"
#include "support/gl/GLFixture.h"
#include "text/BitmapFont.h"
#include "view3d/Camera3D.h"

namespace {

constexpr int kWidth = 480, kHeight = 360;

using Frame = GLContext::Frame;

enum class Kind { kSolid, kArea, kLine, kPoints };

struct Item {
  Kind kind;
  float centre[3];
  float size;
  std::array<float, 4> colour;
  std::string name;
};

class SceneBatchesLabelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gl = std::make_unique<GLContext>(kWidth, kHeight);
    ASSERT_TRUE(gl->Valid());
    font = CreateBitmapFont("Arial", 12, 400, false);
    bold = CreateBitmapFont("Arial", 12, 400, true);
    ASSERT_TRUE(font && bold);
  }
  void TearDown() override {
    batches.reset();
    DestroyBitmapFont(font);
    DestroyBitmapFont(bold);
    gl.reset();
  }

  // Elements packed into a block the way a building's are: most of them
  // meet others on the screen, at all depths.
  static std::vector<Item> Building(unsigned seed, int count) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<Item> items;
    for (int k = 0; k < count; ++k) {
      Item item;
      const float pick = unit(random);
      item.kind = pick < 0.45f ? Kind::kSolid : pick < 0.75f ? Kind::kArea : pick < 0.92f ? Kind::kLine : Kind::kPoints;
      // Areas lie on a few floors, so that neighbours are coplanar.
      item.centre[0] = -6 + 12 * unit(random);
      item.centre[1] = -6 + 12 * unit(random);
      item.centre[2] = item.kind == Kind::kArea ? -3 + 2.0f * static_cast<float>(random() % 4) : -4 + 8 * unit(random);
      item.size = 0.3f + 1.2f * unit(random);
      item.colour = {unit(random), unit(random), unit(random), item.kind == Kind::kArea ? 0.4f : 1.0f};
      // Some solids have a face through the label before them: depths equal
      // to a label's, where the order decides.
      if (item.kind == Kind::kSolid && !items.empty() && unit(random) < 0.3f) {
        const float* before = items.back().centre;
        item.centre[0] = before[0];
        item.centre[1] = before[1] + item.size / 4;
        item.centre[2] = before[2];
      }
      item.name = "E" + std::to_string(k);
      items.push_back(item);
    }
    return items;
  }

  // The building's calls, as the views make them: lit solids blended at
  // alpha 1, translucent areas, plain lines, smooth wide points, and after
  // each its label (two for some, at one point).
  void Draw(SceneBatches& g, const std::vector<Item>& items) {
    for (const Item& item : items) {
      const float* c = item.centre;
      const float s = item.size;
      switch (item.kind) {
        case Kind::kSolid: {
          std::vector<float> corners, normals;
          const float lo[3] = {c[0] - s / 4, c[1] - s / 4, c[2] - s};
          const float hi[3] = {c[0] + s / 4, c[1] + s / 4, c[2] + s};
          auto face = [&](std::array<std::array<float, 3>, 4> q, std::array<float, 3> n) {
            for (const auto& p : q) corners.insert(corners.end(), p.begin(), p.end());
            normals.insert(normals.end(), n.begin(), n.end());
          };
          face({{{lo[0], lo[1], lo[2]}, {lo[0], lo[1], hi[2]}, {hi[0], lo[1], hi[2]}, {hi[0], lo[1], lo[2]}}}, {0, -1, 0});
          face({{{hi[0], lo[1], lo[2]}, {hi[0], lo[1], hi[2]}, {hi[0], hi[1], hi[2]}, {hi[0], hi[1], lo[2]}}}, {1, 0, 0});
          face({{{hi[0], hi[1], lo[2]}, {hi[0], hi[1], hi[2]}, {lo[0], hi[1], hi[2]}, {lo[0], hi[1], lo[2]}}}, {0, 1, 0});
          face({{{lo[0], hi[1], lo[2]}, {lo[0], hi[1], hi[2]}, {lo[0], lo[1], hi[2]}, {lo[0], lo[1], lo[2]}}}, {-1, 0, 0});
          g.Optional(true);
          g.FrontFace(GL_CW);
          g.Enable(GL_BLEND);
          g.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
          g.Disable(GL_LIGHTING);
          g.Color(item.colour[0], item.colour[1], item.colour[2], 1);
          g.Enable(GL_LIGHTING);
          g.Quads(corners.data(), normals.data(), 4);
          g.Disable(GL_LIGHTING);
          g.Disable(GL_BLEND);
          g.FrontFace(GL_CCW);
          g.Optional(false);
          break;
        }
        case Kind::kArea:
          g.Enable(GL_BLEND);
          g.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
          g.Color(item.colour[0], item.colour[1], item.colour[2], item.colour[3]);
          g.Begin(GL_POLYGON);
          g.Vertex(c[0] - s, c[1] - s, c[2]);
          g.Vertex(c[0] + s, c[1] - s, c[2]);
          g.Vertex(c[0] + s, c[1] + s, c[2]);
          g.Vertex(c[0] - s, c[1] + s, c[2]);
          g.End();
          g.Disable(GL_BLEND);
          break;
        case Kind::kLine:
          g.LineWidth(2);
          g.Color(item.colour[0], item.colour[1], item.colour[2], 1);
          g.Begin(GL_LINES);
          g.Vertex(c[0] - s, c[1], c[2] - s);
          g.Vertex(c[0] + s, c[1], c[2] + s);
          g.End();
          g.LineWidth(1);
          break;
        case Kind::kPoints:
          g.PointSize(6);
          g.Enable(GL_BLEND);
          g.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
          g.Color(item.colour[0], item.colour[1], item.colour[2], 1);
          g.Begin(GL_POINTS);
          g.Vertex(c[0], c[1], c[2]);
          g.Vertex(c[0] + s, c[1], c[2]);
          g.End();
          g.Disable(GL_BLEND);
          g.PointSize(1);
          break;
      }
      g.Color(0.9f, 0.1f, 0.1f, 1);
      g.Label(item.kind == Kind::kArea ? bold : font, c[0], c[1], c[2], 0, item.name);
      if (item.kind == Kind::kLine) g.Label(font, c[0], c[1], c[2], -1, "L");
    }
  }

  // The camera and the state the 3D view draws under; the colour and depth
  // of every pixel after `draw`.
  Frame Picture(int camera, const std::function<void()>& draw) {
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POINT_SMOOTH);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    ApplyPerspective(kWidth, kHeight);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    ApplyViewLighting();
    const double eye[3][3] = {{31, -24, 17}, {-8, -37, 6}, {25, 19, -21}};
    gluLookAt(eye[camera][0], eye[camera][1], eye[camera][2], 0, 0, 0, 0, 0, 1);
    draw();
    return gl->ReadFrame();
  }

  std::unique_ptr<GLContext> gl;
  std::unique_ptr<SceneBatches> batches;
  BitmapFont* font = nullptr;
  BitmapFont* bold = nullptr;
};

TEST_F(SceneBatchesLabelsTest, TheReplayDrawsTheLabelsWithThePixelsAndDepthsOfTheDirectDrawing) {
  for (unsigned seed : {7u, 1234u}) {
    const std::vector<Item> items = Building(seed, 2500);
    batches = std::make_unique<SceneBatches>();
    StaticSceneKey key;
    key.revision = seed;
    for (int camera = 0; camera < 3; ++camera) {
      SceneBatches direct;
      const Frame expected = Picture(camera, [&] { Draw(direct, items); });
      const Frame replayed = Picture(camera, [&] { batches->Draw(key, [&] { Draw(*batches, items); }); });
      EXPECT_EQ(GLContext::DifferingPixels(expected, replayed), 0) << "seed " << seed << ", camera " << camera;
      // Enough of the picture is labels over other drawing for the test to
      // mean something.
      int labelPixels = 0;
      for (std::size_t k = 0; k < expected.depth.size(); ++k)
        labelPixels += expected.colour[4 * k] >= 229 && expected.colour[4 * k + 1] <= 26 && expected.colour[4 * k + 2] <= 26;
      EXPECT_GT(labelPixels, 2000) << "seed " << seed << ", camera " << camera;
    }
    EXPECT_EQ(batches->recordings, 1);
  }
}

}  // namespace
