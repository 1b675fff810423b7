#include "evaluation/CircularColumnEvaluation.h"

#include <algorithm>
#include <cmath>

#include "properties/Rebar.h"

float CircularColumnEvaluation::SegmentArea(float R, float x) {
  const float cosine = std::clamp((R - x) / R, -1.0f, 1.0f);
  const float theta = std::acos(cosine);
  return R * R * (theta - std::sin(theta) * std::cos(theta));
}

template <class DepthOf>
bool CircularColumnEvaluation::Moment(DepthOf depthOf, float& result) {
  const float D = static_cast<float>(Input.t3);
  bn = D;
  const float R = 0.5f * D;
  const bool balanced = SearchMoment(D, depthOf, [R](float x) { return SegmentArea(R, x); });
  if (balanced) result = Mn;
  return balanced;
}

bool CircularColumnEvaluation::ComputeMnzPositive() {
  return Moment([](const Rebar& bar) { return bar.DepthPosition; }, Mn_pos);
}

bool CircularColumnEvaluation::ComputeMnzNegative() {
  const double D = Input.t3;
  return Moment([D](const Rebar& bar) { return static_cast<float>(D - bar.DepthPosition); },
                Mn_neg);
}

bool CircularColumnEvaluation::ComputeMnyPositive() {
  const double D = Input.t3;
  return Moment([D](const Rebar& bar) { return static_cast<float>(D - bar.WidthPosition); },
                Mn_pos);
}

bool CircularColumnEvaluation::ComputeMnyNegative() {
  return Moment([](const Rebar& bar) { return bar.WidthPosition; }, Mn_neg);
}

void CircularColumnEvaluation::ComputeVny() { ComputeVn(BendingAxis::Z); }

void CircularColumnEvaluation::ComputeVnz() { ComputeVn(BendingAxis::Y); }

bool CircularColumnEvaluation::ComputeMnPositive(BendingAxis axis) {
  return axis == BendingAxis::Z ? ComputeMnzPositive() : ComputeMnyPositive();
}

bool CircularColumnEvaluation::ComputeMnNegative(BendingAxis axis) {
  return axis == BendingAxis::Z ? ComputeMnzNegative() : ComputeMnyNegative();
}

void CircularColumnEvaluation::ComputeVn(BendingAxis axis) {
  h = DirectionDepth(axis);
  b = DirectionWidth(axis);
  ShearStrength(0.8f * h * b, 112.0f * h * b);
}

float CircularColumnEvaluation::DirectionDepth(BendingAxis) const {
  return static_cast<float>(Input.t3);
}

float CircularColumnEvaluation::DirectionWidth(BendingAxis) const {
  return static_cast<float>(Input.t3);
}
