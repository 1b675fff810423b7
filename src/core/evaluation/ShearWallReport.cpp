/*
 * Formats the shear wall evaluation as a text report, one function per lettered part, and computes
 * nothing itself. The functions keep no state: each writes the current values of the wall or the
 * evaluation to the stream, so it must be called after its part is computed and before the next,
 * as ShearWallEvaluation does. Most parts share one heading helper, one number format and a
 * closing rule followed by a blank line.
 */
#include "evaluation/ShearWallReport.h"

#include "evaluation/ColumnHingeReport.h"
#include "evaluation/RCSHEARWALLSection.h"
#include "evaluation/ShearWallEvaluation.h"
#include "util/NumberText.h"

namespace {

constexpr const char* kStars = "************************************************";
// Not every part closes with this bar; some write a rule of their own length, so changing it does
// not restyle the whole report.
constexpr const char* kBar = "========================";
constexpr const char* kDashes = "------------------------";
constexpr const char* kName = "剪力牆名稱: ";

// Every number of the report passes through here, so a change of format has one place. Widening
// the float members to double is exact.
std::string N(double value) { return StreamNumber(value); }

// A part's opening: its bar, its title and the wall's name.
void Head(std::ostream& os, const char* bar, const char* title, const std::string& tag) {
  // Always four lines; the caller supplies the bar because its letter and length differ from part
  // to part.
  os << bar << '\n' << title << '\n' << kName << tag << '\n';
}

}  // namespace

// Written only after the inputs were accepted, so a refused wall gets the refusal line without
// this head.
void ShearWallReport::Opening(std::ostream& os, const std::string& tag) {
  os << kStars << '\n'
     << "SECTION TAG: " << tag << '\n'
     << kStars << '\n'
     << "[RC剪力牆]等值寬柱非線性塑鉸計算\n"
     << "HINGE PROPERTIES OF RC SHEARWALL\n"
     << "RC牆名稱: " << tag << '\n'
     << '\n'
     << "分析計算開始...\n"
     << '\n';
}

// Strengths come from the wall, but diameters from the evaluation, which has just looked them up
// by bar size; the wall's own db, dbh and dbv are updated only at the end of a successful run.
void ShearWallReport::Data(std::ostream& os, const std::string& tag, const RCSHEARWALLSection& wall,
                           const ShearWallEvaluation& e) {
  Head(os, "===========(A)============", "========剪力牆資料=========", tag);
  os << "P = " << N(e.P) << '\n'
     << "fc = " << N(wall.f_c) << '\n'
     << "db = " << N(e.db) << '\n'
     << "fy = " << N(wall.f_y) << '\n'
     << "dbh = " << N(e.dbh) << '\n'
     << "fyh = " << N(wall.f_yh) << '\n'
     << "dbv = " << N(e.dbv) << '\n'
     << "fyv = " << N(wall.f_yv) << '\n'
     << kBar << '\n'
     << '\n';
}

// Serves parts (B) and (C). The flag must match the search that has just run, because the strength
// and the ratios are read from the wall as they stand. The curvature is passed in as the
// evaluation's own copy.
void ShearWallReport::Strength(std::ostream& os, const std::string& tag, bool nominal,
                               const RCSHEARWALLSection& wall, float curvature) {
  if (nominal)
    Head(os, "==============(B)===========", "=====斷面分析-計算Mn(+)=====", tag);
  else
    Head(os, "==============(C)===========", "=====斷面分析-計算My(+)=====", tag);
  os << "軸力P = " << N(wall.P) << " (kgf) " << ColumnHingeReport::SignLabel(wall.P) << '\n';
  if (nominal)
    os << "Mn(+) = " << N(wall.Mn_pos) << " (kgf-cm)\n";
  else
    os << "My(+) = " << N(wall.My_pos) << " (kgf-cm)\n";
  // Both ratios are read afresh for each part, so (B) and (C) each show what the wall holds at
  // that moment.
  os << "RHOp = Asp/A_g = " << N(wall.RHOp) << '\n'
     << "RHO = As/A_g = " << N(wall.RHO) << '\n'
     << (nominal ? "phiu = " : "phiy = ") << N(curvature) << '\n'
     << "===========================\n"
     << '\n';
}

