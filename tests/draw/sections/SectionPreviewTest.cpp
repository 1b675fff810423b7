/*
 * Checks how a cross section is measured, placed and drawn. Dimensions go through ExtentsOf and
 * ShapeOf, whose rectangles, circles and axes are compared with worked numbers. The box and pipe
 * scenes also go through DrawSectionPreview, and Feedback turns what OpenGL emits into primitives
 * in window coordinates. The page number picks the kind of section, and with it what each
 * dimension slot means.
 */
#include "sections/SectionPreview.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "support/gl/GLFixture.h"

namespace {

using Vertex = std::array<float, 2>;  // window x, y

// The colour is that of the last vertex read, which is enough while a primitive has one flat
// colour.
struct Primitive {
  GLenum token;
  std::vector<Vertex> vertices;
  std::array<float, 3> color{};
};

// Slots past the end of the list keep their value-initialised contents. The list must not be
// longer than PreviewDimensions, because the index is not checked.
PreviewDimensions Dims(std::initializer_list<double> values) {
  PreviewDimensions d{};
  int i = 0;
  for (double v : values) d[i++] = v;
  return d;
}

class SectionPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The same 200 by 257 is passed to DrawSectionPreview and underlies the expected pixel values,
    // so a new size has to be changed in all these places.
    gl = std::make_unique<GLContext>(200, 257);
    ASSERT_TRUE(gl->Valid());
  }

  // Draws the scene in feedback mode and gives the primitives in window
  // coordinates.
  std::vector<Primitive> Feedback(const PreviewScene& scene) {
    std::vector<GLfloat> buffer(1 << 18);
    // The buffer has to be registered before the switch to GL_FEEDBACK, or OpenGL refuses the
    // mode.
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    DrawSectionPreview(scene, 200, 257, nullptr);
    // Leaving feedback mode gives the number of values written, or a negative number if the buffer
    // overflowed. The loop below then does not run, and the empty result fails the callers' size
    // checks.
    const int used = glRenderMode(GL_RENDER);
    std::vector<Primitive> out;
    // With GL_3D_COLOR a vertex takes seven values: x, y, z, red, green, blue and alpha. Depth and
    // alpha are skipped.
    auto vertex = [&](int& k, Primitive& p) {
      p.vertices.push_back({buffer[k], buffer[k + 1]});
      p.color = {buffer[k + 3], buffer[k + 4], buffer[k + 5]};
      k += 7;
    };
    for (int k = 0; k < used;) {
      const GLenum token = static_cast<GLenum>(buffer[k++]);
      // OpenGL marks a segment that restarts the line stipple with a token of its own. Folding it
      // into GL_LINE_TOKEN lets Of find both kinds of segment.
      Primitive p{token == GL_LINE_RESET_TOKEN ? static_cast<GLenum>(GL_LINE_TOKEN) : token, {}};
      if (p.token == GL_LINE_TOKEN) {
        vertex(k, p);
        vertex(k, p);
      } else if (token == GL_POLYGON_TOKEN) {
        const int n = static_cast<int>(buffer[k++]);
        for (int v = 0; v < n; ++v) vertex(k, p);
      } else if (token == GL_PASS_THROUGH_TOKEN) {
        // A pass-through marker carries one value and no vertex. Each branch must step over
        // exactly what its token carries, or the next value would be misread as a token.
        ++k;
        continue;
      } else {
        vertex(k, p);
      }
      out.push_back(p);
    }
    return out;
  }
  static std::vector<Primitive> Of(const std::vector<Primitive>& all, GLenum token) {
    std::vector<Primitive> out;
    for (const Primitive& p : all)
      if (p.token == token) out.push_back(p);
    return out;
  }
  static PreviewScene Scene(int page, const PreviewDimensions& d) {
    PreviewScene scene;
    scene.page = page;
    scene.dims = d;
    scene.extents = ExtentsOf(page, d);
    return scene;
  }

  std::unique_ptr<GLContext> gl;
};

