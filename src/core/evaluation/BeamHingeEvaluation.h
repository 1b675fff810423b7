#pragma once

#include <array>
#include <ostream>
#include <string>

#include "evaluation/HingeMaterialStaging.h"
#include "properties/SectionFlyweight.h"

class ColumnHingeEvaluation;
class RCColumnSection;

// What the beam evaluation takes from the kind of a column section: the
// shape of the report head, the depth h and width b of the member bending
// about z, the factor k of the positive moment backbone, and whether block
// (D) names its moment scale factor (the tee's extra line).
struct BeamKind {
  const char* shape = "";
  float h = 0.0f;
  float b = 0.0f;
  double k = 1.02;
  bool negativeScaleLine = false;
};

// Beam hinge evaluation of a reinforced-concrete column section used as a
// beam bending about its local z axis: the positive and the negative moment
// strength (the kind's own strength operations, on the kind's column
// evaluation), the plastic rotations a and b of both from the table of
// modelling parameters for beams controlled by flexure, the shear strength,
// the backbones of the hinge materials Mz_i, Mz_j and Vy_i, and E_c into
// every hinge material. Every step is written to the report stream
// (BeamHingeReport). Values are single precision, in kgf and cm; each is
// computed in double precision from the stored values before it.
//
// The working values that the column evaluation also has (strengths,
// steel ratios, h, b, d, A_st, EI_c, D_y, D_s, MSF, the shear strengths and
// the three backbones) are those of the kind's ColumnHingeEvaluation; this
// class holds the beam's own.
//
// Inputs that would divide by zero are refused with a message before
// anything runs. A strength search without balance, a strength that is not
// positive, or a value that is not a finite number stops the evaluation:
// the report says why, the user is told, and no hinge material, not the
// colour and not E_c change (Failed). A hinge material of another kind or
// size than the evaluation writes is left alone and named in a notice.
class BeamHingeEvaluation {
 public:
  explicit BeamHingeEvaluation(RCColumnSection& section);
  BeamHingeEvaluation(const BeamHingeEvaluation&) = delete;
  BeamHingeEvaluation& operator=(const BeamHingeEvaluation&) = delete;

  // The whole evaluation for member length L (cm) and axial load P (kgf,
  // compression positive); `column` holds the section's data.
  SectionEvaluation EvaluateBeamHinges(ColumnHingeEvaluation& column, const BeamKind& kind, float L,
                                       float P, std::ostream& report);
  // The hinge parameters of the direction `column` was prepared for (L, h,
  // b, both strengths, RHO and RHOp of the direction, I_g): E_c, E_s, A_st,
  // d, EI_c, beta1, RHObal and the table terms bm_RHO and bm_V, eleven
  // report lines, then the section's LookUpBeamRotations.
  void ComputeBeamHingeParameters(ColumnHingeEvaluation& column, std::ostream& report);

  // The plastic rotations a and b (radians) of the table for the terms
  // x = (RHO - RHOp) / RHObal and v = V / (b d sqrt(f'c)): flag 1 the rows
  // of conforming, 0 those of non-conforming transverse reinforcement,
  // linear between the rows and the edge rows' values beyond them. False,
  // leaving a and b alone, for any other flag.
  static bool PlasticRotations(float x, float v, int flag, float& a, float& b);
  // The notice of a flag other than 0 and 1.
  static constexpr const char* kFlagMessage = "!! 梁箍筋圍束狀態輸入錯誤 !!";

  // Text refusing the inputs, or empty when they can be evaluated.
  std::string RefusalText(const ColumnHingeEvaluation& column, float L, float P) const;
  // Text of the last failure or refusal; empty after a success.
  const std::string& LastMessage() const { return Message; }

  // ---- the beam's own values, in the section's field names -----------------
  float RHObal = 0.0f;
  float bm_RHO = 0.0f;
  float bm_V = 0.0f;
  float bm_c = 0.0f;
  float bm_a_pos = 0.0f;
  float bm_b_pos = 0.0f;
  float bm_c_pos = 0.0f;
  float bm_a_neg = 0.0f;
  float bm_b_neg = 0.0f;
  float bm_c_neg = 0.0f;
  float bv_d = 0.0f;
  float bv_e = 0.0f;
  float bv_c = 0.0f;

 private:
  // Sets the message, tells the report; returns Failed.
  SectionEvaluation Fail(const std::string& what, ColumnHingeEvaluation& column, float previousEc,
                         std::ostream& report);
  // The moment strength of one side under `P`; false (and the report told)
  // without balance or with a strength that is not positive.
  bool Strength(ColumnHingeEvaluation& column, bool positive, float P, std::ostream& report);
  // Block (C) or (D): the hinge parameters and the backbone of one side.
  void MomentHinge(ColumnHingeEvaluation& column, const BeamKind& kind, bool positive,
                   std::ostream& report);
  // The yield displacement of the member under the shear V with the
  // Poisson's ratio nu: shear and flexural deformation.
  double YieldDisplacement(const ColumnHingeEvaluation& column, double V, double nu) const;
  // Block (F): the shear strength and the shear backbone.
  void ShearHinge(ColumnHingeEvaluation& column, const BeamKind& kind, std::ostream& report);
  void StageMomentMaterials(const ColumnHingeEvaluation& column);
  // Nu (and Ei) of a hinge material as staged; the family's values when the
  // material is not written.
  double StagedNu(std::size_t slot) const;

  RCColumnSection& Section;
  HingeMaterialStaging Staging;
  std::string Message;
};
