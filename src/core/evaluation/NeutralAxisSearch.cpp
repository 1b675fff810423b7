/*
 * Finds the neutral-axis depth at which a concrete section balances its axial load, then the
 * moment there. Run copies the bars with Begin, alternates MoveAxis and Pass until the residual is
 * small enough, calls Finish only on success and End in either case. The residual and step left by
 * one pass steer the next move, so the two must alternate.
 */
#include "evaluation/NeutralAxisSearch.h"

#include <cmath>

#include "properties/Rebar.h"

float NeutralAxisSearch::Beta1(float fc) {
  if (fc <= 280.0f) return 0.85f;
  if (fc >= 560.0f) return 0.65f;
  // For fc = 350 this gives 0.85 - 0.05 * 70 / 70 = 0.80.
  return 0.85f - 0.05f * (fc - 280.0f) / 70.0f;
}

float NeutralAxisSearch::StartDepth(float hnHalf, float fy, float Es) {
  return 2.0f * hnHalf * 0.003f / (fy / Es + 0.003f);
}

void NeutralAxisSearch::Begin(const std::vector<BarAtDepth>& bars) {
  work.clear();
  work.reserve(bars.size());
  for (const BarAtDepth& entry : bars) {
    const Rebar& bar = *entry.bar;
    work.push_back(BarState{entry.depth, bar.Area, bar.YieldStrength, bar.Strain, bar.Force});
  }
  // Any value above 1 lets the loop start; being positive, it makes the first move deepen the
  // axis.
  Residual = 20.0f;
  X = Start;
  Step0 = 1.0f;
  Step = Step0;
  Passes = 0;
  Balanced = false;
  Mn = 0.0f;
}

bool NeutralAxisSearch::MoveAxis() {
  ++Passes;
  Cs = 0.0f;
  T = 0.0f;
  // A positive residual means too little compression, so the axis moves deeper.
  X = Residual > 0.0f ? std::fabs(X + Step) : std::fabs(X - Step);
  // Written as a negation so that a NaN depth is refused too.
  if (Rule == StrainRule::Yield && !(X < XMax)) return false;
  return X > 0.0f && std::isfinite(X);
}

float NeutralAxisSearch::StrainPerDepth() const {
  if (Rule == StrainRule::Yield) return YieldStrain / (XMax - X);
  return 0.003f / X;
}

bool NeutralAxisSearch::Pass() {
  Cc = 0.85f * Fc * Beta * Acc;
  const float perDepth = StrainPerDepth();
  for (BarState& bar : work) {
    bar.strain = std::fabs(X - bar.depth) * perDepth;
    float stress = bar.strain * Es;
    if (stress > bar.yieldStrength) stress = bar.yieldStrength;
    if (bar.depth < X) {
      // The bar displaces concrete of the compression zone.
      bar.force = bar.area * stress - bar.area * 0.85f * Fc;
      Cs += bar.force;
    } else {
      bar.force = bar.area * stress;
      T += bar.force;
    }
  }
  Residual = P + T - Cs - Cc;
  // Starting from 1, the 17th halving gives about 7.6e-6, and the pass after that returns to 1.
  Step = Step > 0.00001f ? Step * 0.5f : Step0;
  return std::isfinite(Residual);
}

void NeutralAxisSearch::Finish() {
  float barMoment = 0.0f;
  Asp = 0.0f;
  As = 0.0f;
  for (const BarState& bar : work) {
    barMoment += bar.force * std::fabs(X - bar.depth);
    if (bar.depth < X)
      Asp += bar.area;
    else
      As += bar.area;
  }
  Mn = (HnHalf - X) * P + (X - Beta * X * 0.5f) * Cc + barMoment;
}

void NeutralAxisSearch::End(const std::vector<BarAtDepth>& bars) {
  // Matched by index, so this must be the list Begin received.
  for (std::size_t k = 0; k < bars.size(); ++k) {
    bars[k].bar->Strain = work[k].strain;
    bars[k].bar->Force = work[k].force;
  }
}
