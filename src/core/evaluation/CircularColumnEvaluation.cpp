/*
 * Supplies the circle's compressed area and shear areas to the rectangular column's evaluation.
 */
#include "evaluation/CircularColumnEvaluation.h"

#include <algorithm>
#include <cmath>

// With R = 20 and x = 20, theta is pi/2 and the area 628, half the circle.
float CircularColumnEvaluation::SegmentArea(float R, float x) {
  const float cosine = std::clamp((R - x) / R, -1.0f, 1.0f);
  const float theta = std::acos(cosine);
  return R * R * (theta - std::sin(theta) * std::cos(theta));
}

float CircularColumnEvaluation::CompressedArea(float width, float x) const {
  return SegmentArea(0.5f * width, x);
}

void CircularColumnEvaluation::ComputeVn(BendingAxis axis) {
  h = DirectionDepth(axis);
  b = DirectionWidth(axis);
  ShearStrength(0.8f * h * b, 112.0f * h * b);
}
