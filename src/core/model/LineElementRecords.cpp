// A line element's records of the project file: its element lines and the
// records of its element loads.
#include <algorithm>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/LineElement.h"
#include "model/ModelRevision.h"
#include "properties/AnalysisFactory.h"
#include "properties/ElementLoad.h"
#include "properties/EnergyGroup.h"
#include "properties/ForceGroup.h"
#include "properties/LoadCase.h"
#include "properties/MaterialFlyweight.h"
#include "properties/REZ.h"
#include "properties/SectionFlyweight.h"
#include "properties/SectionProperties.h"
#include "properties/VelocityDepProperties.h"
#include "util/LineText.h"
#include "util/NumberText.h"

namespace {

constexpr const char* kUndefined = "Undefined!";
constexpr const char* kDamperMaterialPrefix = "GUI_dp0xMat0f_of_";
constexpr std::size_t kAreaPrefixLength = 14;  // "GUI_AREA_LOAD_"

const std::string& NodeName(const Node* node) {
  static const std::string none;
  return node ? node->Name() : none;
}

const char* Flag(bool on) { return on ? "1" : "0"; }

double AreaOf(const SectionFlyweight& section) {
  return section.Properties.empty() ? 0.0 : section.Properties[SectionProperty::A];
}

// The gravity factor under which a load of `caseName` is analysed: the case
// itself, or for "GUI_AREA_LOAD_<name>" the case <name>. Null when the
// gravity analyses do not use it.
const float* AnalysedFactor(const std::map<std::string, float>& factors,
                            const std::string& caseName) {
  if (factors.empty()) return nullptr;
  // The save asks this for every element load, and the gravity analyses
  // name few cases: one look at each answers both questions without
  // cutting the name.
  constexpr std::size_t kFewCases = 8;
  if (factors.size() <= kFewCases) {
    const std::string_view name(caseName);
    const bool areaCase = name.size() > kAreaPrefixLength && name.starts_with(kAreaLoadCasePrefix);
    const std::string_view areaOf = areaCase ? name.substr(kAreaPrefixLength) : std::string_view();
    const float* areaFactor = nullptr;
    for (const auto& [key, factor] : factors) {
      if (key == name) return &factor;
      if (areaCase && key == areaOf) areaFactor = &factor;
    }
    return areaFactor;
  }
  auto it = factors.find(caseName);
  if (it != factors.end()) return &it->second;
  if (caseName.size() > kAreaPrefixLength &&
      caseName.compare(0, kAreaPrefixLength, kAreaLoadCasePrefix) == 0) {
    it = factors.find(caseName.substr(kAreaPrefixLength));
    if (it != factors.end()) return &it->second;
  }
  return nullptr;
}

// The load writes at least one "GUI_ElementLoad" line: it is non-zero
// itself, or it is a composite with a non-zero part (parts that cancel one
// another leave the composite's end forces zero, and each is still written).
bool HasNonZeroRecord(const ElementLoad& load) {
  if (load.IsNonZero()) return true;
  return std::any_of(load.PartsBegin(), load.PartsEnd(), [](const ElementLoad* part) { return part->IsNonZero(); });
}

const std::map<std::string, float>& GravityFactors() {
  return AnalysisFactory::Instance()->GravityCaseFactors();
}

// The material tag and area of a truss or a section-defined damper, with the
// area written as 0 when `zeroArea`.
void WriteAxialPart(std::ostream& os, const SectionFlyweight* section, bool zeroArea) {
  if (!section) {
    os << kUndefined << "  " << kUndefined << "  ";
    return;
  }
  // A material tag the file named that no material has stays as it was.
  const std::string material = section->AxialMaterialWord();
  os << (material.empty() ? std::string(kUndefined) : material) << ' ';
  if (zeroArea)
    os << '0';
  else
    os << FileNumber(AreaOf(*section));
  os << "  ";
}

}  // namespace

bool LineElement::HasAnalysisElementLoad() const {
  const auto& factors = GravityFactors();
  if (factors.empty()) return false;
  // A load that is zero throughout is written nowhere (see WriteElementLoads).
  for (const ElementLoad* load : elementLoads)
    if (load->IsNonZero() && AnalysedFactor(factors, load->LoadCaseName())) return true;
  return false;
}

void LineElement::WriteLoadCasePart(LineText& line) const {
  if (HasAnalysisElementLoad())
    line << Name() << "_ElemCase 1 ";
  else
    line << " 0 0 ";
}

void LineElement::WriteLoadCasePart(std::ostream& os) const {
  LineText line;
  WriteLoadCasePart(line);
  line.WriteTo(os);
}

void LineElement::WriteGroups(LineText& line) const {
  if (energyGroup)
    line << energyGroup->Name() << "  ";
  else
    line << "0  ";
  if (forceGroup)
    line << forceGroup->Name() << "  ";
  else
    line << "0  ";
}

void LineElement::WriteGroups(std::ostream& os) const {
  LineText line;
  WriteGroups(line);
  line.WriteTo(os);
}

