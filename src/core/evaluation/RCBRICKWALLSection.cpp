/*
 * Represents a brick infill wall as a section whose area is that of a square strut, and reads,
 * writes and clones its section line. The constructor builds the outline data and hinge materials,
 * and FromWords goes through it before completing the section from the remaining words. The
 * evaluation itself is handed to the strut object the section owns. The outline depth is kept
 * apart from the strut area, so changing one does not change the other.
 */
#include "evaluation/RCBRICKWALLSection.h"

#include <cmath>
#include <utility>

namespace {

constexpr std::array<double, 8> kBrickFactors{1, 1, 1, 1, 1, 1, 1, 1};
// Poisson's ratio of the hinge materials the wall creates.
constexpr double kBrickNu = 0.15;

}  // namespace

RCBRICKWALLSection::RCBRICKWALLSection(std::string tag, float thick, float f_mc, float f_bc,
                                       float SIGMA_N, int bond, int confinement, float Wb_offset,
                                       float Hb_offset)
    : RCSectionFamily(std::move(tag), kKeyword),
      thick(thick),
      f_mc(f_mc),
      f_bc(f_bc),
      SIGMA_N(SIGMA_N),
      bond(bond),
      confinement(confinement),
      Wb_offset(Wb_offset),
      Hb_offset(Hb_offset) {
  BuildFamily(kBrickFactors);
  const float E = ConcreteModulus(f_mc);
  // Only the P-T slot is flagged, which sets it apart from the other eight when the materials are
  // created.
  AttachHingeMaterials(Bit(PT), E, f_mc, kBrickNu);
}

void RCBRICKWALLSection::BuildOutline() {
  ClearOutline();
  const float a = thick * 0.5f;
  const float b = H_b * 0.5f;
  // Corners as (width, depth), each edge one segment.
  AppendPolygon({{a, b}, {a, -b}, {-a, -b}, {-a, b}});
}

void RCBRICKWALLSection::ComputeProperties() {
  // The list only grows here, so values already stored for the other properties survive; new
  // entries start at 0.
  if (Properties.size() < SectionProperty::Count) Properties.resize(SectionProperty::Count, 0.0);
  Properties[SectionProperty::A] = static_cast<double>(thick) * static_cast<double>(thick);
}

void RCBRICKWALLSection::SetOutlineDepth(float depth) {
  H_b = depth;
  BuildOutline();
}

// The order must match the word positions FromWords reads: thick is word 13 and the parent name
// word 21.
void RCBRICKWALLSection::WriteGUISectionLine(std::ostream& os) const {
  WriteLineHead(os);
  os << thick << " " << f_mc << " " << f_bc << " " << SIGMA_N << " " << bond << " " << confinement
     << " " << Wb_offset << " " << Hb_offset << " " << ParentSection << "\n";
}

std::unique_ptr<SectionFlyweight> RCBRICKWALLSection::Clone(const std::string& tag) const {
  // Constructing anew, rather than copying the object, ties the clone's strut evaluation to the
  // clone and not to this section.
  auto clone = std::make_unique<RCBRICKWALLSection>(tag, thick, f_mc, f_bc, SIGMA_N, bond,
                                                    confinement, Wb_offset, Hb_offset);
  CopyInto(*clone);
  return clone;
}

SectionEvaluation RCBRICKWALLSection::EvaluateBrickWallHinges(float width, float height,
                                                            std::ostream& report) {
  return Strut.EvaluateBrickWallHinges(width, height, report);
}

bool RCBRICKWALLSection::IsKeyword(const std::string& word) { return SameWord(word, kKeyword); }

std::unique_ptr<RCBRICKWALLSection> RCBRICKWALLSection::FromWords(
    const std::vector<std::string>& words) {
  // The highest word read without a further condition is 18, so 19 words are the least that can be
  // indexed.
  if (words.size() < kMinimumWords) return nullptr;
  auto real = [&words](int k) { return static_cast<float>(RealWord(words[k])); };
  const bool full = words.size() == kWords;
  auto section = std::make_unique<RCBRICKWALLSection>(
      HingeOwnerTag(words), real(13), real(14), real(15), real(16), IntegerWord(words[17]),
      IntegerWord(words[18]), full ? real(19) : 0.0f, full ? real(20) : 0.0f);
  int parentWord = -1;
  if (full) parentWord = 21;
  // With 20 words, word 19 is a name and not an offset, which is why the offsets are read only
  // from a full line.
  if (words.size() == 20) parentWord = 19;
  CompleteFromWords(*section, words, parentWord);
  return section;
}

bool RCBRICKWALLSection::ReadGUISectionLine(const std::vector<std::string>& words, int index,
                                            std::vector<std::string>& messages) {
  // The line has to pass this check first, since FromWords gives no section for a short one and
  // Register would be handed null.
  if (!CheckLine(words, index, kMinimumWords, kKeyword, messages)) return false;
  return Register(FromWords(words));
}
