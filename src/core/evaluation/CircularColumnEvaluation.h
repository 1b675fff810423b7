#pragma once

#include "evaluation/RectangularColumnEvaluation.h"

// Column hinge evaluation of a circular reinforced-concrete section of
// diameter D: the rectangle's with D as depth and width of both directions
// (the section hands D over as t3 and t2, so the bar depths are taken from
// the top, bottom, right or left of the enclosing square), except that the
// compressed concrete is the circular segment of height x and the shear
// strength takes 0.8 D^2 as the effective area.
class CircularColumnEvaluation : public RectangularColumnEvaluation {
 public:
  using RectangularColumnEvaluation::RectangularColumnEvaluation;

  // Area of the circular segment of height `x` in a circle of radius `R`:
  // R^2 (theta - sin theta cos theta) with theta = arccos((R - x) / R), in
  // single precision. The arccos argument is clamped to -1 ... 1, so a
  // depth of the diameter or more gives the whole circle.
  static float SegmentArea(float R, float x);

  // SIGMA = P / (0.8 h b) and V_c with 112 h b in place of 140 A_g.
  void ComputeVn(BendingAxis axis) override;

 protected:
  const char* ShapeName() const override { return "圓形"; }
  // The segment of the circle whose diameter is the zone's width.
  float CompressedArea(float width, float x) const override;
};
