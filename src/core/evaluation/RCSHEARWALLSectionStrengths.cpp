/*
 * Computes the wall's four moment strengths by one routine, Moment, which differs between them
 * only in the compressed end and the strain rule. Moment measures everything from the compressed
 * end, lets NeutralAxisSearch look for the depth that balances the forces, then copies the
 * search's working values into the section. P, f_c, f_y, the bars and A_g must be current before a
 * call. Hinge evaluation is passed on to Hinges.
 */
#include <vector>

#include "evaluation/RCSHEARWALLSection.h"
#include "properties/Rebar.h"

bool RCSHEARWALLSection::Moment(bool positiveEnd, NeutralAxisSearch::StrainRule rule,
                                float& result) {
  using Rule = NeutralAxisSearch::StrainRule;
  hn = static_cast<float>(lw);
  hn_half = 0.5f * hn;
  beta1 = NeutralAxisSearch::Beta1(f_c);
  // (b1, h1) is the boundary element at the compressed end, (b2, h2) the
  // other one.
  const float b1 = static_cast<float>(positiveEnd ? t2 : t2b);
  const float h1 = static_cast<float>(positiveEnd ? tf : tfb);
  const float b2 = static_cast<float>(positiveEnd ? t2b : t2);
  const float h2 = static_cast<float>(positiveEnd ? tfb : tf);
  const float web = static_cast<float>(tw);
  const float depth = hn;

  std::vector<BarAtDepth> bars;
  bars.reserve(Rebars.size());
  float xMax = 0.0f;
  for (auto& bar : Rebars) {
    // DepthPosition counts from the positive end, so it is mirrored when the negative end is
    // compressed: with lw = 400 a bar at 30 has y = 30 or y = 370.
    const float y = positiveEnd ? bar->DepthPosition : static_cast<float>(lw - bar->DepthPosition);
    bars.push_back(BarAtDepth{bar.get(), y});
    if (y > xMax) xMax = y;
  }

  NeutralAxisSearch search;
  search.Fc = f_c;
  search.Es = E_s;
  search.P = P;
  search.HnHalf = hn_half;
  search.Beta = beta1;
  search.Start = NeutralAxisSearch::StartDepth(hn_half, f_y, E_s);
  search.Rule = rule;
  search.YieldStrain = f_y / E_s;
  search.XMax = xMax;
  // The compressed area of the I shape: the compressed boundary element,
  // then the web, then the other boundary element.
  auto area = [=](float x) {
    // The pieces join without a jump and stop at the gross area. With both elements 60 x 50, web
    // 20 and depth 400, x = 100 gives 3000 + 1000 = 4000, x = 375 gives 3000 + 6500 + 1000 =
    // 10500, and any x above 400 gives 12000.
    if (x <= h1) return x * b1;
    if (x <= depth - h2) return b1 * h1 + (x - h1) * web;
    if (x <= depth) return b1 * h1 + (x - h1) * web + (x - (depth - h2)) * (b2 - web);
    return b1 * h1 + (depth - h1) * web + (b2 - web) * h2;
  };
  const bool balanced = search.Run(bars, area);

  // Copied even when the search fails, so after a false return these fields describe the failed
  // search and just result keeps its old value.
  Acc = search.Acc;
  residual = search.Residual;
  x = search.X;
  step0 = search.Step0;
  step = search.Step;
  Cs = search.Cs;
  Cc = search.Cc;
  Mn = search.Mn;
  T = search.T;
  Asp = search.Asp;
  As = search.As;
  RHOp = Asp / A_g;
  RHO = As / A_g;
  // Curvature is strain over distance from the neutral axis: with x = 100 the ultimate rule gives
  // 0.003 / 100 = 0.00003, while the yield rule divides the yield strain by the distance to the
  // deepest bar.
  PHI = rule == Rule::Ultimate ? 0.003f / x : (f_y / E_s) / (xMax - x);
  SearchPasses = search.Passes;
  if (balanced) result = Mn;
  return balanced;
}

bool RCSHEARWALLSection::ComputeMnPositive() {
  return Moment(true, NeutralAxisSearch::StrainRule::Ultimate, Mn_pos);
}

bool RCSHEARWALLSection::ComputeMnNegative() {
  return Moment(false, NeutralAxisSearch::StrainRule::Ultimate, Mn_neg);
}

bool RCSHEARWALLSection::ComputeMyPositive() {
  return Moment(true, NeutralAxisSearch::StrainRule::Yield, My_pos);
}

bool RCSHEARWALLSection::ComputeMyNegative() {
  return Moment(false, NeutralAxisSearch::StrainRule::Yield, My_neg);
}

SectionEvaluation RCSHEARWALLSection::EvaluateShearWallHinges(float axialLoad,
                                                              std::ostream& report) {
  return Hinges.EvaluateShearWallHinges(axialLoad, report);
}

bool RCSHEARWALLSection::ComputeHingePoints(float axialLoad, std::ostream& report) {
  return Hinges.ComputeHingePoints(axialLoad, report);
}
