#pragma once

#include <cmath>
#include <vector>

class Rebar;

// One bar of a section seen from the compressed face of one bending
// direction: `depth` is its distance from that face (cm).
struct BarAtDepth {
  Rebar* bar = nullptr;
  float depth = 0.0f;
};

// The neutral-axis search shared by the reinforced-concrete moment
// strengths: it moves the neutral axis in steps of 1, 0.5, 0.25, ... cm
// (halved on every pass, back to 1 once below 1e-5) towards the depth where
// the axial load, the bar forces and the concrete stress block balance
// within 1 kgf, then takes the moment about mid-depth. Everything is in
// kgf and cm, in single precision. The shape of the section enters only
// through the compressed concrete area as a function of the depth x.
//
// Unlike an unbounded search it stops after kPassLimit passes, or as soon as
// x reaches 0 or a value stops being a finite number, or under the Yield
// rule x reaches XMax (where the strain rule divides by zero); Balanced is
// then false and the moment is not computed.
class NeutralAxisSearch {
 public:
  static constexpr long kPassLimit = 100000;

  // How a bar's strain follows from its distance to the neutral axis:
  // Ultimate, 0.003 at the compressed face; Yield, the yield strain at the
  // depth XMax of the deepest bar.
  enum class StrainRule { Ultimate, Yield };

  // Depth factor of the stress block: 0.85 up to f'c 280, 0.65 from 560,
  // linear in between.
  static float Beta1(float fc);
  // Start depth 2 hnHalf 0.003 / (fy / Es + 0.003).
  static float StartDepth(float hnHalf, float fy, float Es);

  // ---- inputs ----------------------------------------------------------------
  float Fc = 0.0f;       // f'c
  float Es = 2038902.0f;  // steel modulus
  float P = 0.0f;        // axial load, compression positive
  float HnHalf = 0.0f;   // half the depth of the section in this direction
  float Beta = 0.85f;    // stress-block depth factor
  float Start = 0.0f;    // depth the search starts from
  StrainRule Rule = StrainRule::Ultimate;
  float YieldStrain = 0.0f;  // Yield rule only
  float XMax = 0.0f;         // Yield rule only

  // ---- results (those of the last pass) ---------------------------------------
  float X = 0.0f;
  float Residual = 0.0f;
  float Step0 = 1.0f;
  float Step = 1.0f;
  float Acc = 0.0f;
  float Cc = 0.0f;
  float Cs = 0.0f;
  float T = 0.0f;
  float Mn = 0.0f;
  float Asp = 0.0f;  // bar area in the compression zone
  float As = 0.0f;   // bar area outside it
  long Passes = 0;
  bool Balanced = false;

  // Runs the search over `bars` (each bar's Strain and Force end as the
  // last pass left them); `area(x)` gives the compressed concrete area at
  // neutral-axis depth x. Returns Balanced.
  template <class AreaOfDepth>
  bool Run(const std::vector<BarAtDepth>& bars, AreaOfDepth area) {
    Begin(bars);
    bool balanced = true;
    while (std::fabs(Residual) > 1.0f) {
      if (Passes == kPassLimit || !MoveAxis()) {
        balanced = false;
        break;
      }
      Acc = area(X);
      if (!Pass()) {
        balanced = false;
        break;
      }
    }
    if (balanced) Finish();
    End(bars);
    return Balanced = balanced;
  }

 private:
  // What a pass reads and writes of one bar, kept side by side so that the
  // passes run over one small array rather than over the bars themselves.
  struct BarState {
    float depth;
    float area;
    float yieldStrength;
    float strain;
    float force;
  };

  // Resets the search and takes the bars' data (their Strain and Force as
  // they are, for a search that ends before its first pass).
  void Begin(const std::vector<BarAtDepth>& bars);
  // One move of the neutral axis; false when x is no longer positive and
  // finite, or under the Yield rule no longer above the deepest bar.
  bool MoveAxis();
  // Concrete and bar forces at the current x and Acc, the residual and the
  // next step; false when the residual is not a finite number.
  bool Pass();
  // The moment about mid-depth and the bar areas of both zones.
  void Finish();
  // Hands each bar its Strain and Force of the last pass.
  void End(const std::vector<BarAtDepth>& bars);
  float StrainPerDepth() const;

  std::vector<BarState> work;
};
