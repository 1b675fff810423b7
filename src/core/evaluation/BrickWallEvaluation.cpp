/*
 * Evaluates a brick wall as an equivalent diagonal strut and writes the result into the wall's P-T
 * hinge material, area, colour and net size. EvaluateBrickWallHinges works through lettered
 * blocks, each using members set by the one before: joint strengths, lateral strength, ultimate
 * displacement, residual strength, strut and axial hinge. The material is staged and the wall's
 * fields are written together at the end, so a refusal or failure leaves them alone.
 */
#include "evaluation/BrickWallEvaluation.h"

#include <algorithm>
#include <cmath>

#include "evaluation/BrickWallReport.h"
#include "evaluation/ColumnHingeReport.h"
#include "evaluation/RCBRICKWALLSection.h"
#include "util/NumberText.h"
#include "util/UserPort.h"

namespace {

using Slot = RCSectionFamily::HingeSlot;

constexpr const char* kNotChanged =
    "; the P-T hinge material, the area and the colour were not changed.";
constexpr unsigned kPT = HingeMaterialStaging::Bit(Slot::PT);

// A value that is not a number fails the comparison; the second test is there for infinity.
bool Positive(double value) { return value > 0.0 && std::isfinite(value); }

// Marks the roundings to single precision; later formulas read the rounded member, so dropping one
// shifts the results after it.
float Stored(double value) { return static_cast<float>(value); }

}  // namespace

BrickWallEvaluation::BrickWallEvaluation(RCBRICKWALLSection& wall) : Wall(wall) {}

const char* BrickWallEvaluation::BondText(int bond) {
  switch (bond) {
    case 1:
      return "[1] 英國式砌法(English Bond)";
    case 2:
      return "[2] 法國式砌法(Flemish Bond)";
    case 3:
      return "[3] 二順一丁砌法";
    case 4:
      return "[4] 順砌法(Stretching Bond)";
    default:
      return "";
  }
}

const char* BrickWallEvaluation::ConfinementText(int confinement) {
  switch (confinement) {
    case 2:
      return "台度磚牆(windowsill)";
    case 3:
      return "三面圍束(wing wall)";
    case 4:
      return "四面圍束(4-sides)";
    case 5:
      return "無側邊圍束磚牆";
    default:
      return "";
  }
}

std::string BrickWallEvaluation::RefusalText(float width, float height) const {
  const RCBRICKWALLSection& w = Wall;
  std::string reason;
  // The chain stops at the first reason, so one fault is named at a time. Passing it guarantees a
  // known bond and confinement and net sizes above zero, which the switches and divisions of the
  // evaluation depend on.
  if (w.bond < 1 || w.bond > 4)
    reason = "its bond " + std::to_string(w.bond) + " is not one of the patterns 1 to 4";
  else if (w.confinement < 2 || w.confinement > 5)
    reason = "its confinement " + std::to_string(w.confinement) + " is not one of the kinds 2 to 5";
  else if (!Positive(w.thick))
    reason = "its thickness must be positive";
  else if (!Positive(w.f_mc))
    reason = "f_mc must be positive";
  else if (!Positive(w.f_bc))
    reason = "f_bc must be positive";
  else if (!Positive(static_cast<double>(width) - w.Wb_offset))
    reason = "the width " + StreamNumber(width) + " less the offset " + StreamNumber(w.Wb_offset) +
             " leaves no wall";
  else if (!Positive(static_cast<double>(height) - w.Hb_offset))
    reason = "the height " + StreamNumber(height) + " less the offset " +
             StreamNumber(w.Hb_offset) + " leaves no wall";
  if (reason.empty()) return {};
  return "The brick wall " + w.GetTag() + " cannot be evaluated: " + reason + ".";
}

SectionEvaluation BrickWallEvaluation::Fail(const char* block, const std::string& what,
                                            std::ostream& report) {
  Message = "The evaluation of brick wall " + Wall.GetTag() + " stopped at block (" + block +
            "): " + what + kNotChanged;
  ColumnHingeReport::Failure(report, Message);
  UserPort::Current().Notify(Message);
  return SectionEvaluation::Failed;
}

