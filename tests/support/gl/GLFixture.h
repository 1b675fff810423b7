#pragma once

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <gtest/gtest.h>
#include <array>
#include <memory>
#include <vector>

// A compatibility-profile OpenGL context made current on an offscreen
// surface, drawing into a framebuffer object of the given size with the
// viewport over all of it. Drawing code under test runs in it as it runs in a
// view; tests read back pixels or use GL feedback. Runs under Xvfb.
class GLContext {
 public:
  GLContext(int width, int height);
  ~GLContext();
  GLContext(const GLContext&) = delete;
  GLContext& operator=(const GLContext&) = delete;

  bool Valid() const { return valid; }
  int Width() const { return width; }
  int Height() const { return height; }
  // RGBA bytes of pixel (x, y), y counted from the bottom row.
  std::array<unsigned char, 4> Pixel(int x, int y) const;
  // The colour and depth of every pixel, once the drawing is done.
  struct Frame {
    std::vector<unsigned char> colour;  // RGBA bytes, rows from the bottom
    std::vector<unsigned> depth;
  };
  Frame ReadFrame() const;
  // How many pixels differ in colour or depth between two frames.
  static int DifferingPixels(const Frame& a, const Frame& b);

 private:
  int width, height;
  bool valid = false;
  QOffscreenSurface surface;
  QOpenGLContext context;
  std::unique_ptr<QOpenGLFramebufferObject> framebuffer;
};

// Tests that need a current context derive from this fixture; the context
// is 200 × 100 pixels unless a test makes its own.
class GLFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  std::unique_ptr<GLContext> gl;
};
