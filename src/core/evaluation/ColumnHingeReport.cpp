/*
 * Writes the column hinge report as text blocks to an output stream. Apart from two fixed label
 * tables the functions keep no state: each block prints the evaluation's working fields as they
 * stand at the moment of the call. Those fields are reused from step to step, so a block has to be
 * written after its own computation and before the next one overwrites the values. Label sets
 * carry the wording that differs between directions, and the overloads taking a ready bar line or
 * hinge name let other callers reuse the same layouts.
 */
#include "evaluation/ColumnHingeReport.h"

#include "properties/FractureSecondFlyweight.h"
#include "util/NumberText.h"

namespace {

constexpr const char* kStars = "************************************************";
constexpr const char* kBar = "========================";
constexpr const char* kDashes = "------------------------";

std::string N(double value) { return StreamNumber(value); }

// "===========(X)==========", or with 13 and 12 signs for the long bars.
std::string LetterBar(const char* letter, bool longBar) {
  // The short bar comes to 11 + 3 + 10 = 24 characters, the long one to 13 + 3 + 12 = 28.
  return ColumnHingeReport::BlockBar(letter, longBar ? 13 : 11, longBar ? 12 : 10);
}

}  // namespace

// The tables are function-local statics, so the returned reference stays valid for the whole run.
// Their initialisers are positional and must follow the member order of Labels. Bending about one
// axis is paired with shear along the other: the z pass has M3 with Vn_y, the y pass M2 with Vn_z.
const ColumnHingeReport::Labels& ColumnHingeReport::LabelsOf(BendingAxis axis) {
  static const Labels z{{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K"},
                        "z", "M3", "Mz_i", "Mz_j", "Vn_y", "V2", "Vy_i"};
  static const Labels y{{"L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V"},
                        "y", "M2", "My_i", "My_j", "Vn_z", "V3", "Vz_i"};
  return axis == BendingAxis::Z ? z : y;
}

// Uses the letters, hinge and material names of the z table; just the axis and the shear title
// differ. The axis has to be an empty string rather than null, because MomentTitle reads its first
// character.
const ColumnHingeReport::Labels& ColumnHingeReport::AxislessLabels() {
  static const Labels labels{{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K"},
                             "", "M3", "Mz_i", "Mz_j", "Vn", "V2", "Vy_i"};
  return labels;
}

std::string ColumnHingeReport::MomentTitle(const Labels& labels) {
  return *labels.axis ? std::string("Mn_") + labels.axis : std::string("Mn");
}

// Zero, negative zero and NaN fail both comparisons and get the label for no axial load.
const char* ColumnHingeReport::SignLabel(float p) {
  if (p > 0.0f) return "[壓力Compression]";
  if (p < 0.0f) return "[拉力Tension]";
  return "[無軸力]";
}

// Both counts become string lengths, so neither may be negative.
std::string ColumnHingeReport::BlockBar(const char* letter, int left, int right) {
  return std::string(left, '=') + '(' + letter + ')' + std::string(right, '=');
}

void ColumnHingeReport::Head(std::ostream& os, const std::string& tag, const char* shape) {
  Head(os, "[RC柱]非線性塑鉸計算", "HINGE PROPERTIES OF COLUMN", tag, shape);
}

void ColumnHingeReport::Head(std::ostream& os, const char* title, const char* english,
                             const std::string& tag, const char* shape) {
  os << kStars << '\n'
     << title << '\n'
     << english << '\n'
     << "斷面名稱: " << tag << '\n'
     << "斷面型式: " << shape << '\n'
     << '\n'
     << "分析計算開始...\n"
     << '\n';
}

// The block index selects everything: 0 to 3 pick the letter, even means positive, below 2 means
// without axial load, and 0 alone gets the long bar. In the y direction, block 2 gives bar (N),
// title Mn_y, sign (+) and no extra line.
void ColumnHingeReport::Strength(std::ostream& os, const Labels& labels, int block,
                                 const std::string& tag, const ColumnHingeEvaluation& e) {
  StrengthBlock(os, LetterBar(labels.letters[block], block == 0), MomentTitle(labels),
                block % 2 == 0, block < 2, tag, e);
}

// The steel ratios and PHI are those of the last moment search, whatever `positive` says; the flag
// chooses only between Mn_pos and Mn_neg. The block therefore belongs directly after the search
// for that sign, or strength and ratios would come from different searches.
void ColumnHingeReport::StrengthBlock(std::ostream& os, const std::string& bar,
                                      const std::string& momentTitle, bool positive,
                                      bool noAxialLoadLine, const std::string& tag,
                                      const ColumnHingeEvaluation& e) {
  os << bar << '\n'
     << "=====斷面分析-計算" << momentTitle << (positive ? "(+)" : "(-)") << "=====\n"
     << "斷面名稱: " << tag << '\n'
     << "軸力P = " << N(e.P) << " (kgf) " << SignLabel(e.P) << '\n';
  // The flag decides this line, while the sign label above follows e.P. The two agree only if P is
  // zero when the flag is set.
  if (noAxialLoadLine) os << "[無軸力彎矩強度分析]\n";
  if (positive)
    os << "正彎矩Mn(+) = " << N(e.Mn_pos) << " (kgf-cm)\n";
  else
    os << "負彎矩Mn(-) = " << N(e.Mn_neg) << " (kgf-cm)\n";
  os << "壓力鋼筋比RHOp = Asp/A_g = " << N(e.RHOp) << '\n'
     << "拉力鋼筋比RHO = As/A_g = " << N(e.RHO) << '\n'
     << "PHI = 0.003/x = " << N(e.PHI) << '\n'
     << kBar << '\n'
     << '\n';
}

// Letters 4 and 5 are (E) and (F) for z, (P) and (Q) for y. The strength is passed in, so this
// start can be written before the drift computation has run.
void ColumnHingeReport::MomentHingeStart(std::ostream& os, const Labels& labels, bool positive,
                                         const std::string& tag, float mn) {
  MomentHingeStart(os, LetterBar(labels.letters[positive ? 4 : 5], false), labels.momentHinge,
                   positive, tag, mn);
}

void ColumnHingeReport::MomentHingeStart(std::ostream& os, const std::string& bar,
                                         const char* hinge, bool positive, const std::string& tag,
                                         float mn) {
  os << bar << '\n'
     << "====[ETABS][" << hinge << "]彎矩塑鉸計算===\n"
     << "斷面名稱: " << tag << '\n'
     << (positive ? "Mn = Mn(+) = " : "Mn = Mn(-) = ") << N(mn) << " (kgf-cm)\n";
}

void ColumnHingeReport::MemberLines(std::ostream& os, const ColumnHingeEvaluation& e) {
  os << "L = " << N(e.L) << '\n'
     << "h = " << N(e.h) << '\n'
     << "b = " << N(e.b) << '\n'
     << "E_c = " << N(e.E_c) << '\n'
     << "E_s = " << N(e.E_s) << '\n'
     << "A_st = " << N(e.A_st) << '\n'
     << "d = " << N(e.d) << '\n';
}

// RHO here is the transverse ratio A_st/(b*spacing), though the strength blocks print the same
// field as As/A_g. It must hold the drift computation's value by now, and a strength block written
// afterwards would show the wrong ratio.
void ColumnHingeReport::DriftCapacities(std::ostream& os, const ColumnHingeEvaluation& e) {
  MemberLines(os, e);
  os << "d_c = " << N(e.d_c) << '\n'
     << "EI_c = " << N(e.EI_c) << '\n'
     << "RHO = A_st/(b*spacing) = " << N(e.RHO) << '\n'
     << "v = (2*M_n/L)/(b*d) = " << N(e.v) << '\n'
     << "tanTHETA = " << N(e.tanTHETA) << '\n'
     << "KAPA = " << N(e.KAPA) << '\n'
     << "D_y = " << N(e.D_y) << " (cm)\n"
     << "D_s = " << N(e.D_s) << " (cm)\n"
     << "D_a = " << N(e.D_a) << " (cm)\n";
}

// `c` is the force ordinate of point C as literal text, `cValue` its deformation. The padding is
// part of the strings, so columns line up only approximately when numbers differ in length.
void ColumnHingeReport::HingeTableTop(std::ostream& os, const std::string& header, const char* c,
                                      float cValue) {
  os << kDashes << '\n'
     << header << '\n'
     << "    A    " << "     0     " << "    0   " << '\n'
     << "    B    " << "     1     " << "    0   " << '\n'
     << "    C    " << "     " << c << "     " << "   " << N(cValue) << '\n';
}

void ColumnHingeReport::HingeTable(std::ostream& os, const char* header, const char* c,
                                   const char* d, float cValue, float dValue, float eValue) {
  HingeTableTop(os, header, c, cValue);
  os << "    D    " << "     " << d << "     " << "   " << N(dValue) << '\n'
     << "    E    " << "     0     " << "   " << N(eValue) << '\n'
     << kDashes << '\n';
}

// The closing bar is kept apart from the parameters so that a caller of MomentHingeParameters can
// add lines before closing the block.
void ColumnHingeReport::MomentHingeEnd(std::ostream& os, const Labels& labels,
                                       const ColumnHingeEvaluation& e) {
  MomentHingeParameters(os, labels, e);
  os << kBar << '\n' << '\n';
}

void ColumnHingeReport::MomentHingeParameters(std::ostream& os, const Labels& labels,
                                              const ColumnHingeEvaluation& e) {
  os << "[ETABS][" << labels.momentHinge << "] a = " << N(e.ETABS_a) << '\n'
     << "[ETABS][" << labels.momentHinge << "] b = " << N(e.ETABS_b) << '\n'
     << "[ETABS][" << labels.momentHinge << "] MSF = " << N(e.MSF) << '\n'
     << '\n';
  const std::string header = std::string("[") + labels.momentHinge +
                             "] Hinge Properties of RC Column for ETABS\n" +
                             "  Points " + " Momnet/SF " + " Rotation/SF ";
  // The moment stays at 1 up to C and is zero at D and E, with E placed at ten times b. For a =
  // 0.01 and b = 0.03 the rows are C (1, 0.01), D (0, 0.03) and E (0, 0.3).
  HingeTable(os, header.c_str(), "1", "0", e.ETABS_a, e.ETABS_b, 10.0f * e.ETABS_b);
}

void ColumnHingeReport::Listing(std::ostream& os, const char* name,
                                const std::vector<double>& values) {
  MaterialListing(os, std::string("[") + name + "] Fracture02 Material of RC Column for VORTAN",
                  values, "----");
}

void ColumnHingeReport::MaterialListing(std::ostream& os, const std::string& title,
                                        const std::vector<double>& values, const char* separator) {
  os << title << '\n';
  // The loops below index up to 12 + 7 = 19, so any other size, including an empty vector, must
  // leave here. The dashes are still written so that the listing is closed as usual.
  if (values.size() != FractureSecondFlyweight::kValueCount) {
    os << "  (not a Fracture02 material of twenty values: left unchanged)\n" << kDashes << '\n';
    return;
  }
  static const char* const kPositive[8] = {"  Bx = ", "  By = ", "  Cx = ", "  Cy = ",
                                           "  Dx = ", "  Dy = ", "  Ex = ", "  Ey = "};
  static const char* const kNegative[8] = {"  B'x = ", "  B'y = ", "  C'x = ", "  C'y = ",
                                           "  D'x = ", "  D'y = ", "  E'x = ", "  E'y = "};
  // Values 2 and 3 are not listed. The positive branch occupies 4 to 11 and the negative one 12 to
  // 19, each as x, y pairs from B to E, so By is value 5 and B'y value 13.
  os << "  Ei = " << N(values[0]) << '\n' << "  Fy = " << N(values[1]) << '\n' << separator << '\n';
  for (int k = 0; k < 8; ++k) os << kPositive[k] << N(values[4 + k]) << '\n';
  os << separator << '\n';
  for (int k = 0; k < 8; ++k) os << kNegative[k] << N(values[12 + k]) << '\n';
  os << kDashes << '\n';
}

void ColumnHingeReport::MomentMaterials(std::ostream& os, const Labels& labels,
                                        const std::string& tag, const std::vector<double>& valuesI,
                                        const std::vector<double>& valuesJ) {
  os << '\n';
  // The braced entries hold references to the caller's vectors and live only until this call
  // returns, so MaterialsBlock must not keep them.
  MaterialsBlock(os, labels.letters[6], tag, {{labels.materialI, valuesI}, {labels.materialJ, valuesJ}});
}

void ColumnHingeReport::MaterialsBlock(std::ostream& os, const char* letter, const std::string& tag,
                                       std::initializer_list<NamedValues> listings) {
  os << LetterBar(letter, true) << '\n'
     << "====VORTAN非線性材料設定====\n"
     << "斷面名稱: " << tag << '\n'
     << kDashes << '\n';
  bool first = true;
  for (const NamedValues& listing : listings) {
    // The blank line goes before each listing but the first, so none is left between the last
    // listing and the closing bar.
    if (!first) os << '\n';
    first = false;
    Listing(os, listing.name, listing.values);
  }
  os << kBar << '\n' << '\n';
}

// Prints the fields of the last shear computation, so each of the two blocks has to follow its own
// ComputeVn. As in the strength blocks, the extra line depends on the flag and not on e.P.
void ColumnHingeReport::Shear(std::ostream& os, const Labels& labels, bool withoutAxialLoad,
                              const std::string& tag, const ColumnHingeEvaluation& e) {
  os << LetterBar(labels.letters[withoutAxialLoad ? 7 : 8], false) << '\n'
     << "=====斷面分析-計算" << labels.shearTitle << "=====\n"
     << "斷面名稱: " << tag << '\n'
     << "P = " << N(e.P) << " (kgf)" << SignLabel(e.P) << '\n';
  if (withoutAxialLoad) os << "[無軸力剪力強度分析]\n";
  os << "SIGMA = P/(h*b) = " << N(e.SIGMA) << " (kgf/cm^2)\n"
     << "f_t = " << N(e.f_t) << " (kgf/cm^2)\n"
     << "THETA_p = " << N(e.THETA_p) << '\n'
     << "V_s = " << N(e.V_s) << " (kgf)\n"
     << "V_c = " << N(e.V_c) << " (kgf)\n"
     << "V_n = " << N(e.V_n) << " (kgf)\n"
     << kBar << '\n'
     << '\n';
}

void ColumnHingeReport::ShearHinge(std::ostream& os, const Labels& labels, const std::string& tag,
                                   const ColumnHingeEvaluation& e) {
  // Lateral displacement at V_n of a member fixed against rotation at both ends, whose stiffness
  // is 12 EI / L^3. With V_n = 12000, L = 300 and EI_c = 1e10 it is 3.24e11 / 1.2e11 = 2.7 cm.
  // EI_c must not be zero, and V_n must still be the strength meant for this hinge.
  const float shearYield = e.V_n * (e.L * e.L * e.L) / (12.0f * e.EI_c);
  os << LetterBar(labels.letters[9], false) << '\n'
     << "======[ETABS][" << labels.shearHinge << "]剪力塑鉸計算====\n"
     << "斷面名稱: " << tag << '\n'
     << "D_an = " << N(e.D_an) << " (cm)\n"
     << "V_D_a = " << N(e.ETABS_c * e.L) << " (cm)\n"
     << "V_D_y = " << N(shearYield) << " (cm)\n"
     << "[ETABS][" << labels.shearHinge << "] c = " << N(e.ETABS_c) << '\n'
     << "[ETABS][" << labels.shearHinge << "] FSF = " << N(e.FSF) << '\n'
     << "[ETABS][" << labels.shearHinge << "] DSF = " << N(e.DSF) << '\n'
     << '\n';
  const std::string header = std::string("[") + labels.shearHinge +
                             "] Hinge Properties of RC Column for ETABS\n" + "  Points " +
                             " Force/SF " + " Disp./SF ";
  // Unlike the moment hinge, the force is already zero at C, and D and E share one point at ten
  // times c. For c = 0.02 the rows are C (0, 0.02), then D and E (0, 0.2); with L = 300 the V_D_a
  // line above reads 6 cm.
  const float tenC = 10.0f * e.ETABS_c;
  HingeTable(os, header.c_str(), "0", "0", e.ETABS_c, tenC, tenC);
  os << kBar << '\n' << '\n';
}

void ColumnHingeReport::ShearMaterial(std::ostream& os, const Labels& labels,
                                      const std::string& tag, const std::vector<double>& values) {
  MaterialsBlock(os, labels.letters[10], tag, {{labels.shearMaterial, values}});
}

void ColumnHingeReport::Tail(std::ostream& os, const std::string& tag) {
  os << "斷面名稱: " << tag << '\n'
     << "分析計算結束!!!\n"
     << '\n'
     << kStars << '\n'
     << '\n'
     << '\n';
}

// Takes the place of the tail when an evaluation stops: it ends with the stars and omits the tag
// and the completion line, so a stopped report cannot be read as a finished one.
void ColumnHingeReport::Failure(std::ostream& os, const std::string& text) {
  os << text << '\n' << '\n' << kStars << '\n';
}
