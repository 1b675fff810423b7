#pragma once

#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "evaluation/NeutralAxisSearch.h"
#include "evaluation/RCSectionFamily.h"
#include "properties/SectionFlyweight.h"

class MaterialFlyweight;

// The two bending directions of a column: about local z (depth t3) and
// about local y (width t2).
enum class BendingAxis { Z, Y };

// Dimensions and reinforcement of a reinforced-concrete column as its
// section holds them (kgf, cm). The section fills this before every
// evaluation.
struct ColumnSectionInput {
  double t3 = 0.0;  // depth
  double t2 = 0.0;  // width
  float fcp = 0.0f;
  float fyl = 0.0f;
  float fyt = 0.0f;
  float cover = 0.0f;
  float hoop = 0.0f;  // bar number of the hoops
  float spacing = 0.0f;
  int num_hoop = 0;
  int TR = 0;  // 1 when transverse reinforcement is provided
};

// Column hinge evaluation of a reinforced-concrete column section: for each
// bending direction the moment strengths with and without the axial load,
// the drift capacities, the ETABS hinge parameters a, b and c, the
// normalised backbones, and the shear strengths; every step is written to
// the report stream ("SCHOOL SECTION.txt" from the section dialog), and the
// results go into the section's nine hinge materials by position.
//
// The section (`Section`) supplies its tag, its eight properties and
// factors (recomputed at the start), its bars, its hinge materials and its
// colour; the kind-specific parts (moment and shear strengths, the depth
// and width of a direction, the shape name in the report head) come from
// the derived class. All values are single precision, in kgf and cm.
//
// The evaluation first refuses inputs that would divide by zero, with a
// message through the user port. It changes the hinge materials, the
// colour and E_c only when every search found a balance, every strength
// is positive (a balance far beyond the outline gives a moment that is
// not) and every value is a finite number; otherwise the report says why
// and the evaluation returns Failed. A hinge material of another kind or
// size than the one the evaluation writes is left alone and named in the
// report and in a notice.
class ColumnHingeEvaluation {
 public:
  explicit ColumnHingeEvaluation(SectionFlyweight& section);
  virtual ~ColumnHingeEvaluation();
  ColumnHingeEvaluation(const ColumnHingeEvaluation&) = delete;
  ColumnHingeEvaluation& operator=(const ColumnHingeEvaluation&) = delete;

  // The whole evaluation for member length L (cm) and axial load P (kgf,
  // compression positive).
  SectionEvaluation EvaluateColumnHinges(float L, float P, std::ostream& report);

  // Drift capacities of one direction for moment strength Mn; the caller
  // sets h, b, L, P and EI_c first. Writes lines of blocks (E)/(F).
  void ComputeDriftCapacities(float Mn, std::ostream& report);

  // Moment strength of one direction under the current P; the compressed
  // face is the top (about z) or the right edge (about y) for the positive
  // moment. False when no neutral axis balances the forces.
  virtual bool ComputeMnPositive(BendingAxis axis) = 0;
  virtual bool ComputeMnNegative(BendingAxis axis) = 0;
  // Shear strength along local y (axis Z) or local z (axis Y) under the
  // current P; needs A_st and d of the preceding drift computation. A kind
  // with its own effective shear area overrides it.
  virtual void ComputeVn(BendingAxis axis);

  // Text refusing the inputs, or empty when they can be evaluated. Besides
  // inputs that would divide by zero it refuses a section without
  // longitudinal bars and a transverse-reinforcement flag other than 0
  // and 1.
  std::string RefusalText(float L, float P) const;

  // The cracking moment of the gross section bending about `axis` (kgf-cm):
  // the modulus of rupture 2 sqrt(f'c) times I / (h / 2), I the unfactored
  // moment of inertia of the direction and h its depth.
  float CrackingMoment(BendingAxis axis) const;
  // A moment strength at or below this fraction of the cracking moment (or
  // not a finite number) is one the section cannot carry: the evaluations
  // refuse it rather than build hinges from it.
  static constexpr float kLeastStrengthFraction = 1e-3f;
  // Empty when `strength` (kgf-cm) is finite and above the least strength
  // of `axis`; otherwise why not, for a message.
  std::string WeakMomentText(float strength, BendingAxis axis) const;
  // Text of the last failure or refusal; empty after a success.
  const std::string& LastMessage() const { return Message; }

  // The hinge material slots of the section family (Mz-i, Mz-j, My-i,
  // My-j, Vy-i, Vy-j, Vz-i, Vz-j, P-T), and whether a slot takes a
  // Fracture02 material of twenty values (else an Elastic one of two).
  using Slot = RCSectionFamily::HingeSlot;
  static constexpr std::size_t SlotCount = RCSectionFamily::SlotCount;
  static bool IsFractureSlot(std::size_t slot);
  // Whether `material` is of the kind and size the evaluation writes into
  // `slot`.
  static bool Fits(const MaterialFlyweight* material, std::size_t slot);
  // Whether `material` is a Fracture02 material of twenty values (when
  // `fracture`) or an Elastic one of two.
  static bool FitsKind(const MaterialFlyweight* material, bool fracture);

  ColumnSectionInput Input;

