/*
 * Turns a wall's strengths under one axial load into a flexural and a shear backbone and stages
 * them for the hinge materials. Inputs are checked first; then the points are computed part by
 * part, each part using member values set by earlier ones and being reported at once. The
 * backbones are normalised from those points into a staging area, which is committed to the wall
 * only after every check has passed. The order of the parts is therefore part of the calculation.
 */
#include "evaluation/ShearWallEvaluation.h"

#include <cmath>

#include "evaluation/ColumnHingeReport.h"
#include "evaluation/RCSHEARWALLSection.h"
#include "evaluation/ShearWallReport.h"
#include "properties/MaterialFlyweight.h"
#include "util/NumberText.h"
#include "util/UserPort.h"

namespace {

using Slot = RCSectionFamily::HingeSlot;

constexpr const char* kNotChanged = "; the hinge materials, the colour and E_c were not changed.";
// One bit per slot: nine slots, for example, would give binary 111111111.
constexpr unsigned kAllSlots = (1u << RCSectionFamily::SlotCount) - 1u;
// The slots that receive a full backbone; the other slots in kAllSlots are staged for the modulus
// alone.
constexpr unsigned kFractureSlots = HingeMaterialStaging::Bit(Slot::MzI) |
                                    HingeMaterialStaging::Bit(Slot::MzJ) |
                                    HingeMaterialStaging::Bit(Slot::VyI);

// NaN fails the comparison and infinity fails isfinite, so both are refused along with zero and
// negatives.
bool Positive(double value) { return value > 0.0 && std::isfinite(value); }

// The depth aw of the compression strut of part (D) under the axial load P.
float StrutDepth(const RCSHEARWALLSection& wall, float P) {
  // Rounded to float as the member Aw is, so the refusal check and part (D) get the same depth.
  // Without axial load aw is 0.25 lw; at P = 0.2 f_c Aw it is (0.17 + 0.25) lw = 0.42 lw.
  const double Aw = static_cast<float>(wall.lw * wall.tw);
  return static_cast<float>((0.85 * P / Aw / wall.f_c + 0.25) * wall.lw);
}

}  // namespace

// Only a reference is kept, so the wall must outlive this object.
ShearWallEvaluation::ShearWallEvaluation(RCSHEARWALLSection& wall) : Wall(wall) {}

// ---- input checks ----------------------------------------------------------------

std::string ShearWallEvaluation::RefusalText(float axialLoad) const {
  const RCSHEARWALLSection& w = Wall;
  std::string reason;
  const struct {
    const char* name;
    double value;
  } positives[] = {{"H", w.H},       {"lw", w.lw},     {"tw", w.tw}, {"f_c", w.f_c}, {"f_y", w.f_y},
                   {"f_yh", w.f_yh}, {"f_yv", w.f_yv}, {"nh", w.nh}, {"nv", w.nv}};
  // The first failing check supplies the reason; each later check runs only while the reason is
  // still empty.
  for (const auto& p : positives)
    if (reason.empty() && !Positive(p.value)) reason = std::string(p.name) + " must be positive";
  if (reason.empty()) {
    const auto unknown = w.UnknownBarSizes();
    if (!unknown.empty())
      reason = "the bar size \"" + unknown.front() + "\" is not in the bar table";
  }
  if (reason.empty() && w.Rebars.empty()) reason = "it has no bars";
  if (reason.empty() && !std::isfinite(axialLoad)) reason = "the axial load must be a number";
  if (reason.empty()) {
    const float aw = StrutDepth(w, axialLoad);
    const float d = static_cast<float>(0.8 * w.lw);
    // SlipDeformation divides by d - aw, so the lever must be strictly larger. Written as a
    // negation, the test also refuses a NaN. With lw = 300 the lever is 240, and aw is 75 at zero
    // load.
    if (!(d > aw))
      reason = "under the axial load " + StreamNumber(axialLoad) +
               " kgf the depth aw = " + StreamNumber(aw) +
               " of the compression strut reaches the lever d = " + StreamNumber(d);
  }
  if (reason.empty()) return {};
  return "The shear wall " + w.GetTag() + " cannot be evaluated: " + reason + ".";
}

// ---- the terms shared by the points ---------------------------------------------------

