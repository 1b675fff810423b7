/*
 * Turns a column section, a member length and an axial load into moment and shear backbones for
 * the section's hinge materials. EvaluateColumnHinges checks the input, copies the fitting
 * materials into Staged and calls RunDirection for each bending direction, which finds moment
 * strengths, drift capacities, backbones and shear strengths in that order and reports them as it
 * goes. The steps pass values on through members such as P, h, d, A_st and D_an, so their order
 * matters. Materials and colour are written only in Commit, once every direction has succeeded.
 */
#include "evaluation/ColumnHingeEvaluation.h"

#include <cmath>

#include "evaluation/ColumnHingeReport.h"
#include "properties/ElasticFlyweight.h"
#include "properties/FractureSecondFlyweight.h"
#include "properties/MaterialFlyweight.h"
#include "properties/Rebar.h"
#include "util/NumberText.h"
#include "util/UserPort.h"

namespace {

// Ends the messages of failures during the run. It holds only if the caller puts the previous E_c
// back before returning Failed.
constexpr const char* kNotChanged = "; the hinge materials, the colour and E_c were not changed.";

std::size_t PropertyIndex(BendingAxis axis, SectionProperty::Index z, SectionProperty::Index y) {
  return axis == BendingAxis::Z ? z : y;
}

}  // namespace

ColumnHingeEvaluation::ColumnHingeEvaluation(SectionFlyweight& section) : Section(section) {}

ColumnHingeEvaluation::~ColumnHingeEvaluation() = default;

bool ColumnHingeEvaluation::IsFractureSlot(std::size_t slot) {
  return slot == Slot::MzI || slot == Slot::MzJ || slot == Slot::MyI || slot == Slot::MyJ ||
         slot == Slot::VyI || slot == Slot::VzI;
}

bool ColumnHingeEvaluation::Fits(const MaterialFlyweight* material, std::size_t slot) {
  return FitsKind(material, IsFractureSlot(slot));
}

// The count matters as much as the type: the staging code writes values by fixed index, so a
// shorter list would be overrun. A null material fits nothing.
bool ColumnHingeEvaluation::FitsKind(const MaterialFlyweight* material, bool fracture) {
  if (!material) return false;
  if (fracture)
    return material->GetType() == "Fracture02" &&
           material->values.size() == FractureSecondFlyweight::kValueCount;
  return material->GetType() == "Elastic" &&
         material->values.size() == ElasticFlyweight::kValueCount;
}

// ---- input checks --------------------------------------------------------------

