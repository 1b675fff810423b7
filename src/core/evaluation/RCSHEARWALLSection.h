#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "evaluation/RCSectionFamily.h"

// Reinforced-concrete shear wall, an I shape along its length lw: a web tw
// thick between the boundary element t2 x tf at the positive end and t2b x
// tfb at the negative end. Hinge materials Mz (both ends) and Vy-i are
// Fracture02; new hinge materials take Poisson's ratio 0.17.
class RCSHEARWALLSection : public RCSectionFamily {
 public:
  static constexpr const char* kKeyword = "RC_SHEARWALL_SECTION";
  static constexpr std::size_t kWords = 32;
  static constexpr std::size_t kMinimumWords = 31;

  RCSHEARWALLSection(std::string tag, double lw, double t2, double tf, double tw, double t2b,
                     double tfb, double f_c);
  ~RCSHEARWALLSection() override = default;

  // Twelve segments; depth along the wall from -lw/2 (negative end) to
  // +lw/2, width across it.
  void BuildOutline() override;
  // The web's first moment is taken at the middle of the web, as its Iz is.
  void ComputeProperties() override;
  void WriteGUISectionLine(std::ostream& os) const override;
  std::unique_ptr<SectionFlyweight> Clone(const std::string& tag) const override;
  std::vector<std::string> UnknownBarSizes() const override;

  static bool IsKeyword(const std::string& word);
  // The section of a tokenised "GUI_Section" line of this kind, built as
  // the reader builds it (unit, fields, properties, parent, surface) but not
  // registered; none when the line has fewer than kMinimumWords words.
  static std::unique_ptr<RCSHEARWALLSection> FromWords(const std::vector<std::string>& words);
  // As RCRectangularSection::ReadGUISectionLine, for this kind's line; the
  // six lengths are converted in single precision.
  static bool ReadGUISectionLine(const std::vector<std::string>& words, int index,
                                 std::vector<std::string>& messages);

  double lw;         // overall wall length
  double t2;         // width of the boundary element at the positive end
  double tf;         // its length along the wall
  double tw;         // web thickness
  double t2b;        // width of the boundary element at the negative end
  double tfb;        // its length along the wall
  float f_c = 0.0f;  // concrete strength f'c
  float H = 0.0f;    // wall height of the evaluation
  float Hn = 0.0f;   // second height value of the dialog, kept and written
  float P = 0.0f;    // axial load of the current evaluation
  float mu = 0.17f;  // Poisson's ratio of the concrete
  // The three bar designations start as the dialog's preset "#3": an empty
  // designation would drop a word from the written line, which then could
  // not be read back.
  std::string db_sz = "#3";   // designation of the longitudinal bars
  float db = 0.0f;            // its diameter (evaluation)
  float f_y = 0.0f;           // yield strength of the longitudinal bars
  std::string dbh_sz = "#3";  // designation of the horizontal web bars
  float dbh = 0.0f;           // its diameter (evaluation)
  float f_yh = 0.0f;          // yield strength of the horizontal web bars
  float nh = 0.0f;            // horizontal web bars counted in the horizontal tie
  std::string dbv_sz = "#3";  // designation of the vertical web bars
  float dbv = 0.0f;           // its diameter (evaluation)
  float f_yv = 0.0f;          // yield strength of the vertical web bars
  float nv = 0.0f;            // vertical web bars counted in the vertical tie
  float A_g = 0.0f;           // property A
  float I_g = 0.0f;           // property Iz
  float E_s = 2038902.0f;     // steel modulus
  float E_c = 0.0f;           // concrete modulus 15000 sqrt(f_c)
  float pi = 3.1415925f;      // the single-precision pi of the RC formulas

 protected:
  std::vector<HingeSlot> ElasticSlots() const override { return {MzI, MzJ, VyI}; }
  std::vector<HingeSlot> ShearSlots() const override { return {VyI}; }
};