double ShearWallEvaluation::ShearDeformation(double V) const {
  // V H over the shear stiffness, with G = E_c / (2 (1 + mu)) and the shape factor 1.2 of a
  // rectangle. E_c must be set first.
  return 2.0 * (1.0 + Wall.mu) / E_c * 1.2 / Wall.lw / Wall.tw * V * Wall.H;
}

double ShearWallEvaluation::FlexuralDeformation(double V, double divisor) const {
  const double H = Wall.H;
  // A member bent in double curvature has the divisor 12, so 8.4 amounts to 0.7 of the gross
  // stiffness and 4.2 to 0.35.
  return H * H * H * V / (divisor * E_c * I_g);
}

double ShearWallEvaluation::SlipDeformation(double V) const {
  const double fy = Wall.f_y;
  // Grows linearly with V / Vy, which is 1 at yield. Needs Vy, db, u, d and aw from parts (A) and
  // (D).
  return fy * fy * (V / Vy * db) * Wall.H / (8.0 * u * Wall.E_s * (static_cast<double>(d) - aw));
}

double ShearWallEvaluation::ElasticDisplacement(double V) const {
  using namespace SectionProperty;
  const double H = Wall.H;
  const double kAvy = Wall.Factors[Avy];
  const double kIz = Wall.Factors[Iz];
  // Uses the wall's own stiffness factors instead of fixed divisors, and has no slip term. Parts
  // (G) and (M) subtract this elastic share, scaled to the load, from the total displacements.
  return 2.0 * (1.0 + Wall.mu) * V * H / (E_c * kAvy * Wall.lw * Wall.tw) +
         V * H * H * H / (12.0 * kIz * E_c * I_g);
}

// ---- parts (A) to (M) ------------------------------------------------------------------

bool ShearWallEvaluation::Fail(const char* part, const std::string& what, std::ostream& report) {
  // Only records and reports the failure; notifying the user is left to EvaluateShearWallHinges.
  Message = "The evaluation of shear wall " + Wall.GetTag() + " stopped at part (" + part +
            "): " + what + kNotChanged;
  ColumnHingeReport::Failure(report, Message);
  return false;
}