// The lines above the dashes are terms, those below are the point itself. Dy is not the sum of
// Ds_y, Df_y and Dslip_y: it comes from the wall's stiffness factors, so the lines need not add
// up.
void ShearWallReport::FlexuralYield(std::ostream& os, const std::string& tag,
                                    const ShearWallEvaluation& e) {
  Head(os, "=============(D)===========", "===計算撓曲降伏點(Vy,Dy)===", tag);
  os << "Ec = " << N(e.E_c) << '\n'
     << "Ig = " << N(e.I_g) << '\n'
     << "Ds_y = " << N(e.Ds_y) << '\n'
     << "Df_y = " << N(e.Df_y) << '\n'
     << "Aw = " << N(e.Aw) << '\n'
     << "aw = " << N(e.aw) << '\n'
     << "u = " << N(e.u) << '\n'
     << "d = " << N(e.d) << '\n'
     << "Dslip_y = " << N(e.Dslip_y) << '\n'
     << "---\n"
     << "Vy = " << N(e.Vy) << '\n'
     << "Dy = " << N(e.Dy) << '\n'
     << kBar << '\n'
     << '\n';
}

// Here the four displacement terms do add up to Dfu, unlike the yield point in part (D), so a
// reader can check the sum.
void ShearWallReport::FlexuralUltimate(std::ostream& os, const std::string& tag,
                                       const ShearWallEvaluation& e) {
  Head(os, "==============(E)==============", "===計算撓曲極限點(Vfu,Dfu)===", tag);
  os << "Ds_fu = " << N(e.Ds_fu) << '\n'
     << "Df_fu = " << N(e.Df_fu) << '\n'
     << "lp = " << N(e.lp) << '\n'
     << "Dp_fu = " << N(e.Dp_fu) << '\n'
     << "Dslip_fu = " << N(e.Dslip_fu) << '\n'
     << "---\n"
     << "Vfu = " << N(e.Vfu) << '\n'
     << "Dfu = " << N(e.Dfu) << '\n'
     << kBar << '\n'
     << '\n';
}

// Dfp equals the Dfu of part (E) whenever that already exceeds 2 % of the height.
void ShearWallReport::FlexuralResidual(std::ostream& os, const std::string& tag,
                                       const ShearWallEvaluation& e) {
  Head(os, "==============(F)==============", "==計算撓曲殘餘強度點(Vfp,Dfp)==", tag);
  os << "Vfp = " << N(e.Vfp) << '\n' << "Dfp = " << N(e.Dfp) << '\n' << kBar << '\n' << '\n';
}

// Shared by the M3 and V2 tables: force in the first column, deformation in the second, both
// scaled. With b = 0.83 and de = 2.4 the rows are A (0, 0), B (0.83, 0), C (1, 1), and D and E
// alike (0.4, 2.4). The 0.4 is fixed text, so it has to follow the factor 0.4 with which the
// evaluation forms Vfp and Vsp.
void ShearWallReport::HingeTable(std::ostream& os, const char* title, const char* columns, float b,
                                 float de) {
  os << kDashes << '\n'
     << title << '\n'
     << columns << '\n'
     << "    A    "
     << "     0     "
     << "    0   " << '\n'
     << "    B    "
     << "     " << N(b) << "    "
     << "    0   " << '\n'
     << "    C    "
     << "     1     "
     << "     1     " << '\n'
     << "    D    "
     << "     0.4     "
     << "   " << N(de) << '\n'
     << "    E    "
     << "     0.4     "
     << "   " << N(de) << '\n'
     << kDashes << '\n'
     << kBar << '\n'
     << '\n';
}

