#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "evaluation/NeutralAxisSearch.h"
#include "evaluation/RCSectionFamily.h"
#include "evaluation/ShearWallEvaluation.h"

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

  // ---- moment strengths ------------------------------------------------------
  // The four moment strengths of the wall under the current P, by the
  // neutral-axis search over the flanged compression zone: the nominal
  // strength (strain 0.003 at the compressed end) and the yield moment
  // (the yield strain f_y / E_s at the deepest bar), with the positive end
  // (t2 x tf) or the negative end (t2b x tfb) compressed. Each stores its
  // result and the working fields below; false (result unchanged) when no
  // neutral-axis depth balances the forces, or under the yield rule when
  // the neutral axis reaches the deepest bar.
  virtual bool ComputeMnPositive();
  virtual bool ComputeMnNegative();
  virtual bool ComputeMyPositive();
  virtual bool ComputeMyNegative();

  float beta1 = 0.0f;     // depth factor of the concrete stress block
  float hn = 0.0f;        // lw, the depth in the bending direction
  float hn_half = 0.0f;   // hn / 2
  float Acc = 0.0f;       // area of the compression zone
  float residual = 0.0f;  // force residual of the last pass
  float x = 0.0f;         // neutral-axis depth from the compressed end
  float step0 = 1.0f;     // first step of the search
  float step = 1.0f;      // step of the next pass
  float Cs = 0.0f;        // forces of the bars in the compression zone
  float Cc = 0.0f;        // force of the concrete stress block
  float Mn = 0.0f;        // moment of the last operation
  float T = 0.0f;         // forces of the other bars
  float Mn_pos = 0.0f;
  float Mn_neg = 0.0f;
  float My_pos = 0.0f;
  float My_neg = 0.0f;
  float Asp = 0.0f;   // bar area in the compression zone
  float As = 0.0f;    // bar area outside it
  float RHOp = 0.0f;  // Asp / A_g
  float RHO = 0.0f;   // As / A_g
  float PHI = 0.0f;   // curvature of the last operation
  long SearchPasses = 0;  // passes of the last search

  // ---- hinge evaluation --------------------------------------------------------
  // Evaluates the wall under the axial load P (kgf, compression positive):
  // flexural and shear backbones into Mz_i, Mz_j and Vy_i, E_c into every
  // hinge material, the ETABS M3 and V2 tables, the step-by-step report,
  // and the colour yellow. Refused inputs and failed steps are told to the
  // user and change no material, no colour and not E_c (Failed).
  SectionEvaluation EvaluateShearWallHinges(float P, std::ostream& report) override;
  // Parts (A) to (M) of the evaluation; false when a step failed.
  bool ComputeHingePoints(float P, std::ostream& report);
  ShearWallEvaluation& Evaluation() { return Hinges; }
  const ShearWallEvaluation& Evaluation() const { return Hinges; }

 protected:
  std::vector<HingeSlot> ElasticSlots() const override { return {MzI, MzJ, VyI}; }
  std::vector<HingeSlot> ShearSlots() const override { return {VyI}; }

 private:
  // The common moment operation: the compressed end, and the strain rule.
  bool Moment(bool positiveEnd, NeutralAxisSearch::StrainRule rule, float& result);

  ShearWallEvaluation Hinges{*this};
};
