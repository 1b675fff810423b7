/*
 * Computes the bending and shear hinges of a concrete section used as a beam and writes them into
 * its hinge materials. EvaluateBeamHinges drives the run: strengths of both sides first, then the
 * moment hinges, the moment materials and the shear hinge, each step reading working values that
 * earlier ones left in the shared ColumnHingeEvaluation. Material values collect in the staging
 * object and reach the section in one commit after a final check for finite numbers. A run that
 * stops earlier passes through Fail, which puts E_c back.
 */
#include "evaluation/BeamHingeEvaluation.h"

#include <cmath>

#include "evaluation/BeamHingeReport.h"
#include "evaluation/ColumnHingeEvaluation.h"
#include "evaluation/ColumnHingeReport.h"
#include "evaluation/RCColumnSection.h"
#include "util/NumberText.h"
#include "util/UserPort.h"

namespace {

using Slot = RCSectionFamily::HingeSlot;

constexpr const char* kNotChanged = "; the hinge materials, the colour and E_c were not changed.";
// One bit for each hinge slot: shifting by the count and subtracting one sets the bits below it,
// so three slots would give binary 111.
constexpr unsigned kAllSlots = (1u << RCSectionFamily::SlotCount) - 1u;
// The Poisson's ratio the column kinds give their hinge materials, taken
// for a material the evaluation does not write.
constexpr double kFamilyNu = 0.2f;
// Turns the shear stress ratio formed in kgf and cm into the pound-inch
// measure of the beam table (1 / 0.27).
constexpr double kShearRatioFactor = 3.7037037037037033;

// Linear interpolation between the values at the two rows bounding t in
// [t0, t1]; the edge rows' values outside.
double Between(double t, double t0, double t1, double at0, double at1) {
  // The comparisons at both ends return the row values unchanged, so a term outside the table is
  // held at its edge and never extrapolated.
  if (t <= t0) return at0;
  if (t >= t1) return at1;
  return at0 + (t - t0) * (at1 - at0) / (t1 - t0);
}

}  // namespace

BeamHingeEvaluation::BeamHingeEvaluation(RCColumnSection& section) : Section(section) {}

// ---- the beam table ---------------------------------------------------------------

bool BeamHingeEvaluation::PlasticRotations(float x, float v, int flag, float& a, float& b) {
  // a and b at (x <= 0, v <= 3), (x <= 0, v >= 6), (x >= 0.5, v <= 3),
  // (x >= 0.5, v >= 6), conforming and non-conforming.
  static constexpr double kConforming[4][2] = {
      {0.025, 0.05}, {0.02, 0.04}, {0.02, 0.03}, {0.015, 0.02}};
  static constexpr double kNonConforming[4][2] = {
      {0.02, 0.03}, {0.01, 0.015}, {0.01, 0.015}, {0.005, 0.01}};
  // Tested before any output is written, so a refused flag leaves the caller's a and b as they
  // were.
  if (flag != 0 && flag != 1) return false;
  const auto& rows = flag == 1 ? kConforming : kNonConforming;
  double result[2];
  // Interpolates along x at both shear levels, then along v between the two results. With flag 1,
  // x = 0.25 and v = 4.5, a is 0.0225 at v = 3 and 0.0175 at v = 6, giving 0.02; b comes from 0.04
  // and 0.03, giving 0.035.
  for (int k = 0; k < 2; ++k) {
    const double at3 = Between(x, 0.0, 0.5, rows[0][k], rows[2][k]);
    const double at6 = Between(x, 0.0, 0.5, rows[1][k], rows[3][k]);
    result[k] = Between(v, 3.0, 6.0, at3, at6);
  }
  a = static_cast<float>(result[0]);
  b = static_cast<float>(result[1]);
  return true;
}

// ---- input checks ------------------------------------------------------------------