// The load and the strength results go straight into the wall, not through the staging, so they
// stay there even if a later part fails.
bool ShearWallEvaluation::ComputeHingePoints(float axialLoad, std::ostream& report) {
  RCSHEARWALLSection& w = Wall;
  const std::string& tag = w.GetTag();
  const double H = w.H;
  const double lw = w.lw;
  const double tw = w.tw;
  const double fc = w.f_c;

  // (A) Data.
  P = axialLoad;
  db = SectionFlyweight::BarDiameterOf(w.db_sz);
  dbh = SectionFlyweight::BarDiameterOf(w.dbh_sz);
  dbv = SectionFlyweight::BarDiameterOf(w.dbv_sz);
  ShearWallReport::Data(report, tag, w, *this);

  // (B) and (C) Strengths.
  w.P = P;
  // The strength searches take no arguments, which is why the load is stored in the wall
  // beforehand.
  if (!w.ComputeMnPositive())
    return Fail("B",
                "no neutral-axis depth balances the forces of Mn(+) under the axial load " +
                    StreamNumber(P) + " kgf",
                report);
  // PHI is read again after the yield search, so the ultimate curvature is copied out before that
  // search runs.
  phiu = w.PHI;
  ShearWallReport::Strength(report, tag, true, w, phiu);
  if (!w.ComputeMyPositive())
    return Fail("C",
                "no neutral-axis depth below the deepest bar balances the forces of My(+) "
                "under the axial load " +
                    StreamNumber(P) + " kgf",
                report);
  phiy = w.PHI;
  ShearWallReport::Strength(report, tag, false, w, phiy);

  // (D) Flexural yield point.
  root = std::sqrt(w.f_c);
  // Both ends reach My over the height H: My = 3e7 kgf-cm and H = 300 cm give 200000 kgf.
  Vy = static_cast<float>(2.0 * w.My_pos / H);
  // Vy divides in the slip term, in RotationSF and in the backbone ratio.
  if (Vy == 0.0f) return Fail("D", "the yield shear Vy is 0", report);
  E_c = 15000.0f * root;
  // Read from the stored properties, so ComputeProperties must have run since the dimensions last
  // changed; EvaluateShearWallHinges sees to that.
  I_g = static_cast<float>(w.Properties[SectionProperty::Iz]);
  Ds_y = static_cast<float>(ShearDeformation(Vy));
  Df_y = static_cast<float>(FlexuralDeformation(Vy, 8.4));
  Aw = static_cast<float>(lw * tw);
  aw = StrutDepth(w, P);
  u = static_cast<float>(1.6 * root);
  d = static_cast<float>(0.8 * lw);
  Dslip_y = static_cast<float>(SlipDeformation(Vy));
  Dy = static_cast<float>(ElasticDisplacement(Vy));
  ShearWallReport::FlexuralYield(report, tag, *this);

  // (E) Flexural ultimate point.
  Vfu = static_cast<float>(2.0 * w.Mn_pos / H);
  Ds_fu = static_cast<float>(ShearDeformation(Vfu));
  Df_fu = static_cast<float>(FlexuralDeformation(Vfu, 4.2));
  // Half the smaller of lw and H: with H = 300, lw = 200 gives 100 and lw = 400 gives 150.
  lp = static_cast<float>(0.5 * lw > 0.5 * H ? 0.5 * H : 0.5 * lw);
  // Plastic curvature over lp times the lever to mid-height, once for each half. A curvature
  // difference of 0.0001 with lp = 100 and H = 300 gives 2 * 0.0001 * 100 * (150 - 50) = 2 cm.
  Dp_fu = static_cast<float>(2.0 * (static_cast<double>(phiu) - phiy) * lp * (0.5 * H - 0.5 * lp));
  Dslip_fu = static_cast<float>(SlipDeformation(Vfu));
  Dfu = static_cast<float>(static_cast<double>(Ds_fu) + Df_fu + Dp_fu + Dslip_fu);
  ShearWallReport::FlexuralUltimate(report, tag, *this);

  // (F) Flexural residual point.
  Vfp = static_cast<float>(0.4 * Vfu);
  // At least 2 % of the height, but never short of the ultimate displacement, so the backbone does
  // not run backwards.
  Dfp = static_cast<float>(0.02 * H > Dfu ? 0.02 * H : Dfu);
  ShearWallReport::FlexuralResidual(report, tag, *this);

  // (G) ETABS M3.
  MomentSF = static_cast<float>(static_cast<double>(Vfu) * H * 0.5);
  // Plastic rotation at the ultimate point. Dfu = 3, Dy = 0.5, Vfu / Vy = 1.2 and H = 300 give (3
  // - 0.6) / 300 = 0.008.
  RotationSF = static_cast<float>((Dfu - static_cast<double>(Dy) * Vfu / Vy) / H);
  if (RotationSF == 0.0f) return Fail("G", "the rotation scale RotationSF is 0", report);
  // The same subtraction at the residual point, in units of RotationSF. Continuing the example
  // with Dfp = 6: (6 - 0.24) / 300 / 0.008 = 2.4.
  dm = static_cast<float>(((Dfp - static_cast<double>(Dy) * Vfp / Vy) / H) / RotationSF);
  em = static_cast<float>(static_cast<double>(Vy) / Vfu);
  ShearWallReport::MomentHinge(report, tag, *this);

  // (H) Shear cracking point.
  Vscr1 = static_cast<float>(0.87 * root * tw * d + static_cast<double>(P) * d * 0.25 / lw);
  const double clear = 0.5 * H - 0.5 * lw;
  // The second formula divides by the clear length, which is zero or negative once lw reaches H;
  // the first value then stands for both.
  if (clear > 0.0)
    Vscr2 =
        static_cast<float>(((0.33 * root + 0.2 * P / lw / tw) * lw / clear + 0.16 * root) * tw * d);
  else
    Vscr2 = Vscr1;
  Vscr = SectionFlyweight::MinOf(Vscr1, Vscr2);
  // Vscr divides in part (M) and in the shear backbone.
  if (Vscr == 0.0f) return Fail("H", "the cracking shear Vscr is 0", report);
  Ds_cr = static_cast<float>(ShearDeformation(Vscr));
  Df_cr = static_cast<float>(FlexuralDeformation(Vscr, 8.4));
  Dslip_cr = static_cast<float>(SlipDeformation(Vscr));
  Dscr = static_cast<float>(ElasticDisplacement(Vscr));
  ShearWallReport::ShearCracking(report, tag, *this);

  // (I) Shear strength, softened strut-and-tie model.
  Astr = static_cast<float>(tw * aw);
  // The cap 0.52 governs up to f_c of about 423: f_c = 280 gives 0.64, cut to 0.52, while f_c =
  // 700 gives 0.40.
  zeta = SectionFlyweight::MinOf(static_cast<float>(10.7 / root), 0.52f);
  // The strut force is taken one third of aw in from each edge: lw = 300 and aw = 75 leave 250.
  lh = static_cast<float>(lw - 2.0 * aw * (1.0 / 3.0));
  theta = static_cast<float>(std::atan(H / lh));
  const double tanTheta = std::tan(static_cast<double>(theta));
  auto clamp01 = [](double r) { return static_cast<float>(r <= 0.0 ? 0.0 : r >= 1.0 ? 1.0 : r); };
  // The horizontal and vertical shares depend on the strut angle alone. H = 300 and lh = 250 give
  // tan = 1.2, rh = 0.47 and rv = 0.22. From tan = 2 upwards rh is 1 and rv is 0; at 0.5 and below
  // it is the other way round.
  rh = clamp01((2.0 * tanTheta - 1.0) * (1.0 / 3.0));
  rv = clamp01((2.0 / tanTheta - 1.0) * (1.0 / 3.0));
  // With rh held to 0..1 the denominator stays between 0.6 and 1, so the factor lies between 1 and
  // 1.67.
  Kh_bar = static_cast<float>(1.0 / (1.0 - (static_cast<double>(rh) * rh + rh) * 0.2));
  Kv_bar = static_cast<float>(1.0 / (1.0 - (static_cast<double>(rv) * rv + rv) * 0.2));
  const double strut = static_cast<double>(zeta) * fc * Astr;
  Fh_bar = static_cast<float>(std::cos(static_cast<double>(theta)) * rh * Kh_bar * strut);
  Fv_bar = static_cast<float>(std::sin(static_cast<double>(theta)) * rv * Kv_bar * strut);
  Ath = static_cast<float>(static_cast<double>(dbh) * dbh * 0.75 * w.nh * w.pi * 0.25);
  Atv = static_cast<float>(static_cast<double>(dbv) * dbv * 0.75 * w.nv * w.pi * 0.25);
  Fyh = static_cast<float>(static_cast<double>(Ath) * w.f_yh);
  Fyv = static_cast<float>(static_cast<double>(Atv) * w.f_yv);
  // A zero share makes Fh_bar zero; the factor is then 1 and the division is avoided. Otherwise it
  // rises linearly with the tie yield force, reaches Kh_bar when Fyh equals Fh_bar, and is capped
  // there.
  Kh = Fh_bar == 0.0f
           ? 1.0f
           : static_cast<float>((static_cast<double>(Kh_bar) - 1.0) * Fyh / Fh_bar + 1.0);
  Kh = SectionFlyweight::MinOf(Kh, Kh_bar);
  Kv = Fv_bar == 0.0f ? 1.0f
                      : static_cast<float>(
                            (0.75 * P + Fyv) * (static_cast<double>(Kv_bar) - 1.0) / Fv_bar + 1.0);
  Kv = SectionFlyweight::MinOf(Kv, Kv_bar);
  Vsu = static_cast<float>(std::cos(static_cast<double>(theta)) *
                           (static_cast<double>(Kh) + Kv - 1.0) * strut);
  ShearWallReport::ShearStrength(report, tag, *this);

  // (J) Shear ultimate displacement.
  const double coupling = 1.0 - static_cast<double>(rh) * rv;
  // The coupling cannot be zero: rh is 1 only from tan = 2 upwards and rv only up to 0.5, so their
  // product stays below 1.
  Fh = static_cast<float>((1.0 - rv) * rh / coupling * Vsu);
  Fv = static_cast<float>(std::tan(static_cast<double>(theta)) * (1.0 - rh) * rv / coupling * Vsu);
  strainh = static_cast<float>(static_cast<double>(Fh) / Ath / w.E_s);
  // Axial compression relieves the vertical bars by 0.75 P; a negative result counts as no strain.
  strainv = SectionFlyweight::MaxOf(static_cast<float>((Fv - 0.75 * P) / Atv / w.E_s), 0.0f);
  // Stays at 0.002 up to f_c = 204 and grows linearly above: f_c = 1020 gives about 0.003.
  strain0 = SectionFlyweight::MaxOf(
      static_cast<float>((fc - 204.0) * 0.001 * 0.001226241569589209 + 0.002), 0.002f);
  straind = static_cast<float>(-static_cast<double>(zeta) * strain0);
  // Strains at right angles have a constant sum, so strainr is strainh + strainv less the strut
  // strain. straind is negative (compression), so subtracting it increases strainr.
  strainr = static_cast<float>(static_cast<double>(strainh) + strainv - straind);
  gammavh = static_cast<float>(std::cos(static_cast<double>(theta)) *
                               std::sin(static_cast<double>(theta)) * 2.0 *
                               (static_cast<double>(strainr) - straind));
  Ds_u = static_cast<float>(static_cast<double>(gammavh) * H);
  Df_su = static_cast<float>(FlexuralDeformation(Vsu, 4.2));
  Dslip_su = static_cast<float>(SlipDeformation(Vsu));
  Dsu = static_cast<float>(static_cast<double>(Ds_u) + Df_su + Dslip_su);
  ShearWallReport::ShearDisplacement(report, tag, *this);

  // (K) Shear ultimate point.
  ShearWallReport::ShearUltimate(report, tag, *this);

  // (L) Shear residual point.
  Vsp = static_cast<float>(0.4 * Vsu);
  Dsp = static_cast<float>(0.02 * H > Dsu ? 0.02 * H : Dsu);
  ShearWallReport::ShearResidual(report, tag, *this);

  // (M) ETABS V2.
  ForceSF = Vsu;
  // As RotationSF, but kept as a displacement, without dividing by H.
  DispSF = static_cast<float>(Dsu - static_cast<double>(Dscr) * Vsu / Vscr);
  if (DispSF == 0.0f) return Fail("M", "the displacement scale DispSF is 0", report);
  cm = static_cast<float>((Dsp - static_cast<double>(Dscr) * Vsp / Vscr) / DispSF);
  fm = static_cast<float>(static_cast<double>(Vscr) / Vsu);
  ShearWallReport::ShearHinge(report, tag, *this);
  return true;
}

