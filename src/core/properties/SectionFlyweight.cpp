/*
 * Holds what the section kinds share: links to materials and an interaction surface, the users of
 * the section, the build sequence, and the writing of records. A kind's constructor sets its
 * dimensions and calls BuildShape, which runs the kind's own outline and property methods. Links
 * go through LinkMaterial and SetInteractionSurface, which keep the registration on the other side
 * in step with the pointer. A slot without a material can keep a word instead, and the writers put
 * that word back into the records.
 */
#include "properties/SectionFlyweight.h"

#include <algorithm>
#include <functional>

#include <cmath>
#include <sstream>
#include <utility>

#include "model/LineElement.h"
#include "properties/InteractionSurface.h"
#include "properties/MaterialFlyweight.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/Rebar.h"
#include "properties/SectionFlyweightFactory.h"
#include "util/UserPort.h"

namespace {

// Pi in single precision as the bar formulas take it.
constexpr float kBarPi = 3.1415925f;
constexpr float kInch = 2.54f;

// Side (cm) of the square bars 9 to 18; 0 for other numbers.
float SquareBarSide(int n) {
  switch (n) {
    case 9:
      return 2.54f;
    case 10:
      return 2.8575f;
    case 11:
      return 3.175f;
    case 14:
      return 3.81f;
    case 18:
      return 5.08f;
    default:
      return 0.0f;
  }
}

}  // namespace

// Factors of 1 make the solver line carry the computed properties unchanged until someone sets
// others.
SectionFlyweight::SectionFlyweight()
    : Factors(SectionProperty::Count, 1.0),
      ParentSection("GUI_PARENT_SECTION_NONE"),
      MaterialRegistry(MaterialFlyweightFactory::Instance()) {}

SectionFlyweight::~SectionFlyweight() {
  // Release every registration this section holds, so that no material or
  // surface outlives it with a stale user. Deleting callers detach first;
  // this only matters for sections destroyed with their links in place.
  RemoveMaterial();
  RemoveInteractionSurface();
  for (MaterialFlyweight** slot :
       {&MaterialMzI, &MaterialMzJ, &MaterialMyI, &MaterialMyJ, &MaterialVyI, &MaterialVyJ,
        &MaterialVzI, &MaterialVzJ, &MaterialPT})
    LinkMaterial(*slot, nullptr);
}

// ---- users -------------------------------------------------------------------

void SectionFlyweight::AttachLineElement(LineElement* element) { LineElements.Add(element); }

void SectionFlyweight::DetachLineElement(LineElement* element) { LineElements.Remove(element); }

void SectionFlyweight::DetachLineElements(const std::vector<const LineElement*>& sorted) {
  // The list must be ordered by std::less on the pointers, as the binary search uses that order;
  // in an unsorted list elements would be missed and stay attached.
  LineElements.RemoveIf([&sorted](const LineElement* e) {
    return std::binary_search(sorted.begin(), sorted.end(), e, std::less<const LineElement*>());
  });
}

void SectionFlyweight::AttachDamperProperties(VelocityDepProperties* properties) {
  DamperProperties.Add(properties);
}

void SectionFlyweight::DetachDamperProperties(VelocityDepProperties* properties) {
  DamperProperties.Remove(properties);
}

// ---- materials and surface ---------------------------------------------------

void SectionFlyweight::LinkMaterial(MaterialFlyweight*& slot, MaterialFlyweight* material) {
  // Detaching comes first so that linking the material already in the slot ends with a
  // registration; the other order would detach what was just attached.
  if (slot) slot->DetachSection(this);
  slot = material;
  if (slot) slot->AttachSection(this);
  // Remembered for a null material too, since KeepWordOfEmptySlot relies on it to know which slot
  // was just left empty.
  LastLinkedSlot = &slot;
  // Any new link, even to null, drops the slot's kept word, so an old word does not come back when
  // the slot is emptied later.
  if (!KeptMaterialWords.empty())
    std::erase_if(KeptMaterialWords, [&slot](const auto& kept) { return kept.first == &slot; });
}