std::string BeamHingeEvaluation::RefusalText(const ColumnHingeEvaluation& column, float length,
                                             float axialLoad) const {
  std::string text = column.RefusalText(length, axialLoad);
  // The column's own refusal takes precedence. Writing the test as a negated comparison also
  // refuses a fyl that is not a number; fyl is a divisor in RHObal.
  if (text.empty() && !(column.Input.fyl > 0.0f && std::isfinite(column.Input.fyl)))
    text = "The section " + Section.GetTag() + " cannot be evaluated: fyl must be positive.";
  return text;
}

// ---- hinge parameters ---------------------------------------------------------------

void BeamHingeEvaluation::ComputeBeamHingeParameters(ColumnHingeEvaluation& e,
                                                     std::ostream& report) {
  const ColumnSectionInput& in = e.Input;
  const double fc = in.fcp;
  const double fy = in.fyl;
  e.E_c = static_cast<float>(15000.0 * std::sqrt(fc));
  e.E_s = 2038902.0f;
  e.A_st = static_cast<float>(
      static_cast<double>(SectionFlyweight::BarArea(static_cast<int>(in.hoop))) * in.num_hoop);
  e.d = static_cast<float>(0.8 * e.h);
  e.EI_c = static_cast<float>(Section.Factors[SectionProperty::Iz] * e.E_c * e.I_g);
  // The two limits join the sloping part without a jump: 350 gives 0.80, and the slope itself
  // reaches 0.65 at 560.
  if (fc <= 280.0)
    e.beta1 = 0.85f;
  else if (fc >= 560.0)
    e.beta1 = 0.65f;
  else
    e.beta1 = static_cast<float>(0.85 - 0.05 * (fc - 280.0) / 70.0);
  // With fc = 280, fy = 4200 and beta1 = 0.85 this is about 0.0286.
  RHObal = static_cast<float>(0.85 * e.beta1 * fc / fy * 6120.0 / (6120.0 + fy));
  // Turns negative when RHOp exceeds RHO; PlasticRotations then uses its x = 0 rows.
  bm_RHO = static_cast<float>((static_cast<double>(e.RHO) - e.RHOp) / RHObal);
  // The shear is the sum of both end strengths over the length, so both strengths must be known
  // before either direction is prepared.
  bm_V = static_cast<float>(((static_cast<double>(e.Mn_pos) + e.Mn_neg) / e.L * kShearRatioFactor) /
                            (std::sqrt(fc) * e.b * e.d));
  BeamHingeReport::HingeParameters(report, e, *this);
  // Comes last because it needs both table terms; MomentHinge reads the section's bm_a and bm_b
  // straight after.
  Section.LookUpBeamRotations(bm_RHO, bm_V, in.TR);
}

// ---- backbones -----------------------------------------------------------------------

double BeamHingeEvaluation::StagedNu(std::size_t slot) const {
  // Element 2 of a staged material is its Poisson's ratio; a slot that is not writable has no such
  // value to rely on.
  return Staging.Writable(slot) ? Staging.ValuesOrNone(slot)[2] : kFamilyNu;
}

double BeamHingeEvaluation::YieldDisplacement(const ColumnHingeEvaluation& e, double V,
                                              double nu) const {
  using namespace SectionProperty;
  const double shearArea = Section.Properties[Avy] * Section.Factors[Avy];
  const double L = e.L;
  // The first term is the shear deformation V L / (G A) with G = E_c / (2 (1 + nu)), the second
  // the flexural one, V L^3 / (12 EI), of a member whose ends cannot rotate.
  return V * 2.0 * (1.0 + nu) * L / (shearArea * e.E_c) + V * L * L * L / (12.0 * e.EI_c);
}

