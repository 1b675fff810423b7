#pragma once

#include <QSize>
#include <array>
#include <memory>

#include "scene/StaticSceneList.h"

class QOpenGLFramebufferObject;

// A view's picture as it stood before the marks of the selection (and what
// is drawn over them) went on: its colour and depth, copied into a
// framebuffer of the view's context, with the OpenGL state the drawing had
// left and a key of what the picture shows. When only the selection
// changes, the next paint copies the frame back, sets the state back and
// draws the marks again instead of the whole model: the same commands on
// the same pixels and depths, so the same picture.
class KeptFrame {
 public:
  KeptFrame();
  ~KeptFrame();
  KeptFrame(const KeptFrame&) = delete;
  KeptFrame& operator=(const KeptFrame&) = delete;

  // Copies the colour and depth of `framebuffer` (the view's, bound now) of
  // `size` device pixels and the state now, kept under `key`. Nothing is
  // kept when the context cannot copy framebuffers.
  void Keep(unsigned framebuffer, QSize size, const StaticSceneKey& key);
  // True when a frame of `size` drawn under `key` is kept.
  bool Matches(QSize size, const StaticSceneKey& key) const;
  // Copies the kept frame into `framebuffer` (left bound) and sets the
  // kept state.
  void Restore(unsigned framebuffer);
  // A picture drawn into the copy in parts between the window's events:
  // BeginDrawing binds the copy's framebuffer (made of `size` device
  // pixels when needed) and forgets what was kept; ResumeDrawing binds it
  // again for the next part; EndDrawing keeps the picture under `key` with
  // the state now, as Keep would have kept it from the view's framebuffer.
  // Each leaves `framebuffer` (the view's) to be bound again by Leave.
  // False when the context cannot copy framebuffers.
  bool BeginDrawing(QSize size);
  void ResumeDrawing();
  void EndDrawing(const StaticSceneKey& key);
  void Leave(unsigned framebuffer);
  // The next paint draws everything.
  void Drop() { kept_ = false; }
  // Deletes the copy; the context it was made in must be current.
  void Release();
  // The context has gone with the copy: forgets it without a GL call.
  void Forget();

  bool Kept() const { return kept_; }

 private:
  // The state the marks are drawn under.
  struct State {
    std::array<unsigned char, 16> switches{};
    std::array<float, 4> colour{};
    std::array<float, 3> normal{};
    float lineWidth = 1, pointSize = 1;
    int blendSource = 0, blendDestination = 0;
    int stipplePattern = 0, stippleRepeat = 1;
    int frontFace = 0, depthFunction = 0, shadeModel = 0;
    std::array<int, 2> polygonMode{};
    unsigned char depthMask = 1;
    int listBase = 0;
  };
  void Read(State& s) const;
  void Apply(const State& s) const;
  void Blit(unsigned from, unsigned to) const;

  std::unique_ptr<QOpenGLFramebufferObject> copy_;
  QSize size_;
  StaticSceneKey key_;
  State state_;
  bool kept_ = false;
};
