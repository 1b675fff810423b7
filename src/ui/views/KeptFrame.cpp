/*
 * Moves a picture between a view's framebuffer and an off-screen copy. It enters the copy by one
 * of two paths: Keep blits it from the view, while BeginDrawing, ResumeDrawing and EndDrawing let
 * it be drawn straight into the copy. Both paths finish by storing the OpenGL state and the key
 * and raising kept_, which Matches tests before a caller may use Restore. The GL work goes to
 * whichever context is current, so the view's own must be current.
 */
#include "views/KeptFrame.h"

#include <GL/gl.h>

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <iterator>

namespace {

// The switches a drawing turns on and off.
constexpr GLenum kSwitches[] = {GL_BLEND,       GL_LIGHTING,    GL_LINE_STIPPLE,         GL_DEPTH_TEST,
                                GL_COLOR_MATERIAL, GL_POINT_SMOOTH, GL_LINE_SMOOTH,      GL_CULL_FACE,
                                GL_TEXTURE_2D,  GL_NORMALIZE,   GL_LIGHT0,               GL_POLYGON_OFFSET_FILL,
                                GL_POLYGON_STIPPLE, GL_ALPHA_TEST, GL_POLYGON_SMOOTH,    GL_FOG};
// State::switches has 16 places and Read and Apply index both arrays together, so a new switch
// needs a longer array there too.
static_assert(std::size(kSwitches) == 16);

#ifndef GL_READ_FRAMEBUFFER
#define GL_READ_FRAMEBUFFER 0x8CA8
#define GL_DRAW_FRAMEBUFFER 0x8CA9
#endif

}  // namespace

KeptFrame::KeptFrame() = default;
KeptFrame::~KeptFrame() {
  // The view releases the copy in its context before it goes; a copy still
  // here belongs to a context that has gone.
  if (copy_) (void)copy_.release();
}

void KeptFrame::Read(State& s) const {
  for (std::size_t i = 0; i < std::size(kSwitches); ++i) s.switches[i] = glIsEnabled(kSwitches[i]);
  glGetFloatv(GL_CURRENT_COLOR, s.colour.data());
  glGetFloatv(GL_CURRENT_NORMAL, s.normal.data());
  glGetFloatv(GL_LINE_WIDTH, &s.lineWidth);
  glGetFloatv(GL_POINT_SIZE, &s.pointSize);
  glGetIntegerv(GL_BLEND_SRC, &s.blendSource);
  glGetIntegerv(GL_BLEND_DST, &s.blendDestination);
  glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &s.stipplePattern);
  glGetIntegerv(GL_LINE_STIPPLE_REPEAT, &s.stippleRepeat);
  glGetIntegerv(GL_FRONT_FACE, &s.frontFace);
  glGetIntegerv(GL_DEPTH_FUNC, &s.depthFunction);
  glGetIntegerv(GL_SHADE_MODEL, &s.shadeModel);
  // OpenGL answers with two values, front then back, which Apply sets one face at a time.
  glGetIntegerv(GL_POLYGON_MODE, s.polygonMode.data());
  GLboolean mask = GL_TRUE;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
  s.depthMask = mask;
  glGetIntegerv(GL_LIST_BASE, &s.listBase);
}

// Matrices and the viewport are not part of State, so the caller sets those itself.
void KeptFrame::Apply(const State& s) const {
  for (std::size_t i = 0; i < std::size(kSwitches); ++i)
    s.switches[i] ? glEnable(kSwitches[i]) : glDisable(kSwitches[i]);
  glColor4fv(s.colour.data());
  glNormal3fv(s.normal.data());
  glLineWidth(s.lineWidth);
  glPointSize(s.pointSize);
  glBlendFunc(static_cast<GLenum>(s.blendSource), static_cast<GLenum>(s.blendDestination));
  glLineStipple(s.stippleRepeat, static_cast<GLushort>(s.stipplePattern));
  glFrontFace(static_cast<GLenum>(s.frontFace));
  glDepthFunc(static_cast<GLenum>(s.depthFunction));
  glShadeModel(static_cast<GLenum>(s.shadeModel));
  glPolygonMode(GL_FRONT, static_cast<GLenum>(s.polygonMode[0]));
  glPolygonMode(GL_BACK, static_cast<GLenum>(s.polygonMode[1]));
  glDepthMask(s.depthMask);
  glListBase(static_cast<GLuint>(s.listBase));
}