void BeamHingeEvaluation::MomentHinge(ColumnHingeEvaluation& e, const BeamKind& kind, bool positive,
                                      std::ostream& report) {
  const std::string& tag = Section.GetTag();
  BeamHingeReport::MomentHingeStart(report, positive, tag, positive ? e.Mn_pos : e.Mn_neg);
  // Set before the parameter step, which derives d from h and the shear term from b and d.
  e.h = kind.h;
  e.b = kind.b;
  if (!positive) e.MSF = e.Mn_neg;
  ComputeBeamHingeParameters(e, report);
  if (positive) e.MSF = e.Mn_pos;
  bm_c = 0.2f;
  // The references pick the side once, so the assignments below serve both directions.
  float& a = positive ? bm_a_pos : bm_a_neg;
  float& b = positive ? bm_b_pos : bm_b_neg;
  float& c = positive ? bm_c_pos : bm_c_neg;
  a = Section.bm_a;
  b = Section.bm_b;
  c = 0.2f;
  BeamHingeReport::MomentHingeEnd(report, a, b, c, positive || kind.negativeScaleLine, e.MSF);

  // The backbone, in units of the yield rotation; both sides take the shear
  // of both strengths.
  const double L = e.L;
  const double V = (static_cast<double>(e.Mn_pos) + e.Mn_neg) / L;
  e.D_y = static_cast<float>(YieldDisplacement(e, V, StagedNu(positive ? Slot::MzI : Slot::MzJ)));
  e.D_s = static_cast<float>(a * L + e.D_y);
  const double t = 1.02 * (e.D_s - 0.2 * e.D_y) / L;
  // The rotation every ratio below is divided by. It grows in proportion to MSF, which
  // StageMomentMaterials relies on when it converts one side's ratios to the other's.
  const double thetaY = e.MSF * L / (3.0 * e.EI_c);
  const double k = positive ? kind.k : 1.02;
  auto& bb = positive ? e.backbone_pos : e.backbone_neg;
  // Four points, each a rotation ratio followed by a strength ratio. With a = 0.02, b = 0.04 and
  // thetaY = 0.005, the second point lies at 5 and the last at 8.2.
  bb = {1.0f,
        1.0f,
        static_cast<float>(a / thetaY + 1.0),
        1.0f,
        static_cast<float>(k * (t / thetaY + 0.2)),
        0.2f,
        static_cast<float>(b / thetaY + 0.2),
        0.2f};
}

void BeamHingeEvaluation::StageMomentMaterials(const ColumnHingeEvaluation& e) {
  using namespace SectionProperty;
  const double modulus = Section.Properties[Sz] * Section.Factors[Sz];
  // Fills one material: element 1 the yield stress, 4 to 11 the positive branch, 12 to 19 the
  // negative one. The other side's ratios are in units of its own strength and yield rotation, so
  // both coordinates are multiplied by r. With Mn_neg = 100 and Mn_pos = 50, Mz_i has r = 0.5 and
  // its negative yield point becomes (-0.5, -0.5).
  auto stage = [&](std::size_t slot, double fy, const std::array<float, 8>& own,
                   const std::array<float, 8>& other, double r) {
    if (!Staging.Writable(slot)) return;
    std::vector<double>& values = Staging.Values(slot);
    values[1] = fy;
    for (std::size_t k = 0; k < 8; ++k) {
      values[4 + k] = own[k];
      values[12 + k] = -(other[k] * r);
    }
  };
  // Strength has already refused values that are not positive, so neither quotient below divides
  // by zero.
  const double pos = e.Mn_pos;
  const double neg = e.Mn_neg;
  stage(Slot::MzI, neg / modulus, e.backbone_neg, e.backbone_pos, pos / neg);
  stage(Slot::MzJ, pos / modulus, e.backbone_pos, e.backbone_neg, neg / pos);
}