// ---- backbones ---------------------------------------------------------------------------

void ShearWallEvaluation::StageFlexuralBackbone() {
  using namespace SectionProperty;
  const double H = Wall.H;
  // StageShearBackbone reads EI_c too, so this method has to run first.
  EI_c = static_cast<float>(Wall.Factors[Iz] * E_c * I_g);
  const double thetaY = static_cast<double>(Wall.My_pos) * H / (3.0 * EI_c);
  const double ratio = static_cast<double>(Vfu) / Vy;
  // Bending stress at yield: Vy H / 2 is My again, divided by the factored section modulus.
  const float fy = static_cast<float>(static_cast<double>(Vy) * H * 0.5 /
                                      (Wall.Factors[Sz] * Wall.Properties[Sz]));
  auto& bb = backbone_M;
  bb[0] = 1.0f;
  bb[1] = 1.0f;
  // Strains sit at even indices and stresses at odd ones, both relative to yield. RotationSF =
  // 0.008, thetaY = 0.002 and ratio = 1.2 give 4 + 1.2 = 5.2.
  bb[2] = static_cast<float>(RotationSF / thetaY + ratio);
  bb[3] = static_cast<float>(ratio);
  bb[4] = static_cast<float>(dm * RotationSF / thetaY + 0.4 * ratio);
  bb[5] = static_cast<float>(0.4 * ratio);
  bb[6] = static_cast<float>(1.05 * bb[4]);
  bb[7] = 0.0f;
  for (Slot slot : {Slot::MzI, Slot::MzJ}) {
    if (!Staging.Writable(slot)) continue;
    std::vector<double>& values = Staging.Values(slot);
    // Index 1 is the yield stress, 4 to 11 the positive backbone and 12 to 19 its mirror image;
    // the rest is left as staged.
    values[1] = fy;
    for (std::size_t k = 0; k < 8; ++k) {
      values[4 + k] = bb[k];
      values[12 + k] = bb[k] * -1.0;
    }
  }
}