void KeptFrame::Blit(unsigned from, unsigned to) const {
  QOpenGLExtraFunctions* f = QOpenGLContext::currentContext()->extraFunctions();
  // The scissor test clips blits as well; left on, it would copy only part of the picture.
  const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  if (scissor) glDisable(GL_SCISSOR_TEST);
  f->glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
  f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  const int w = size_.width(), h = size_.height();
  // Depth and stencil can only be blitted with GL_NEAREST; the rectangles are equal, so no pixel
  // is scaled.
  f->glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT,
                       GL_NEAREST);
  if (scissor) glEnable(GL_SCISSOR_TEST);
}

void KeptFrame::Keep(unsigned framebuffer, QSize size, const StaticSceneKey& key) {
  // Cleared first, so each early return below leaves nothing to match.
  kept_ = false;
  QOpenGLContext* context = QOpenGLContext::currentContext();
  if (!context || !QOpenGLFramebufferObject::hasOpenGLFramebufferBlit() || size.isEmpty()) return;
  // A copy of the same size is reused: repaints at 840 x 502 allocate once, and a resize to 900 x
  // 502 makes a new one.
  if (!copy_ || copy_->size() != size) {
    copy_.reset();
    copy_ = std::make_unique<QOpenGLFramebufferObject>(size, QOpenGLFramebufferObject::CombinedDepthStencil);
    if (!copy_->isValid()) {
      copy_.reset();
      return;
    }
  }
  size_ = size;
  Read(state_);
  Blit(framebuffer, copy_->handle());
  // Blit leaves the copy bound for drawing; without this the marks would be drawn into the kept
  // picture.
  context->extraFunctions()->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  key_ = key;
  kept_ = true;
}

bool KeptFrame::BeginDrawing(QSize size) {
  kept_ = false;
  QOpenGLContext* context = QOpenGLContext::currentContext();
  if (!context || !QOpenGLFramebufferObject::hasOpenGLFramebufferBlit() || size.isEmpty()) return false;
  if (!copy_ || copy_->size() != size) {
    copy_.reset();
    copy_ = std::make_unique<QOpenGLFramebufferObject>(size, QOpenGLFramebufferObject::CombinedDepthStencil);
    if (!copy_->isValid()) {
      copy_.reset();
      return false;
    }
  }
  // Recorded here because EndDrawing is given no size, and Matches compares against it.
  size_ = size;
  ResumeDrawing();
  return true;
}

void KeptFrame::ResumeDrawing() {
  if (copy_) QOpenGLContext::currentContext()->extraFunctions()->glBindFramebuffer(GL_FRAMEBUFFER, copy_->handle());
}

// Needs no blit, since the parts were drawn in the copy itself; if that was released meanwhile,
// nothing is kept.
void KeptFrame::EndDrawing(const StaticSceneKey& key) {
  if (!copy_) return;
  Read(state_);
  key_ = key;
  kept_ = true;
}

void KeptFrame::Leave(unsigned framebuffer) {
  QOpenGLContext::currentContext()->extraFunctions()->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

bool KeptFrame::Matches(QSize size, const StaticSceneKey& key) const {
  return kept_ && copy_ && size == size_ && key == key_;
}

// Uses copy_ unchecked, so Matches must have returned true first.
void KeptFrame::Restore(unsigned framebuffer) {
  Blit(copy_->handle(), framebuffer);
  QOpenGLContext::currentContext()->extraFunctions()->glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  Apply(state_);
}

// Unlike Drop, this also gives up the framebuffer, so the next Keep or BeginDrawing has to make
// one.
void KeptFrame::Release() {
  copy_.reset();
  kept_ = false;
}

void KeptFrame::Forget() {
  // The context's end took the framebuffer with it: deleting the object
  // makes no GL call.
  copy_.reset();
  kept_ = false;
}
