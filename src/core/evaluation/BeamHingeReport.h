#pragma once

#include <ostream>
#include <string>
#include <vector>

class BeamHingeEvaluation;
class ColumnHingeEvaluation;

// The text of the beam hinge report, block by block: the head, the
// strengths (A) and (B), the moment hinges (C) and (D) with their ETABS M3
// tables, the moment materials (E), the shear hinge (F) with its V2 table,
// the shear material (G) and the tail. It shares the column report's
// pieces (head, strength block, listings, tail); lines end with '\n' and
// numbers have the classic locale's default format.
class BeamHingeReport {
 public:
  static void Head(std::ostream& os, const std::string& tag, const char* shape);
  // Block (A) for the positive strength, (B) for the negative one.
  static void Strength(std::ostream& os, bool positive, const std::string& tag,
                       const ColumnHingeEvaluation& e);
  // Lines 1 to 4 of block (C) or (D), before the hinge parameters.
  static void MomentHingeStart(std::ostream& os, bool positive, const std::string& tag, float mn);
  // The eleven lines of the hinge parameters.
  static void HingeParameters(std::ostream& os, const ColumnHingeEvaluation& e,
                              const BeamHingeEvaluation& beam);
  // The rest of block (C) or (D): a, b, MSF when `scaleLine`, and the M3
  // table with a, b and c.
  static void MomentHingeEnd(std::ostream& os, float a, float b, float c, bool scaleLine,
                             float msf);
  // Block (E): the listings of Mz_i and Mz_j.
  static void MomentMaterials(std::ostream& os, const std::string& tag,
                              const std::vector<double>& valuesI,
                              const std::vector<double>& valuesJ);
  // Block (F) to the V2 table's scale factors, and its table.
  static void ShearStrength(std::ostream& os, const std::string& tag,
                            const ColumnHingeEvaluation& e);
  static void ShearTable(std::ostream& os, const BeamHingeEvaluation& beam);
  // Block (G): the listing of Vy_i.
  static void ShearMaterial(std::ostream& os, const std::string& tag,
                            const std::vector<double>& values);
  static void Tail(std::ostream& os, const std::string& tag);

 private:
  // A hinge table for ETABS: the title of `hinge`, the column heads, points
  // A to E with C at (1, cValue), D at (ratio, dValue) and E at (ratio,
  // eValue), closed by dashes, the bar and a blank line.
  static void HingeTable(std::ostream& os, const char* hinge, const char* heads, float cValue,
                         float ratio, float dValue, float eValue);
};