  // ---- working values and results, in the section's field names ---------
  float pi = 3.1415925f;
  float A_g = 0.0f;
  float I_g = 0.0f;
  float E_s = 2038902.0f;
  float E_c = 0.0f;
  float P = 0.0f;
  float L = 0.0f;
  // Moment strength (last moment operation).
  float beta1 = 0.0f;
  float bn = 0.0f;
  float hn = 0.0f;
  float hn_half = 0.0f;
  float Acc = 0.0f;
  float residual = 0.0f;
  float x = 0.0f;
  float step0 = 1.0f;
  float step = 1.0f;
  float Cs = 0.0f;
  float Cc = 0.0f;
  float Mn = 0.0f;
  float T = 0.0f;
  float Mn_pos = 0.0f;
  float Mn_neg = 0.0f;
  float Asp = 0.0f;
  float As = 0.0f;
  float RHOp = 0.0f;
  float RHO = 0.0f;
  float PHI = 0.0f;
  // Shear strength (last shear operation).
  float h = 0.0f;
  float b = 0.0f;
  float SIGMA = 0.0f;
  float f_t = 0.0f;
  float THETA_p = 0.0f;
  float V_s = 0.0f;
  float V_c = 0.0f;
  float V_n = 0.0f;
  // Drift capacities and hinge parameters.
  float A_st = 0.0f;
  float d = 0.0f;
  float d_c = 0.0f;
  float EI_c = 0.0f;
  float v = 0.0f;
  float tanTHETA = 0.0f;
  float D_s = 0.0f;
  float D_a = 0.0f;
  float D_y = 0.0f;
  float D_an = 0.0f;
  float mu = 0.0f;
  float KAPA = 0.0f;
  float ETABS_a = 0.0f;
  float ETABS_b = 0.0f;
  float ETABS_c = 0.0f;
  float MSF = 0.0f;
  float FSF = 0.0f;
  float DSF = 0.0f;
  // Backbones Bx, By, Cx, Cy, Dx, Dy, Ex, Ey.
  std::array<float, 8> backbone_pos{};
  std::array<float, 8> backbone_neg{};
  std::array<float, 8> backbone_V{};
  // Passes of the last neutral-axis search.
  long SearchPasses = 0;

 protected:
  // Depth h and width b of a direction, as used by the drift and shear
  // computations (t3 and t2 about z, swapped about y for a rectangle).
  virtual float DirectionDepth(BendingAxis axis) const = 0;
  virtual float DirectionWidth(BendingAxis axis) const = 0;
  // The shape named in the report head ("矩形" for a rectangle).
  virtual const char* ShapeName() const = 0;
  // The direction passes the evaluation runs, in order: both by default.
  virtual std::vector<BendingAxis> Directions() const { return {BendingAxis::Z, BendingAxis::Y}; }
  // Whether the block titles name the axis ("Mn_z(+)", "Vn_y"); a kind that
  // bends one way only writes "Mn(+)" and "Vn".
  virtual bool NamesAxes() const { return true; }
  // Whether the evaluation writes `slot` as a Fracture02 material (else it
  // sets only E of an Elastic one); by default IsFractureSlot.
  virtual bool TakesFracture(std::size_t slot) const { return IsFractureSlot(slot); }
  // Why the kind's own dimensions cannot be evaluated; empty when they can.
  // Asked when the common inputs pass, before the core is checked.
  virtual std::string ShapeRefusal() const { return {}; }

  // Runs the neutral-axis search on the section's bars with the depths
  // `depthOf(bar)` and stores its results into the fields above (x, Mn,
  // Asp, As, RHOp, RHO, PHI, ...). `area(x)` is the compressed area.
  template <class DepthOf, class AreaOfDepth>
  bool SearchMoment(float depth, DepthOf depthOf, AreaOfDepth area) {
    PrepareSearch(depth);
    Bars.clear();
    for (auto& bar : Section.Rebars) Bars.push_back(BarAtDepth{bar.get(), depthOf(*bar)});
    bool balanced = Search.Run(Bars, area);
    TakeSearchResults();
    return balanced;
  }

  // The shear strength with h and b set: SIGMA = P / stressArea and
  // V_c = 0.53 (1 + P / concreteArea) sqrt(f'c) b d.
  void ShearStrength(float stressArea, float concreteArea);

  SectionFlyweight& Section;

 private:
  struct PassLabels;

  void PrepareSearch(float depth);
  void TakeSearchResults();
  void ComputeBackbone(std::array<float, 8>& backbone) const;
  // One direction pass; false (with Message set and the report told) on a
  // failed search.
  bool RunDirection(BendingAxis axis, float axialLoad, std::ostream& report);
  bool ReportFailedSearch(const char* what, std::ostream& report);
  // False (with Message set and the report told) when `strength` is not
  // positive: a balance found beyond the outline.
  bool CheckStrength(const std::string& what, float strength, std::ostream& report);
  void StageMomentMaterials(BendingAxis axis);
  void StageShearMaterial(BendingAxis axis);
  bool StagedValuesFinite() const;
  void Commit();

  NeutralAxisSearch Search;
  std::vector<BarAtDepth> Bars;
  // New values of the hinge materials, written into them only at the end.
  std::array<std::vector<double>, SlotCount> Staged;
  std::array<bool, SlotCount> Writable{};
  std::string Message;
};
