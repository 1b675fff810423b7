/*
 * Provides the circular column section: its closed-form properties, its section line, and the
 * calls into its column evaluation. The diameter serves as both depth and width wherever the
 * shared column code asks for two sizes. Each evaluation call first copies the section's current
 * fields into the evaluation object, so edits made to the section in between take effect.
 */
#include "evaluation/RCCIRCLESection.h"

#include <cmath>
#include <utility>

namespace {

// The pi of the closed-form circle properties.
constexpr double kPi = 3.141592654;

}  // namespace

RCCIRCLESection::RCCIRCLESection(std::string tag, double t3, double fcp)
    : RCColumnSection(std::move(tag), kKeyword, fcp), t3(t3) {
  BuildColumnFamily(Bit(MzI) | Bit(MzJ) | Bit(MyI) | Bit(MyJ) | Bit(VyI) | Bit(VzI));
}

void RCCIRCLESection::BuildOutline() {
  ClearOutline();
  AppendCircle(0.5 * t3);
}

// For t3 = 50, r is 25 and r4 is 390625, which gives A = 1963.5, Iz = 306796, J twice that, and S
// = 12272. Both axes get the same values because the shape is symmetric.
void RCCIRCLESection::ComputeProperties() {
  const double r = 0.5 * t3;
  const double r4 = r * r * r * r;
  const double A = t3 * t3 * kPi * 0.25;
  const double Iz = r4 * kPi * 0.25;
  const double J = r4 * kPi * 0.5;
  const double S = Quotient(Iz, r);
  const double Av = 2.8274333886 * r * r;
  Properties = {A, Iz, Iz, J, S, S, Av, Av};
  // These single-precision copies are what LoadEvaluation hands over, so after a change of t3 the
  // properties must be recomputed before a strength is asked for.
  A_g = static_cast<float>(Properties[SectionProperty::A]);
  I_g = static_cast<float>(Properties[SectionProperty::Iz]);
}

void RCCIRCLESection::WriteGUISectionLine(std::ostream& os) const {
  WriteLineHead(os);
  os << t3 << " ";
  WriteColumnFields(os);
  os << ParentSection << "\n";
}

std::unique_ptr<SectionFlyweight> RCCIRCLESection::Clone(const std::string& tag) const {
  // The constructor needs only diameter and concrete strength; the bar and hoop fields follow
  // through CopyColumnFields.
  auto clone = std::make_unique<RCCIRCLESection>(tag, t3, fcp);
  CopyInto(*clone);
  CopyColumnFields(*clone);
  return clone;
}

bool RCCIRCLESection::IsKeyword(const std::string& word) { return SameWord(word, kKeyword); }

std::unique_ptr<RCCIRCLESection> RCCIRCLESection::FromWords(const std::vector<std::string>& words) {
  if (words.size() < kMinimumWords) return nullptr;
  auto section =
      std::make_unique<RCCIRCLESection>(HingeOwnerTag(words), RealWord(words[13]), RealWord(words[14]));
  // Starts at word 14 again, although the constructor already took it, because the eight fields
  // are read as one run ending at word 21. That is why 22 words are the minimum.
  section->ReadColumnFields(words, 14);
  // The parent name is word 22 and is looked for only when the line has exactly 23 words; -1
  // stands for no parent.
  CompleteFromWords(*section, words, words.size() == kWords ? 22 : -1);
  return section;
}

bool RCCIRCLESection::ReadGUISectionLine(const std::vector<std::string>& words, int index,
                                         std::vector<std::string>& messages) {
  if (!CheckLine(words, index, kMinimumWords, kKeyword, messages)) return false;
  return Register(FromWords(words));
}

// ---- column hinge evaluation ------------------------------------------------------

ColumnHingeEvaluation& RCCIRCLESection::LoadedEvaluation() {
  LoadEvaluation();
  return Column;
}

BeamKind RCCIRCLESection::BeamKindOf() const {
  return {"圓形", static_cast<float>(t3), static_cast<float>(t3), 1.05, false};
}

// The class name is needed because this function without parameters hides the inherited one of the
// same name.
void RCCIRCLESection::LoadEvaluation() { RCColumnSection::LoadEvaluation(Column, t3, t3); }

SectionEvaluation RCCIRCLESection::EvaluateColumnHinges(float length, float axialLoad,
                                                        std::ostream& report) {
  return EvaluateColumn(Column, t3, t3, length, axialLoad, report);
}

void RCCIRCLESection::ComputeDriftCapacities(float Mn, std::ostream& report) {
  DriftCapacities(Column, t3, t3, Mn, report);
}

// This and the other single-strength calls load the evaluation but do not copy its values back, so
// what they compute is read from Evaluation().
bool RCCIRCLESection::ComputeMnzPositive() {
  LoadEvaluation();
  return Column.ComputeMnzPositive();
}

bool RCCIRCLESection::ComputeMnzNegative() {
  LoadEvaluation();
  return Column.ComputeMnzNegative();
}

void RCCIRCLESection::ComputeVny() {
  LoadEvaluation();
  Column.ComputeVny();
}

bool RCCIRCLESection::ComputeMnyPositive() {
  LoadEvaluation();
  return Column.ComputeMnyPositive();
}

bool RCCIRCLESection::ComputeMnyNegative() {
  LoadEvaluation();
  return Column.ComputeMnyNegative();
}

void RCCIRCLESection::ComputeVnz() {
  LoadEvaluation();
  Column.ComputeVnz();
}
