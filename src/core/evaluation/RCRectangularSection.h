#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "evaluation/RCColumnSection.h"
#include "evaluation/RectangularColumnEvaluation.h"

// Rectangular reinforced-concrete column or beam section: depth t3, width
// t2 and the reinforcement data of the section dialog's page or of its
// "GUI_Section" line. Lengths in cm, stresses in kgf/cm^2, forces in kgf.
// Its hinge materials Mz, My (both ends), Vy-i and Vz-i are Fracture02.
class RCRectangularSection : public RCColumnSection {
 public:
  static constexpr const char* kKeyword = "RC_RECTANGULAR_SECTION";
  // The older spelling of the keyword that the reader also accepts.
  static constexpr const char* kOtherKeyword = "RC_RectangularSection";
  // Words of a written "GUI_Section" line, and the fewest the reader takes.
  static constexpr std::size_t kWords = 24;
  static constexpr std::size_t kMinimumWords = 23;

  RCRectangularSection(std::string tag, double t3, double t2, double fcp);
  ~RCRectangularSection() override = default;

  void BuildOutline() override;
  void ComputeProperties() override;
  void WriteGUISectionLine(std::ostream& os) const override;
  std::unique_ptr<SectionFlyweight> Clone(const std::string& tag) const override;

  // Whether word 1 of a "GUI_Section" line names this kind.
  static bool IsKeyword(const std::string& word);
  // The section of a tokenised "GUI_Section" line of this kind, built as
  // the reader builds it (unit, fields, properties, parent, surface) but not
  // registered; none when the line has fewer than kMinimumWords words.
  static std::unique_ptr<RCRectangularSection> FromWords(const std::vector<std::string>& words);
  // Builds and registers the section of one tokenised "GUI_Section" line of
  // this kind; `index` is the line's index in the reader's table. A line
  // with too few words adds its message to `messages` and builds nothing; a
  // tag the registry refuses builds nothing. True when a section was added.
  static bool ReadGUISectionLine(const std::vector<std::string>& words, int index,
                                 std::vector<std::string>& messages);

  double t3;               // depth
  double t2;               // width

  // ---- column hinge evaluation ---------------------------------------------
  // Evaluates the section as a column of length L (cm) under the axial load
  // P (kgf, compression positive): strengths, drift capacities and hinge
  // backbones about both axes, written step by step to `report` and into
  // the nine hinge materials; the section turns yellow. Inputs that would
  // divide by zero, and a load no neutral axis can balance, are told to the
  // user and change no material, no colour and not E_c; the result is then
  // Failed. The fields P, L, E_c, E_s, I_g and A_g follow the
  // evaluation; its other working values and results are in Evaluation().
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
  RectangularColumnEvaluation& Evaluation() { return Column; }
  const RectangularColumnEvaluation& Evaluation() const { return Column; }

 protected:
  std::vector<HingeSlot> ElasticSlots() const override { return {MzI, MzJ, MyI, MyJ, VzI, VyI}; }
  std::vector<HingeSlot> ShearSlots() const override { return {VzI, VyI}; }
  ColumnHingeEvaluation& LoadedEvaluation() override;
  BeamKind BeamKindOf() const override;

 private:
  // Hands the section's data to the evaluation.
  void LoadEvaluation();

  RectangularColumnEvaluation Column{*this};
};
