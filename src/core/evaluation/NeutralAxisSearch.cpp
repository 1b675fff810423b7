#include "evaluation/NeutralAxisSearch.h"

#include <cmath>

#include "properties/Rebar.h"

float NeutralAxisSearch::Beta1(float fc) {
  if (fc <= 280.0f) return 0.85f;
  if (fc >= 560.0f) return 0.65f;
  return 0.85f - 0.05f * (fc - 280.0f) / 70.0f;
}

float NeutralAxisSearch::StartDepth(float hnHalf, float fy, float Es) {
  return 2.0f * hnHalf * 0.003f / (fy / Es + 0.003f);
}

void NeutralAxisSearch::Begin() {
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
  X = Residual > 0.0f ? std::fabs(X + Step) : std::fabs(X - Step);
  if (Rule == StrainRule::Yield && !(X < XMax)) return false;
  return X > 0.0f && std::isfinite(X);
}

float NeutralAxisSearch::StrainPerDepth() const {
  if (Rule == StrainRule::Yield) return YieldStrain / (XMax - X);
  return 0.003f / X;
}

bool NeutralAxisSearch::Pass(const std::vector<BarAtDepth>& bars) {
  Cc = 0.85f * Fc * Beta * Acc;
  const float perDepth = StrainPerDepth();
  for (const BarAtDepth& entry : bars) {
    Rebar& bar = *entry.bar;
    bar.Strain = std::fabs(X - entry.depth) * perDepth;
    float stress = bar.Strain * Es;
    if (stress > bar.YieldStrength) stress = bar.YieldStrength;
    if (entry.depth < X) {
      // The bar displaces concrete of the compression zone.
      bar.Force = bar.Area * stress - bar.Area * 0.85f * Fc;
      Cs += bar.Force;
    } else {
      bar.Force = bar.Area * stress;
      T += bar.Force;
    }
  }
  Residual = P + T - Cs - Cc;
  Step = Step > 0.00001f ? Step * 0.5f : Step0;
  return std::isfinite(Residual);
}

void NeutralAxisSearch::Finish(const std::vector<BarAtDepth>& bars) {
  float barMoment = 0.0f;
  Asp = 0.0f;
  As = 0.0f;
  for (const BarAtDepth& entry : bars) {
    const Rebar& bar = *entry.bar;
    barMoment += bar.Force * std::fabs(X - entry.depth);
    if (entry.depth < X)
      Asp += bar.Area;
    else
      As += bar.Area;
  }
  Mn = (HnHalf - X) * P + (X - Beta * X * 0.5f) * Cc + barMoment;
}
