#pragma once

#include <ostream>
#include <string>

#include "evaluation/RCColumnSection.h"
#include "evaluation/WingColumnEvaluation.h"

// What the two wing-wall column kinds (one wall, RCSWSection; two walls,
// RCTeeSection) share: the four dimensions and the strengths, drift
// capacities and column hinge evaluation about z, which are the same for
// both but for the shape named in the report head and the shear area Avy
// of each outline.
class RCWingColumnSection : public RCColumnSection {
 public:
  ~RCWingColumnSection() override = default;

  double t3;               // overall depth, depth of the column
  double t2;               // overall width
  double tf;               // wall thickness
  double tw;               // column width

  // ---- column hinge evaluation about z ---------------------------------------
  // Evaluates the section as a column of length L (cm) under the axial load
  // P (kgf): strengths, drift capacities and backbones about z, written to
  // `report` (the 252-line report) and into Mz-i, Mz-j and Vy-i; the other
  // six hinge materials get E only. Refusals and failures change nothing,
  // as for the rectangle.
  SectionEvaluation EvaluateColumnHinges(float L, float P, std::ostream& report) override;
  // Sets E_c, E_s and EI_c itself and writes lines 5 to 33 of block (E) or
  // (F); the caller sets Evaluation().h and .b, L and P first.
  void ComputeDriftCapacities(float Mn, std::ostream& report) override;
  // The three strength operations under the current P (false: no neutral
  // axis balances the forces).
  bool ComputeMnzPositive();
  bool ComputeMnzNegative();
  void ComputeVny();
  WingColumnEvaluation& Evaluation() { return Wing; }
  const WingColumnEvaluation& Evaluation() const { return Wing; }

 protected:
  // `shape` is the kind's name in the report head.
  RCWingColumnSection(std::string tag, const char* type, const char* shape, double t3, double t2,
                      double tf, double tw, double fcp);

  ColumnHingeEvaluation& LoadedEvaluation() override;
  // The depth t3 and the column width tw, k 1.02, and no moment scale line
  // in block (D).
  BeamKind BeamKindOf() const override;

 private:
  void LoadEvaluation();

  const char* Shape;
  WingColumnEvaluation Wing;
};
