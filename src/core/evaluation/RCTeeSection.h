#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "evaluation/RCSectionFamily.h"

// Reinforced-concrete column with wing walls on both sides (a T shape): a
// column tw wide and t3 deep in the middle of the overall width t2, with a
// wall tf thick flush with its top face on each side. Hinge materials Mz
// (both ends) and Vy-i are Fracture02.
class RCTeeSection : public RCSectionFamily {
 public:
  static constexpr const char* kKeyword = "RC_TEE_SECTION";
  static constexpr std::size_t kWords = 26;
  static constexpr std::size_t kMinimumWords = 25;

  RCTeeSection(std::string tag, double t3, double t2, double tf, double tw, double fcp);
  ~RCTeeSection() override = default;

  void BuildOutline() override;
  void ComputeProperties() override;
  void WriteGUISectionLine(std::ostream& os) const override;
  std::unique_ptr<SectionFlyweight> Clone(const std::string& tag) const override;

  static bool IsKeyword(const std::string& word);
  // The section of a tokenised "GUI_Section" line of this kind, built as
  // the reader builds it (unit, fields, properties, parent, surface) but not
  // registered; none when the line has fewer than kMinimumWords words.
  static std::unique_ptr<RCTeeSection> FromWords(const std::vector<std::string>& words);
  // As RCRectangularSection::ReadGUISectionLine, for this kind's line.
  static bool ReadGUISectionLine(const std::vector<std::string>& words, int index,
                                 std::vector<std::string>& messages);

  double t3;               // overall depth
  double t2;               // overall width from tip to tip of the walls
  double tf;               // wall thickness
  double tw;               // column width
  float fcp;               // concrete strength f'c
  float fyl = 0.0f;        // yield strength of the longitudinal bars
  float fyt = 0.0f;        // yield strength of the hoops
  float cover = 0.0f;      // concrete cover
  float hoop = 0.0f;       // bar number of the hoops
  float spacing = 0.0f;    // hoop spacing
  int num_hoop = 0;        // number of hoop legs
  int TR = 0;              // 1 with transverse reinforcement
  float A_g = 0.0f;        // gross area
  float I_g = 0.0f;        // gross moment of inertia (Iz)
  float E_s = 2038902.0f;  // steel modulus
  float E_c = 0.0f;        // concrete modulus 15000 sqrt(fcp)
  float P = 0.0f;          // axial load of the current evaluation
  float pi = 3.1415925f;   // the single-precision pi of the RC formulas

 protected:
  std::vector<HingeSlot> ElasticSlots() const override { return {MzI, MzJ, VyI}; }
  std::vector<HingeSlot> ShearSlots() const override { return {VyI}; }
};
