#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "evaluation/RCWingColumnSection.h"

// Reinforced-concrete column with wing walls on both sides (a T shape): a
// column tw wide and t3 deep in the middle of the overall width t2, with a
// wall tf thick flush with its top face on each side. Hinge materials Mz
// (both ends) and Vy-i are Fracture02.
class RCTeeSection : public RCWingColumnSection {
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

 protected:
  std::vector<HingeSlot> ElasticSlots() const override { return {MzI, MzJ, VyI}; }
  std::vector<HingeSlot> ShearSlots() const override { return {VyI}; }
  // The wing kinds' share, with the moment scale line in block (D).
  BeamKind BeamKindOf() const override;
};
