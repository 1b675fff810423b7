#pragma once

// Picking, snapping and the per-plane tables decide whether two positions
// count as one with tolerances stored in model units: a pixel count times the
// plane view's scale (model units per pixel) at the moment they are set.
class Tolerances {
 public:
  static constexpr double kColumnBeamPixels = 2;
  static constexpr double kLayerPixels = 1;
  static constexpr double kSnapPixels = 10;
  static constexpr double kDuplicatePixels = 2;
  static constexpr double kPointPixels = 2;

  // Sets every tolerance of the model stores from the default pixel counts
  // times `scale`.
  static void Reset(double scale);
};