std::string ColumnHingeEvaluation::RefusalText(float length, float axialLoad) const {
  const ColumnSectionInput& in = Input;
  std::string reason;
  int n = 0;
  float diameter = 0.0f, area = 0.0f;
  // The range test must come first, because converting a NaN or a huge float to int is undefined.
  // LookUp also fills n, which the core check below uses as the hoop number.
  const bool hoopKnown = std::isfinite(in.hoop) && std::fabs(in.hoop) < 1000.0f &&
                         Rebar::LookUp("#" + std::to_string(static_cast<int>(in.hoop)), n,
                                       diameter, area);
  // Tests are written as !(value > 0) so that NaN is refused too. The chain keeps the first reason
  // found, and ShapeRefusal runs only when all the common input has passed.
  if (!(in.t3 > 0.0) || !(in.t2 > 0.0) || !std::isfinite(in.t3) || !std::isfinite(in.t2))
    reason = "its depth and width must be positive";
  else if (Section.Rebars.empty())
    reason = "it has no longitudinal bars";
  else if (!(in.fcp > 0.0f) || !std::isfinite(in.fcp))
    reason = "f'c must be positive";
  else if (!(in.fyt > 0.0f) || !std::isfinite(in.fyt))
    reason = "fyt must be positive";
  else if (!(in.spacing > 0.0f) || !std::isfinite(in.spacing))
    reason = "the hoop spacing must be positive";
  else if (in.num_hoop <= 0)
    reason = "the number of hoops must be positive";
  else if (in.TR != 0 && in.TR != 1)
    reason = "its transverse-reinforcement flag is " + std::to_string(in.TR) + ", not 0 or 1";
  else if (!hoopKnown)
    reason = "the hoop bar size #" + StreamNumber(in.hoop) + " is not in the bar table";
  else if (!(length > 0.0f) || !std::isfinite(length))
    reason = "the member length must be positive";
  else if (!std::isfinite(axialLoad))
    reason = "the axial load must be a number";
  else if (!std::isfinite(in.cover) || in.cover < 0.0f)
    reason = "the cover must not be negative";
  else
    reason = ShapeRefusal();
  // The remaining depth is the d_c of ComputeDriftCapacities. At zero it would make hoopCapacity
  // zero, which is a divisor there. For example, a depth of 8 with a cover of 4 leaves nothing
  // even before the hoop is taken off.
  if (reason.empty()) {
    for (BendingAxis axis : Directions()) {
      const float depth = DirectionDepth(axis);
      if (!(depth - 2.0f * in.cover - SectionFlyweight::BarDiameter(n) > 0.0f))
        reason = "the cover and the hoops leave no core";
    }
  }
  if (reason.empty()) {
    for (const auto& bar : Section.Rebars) {
      int number = 0;
      float barDiameter = 0.0f, barArea = 0.0f;
      if (!Rebar::LookUp(bar->BarSize, number, barDiameter, barArea) || !(bar->Area > 0.0f)) {
        reason = "the bar size \"" + bar->BarSize + "\" is not in the bar table";
        break;
      }
    }
  }
  if (reason.empty()) {
    using namespace SectionProperty;
    // These become divisors later: Sz or Sy turns a moment into a stress, Avy or Avz does so for
    // shear, A gives the steel ratios and Iz or Iy enters EI_c. A property that is absent counts
    // as zero and is refused.
    for (std::size_t k : {std::size_t{A}, std::size_t{Iz}, std::size_t{Iy}, std::size_t{Sz},
                          std::size_t{Sy}, std::size_t{Avy}, std::size_t{Avz}}) {
      const double property = k < Section.Properties.size() ? Section.Properties[k] : 0.0;
      const double factor = k < Section.Factors.size() ? Section.Factors[k] : 1.0;
      if (!(property > 0.0) || !(factor > 0.0) || !std::isfinite(property) || !std::isfinite(factor))
        reason = "its section properties and their modification factors must be positive";
    }
  }
  if (reason.empty()) return {};
  return "The section " + Section.GetTag() + " cannot be evaluated: " + reason + ".";
}

// Multiplies a tensile stress of 2 sqrt(f'c) by the gross section modulus; the inertia goes in
// without its modification factor. A 40 x 40 section with f'c = 280 has I = 213333, so 33.47 x
// 213333 / 20 gives about 357000 kgf-cm.
float ColumnHingeEvaluation::CrackingMoment(BendingAxis axis) const {
  using namespace SectionProperty;
  const std::size_t k = PropertyIndex(axis, Iz, Iy);
  const double inertia = k < Section.Properties.size() ? Section.Properties[k] : 0.0;
  const double depth = DirectionDepth(axis);
  if (!(depth > 0.0)) return 0.0f;
  return static_cast<float>(2.0 * std::sqrt(static_cast<double>(Input.fcp)) * inertia / (depth / 2.0));
}

// An empty text means the strength is sufficient. A strength exactly at the limit counts as weak,
// and otherwise the text continues a sentence begun by the caller.
std::string ColumnHingeEvaluation::WeakMomentText(float strength, BendingAxis axis) const {
  const float cracking = CrackingMoment(axis);
  if (std::isfinite(strength) && strength > kLeastStrengthFraction * cracking) return {};
  if (!std::isfinite(strength)) return "is not a finite number";
  return "is " + StreamNumber(strength) + " kgf-cm, not above " + StreamNumber(kLeastStrengthFraction) +
         " of the gross section's cracking moment " + StreamNumber(cracking) +
         " kgf-cm: the section cannot carry a moment";
}

// ---- strengths --------------------------------------------------------------------

void ColumnHingeEvaluation::PrepareSearch(float depth) {
  // P must already hold the load of the current block, since it is handed to the search here.
  // hn_half and beta1 are set first because the start depth and the search take them.
  hn = depth;
  hn_half = hn * 0.5f;
  beta1 = NeutralAxisSearch::Beta1(Input.fcp);
  Search.Fc = Input.fcp;
  Search.Es = E_s;
  Search.P = P;
  Search.HnHalf = hn_half;
  Search.Beta = beta1;
  Search.Start = NeutralAxisSearch::StartDepth(hn_half, Input.fyl, E_s);
  Search.Rule = NeutralAxisSearch::StrainRule::Ultimate;
}