void SectionFlyweight::KeepWordOfEmptySlot(std::string word) {
  // Belongs directly after the setter that left the slot empty. After SetMaterialMzI(nullptr),
  // keeping "M1" makes MaterialWord(MaterialMzI) answer "M1"; had the setter linked a material,
  // the word would be dropped here.
  if (!LastLinkedSlot || *LastLinkedSlot || word.empty()) return;
  KeptMaterialWords.emplace_back(LastLinkedSlot, std::move(word));
}

// The slot is identified by its address, so callers must pass the member itself; a copy of the
// pointer would match no kept word. The static empty string gives the returned reference something
// lasting to refer to.
const std::string& SectionFlyweight::KeptWord(MaterialFlyweight* const& slot) const {
  static const std::string none;
  if (slot) return none;
  for (const auto& [kept, word] : KeptMaterialWords)
    if (kept == &slot) return word;
  return none;
}

std::string SectionFlyweight::MaterialWord(MaterialFlyweight* const& slot) const {
  if (slot) return slot->GetTag();
  const std::string& kept = KeptWord(slot);
  return kept.empty() ? std::string("0") : kept;
}

std::string SectionFlyweight::AxialMaterialWord() const {
  // A linked material, PT before the general one, wins over any kept word; kept words follow in
  // the same order. Unlike MaterialWord, the result is empty rather than "0" when there is
  // neither.
  if (const MaterialFlyweight* material = GetAxialMaterial()) return material->GetTag();
  const std::string& pt = KeptWord(MaterialPT);
  return pt.empty() ? KeptWord(Material) : pt;
}

void SectionFlyweight::SetMaterial(MaterialFlyweight* material) {
  LinkMaterial(Material, material);
}
void SectionFlyweight::RemoveMaterial() { LinkMaterial(Material, nullptr); }

void SectionFlyweight::SetInteractionSurface(InteractionSurface* surface) {
  // Clearing the word here means KeepSurfaceWord has to be called after this method, not before
  // it.
  KeptSurfaceWord.clear();
  if (Surface) Surface->DetachSection(this);
  Surface = surface;
  if (Surface) Surface->AttachSection(this);
}

void SectionFlyweight::RemoveInteractionSurface() { SetInteractionSurface(nullptr); }

void SectionFlyweight::KeepSurfaceWord(std::string word) {
  if (!Surface) KeptSurfaceWord = std::move(word);
}

void SectionFlyweight::SetMaterialMzI(MaterialFlyweight* m) { LinkMaterial(MaterialMzI, m); }
void SectionFlyweight::SetMaterialMzJ(MaterialFlyweight* m) { LinkMaterial(MaterialMzJ, m); }
void SectionFlyweight::SetMaterialMyI(MaterialFlyweight* m) { LinkMaterial(MaterialMyI, m); }
void SectionFlyweight::SetMaterialMyJ(MaterialFlyweight* m) { LinkMaterial(MaterialMyJ, m); }
void SectionFlyweight::SetMaterialVyI(MaterialFlyweight* m) { LinkMaterial(MaterialVyI, m); }
void SectionFlyweight::SetMaterialVyJ(MaterialFlyweight* m) { LinkMaterial(MaterialVyJ, m); }
void SectionFlyweight::SetMaterialVzI(MaterialFlyweight* m) { LinkMaterial(MaterialVzI, m); }
void SectionFlyweight::SetMaterialVzJ(MaterialFlyweight* m) { LinkMaterial(MaterialVzJ, m); }
void SectionFlyweight::SetMaterialPT(MaterialFlyweight* m) { LinkMaterial(MaterialPT, m); }
void SectionFlyweight::RemoveMaterialMzI() { LinkMaterial(MaterialMzI, nullptr); }
void SectionFlyweight::RemoveMaterialMzJ() { LinkMaterial(MaterialMzJ, nullptr); }
void SectionFlyweight::RemoveMaterialMyI() { LinkMaterial(MaterialMyI, nullptr); }
void SectionFlyweight::RemoveMaterialMyJ() { LinkMaterial(MaterialMyJ, nullptr); }
void SectionFlyweight::RemoveMaterialVyI() { LinkMaterial(MaterialVyI, nullptr); }
void SectionFlyweight::RemoveMaterialVyJ() { LinkMaterial(MaterialVyJ, nullptr); }
void SectionFlyweight::RemoveMaterialVzI() { LinkMaterial(MaterialVzI, nullptr); }
void SectionFlyweight::RemoveMaterialVzJ() { LinkMaterial(MaterialVzJ, nullptr); }
void SectionFlyweight::RemoveMaterialPT() { LinkMaterial(MaterialPT, nullptr); }

