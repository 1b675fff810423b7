#pragma once

#include "evaluation/ColumnHingeEvaluation.h"

// Column hinge evaluation of a rectangular reinforced-concrete section:
// the moment strengths about z and y (compressed face top, bottom, right or
// left; compressed area x times the width of the face) and the shear
// strengths along y and z, on top of the common evaluation.
class RectangularColumnEvaluation : public ColumnHingeEvaluation {
 public:
  using ColumnHingeEvaluation::ColumnHingeEvaluation;

  // The six strength operations of the section; the moment operations
  // return false when no neutral axis balances the forces.
  bool ComputeMnzPositive();
  bool ComputeMnzNegative();
  void ComputeVny();
  bool ComputeMnyPositive();
  bool ComputeMnyNegative();
  void ComputeVnz();

  bool ComputeMnPositive(BendingAxis axis) override;
  bool ComputeMnNegative(BendingAxis axis) override;

 protected:
  float DirectionDepth(BendingAxis axis) const override;
  float DirectionWidth(BendingAxis axis) const override;
  const char* ShapeName() const override { return "矩形"; }
  // Compressed concrete area at neutral-axis depth x of a compression zone
  // `width` wide: x times the width.
  virtual float CompressedArea(float width, float x) const { return x * width; }

 private:
  // The common moment operation: compression-zone width and depth of the
  // direction; the depth of each bar from the compressed face.
  template <class DepthOf>
  bool Moment(double width, double depth, DepthOf depthOf, float& result);
};
