/*
 * Sets up an OpenGL 2.1 compatibility context with a framebuffer object to draw into, and reads
 * its pixels back for tests. Construction stops at the first step that fails and leaves valid
 * false, so Valid() must be checked before any drawing or reading. The reads act on whichever
 * context and framebuffer are current.
 */
#include "support/gl/GLFixture.h"

#include <GL/gl.h>
#include <QSurfaceFormat>

GLContext::GLContext(int width, int height) : width(width), height(height) {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setVersion(2, 1);
  format.setDepthBufferSize(24);
  surface.setFormat(format);
  surface.create();
  context.setFormat(format);
  if (!context.create() || !context.makeCurrent(&surface)) return;
  QOpenGLFramebufferObjectFormat fboFormat;
  fboFormat.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
  framebuffer = std::make_unique<QOpenGLFramebufferObject>(width, height, fboFormat);
  if (!framebuffer->isValid() || !framebuffer->bind()) return;
  glViewport(0, 0, width, height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  valid = true;
}

GLContext::~GLContext() {
  // Without a framebuffer there is nothing to free in the context; otherwise the context must be
  // current while the object is deleted.
  if (framebuffer) {
    context.makeCurrent(&surface);
    framebuffer->release();
    framebuffer.reset();
  }
  context.doneCurrent();
}

std::array<unsigned char, 4> GLContext::Pixel(int x, int y) const {
  std::array<unsigned char, 4> rgba{};
  glFinish();
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

GLContext::Frame GLContext::ReadFrame() const {
  Frame f;
  // Four colour bytes but one depth value per pixel: 200 x 100 needs 80000 and 20000.
  f.colour.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  f.depth.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, f.colour.data());
  glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, f.depth.data());
  return f;
}

int GLContext::DifferingPixels(const Frame& a, const Frame& b) {
  int n = 0;
  // Pixel k has its colour at bytes 4k to 4k + 3, and counts once however many components differ.
  // Frames of unequal size are compared only over the shorter depth list.
  for (std::size_t k = 0; k < a.depth.size() && k < b.depth.size(); ++k)
    n += a.depth[k] != b.depth[k] || a.colour[4 * k] != b.colour[4 * k] ||
         a.colour[4 * k + 1] != b.colour[4 * k + 1] || a.colour[4 * k + 2] != b.colour[4 * k + 2] ||
         a.colour[4 * k + 3] != b.colour[4 * k + 3];
  return n;
}

void GLFixture::SetUp() {
  gl = std::make_unique<GLContext>(200, 100);
  // A fatal failure here keeps the test's body from running.
  ASSERT_TRUE(gl->Valid()) << "no compatibility-profile OpenGL context (run under Xvfb)";
}
