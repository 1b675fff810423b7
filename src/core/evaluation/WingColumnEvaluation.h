#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "evaluation/ColumnHingeEvaluation.h"

// Column hinge evaluation of a reinforced-concrete column with wing walls
// (one wall or two): a column tw wide and t3 deep with a wall tf thick flush
// with its top face, the whole outline t2 wide. The section bends about z
// only: the compressed area is the part of the outline within the depth x
// from the top face (positive moment) or from the column's end (negative
// moment), the depth and width of the drift and shear computations are t3
// and tw, and only the z pass runs, with block titles that name no axis.
// Mz-i, Mz-j and Vy-i take the backbones; the six other hinge materials
// take only E.
class WingColumnEvaluation : public ColumnHingeEvaluation {
 public:
  // `shape` is the kind's name in the report head.
  WingColumnEvaluation(SectionFlyweight& section, const char* shape);

  // Wall thickness and column width; Input.t3 and Input.t2 hold the depth
  // and the overall width.
  double tf = 0.0;
  double tw = 0.0;

  // Compressed area within depth x of the top face (A_c+) or of the
  // column's end (A_c-); beyond t3 the whole outline. A depth equal to a
  // limit takes the expression before it.
  float AreaFromTop(float x) const;
  float AreaFromBottom(float x) const;

  // The three strength operations under the current P (false: no neutral
  // axis balances the forces).
  bool ComputeMnzPositive();
  bool ComputeMnzNegative();
  void ComputeVny();
  bool ComputeMnPositive(BendingAxis axis) override;
  bool ComputeMnNegative(BendingAxis axis) override;

  // The kind's own drift capacities: E_c, E_s and EI_c from f'c, I_g and
  // the factor of Iz, then the drift capacities with lines 5 to 33 of
  // block (E) or (F). The caller sets h, b, L and P first.
  void ComputeOwnDriftCapacities(float Mn, std::ostream& report);

 protected:
  float DirectionDepth(BendingAxis axis) const override;
  float DirectionWidth(BendingAxis axis) const override;
  const char* ShapeName() const override { return Shape; }
  std::vector<BendingAxis> Directions() const override { return {BendingAxis::Z}; }
  bool NamesAxes() const override { return false; }
  bool TakesFracture(std::size_t slot) const override;
  std::string ShapeRefusal() const override;

 private:
  template <class DepthOf, class AreaOfDepth>
  bool Moment(DepthOf depthOf, AreaOfDepth area, float& result);

  const char* Shape;
};
