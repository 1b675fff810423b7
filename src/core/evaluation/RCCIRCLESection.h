#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "evaluation/RCColumnSection.h"

// Circular reinforced-concrete column or beam section of diameter t3, with
// the same reinforcement data and hinge materials as the rectangle.
class RCCIRCLESection : public RCColumnSection {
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
  float L = 0.0f;          // member length of the current evaluation

 protected:
  std::vector<HingeSlot> ElasticSlots() const override { return {MzI, MzJ, MyI, MyJ, VzI, VyI}; }
  std::vector<HingeSlot> ShearSlots() const override { return {VzI, VyI}; }
};
