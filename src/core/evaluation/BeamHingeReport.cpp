/*
 * Formats the beam hinge report, handing the blocks that beams and columns share to
 * ColumnHingeReport and writing the beam's own lines here. The functions keep no state and compute
 * nothing, so they must be called in block order and only once the values they print are set. Both
 * hinge tables, bending and shear, pass through HingeTable.
 */
#include "evaluation/BeamHingeReport.h"

#include "evaluation/BeamHingeEvaluation.h"
#include "evaluation/ColumnHingeEvaluation.h"
#include "evaluation/ColumnHingeReport.h"
#include "util/NumberText.h"

namespace {

constexpr const char* kBar = "========================";
constexpr const char* kDashes = "------------------------";

// Sends every number written here through one formatter; floats arrive widened to double.
std::string N(double value) { return StreamNumber(value); }

}  // namespace

void BeamHingeReport::Head(std::ostream& os, const std::string& tag, const char* shape) {
  ColumnHingeReport::Head(os, "[RC梁]非線性塑鉸計算", "HINGE PROPERTIES OF BEAM", tag, shape);
}

void BeamHingeReport::Strength(std::ostream& os, bool positive, const std::string& tag,
                               const ColumnHingeEvaluation& e) {
  ColumnHingeReport::StrengthBlock(os, ColumnHingeReport::BlockBar(positive ? "A" : "B", 11, 10),
                                   "Mn", positive, false, tag, e);
}

void BeamHingeReport::MomentHingeStart(std::ostream& os, bool positive, const std::string& tag,
                                       float mn) {
  ColumnHingeReport::MomentHingeStart(os, ColumnHingeReport::BlockBar(positive ? "C" : "D", 11, 11),
                                      "M3", positive, tag, mn);
}

void BeamHingeReport::HingeParameters(std::ostream& os, const ColumnHingeEvaluation& e,
                                      const BeamHingeEvaluation& beam) {
  // The shared member lines come first and the beam's four follow; a and b are absent because the
  // rotations are looked up only after this call.
  ColumnHingeReport::MemberLines(os, e);
  os << "EI_c = " << N(e.EI_c) << '\n'
     << "RHObal = " << N(beam.RHObal) << '\n'
     << "bm_RHO = " << N(beam.bm_RHO) << '\n'
     << "bm_V = " << N(beam.bm_V) << '\n';
}

void BeamHingeReport::MomentHingeEnd(std::ostream& os, float a, float b, float c, bool scaleLine,
                                     float msf) {
  os << "[ETABS][M3] a = " << N(a) << '\n' << "[ETABS][M3] b = " << N(b) << '\n';
  if (scaleLine) os << "[ETABS][M3] MSF = " << N(msf) << '\n';
  os << '\n';
  // The rotation a serves both C and D, so the table drops vertically between them. With a = 0.02,
  // b = 0.04 and c = 0.2, D is (0.2, 0.02) and E is (0.2, 0.04).
  HingeTable(os, "M3", "  Points  Momnet/SF  Rotation/SF ", a, c, a, b);
}

void BeamHingeReport::HingeTable(std::ostream& os, const char* hinge, const char* heads,
                                 float cValue, float ratio, float dValue, float eValue) {
  // The shared top ends with point C; D and E follow here because they alone use the ratio.
  ColumnHingeReport::HingeTableTop(
      os, std::string("[") + hinge + "] Hinge Properties of RC Beam for ETABS\n" + heads, "1",
      cValue);
  os << "    D    "
     << "     " << N(ratio) << "      "
     << "   " << N(dValue) << '\n'
     << "    E    "
     << "     " << N(ratio) << "      "
     << "   " << N(eValue) << '\n'
     << kDashes << '\n'
     << kBar << '\n'
     << '\n';
}

void BeamHingeReport::MomentMaterials(std::ostream& os, const std::string& tag,
                                      const std::vector<double>& valuesI,
                                      const std::vector<double>& valuesJ) {
  // The labels are tied to the vectors by position, so the order of the arguments matters.
  ColumnHingeReport::MaterialsBlock(os, "E", tag, {{"Mz_i", valuesI}, {"Mz_j", valuesJ}});
}

void BeamHingeReport::ShearStrength(std::ostream& os, const std::string& tag,
                                    const ColumnHingeEvaluation& e) {
  // The V2 displacements are ratios of the member length, which is why L is printed as DSF: 0.003
  // with L = 600 stands for 1.8 cm.
  os << ColumnHingeReport::BlockBar("F", 11, 11) << '\n'
     << "======[ETABS][V2]剪力塑鉸計算====\n"
     << "斷面名稱: " << tag << '\n'
     << "V_s = " << N(e.V_s) << " (kgf)\n"
     << "V_c = " << N(e.V_c) << " (kgf)\n"
     << "V_n = " << N(e.V_n) << " (kgf)\n"
     << '\n'
     << "[ETABS][V2] FSF = " << N(e.V_n) << '\n'
     << "[ETABS][V2] DSF = " << N(e.L) << '\n'
     << '\n';
}

void BeamHingeReport::ShearTable(std::ostream& os, const BeamHingeEvaluation& beam) {
  // Reads the bv_ fields, which ShearHinge sets before calling this.
  HingeTable(os, "V2", "  Points  Force/SF  Disp./SF ", beam.bv_d, beam.bv_c, beam.bv_d, beam.bv_e);
}

void BeamHingeReport::ShearMaterial(std::ostream& os, const std::string& tag,
                                    const std::vector<double>& values) {
  ColumnHingeReport::MaterialsBlock(os, "G", tag, {{"Vy_i", values}});
}

void BeamHingeReport::Tail(std::ostream& os, const std::string& tag) {
  ColumnHingeReport::Tail(os, tag);
}