void ShearWallEvaluation::StageShearBackbone() {
  using namespace SectionProperty;
  const double H = Wall.H;
  const double shearArea = Wall.Factors[Avy] * Wall.Properties[Avy];
  const float fy = static_cast<float>(Vscr / shearArea);
  // E and nu of the material itself (E was staged as E_c); a material of
  // another kind is not written, and its backbone is taken with E_c and the
  // wall's own Poisson's ratio.
  const bool writable = Staging.Writable(Slot::VyI);
  const double E = writable ? Staging.Values(Slot::VyI)[0] : E_c;
  const double nu = writable ? Staging.Values(Slot::VyI)[2] : 0.17;
  // Shear modulus over cracking stress, the inverse of the cracking strain; it turns displacement
  // / H into multiples of that strain.
  const double gOverFy = E / (2.0 * fy * (1.0 + nu));
  const double ratio = static_cast<double>(Vsu) / Vscr;
  const double crackDisplacement =
      2.0 * (1.0 + nu) * (Vscr / E) * H / shearArea + Vscr * H * H * H / (12.0 * EI_c);
  const double aD = gOverFy * 1.05 * (crackDisplacement * ratio + DispSF) / H;
  const double aB = gOverFy * cm * DispSF / H + 0.4 * ratio;
  auto& bb = backbone_V;
  bb[0] = 1.0f;
  bb[1] = 1.0f;
  bb[2] = static_cast<float>(gOverFy * DispSF / H + ratio);
  bb[3] = static_cast<float>(ratio);
  // If 1.05 times the ultimate strain already passes the residual point, the residual step is
  // dropped and the stress falls to zero at aD. Otherwise the 0.4 step is kept and ends at 1.05
  // aB.
  if (aD > aB) {
    bb[4] = static_cast<float>(aD);
    bb[5] = 0.0f;
    bb[6] = static_cast<float>(10.0 * aD);
  } else {
    bb[4] = static_cast<float>(aB);
    bb[5] = static_cast<float>(0.4 * ratio);
    bb[6] = static_cast<float>(1.05 * aB);
  }
  bb[7] = 0.0f;
  // backbone_V is filled in either case; only the staging is skipped.
  if (!writable) return;
  std::vector<double>& values = Staging.Values(Slot::VyI);
  values[1] = fy;
  for (std::size_t k = 0; k < 8; ++k) {
    values[4 + k] = bb[k];
    values[12 + k] = bb[k] * -1.0;
  }
}

