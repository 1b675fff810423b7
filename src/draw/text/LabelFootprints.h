#pragma once

#include <cstddef>
#include <vector>

// Where the labels waiting to be drawn lie on the screen, to tell whether a
// drawing made before them, rather than after, would leave other pixels.
//
// A label is a block of pixels at one depth. A drawing that reaches none of
// its pixels leaves the same picture in either order. Under the depth test
// (less or less-or-equal, depth writes on) the order does not matter either
// when the drawing lies wholly behind an opaque label (the nearer label
// covers it both ways) or wholly in front of it and is opaque itself (it
// covers the label both ways). Anything else may differ: a translucent face
// in front of a label tints it only when drawn after it; a depth equal to a
// label's depends on which came first.
//
// The labels are kept in square cells of the screen, so that a drawing is
// tested against the labels near it only.
class LabelFootprints {
 public:
  // A drawing: its pixels lie within [x0, x1] x [y0, y1] (window
  // coordinates) and its depths within [zMin, zMax] (window depths).
  struct Reach {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double zMin = 0, zMax = 0;
    // It replaces what it covers (no blending, or blending that keeps the
    // source as it is).
    bool opaque = false;
    // Drawn under the same depth test as the labels.
    bool depthTested = false;
  };

  // Empties the cells and lays them over the viewport.
  void Reset(int x, int y, int width, int height);
  // A label's pixels, [x0, x1) x [y0, y1), all at window depth `z`.
  // `opaque`: it replaces what it covers; `depthTested`: drawn under the
  // depth test with depth writes on.
  void Add(float x0, float y0, float x1, float y1, double z, bool opaque, bool depthTested);
  bool Empty() const { return count_ == 0; }
  // True when the drawing may show otherwise if drawn before the labels.
  bool Conflicts(const Reach& reach) const;
  // Forgets the labels (they were drawn).
  void Clear();

  // Depths closer than this are taken as equal: what the depth buffer
  // holds of a drawing and of a label can round either way.
  static constexpr double kDepthMargin = 1e-6;

 private:
  struct Footprint {
    float x0, y0, x1, y1;
    double z;
  };
  struct Cell {
    std::vector<Footprint> labels;
    double zMin = 0, zMax = 0;
  };
  // The range of cells a rectangle reaches, clamped to the grid; false when
  // it is empty.
  bool CellRange(float x0, float y0, float x1, float y1, int range[4]) const;

  static constexpr int kCellSide = 32;
  // Past this many labels in one cell a drawing that does not clear the
  // cell as a whole is taken to conflict, rather than tested label by
  // label.
  static constexpr std::size_t kLabelsTestedOneByOne = 64;

  int x_ = 0, y_ = 0, columns_ = 0, rows_ = 0;
  std::vector<Cell> cells_;
  std::vector<int> touched_;
  std::size_t count_ = 0;
  bool allOpaque_ = true, allDepthTested_ = true;
};