TEST_F(SectionPreviewTest, BoxIsFittedAndCentred) {
  const PreviewScene scene = Scene(4, Dims({6, 4, 0.5, 0.5}));
  const PreviewFit fit = FitPreview(scene.extents, 200, 257);
  // The scale is in units per pixel: 9 units, 1.5 times the height of 6, span the 257 pixels.
  EXPECT_FLOAT_EQ(fit.s, 9.0f / 257);
  const auto all = Feedback(scene);
  float minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (const Primitive& p : Of(all, GL_POLYGON_TOKEN)) {
    EXPECT_FLOAT_EQ(p.color[0], 1);
    EXPECT_FLOAT_EQ(p.color[1], 0);
    EXPECT_FLOAT_EQ(p.color[2], 1);
    for (const Vertex& v : p.vertices) {
      minX = std::min(minX, v[0]), maxX = std::max(maxX, v[0]);
      minY = std::min(minY, v[1]), maxY = std::max(maxY, v[1]);
    }
  }
  // At 9/257 the width of 4 covers 114.222 pixels and the height of 6 covers 171.333. Centring
  // leaves (200 − 114.222) / 2 = 42.889 at the sides and (257 − 171.333) / 2 = 42.833 above and
  // below.
  EXPECT_NEAR(minX, 42.889, 2e-3);
  EXPECT_NEAR(maxX, 157.111, 2e-3);
  EXPECT_NEAR(minY, 42.833, 2e-3);
  EXPECT_NEAR(maxY, 214.167, 2e-3);

  // The vertical axis reaches 3.45 above and below the centre.
  const auto lines = Of(all, GL_LINE_TOKEN);
  ASSERT_EQ(lines.size(), 6u);
  // The index relies on the order in which the axis lines are drawn. The reach of 3.45 is 1.15
  // times the half height of 3, and multiplying pixels by fit.s turns them back into units.
  const Primitive& vertical = lines[3];
  EXPECT_NEAR((vertical.vertices[1][1] - vertical.vertices[0][1]) * fit.s, 6.9, 1e-3);
  EXPECT_NEAR((vertical.vertices[1][1] + vertical.vertices[0][1]) / 2, 257 / 2.0, 1e-3);
  for (const Primitive& line : lines) EXPECT_EQ(line.color, (std::array<float, 3>{0, 0, 0}));
}

TEST_F(SectionPreviewTest, AxesPassThroughTheCentroidOfEachShape) {
  struct Case {
    int page;
    PreviewDimensions dims;
    PreviewAxes axes;
  };
  const std::vector<Case> cases{
      // I shape: web counted at its own middle.
      {3, Dims({10, 6, 2, 0.5, 4, 1}), {3, 6.448718f, 4.083974f, 7.416026f, 3.45f, 3.45f}},
      // Tee: stem counted below the flange.
      {10, Dims({6, 4, 0.25, 0.25}), {2, 4.105769f, 2.178366f, 4.721634f, 2.3f, 2.3f}},
      // Angle: the left arm is 1.2 times x̄.
      {6, Dims({4, 3, 0.5, 0.5}), {0.826923f, 1.326923f, 3.073962f, 1.525962f, 2.499038f, 0.992308f}},
  };
  for (const Case& c : cases) {
    const PreviewShape shape = ShapeOf(c.page, c.dims, ExtentsOf(c.page, c.dims));
    ASSERT_TRUE(shape.hasAxes);
    const float got[] = {shape.axes.cx, shape.axes.cy, shape.axes.up, shape.axes.down, shape.axes.right,
                         shape.axes.left};
    const float want[] = {c.axes.cx, c.axes.cy, c.axes.up, c.axes.down, c.axes.right, c.axes.left};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(got[i], want[i], 1e-4) << "page " << c.page << " value " << i;
  }
  // These pages give neither axes nor rectangles, even with dimensions filled in.
  for (int page : {0, 1, 2, 15}) {
    const PreviewShape shape = ShapeOf(page, Dims({1, 1}), ExtentsOf(page, Dims({1, 1})));
    EXPECT_FALSE(shape.hasAxes);
    EXPECT_TRUE(shape.rects.empty());
  }
}

