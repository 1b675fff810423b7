#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "evaluation/BeamHingeEvaluation.h"
#include "evaluation/RCSectionFamily.h"

class ColumnHingeEvaluation;

// What the column kinds (rectangle, circle, wing wall, tee) share beyond the
// family: the concrete and hoop fields, the working values of an evaluation,
// the construction, copy, writing and reading of those fields, and the beam
// hinge evaluation, which each kind serves through its column evaluation
// (LoadedEvaluation) and its share of the beam (BeamKindOf).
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
  float bm_a = 0.0f;       // plastic rotations a and b of the last beam-table lookup
  float bm_b = 0.0f;

  // Why the column hinge evaluation with the member length L (cm) and the
  // axial load P (kgf) would refuse the section, in the words it reports,
  // or empty when it runs. Changes nothing but what the evaluation itself
  // recomputes first (the section properties).
  std::string ColumnHingeRefusal(float L, float P);

  // ---- beam hinge evaluation ----------------------------------------------
  // Evaluates the section as a beam of length L (cm) under the axial load P
  // (kgf, compression positive) bending about z: both moment strengths,
  // their plastic rotations, the shear strength, the backbones of Mz-i,
  // Mz-j and Vy-i and E_c into every hinge material, written step by step
  // to `report`; the section turns yellow. Refusals and failures change no
  // material, not the colour and not E_c, and give Failed.
  SectionEvaluation EvaluateBeamHinges(float L, float P, std::ostream& report) override;
  // The beam's hinge parameters of the direction the kind's evaluation was
  // prepared for; `moment` is not used (both strengths are read).
  void ComputeBeamHingeParameters(float moment, std::ostream& report) override;
  // Stores the plastic rotations of the beam table for the terms x and v
  // in bm_a and bm_b: flag 1 conforming, 0 non-conforming transverse
  // reinforcement. Any other flag tells the user and changes nothing.
  void LookUpBeamRotations(float x, float v, int flag);
  BeamHingeEvaluation& BeamEvaluation() { return Beam; }
  const BeamHingeEvaluation& BeamEvaluation() const { return Beam; }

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

  // The kind's column evaluation with the section's data handed over.
  virtual ColumnHingeEvaluation& LoadedEvaluation() = 0;
  // The kind's share of the beam evaluation.
  virtual BeamKind BeamKindOf() const = 0;

 private:
  friend class BeamHingeEvaluation;
  // The slots whose hinge materials the kind creates as Fracture02, as bits.
  unsigned FractureSlotBits() const;

  BeamHingeEvaluation Beam{*this};
};