std::array<MaterialFlyweight*, 9> SectionFlyweight::GetHingeMaterials() const {
  return {MaterialMzI, MaterialMzJ, MaterialMyI, MaterialMyJ, MaterialVyI,
          MaterialVyJ, MaterialVzI, MaterialVzJ, MaterialPT};
}

MaterialFlyweight* SectionFlyweight::GetAxialMaterial() const {
  return MaterialPT ? MaterialPT : Material;
}

void SectionFlyweight::RemoveAllMaterials() {
  RemoveMaterial();
  RemoveMaterialMzI();
  RemoveMaterialMzJ();
  RemoveMaterialMyI();
  RemoveMaterialMyJ();
  RemoveMaterialVyI();
  RemoveMaterialVyJ();
  RemoveMaterialVzI();
  RemoveMaterialVzJ();
  RemoveMaterialPT();
}

// Drops the links but leaves the materials in their registry; ReleaseMaterials goes further and
// offers them for removal.
void SectionFlyweight::DetachAll() {
  RemoveAllMaterials();
  RemoveInteractionSurface();
}

void SectionFlyweight::ReleaseMaterials() {
  // The pointers are copied before the slots are emptied, because afterwards nothing here would
  // name the materials. Unlinking comes before the offers, so this section is no longer registered
  // through its slots when the registry is asked.
  std::array<MaterialFlyweight*, 10> held{Material,    MaterialMzI, MaterialMzJ, MaterialMyI,
                                          MaterialMyJ, MaterialVyI, MaterialVyJ, MaterialVzI,
                                          MaterialVzJ, MaterialPT};
  RemoveAllMaterials();
  // A material in two slots is offered twice; the registry ignores the
  // second offer because the material is no longer listed.
  for (MaterialFlyweight* material : held)
    if (material && MaterialRegistry) MaterialRegistry->RemoveMaterial(material);
}

// ---- registry, unit, observers -----------------------------------------------

bool SectionFlyweight::AddToFactory(SectionFlyweightFactory* factory) {
  // The tag must be set before the section is offered to the factory.
  if (!factory || Tag.empty()) return false;
  return factory->Append(this);
}

void SectionFlyweight::SetLengthUnit(std::unique_ptr<LengthUnit> unit) { Unit = std::move(unit); }

std::string SectionFlyweight::ObserversText() const {
  // Two elements named A and B give "Total Observers : 2 ----> A ; B . ", with a blank at the end.
  std::string text = "Total Observers : " + std::to_string(LineElements.size()) + " ----> ";
  bool first = true;
  for (const LineElement* element : LineElements) {
    if (!first) text += " ; ";
    text += element->Name();
    first = false;
  }
  text += " . ";
  return text;
}

void SectionFlyweight::ShowObservers() const { UserPort::Current().Notify(ObserversText()); }

// ---- writing helpers -----------------------------------------------------------

std::string SectionFlyweight::TagOrZero(const MaterialFlyweight* material) {
  return material ? material->GetTag() : std::string("0");
}

std::string SectionFlyweight::SurfaceNameOrZero() const {
  if (Surface) return Surface->GetName();
  return KeptSurfaceWord.empty() ? std::string("0") : KeptSurfaceWord;
}

void SectionFlyweight::WriteHingeMaterials(std::ostream& os) const {
  // Goes over the addresses of the slots rather than over GetHingeMaterials, whose copied pointers
  // could not lead to the kept words. An empty slot still writes a word, "0" if none is kept, so
  // the columns after it do not shift.
  for (MaterialFlyweight* const* slot : {&MaterialMzI, &MaterialMzJ, &MaterialMyI, &MaterialMyJ, &MaterialVyI,
                                         &MaterialVyJ, &MaterialVzI, &MaterialVzJ, &MaterialPT})
    os << MaterialWord(*slot) << " ";
}

void SectionFlyweight::WriteLineHead(std::ostream& os) const {
  // Leaves the line open; WriteShapeRecords adds the dimensions and ends it.
  os << "GUI_Section " << Type << " " << Tag << " ";
  WriteHingeMaterials(os);
  os << SurfaceNameOrZero() << " ";
}

