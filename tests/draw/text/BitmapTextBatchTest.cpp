/*
 * Holds BitmapTextBatch to the result of drawing labels one at a time with raster positions and
 * display lists. Random labels are drawn both ways into the same scene, and the frames must agree
 * in every pixel. The other tests check that a batch restores the OpenGL state and refuses the
 * conditions listed there. A batch is used in the order Begin, Add, Flush, and a false from Begin
 * or Add leaves that text to the caller.
 */
#include "text/BitmapTextBatch.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/gl/GLFixture.h"
#include "text/BitmapFont.h"

namespace {

// The position is in model coordinates, while move shifts the text along x in window pixels. The
// bytes are glyph codes, one display list each, not UTF-8. The font is borrowed from the fixture.
struct Label {
  const BitmapFont* font;
  float x, y, z, move;
  std::string bytes;
  float colour[4];
};

class BitmapTextBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The context comes first because the fonts' glyphs are display lists that live in it.
    gl = std::make_unique<GLContext>(641, 479);
    ASSERT_TRUE(gl->Valid());
    small = CreateBitmapFont("Arial", 12, 400, true);
    large = CreateBitmapFont("Arial", 17, 400, false);
    ASSERT_TRUE(small && large);
  }
  // The fonts go while the context still exists, since gl is released later with the fixture. This
  // also runs when SetUp stops at an assertion, which is why the font pointers start as null.
  void TearDown() override {
    DestroyBitmapFont(small);
    DestroyBitmapFont(large);
  }

  // A perspective view of a box of labels some of which lie outside it,
  // behind a few surfaces that hide some of them, with the labels drawn
  // last by `labels`; the colour and depth of every pixel after.
  using Frame = GLContext::Frame;
  Frame Draw(const std::function<void()>& labels) {
    // Viewport, depth test and matrices are set anew for each frame, so two frames differ just by
    // what `labels` draws.
    glViewport(0, 0, gl->Width(), gl->Height());
    glClearColor(0.1f, 0.2f, 0.3f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(37, static_cast<double>(gl->Width()) / gl->Height(), 0.7, 60);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(13.3, -21.7, 9.1, 0.3, 0.2, -0.4, 0, 0, 1);
    glColor3f(0.8f, 0.7f, 0.1f);
    glBegin(GL_QUADS);
    // Four slanted strips, 1.5 wide, start at x = −6, −2, 2 and 6. Their depths are in place
    // before the labels come, so the depth test decides which labels show.
    for (float k = -6; k <= 6; k += 4) {
      glVertex3f(k, -9, -7), glVertex3f(k + 1.5f, -9, -7), glVertex3f(k + 1.5f, 9, 8), glVertex3f(k, 9, 8);
    }
    glEnd();
    labels();
    return gl->ReadFrame();
  }

  // The seed fixes the whole sequence. Adding or reordering a draw from the generator changes all
  // labels that follow.
  std::vector<Label> RandomLabels(int count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> coordinate(-14, 14), move(-40, 0);
    std::uniform_int_distribution<int> length(0, 9), pick(0, 1 << 20);
    const std::string characters = "0123456789ABCDEFGHabcxyz-_.:()[] N\xe9\xc4\xdf\xb0";
    const float colours[3][4] = {{1, 1, 1, 1}, {0, 1, 0.5f, 1}, {0.91f, 0.13f, 0.37f, 0.6f}};
    std::vector<Label> labels;
    for (int k = 0; k < count; ++k) {
      Label l;
      l.font = pick(random) % 2 ? small : large;
      l.x = coordinate(random), l.y = coordinate(random), l.z = coordinate(random) * 0.6f;
      // A third of the labels or so get no move. The others get whole pixels, cut towards zero:
      // −12.7 becomes −12.
      l.move = pick(random) % 3 == 0 ? 0.0f : static_cast<float>(static_cast<int>(move(random)));
      // A length of 0 is wanted too, so that empty labels pass through both ways of drawing.
      const int n = length(random);
      for (int c = 0; c < n; ++c) l.bytes += characters[static_cast<std::size_t>(pick(random)) % characters.size()];
      const float* c = colours[pick(random) % 3];
      for (int i = 0; i < 4; ++i) l.colour[i] = c[i];
      labels.push_back(l);
    }
    return labels;
  }

  // Each label as a view draws it by itself: the raster position, the
  // alignment's move and the font's lists.
  static void OneByOne(const std::vector<Label>& labels) {
    // Saves the list base, which the loop changes for each label's font.
    glPushAttrib(GL_LIST_BIT);
    for (const Label& l : labels) {
      // The colour must come before the raster position, because glRasterPos captures the current
      // colour for the bitmaps that follow. If the position is clipped, the raster becomes invalid
      // and the whole label is left out, which the batch has to reproduce.
      glColor4fv(l.colour);
      glRasterPos3f(l.x, l.y, l.z);
      // A bitmap of no size draws nothing and just moves the raster by l.move pixels.
      if (l.move != 0) glBitmap(0, 0, 0, 0, l.move, 0, nullptr);
      glListBase(l.font->listBase);
      glCallLists(static_cast<GLsizei>(l.bytes.size()), GL_UNSIGNED_BYTE, l.bytes.data());
    }
    glPopAttrib();
  }

  std::unique_ptr<GLContext> gl;
  BitmapFont* small = nullptr;
  BitmapFont* large = nullptr;
};

