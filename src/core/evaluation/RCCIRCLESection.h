#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "evaluation/CircularColumnEvaluation.h"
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

  // ---- column hinge evaluation ---------------------------------------------
  // As RCRectangularSection::EvaluateColumnHinges, with the diameter as
  // the depth and the width of both directions and the head "圓形".
  SectionEvaluation EvaluateColumnHinges(float L, float P, std::ostream& report) override;
  // Drift capacities of the direction the evaluation last set up.
  void ComputeDriftCapacities(float Mn, std::ostream& report) override;
  // The six strength operations under the current P (false: no neutral axis
  // balances the forces).
  bool ComputeMnzPositive();
  bool ComputeMnzNegative();
  void ComputeVny();
  bool ComputeMnyPositive();
  bool ComputeMnyNegative();
  void ComputeVnz();
  CircularColumnEvaluation& Evaluation() { return Column; }
  const CircularColumnEvaluation& Evaluation() const { return Column; }

 protected:
  std::vector<HingeSlot> ElasticSlots() const override { return {MzI, MzJ, MyI, MyJ, VzI, VyI}; }
  std::vector<HingeSlot> ShearSlots() const override { return {VzI, VyI}; }
  ColumnHingeEvaluation& LoadedEvaluation() override;
  BeamKind BeamKindOf() const override;

 private:
  void LoadEvaluation();

  CircularColumnEvaluation Column{*this};
};