void SectionFlyweight::WriteFactorLine(std::ostream& os) const {
  os << "GUI_SECTION_PROPERTY_FACTOR " << Tag << " ";
  for (std::size_t k = 0; k < SectionProperty::Count; ++k) os << FactorAt(k) << " ";
  os << "\n";
}

void SectionFlyweight::WritePropertyLine(std::ostream& os) const {
  os << "GUI_SECTION_PROPERTY " << Tag << " ";
  // These are the properties without factors, while the solver line carries the products: a
  // property of 200 with factor 0.5 is passed on as 200 here and as 100 there.
  for (std::size_t k = 0; k < SectionProperty::Count; ++k) os << Written(PropertyAt(k)) << " ";
  os << "\n";
}

void SectionFlyweight::WriteColorAndSolverLines(std::ostream& os) const {
  os << "GUI_SECTION_DISPLAY_COLOR " << Tag << " " << Color[0] << "  " << Color[1] << "  "
     << Color[2] << "  \n";
  os << "Section  BCSection03 " << Tag << " ";
  WriteHingeMaterials(os);
  os << SurfaceNameOrZero() << " ";
  for (std::size_t k = 0; k < SectionProperty::Count; ++k) os << Written(PropertyAt(k) * FactorAt(k)) << " ";
  os << "\n";
}

// ---- calculation helpers -------------------------------------------------------

float SectionFlyweight::TorsionCoefficient(float b, float t) {
  // After the sides are ordered, b is zero only when both are, and the ratio below would be 0 / 0.
  if (b == 0.0f) return 0.0f;
  // Meant for t no larger than b in size, as OrderedTorsionSides delivers them. A square has r = 1
  // and a coefficient of about 0.1407; a very thin strip comes close to 1/3.
  float r = t / b;
  float r5 = r * r * r * r * r;
  float tc = (1.0f - 0.63f * r + 0.052f * r5) / 3.0f;
  // A side that is almost nothing against the other (a web of rounding-error
  // height) overflows the fifth power; such a strip adds nothing.
  return std::isfinite(tc) ? tc : 0.0f;
}

SectionFlyweight::TorsionSides SectionFlyweight::OrderedTorsionSides(double length,
                                                                     double thickness) {
  // Sizes are compared without sign but returned with it: 2 and -3 come back as length -3 and
  // thickness 2.
  if (std::fabs(thickness) > std::fabs(length)) return {thickness, length};
  return {length, thickness};
}

double SectionFlyweight::RectangleTorsion(double length, double thickness) {
  const auto [b, t] = OrderedTorsionSides(length, thickness);
  // The torsion constant is coefficient * b * t^3. Sides 6 and 4 in either order give about 0.1956
  // * 6 * 64 = 75.1. The coefficient alone is computed in single precision.
  return TorsionCoefficient(static_cast<float>(b), static_cast<float>(t)) * b * t * t * t;
}

float SectionFlyweight::BarDiameter(int n) {
  // Up to number 8 the diameter is that many eighths of an inch, in centimetres: 4 gives 1.27.
  if (n <= 8) return static_cast<float>(n) * kInch * 0.125f;
  float side = SquareBarSide(n);
  if (side == 0.0f) return 0.0f;
  // Larger bars get the diameter of the circle with the square's area: number 9 has side 2.54,
  // area 6.4516 and so a diameter of about 2.866.
  float quotient = side * side / kBarPi;
  return 2.0f * std::sqrt(quotient);
}

float SectionFlyweight::BarArea(int n) {
  if (n <= 8) {
    float d = static_cast<float>(n) * 0.125f * kInch;
    // Number 8 gives about 5.07 from the round formula, number 9 gives 6.4516 from its square.
    // Numbers above 8 that SquareBarSide does not know give 0.
    return kBarPi / 4.0f * (d * d);
  }
  float side = SquareBarSide(n);
  return side * side;
}

float SectionFlyweight::BarDiameterOf(const std::string& designation) {
  // The first character is skipped without a look at it, and the rest must be digits: "#10" gives
  // about 3.22, while "#" and "#4a" give 0.
  if (designation.size() < 2) return 0.0f;
  int n = 0;
  for (std::size_t i = 1; i < designation.size(); ++i) {
    char c = designation[i];
    if (c < '0' || c > '9') return 0.0f;
    // Numbers beyond the table all give 0; stop growing before overflow.
    if (n < 1000) n = n * 10 + (c - '0');
  }
  return BarDiameter(n);
}

