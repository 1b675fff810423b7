#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "evaluation/RCWingColumnSection.h"

// Reinforced-concrete column with a wing wall on one side (an L shape): a
// column tw wide and t3 deep at one end of the overall width t2, and a wall
// tf thick flush with the column's top face running to the other end.
// Hinge materials Mz (both ends) and Vy-i are Fracture02.
class RCSWSection : public RCWingColumnSection {
 public:
  static constexpr const char* kKeyword = "RC_SW_SECTION";
  static constexpr std::size_t kWords = 27;
  static constexpr std::size_t kMinimumWords = 26;

  // `wing_direction` 0: the column at the negative end of the width, the
  // wall towards the positive end; 1: mirrored. Any other value is kept and
  // written back, and drawn as 0.
  RCSWSection(std::string tag, double t3, double t2, double tf, double tw, double fcp,
              int wing_direction);
  ~RCSWSection() override = default;

  void BuildOutline() override;
  void ComputeProperties() override;
  void WriteGUISectionLine(std::ostream& os) const override;
  std::unique_ptr<SectionFlyweight> Clone(const std::string& tag) const override;

  static bool IsKeyword(const std::string& word);
  // The section of a tokenised "GUI_Section" line of this kind, built as
  // the reader builds it (unit, fields, properties, parent, surface) but not
  // registered; none when the line has fewer than kMinimumWords words.
  static std::unique_ptr<RCSWSection> FromWords(const std::vector<std::string>& words);
  // As RCRectangularSection::ReadGUISectionLine, for this kind's line.
  static bool ReadGUISectionLine(const std::vector<std::string>& words, int index,
                                 std::vector<std::string>& messages);

  int wing_direction;      // 0 "+Z", 1 "-Z "

 protected:
  std::vector<HingeSlot> ElasticSlots() const override { return {MzI, MzJ, VyI}; }
  std::vector<HingeSlot> ShearSlots() const override { return {VyI}; }
};
