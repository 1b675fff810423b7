/*
 * Supplies the shape-specific parts of the column hinge evaluation for a column with wing walls:
 * compressed areas, depth, width and a check of the dimensions. Both moment directions go through
 * one search, which differs only in the face that bar depths and areas are measured from. The axis
 * arguments are ignored, since each override gives the same answer for any axis.
 */
#include "evaluation/WingColumnEvaluation.h"

#include <cmath>

#include "evaluation/ColumnHingeReport.h"
#include "properties/Rebar.h"

WingColumnEvaluation::WingColumnEvaluation(SectionFlyweight& section, const char* shape)
    : ColumnHingeEvaluation(section), Shape(shape) {}

// With t3 = 60, t2 = 100, tf = 15 and tw = 30, x = 20 gives 1500 + 30 * 5 = 1650.
float WingColumnEvaluation::AreaFromTop(float x) const {
  const double t3 = Input.t3, t2 = Input.t2;
  if (x <= tf) return static_cast<float>(t2 * x);
  if (x <= t3) return static_cast<float>(t2 * tf + tw * (x - tf));
  return static_cast<float>(t2 * tf + tw * (t3 - tf));
}

// With the same dimensions the wall starts at 45, so x = 50 gives 1350 + 100 * 5 = 1850; both
// functions end at 2850.
float WingColumnEvaluation::AreaFromBottom(float x) const {
  const double t3 = Input.t3, t2 = Input.t2;
  const double column = t3 - tf;  // column below the wall
  if (x <= column) return static_cast<float>(tw * x);
  if (x <= t3) return static_cast<float>(tw * column + t2 * (x - column));
  return static_cast<float>(t2 * tf + tw * column);
}

// When the search finds no balance, `result` keeps its earlier value, so callers must check the
// return.
template <class DepthOf, class AreaOfDepth>
bool WingColumnEvaluation::Moment(DepthOf depthOf, AreaOfDepth area, float& result) {
  bn = static_cast<float>(tw);
  const bool balanced = SearchMoment(static_cast<float>(Input.t3), depthOf, area);
  if (balanced) result = Mn;
  return balanced;
}

bool WingColumnEvaluation::ComputeMnzPositive() {
  return Moment([](const Rebar& bar) { return bar.DepthPosition; },
                [this](float x) { return AreaFromTop(x); }, Mn_pos);
}

bool WingColumnEvaluation::ComputeMnzNegative() {
  const double t3 = Input.t3;
  // Bar depths are mirrored to match AreaFromBottom: both must count from the same face.
  return Moment([t3](const Rebar& bar) { return static_cast<float>(t3 - bar.DepthPosition); },
                [this](float x) { return AreaFromBottom(x); }, Mn_neg);
}

void WingColumnEvaluation::ComputeVny() { ComputeVn(BendingAxis::Z); }

bool WingColumnEvaluation::ComputeMnPositive(BendingAxis) { return ComputeMnzPositive(); }

bool WingColumnEvaluation::ComputeMnNegative(BendingAxis) { return ComputeMnzNegative(); }

void WingColumnEvaluation::ComputeOwnDriftCapacities(float mn, std::ostream& report) {
  E_c = 15000.0f * std::sqrt(Input.fcp);
  E_s = 2038902.0f;
  // Needs E_c from above, and I_g already set.
  EI_c = static_cast<float>(Section.Factors[SectionProperty::Iz]) * E_c * I_g;
  ComputeDriftCapacities(mn, report);
  ColumnHingeReport::MomentHingeParameters(report, ColumnHingeReport::AxislessLabels(), *this);
}

float WingColumnEvaluation::DirectionDepth(BendingAxis) const {
  return static_cast<float>(Input.t3);
}

float WingColumnEvaluation::DirectionWidth(BendingAxis) const { return static_cast<float>(tw); }

bool WingColumnEvaluation::TakesFracture(std::size_t slot) const {
  return slot == Slot::MzI || slot == Slot::MzJ || slot == Slot::VyI;
}

std::string WingColumnEvaluation::ShapeRefusal() const {
  const double t3 = Input.t3, t2 = Input.t2;
  // Written as !(x > 0) so that a NaN is refused too.
  if (!(tf > 0.0) || !(tw > 0.0) || !std::isfinite(tf) || !std::isfinite(tw))
    return "its wall thickness tf and column width tw must be positive";
  if (tw > t2) return "its column width tw must not exceed the overall width t2";
  if (tf > t3) return "its wall thickness tf must not exceed the depth t3";
  return {};
}