bool LineElement::HasSolverLine() const {
  if (Kind() != kDamper) return true;
  const VelocityDepProperties* p = damperProperties;
  return p && (p->damperDefinition == "DEFINED_By_DAMPER" || p->damperDefinition == "DEFINED_By_BILINEAR_DAMPER");
}

void LineElement::Write(std::ostream& os) {
  ++totalCount;
  switch (Kind()) {
    case kBeamColumn: {
      kindNumber = solverNumber = ++beamColumnCount;
      NoteModelChange();
      // The line is gathered and written at once.
      thread_local LineText line;
      line.Clear();
      line << "Element  BeamColumn   " << Name() << ' ' << NodeName(endI) << ' ' << NodeName(endJ)
           << ' ';
      if (section)
        line << section->GetTag() << ' ';
      else
        line << kUndefined << "  ";
      if (rigidEndZone)
        line << rigidEndZone->GetTag() << "  ";
      else
        line << "0 ";
      line << Flag(geometricNonlinear) << ' ' << Flag(outputResponse) << ' ';
      WriteLoadCasePart(line);
      WriteGroups(line);
      line << FileNumber(localAxisAngle) << "   ";
      if (KZii != 4.0f || KZjj != 4.0f || KZij != 2.0f || KYii != 4.0f || KYjj != 4.0f ||
          KYij != 2.0f)
        line << FileNumber(KZii) << ' ' << FileNumber(KZjj) << ' ' << FileNumber(KZij) << ' '
             << FileNumber(KYii) << ' ' << FileNumber(KYjj) << ' ' << FileNumber(KYij) << ' ';
      line << '\n';
      line.WriteTo(os);
      break;
    }
    case kTruss:
      kindNumber = solverNumber = ++trussCount;
      NoteModelChange();
      WriteTruss(os, false);
      break;
    case kDamper:
      // A damper without a damper law has no solver line, so no number.
      kindNumber = solverNumber = HasSolverLine() ? ++damperCount : 0;
      NoteModelChange();
      WriteDamper(os);
      break;
    default:
      break;
  }
}

void LineElement::WriteTruss(std::ostream& os, bool zeroArea) {
  os << "Element  Truss   " << Name() << ' ' << NodeName(endI) << ' ' << NodeName(endJ) << ' ';
  WriteAxialPart(os, section, zeroArea);
  os << Flag(geometricNonlinear) << ' ' << Flag(outputResponse) << ' ';
  WriteLoadCasePart(os);
  WriteGroups(os);
  os << '\n';

  os << "GUI_Element  Truss   " << Name() << ' ' << NodeName(endI) << ' ' << NodeName(endJ)
     << ' ' << (section ? section->GetTag() : std::string(kUndefined)) << "  "
     << Flag(geometricNonlinear) << ' ' << Flag(outputResponse) << ' ';
  WriteLoadCasePart(os);
  WriteGroups(os);
  os << '\n';
}

void LineElement::WriteDamper(std::ostream& os) {
  if (const VelocityDepProperties* p = damperProperties) {
    const char* keyword = nullptr;
    if (p->damperDefinition == "DEFINED_By_DAMPER")
      keyword = "Element  Damper  ";
    else if (p->damperDefinition == "DEFINED_By_BILINEAR_DAMPER")
      keyword = "Element  BilinearDamper  ";
    if (keyword) {
      os << keyword << Name() << ' ' << NodeName(endI) << ' ' << NodeName(endJ) << ' ';
      if (p->springDefinition == "DEFINED_By_SECTION") {
        // A set naming a section the file lacked writes the material and
        // area its dampers' lines had.
        if (!p->GetSection() && !p->KeptAxialWords().empty())
          os << p->KeptAxialWords() << "  ";
        else
          WriteAxialPart(os, p->GetSection(), false);
      } else {
        damperMaterialTag = kDamperMaterialPrefix + Name();
        os << damperMaterialTag << " 1  ";
      }
      if (p->damperDefinition == "DEFINED_By_DAMPER")
        os << FileNumber(p->coefficient) << "  " << FileNumber(p->exponent) << "  ";
      else
        os << FileNumber(p->Fr) << "  " << FileNumber(p->C1) << "  " << FileNumber(p->C2) << "  ";
      os << Flag(outputResponse) << ' ';
      WriteGroups(os);
      os << (p->model == "KELVIN_MODEL" ? "0" : "1") << "  \n";
    }
    WriteDamperStiffnessMaterial(os);
  }
  WriteDamperGUILine(os, "GUI_Element  VD_Element  ");
}

void LineElement::WriteDamperStiffnessMaterial(std::ostream& os) {
  const VelocityDepProperties* p = damperProperties;
  if (!p || p->springDefinition != "DEFINED_By_STIFFNESS") return;
  // The record's area is 1, so modulus × area ÷ L gives the stiffness back.
  const float modulus = static_cast<float>(GetLength() * p->stiffness);
  os << "Material Elastic " << kDamperMaterialPrefix << Name() << "  " << FileNumber(modulus) << "  0\n";
}

