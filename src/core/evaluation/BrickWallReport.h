#pragma once

#include <ostream>
#include <string>
#include <vector>

class BrickWallEvaluation;

// The text of the brick wall hinge report, block by block: the opening,
// blocks (A) to (G) and the closing, 105 lines in all. Lines end with
// '\n'; numbers have the default format of an output stream in the
// classic locale (six significant digits).
class BrickWallReport {
 public:
  static void Opening(std::ostream& os, const std::string& tag);
  // (A) the wall's size, bond and joint strengths.
  static void JointStrengths(std::ostream& os, const std::string& tag, const char* bond,
                             const BrickWallEvaluation& e);
  // (B) the lateral strength.
  static void LateralStrength(std::ostream& os, const std::string& tag, const char* confinement,
                              const BrickWallEvaluation& e);
  // (C) the ultimate displacement.
  static void UltimateDisplacement(std::ostream& os, const std::string& tag,
                                   const BrickWallEvaluation& e);
  // (D) the residual strength of a windowsill wall or another one.
  static void ResidualStrength(std::ostream& os, const std::string& tag, bool windowsill,
                               const BrickWallEvaluation& e);
  // (E) the strut; P_d is its axial strength.
  static void Strut(std::ostream& os, const std::string& tag, const BrickWallEvaluation& e,
                    double P_d);
  // (F) the ETABS axial hinge table.
  static void AxialHinge(std::ostream& os, const std::string& tag, const BrickWallEvaluation& e);
  // (G) the listing of the P-T material; a list that is not twenty values
  // long stands for a material that was left unchanged.
  static void Material(std::ostream& os, const std::string& tag, const std::vector<double>& values);
  static void Closing(std::ostream& os, const std::string& tag);
};