void BeamHingeEvaluation::ShearHinge(ColumnHingeEvaluation& e, const BeamKind& kind,
                                     std::ostream& report) {
  using namespace SectionProperty;
  const ColumnSectionInput& in = e.Input;
  const double s = in.spacing;
  e.h = kind.h;
  e.b = kind.b;
  e.d = static_cast<float>(0.8 * e.h);
  // A_st is the value the moment hinges left in e, so this block must follow them. With A_st = 2,
  // fyt = 2800, d = 40 and s = 10, V_s is 22400.
  e.V_s = static_cast<float>(static_cast<double>(e.A_st) * in.fyt * e.d / s);
  e.V_c = static_cast<float>(0.53 * std::sqrt(static_cast<double>(in.fcp)) * e.b * e.d);
  e.V_n = static_cast<float>(static_cast<double>(e.V_s) + e.V_c);
  BeamHingeReport::ShearStrength(report, Section.GetTag(), e);

  const double nu = StagedNu(Slot::VyI);
  const double L = e.L;
  e.D_y = static_cast<float>(YieldDisplacement(e, e.V_n, nu));
  bv_d = 0.003f;
  // The larger end value needs a hoop spacing of at most half of d: for d = 40, a spacing of 20
  // gives 0.02 and 21 gives 0.01.
  bv_e = 0.5 * e.d >= s ? 0.02f : 0.01f;
  bv_c = 0.2f;
  e.D_s = static_cast<float>(0.003 * L + e.D_y);
  const double t = 1.02 * (e.D_s - 0.2 * e.D_y) / L;
  const double fy = e.V_n / (Section.Properties[Avy] * Section.Factors[Avy]);
  const bool writable = Staging.Writable(Slot::VyI);
  // Element 0 is the material's modulus; the staged one is used so that the yield strain agrees
  // with the material that will be written.
  const double ei = writable ? Staging.Values(Slot::VyI)[0] : e.E_c;
  // The shear strain at yield, fy / G. If it is 0.001, the second point of the backbone lies at 4
  // and, with bv_e = 0.02, the last at 20.2.
  const double gammaY = 2.0 * fy * (1.0 + nu) / ei;
  e.backbone_V = {1.0f,
                  1.0f,
                  static_cast<float>(0.003 / gammaY + 1.0),
                  1.0f,
                  static_cast<float>(1.02 * (t / gammaY + 0.2)),
                  0.2f,
                  static_cast<float>(bv_e / gammaY + 0.2),
                  0.2f};
  BeamHingeReport::ShearTable(report, *this);
  // Leaves only after the table is written, so the report has the shear hinge even when the
  // material cannot take it.
  if (!writable) return;
  std::vector<double>& values = Staging.Values(Slot::VyI);
  values[1] = fy;
  // Shear strength has no sign here, so the negative branch mirrors the positive one.
  for (std::size_t k = 0; k < 8; ++k) {
    values[4 + k] = e.backbone_V[k];
    values[12 + k] = -static_cast<double>(e.backbone_V[k]);
  }
}

// ---- the evaluation ---------------------------------------------------------------------

SectionEvaluation BeamHingeEvaluation::Fail(const std::string& what, ColumnHingeEvaluation& e,
                                            float previousEc, std::ostream& report) {
  // EvaluateBeamHinges overwrites E_c before the strengths are known; the other working values
  // stay as the stopped step left them.
  e.E_c = previousEc;
  // The argument may refer to Message itself. The right side is built in full before the
  // assignment, so the reason is still read intact.
  Message =
      "The beam evaluation of section " + Section.GetTag() + " stopped: " + what + kNotChanged;
  ColumnHingeReport::Failure(report, Message);
  UserPort::Current().Notify(Message);
  return SectionEvaluation::Failed;
}