void ColumnHingeEvaluation::TakeSearchResults() {
  Acc = Search.Acc;
  residual = Search.Residual;
  x = Search.X;
  step0 = Search.Step0;
  step = Search.Step;
  Cs = Search.Cs;
  Cc = Search.Cc;
  Mn = Search.Mn;
  T = Search.T;
  Asp = Search.Asp;
  As = Search.As;
  // RHO is the longitudinal steel ratio here; ComputeDriftCapacities later overwrites it with the
  // hoop ratio.
  RHOp = Asp / A_g;
  RHO = As / A_g;
  // Curvature for a concrete strain of 0.003 at the edge: x = 15 cm gives 0.0002 per cm.
  PHI = 0.003f / x;
  SearchPasses = Search.Passes;
}

// ShearStrength also reads d and A_st, which ComputeDriftCapacities sets, so the moment hinges
// must be done before this is called.
void ColumnHingeEvaluation::ComputeVn(BendingAxis axis) {
  h = DirectionDepth(axis);
  b = DirectionWidth(axis);
  ShearStrength(h * b, 140.0f * A_g);
}

void ColumnHingeEvaluation::ShearStrength(float stressArea, float concreteArea) {
  const float fc = Input.fcp;
  SIGMA = P / stressArea;
  f_t = 1.06f * std::sqrt(fc);
  // Without axial load SIGMA is 0, the arctangent vanishes and THETA_p is 45 degrees, so V_s is
  // simply A_st fyt d / spacing. Compression steepens the angle and raises V_s. A tensile stress
  // above f_t makes the square root, and with it V_n, NaN.
  THETA_p = 0.5f * std::atan(SIGMA / (2.0f * f_t * std::sqrt(SIGMA / f_t + 1.0f))) + 0.25f * pi;
  V_s = std::fabs(std::tan(THETA_p)) * A_st * Input.fyt * d / Input.spacing;
  V_c = 0.53f * (1.0f + P / concreteArea) * std::sqrt(fc) * b * d;
  V_n = V_s + V_c;
}

// ---- drift capacities and backbones --------------------------------------------------

void ColumnHingeEvaluation::ComputeDriftCapacities(float mn, std::ostream& report) {
  const int hoopNumber = static_cast<int>(Input.hoop);
  const float fc = Input.fcp;
  A_st = SectionFlyweight::BarArea(hoopNumber) * static_cast<float>(Input.num_hoop);
  d = 0.8f * h;
  d_c = h - 2.0f * Input.cover - SectionFlyweight::BarDiameter(hoopNumber);
  RHO = A_st / (b * Input.spacing);
  // 2 mn / L is the shear that goes with the moment mn at both ends of the member; D_y below is
  // the elastic sway of the same member, V L^3 / (12 EI_c).
  v = (2.0f * mn / L) / (b * d);
  // Caps the crack angle at 65 degrees, a tangent of about 2.14. L = 300 with h = 40 gives 7.5 and
  // is capped, while L = 60 keeps its 1.5.
  tanTHETA = SectionFlyweight::MinOf(std::tan(65.0f * pi / 180.0f), L / h);
  // The drift ratio never falls below 0.01, so a 300 cm member has a D_s of at least 3 cm however
  // high its shear stress or axial load.
  D_s = L * SectionFlyweight::MaxOf(0.03f + 4.0f * RHO - 0.007518796992481203f * v / std::sqrt(fc) -
                                        0.025f * P / (A_g * fc),
                                    0.01f);
  D_y = (2.0f * mn / L) * (L * L * L) / (12.0f * EI_c);
  mu = D_s / D_y;
  // KAPA falls in a straight line from 1 at a ductility of 2 to 0.7 at 6, so mu = 4 gives 0.85. It
  // reduces the hoop capacity in D_a.
  if (mu <= 2.0f)
    KAPA = 1.0f;
  else if (mu >= 6.0f)
    KAPA = 0.7f;
  else
    KAPA = 1.0f - 0.075f * (mu - 2.0f);
  // Overrides the ductility rule, after which D_a and D_an are equal.
  if (Input.TR == 1) KAPA = 1.0f;
  const float lean = 0.04f * (1.0f + tanTHETA * tanTHETA);
  const float hoopCapacity = A_st * Input.fyt * d_c * tanTHETA;
  // With P = 0 the hoops drop out: L = 300 and a tangent of 2.14 give about 31 cm. D_an repeats
  // the formula with KAPA at 1 and later limits the shear hinge.
  D_a = L * lean / (tanTHETA + P * Input.spacing / (KAPA * hoopCapacity));
  D_an = L * lean / (tanTHETA + P * Input.spacing / (1.0f * hoopCapacity));
  ColumnHingeReport::DriftCapacities(report, *this);
  // This goes negative when yield comes after D_s; ComputeBackbone then takes its fixed shape and
  // does not use it.
  ETABS_a = D_s / L - D_y / L;
  ETABS_b = SectionFlyweight::MaxOf(D_a / L, D_s / L);
  MSF = mn;
}

