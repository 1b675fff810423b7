#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "editing/DisplaySettings.h"

struct BitmapFont;

// What the unchanging part of a view's picture was drawn from: the scene
// revision (SceneRevision.h), the display settings and the numbers of the
// view's own state that the drawing reads (grid scale, plane, fonts, load
// scales). Two equal keys draw the same commands.
struct StaticSceneKey {
  std::uint64_t revision = 0;
  DisplaySettings display;
  std::vector<double> view;

  bool operator==(const StaticSceneKey&) const = default;
  // Appends the font's display lists and height (none: zeros).
  void AddFont(const BitmapFont* font);
};

// The part of a view's picture that depends only on the model and the
// display settings, not on the camera, recorded once into an OpenGL display
// list of the view's context and replayed by every paint. The list holds
// the very commands the immediate drawing issues, so a replay under the
// same matrices and state gives the same pixels; what moves with the camera
// (raster positions of labels, perspective) is worked out by OpenGL at
// replay. It is recorded anew when the key it was recorded under differs
// from the key of the paint.
class StaticSceneList {
 public:
  StaticSceneList() = default;
  StaticSceneList(const StaticSceneList&) = delete;
  StaticSceneList& operator=(const StaticSceneList&) = delete;

  // Runs the recorded list, recording `draw` first (compiled, not run) when
  // there is none or it was recorded under another key. Without a list
  // name to be had, `draw` runs directly.
  void Draw(const StaticSceneKey& key, const std::function<void()>& draw);
  // The next Draw records anew.
  void Invalidate() { recorded_ = false; }
  // Deletes the list; the context it was made in must be current.
  void Release();
  // The context has gone with its lists: forgets the list without a GL call.
  void Forget();

  // How many times a list was recorded (for the tests and benchmarks).
  int recordings = 0;

 private:
  unsigned list_ = 0;
  bool recorded_ = false;
  StaticSceneKey key_;
};