void ShearWallReport::MomentHinge(std::ostream& os, const std::string& tag,
                                  const ShearWallEvaluation& e) {
  Head(os, "===============(G)============", "====[ETABS][M3]彎矩塑鉸計算===", tag);
  os << "[ETABS][M3] MomentSF = " << N(e.MomentSF) << '\n'
     << "[ETABS][M3] RotationSF = " << N(e.RotationSF) << '\n'
     << "[ETABS][M3] dm = " << N(e.dm) << '\n'
     << "[ETABS][M3] em = " << N(e.em) << '\n';
  // em is the force of row B and dm the deformation of rows D and E; both are plain floats, so
  // swapping them would compile unnoticed.
  HingeTable(os, "[M3] Hinge Properties of RC ShearWall for ETABS",
             "  Points  Momnet/SF  Rotation/SF ", e.em, e.dm);
}

// Vscr repeats the smaller of Vscr1 and Vscr2, which are equal when the wall is at least as long
// as it is high. Dscr is the elastic displacement, not the sum of the three terms above it.
void ShearWallReport::ShearCracking(std::ostream& os, const std::string& tag,
                                    const ShearWallEvaluation& e) {
  Head(os, "===============(H)=============", "===計算剪力開裂點(Vscr,Dscr)===", tag);
  os << "Vscr1 = " << N(e.Vscr1) << '\n'
     << "Vscr2 = " << N(e.Vscr2) << '\n'
     << "Ds_cr = " << N(e.Ds_cr) << '\n'
     << "Df_cr = " << N(e.Df_cr) << '\n'
     << "Dslip_cr = " << N(e.Dslip_cr) << '\n'
     << "---\n"
     << "Vscr = " << N(e.Vscr) << '\n'
     << "Dscr = " << N(e.Dscr) << '\n'
     << "============================\n"
     << '\n';
}

void ShearWallReport::ShearStrength(std::ostream& os, const std::string& tag,
                                    const ShearWallEvaluation& e) {
  Head(os, "===========(I)===========", "===計算剪力極限強度Vsu===", tag);
  // Listed in the order of calculation, each label carrying its own equals sign; a new value needs
  // one more row here and nothing in the loop.
  const std::pair<const char*, float> lines[] = {
      {"Astr = ", e.Astr},     {"zeta = ", e.zeta},     {"lh = ", e.lh},
      {"theta = ", e.theta},   {"rh = ", e.rh},         {"rv = ", e.rv},
      {"Kh_bar = ", e.Kh_bar}, {"Kv_bar = ", e.Kv_bar}, {"Fh_bar = ", e.Fh_bar},
      {"Fv_bar = ", e.Fv_bar}, {"Ath = ", e.Ath},       {"Atv = ", e.Atv},
      {"Fyh = ", e.Fyh},       {"Fyv = ", e.Fyv},       {"Kh = ", e.Kh},
      {"Kv = ", e.Kv},         {"Vsu = ", e.Vsu}};
  for (const auto& [label, value] : lines) os << label << N(value) << '\n';
  os << "============================\n" << '\n';
}

void ShearWallReport::ShearDisplacement(std::ostream& os, const std::string& tag,
                                        const ShearWallEvaluation& e) {
  Head(os, "===========(J)===========", "===計算剪力極限位移Dsu===", tag);
  // The first eight rows lead from the tie forces to the shear strain gammavh; the last one, Dsu,
  // is the sum of the three displacements before it.
  const std::pair<const char*, float> lines[] = {{"Fh = ", e.Fh},
                                                 {"Fv = ", e.Fv},
                                                 {"strainh = ", e.strainh},
                                                 {"strainv = ", e.strainv},
                                                 {"strain0 = ", e.strain0},
                                                 {"straind = ", e.straind},
                                                 {"strainr = ", e.strainr},
                                                 {"gammavh = ", e.gammavh},
                                                 {"Ds_u = ", e.Ds_u},
                                                 {"Df_su = ", e.Df_su},
                                                 {"Dslip_su = ", e.Dslip_su},
                                                 {"Dsu = ", e.Dsu}};
  for (const auto& [label, value] : lines) os << label << N(value) << '\n';
  os << kBar << '\n' << '\n';
}