// The array holds four points as displacement and force pairs in units of yield. With thetaY =
// 0.005, ETABS_a = 0.015 and ETABS_b = 0.04, the plateau ends at 4, the force is zero at 8 and the
// last point lies at 80. If D_s exceeds D_a, the force drops at once, at 4.005. MSF, ETABS_a and
// ETABS_b must come from the same strength.
void ColumnHingeEvaluation::ComputeBackbone(std::array<float, 8>& bb) const {
  if (D_y < D_s) {
    const float thetaY = MSF * L / (3.0f * EI_c);
    bb[0] = 1.0f;
    bb[1] = 1.0f;
    bb[2] = ETABS_a / thetaY + 1.0f;
    bb[3] = 1.0f;
    bb[4] = D_s > D_a ? bb[2] + 0.005f : ETABS_b / thetaY;
    bb[5] = 0.0f;
    bb[6] = 10.0f * bb[4];
    bb[7] = 0.0f;
  } else {
    // The drift capacity is used up before yield, so the force falls to zero right after it, with
    // almost no plateau.
    bb = {1.0f, 1.0f, 1.005f, 1.0f, 1.01f, 0.0f, 10.0f, 0.0f};
  }
}

// ---- hinge materials ------------------------------------------------------------------

void ColumnHingeEvaluation::StageMomentMaterials(BendingAxis axis) {
  using namespace SectionProperty;
  const std::size_t s = PropertyIndex(axis, Sz, Sy);
  const float modulus = static_cast<float>(Section.Properties[s] * Section.Factors[s]);
  const std::size_t slotI = axis == BendingAxis::Z ? Slot::MzI : Slot::MyI;
  const std::size_t slotJ = axis == BendingAxis::Z ? Slot::MzJ : Slot::MyJ;
  auto stage = [&](std::size_t slot, float fy, const std::array<float, 8>& own,
                   const std::array<float, 8>& other, float u) {
    // The staged list of a slot that is not writable is empty, so indexing it would run out of
    // bounds.
    if (!Writable[slot]) return;
    std::vector<double>& values = Staged[slot];
    values[1] = fy;
    for (std::size_t k = 0; k < 8; ++k) {
      values[4 + k] = own[k];
      values[12 + k] = -other[k] * u;
    }
  };
  stage(slotI, Mn_neg / modulus, backbone_neg, backbone_pos, Mn_pos / Mn_neg);
  stage(slotJ, Mn_pos / modulus, backbone_pos, backbone_neg, Mn_neg / Mn_pos);
}

void ColumnHingeEvaluation::StageShearMaterial(BendingAxis axis) {
  using namespace SectionProperty;
  const std::size_t a = PropertyIndex(axis, Avy, Avz);
  const std::size_t slot = axis == BendingAxis::Z ? Slot::VyI : Slot::VzI;
  const float fy = V_n / static_cast<float>(Section.Properties[a] * Section.Factors[a]);
  if (!Writable[slot]) return;
  std::vector<double>& values = Staged[slot];
  values[1] = fy;
  const float ei = static_cast<float>(values[0]);
  const float nu = static_cast<float>(values[2]);
  // Turns the shear strain ETABS_c into units of the yield strain, as G ETABS_c / fy with G = E /
  // (2 (1 + nu)). With E = 250000, nu = 0.25, fy = 40 and a strain of 0.04, dx is 100. Value 0
  // must already be the new E_c and value 1 the new fy.
  const float dx = ei * ETABS_c / (2.0f * static_cast<float>(values[1]) * (1.0f + nu));
  // The first two points coincide, so there is no plateau: the force falls from yield straight to
  // zero at dx. Both signs share one strength, so the negative branch needs no scaling.
  backbone_V = {1.0f, 1.0f, 1.0f, 1.0f, dx, 0.0f, 10.0f * dx, 0.0f};
  for (std::size_t k = 0; k < 8; ++k) {
    values[4 + k] = backbone_V[k];
    values[12 + k] = -backbone_V[k];
  }
}

