/*
 * Holds what the reinforced-concrete sections share: construction, the nine hinge materials, unit
 * scaling, writing, and the parsing of "GUI_Section" words. A derived constructor calls
 * BuildFamily and AttachHingeMaterials, because both the geometry and the hinge data come from the
 * derived class. When a line is read, HingeOwnerTag first picks the tag whose materials the
 * constructor will find, CompleteFromWords then gives the section its real tag, and Register
 * passes ownership to the section registry. Hinge materials are found by name, so the suffix
 * table, the slot numbers and the setter table must share one order.
 */
#include "evaluation/RCSectionFamily.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

#include "model/UnitControlCenter.h"
#include "model/cmUnit.h"
#include "model/kgfUnit.h"
#include "properties/ElasticFlyweight.h"
#include "properties/FractureSecondFlyweight.h"
#include "properties/InteractionSurfaceDB.h"
#include "properties/MaterialFlyweight.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/Rebar.h"
#include "properties/SectionFlyweightFactory.h"
#include "util/NumberText.h"

namespace {

// Placeholder backbone B, C, D, E, B', C', D', E' (x then y of each point).
constexpr std::array<double, 16> kPlaceholderBackbone{
    100, 100, 200, 200, 300, 300, 400, 400, -100, -100, -200, -200, -300, -300, -400, -400};
// The backbone fills values[4] to values[19]; the four values before it are left as they are.
constexpr std::size_t kBackboneStart = 4;

}  // namespace

const std::array<const char*, RCSectionFamily::SlotCount>& RCSectionFamily::HingeSuffixes() {
  static const std::array<const char*, SlotCount> suffixes{"_Mat_Mz_i", "_Mat_Mz_j", "_Mat_My_i",
                                                           "_Mat_My_j", "_Mat_Vy_i", "_Mat_Vy_j",
                                                           "_Mat_Vz_i", "_Mat_Vz_j", "_Mat_P_T"};
  return suffixes;
}

std::string RCSectionFamily::HingeMaterialName(const std::string& tag, HingeSlot slot) {
  // Tag "C1" and slot MzI give "C1_Mat_Mz_i".
  return tag + HingeSuffixes()[slot];
}

RCSectionFamily::RCSectionFamily(std::string tag, const char* type) {
  SetTag(std::move(tag));
  SetType(type);
  RemoveInteractionSurface();
}

// Call this from the derived constructor's body, not from this class's constructor, where the
// virtual BuildOutline and ComputeProperties would not yet reach the derived versions. Properties
// gets its full size before ComputeProperties runs, and DisplayProperties is copied last so that
// both start equal.
void RCSectionFamily::BuildFamily(const std::array<double, 8>& factors) {
  Color = kConstructedColor;
  BuildOutline();
  Properties.assign(SectionProperty::Count, 0.0);
  Factors.assign(factors.begin(), factors.end());
  InitProperties();
  ComputeProperties();
  DisplayProperties = Properties;
}

double RCSectionFamily::PieceTorsion(double length, double thickness) {
  const auto [b, t] = OrderedTorsionSides(length, thickness);
  // Torsion constant of one rectangle, coefficient * b * t^3; flanged shapes add up one such value
  // per piece.
  return TorsionCoefficient(static_cast<float>(b), static_cast<float>(t)) * b * (t * t * t);
}

void RCSectionFamily::AttachHingeMaterials(unsigned fractureSlots, float E, float fy, double nu) {
  MaterialFlyweightFactory* registry = MaterialFlyweightFactory::Instance();
  for (std::size_t k = 0; k < SlotCount; ++k) {
    const HingeSlot slot = static_cast<HingeSlot>(k);
    const std::string name = HingeMaterialName(GetTag(), slot);
    // A material already registered under the name is reused as it stands: its kind is not
    // checked, and E, fy and nu are not applied to it.
    MaterialFlyweight* material = registry->GetMaterial(name);
    if (!material) {
      std::unique_ptr<MaterialFlyweight> created;
      if (fractureSlots & Bit(slot))
        created =
            std::make_unique<FractureSecondFlyweight>(name, E, fy, static_cast<float>(nu), 1.0f);
      else
        created = std::make_unique<ElasticFlyweight>(name, E, nu);
      created->SetUnits(std::make_unique<kgfUnit>(), std::make_unique<cmUnit>());
      // Ownership leaves the unique_ptr only once the registry has accepted the material. If it
      // refuses, the new object is destroyed here and the slot is set to null.
      if (registry->AddMaterial(created.get())) material = created.release();
    }
    SetHingeSlot(slot, material);
  }
}

