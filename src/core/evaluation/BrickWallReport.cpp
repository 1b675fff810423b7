/*
 * Writes the brick wall hinge report as text, one function for each block, from results that a
 * BrickWallEvaluation already holds. Nothing is computed or kept here: the functions read the
 * evaluation's public fields, so each must be called after the step that fills its fields, and the
 * blocks land in the stream in the order of the calls. Head gives blocks (A) to (G) the same three
 * opening lines, and N turns the block figures into text.
 */
#include "evaluation/BrickWallReport.h"

#include "evaluation/BrickWallEvaluation.h"
#include "evaluation/ColumnHingeReport.h"
#include "util/NumberText.h"

namespace {

constexpr const char* kStars = "************************************************";
constexpr const char* kDashes = "------------------------";
constexpr const char* kEnd = "===========================";
constexpr const char* kLongEnd = "================================";
constexpr const char* kName = "磚牆名稱: ";

// The float results widen to double without loss, so one helper serves both them and P_d, which
// arrives as a double.
std::string N(double value) { return StreamNumber(value); }

// Each block passes its own bar and title because their widths differ from block to block; only
// the name line is common.
void Head(std::ostream& os, const char* bar, const char* title, const std::string& tag) {
  os << bar << '\n' << title << '\n' << kName << tag << '\n';
}

}  // namespace

void BrickWallReport::Opening(std::ostream& os, const std::string& tag) {
  os << kStars << '\n'
     << "[磚牆]等值斜撐非線性塑鉸計算\n"
     << "HINGE PROPERTIES OF BRICKWALL\n"
     << kName << tag << '\n'
     << '\n'
     << "分析計算開始...\n"
     << '\n';
}

void BrickWallReport::JointStrengths(std::ostream& os, const std::string& tag, const char* bond,
                                     const BrickWallEvaluation& e) {
  Head(os, "===========(A)============", "=========磚牆尺寸=========", tag);
  os << "W_b = " << N(e.W_b) << " (cm)\n"
     << "H_b = " << N(e.H_b) << " (cm) \n"
     << "Bond = " << bond << '\n'
     << "tanTHETA = " << N(e.tanTHETA) << '\n'
     << "TAU_f = " << N(e.TAU_f) << '\n'
     << "f_mbt = " << N(e.f_mbt) << '\n'
     << "f_bt = " << N(e.f_bt) << '\n'
     << kEnd << '\n'
     << '\n';
}

void BrickWallReport::LateralStrength(std::ostream& os, const std::string& tag,
                                      const char* confinement, const BrickWallEvaluation& e) {
  Head(os, "==============(B)=============", "======計算磚牆水平極限強度====", tag);
  os << "H_1 = " << N(e.H_1) << '\n'
     << "H_bp = " << N(e.H_bp) << '\n'
     << "H_2 = " << N(e.H_2) << '\n'
     << "Confinement = " << confinement << '\n'
     << "V_n  = " << N(e.V_n) << " (kgf)\n"
     << kEnd << '\n'
     << '\n';
}

void BrickWallReport::UltimateDisplacement(std::ostream& os, const std::string& tag,
                                           const BrickWallEvaluation& e) {
  Head(os, "===========(C)============", "===計算磚牆水平極限位移===", tag);
  os << "gamma = " << N(e.gamma) << '\n'
     << "E_u = " << N(e.E_u) << '\n'
     << "mu = " << N(e.mu) << '\n'
     << "LAMBDA = " << N(e.LAMBDA) << '\n'
     << "u_u = " << N(e.u_u) << " (cm)\n"
     << kEnd << '\n'
     << '\n';
}

// The caller decides whether the wall is a windowsill, and the flag only picks the wording; V_r
// must already be the value for that case.
void BrickWallReport::ResidualStrength(std::ostream& os, const std::string& tag, bool windowsill,
                                       const BrickWallEvaluation& e) {
  Head(os, "===========(D)============", "===計算磚牆水平殘餘強度===", tag);
  os << "Confinement = " << (windowsill ? "台度磚牆!" : "非台度磚牆!") << '\n'
     << "V_r = " << N(e.V_r) << " (kgf)\n"
     << kEnd << '\n'
     << '\n';
}

// P_d comes as an argument because the evaluation has no field for it, unlike the other strut
// values printed here.
void BrickWallReport::Strut(std::ostream& os, const std::string& tag, const BrickWallEvaluation& e,
                            double P_d) {
  Head(os, "===========(E)============", "====磚牆等值斜撐之模擬====", tag);
  os << "PHI= " << N(e.PHI) << '\n'
     << "L_d = " << N(e.L_d) << '\n'
     << "W_d = " << N(e.W_d) << '\n'
     << "E_d = " << N(e.E_d) << '\n'
     << "P_d = " << N(P_d) << " (kgf)\n"
     << kEnd << '\n'
     << '\n';
}

// Points A (0, 0) and B (1, 0) are fixed text, since forces are divided by FORCESFP and B is the
// scale point itself. C, D and E come from the evaluation already divided by the two scale
// factors. Unlike the other blocks, this one ends without an empty line, so block (G) follows it
// directly.
void BrickWallReport::AxialHinge(std::ostream& os, const std::string& tag,
                                 const BrickWallEvaluation& e) {
  Head(os, "===============(F)===============", "====[ETABS][P]等效斜撐塑鉸計算===", tag);
  os << "[ETABS][P] FORCESFP = " << N(e.FORCESFP) << '\n'
     << "[ETABS][P] DISPSFP = " << N(e.DISPSFP) << '\n'
     << kDashes << '\n'
     << "[P] Hinge Properties of Brickwall for ETABS\n"
     << "  Points "
     << " Force/SF "
     << " Disp./SF " << '\n'
     << "    A    "
     << "     0     "
     << "    0   " << '\n'
     << "    B    "
     << "     1     "
     << "    0   " << '\n'
     << "    C    "
     << "     " << N(e.C_force) << "    " << N(e.C_disp) << '\n'
     << "    D    "
     << "     " << N(e.D_force) << "    " << N(e.D_disp) << '\n'
     << "    E    "
     << "     " << N(e.E_force) << "    " << N(e.E_disp) << '\n'
     << kDashes << '\n'
     << kLongEnd << '\n';
}

// The listing itself is shared with the column report, which gets the title and the "----" mark
// from here; only the frame around it is written in this function.
void BrickWallReport::Material(std::ostream& os, const std::string& tag,
                               const std::vector<double>& values) {
  Head(os, "=============(G)============", "====VORTAN非線性材料設定====", tag);
  os << kDashes << '\n';
  ColumnHingeReport::MaterialListing(os, "[Fx] Hinge Properties of Brickwall for VORTAN", values,
                                     "----");
  os << kLongEnd << '\n' << '\n';
}

// The closing row of stars matches the one Opening starts with, and the two empty lines after it
// set off whatever is written to the stream next.
void BrickWallReport::Closing(std::ostream& os, const std::string& tag) {
  os << kName << tag << '\n' << "分析計算結束!!!\n" << '\n' << kStars << '\n' << '\n' << '\n';
}