bool ColumnHingeEvaluation::StagedValuesFinite() const {
  for (std::size_t slot = 0; slot < SlotCount; ++slot)
    if (Writable[slot])
      for (double value : Staged[slot])
        if (!std::isfinite(value)) return false;
  return std::isfinite(E_c);
}

// Writable and Staged are matched to the materials by slot number, so the section must still give
// them in the order seen when they were staged.
void ColumnHingeEvaluation::Commit() {
  const auto materials = Section.GetHingeMaterials();
  for (std::size_t slot = 0; slot < SlotCount; ++slot)
    if (Writable[slot]) materials[slot]->values = Staged[slot];
  Section.Color = RCSectionFamily::kEvaluatedColor;
}

// ---- the evaluation -----------------------------------------------------------------------

bool ColumnHingeEvaluation::ReportFailedSearch(const char* what, std::ostream& report) {
  // P is the load of the block that failed, so the message shows 0 for a strength sought without
  // axial load.
  Message = "No neutral-axis depth balances the forces of " + std::string(what) + " of section " +
            Section.GetTag() + " under the axial load " + StreamNumber(P) + " kgf" + kNotChanged;
  ColumnHingeReport::Failure(report, Message);
  return false;
}

bool ColumnHingeEvaluation::CheckStrength(const std::string& what, float strength,
                                          std::ostream& report) {
  // NaN fails this test too, which is why the shear caller tests for a finite value first.
  if (strength > 0.0f) return true;
  Message = "The strength " + what + " of section " + Section.GetTag() + " under the axial load " +
            StreamNumber(P) + " kgf is " + StreamNumber(strength) +
            ", not positive: the forces balance only beyond the section" + kNotChanged;
  ColumnHingeReport::Failure(report, Message);
  return false;
}

// Returning false leaves the reason in Message and in the report; the caller notifies the user and
// restores E_c.
bool ColumnHingeEvaluation::RunDirection(BendingAxis axis, float axialLoad, std::ostream& report) {
  using namespace SectionProperty;
  const ColumnHingeReport::Labels& labels =
      NamesAxes() ? ColumnHingeReport::LabelsOf(axis) : ColumnHingeReport::AxislessLabels();
  const std::string& tag = Section.GetTag();
  const std::string what = ColumnHingeReport::MomentTitle(labels);

  // Direction start.
  E_s = 2038902.0f;
  const std::size_t inertia = PropertyIndex(axis, Iz, Iy);
  I_g = static_cast<float>(Section.Properties[inertia]);
  // Uses the new E_c, so that must be set before any direction runs. Only the stiffness takes the
  // modification factor; I_g stays gross.
  EI_c = static_cast<float>(Section.Factors[inertia]) * E_c * I_g;

  // (A) to (D): moment strengths without and with the axial load.
  for (int block = 0; block < 4; ++block) {
    const bool positive = block % 2 == 0;
    // The loaded blocks come last, so P still holds the axial load when the drift capacities are
    // computed in (E) and (F).
    P = block < 2 ? 0.0f : axialLoad;
    const bool balanced = positive ? ComputeMnPositive(axis) : ComputeMnNegative(axis);
    const std::string strength = what + (positive ? "(+)" : "(-)");
    if (!balanced) return ReportFailedSearch(strength.c_str(), report);
    if (!CheckStrength(strength, Mn, report)) return false;
    if (const std::string weak = WeakMomentText(Mn, axis); !weak.empty()) {
      Message = "The section " + tag + " was not evaluated: its strength " + strength + " under the axial load " +
                StreamNumber(P) + " kgf " + weak + kNotChanged;
      ColumnHingeReport::Failure(report, Message);
      return false;
    }
    ColumnHingeReport::Strength(report, labels, block, tag, *this);
  }

  // (E) and (F): moment hinges of both strengths.
  for (bool positive : {true, false}) {
    h = DirectionDepth(axis);
    b = DirectionWidth(axis);
    const float mn = positive ? Mn_pos : Mn_neg;
    ColumnHingeReport::MomentHingeStart(report, labels, positive, tag, mn);
    // Both passes leave the same D_an, because it does not depend on mn; the shear hinge can
    // therefore use it whichever strength ran last.
    ComputeDriftCapacities(mn, report);
    ComputeBackbone(positive ? backbone_pos : backbone_neg);
    ColumnHingeReport::MomentHingeEnd(report, labels, *this);
  }

  // (G): moment materials.
  StageMomentMaterials(axis);
  const std::size_t slotI = axis == BendingAxis::Z ? Slot::MzI : Slot::MyI;
  const std::size_t slotJ = axis == BendingAxis::Z ? Slot::MzJ : Slot::MyJ;
  static const std::vector<double> kNone;
  ColumnHingeReport::MomentMaterials(report, labels, tag, Writable[slotI] ? Staged[slotI] : kNone,
                                     Writable[slotJ] ? Staged[slotJ] : kNone);

  // (H) and (I): shear strengths.
  for (bool withoutAxialLoad : {true, false}) {
    // The loaded pass runs second so that V_n ends as the strength under the axial load, which FSF
    // and the shear material then take.
    P = withoutAxialLoad ? 0.0f : axialLoad;
    ComputeVn(axis);
    // A shear strength that is not a number fails the finiteness check.
    if (std::isfinite(V_n) && !CheckStrength(labels.shearTitle, V_n, report)) return false;
    ColumnHingeReport::Shear(report, labels, withoutAxialLoad, tag, *this);
  }

  // (J): shear hinge.
  ETABS_c = SectionFlyweight::MinOf(D_an / L, 0.04f);
  FSF = V_n;
  DSF = L;
  ColumnHingeReport::ShearHinge(report, labels, tag, *this);

  // (K): shear material.
  StageShearMaterial(axis);
  const std::size_t shearSlot = axis == BendingAxis::Z ? Slot::VyI : Slot::VzI;
  ColumnHingeReport::ShearMaterial(report, labels, tag,
                                   Writable[shearSlot] ? Staged[shearSlot] : kNone);
  return true;
}