SectionEvaluation BrickWallEvaluation::EvaluateBrickWallHinges(float width, float height,
                                                               std::ostream& report) {
  Message = RefusalText(width, height);
  if (!Message.empty()) {
    report << Message << '\n';
    UserPort::Current().Notify(Message);
    return SectionEvaluation::Failed;
  }
  RCBRICKWALLSection& w = Wall;
  const std::string& tag = w.GetTag();
  const std::string skipped = Staging.Begin(w, kPT, kPT);
  const double t = w.thick;
  const double fmc = w.f_mc;
  const double fbc = w.f_bc;

  BrickWallReport::Opening(report, tag);
  W_b = Stored(static_cast<double>(width) - w.Wb_offset);
  H_b = Stored(static_cast<double>(height) - w.Hb_offset);
  // Taken back from the stored member so that the formulas use the rounded width that is reported.
  const double Wb = W_b;
  const double Hb = H_b;

  // (A) Wall data and joint strengths.
  L_brick = 21.0f;
  W_brick = 10.1f;
  H_brick = 5.5f;
  bed_joint = 1.0f;
  head_joint = 1.0f;
  k_mbt = 0.45f;
  k_bt = 0.45f;
  const double course = static_cast<double>(H_brick) + bed_joint;
  // Slope of the stepped joint line, course heights over brick lengths. With a course of 6.5,
  // bonds 1 to 4 give about 0.586, 0.393, 0.878 and 0.591.
  switch (w.bond) {
    case 1:
      tanTHETA = Stored(course / (static_cast<double>(W_brick) + head_joint));
      break;
    case 2:
      tanTHETA = Stored(2.0 * course / (static_cast<double>(W_brick) + L_brick + 2.0 * head_joint));
      break;
    case 3:
      tanTHETA = Stored(3.0 * course / (2.0 * (static_cast<double>(W_brick) + head_joint)));
      break;
    // Only bond 4 gets here, as RefusalText rejects values outside 1 to 4.
    default:
      tanTHETA = Stored(2.0 * course / (static_cast<double>(L_brick) + head_joint));
      break;
  }
  TAU_f = Stored(0.0337 * std::pow(fmc, 0.885) + (0.0005047 * fmc + 0.654) * w.SIGMA_N);
  f_mbt = Stored(1.079 * std::pow(fmc, 0.338));
  f_bt = Stored(0.22 * fbc);
  BrickWallReport::JointStrengths(report, tag, BondText(w.bond), *this);

  // (B) Lateral strength.
  H_1 = Stored(Wb * tanTHETA);
  H_bp = Stored(std::min(Hb, Wb));
  // Half the rise of the joint line across the wall, limited to the wall's height: with Wb = 300
  // and bond 4 it is about 88.6.
  H_2 = Stored(std::min(0.5 * Wb * tanTHETA, Hb));
  switch (w.confinement) {
    case 2:
      V_n = Stored(t * (0.7 * Wb * TAU_f + static_cast<double>(k_mbt) * H_2 * f_mbt));
      break;
    case 3:
      V_n = Stored(t * (Wb * TAU_f + static_cast<double>(k_mbt) * H_2 * f_mbt));
      break;
    case 4:
      // Asks whether the joint line, which rises H_1 over the full width, reaches the top. If it
      // does not, the height from H_1 to H_bp counts with the mean of the two tensile terms. For
      // Wb = 300, Hb = 200 and bond 4, H_1 is about 177.3, leaving 22.7. At Hb = H_1 that
      // remainder is zero and both formulas agree.
      if (Hb / Wb <= tanTHETA)
        V_n = Stored(t * (Wb * TAU_f + static_cast<double>(k_mbt) * Hb * f_mbt));
      else
        V_n = Stored(
            t * (Wb * TAU_f + static_cast<double>(k_mbt) * H_1 * f_mbt +
                 0.5 * (static_cast<double>(k_mbt) * f_mbt + static_cast<double>(k_bt) * f_bt) *
                     (static_cast<double>(H_bp) - H_1)));
      break;
    default:
      V_n = Stored(t * Wb * TAU_f);
      break;
  }
  BrickWallReport::LateralStrength(report, tag, ConfinementText(w.confinement), *this);
  // V_n divides the residual strength further down, so a zero or a value that is not a number has
  // to stop here.
  if (!(V_n > 0.0f)) return Fail("B", "the lateral strength V_n is not positive", report);

  // (C) Ultimate displacement.
  gamma = Stored(std::max(0.5, std::min(2.0, Hb / Wb)));
  k_gamma = Stored(1.67 - 0.64 * gamma);
  k_conf = w.confinement == 4 ? 0.556f : 0.367f;
  f_m = Stored(0.27 * std::pow(fbc, 0.7) * std::pow(fmc, 0.3));
  E_m = Stored(227.0 * k_gamma * f_m);
  E_u = Stored(static_cast<double>(k_conf) * E_m);
  mu = 0.15f;
  const double g = gamma;
  const double m = mu;
  LAMBDA = Stored(g * g * g * (1.5 * m + 2.0) + (1.5 * m + 1.25) / g + (1.75 * m + 2.0) * g);
  // Capped at two percent of the net height: 4 for Hb = 200. Block (F) counts on this cap.
  u_u = Stored(std::min(V_n / (static_cast<double>(E_u) * t) * LAMBDA, 0.02 * Hb));
  BrickWallReport::UltimateDisplacement(report, tag, *this);
  if (!(u_u > 0.0f)) return Fail("C", "the ultimate displacement u_u is not positive", report);

  // (D) Residual strength.
  const double friction = static_cast<double>(TAU_f) * t * Wb;
  // The cap keeps r in block (F) at 0.6 or less, whatever the friction.
  V_r = Stored(std::min((w.confinement == 2 ? 0.7 : 1.0) * friction, 0.6 * V_n));
  BrickWallReport::ResidualStrength(report, tag, w.confinement == 2, *this);

  // (E) Equivalent strut.
  PHI = Stored(std::atan(Hb / Wb));
  L_d = Stored(std::sqrt(Hb * Hb + Wb * Wb));
  W_d = w.thick;
  const double cosPhi = std::cos(static_cast<double>(PHI));
  // Chosen so that a strut of area W_d squared and length L_d has the wall's lateral stiffness E_u
  // t / LAMBDA; one cosine turns the force and the other the displacement.
  E_d = Stored(static_cast<double>(E_u) * L_d / (cosPhi * LAMBDA * W_d * cosPhi));
  BrickWallReport::Strut(report, tag, *this, V_n / cosPhi);

  // (F) ETABS axial hinge.
  const double r = static_cast<double>(V_r) / V_n;
  // The drift limit in units of u_u, not below 1 apart from rounding because u_u is capped at that
  // limit.
  const double s = 0.02 * Hb / u_u;
  const double q = s - r;
  FORCESFP = Stored(V_n / cosPhi);
  // The lateral displacement projected on the strut's axis; the force above is divided by the
  // cosine instead.
  DISPSFP = Stored(cosPhi * u_u);
  C_force = Stored(r);
  // With r = 0.4 and s = 3, q is 2.6 and C stops at 1.6; with s = 1.5, q is 1.1 and C takes it.
  C_disp = Stored(std::min(2.0 - r, q));
  D_force = Stored(r);
  D_disp = Stored(q);
  E_force = 0.0f;
  E_disp = Stored(q);
  BrickWallReport::AxialHinge(report, tag, *this);

  // (G) The P-T material and the area.
  const double area = static_cast<double>(W_d) * W_d;
  // Pairs of deformation and force ratios. For s = 3 and r = 0.4 the points are (1, 1), (2, 0.4),
  // (3, 0.4) and (3, 0), the last a vertical drop to zero.
  const std::array<float, 8> positive{
      1.0f, 1.0f, Stored(std::min(2.0, s)), Stored(r), Stored(s), Stored(r), Stored(s), 0.0f};
  for (std::size_t k = 0; k < 8; ++k) {
    backbone_P[k] = positive[k];
    backbone_P[8 + k] = -positive[k];
  }
  if (Staging.Writable(Slot::PT)) {
    std::vector<double>& values = Staging.Values(Slot::PT);
    values[0] = E_d;
    values[1] = FORCESFP / area;
    for (std::size_t k = 0; k < 16; ++k) values[4 + k] = backbone_P[k];
  }
  // The area is tested separately because it goes straight to the wall and is not among the staged
  // values.
  if (!Staging.Finite() || !std::isfinite(area))
    return Fail("G", "the strut holds values that are not finite numbers", report);

  // No failure return follows, so the material and the wall's own fields change together.
  Staging.Commit(w);
  w.Properties[SectionProperty::A] = area;
  w.Color = RCSectionFamily::kEvaluatedColor;
  w.W_b = W_b;
  w.H_b = H_b;
  BrickWallReport::Material(report, tag, Staging.ValuesOrNone(Slot::PT));
  BrickWallReport::Closing(report, tag);
  Message = HingeMaterialStaging::NotifySkipped(skipped);
  return SectionEvaluation::Evaluated;
}
