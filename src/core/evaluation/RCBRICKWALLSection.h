#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "evaluation/BrickWallEvaluation.h"
#include "evaluation/RCSectionFamily.h"

// Brick infill wall carried as a diagonal strut on truss braces: its only
// property is the area of a square strut, thick x thick; its behaviour lives
// in the Fracture02 hinge material P-T (the other eight are Elastic). New
// hinge materials take E = 15000 sqrt(f_mc) and Poisson's ratio 0.15. It
// writes no factor line and no bar lines.
class RCBRICKWALLSection : public RCSectionFamily {
 public:
  static constexpr const char* kKeyword = "RC_BRICKWALL_SECTION";
  static constexpr std::size_t kWords = 22;
  static constexpr std::size_t kMinimumWords = 19;

  // Bond and confinement codes outside their ranges (1 to 4, 2 to 5) are
  // kept and written back; the evaluation refuses them.
  RCBRICKWALLSection(std::string tag, float thick, float f_mc, float f_bc, float SIGMA_N, int bond,
                     int confinement, float Wb_offset, float Hb_offset);
  ~RCBRICKWALLSection() override = default;

  // A rectangle H_b deep and thick wide.
  void BuildOutline() override;
  // A = thick^2; the other seven properties keep their values.
  void ComputeProperties() override;
  void WriteGUISectionLine(std::ostream& os) const override;
  // W_b and H_b are not carried over: the clone's are 100.
  std::unique_ptr<SectionFlyweight> Clone(const std::string& tag) const override;
  // H_b := depth, then the outline is built again.
  void SetOutlineDepth(float depth) override;
  // The brick wall has no shear failure to remove: nothing changes.
  void RemoveShearFailure() override {}

  static bool IsKeyword(const std::string& word);
  // The section of a tokenised "GUI_Section" line of this kind, built as
  // the reader builds it (unit, fields, properties, parent, surface) but not
  // registered; none when the line has fewer than kMinimumWords words.
  static std::unique_ptr<RCBRICKWALLSection> FromWords(const std::vector<std::string>& words);
  // As RCRectangularSection::ReadGUISectionLine, for this kind's line: a
  // line of exactly 22 words gives the offsets and the parent name, one of
  // 20 words the parent name (word 19) and offsets 0, any other count
  // offsets 0 and no parent.
  static bool ReadGUISectionLine(const std::vector<std::string>& words, int index,
                                 std::vector<std::string>& messages);

  float thick;         // wall thickness
  float f_mc;          // compressive strength of the mortar
  float f_bc;          // compressive strength of the bricks
  float SIGMA_N;       // vertical compressive stress on the wall
  int bond;            // bond pattern 1 to 4
  int confinement;     // confinement kind 2 to 5
  float Wb_offset;     // deducted from the panel width
  float Hb_offset;     // deducted from the panel height
  float W_b = 100.0f;  // net width of the wall
  float H_b = 100.0f;  // net height of the wall; depth of the outline

  // Evaluates the wall as a diagonal strut in a frame panel `width` x
  // `height` (cm, before the offsets): W_b and H_b, the P-T hinge
  // material, the area (the strut's square) and the colour yellow, with
  // the step-by-step report. The outline keeps its depth. Refused codes and
  // sizes and failed steps are told to the user and change none of these
  // (Failed).
  SectionEvaluation EvaluateBrickWallHinges(float width, float height,
                                            std::ostream& report) override;
  BrickWallEvaluation& Evaluation() { return Strut; }
  const BrickWallEvaluation& Evaluation() const { return Strut; }

 protected:
  std::vector<HingeSlot> ElasticSlots() const override { return {PT}; }
  std::vector<HingeSlot> ShearSlots() const override { return {}; }
  bool WritesFactorsAndRebars() const override { return false; }

 private:
  BrickWallEvaluation Strut{*this};
};