// Repeats Vsu from part (I) and Dsu from part (J) as one point; nothing is calculated between (J)
// and this part.
void ShearWallReport::ShearUltimate(std::ostream& os, const std::string& tag,
                                    const ShearWallEvaluation& e) {
  Head(os, "==========(K)===========", "===剪力極限點(Vsu,Dsu)===", tag);
  os << "Vsu = " << N(e.Vsu) << '\n' << "Dsu = " << N(e.Dsu) << '\n' << kBar << '\n' << '\n';
}

// Built like part (F): 0.4 of the ultimate force, at the larger of 2 % of the height and Dsu.
void ShearWallReport::ShearResidual(std::ostream& os, const std::string& tag,
                                    const ShearWallEvaluation& e) {
  Head(os, "===========(L)===========", "==計算剪力殘餘強度點(Vsp,Dsp)==", tag);
  os << "Vsp = " << N(e.Vsp) << '\n' << "Dsp = " << N(e.Dsp) << '\n' << kBar << '\n' << '\n';
}

void ShearWallReport::ShearHinge(std::ostream& os, const std::string& tag,
                                 const ShearWallEvaluation& e) {
  Head(os, "===========(M)===========", "====[ETABS][V2]剪力塑鉸計算===", tag);
  os << "[ETABS][V2] ForceSF = " << N(e.ForceSF) << '\n'
     << "[ETABS][V2] DispSF = " << N(e.DispSF) << '\n'
     << "[ETABS][V2] cm = " << N(e.cm) << '\n'
     << "[ETABS][V2] fm = " << N(e.fm) << '\n';
  // Same argument order as for M3: the cracking ratio fm goes to row B and the residual
  // displacement cm to rows D and E.
  HingeTable(os, "[V2] Hinge Properties of RC ShearWall for ETABS", "  Points  Force/SF  Disp./SF ",
             e.fm, e.cm);
}

// Called after the staged values were committed, so this part appears only for a successful
// evaluation. A failure found in the backbones is reported under the same letter (N) instead.
void ShearWallReport::Materials(std::ostream& os, const std::string& tag,
                                const std::vector<double>& mzI, const std::vector<double>& mzJ,
                                const std::vector<double>& vyI) {
  os << '\n';
  Head(os, "===========(N)==========", "====VORTAN非線性材料設定====", tag);
  os << kDashes << '\n';
  // The three listings differ only in title and values; the short dashed rule is handed to the
  // shared listing routine, and blank lines keep them apart.
  ColumnHingeReport::MaterialListing(os, "[Mz_i] Fracture02 Material of RC ShearWall for VORTAN",
                                     mzI, "--------");
  os << '\n';
  ColumnHingeReport::MaterialListing(os, "[Mz_j] Fracture02 Material of RC ShearWall for VORTAN",
                                     mzJ, "--------");
  os << '\n';
  ColumnHingeReport::MaterialListing(os, "[Vy] Fracture02 Material of RC ShearWall for VORTAN", vyI,
                                     "--------");
  os << kBar << '\n' << '\n';
}

// Marks a completed run: a failed evaluation returns earlier and its report ends with the failure
// text. The trailing blank lines set off whatever is written to the same stream next.
void ShearWallReport::Closing(std::ostream& os, const std::string& tag) {
  os << kStars << '\n'
     << '\n'
     << kName << tag << '\n'
     << "分析計算結束!!!\n"
     << '\n'
     << kStars << '\n'
     << '\n'
     << '\n';
}