SectionEvaluation ColumnHingeEvaluation::EvaluateColumnHinges(float length, float axialLoad,
                                                              std::ostream& report) {
  Message.clear();
  // RefusalText reads the section's properties, so they are brought up to date first.
  Section.ComputeProperties();
  Message = RefusalText(length, axialLoad);
  if (!Message.empty()) {
    report << Message << '\n';
    UserPort::Current().Notify(Message);
    return SectionEvaluation::Failed;
  }

  // E_c is overwritten before the outcome is known, so both failure exits below need the old
  // value.
  const float previousEc = E_c;
  const std::string& tag = Section.GetTag();
  ColumnHingeReport::Head(report, tag, ShapeName());
  L = length;
  A_g = static_cast<float>(Section.Properties[SectionProperty::A]);
  // For f'c = 280 this gives about 251000.
  E_c = 15000.0f * std::sqrt(Input.fcp);

  // Stage the materials that fit their slot; E_c becomes their value 0.
  const auto materials = Section.GetHingeMaterials();
  std::string skipped;
  for (std::size_t slot = 0; slot < SlotCount; ++slot) {
    Writable[slot] = FitsKind(materials[slot], TakesFracture(slot));
    Staged[slot].clear();
    if (Writable[slot]) {
      // Working on a copy keeps the entries the evaluation does not set, such as value 2, which
      // the shear staging reads. Slots without a material are passed over silently; those with an
      // unsuitable one are named to the user.
      Staged[slot] = materials[slot]->values;
      Staged[slot][0] = E_c;
    } else if (materials[slot]) {
      skipped += (skipped.empty() ? "" : ", ") + materials[slot]->GetTag();
    }
  }

  for (BendingAxis axis : Directions()) {
    if (!RunDirection(axis, axialLoad, report)) {
      E_c = previousEc;
      UserPort::Current().Notify(Message);
      return SectionEvaluation::Failed;
    }
  }

  // Catches NaN and infinity that passed through the formulas, before anything reaches the
  // materials.
  if (!StagedValuesFinite()) {
    E_c = previousEc;
    Message = "The evaluation of section " + tag +
              " gives values that are not finite numbers" + kNotChanged;
    ColumnHingeReport::Failure(report, Message);
    UserPort::Current().Notify(Message);
    return SectionEvaluation::Failed;
  }

  Commit();
  ColumnHingeReport::Tail(report, tag);
  // Skipped materials do not make the run fail: the others are already written, and the result is
  // still Evaluated.
  if (!skipped.empty()) {
    Message = "These hinge materials are not of the kind the evaluation writes and were left "
              "unchanged: " + skipped + ".";
    UserPort::Current().Notify(Message);
  }
  return SectionEvaluation::Evaluated;
}
