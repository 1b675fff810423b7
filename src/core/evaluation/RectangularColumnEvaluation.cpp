/*
 * Finds the moment strengths of a rectangle for its four possible compressed faces, and hands both
 * shear strengths to the base class. The four moment methods differ only in the zone width, the
 * depth and the way a bar's distance from the compressed face is measured; the shared template
 * feeds these to the base's neutral-axis search. The axis-based overrides map z and y onto these
 * methods and dimensions.
 */
#include "evaluation/RectangularColumnEvaluation.h"

#include "properties/Rebar.h"

// The result is written only when the search balances, so a failed search leaves the previous
// strength in place.
template <class DepthOf>
bool RectangularColumnEvaluation::Moment(double width, double depth, DepthOf depthOf,
                                         float& result) {
  bn = static_cast<float>(width);
  const float zoneWidth = bn;
  const bool balanced = SearchMoment(static_cast<float>(depth), depthOf, [this, zoneWidth](float x) {
    return CompressedArea(zoneWidth, x);
  });
  if (balanced) result = Mn;
  return balanced;
}

bool RectangularColumnEvaluation::ComputeMnzPositive() {
  return Moment(Input.t2, Input.t3, [](const Rebar& bar) { return bar.DepthPosition; }, Mn_pos);
}

bool RectangularColumnEvaluation::ComputeMnzNegative() {
  const double t3 = Input.t3;
  // The opposite face is compressed, so bar depths are mirrored: with t3 = 60, a bar at 6 lies 54
  // deep.
  return Moment(Input.t2, Input.t3,
                [t3](const Rebar& bar) { return static_cast<float>(t3 - bar.DepthPosition); },
                Mn_neg);
}

bool RectangularColumnEvaluation::ComputeMnyPositive() {
  const double t2 = Input.t2;
  // About y the two dimensions swap roles: t3 is the zone width and t2 the depth.
  return Moment(Input.t3, Input.t2,
                [t2](const Rebar& bar) { return static_cast<float>(t2 - bar.WidthPosition); },
                Mn_pos);
}

bool RectangularColumnEvaluation::ComputeMnyNegative() {
  return Moment(Input.t3, Input.t2, [](const Rebar& bar) { return bar.WidthPosition; }, Mn_neg);
}

void RectangularColumnEvaluation::ComputeVny() { ComputeVn(BendingAxis::Z); }

void RectangularColumnEvaluation::ComputeVnz() { ComputeVn(BendingAxis::Y); }

bool RectangularColumnEvaluation::ComputeMnPositive(BendingAxis axis) {
  return axis == BendingAxis::Z ? ComputeMnzPositive() : ComputeMnyPositive();
}

bool RectangularColumnEvaluation::ComputeMnNegative(BendingAxis axis) {
  return axis == BendingAxis::Z ? ComputeMnzNegative() : ComputeMnyNegative();
}

float RectangularColumnEvaluation::DirectionDepth(BendingAxis axis) const {
  return static_cast<float>(axis == BendingAxis::Z ? Input.t3 : Input.t2);
}

float RectangularColumnEvaluation::DirectionWidth(BendingAxis axis) const {
  return static_cast<float>(axis == BendingAxis::Z ? Input.t2 : Input.t3);
}
