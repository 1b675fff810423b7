#pragma once

#include <array>
#include <ostream>
#include <string>

#include "evaluation/HingeMaterialStaging.h"
#include "properties/SectionFlyweight.h"

class RCBRICKWALLSection;

// Evaluation of a brick infill wall as an equivalent diagonal strut in the
// frame panel that holds it: the joint strengths, the lateral strength by
// confinement, the ultimate displacement, the residual strength, the
// strut, the ETABS axial hinge table and the backbone of the P-T hinge
// material; the section's area becomes the strut's square and the section
// turns yellow. Every step is written to the report (BrickWallReport). Each
// value is computed in double precision from the stored single-precision
// values before it, and stored in single precision (kgf, cm).
//
// Codes and sizes the formulas have no answer for are refused with a
// message before anything runs; a lateral strength or an ultimate
// displacement that is not positive, or a value that is not a finite
// number, stops the evaluation with the report saying where. Either way
// the P-T material, the area, the colour and the wall's W_b and H_b stay
// as they were (Failed).
class BrickWallEvaluation {
 public:
  explicit BrickWallEvaluation(RCBRICKWALLSection& wall);
  BrickWallEvaluation(const BrickWallEvaluation&) = delete;
  BrickWallEvaluation& operator=(const BrickWallEvaluation&) = delete;

  // The evaluation in a panel `width` x `height` (cm, before the offsets).
  SectionEvaluation EvaluateBrickWallHinges(float width, float height, std::ostream& report);
  // Text refusing the wall in that panel, or empty.
  std::string RefusalText(float width, float height) const;
  const std::string& LastMessage() const { return Message; }

  // The report texts of the bond patterns 1 to 4 and the confinement kinds
  // 2 to 5; empty for other codes.
  static const char* BondText(int bond);
  static const char* ConfinementText(int confinement);

  // ---- geometry and constants ---------------------------------------------------
  float W_b = 0.0f;
  float H_b = 0.0f;
  float L_brick = 21.0f;
  float W_brick = 10.1f;
  float H_brick = 5.5f;
  float bed_joint = 1.0f;
  float head_joint = 1.0f;
  float k_mbt = 0.45f;
  float k_bt = 0.45f;
  // ---- results, in the order of computation ---------------------------------------
  float tanTHETA = 0.0f;
  float TAU_f = 0.0f;
  float f_mbt = 0.0f;
  float f_bt = 0.0f;
  float H_1 = 0.0f;
  float H_bp = 0.0f;
  float H_2 = 0.0f;
  float V_n = 0.0f;
  float gamma = 0.0f;
  float k_gamma = 0.0f;
  float k_conf = 0.0f;
  float f_m = 0.0f;
  float E_m = 0.0f;
  float E_u = 0.0f;
  float mu = 0.0f;
  float LAMBDA = 0.0f;
  float u_u = 0.0f;
  float V_r = 0.0f;
  float PHI = 0.0f;
  float L_d = 0.0f;
  float W_d = 0.0f;
  float E_d = 0.0f;
  float FORCESFP = 0.0f;
  float DISPSFP = 0.0f;
  // ETABS points C, D and E as (force / FORCESFP, displacement / DISPSFP).
  float C_force = 0.0f;
  float C_disp = 0.0f;
  float D_force = 0.0f;
  float D_disp = 0.0f;
  float E_force = 0.0f;
  float E_disp = 0.0f;
  // Bx, By, Cx, Cy, Dx, Dy, Ex, Ey, then B'x to E'y.
  std::array<float, 16> backbone_P{};

 private:
  // Sets the message of a failed block, tells the report and the user.
  SectionEvaluation Fail(const char* block, const std::string& what, std::ostream& report);

  RCBRICKWALLSection& Wall;
  HingeMaterialStaging Staging;
  std::string Message;
};