// ---- the evaluation ---------------------------------------------------------------------------

SectionEvaluation ShearWallEvaluation::EvaluateShearWallHinges(float axialLoad,
                                                               std::ostream& report) {
  Message = RefusalText(axialLoad);
  if (!Message.empty()) {
    report << Message << '\n';
    UserPort::Current().Notify(Message);
    return SectionEvaluation::Failed;
  }

  const std::string& tag = Wall.GetTag();
  const std::string skipped = Staging.Begin(Wall, kAllSlots, kFractureSlots);
  ShearWallReport::Opening(report, tag);
  E_c = 15000.0f * std::sqrt(Wall.f_c);
  // Must come before the backbones are staged, because the shear backbone reads E back from the
  // staged values.
  Staging.SetModulus(E_c);
  Wall.ComputeProperties();

  if (!ComputeHingePoints(axialLoad, report)) {
    UserPort::Current().Notify(Message);
    return SectionEvaluation::Failed;
  }
  StageFlexuralBackbone();
  StageShearBackbone();
  // Checked on the staged values while the wall's materials are still untouched.
  if (!Staging.Finite() || !std::isfinite(E_c)) {
    Fail("N", "the backbones hold values that are not finite numbers", report);
    UserPort::Current().Notify(Message);
    return SectionEvaluation::Failed;
  }

  // From here on nothing can return Failed, so materials, colour and stored values change
  // together.
  Staging.Commit(Wall);
  Wall.Color = RCSectionFamily::kEvaluatedColor;
  Wall.E_c = E_c;
  Wall.I_g = I_g;
  Wall.db = db;
  Wall.dbh = dbh;
  Wall.dbv = dbv;
  ShearWallReport::Materials(report, tag, Staging.ValuesOrNone(Slot::MzI),
                             Staging.ValuesOrNone(Slot::MzJ), Staging.ValuesOrNone(Slot::VyI));
  ShearWallReport::Closing(report, tag);
  Message = HingeMaterialStaging::NotifySkipped(skipped);
  return SectionEvaluation::Evaluated;
}
