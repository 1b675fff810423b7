#pragma once

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "evaluation/ColumnHingeEvaluation.h"

// The text of the column hinge report, block by block: the head, the
// blocks (A) to (K) of the z direction and (L) to (V) of the y direction,
// and the tail. Lines end with '\n'; numbers have the default format of an
// output stream in the classic locale (six significant digits), whatever
// the stream's own settings.
class ColumnHingeReport {
 public:
  // Literal pieces that differ between the two direction passes.
  struct Labels {
    const char* letters[11];  // block letters, (A) to (K) or (L) to (V)
    const char* axis;         // "z" or "y" in "Mn_z(+)"
    const char* momentHinge;  // "M3" or "M2"
    const char* materialI;    // "Mz_i" or "My_i"
    const char* materialJ;    // "Mz_j" or "My_j"
    const char* shearTitle;   // "Vn_y" or "Vn_z"
    const char* shearHinge;   // "V2" or "V3"
    const char* shearMaterial;  // "Vy_i" or "Vz_i"
  };
  static const Labels& LabelsOf(BendingAxis axis);
  // The labels of a column that bends about z only: the blocks (A) to (K)
  // and the materials of z, with titles that name no axis ("Mn(+)", "Vn").
  static const Labels& AxislessLabels();
  // "Mn_z", "Mn_y", or "Mn" for the axisless labels.
  static std::string MomentTitle(const Labels& labels);

  static void Head(std::ostream& os, const std::string& tag, const char* shape);
  // The head of a hinge report: the stars, the title lines `title` and
  // `english`, the tag, the section-type line of `shape` and the opening.
  static void Head(std::ostream& os, const char* title, const char* english,
                   const std::string& tag, const char* shape);
  // Blocks (A) to (D): block 0 and 1 are the strengths without axial load
  // (positive, negative), 2 and 3 those under the axial load.
  static void Strength(std::ostream& os, const Labels& labels, int block, const std::string& tag,
                       const ColumnHingeEvaluation& e);
  // One strength block under the bar line `bar`: the title of
  // `momentTitle` ("Mn_z", "Mn") and the sign, the tag, the axial load,
  // the "[無軸力彎矩強度分析]" line when `noAxialLoadLine`, the strength and
  // the steel ratios.
  static void StrengthBlock(std::ostream& os, const std::string& bar, const std::string& momentTitle,
                            bool positive, bool noAxialLoadLine, const std::string& tag,
                            const ColumnHingeEvaluation& e);
  // Blocks (E) and (F): lines 1 to 4 before the drift computation, lines 5
  // to 20 with its values, lines 21 to 35 with the hinge parameters.
  static void MomentHingeStart(std::ostream& os, const Labels& labels, bool positive,
                               const std::string& tag, float mn);
  // The same four lines under the bar line `bar`, for the hinge `hinge`
  // ("M3", "M2").
  static void MomentHingeStart(std::ostream& os, const std::string& bar, const char* hinge,
                               bool positive, const std::string& tag, float mn);
  static void DriftCapacities(std::ostream& os, const ColumnHingeEvaluation& e);
  // The first lines of the drift capacities and of the beam's hinge
  // parameters: L, h, b, E_c, E_s, A_st and d.
  static void MemberLines(std::ostream& os, const ColumnHingeEvaluation& e);
  // The head of a hinge table: dashes, `header` (title and column heads),
  // the points A (0, 0), B (1, 0) and C (`c`, `cValue`).
  static void HingeTableTop(std::ostream& os, const std::string& header, const char* c,
                            float cValue);
  static void MomentHingeEnd(std::ostream& os, const Labels& labels, const ColumnHingeEvaluation& e);
  // Lines 21 to 33 of blocks (E)/(F): the ETABS parameters a, b and MSF and
  // their hinge table, without the closing bar.
  static void MomentHingeParameters(std::ostream& os, const Labels& labels,
                                    const ColumnHingeEvaluation& e);
  // Block (G): the listings of the i and j moment materials. `values` is
  // empty for a material that is missing or of another kind.
  static void MomentMaterials(std::ostream& os, const Labels& labels, const std::string& tag,
                              const std::vector<double>& valuesI, const std::vector<double>& valuesJ);
  // Blocks (H) and (I).
  static void Shear(std::ostream& os, const Labels& labels, bool withoutAxialLoad,
                    const std::string& tag, const ColumnHingeEvaluation& e);
  // Block (J).
  static void ShearHinge(std::ostream& os, const Labels& labels, const std::string& tag,
                         const ColumnHingeEvaluation& e);
  // Block (K).
  static void ShearMaterial(std::ostream& os, const Labels& labels, const std::string& tag,
                            const std::vector<double>& values);
  // A block of VORTAN material listings: the long bar of `letter`, its
  // title, the tag and dashes, then the listing of each named material (a
  // blank line between two), the closing bar and a blank line.
  struct NamedValues {
    const char* name;
    const std::vector<double>& values;
  };
  static void MaterialsBlock(std::ostream& os, const char* letter, const std::string& tag,
                             std::initializer_list<NamedValues> listings);
  static void Tail(std::ostream& os, const std::string& tag);
  // A line saying why the evaluation stopped, then the closing stars.
  static void Failure(std::ostream& os, const std::string& text);

  // The label of the axial load's sign.
  static const char* SignLabel(float p);
  // A block's bar line: `left` equals signs, the letter in brackets and
  // `right` equals signs.
  static std::string BlockBar(const char* letter, int left, int right);
  // The listing of the Fracture02 material `name` ("Mz_i") under the title
  // "[name] Fracture02 Material of RC Column for VORTAN".
  static void Listing(std::ostream& os, const char* name, const std::vector<double>& values);
  // The listing of a Fracture02 material's values under the title line
  // `title`: Ei and Fy, `separator`, B to E, `separator`, B' to E', and a
  // closing line of dashes. `values` that are not twenty (a material that is
  // missing or of another kind) are said to be left unchanged.
  static void MaterialListing(std::ostream& os, const std::string& title,
                              const std::vector<double>& values, const char* separator);

 private:
  static void HingeTable(std::ostream& os, const char* header, const char* c, const char* d,
                         float cValue, float dValue, float eValue);
};