TEST_F(SectionPreviewTest, SteelTeeStemRunsThroughTheFlangeAndTheConcreteOneStopsAtIt) {
  const PreviewDimensions d = Dims({6, 4, 0.25, 0.25});
  EXPECT_FLOAT_EQ(ShapeOf(10, d, ExtentsOf(10, d)).rects[1].y2, 6.0f);
  EXPECT_FLOAT_EQ(ShapeOf(12, d, ExtentsOf(12, d)).rects[1].y2, 5.75f);
  // The centroid matches the steel tee's although the drawn stems differ: the overlap with the
  // flange is not counted twice.
  EXPECT_NEAR(ShapeOf(12, d, ExtentsOf(12, d)).axes.cy, 4.105769f, 1e-5);

  // The single wing's stem changes sides with the direction.
  const PreviewDimensions wing = Dims({6, 4, 0.5, 1});
  // A stem 1 thick under a flange 4 wide starts at 4 − 1 = 3 on one side and at 0 on the other.
  // The centroid follows it across the flange's middle at 2.
  const PreviewShape plus = ShapeOf(13, wing, ExtentsOf(13, wing), WingSide::PlusZ);
  const PreviewShape minus = ShapeOf(13, wing, ExtentsOf(13, wing), WingSide::MinusZ);
  EXPECT_FLOAT_EQ(plus.rects[0].x1, 3.0f);
  EXPECT_FLOAT_EQ(minus.rects[0].x1, 0.0f);
  EXPECT_GT(plus.axes.cx, 2.0f);
  EXPECT_LT(minus.axes.cx, 2.0f);
}

TEST_F(SectionPreviewTest, PipeIsARingOf201QuadrilateralsAndBarsStartAtTheTopFlange) {
  EXPECT_EQ(SegmentAngles().size(), 201u);
  // The diameter of 10 gives the outer radius 5, and the wall of 1 in the fourth slot leaves 4
  // inside.
  const PreviewScene scene = Scene(5, Dims({10, 0, 0, 1}));
  const PreviewShape shape = ShapeOf(5, scene.dims, scene.extents);
  ASSERT_EQ(shape.circles.size(), 1u);
  EXPECT_FLOAT_EQ(shape.circles[0].outer, 5);
  EXPECT_FLOAT_EQ(shape.circles[0].inner, 4);
  const auto polygons = Of(Feedback(scene), GL_POLYGON_TOKEN);
  // Each quadrilateral reaches feedback as one polygon or as two triangles.
  EXPECT_TRUE(polygons.size() == 201u || polygons.size() == 402u) << polygons.size();

  // Shear wall: the bars are placed from the left end of the top flange.
  const PreviewDimensions wall = Dims({20, 4, 1, 0.5, 8, 1});
  const PreviewExtents e = ExtentsOf(16, wall);
  EXPECT_FLOAT_EQ(e.X, 8);
  // The top flange, 4 wide, is centred in the overall 8 and starts at 2, so an offset of 0.5 gives
  // x = 2.5. One unit down from 20 gives y = 19, and the diameter 0.2 becomes a radius of 0.1.
  const auto bars = BarsOf(16, wall, e, {{1, 0.5, 0.2f}});
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_FLOAT_EQ(bars[0].x, 2.5f);
  EXPECT_FLOAT_EQ(bars[0].y, 19.0f);
  EXPECT_FLOAT_EQ(bars[0].outer, 0.1f);
  EXPECT_TRUE(BarsOf(7, wall, e, {{1, 0.5, 0.2f}}).empty());
}

}  // namespace
