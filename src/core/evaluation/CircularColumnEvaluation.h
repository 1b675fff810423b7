#pragma once

#include "evaluation/ColumnHingeEvaluation.h"

// Column hinge evaluation of a circular reinforced-concrete section of
// diameter D (the section's t3, which is also its width): the compressed
// concrete is the circular segment of height x, the moment strengths about
// z and y take the bar depths from the top, bottom, right or left of the
// enclosing square, and the shear strength takes 0.8 D^2 as the effective
// area. Everything else is the common evaluation.
class CircularColumnEvaluation : public ColumnHingeEvaluation {
 public:
  using ColumnHingeEvaluation::ColumnHingeEvaluation;

  // Area of the circular segment of height `x` in a circle of radius `R`:
  // R^2 (theta - sin theta cos theta) with theta = arccos((R - x) / R), in
  // single precision. The arccos argument is clamped to -1 ... 1, so a
  // depth of the diameter or more gives the whole circle.
  static float SegmentArea(float R, float x);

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
  // SIGMA = P / (0.8 h b) and V_c with 112 h b in place of 140 A_g.
  void ComputeVn(BendingAxis axis) override;

 protected:
  float DirectionDepth(BendingAxis axis) const override;
  float DirectionWidth(BendingAxis axis) const override;
  const char* ShapeName() const override { return "圓形"; }

 private:
  // The common moment operation with the depth of each bar from the
  // compressed side.
  template <class DepthOf>
  bool Moment(DepthOf depthOf, float& result);
};