void RCSectionFamily::SetHingeSlot(HingeSlot slot, MaterialFlyweight* material) {
  using Setter = void (SectionFlyweight::*)(MaterialFlyweight*);
  // Indexed by HingeSlot, so the entries must follow the order of HingeSuffixes.
  static constexpr std::array<Setter, SlotCount> kSetters{
      &SectionFlyweight::SetMaterialMzI, &SectionFlyweight::SetMaterialMzJ,
      &SectionFlyweight::SetMaterialMyI, &SectionFlyweight::SetMaterialMyJ,
      &SectionFlyweight::SetMaterialVyI, &SectionFlyweight::SetMaterialVyJ,
      &SectionFlyweight::SetMaterialVzI, &SectionFlyweight::SetMaterialVzJ,
      &SectionFlyweight::SetMaterialPT};
  if (slot < SlotCount) (this->*kSetters[slot])(material);
}

// ---- states ------------------------------------------------------------------

void RCSectionFamily::SetPlaceholderBackbone(MaterialFlyweight* material) {
  // A null material, or one too short to hold the 16 backbone numbers after the first four, is
  // left untouched.
  if (!material || material->values.size() < kBackboneStart + kPlaceholderBackbone.size()) return;
  for (std::size_t i = 0; i < kPlaceholderBackbone.size(); ++i)
    material->values[kBackboneStart + i] = kPlaceholderBackbone[i];
}

void RCSectionFamily::MakeElastic() {
  Color = kElasticColor;
  const auto slots = GetHingeMaterials();
  for (HingeSlot slot : ElasticSlots()) SetPlaceholderBackbone(slots[slot]);
}

void RCSectionFamily::RemoveShearFailure() {
  // Unlike MakeElastic this resets just the shear slots, so the moment hinges keep their
  // backbones.
  Color = kNoShearFailureColor;
  const auto slots = GetHingeMaterials();
  for (HingeSlot slot : ShearSlots()) SetPlaceholderBackbone(slots[slot]);
}

// ---- units -------------------------------------------------------------------

void RCSectionFamily::ScaleProperties(SectionProperties& properties, double a) {
  // The factor is the new unit's length in old units: going from cm to m it is 100, so an area of
  // 3000 becomes 0.3 and an Iz of 868000 becomes 0.00868. A factor of 0 changes nothing instead of
  // dividing by zero.
  if (a == 0.0) return;
  const double a2 = a * a;
  const double a3 = a2 * a;
  const double a4 = a3 * a;
  // Powers in the order A, Iz, Iy, J, Sz, Sy, Avy, Avz.
  const std::array<double, 8> divisors{a2, a4, a4, a4, a3, a3, a2, a2};
  for (std::size_t k = 0; k < properties.size() && k < divisors.size(); ++k)
    properties[k] /= divisors[k];
}

void RCSectionFamily::ConvertLengthUnit(double factor) { ScaleProperties(Properties, factor); }

void RCSectionFamily::ConvertDisplayLengthUnit(double factor) {
  ScaleProperties(DisplayProperties, factor);
}

bool RCSectionFamily::IsKnownBarSize(const std::string& size) {
  int number = 0;
  float diameter = 0.0f;
  float area = 0.0f;
  // Just the success of the lookup matters; the three outputs are discarded.
  return Rebar::LookUp(size, number, diameter, area);
}

std::vector<std::string> RCSectionFamily::UnknownBarSizes() const {
  std::vector<std::string> unknown;
  for (const auto& bar : Rebars)
    if (!IsKnownBarSize(bar->BarSize)) unknown.push_back(bar->BarSize);
  return unknown;
}

// ---- writing -------------------------------------------------------------------

void RCSectionFamily::Write(std::ostream& os) const {
  // The section line comes first, and the factor and bar lines that follow refer to the section by
  // its tag.
  WriteGUISectionLine(os);
  const std::string& tag = GetTag();
  if (WritesFactorsAndRebars()) {
    WriteFactorLine(os);
    for (const auto& bar : Rebars) {
      os << "GUI_REBAR " << tag << " " << bar->DepthPosition << " " << bar->WidthPosition << " "
         << bar->BarSize << " " << bar->YieldStrength << " " << bar->Area << " " << bar->Diameter
         << " " << bar->Radius << "\n";
    }
  }
  WriteColorAndSolverLines(os);
}

