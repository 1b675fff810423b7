#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "evaluation/RCSectionFamily.h"

class ColumnHingeEvaluation;

// What the column kinds (rectangle, circle, wing wall, tee) share beyond the
// family: the concrete and hoop fields, the working values of an evaluation,
// and the construction, copy, writing and reading of those fields.
class RCColumnSection : public RCSectionFamily {
 public:
  ~RCColumnSection() override = default;

  float fcp;               // concrete strength f'c
  float fyl = 0.0f;        // yield strength of the longitudinal bars
  float fyt = 0.0f;        // yield strength of the hoops
  float cover = 0.0f;      // concrete cover
  float hoop = 0.0f;       // bar number of the hoops (3 for "#3")
  float spacing = 0.0f;    // hoop spacing
  int num_hoop = 0;        // number of hoop legs
  int TR = 0;              // 1 with transverse reinforcement
  float A_g = 0.0f;        // gross area
  float I_g = 0.0f;        // gross moment of inertia (Iz after ComputeProperties)
  float E_s = 2038902.0f;  // steel modulus
  float E_c = 0.0f;        // concrete modulus 15000 sqrt(fcp)
  float P = 0.0f;          // axial load of the current evaluation
  float pi = 3.1415925f;   // the single-precision pi of the RC formulas
  float L = 0.0f;          // member length of the current evaluation

 protected:
  RCColumnSection(std::string tag, const char* type, double fcp);

  // BuildFamily with the column factors (1, 0.35, 0.35, 1, 1, 1, 1, 1),
  // then the hinge materials with E = 15000 sqrt(fcp), fy = fcp and
  // nu = 0.2; that E becomes E_c.
  void BuildColumnFamily(unsigned fractureSlots);

  // The fields fcp, fyl, fyt, cover, hoop, spacing, num_hoop and TR:
  // the clone's copy of them;
  void CopyColumnFields(RCColumnSection& to) const;
  // each followed by one blank, in that order;
  void WriteColumnFields(std::ostream& os) const;
  // from eight words of a "GUI_Section" line starting at word `first`, in
  // that order (hoop, num_hoop and TR as integer words).
  void ReadColumnFields(const std::vector<std::string>& words, std::size_t first);

  // Hands the section's fields to its evaluation (`depth` and `width` as
  // the evaluation's t3 and t2), and takes back those the evaluation
  // changes (I_g, E_s, E_c, P, L; A_g comes from ComputeProperties).
  void LoadEvaluation(ColumnHingeEvaluation& evaluation, double depth, double width) const;
  void TakeEvaluation(const ColumnHingeEvaluation& evaluation);
  // The column hinge evaluation and the drift capacities through
  // `evaluation`, with the hand-over before and after.
  SectionEvaluation EvaluateColumn(ColumnHingeEvaluation& evaluation, double depth, double width,
                                   float length, float axialLoad, std::ostream& report);
  void DriftCapacities(ColumnHingeEvaluation& evaluation, double depth, double width, float Mn,
                       std::ostream& report);
};
