/*
 * Turns a t3 by t2 reinforced-concrete rectangle into its outline, section properties and
 * "GUI_Section" line, and hands hinge work to the embedded Column object. Reading a line goes
 * through CheckLine, FromWords and Register in that order, and WriteGUISectionLine must keep the
 * word positions that FromWords expects. Each of the six strength operations reloads Column from
 * the section before it computes, so none depends on an earlier call having done so.
 */
#include "evaluation/RCRectangularSection.h"

#include <cmath>
#include <utility>

#include "properties/RectSectionFlyweight.h"

RCRectangularSection::RCRectangularSection(std::string tag, double t3, double t2, double fcp)
    : RCColumnSection(std::move(tag), kKeyword, fcp), t3(t3), t2(t2) {
  // These six slots are the same six that ElasticSlots returns. The two lists must stay in step,
  // because SetPlaceholderBackbone skips a material with fewer than 20 values.
  BuildColumnFamily(Bit(MzI) | Bit(MzJ) | Bit(MyI) | Bit(MyJ) | Bit(VyI) | Bit(VzI));
}

void RCRectangularSection::BuildOutline() {
  ClearOutline();
  // Half sizes put the origin at the centre: t3 = 60 and t2 = 40 give b = 30 and a = 20.
  const float b = static_cast<float>(0.5 * t3);
  const float a = static_cast<float>(0.5 * t2);
  // Corners as (width, depth); each edge becomes one segment.
  AppendPolygon({{a, b}, {a, -b}, {-a, -b}, {-a, b}});
}

void RCRectangularSection::ComputeProperties() {
  Properties = RectSectionFlyweight::RectangleProperties(t3, t2);
  // Single-precision copies of A and Iz; they go stale if t3 or t2 changes without another call
  // here.
  A_g = static_cast<float>(Properties[SectionProperty::A]);
  I_g = static_cast<float>(Properties[SectionProperty::Iz]);
}

void RCRectangularSection::WriteGUISectionLine(std::ostream& os) const {
  WriteLineHead(os);
  // t3 and t2 become words 13 and 14, followed by the column fields from word 15 and the parent as
  // word 23.
  os << t3 << " " << t2 << " ";
  WriteColumnFields(os);
  os << ParentSection << "\n";
}

std::unique_ptr<SectionFlyweight> RCRectangularSection::Clone(const std::string& tag) const {
  auto clone = std::make_unique<RCRectangularSection>(tag, t3, t2, fcp);
  CopyInto(*clone);
  CopyColumnFields(*clone);
  return clone;
}

bool RCRectangularSection::IsKeyword(const std::string& word) {
  return SameWord(word, kKeyword) || SameWord(word, kOtherKeyword);
}

std::unique_ptr<RCRectangularSection> RCRectangularSection::FromWords(
    const std::vector<std::string>& words) {
  if (words.size() < kMinimumWords) return nullptr;
  auto section = std::make_unique<RCRectangularSection>(HingeOwnerTag(words), RealWord(words[13]),
                                                        RealWord(words[14]), RealWord(words[15]));
  section->ReadColumnFields(words, 15);
  // Just a line of exactly 24 words has its parent read, from word 23; for 23 words, or more than
  // 24, the -1 leaves ParentSection alone.
  CompleteFromWords(*section, words, words.size() == kWords ? 23 : -1);
  return section;
}

bool RCRectangularSection::ReadGUISectionLine(const std::vector<std::string>& words, int index,
                                              std::vector<std::string>& messages) {
  if (!CheckLine(words, index, kMinimumWords, kKeyword, messages)) return false;
  return Register(FromWords(words));
}

// ---- column hinge evaluation ------------------------------------------------------

ColumnHingeEvaluation& RCRectangularSection::LoadedEvaluation() {
  LoadEvaluation();
  return Column;
}

BeamKind RCRectangularSection::BeamKindOf() const {
  return {"矩形", static_cast<float>(t3), static_cast<float>(t2), 1.05, false};
}

void RCRectangularSection::LoadEvaluation() { RCColumnSection::LoadEvaluation(Column, t3, t2); }

SectionEvaluation RCRectangularSection::EvaluateColumnHinges(float length, float axialLoad,
                                                             std::ostream& report) {
  return EvaluateColumn(Column, t3, t2, length, axialLoad, report);
}

void RCRectangularSection::ComputeDriftCapacities(float Mn, std::ostream& report) {
  DriftCapacities(Column, t3, t2, Mn, report);
}

bool RCRectangularSection::ComputeMnzPositive() {
  LoadEvaluation();
  return Column.ComputeMnzPositive();
}

bool RCRectangularSection::ComputeMnzNegative() {
  LoadEvaluation();
  return Column.ComputeMnzNegative();
}

void RCRectangularSection::ComputeVny() {
  LoadEvaluation();
  Column.ComputeVny();
}

bool RCRectangularSection::ComputeMnyPositive() {
  LoadEvaluation();
  return Column.ComputeMnyPositive();
}

bool RCRectangularSection::ComputeMnyNegative() {
  LoadEvaluation();
  return Column.ComputeMnyNegative();
}

void RCRectangularSection::ComputeVnz() {
  LoadEvaluation();
  Column.ComputeVnz();
}