void RCSectionFamily::CopyInto(RCSectionFamily& clone) const {
  clone.Properties = Properties;
  clone.Factors = Factors;
  clone.Rebars.clear();
  // The bars are copied one by one because each section owns its own; sharing them would let a
  // change in the clone reach this section.
  for (const auto& bar : Rebars) clone.Rebars.push_back(std::make_unique<Rebar>(*bar));
  clone.Color = Color;
  // The clone's parent is this section, not this section's own parent. The tag, outline and hinge
  // materials are left as the clone's constructor made them.
  clone.ParentSection = GetTag();
  clone.SetLengthUnit(GetLengthUnit() ? GetLengthUnit()->Clone() : nullptr);
}

// ---- reading -------------------------------------------------------------------

float RCSectionFamily::ConcreteModulus(float strength) {
  // A strength of 225 gives 15000 * 15 = 225000. Zero or negative strength gives 0, which keeps a
  // NaN from the square root out of the materials.
  return strength > 0.0f ? 15000.0f * std::sqrt(strength) : 0.0f;
}

namespace {

// One pointer per thread, so a watch hears just the words read on its own thread. Watches do not
// nest: the destructor sets null, not the earlier listener, and the listener must outlive its
// watch.
thread_local RCSectionFamily::WordWatch::Listener* wordListener = nullptr;

// Whether the text after an optional sign starts with a digit or a point:
// from_chars also takes "inf", "infinity" and "nan", which are no numbers
// of a project file.
bool StartsAsDecimal(const char* first, const char* last) {
  if (first != last && *first == '-') ++first;
  return first != last && ((*first >= '0' && *first <= '9') || *first == '.');
}

}  // namespace

RCSectionFamily::WordWatch::WordWatch(Listener& listener) { wordListener = &listener; }

RCSectionFamily::WordWatch::~WordWatch() { wordListener = nullptr; }

double RCSectionFamily::RealWord(const std::string& word) {
  // The listener hears of every word before it is judged, including those that turn out to be no
  // number.
  if (wordListener) wordListener->Read(word);
  const char* first = word.data();
  const char* last = first + word.size();
  // from_chars takes no plus sign; a leading one is skipped before a number.
  if (first != last && *first == '+') ++first;
  if (!StartsAsDecimal(first, last)) return 0.0;
  double value = 0.0;
  auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
  // Reached by a word such as "." that starts like a decimal but has no digits. Text after a valid
  // number is ignored, so "12abc" gives 12.
  if (ec == std::errc::invalid_argument) return 0.0;
  (void)ptr;
  // Out of range (from_chars then leaves the value), or beyond what a float
  // holds, which would be saved as "inf": 0, as the other readers keep it.
  // A nonzero number too small for a double (a negative exponent), or one a
  // float holds only as 0, is 0 as well, and named as the other readers
  // name it: the fields are kept in single precision.
  const std::size_t e = word.find_first_of("eE");
  // The sign of the exponent tells the two range errors apart: "1e-400" is reported as too small,
  // "1e400" falls through to the next test as too large.
  if (ec == std::errc::result_out_of_range && e != std::string::npos && e + 1 < word.size() && word[e + 1] == '-') {
    if (wordListener) wordListener->TooSmall(word);
    return 0.0;
  }
  // Also catches "1e39", which fits a double but turns infinite as a float.
  if (ec == std::errc::result_out_of_range || !std::isfinite(static_cast<float>(value))) {
    if (wordListener) wordListener->TooLarge(word);
    return 0.0;
  }
  // "1e-50" is a valid double but becomes 0 as a float; a written "0" passes without a report.
  if (value != 0.0 && static_cast<float>(value) == 0.0f) {
    if (wordListener) wordListener->TooSmall(word);
    return 0.0;
  }
  // Held as a saved file keeps it (six significant digits), so that what is
  // computed from it is what the saved file, read again, gives.
  return FileRounded(value);
}

int RCSectionFamily::IntegerWord(const std::string& word) {
  if (wordListener) wordListener->Read(word);
  const char* first = word.data();
  const char* last = first + word.size();
  if (first != last && *first == '+') ++first;
  if (first == last || *first == '+') return 0;
  int value = 0;
  auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec == std::errc::result_out_of_range) {
    if (wordListener) wordListener->TooLarge(word);
    return 0;
  }
  // The integer parse stopped early, for example at the point in "10.0". "10.0" returns 10; "2.5"
  // is reported and gives 2; "3e9" exceeds an int, is reported and gives 3; "12abc" gives 12
  // without a report, because the real number does not reach the end of the word either.
  if (ptr != last && StartsAsDecimal(first, last)) {
    // A real number where an integer is kept: one that is a whole number in
    // the range of an int ("1e1", "10.0") is that number; any other ("2.5",
    // "1e308") is read by its leading digits, as always, and named.
    double real = 0.0;
    auto [end, realError] = std::from_chars(first, last, real, std::chars_format::general);
    if (end == last) {
      if (realError == std::errc() && real == std::trunc(real) &&
          std::fabs(real) <= static_cast<double>(std::numeric_limits<int>::max()))
        return static_cast<int>(real);
      if (wordListener) wordListener->ReadByLeadingDigits(word);
    }
  }
  return ec == std::errc() ? value : 0;
}

