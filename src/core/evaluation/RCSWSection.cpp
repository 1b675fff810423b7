/*
 * Models an L-shaped column with a wing wall on one side: outline, section properties,
 * "GUI_Section" line and copying. The shape is treated as two rectangles, the column t3 by tw and
 * the wall (t2 - tw) by tf, which do not overlap, so their areas and inertias simply add.
 * wing_direction affects the drawing and the written line but not the properties, because
 * mirroring leaves them unchanged.
 */
#include "evaluation/RCSWSection.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

double Cube(double x) { return x * x * x; }

}  // namespace

RCSWSection::RCSWSection(std::string tag, double t3, double t2, double tf, double tw, double fcp,
                         int wing_direction)
    : RCWingColumnSection(std::move(tag), kKeyword, "單翼", t3, t2, tf, tw, fcp),
      wing_direction(wing_direction) {
  // The same three slots as in ElasticSlots; keep both lists in step, since the placeholder
  // backbone needs a material with at least 20 values.
  BuildColumnFamily(Bit(MzI) | Bit(MzJ) | Bit(VyI));
}

void RCSWSection::BuildOutline() {
  ClearOutline();
  const double a = t2 / 2;
  const double b = t3 / 2;
  // Corners as (width, depth), each edge one segment.
  if (wing_direction == 1)
    AppendPolygon({{a, b}, {a, -b}, {a - tw, -b}, {a - tw, b - tf}, {-a, b - tf}, {-a, b}});
  else
    AppendPolygon({{a, b}, {a, b - tf}, {tw - a, b - tf}, {tw - a, -b}, {-a, -b}, {-a, b}});
}

void RCSWSection::ComputeProperties() {
  const double wall = t2 - tw;  // wall length
  const double A = t3 * tw + wall * tf;
  const double J = PieceTorsion(t3, tw) + PieceTorsion(wall, tf);
  // Centroid from the column face opposite the wall face, and from the
  // column's outer side.
  const double yBar = Quotient(t3 * tw * t3 / 2 + wall * tf * (t3 - tf / 2), A);
  const double zBar = Quotient(t3 * tw * tw / 2 + wall * tf * (t2 + tw) / 2, A);
  // Each rectangle adds its own inertia plus area times squared distance to the centroid: 540000 +
  // 115200 + 40000 + 172800 = 868000 for the sizes above.
  const double Iz = tw * Cube(t3) / 12 + tw * t3 * (t3 / 2 - yBar) * (t3 / 2 - yBar) +
                    wall * Cube(tf) / 12 + wall * tf * (t3 - tf / 2 - yBar) * (t3 - tf / 2 - yBar);
  const double Iy = t3 * Cube(tw) / 12 + t3 * tw * (tw / 2 - zBar) * (tw / 2 - zBar) +
                    tf * Cube(wall) / 12 +
                    tf * wall * ((t2 + tw) / 2 - zBar) * ((t2 + tw) / 2 - zBar);
  const double Sz = Quotient(Iz, std::max(yBar, t3 - yBar));
  const double Sy = Quotient(Iy, std::max(zBar, t2 - zBar));
  // Each shear area runs to the middle of the other piece's thickness: (60 - 10) * 30 = 1500 here.
  const double Avy = (t3 - tf / 2) * tw;
  const double Avz = (t2 - tw / 2) * tf;
  Properties = {A, Iz, Iy, J, Sz, Sy, Avy, Avz};
  A_g = static_cast<float>(A);
  I_g = static_cast<float>(Iz);
}

void RCSWSection::WriteGUISectionLine(std::ostream& os) const {
  WriteLineHead(os);
  os << t3 << " " << t2 << " " << tf << " " << tw << " ";
  WriteColumnFields(os);
  os << wing_direction << " " << ParentSection << "\n";
}

std::unique_ptr<SectionFlyweight> RCSWSection::Clone(const std::string& tag) const {
  auto clone = std::make_unique<RCSWSection>(tag, t3, t2, tf, tw, fcp, wing_direction);
  CopyInto(*clone);
  CopyColumnFields(*clone);
  return clone;
}

bool RCSWSection::IsKeyword(const std::string& word) { return SameWord(word, kKeyword); }

std::unique_ptr<RCSWSection> RCSWSection::FromWords(const std::vector<std::string>& words) {
  if (words.size() < kMinimumWords) return nullptr;
  // Word 25 can be read without a further check because kMinimumWords is 26. A word that is no
  // number gives direction 0.
  auto section = std::make_unique<RCSWSection>(HingeOwnerTag(words), RealWord(words[13]), RealWord(words[14]),
                                               RealWord(words[15]), RealWord(words[16]),
                                               RealWord(words[17]), IntegerWord(words[25]));
  section->ReadColumnFields(words, 17);
  CompleteFromWords(*section, words, words.size() == kWords ? 26 : -1);
  return section;
}

bool RCSWSection::ReadGUISectionLine(const std::vector<std::string>& words, int index,
                                     std::vector<std::string>& messages) {
  if (!CheckLine(words, index, kMinimumWords, kKeyword, messages)) return false;
  return Register(FromWords(words));
}