// Also with every label of one font, whose many glyphs the batch draws in
// several calls.
TEST_F(BitmapTextBatchTest, DrawsThePixelsAndDepthsOfTheLabelsDrawnOneByOne) {
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    std::vector<Label> labels = RandomLabels(6000, seed);
    if (seed == 4)
      for (Label& l : labels) l.font = small;
    const Frame none = Draw([] {});
    const Frame alone = Draw([&] { OneByOne(labels); });
    const Frame batched = Draw([&] {
      BitmapTextBatch batch;
      // An assertion that fails in here leaves the lambda, not the test, so the frame is still
      // read and compared below.
      ASSERT_TRUE(batch.Begin());
      for (const Label& l : labels) ASSERT_TRUE(batch.Add(l.font, l.x, l.y, l.z, l.move, l.bytes, l.colour));
      batch.Flush();
    });
    // The labels do show, and hide one another in part.
    EXPECT_GT(GLContext::DifferingPixels(none, alone), 20000) << seed;
    EXPECT_EQ(GLContext::DifferingPixels(alone, batched), 0) << seed;
  }
}

TEST_F(BitmapTextBatchTest, LeavesTheStateItFound) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, gl->Width(), 0, gl->Height(), -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // From here on the state gets values unlike the defaults, so that a batch which resets to
  // defaults instead of restoring is noticed.
  glViewport(3, 4, 300, 200);
  glDepthRange(0.25, 0.75);
  glColor4f(0.25f, 0.5f, 0.75f, 1);
  glEnable(GL_CULL_FACE);
  glEnableClientState(GL_NORMAL_ARRAY);
  // Under this viewport x = 20 lands at 3 + 20 × 300 / 641 = 12.36 in the window. The batch must
  // leave the raster there and not at the end of its own text.
  glRasterPos2f(20, 30);
  GLfloat rasterBefore[4] = {};
  glGetFloatv(GL_CURRENT_RASTER_POSITION, rasterBefore);
  BitmapTextBatch batch;
  ASSERT_TRUE(batch.Begin());
  const float white[4] = {1, 1, 1, 1};
  ASSERT_TRUE(batch.Add(small, 50, 60, 0, -3, "12", white));
  EXPECT_FALSE(batch.Empty());
  batch.Flush();
  EXPECT_TRUE(batch.Empty());
  GLint mode = 0, viewport[4] = {};
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  glGetIntegerv(GL_VIEWPORT, viewport);
  GLfloat colour[4] = {}, raster[4] = {}, range[2] = {};
  glGetFloatv(GL_CURRENT_COLOR, colour);
  glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
  glGetFloatv(GL_DEPTH_RANGE, range);
  EXPECT_EQ(mode, GL_MODELVIEW);
  EXPECT_EQ(viewport[0], 3);
  EXPECT_EQ(viewport[2], 300);
  EXPECT_FLOAT_EQ(range[0], 0.25f);
  EXPECT_FLOAT_EQ(colour[1], 0.5f);
  EXPECT_EQ(raster[0], rasterBefore[0]);
  EXPECT_EQ(raster[1], rasterBefore[1]);
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
  // An array the caller had enabled must stay enabled, just as the texture coordinate array must
  // not be left on.
  EXPECT_TRUE(glIsEnabled(GL_NORMAL_ARRAY));
  glDisableClientState(GL_NORMAL_ARRAY);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(BitmapTextBatchTest, LeavesToOneByOneWhatItDoesNotDrawAlike) {
  BitmapTextBatch batch;
  // Each capability is switched off again before the next, so a refusal can be put down to that
  // one alone.
  for (GLenum cap : {GL_LIGHTING, GL_FOG, GL_TEXTURE_2D, GL_ALPHA_TEST, GL_CLIP_PLANE0}) {
    glEnable(cap);
    EXPECT_FALSE(batch.Begin()) << cap;
    glDisable(cap);
  }
  GLuint names[4];
  // Selection mode needs its buffer first, or OpenGL rejects the switch and Begin would be tested
  // in render mode.
  glSelectBuffer(4, names);
  glRenderMode(GL_SELECT);
  EXPECT_FALSE(batch.Begin());
  glRenderMode(GL_RENDER);
  // A display list being made runs later, under other matrices.
  const GLuint list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  EXPECT_FALSE(batch.Begin());
  glEndList();
  glDeleteLists(list, 1);
  // The same batch begins normally once the obstacles are gone, so earlier refusals leave no
  // trace.
  ASSERT_TRUE(batch.Begin());
  const float clear[4] = {1, 1, 1, 0}, white[4] = {1, 1, 1, 1};
  // An alpha of 0 is refused, whereas the 0.6 among the random labels is accepted.
  EXPECT_FALSE(batch.Add(small, 0, 0, 0, 0, "1", clear));
  BitmapFont noGlyphs;
  EXPECT_FALSE(batch.Add(&noGlyphs, 0, 0, 0, 0, "1", white));
  // A refused label must not stay queued, or it would be drawn twice once the caller draws it by
  // itself.
  EXPECT_TRUE(batch.Empty());
}

}  // namespace
