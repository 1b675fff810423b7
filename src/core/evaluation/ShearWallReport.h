#pragma once

#include <ostream>
#include <string>
#include <vector>

class RCSHEARWALLSection;
class ShearWallEvaluation;

// The text of the shear wall hinge report, part by part: the opening, the
// parts (A) to (N) and the closing, 264 lines in all. Lines end with '\n';
// numbers have the default format of an output stream in the classic
// locale (six significant digits), whatever the stream's own settings.
class ShearWallReport {
 public:
  static void Opening(std::ostream& os, const std::string& tag);
  // (A) the wall's data.
  static void Data(std::ostream& os, const std::string& tag, const RCSHEARWALLSection& wall,
                   const ShearWallEvaluation& e);
  // (B) the nominal strength Mn(+) with its curvature phiu, or (C) the
  // yield moment My(+) with phiy; the bar ratios of the search just run.
  static void Strength(std::ostream& os, const std::string& tag, bool nominal,
                       const RCSHEARWALLSection& wall, float curvature);
  static void FlexuralYield(std::ostream& os, const std::string& tag, const ShearWallEvaluation& e);
  static void FlexuralUltimate(std::ostream& os, const std::string& tag,
                               const ShearWallEvaluation& e);
  static void FlexuralResidual(std::ostream& os, const std::string& tag,
                               const ShearWallEvaluation& e);
  static void MomentHinge(std::ostream& os, const std::string& tag, const ShearWallEvaluation& e);
  static void ShearCracking(std::ostream& os, const std::string& tag, const ShearWallEvaluation& e);
  static void ShearStrength(std::ostream& os, const std::string& tag, const ShearWallEvaluation& e);
  static void ShearDisplacement(std::ostream& os, const std::string& tag,
                                const ShearWallEvaluation& e);
  static void ShearUltimate(std::ostream& os, const std::string& tag, const ShearWallEvaluation& e);
  static void ShearResidual(std::ostream& os, const std::string& tag, const ShearWallEvaluation& e);
  static void ShearHinge(std::ostream& os, const std::string& tag, const ShearWallEvaluation& e);
  // (N) the listings of Mz_i, Mz_j and Vy_i; a list that is not twenty
  // values long stands for a material that was left unchanged.
  static void Materials(std::ostream& os, const std::string& tag, const std::vector<double>& mzI,
                        const std::vector<double>& mzJ, const std::vector<double>& vyI);
  static void Closing(std::ostream& os, const std::string& tag);

 private:
  // An ETABS table of points A to E: B at (b, 0), C at (1, 1), D and E at
  // (0.4, de).
  static void HingeTable(std::ostream& os, const char* title, const char* columns, float b,
                         float de);
};