void LineElement::WriteDamperGUILine(std::ostream& os, const char* keyword) {
  os << keyword << Name() << ' ' << NodeName(endI) << ' ' << NodeName(endJ) << ' '
     << (damperProperties ? damperProperties->GetTag() : std::string(kUndefined)) << "  "
     << Flag(outputResponse) << ' ';
  WriteGroups(os);
  os << '\n';
}

void LineElement::WriteWithoutBraces(std::ostream& os) {
  if (Kind() == kBeamColumn) {
    // The solver skips "GUI_" lines: the brace is left out of the gravity
    // run, yet its usual line stays in the file, so that the project read
    // back from it still has the brace.
    os << "GUI_";
    Write(os);
    return;
  }
  ++totalCount;
  switch (Kind()) {
    case kTruss:
      kindNumber = solverNumber = ++trussCount;
      NoteModelChange();
      WriteTruss(os, true);
      break;
    case kDamper:
      kindNumber = solverNumber = ++damperCount;
      NoteModelChange();
      WriteDamperGUILine(os, "GUI_Element  VD_Element   ");
      break;
    default:
      break;
  }
}

bool LineElement::WritesLoadOf(std::string_view caseName, bool solverRecord) const {
  for (const ElementLoad* load : elementLoads) {
    if (load->LoadCaseName() != caseName) continue;
    // A solver record needs the load itself non-zero; a "GUI_" line, a
    // non-zero load or part.
    if (solverRecord) {
      if (Kind() != kDamper && load->IsNonZero() && AnalysedFactor(GravityFactors(), load->LoadCaseName())) return true;
    } else if (HasNonZeroRecord(*load)) {
      return true;
    }
  }
  return false;
}

void LineElement::WriteElementLoads(std::ostream& os) {
  const auto& factors = GravityFactors();
  // The factor of each load's case, looked up once for the three blocks.
  std::vector<const float*> analysed(elementLoads.size());
  bool anyAnalysed = false;
  std::string prefix;
  // Every non-zero part the user entered keeps its "GUI_" line, also where
  // the parts of a load cancel one another. A load whose end forces are
  // zero throughout gives the solver nothing: the solver records leave it
  // out (no element-load case names it), and the file a save writes is the
  // file its reading saves.
  //
  // The loads go in ascending byte order of their case names, the order the
  // reader hands them to the element, and the area-load shares (which the
  // reader leaves to the distribution) after them, whatever order edits (an
  // assignment, a merge, a distribution) left them in: a saved file reads
  // and saves to the same bytes.
  thread_local std::vector<std::size_t> order;
  order.resize(elementLoads.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  const auto isShare = [](const std::string& name) {
    return name.size() > kAreaPrefixLength && name.compare(0, kAreaPrefixLength, kAreaLoadCasePrefix) == 0;
  };
  const auto byCase = [this, &isShare](std::size_t a, std::size_t b) {
    const std::string& na = elementLoads[a]->LoadCaseName();
    const std::string& nb = elementLoads[b]->LoadCaseName();
    const bool sa = isShare(na), sb = isShare(nb);
    return sa != sb ? sb : na < nb;
  };
  if (!std::is_sorted(order.begin(), order.end(), byCase)) std::stable_sort(order.begin(), order.end(), byCase);
  for (std::size_t k : order) {
    const ElementLoad* load = elementLoads[k];
    if (!HasNonZeroRecord(*load)) continue;
    if (load->IsNonZero()) analysed[k] = AnalysedFactor(factors, load->LoadCaseName());
    if (analysed[k]) anyAnalysed = true;
    prefix.assign("GUI_ElementLoad FEF ").append(load->LoadCaseName()).append("  ").append(Name()).append("  ");
    load->Write(os, prefix);
  }
  if (!anyAnalysed || Kind() == kDamper) return;

  // The records are gathered in one text and written at once.
  thread_local LineText line;
  line.Clear();
  line << "ElemLoadCase  " << Name() << "_ElemCase  ";
  for (std::size_t k : order)
    if (const float* factor = analysed[k])
      line << Name() << '_' << elementLoads[k]->LoadCaseName() << "  " << FileNumber(*factor) << "  ";
  line << '\n';

  ElementGeometry geometry;
  bool geometryKnown = false;
  for (std::size_t k : order) {
    const ElementLoad* load = elementLoads[k];
    if (!analysed[k]) continue;
    line << "ElementLoad  FEF  " << Name() << '_' << load->LoadCaseName() << "  "
         << (load->IsUserDefinedGlobal() ? '1' : '0') << "  ";
    std::span<const double> forces = load->fixedEndForces;
    std::vector<double> computed;
    if (forces.size() != 12) {
      // A simple load keeps no end forces of its own: they are computed here.
      if (!geometryKnown) {
        geometry = Geometry();
        geometryKnown = true;
      }
      load->ComputeFixedEndForces(geometry, computed);
      forces = computed;
    }
    for (double f : forces) line << FileNumber(f) << "  ";
    line << '\n';
  }
  line << '\n';
  line.WriteTo(os);
}