// ---- helpers of the kinds ------------------------------------------------------

void SectionFlyweight::BuildSection() {
  // BuildOutline and ComputeProperties are virtual, so this must be reached from the body of the
  // kind's constructor, after its dimensions are set; from the base constructor the kind's
  // overrides would not run.
  BuildOutline();
  // A full row of zeros is in place before the two steps below, so no value of an earlier build
  // shows through.
  Properties.assign(SectionProperty::Count, 0.0);
  InitProperties();
  ComputeProperties();
}

void SectionFlyweight::BuildShape(std::string type, std::string tag) {
  SetType(std::move(type));
  // Type and tag are set before the build, so the kind's methods can already read them.
  SetTag(std::move(tag));
  Color = {0.0f, 1.0f, 1.0f};
  BuildSection();
}

double SectionFlyweight::Quotient(double numerator, double divisor) {
  // Lets a section with a zero dimension build: a pipe with t3 = 0 gets a section modulus of 0
  // instead of a NaN.
  return divisor == 0.0 ? 0.0 : numerator / divisor;
}

double SectionFlyweight::PropertyAt(std::size_t k) const {
  // A vector that is too short reads as 0 here and as 1 in FactorAt, so the writers still fill
  // their columns and a missing factor changes nothing.
  return k < Properties.size() ? Properties[k] : 0.0;
}

double SectionFlyweight::FactorAt(std::size_t k) const {
  return k < Factors.size() ? Factors[k] : 1.0;
}

bool SectionFlyweight::HasFiniteProperties() const {
  for (std::size_t k = 0; k < SectionProperty::Count; ++k)
    if (!std::isfinite(PropertyAt(k)) || !std::isfinite(PropertyAt(k) * FactorAt(k))) return false;
  return true;
}

void SectionFlyweight::ClearOutline() {
  OutlineV.clear();
  OutlineH.clear();
}

void SectionFlyweight::AppendPolygon(const std::vector<std::pair<double, double>>& corners) {
  const std::size_t n = corners.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto& from = corners[i];
    // The remainder joins the last corner to the first. Every edge adds both its ends, so four
    // corners make eight points, and readers must take the points in pairs. With no corners the
    // loop does not run, so there is no remainder by zero.
    const auto& to = corners[(i + 1) % n];
    OutlineH.push_back(static_cast<float>(from.first));
    OutlineV.push_back(static_cast<float>(from.second));
    OutlineH.push_back(static_cast<float>(to.first));
    OutlineV.push_back(static_cast<float>(to.second));
  }
}

void SectionFlyweight::AppendCircle(double radius) {
  // The angle runs in single precision, so the last chord overlaps the
  // first a little: 21 chords in all.
  for (float a = -3.14159f; a <= 3.14159; a += 0.314f) {
    // The 20th chord ends near 3.138, just short of pi; the 21st runs on to about 3.452 and so
    // closes the gap.
    double b = a + 0.314;
    OutlineH.push_back(static_cast<float>(radius * std::cos(a)));
    OutlineV.push_back(static_cast<float>(radius * std::sin(a)));
    OutlineH.push_back(static_cast<float>(radius * std::cos(b)));
    OutlineV.push_back(static_cast<float>(radius * std::sin(b)));
  }
}

void SectionFlyweight::WriteShapeRecords(std::ostream& os, const std::vector<double>& dimensions,
                                         bool blankAfterDimensions) const {
  // The order of the records is fixed here: the open head line finished by the dimensions, the
  // factors, the properties when EnteredProperties is set, then colour and solver lines. A
  // dimension list of t3 = 10 and tw = 1 ends the first line with "10 1".
  WriteLineHead(os);
  for (std::size_t i = 0; i < dimensions.size(); ++i) {
    if (i > 0) os << " ";
    os << dimensions[i];
  }
  if (blankAfterDimensions) os << " ";
  os << "\n";
  WriteFactorLine(os);
  if (EnteredProperties) WritePropertyLine(os);
  WriteColorAndSolverLines(os);
}