bool BeamHingeEvaluation::Strength(ColumnHingeEvaluation& e, bool positive, float axialLoad,
                                   std::ostream& report) {
  const char* name = positive ? "Mn(+)" : "Mn(-)";
  e.P = axialLoad;
  if (!(positive ? e.ComputeMnPositive(BendingAxis::Z) : e.ComputeMnNegative(BendingAxis::Z))) {
    Message = std::string("no neutral-axis depth balances the forces of ") + name +
              " under the axial load " + StreamNumber(axialLoad) + " kgf";
    return false;
  }
  const float strength = positive ? e.Mn_pos : e.Mn_neg;
  // The negated comparison also stops a strength that is not a number.
  if (!(strength > 0.0f)) {
    Message = std::string("the strength ") + name + " under the axial load " +
              StreamNumber(axialLoad) + " kgf is " + StreamNumber(strength) +
              ", not positive: the forces balance only beyond the section";
    return false;
  }
  if (const std::string weak = e.WeakMomentText(strength, BendingAxis::Z); !weak.empty()) {
    Message = std::string("the strength ") + name + " under the axial load " + StreamNumber(axialLoad) +
              " kgf " + weak;
    return false;
  }
  BeamHingeReport::Strength(report, positive, Section.GetTag(), e);
  return true;
}

SectionEvaluation BeamHingeEvaluation::EvaluateBeamHinges(ColumnHingeEvaluation& e,
                                                          const BeamKind& kind, float length,
                                                          float axialLoad, std::ostream& report) {
  Message.clear();
  Section.ComputeProperties();
  e.A_g = static_cast<float>(Section.Properties[SectionProperty::A]);
  e.I_g = static_cast<float>(Section.Properties[SectionProperty::Iz]);
  // Checked before E_c is overwritten, so a refusal has nothing to put back.
  Message = RefusalText(e, length, axialLoad);
  if (!Message.empty()) {
    report << Message << '\n';
    UserPort::Current().Notify(Message);
    return SectionEvaluation::Failed;
  }

  const std::string& tag = Section.GetTag();
  const float previousEc = e.E_c;
  const std::string skipped = Staging.Begin(Section, kAllSlots, Section.FractureSlotBits());
  e.E_c = static_cast<float>(15000.0 * std::sqrt(static_cast<double>(e.Input.fcp)));
  // Staged ahead of the hinges because ShearHinge reads the modulus back from the material.
  Staging.SetModulus(e.E_c);
  e.L = length;
  BeamHingeReport::Head(report, tag, kind.shape);

  // (A) and (B): the strengths, each with the steel ratios of its side.
  if (!Strength(e, true, axialLoad, report)) return Fail(Message, e, previousEc, report);
  // Copied now because the negative side's strength step leaves its own ratios in the same two
  // fields.
  const float rhoPos = e.RHO, rhoPrimePos = e.RHOp;
  if (!Strength(e, false, axialLoad, report)) return Fail(Message, e, previousEc, report);
  const float rhoNeg = e.RHO, rhoPrimeNeg = e.RHOp;

  // (C) and (D): the moment hinges.
  e.RHO = rhoPos;
  // ComputeBeamHingeParameters reads RHO and RHOp from e, so the pair of each side goes back in
  // before its hinge.
  e.RHOp = rhoPrimePos;
  MomentHinge(e, kind, true, report);
  e.RHO = rhoNeg;
  e.RHOp = rhoPrimeNeg;
  MomentHinge(e, kind, false, report);

  // (E): the moment materials; the positive branch of Mz_i is the beam's
  // negative moment.
  StageMomentMaterials(e);
  BeamHingeReport::MomentMaterials(report, tag, Staging.ValuesOrNone(Slot::MzI),
                                   Staging.ValuesOrNone(Slot::MzJ));

  // (F) and (G): the shear hinge.
  ShearHinge(e, kind, report);
  BeamHingeReport::ShearMaterial(report, tag, Staging.ValuesOrNone(Slot::VyI));

  // The last exit by failure: staged values can still be dropped here, but not after the commit.
  if (!Staging.Finite() || !std::isfinite(e.E_c))
    return Fail("the evaluation gives values that are not finite numbers", e, previousEc, report);

  Staging.Commit(Section);
  Section.Color = RCSectionFamily::kEvaluatedColor;
  BeamHingeReport::Tail(report, tag);
  Message = HingeMaterialStaging::NotifySkipped(skipped);
  return SectionEvaluation::Evaluated;
}