bool RCSectionFamily::SameWord(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string RCSectionFamily::LackMessage(int index, const std::string& keyword) {
  return "INDEX = [" + std::to_string(index) + "]:" + keyword + " data is lack!";
}

bool RCSectionFamily::CheckLine(const std::vector<std::string>& words, int index,
                                std::size_t minimumWords, const char* keyword,
                                std::vector<std::string>& messages) {
  // This test must come before words[2] is read, so minimumWords has to be at least 3. A refused
  // tag also returns false but adds no message here.
  if (words.size() < minimumWords) {
    messages.push_back(LackMessage(index, keyword));
    return false;
  }
  return SectionFlyweightFactory::Instance()->IsValidTag(words[2]);
}

std::string RCSectionFamily::HingeOwnerTag(const std::vector<std::string>& words) {
  if (words.size() < 3) return {};
  const std::string& tag = words[2];
  // Words 3 to 11 are the nine hinge material names. A shorter line cannot name them all, so the
  // section's own tag is used.
  if (words.size() < 3 + SlotCount) return tag;
  MaterialFlyweightFactory* materials = MaterialFlyweightFactory::Instance();
  std::string owner;
  for (std::size_t k = 0; k < SlotCount; ++k) {
    const std::string& word = words[3 + k];
    const std::string suffix = HingeSuffixes()[k];
    // All nine words must carry their slot's suffix after one common, non-empty prefix and already
    // be registered; a single miss falls back to the section's tag. A section "C2" whose words
    // read "C1_Mat_Mz_i" and so on thus gives "C1", and its constructor finds those materials
    // instead of creating new ones.
    if (word.size() <= suffix.size() || word.compare(word.size() - suffix.size(), suffix.size(), suffix) != 0)
      return tag;
    const std::string prefix = word.substr(0, word.size() - suffix.size());
    if (k == 0)
      owner = prefix;
    else if (prefix != owner)
      return tag;
    if (!materials->GetMaterial(word)) return tag;
  }
  return owner;
}

std::string RCSectionFamily::FreeHingeOwnerTag(const std::string& tag) {
  MaterialFlyweightFactory* materials = MaterialFlyweightFactory::Instance();
  const auto free = [&](const std::string& owner, bool unusedWillDo) {
    for (std::size_t k = 0; k < SlotCount; ++k) {
      const MaterialFlyweight* material = materials->GetMaterial(HingeMaterialName(owner, static_cast<HingeSlot>(k)));
      if (material && (!unusedWillDo || material->IsInUse())) return false;
    }
    return true;
  };
  // The plain tag will do if each of its nine materials is absent or not in use. Numbered
  // candidates are stricter and need all nine names absent, so with "C1" in use the first try is
  // "C1_1".
  if (free(tag, true)) return tag;
  for (unsigned long n = 1;; ++n) {
    const std::string owner = tag + "_" + std::to_string(n);
    if (free(owner, false)) return owner;
  }
}

void RCSectionFamily::CompleteFromWords(RCSectionFamily& section,
                                        const std::vector<std::string>& words, int parentWord) {
  // The section was constructed under the hinge owner's tag so that the materials could be found;
  // from here on it carries its own.
  if (words.size() > 2 && section.GetTag() != words[2]) section.SetTag(words[2]);
  section.SetLengthUnit(UnitControlCenter::Instance()->GetLengthUnit());
  // Runs once the caller has filled in the fields.
  section.ComputeProperties();
  if (parentWord >= 0 && static_cast<std::size_t>(parentWord) < words.size())
    section.ParentSection = words[parentWord];
  // Word 12, right after the nine hinge names, names the interaction surface.
  if (words.size() > 12)
    section.SetInteractionSurface(InteractionSurfaceDB::Instance()->GetSurface(words[12]));
}

bool RCSectionFamily::Register(std::unique_ptr<RCSectionFamily> section) {
  // FromWords returns null for a line that is too short, which ends here as "nothing added".
  if (!section) return false;
  if (!SectionFlyweightFactory::Instance()->AddSection(section.get())) {
    // Detaches the refused section before the unique_ptr destroys it.
    section->DetachAll();
    return false;
  }
  // The registry now holds the section, so the unique_ptr must let go without deleting it.
  section.release();
  return true;
}
