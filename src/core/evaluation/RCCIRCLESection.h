#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "evaluation/RCSectionFamily.h"

// Circular reinforced-concrete column or beam section of diameter t3, with
// the same reinforcement data and hinge materials as the rectangle.
class RCCIRCLESection : public RCSectionFamily {
 public:
  static constexpr const char* kKeyword = "RC_CIRCLE_SECTION";
  static constexpr std::size_t kWords = 23;
  static constexpr std::size_t kMinimumWords = 22;

  RCCIRCLESection(std::string tag, double t3, double fcp);
  ~RCCIRCLESection() override = default;

  // 21 chords of the circle, the last overlapping the first.
  void BuildOutline() override;
  void ComputeProperties() override;
  void WriteGUISectionLine(std::ostream& os) const override;
  std::unique_ptr<SectionFlyweight> Clone(const std::string& tag) const override;

  static bool IsKeyword(const std::string& word);
  // The section of a tokenised "GUI_Section" line of this kind, built as
  // the reader builds it (unit, fields, properties, parent, surface) but not
  // registered; none when the line has fewer than kMinimumWords words.
  static std::unique_ptr<RCCIRCLESection> FromWords(const std::vector<std::string>& words);
  // As RCRectangularSection::ReadGUISectionLine, for this kind's line.
  static bool ReadGUISectionLine(const std::vector<std::string>& words, int index,
                                 std::vector<std::string>& messages);

  double t3;               // diameter
  float fcp;               // concrete strength f'c
  float fyl = 0.0f;        // yield strength of the longitudinal bars
  float fyt = 0.0f;        // yield strength of the hoops
  float cover = 0.0f;      // concrete cover
  float hoop = 0.0f;       // bar number of the hoops
  float spacing = 0.0f;    // hoop spacing
  int num_hoop = 0;        // number of hoop legs
  int TR = 0;              // 1 with transverse reinforcement
  float A_g = 0.0f;        // gross area
  float I_g = 0.0f;        // gross moment of inertia
  float E_s = 2038902.0f;  // steel modulus
  float E_c = 0.0f;        // concrete modulus 15000 sqrt(fcp)
  float P = 0.0f;          // axial load of the current evaluation
  float pi = 3.1415925f;   // the single-precision pi of the RC formulas
  float L = 0.0f;          // member length of the current evaluation

 protected:
  std::vector<HingeSlot> ElasticSlots() const override { return {MzI, MzJ, MyI, MyJ, VzI, VyI}; }
  std::vector<HingeSlot> ShearSlots() const override { return {VzI, VyI}; }
};
