/*
 * Builds the T-shaped column, computes its section properties from closed formulas, and writes and
 * reads its project-file line. Reading runs from CheckLine through FromWords to Register. The
 * order in which the dimensions are written must match the word positions FromWords takes them
 * from.
 */
#include "evaluation/RCTeeSection.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

double Cube(double x) { return x * x * x; }

}  // namespace

RCTeeSection::RCTeeSection(std::string tag, double t3, double t2, double tf, double tw, double fcp)
    : RCWingColumnSection(std::move(tag), kKeyword, "雙翼T型", t3, t2, tf, tw, fcp) {
  // Called in this constructor's body because virtual calls made in a base constructor would not
  // reach this class's overrides. The slots are the ones ElasticSlots returns.
  BuildColumnFamily(Bit(MzI) | Bit(MzJ) | Bit(VyI));
}

void RCTeeSection::BuildOutline() {
  ClearOutline();
  // The origin is at mid-width and mid-depth, not at the centroid: t3 = 60, t2 = 100, tf = 20, tw
  // = 40 puts the wall's lower edge at depth 30 - 20 = 10.
  const double a = t2 / 2;
  const double b = t3 / 2;
  const double c = tw / 2;
  // Corners as (width, depth), each edge one segment.
  AppendPolygon(
      {{a, b}, {a, b - tf}, {c, b - tf}, {c, -b}, {-c, -b}, {-c, b - tf}, {-a, b - tf}, {-a, b}});
}

void RCTeeSection::ComputeProperties() {
  const double stem = t3 - tf;  // column below the wall band
  const double A = t2 * t3 - (t2 - tw) * stem;
  // Centroid from the column's end face.
  const double yBar = Quotient(t2 * tf * (t3 - tf / 2) + tw * stem * stem / 2, A);
  // Rectangles measured from the centroidal axis, with the missing areas beside the column
  // subtracted. For t3 = 60, t2 = 100, tf = 20, tw = 40: A = 3600 and yBar = 132000 / 3600 =
  // 36.67.
  const double Iz = (tw * Cube(yBar) + t2 * Cube(t3 - yBar) - (t2 - tw) * Cube(t3 - yBar - tf)) / 3;
  const double Iy = tf * Cube(t2) / 12 + stem * Cube(tw) / 12;
  const double J = PieceTorsion(t2, tf) + PieceTorsion(stem, tw);
  // The farther face governs, giving the smaller of the two moduli.
  const double Sz = Quotient(Iz, std::max(yBar, t3 - yBar));
  const double Sy = Quotient(Iy, t2 / 2);
  const double Avy = t3 * tw;
  const double Avz = 5.0 / 6.0 * t2 * tf;
  Properties = {A, Iz, Iy, J, Sz, Sy, Avy, Avz};
  A_g = static_cast<float>(A);
  I_g = static_cast<float>(Iz);
}

void RCTeeSection::WriteGUISectionLine(std::ostream& os) const {
  WriteLineHead(os);
  os << t3 << " " << t2 << " " << tf << " " << tw << " ";
  WriteColumnFields(os);
  os << ParentSection << "\n";
}

std::unique_ptr<SectionFlyweight> RCTeeSection::Clone(const std::string& tag) const {
  auto clone = std::make_unique<RCTeeSection>(tag, t3, t2, tf, tw, fcp);
  CopyInto(*clone);
  CopyColumnFields(*clone);
  return clone;
}

BeamKind RCTeeSection::BeamKindOf() const {
  BeamKind kind = RCWingColumnSection::BeamKindOf();
  kind.negativeScaleLine = true;
  return kind;
}

bool RCTeeSection::IsKeyword(const std::string& word) { return SameWord(word, kKeyword); }

std::unique_ptr<RCTeeSection> RCTeeSection::FromWords(const std::vector<std::string>& words) {
  if (words.size() < kMinimumWords) return nullptr;
  // The constructor gets the hinge owner's tag so that it links the materials the line names;
  // CompleteFromWords sets the section's own tag and recomputes the properties afterwards.
  auto section =
      std::make_unique<RCTeeSection>(HingeOwnerTag(words), RealWord(words[13]), RealWord(words[14]),
                                     RealWord(words[15]), RealWord(words[16]), RealWord(words[17]));
  section->ReadColumnFields(words, 17);
  // Just a line of exactly 26 words carries a parent name, at index 25.
  CompleteFromWords(*section, words, words.size() == kWords ? 25 : -1);
  return section;
}

bool RCTeeSection::ReadGUISectionLine(const std::vector<std::string>& words, int index,
                                      std::vector<std::string>& messages) {
  if (!CheckLine(words, index, kMinimumWords, kKeyword, messages)) return false;
  return Register(FromWords(words));
}
