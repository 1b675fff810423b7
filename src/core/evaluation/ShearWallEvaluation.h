#pragma once

#include <array>
#include <ostream>
#include <string>

#include "evaluation/HingeMaterialStaging.h"
#include "properties/SectionFlyweight.h"

class RCSHEARWALLSection;

// Hinge evaluation of a reinforced-concrete shear wall treated as an
// equivalent wide column of height H bending about its strong axis, the
// positive end compressed: the flexural backbone (yield, ultimate and
// residual points), the shear backbone (cracking, ultimate by a softened
// strut-and-tie model, residual), the ETABS M3 and V2 tables, the
// normalised backbones of the hinge materials Mz_i, Mz_j and Vy_i, and
// E_c into every hinge material. Every step is written to the report
// stream (ShearWallReport). All values are single precision, in kgf and
// cm; each is computed in double precision from the stored values before.
//
// Inputs that would divide by zero are refused with a message before
// anything runs. A strength search without balance, a zero Vy, Vscr,
// RotationSF or DispSF, or a value that is not a finite number stops the
// evaluation: the report says at which part, the user is told, and no
// hinge material, not the colour and not the wall's E_c change (Failed).
// A hinge material of another kind or size than the evaluation writes is
// left alone and named in a notice.
class ShearWallEvaluation {
 public:
  explicit ShearWallEvaluation(RCSHEARWALLSection& wall);
  ShearWallEvaluation(const ShearWallEvaluation&) = delete;
  ShearWallEvaluation& operator=(const ShearWallEvaluation&) = delete;

  // The whole evaluation under the axial load P (kgf, compression
  // positive).
  SectionEvaluation EvaluateShearWallHinges(float P, std::ostream& report);
  // Parts (A) to (M): the points of both backbones and the ETABS values,
  // each part written to the report after its computation. False (with
  // LastMessage set and the report told) when a step failed.
  bool ComputeHingePoints(float P, std::ostream& report);

  // Text refusing the wall's inputs under the axial load P, or empty.
  std::string RefusalText(float P) const;
  // Text of the last failure or refusal; empty after a success.
  const std::string& LastMessage() const { return Message; }

  // ---- values, in the report's names ---------------------------------------
  // Data.
  float P = 0.0f;
  float db = 0.0f;
  float dbh = 0.0f;
  float dbv = 0.0f;
  float E_c = 0.0f;
  float I_g = 0.0f;
  float root = 0.0f;  // square root of f_c
  // Curvatures at the nominal strength and at yield.
  float phiu = 0.0f;
  float phiy = 0.0f;
  // Flexural yield point.
  float Vy = 0.0f;
  float Dy = 0.0f;
  float Ds_y = 0.0f;
  float Df_y = 0.0f;
  float Dslip_y = 0.0f;
  float Aw = 0.0f;
  float aw = 0.0f;
  float u = 0.0f;
  float d = 0.0f;
  // Flexural ultimate point.
  float Vfu = 0.0f;
  float Dfu = 0.0f;
  float Ds_fu = 0.0f;
  float Df_fu = 0.0f;
  float lp = 0.0f;
  float Dp_fu = 0.0f;
  float Dslip_fu = 0.0f;
  // Flexural residual point.
  float Vfp = 0.0f;
  float Dfp = 0.0f;
  // ETABS M3.
  float MomentSF = 0.0f;
  float RotationSF = 0.0f;
  float dm = 0.0f;
  float em = 0.0f;
  // Shear cracking point.
  float Vscr1 = 0.0f;
  float Vscr2 = 0.0f;
  float Vscr = 0.0f;
  float Dscr = 0.0f;
  float Ds_cr = 0.0f;
  float Df_cr = 0.0f;
  float Dslip_cr = 0.0f;
  // Shear strength.
  float Astr = 0.0f;
  float zeta = 0.0f;
  float lh = 0.0f;
  float theta = 0.0f;
  float rh = 0.0f;
  float rv = 0.0f;
  float Kh_bar = 0.0f;
  float Kv_bar = 0.0f;
  float Fh_bar = 0.0f;
  float Fv_bar = 0.0f;
  float Ath = 0.0f;
  float Atv = 0.0f;
  float Fyh = 0.0f;
  float Fyv = 0.0f;
  float Kh = 0.0f;
  float Kv = 0.0f;
  float Vsu = 0.0f;
  // Shear ultimate displacement.
  float Fh = 0.0f;
  float Fv = 0.0f;
  float strainh = 0.0f;
  float strainv = 0.0f;
  float strain0 = 0.0f;
  float straind = 0.0f;
  float strainr = 0.0f;
  float gammavh = 0.0f;
  float Ds_u = 0.0f;
  float Df_su = 0.0f;
  float Dslip_su = 0.0f;
  float Dsu = 0.0f;
  // Shear residual point.
  float Vsp = 0.0f;
  float Dsp = 0.0f;
  // ETABS V2.
  float ForceSF = 0.0f;
  float DispSF = 0.0f;
  float cm = 0.0f;
  float fm = 0.0f;
  // Stiffness and backbones (Bx, By, Cx, Cy, Dx, Dy, Ex, Ey).
  float EI_c = 0.0f;
  std::array<float, 8> backbone_M{};
  std::array<float, 8> backbone_V{};

 private:
  // Sets the message of a failed part, tells the report; returns false.
  bool Fail(const char* part, const std::string& what, std::ostream& report);
  // Flexural yield and ultimate displacements share these terms.
  double ShearDeformation(double V) const;
  double FlexuralDeformation(double V, double divisor) const;
  double SlipDeformation(double V) const;
  double ElasticDisplacement(double V) const;
  void StageFlexuralBackbone();
  void StageShearBackbone();

  RCSHEARWALLSection& Wall;
  HingeMaterialStaging Staging;
  std::string Message;
};
