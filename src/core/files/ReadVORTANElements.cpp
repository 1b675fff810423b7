#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "files/FirstByName.h"
#include "files/ReadVORTAN.h"
#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/ElementDBMemento.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/ModelRevision.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "model/UnitControlCenter.h"
#include "properties/BCSectionFlyweight.h"
#include "properties/EnergyGpDB.h"
#include "properties/EnergyGroup.h"
#include "properties/ForceGpDB.h"
#include "properties/ForceGroup.h"
#include "properties/InteractionSurfaceDB.h"
#include "properties/JointElementProperties.h"
#include "properties/JointElementPropertiesFactory.h"
#include "properties/LoadCaseFactory.h"
#include "properties/MaterialFlyweight.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/PanelElementProperties.h"
#include "properties/PanelElementPropertiesFactory.h"
#include "properties/REZFactory.h"
#include "properties/SectionFlyweightFactory.h"
#include "properties/VelocityDepProperties.h"
#include "properties/VelocityDepPropertiesFactory.h"
#include "util/UserPort.h"


// ---- the step -------------------------------------------------------------------------------

void ReadVORTAN::ReadElementDB() {
  // Elements are made anew: any index of an earlier read goes.
  lineElementsByName.reset();
  lastSection = {};
  lastZone = {};
  lastEnergyGroup = {};
  lastForceGroup = {};
  // A project file (one with grid lines) writes its element-load case words
  // from the element loads.
  checkElementCaseWords = !Lines("GUI_GRID").empty();
  // A plain solver file names its element-load cases there; only a case
  // its ElemLoadCase lines give, with factor 1, is kept by the loads read.
  plainElementCaseWords = !checkElementCaseWords;
  elemLoadCaseNames.clear();
  if (plainElementCaseWords)
    for (int line : Lines("ELEMLOADCASE"))
      if (WordCount(line) > 1) elemLoadCaseNames.insert(Word(line, 1));
  const bool guiDampers = !GuiElementLines("VD_ELEMENT").empty();
  const bool guiTrusses = !GuiElementLines("TRUSS").empty();
  const bool guiPanels = !GuiElementLines("PANEL").empty();
  const bool guiJoints = !GuiElementLines("JOINT").empty();

  lineCounter = static_cast<int>(ElementLines("BEAMCOLUMN").size() + GuiElementLines("BEAMCOLUMN").size());
  lineCounter += static_cast<int>(guiDampers ? GuiElementLines("VD_ELEMENT").size() : ElementLines("DAMPER").size());
  lineCounter += static_cast<int>(guiTrusses ? GuiElementLines("TRUSS").size() : ElementLines("TRUSS").size());
  panelCounter = static_cast<int>(ElementLines("PANEL").size());
  jointCounter = static_cast<int>(ElementLines("JOINT").size());

  elementDB->ReserveLineNames(ElementLines("BEAMCOLUMN").size() + GuiElementLines("BEAMCOLUMN").size() +
                              ElementLines("FIBERBEAMCOLUMN").size() +
                              ElementLines("TRUSS").size() + GuiElementLines("TRUSS").size() +
                              ElementLines("DAMPER").size() + ElementLines("BILINEARDAMPER").size() +
                              GuiElementLines("VD_ELEMENT").size());
  // Whatever happens, the line elements made are filed (a read that runs
  // out of memory ends here).
  struct FileAtEnd {
    ReadVORTAN* reader;
    ~FileAtEnd() { reader->FileInFileOrder(); }
  } fileAtEnd{this};
  ReadBeamColumn();
  if (!guiDampers) {
    ReadDamper();
    ReadBilinearDamper();
  } else {
    Read_GUI_VD_Element();
  }
  if (guiTrusses)
    Read_GUI_Truss();
  else
    ReadTruss();
  if (guiPanels)
    Read_GUI_Panel();
  else
    ReadPanel();
  if (guiJoints) {
    ReadGUIJointElement();
  } else {
    ReadJointElement();
    // Six-direction joints come only with their "GUI_" twins.
    if (!ElementLines("6DJOINT").empty()) MarkLoss("six-direction joint elements (Element 6DJoint) without their GUI_ lines");
  }

  // Where a kind comes with "GUI_Element" lines, its solver lines are
  // written again from them; a solver line whose "GUI_Element" twin is
  // missing would be left out of the save.
  const auto markSolverLinesWithoutTwin = [this](const std::string& guiKey, std::initializer_list<const char*> keys,
                                                 const std::string& kind) {
    std::unordered_set<std::string_view> twins;
    for (int line : GuiElementLines(guiKey)) twins.insert(Word(line, 2));
    std::vector<int> lines;
    for (const char* key : keys)
      for (int line : ElementLines(key))
        if (!twins.count(Word(line, 2))) lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    for (int line : lines) MarkLossAt(kind + " solver lines without their GUI_Element line", line, 2);
  };
  if (guiDampers) markSolverLinesWithoutTwin("VD_ELEMENT", {"DAMPER", "BILINEARDAMPER"}, "damper");
  if (guiTrusses) markSolverLinesWithoutTwin("TRUSS", {"TRUSS"}, "truss");
  if (guiPanels) markSolverLinesWithoutTwin("PANEL", {"PANEL"}, "panel");
  if (guiJoints) markSolverLinesWithoutTwin("JOINT", {"JOINT", "6DJOINT"}, "joint");
  // A project file writes every truss, damper, panel and joint with its
  // "GUI_Element" twin: where a kind has none at all, its elements are read
  // from their solver lines alone, as from a plain solver file, with the
  // section or property set those give; what the twins held is not there.
  if (checkElementCaseWords) {
    const auto markReadFromSolverLines = [this](std::initializer_list<const char*> keys, const std::string& kind) {
      std::vector<int> lines;
      for (const char* key : keys) lines.insert(lines.end(), ElementLines(key).begin(), ElementLines(key).end());
      std::sort(lines.begin(), lines.end());
      for (int line : lines)
        MarkLossAt(kind + " solver lines without their GUI_Element line (read from the solver line alone)", line, 2);
    };
    if (!guiDampers) markReadFromSolverLines({"DAMPER", "BILINEARDAMPER"}, "damper");
    if (!guiTrusses) markReadFromSolverLines({"TRUSS"}, "truss");
    if (!guiPanels) markReadFromSolverLines({"PANEL"}, "panel");
    if (!guiJoints) markReadFromSolverLines({"JOINT"}, "joint");
  }

  FileInFileOrder();
  NoteElementsKeptTwice();
  LineElement::serialCounter = lineCounter;
  PanelElement::serialCounter = panelCounter;
  JointElement::serialCounter = jointCounter;

  elementDB->BuildPlaneMaps();
  CountStep();
}

// ---- shared helpers ---------------------------------------------------------------------------

EnergyGroup* ReadVORTAN::Energy(std::string_view name) {
  if (name.empty()) return nullptr;  // a short line: no group
  return static_cast<EnergyGroup*>(
      GroupOfElement(*EnergyGpDB::Instance(), name, "GUI_ENERGYGP", "energy", lastEnergyGroup));
}

ForceGroup* ReadVORTAN::Force(std::string_view name) {
  if (name.empty()) return nullptr;
  return static_cast<ForceGroup*>(
      GroupOfElement(*ForceGpDB::Instance(), name, "GUI_FORCEGP", "force", lastForceGroup));
}

AbsGroup* ReadVORTAN::GroupOfElement(GroupRegistry& registry, std::string_view name, const std::string& key,
                                     const char* kind, LastAnswer<AbsGroup>& last) {
  if (last.Answers(name)) return last.answer;
  const int before = registry.Count();
  AbsGroup* group = registry.GetGroup(std::string(name));
  // A project file lists its groups: an element naming one it does not list
  // has its group made, and the list a save writes gains it.
  if (registry.Count() != before && !Lines(key).empty()) [[unlikely]]
    groupsNotListed.Add(NumberedRecord(currentLine) + ": " + kind + " group \"" + std::string(name) + "\"");
  // Asked again, the registry answers the same group and makes none.
  last.Keep(name, group);
  return group;
}

void ReadVORTAN::RaiseNameCounter(const std::vector<int>& lines, char letter, int& counter) const {
  for (int line : lines) {
    const std::string_view name = Word(line, 2);
    int number = 0;
    if (!name.empty() && name[0] == letter && WholeIntAfter(name, 1, number) && number > counter)
      counter = number;
  }
}

bool ReadVORTAN::FindLineNodes(int line, Node*& nodeI, Node*& nodeJ) {
  // The node store is looked up by name; a name missing from it loses the
  // element.
  nodeI = nodeDB->FindNode(std::string(Word(line, 3)));
  nodeJ = nodeI ? nodeDB->FindNode(std::string(Word(line, 4))) : nullptr;
  if (nodeI && nodeJ) return true;
  // The report names the element with the names that point at no node.
  std::string missing;
  for (int w = 3; w <= 4; ++w)
    if (!nodeDB->FindNode(Text(line, w))) missing += (missing.empty() ? "\"" : " \"") + Text(line, w) + "\"";
  MarkLossAt("elements naming nodes that do not exist", line, 2, missing);
  return false;
}

SectionFlyweight* ReadVORTAN::PlainSection(int line) {
  const std::string tag = Text(line, 2) + "_SEC";
  if (sectionFactory->IsValidTag(tag)) {
    auto section = std::make_unique<BCSectionFlyweight>(tag, LenientReal(Word(line, 6)), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
                                                        0.0);
    section->SetLengthUnit(unitCenter->GetLengthUnit());
    bool missing = false;
    section->SetMaterial(NamedMaterial(line, 5, missing));
    if (missing) section->KeepWordOfEmptySlot(Text(line, 5));
    if (sectionFactory->AddSection(section.get())) section.release();
  }
  return sectionFactory->GetSection(tag);
}

SectionFlyweight* ReadVORTAN::ElementSection(int line, int word) {
  if (lastSection.Answers(Word(line, word))) return lastSection.answer;
  const std::string tag = Text(line, word);
  if (tag == "Undefined!") return nullptr;
  SectionFlyweight* section = sectionFactory->GetSection(tag);
  if (!section) {
    // Named with its line and the word that names no section.
    elementsWithMissingSection.Add(Text(line, 2) + " (" + LineNumberText(line) + ": \"" + tag + "\")");
    return section;
  }
  lastSection.Keep(tag, section);
  return section;
}

REZ* ReadVORTAN::ElementZone(int line, int word) {
  if (lastZone.Answers(Word(line, word))) return lastZone.answer;
  const std::string tag = Text(line, word);
  if (REZ* zone = rezFactory->GetREZ(tag)) {
    lastZone.Keep(tag, zone);
    return zone;
  }
  if (tag.empty() || tag == "0" || tag == "Undefined!") {
    lastZone.Keep(tag, nullptr);
    return nullptr;
  }
  zonesNamingNothing.Add(Text(line, 2) + ": \"" + tag + "\"");
  return rezFactory->ZoneNamingNothing(tag);
}

void ReadVORTAN::CheckElementCaseWords(int line, int word) {
  // A save writes the words again from the element's loads: "0 0", or the
  // element's name with "_ElemCase" and 1. A plain solver file names its
  // own element-load cases there, which its element loads are read by.
  if ((!checkElementCaseWords && !plainElementCaseWords) || WordCount(line) <= word + 1) return;
  const std::string_view caseWord = Word(line, word);
  const std::string_view factor = Word(line, word + 1);
  if (caseWord == "0" && factor == "0") return;
  if (plainElementCaseWords) {
    if (factor == "1" && elemLoadCaseNames.count(caseWord)) return;
    elementCaseWordsNotKept.Add(NumberedRecord(line) + ": \"" + std::string(caseWord) + " " +
                                std::string(factor) + "\"");
    return;
  }
  constexpr std::string_view kSuffix = "_ElemCase";
  const std::string_view name = Word(line, 2);
  if (factor == "1" && caseWord.size() == name.size() + kSuffix.size() && caseWord.starts_with(name) &&
      caseWord.ends_with(kSuffix))
    return;
  elementCaseWordsNotKept.Add(NumberedRecord(line) + ": \"" + std::string(caseWord) + " " + std::string(factor) +
                              "\"");
}

void ReadVORTAN::MarkElementCaseWordsNotKept() {
  MarkNamedLoss(elementCaseWordsNotKept,
                "element line whose element-load case words are not the ones its loads give (saved as \"0 0\", "
                "or as its name with \"_ElemCase\" and 1, by its loads)",
                "element lines whose element-load case words are not the ones their loads give (saved as \"0 0\", "
                "or as their names with \"_ElemCase\" and 1, by their loads)",
                true);
}

void ReadVORTAN::MarkElementsWithGroupsNotListed() {
  MarkNamedLoss(groupsNotListed,
                "element naming a group that the file does not list (the group is made and saved in the list)",
                "elements naming groups that the file does not list (the groups are made and saved in the list)",
                true);
}

void ReadVORTAN::MarkElementsWithMissingZones() {
  const std::string kept = " (the name is saved as the file gives it; the solver needs the zone defined)";
  MarkNamedLoss(zonesNamingNothing, "element naming a rigid end zone that does not exist" + kept,
                "elements naming rigid end zones that do not exist" + kept, true);
}

void ReadVORTAN::MarkNamedLoss(const NamedElements& list, const std::string& one, const std::string& many,
                               bool namesOnLines) {
  const std::size_t count = list.Count();
  if (count == 0) return;
  ListedText text(std::to_string(count) + " " + (count == 1 ? one : many));
  if (ListedText::Cuts(list.names.size(), kReportedElements))
    text.Add("; the first " + std::to_string(kReportedElements) + ":", ":");
  else
    text += ":";
  text.AddNames(list.names, kReportedElements, namesOnLines ? kFirstLineList : kFirstCommaList);
  MarkLoss(text);
}

void ReadVORTAN::MarkElementsWithMissingSection() {
  MarkNamedLoss(elementsWithMissingSection, "element naming a section that does not exist (saved without a section)",
                "elements naming sections that do not exist (saved without a section)");
}

void ReadVORTAN::FileLineElement(LineElement* element, int line) {
  element->solverNumber = ElementNumber(line);
  NoteModelChange();
  if (element->GetVelocityDepProperties()) readDamperSets = true;
  readLineElements.emplace_back(line, element);
}

void ReadVORTAN::FileInFileOrder() {
  // The kinds are read one after the other; the lines of each kind come in
  // file order, so the list is mostly in order already.
  auto byLine = [](const std::pair<int, LineElement*>& a, const std::pair<int, LineElement*>& b) {
    return a.first < b.first;
  };
  if (!std::is_sorted(readLineElements.begin(), readLineElements.end(), byLine))
    std::stable_sort(readLineElements.begin(), readLineElements.end(), byLine);
  for (const auto& [line, element] : readLineElements) elementDB->RoleListOf(*element).push_back(element);
  filedLineElements = std::move(readLineElements);
  readLineElements.clear();
}

void ReadVORTAN::NoteElementsKeptTwice() {
  // The index of the first element of each name is made here, where it
  // tells the names given twice, and serves the steps after.
  std::vector<std::pair<LineElement*, LineElement*>> twice;
  LineElementsByName(&twice);
  if (!twice.empty()) [[unlikely]] {
    std::unordered_map<const LineElement*, int> lineOf;
    for (const auto& [line, element] : filedLineElements) lineOf.emplace(element, line);
    // The later line first, for the order of the file, then the earlier
    // line, and the element the index does not hold.
    std::vector<std::tuple<int, int, LineElement*>> lines;
    for (const auto& [first, later] : twice) {
      const int a = lineOf.at(first), b = lineOf.at(later);
      lines.emplace_back(std::max(a, b), std::min(a, b), later);
    }
    std::sort(lines.begin(), lines.end());
    // An element given again further on with the same data is read once,
    // as one right after it is: the element of the later line goes.
    std::vector<LineElement*> alike;
    for (const auto& [later, earlier, element] : lines) {
      if (lineOf.at(element) == later && SameRecordData(earlier, later, 2)) {
        NoteTwiceAlike(recordsTwiceAlikeOnce, earlier, later, 2);
        alike.push_back(element);
      } else {
        NoteKeptTwice(earlier, later, 2);
      }
    }
    if (!alike.empty()) {
      lineElementsByName.reset();
      elementDB->DeleteLineElements(alike);
      // The store logs them as removed, as an edit's removals: the log is
      // emptied, so that no undo of a later edit gives them back.
      delete elementDB->CreateMemento();
    }
  }
  filedLineElements.clear();
}

void ReadVORTAN::MarkElementsWithMissingPropertySets() {
  auto mark = [this](const NamedElements& list, const std::string& one, const std::string& many) {
    MarkNamedLoss(list, "element naming a property set that does not exist (" + one + ")",
                  "elements naming property sets that do not exist (" + many + ")");
  };
  mark(setsFromSolverLines, "kept with a property set made from its solver line",
       "kept with property sets made from their solver lines");
  mark(withoutPropertySets, "saved without a property set, so without a solver line",
       "saved without property sets, so without solver lines");
}

MaterialFlyweight* ReadVORTAN::NamedMaterial(int line, int word, bool& missing) {
  const std::string& tag = Text(line, word);
  MaterialFlyweight* material = materialFactory->GetMaterial(tag);
  missing = !material && !tag.empty() && tag != "0" && tag != "GUI_UNDEFINED!" && tag != "Undefined!" &&
            tag != "!MATERIAL";
  if (!missing) return material;
  // The record by its first three words (keyword, kind or tag); a word
  // named twice by one line (a section's hinge slots) is noted once.
  std::string noted;
  for (int w = 0; w < 3 && w < word; ++w) noted += (w == 0 ? "" : " ") + Text(line, w);
  noted += ": \"" + tag + "\"";
  if (line == lastMissingMaterialLine &&
      std::find(missingMaterialsOfLine.begin(), missingMaterialsOfLine.end(), tag) != missingMaterialsOfLine.end())
    return material;
  if (line != lastMissingMaterialLine) missingMaterialsOfLine.clear();
  lastMissingMaterialLine = line;
  missingMaterialsOfLine.push_back(tag);
  missingMaterials.Add(std::move(noted));
  return material;
}

void ReadVORTAN::MarkRecordsWithMissingMaterials() {
  MarkNamedLoss(missingMaterials,
                "record naming a material that does not exist (the name is saved as the file gives it; the "
                "solver needs the material defined)",
                "records naming materials that do not exist (the names are saved as the file gives them; the "
                "solver needs the materials defined)",
                true);
}

void ReadVORTAN::MarkRecordsWithMissingSections() {
  const std::string kept =
      " (the name is saved as the file gives it, and its dampers' solver lines as the file gives them)";
  MarkNamedLoss(missingSections, "damper property set naming a section that does not exist" + kept,
                "damper property sets naming sections that do not exist" + kept, true);
}

void ReadVORTAN::LinkSurfaceWord(SectionFlyweight& section, int line, int word) {
  const std::string& name = Text(line, word);
  InteractionSurface* surface = surfaceDB->GetSurface(name);
  section.SetInteractionSurface(surface);
  if (surface || name.empty() || name == "0") return;
  section.KeepSurfaceWord(name);
  missingSurfaces.Add(Text(line, 0) + " " + Text(line, 1) + " " + Text(line, 2) + ": \"" + name + "\"");
}

void ReadVORTAN::MarkRecordsWithMissingSurfaces() {
  const std::string kept = " (the name is saved as the file gives it; the solver needs the surface defined)";
  MarkNamedLoss(missingSurfaces, "section naming an interaction surface that does not exist" + kept,
                "sections naming interaction surfaces that do not exist" + kept, true);
}

void ReadVORTAN::MarkAreasOnAnothersCorners() {
  MarkNamedLoss(areasOnAnothersCorners,
                "area on the four corner nodes of another area (both kept: their floor carries its load twice)",
                "areas on the four corner nodes of other areas (all kept: their floors carry their loads twice)");
}

void ReadVORTAN::MarkAreasTooLarge() {
  MarkNamedLoss(areasTooLarge, "area whose plan area is too large to keep (saved as 0, its loads not spread)",
                "areas whose plan areas are too large to keep (saved as 0, their loads not spread)");
}

int ReadVORTAN::SolverLineBefore(int guiLine, std::string_view name,
                                 std::initializer_list<std::string_view> kinds) const {
  int line = guiLine - 1;
  if (line >= 1 && SameText(Word(line, 0), "Material") && SameText(Word(line, 1), "Elastic")) --line;
  if (line < 0 || !SameText(Word(line, 0), "Element") || Word(line, 2) != name) return -1;
  for (std::string_view kind : kinds)
    if (SameText(Word(line, 1), kind)) return line;
  return -1;
}

bool ReadVORTAN::DamperStiffnessOfLine(int line, LineElement& damper, float& stiffness) {
  const int next = line + 1;
  if (next >= CommandCount() || WordCount(next) < 4 || !SameText(Word(next, 0), "Material") ||
      !SameText(Word(next, 1), "Elastic") || Word(next, 2) != Word(line, 5))
    return false;
  // A material of that tag read from the file is the damper's material.
  if (materialFactory->GetMaterial(Text(line, 5))) return false;
  // A damper of no length has no stiffness to give; its material word is
  // then named as one that names no material.
  const double length = damper.GetLength();
  if (!(length > 0)) return false;
  const double value = LenientReal(Word(next, 3)) * LenientReal(Word(line, 6)) / length;
  if (!std::isfinite(static_cast<float>(value))) return false;
  stiffness = static_cast<float>(value);
  return true;
}

std::unique_ptr<VelocityDepProperties> ReadVORTAN::MakeDamperSetOfLine(int line, LineElement& damper) {
  const bool bilinear = SameText(Word(line, 1), "BilinearDamper");
  float stiffness = 0.0f;
  const bool byStiffness = DamperStiffnessOfLine(line, damper, stiffness);
  auto set = std::make_unique<VelocityDepProperties>(
      Text(line, 2) + "_VDP", Word(line, bilinear ? 13 : 12) == "0" ? "KELVIN_MODEL" : "MAXWELL_MODEL",
      byStiffness ? "DEFINED_By_STIFFNESS" : "DEFINED_By_SECTION",
      bilinear ? "DEFINED_By_BILINEAR_DAMPER" : "DEFINED_By_DAMPER");
  // The spring: the stiffness the elastic material after the line gives
  // (so that a save writes that material again), else the "_SEC" section.
  if (byStiffness)
    set->stiffness = stiffness;
  else
    set->SetSection(PlainSection(line));
  if (bilinear) {
    set->Fr = LenientFloat(Word(line, 7));
    set->C1 = LenientFloat(Word(line, 8));
    set->C2 = LenientFloat(Word(line, 9));
  } else {
    set->coefficient = LenientFloat(Word(line, 7));
    set->exponent = LenientFloat(Word(line, 8));
  }
  return set;
}

VelocityDepProperties* ReadVORTAN::DamperSetOfLine(int line, LineElement& damper) {
  const bool bilinear = SameText(Word(line, 1), "BilinearDamper");
  if (WordCount(line) < (bilinear ? 13 : 12)) return nullptr;
  if (damperPropertiesFactory->GetProperties(Text(line, 2) + "_VDP")) return nullptr;
  std::unique_ptr<VelocityDepProperties> set = MakeDamperSetOfLine(line, damper);
  VelocityDepProperties* made = set.get();
  if (!damperPropertiesFactory->AddProperties(made)) return nullptr;
  set.release();
  return made;
}

JointElementProperties* ReadVORTAN::JointSetOfLine(int line, const JointElement& joint) {
  if (WordCount(line) < 8) return nullptr;
  const std::string tag = Text(line, 2) + "_JEP";
  if (jointPropertiesFactory->GetProperties(tag)) return nullptr;
  auto set = std::make_unique<JointElementProperties>(tag, "JOINT_ELEMENT");
  bool missing = false;
  set->SetMaterial(NamedMaterial(line, 5, missing));
  if (missing) set->KeepMaterialWord(Text(line, 5));
  set->Ki = LenientFloat(Word(line, 6));
  set->axis = Text(line, 7);
  CheckOneWord(set->axis, "joint axes");
  if (joint.releasedDof == "0")
    for (int k = 0; k < 3; ++k) set->nodeK[static_cast<std::size_t>(k)] = LenientFloat(Word(line, 10 + k));
  JointElementProperties* made = set.get();
  if (!jointPropertiesFactory->AddProperties(made)) return nullptr;
  set.release();
  return made;
}

PanelElementProperties* ReadVORTAN::PanelSetOfLine(int line) {
  if (WordCount(line) < 11) return nullptr;
  // A line a save wrote without a material ("!MATERIAL") gives no set; a
  // material tag no material has is kept for the set.
  const std::string tag = Text(line, 2) + "_PEP";
  if (panelPropertiesFactory->GetProperties(tag)) return nullptr;
  bool missing = false;
  MaterialFlyweight* material = NamedMaterial(line, 7, missing);
  if (!material && !missing) return nullptr;
  auto set = std::make_unique<PanelElementProperties>(tag);
  set->SetMaterial(material);
  if (missing) set->KeepMaterialWord(Text(line, 7));
  set->thickness = LenientFloat(Word(line, 8));
  PanelElementProperties* made = set.get();
  if (!panelPropertiesFactory->AddProperties(made)) return nullptr;
  set.release();
  return made;
}

// ---- line elements -------------------------------------------------------------------------------

void ReadVORTAN::ReadBeamColumn() {
  const std::vector<int>& list = ElementLines("BEAMCOLUMN");
  // After the solver lines, the "GUI_Element  BeamColumn" lines of the
  // braces that a gravity run left out: the solver did not number them.
  const std::vector<int>& leftOut = GuiElementLines("BEAMCOLUMN");
  RaiseNameCounter(list, 'E', lineCounter);
  RaiseNameCounter(leftOut, 'E', lineCounter);
  // A beam-column line pasted twice would make a second element of the
  // name.
  int before = -1;
  for (const std::vector<int>* lines : {&list, &leftOut})
  for (int line : *lines) {
    currentLine = line;
    if (RepeatsLineBefore(before, line)) continue;
    const int n = WordCount(line);
    if (n < 9) {
      MarkLossAt("Element BeamColumn lines with too few words", line, 2);
      continue;
    }
    CheckLastField(line, 20);
    CheckElementCaseWords(line, 9);
    Node *nodeI, *nodeJ;
    if (!FindLineNodes(line, nodeI, nodeJ)) continue;
    // The nodes lie anywhere in memory: what making the element reads and
    // changes of them is asked for first, and the words of the line are
    // converted while it comes.
    for (const Node* node : {nodeI, nodeJ}) {
      __builtin_prefetch(node);  // the coordinates lie in the first line
      __builtin_prefetch(&node->LineElements());
    }
    SectionFlyweight* section = ElementSection(line, 5);
    REZ* zone = ElementZone(line, 6);
    const bool geometricNonlinear = LenientFlag(Word(line, 7));
    const bool outputResponse = LenientFlag(Word(line, 8));
    EnergyGroup* energy = n > 11 ? Energy(Word(line, 11)) : nullptr;
    ForceGroup* force = n > 12 ? Force(Word(line, 12)) : nullptr;
    const float angle = n >= 14 ? LenientFloat(Word(line, 13)) : 0.0f;
    float values[6] = {};
    for (int k = 0; k < 6 && n > 14 + k; ++k) values[k] = LenientFloat(Word(line, 14 + k));
    auto* e = new LineElement(kBeamColumn, Text(line, 2), nodeI, nodeJ);
    e->SetSection(section);
    e->SetREZ(zone);
    e->geometricNonlinear = geometricNonlinear;
    e->outputResponse = outputResponse;
    if (n > 11) e->SetEnergyGroup(energy);
    if (n > 12) e->SetForceGroup(force);
    e->localAxisAngle = angle;
    float* coefficients[6] = {&e->KZii, &e->KZjj, &e->KZij, &e->KYii, &e->KYjj, &e->KYij};
    for (int k = 0; k < 6 && n > 14 + k; ++k) *coefficients[k] = values[k];
    FileLineElement(e, line);
    if (lines == &leftOut) {
      e->solverNumber = 0;
      NoteModelChange();
    }
  }

  // Fiber beam-columns: kept as beam-columns of their section; the fiber
  // form itself is not written back.
  for (int line : ElementLines("FIBERBEAMCOLUMN")) {
    currentLine = line;
    const int n = WordCount(line);
    MarkLoss("fiber beam-column elements (saved as beam-columns)");
    if (n < 13) {
      MarkLossAt("Element FiberBeamColumn lines with too few words", line, 2);
      continue;
    }
    Node *nodeI, *nodeJ;
    if (!FindLineNodes(line, nodeI, nodeJ)) continue;
    auto* e = new LineElement(kBeamColumn, Text(line, 2), nodeI, nodeJ);
    e->SetSection(ElementSection(line, 6));
    e->SetREZ(ElementZone(line, 10));
    e->geometricNonlinear = LenientFlag(Word(line, 11));
    e->outputResponse = LenientFlag(Word(line, 12));
    if (n >= 16) e->SetEnergyGroup(Energy(Word(line, 15)));
    if (n >= 17) e->SetForceGroup(Force(Word(line, 16)));
    e->localAxisAngle = n >= 18 ? LenientFloat(Word(line, 17)) : 0.0f;
    FileLineElement(e, line);
  }
}

void ReadVORTAN::Read_GUI_Truss() {
  const std::vector<int>& list = GuiElementLines("TRUSS");
  RaiseNameCounter(list, 'E', lineCounter);
  for (int line : list) {
    currentLine = line;
    if (WordCount(line) < 12) {
      MarkLossAt("GUI_Element Truss lines with too few words", line, 2);
      continue;
    }
    CheckLastField(line, 12);
    CheckElementCaseWords(line, 8);
    Node *nodeI, *nodeJ;
    if (!FindLineNodes(line, nodeI, nodeJ)) continue;
    auto* e = new LineElement(kTruss, Text(line, 2), nodeI, nodeJ);
    e->SetSection(ElementSection(line, 5));
    e->geometricNonlinear = LenientFlag(Word(line, 6));
    e->outputResponse = LenientFlag(Word(line, 7));
    e->SetEnergyGroup(Energy(Word(line, 10)));
    e->SetForceGroup(Force(Word(line, 11)));
    FileLineElement(e, line);
  }
}

void ReadVORTAN::ReadTruss() {
  const std::vector<int>& list = ElementLines("TRUSS");
  RaiseNameCounter(list, 'E', lineCounter);
  for (int line : list) {
    currentLine = line;
    if (WordCount(line) < 13) {
      MarkLossAt("Element Truss lines with too few words", line, 2);
      continue;
    }
    Node *nodeI, *nodeJ;
    if (!FindLineNodes(line, nodeI, nodeJ)) continue;
    SectionFlyweight* section = PlainSection(line);
    auto* e = new LineElement(kTruss, Text(line, 2), nodeI, nodeJ);
    e->SetSection(section);
    e->geometricNonlinear = LenientFlag(Word(line, 7));
    e->outputResponse = LenientFlag(Word(line, 8));
    e->SetEnergyGroup(Energy(Word(line, 11)));
    e->SetForceGroup(Force(Word(line, 12)));
    FileLineElement(e, line);
  }
}

void ReadVORTAN::ReadDamper() {
  const std::vector<int>& list = ElementLines("DAMPER");
  RaiseNameCounter(list, 'E', lineCounter);
  for (int line : list) {
    currentLine = line;
    const int n = WordCount(line);
    if (n < 12) {
      MarkLossAt("Element Damper lines with too few words", line, 2);
      continue;
    }
    Node *nodeI, *nodeJ;
    if (!FindLineNodes(line, nodeI, nodeJ)) continue;
    auto* e = new LineElement(kDamper, Text(line, 2), nodeI, nodeJ);
    e->dampingCoefficient = LenientFloat(Word(line, 7));
    e->dampingExponent = LenientFloat(Word(line, 8));
    e->outputResponse = LenientFlag(Word(line, 9));
    e->SetEnergyGroup(Energy(Word(line, 10)));
    e->SetForceGroup(Force(Word(line, 11)));
    // The damper's own property set, so that saving keeps the damper: the
    // spring by the stiffness of its elastic material or by the "_SEC"
    // section, C and eta from the line, Kelvin for the model word "0",
    // Maxwell otherwise.
    std::unique_ptr<VelocityDepProperties> set = MakeDamperSetOfLine(line, *e);
    VelocityDepProperties* made = set.get();
    NoteSharedDamperTag(made->GetTag());
    if (damperPropertiesFactory->AddProperties(made)) set.release();
    e->SetVelocityDepProperties(made);
    FileLineElement(e, line);
  }
}

void ReadVORTAN::ReadBilinearDamper() {
  const std::vector<int>& list = ElementLines("BILINEARDAMPER");
  RaiseNameCounter(list, 'E', lineCounter);
  for (int line : list) {
    currentLine = line;
    if (WordCount(line) < 13) {
      MarkLossAt("Element BilinearDamper lines with too few words", line, 2);
      continue;
    }
    Node *nodeI, *nodeJ;
    if (!FindLineNodes(line, nodeI, nodeJ)) continue;
    auto* e = new LineElement(kDamper, Text(line, 2), nodeI, nodeJ);
    e->outputResponse = LenientFlag(Word(line, 10));
    e->SetEnergyGroup(Energy(Word(line, 11)));
    e->SetForceGroup(Force(Word(line, 12)));
    std::unique_ptr<VelocityDepProperties> set = MakeDamperSetOfLine(line, *e);
    VelocityDepProperties* made = set.get();
    NoteSharedDamperTag(made->GetTag());
    if (damperPropertiesFactory->AddProperties(made)) set.release();
    e->SetVelocityDepProperties(made);
    FileLineElement(e, line);
  }
}

void ReadVORTAN::Read_GUI_VD_Element() {
  const std::vector<int>& list = GuiElementLines("VD_ELEMENT");
  RaiseNameCounter(list, 'E', lineCounter);
  for (int line : list) {
    currentLine = line;
    if (WordCount(line) < 9) {
      MarkLossAt("GUI_Element VD_Element lines with too few words", line, 2);
      continue;
    }
    CheckLastField(line, 9);
    Node *nodeI, *nodeJ;
    if (!FindLineNodes(line, nodeI, nodeJ)) continue;
    auto* e = new LineElement(kDamper, Text(line, 2), nodeI, nodeJ);
    VelocityDepProperties* set = damperPropertiesFactory->GetProperties(Text(line, 5));
    if (!set && Word(line, 5) != "Undefined!") {
      const int solverLine = SolverLineBefore(line, Word(line, 2), {"Damper", "BilinearDamper"});
      set = solverLine >= 0 ? DamperSetOfLine(solverLine, *e) : nullptr;
      (set ? setsFromSolverLines : withoutPropertySets).Add(Text(line, 2) + " (" + Text(line, 5) + ")");
    }
    // A set naming a section the file lacks takes the material and area
    // for its dampers' solver lines from the first of them.
    if (set && set->springDefinition == "DEFINED_By_SECTION" && !set->GetSection() &&
        !set->KeptSectionWord().empty() && set->KeptAxialWords().empty()) {
      const int solverLine = SolverLineBefore(line, Word(line, 2), {"Damper", "BilinearDamper"});
      // "Undefined!" for both is what a save writes without them.
      if (solverLine >= 0 && WordCount(solverLine) > 6 &&
          !(Word(solverLine, 5) == "Undefined!" && Word(solverLine, 6) == "Undefined!"))
        set->KeepAxialWords(Text(solverLine, 5) + " " + Text(solverLine, 6));
    }
    e->SetVelocityDepProperties(set);
    e->outputResponse = LenientFlag(Word(line, 6));
    e->SetEnergyGroup(Energy(Word(line, 7)));
    e->SetForceGroup(Force(Word(line, 8)));
    FileLineElement(e, line);
  }
}

// ---- panels --------------------------------------------------------------------------------------

namespace {

// The plane a panel lies in, from its first corner and the centroid.
ViewPlaneType PanelPlane(const Node* first, const Vec3f& centre) {
  const bool onX = std::fabs(first->X() - centre[0]) < 0.001f;
  const bool onY = std::fabs(first->Y() - centre[1]) < 0.001f;
  const bool onZ = std::fabs(first->Z() - centre[2]) < 0.001f;
  if (onX && !onY && !onZ) return kPlaneX;
  if (onZ && !onX && !onY) return kPlaneZ;
  return kPlaneStory;
}

}  // namespace

PanelElement* ReadVORTAN::MakePanel(int line) {
  Node* corners[4];
  bool all = true;
  std::string missing;
  for (int k = 0; k < 4; ++k) {
    all = (corners[k] = nodeDB->FindNode(Text(line, 3 + k))) != nullptr && all;
    if (!corners[k]) missing += (missing.empty() ? "\"" : " \"") + Text(line, 3 + k) + "\"";
  }
  if (!all) {
    MarkLossAt("elements naming nodes that do not exist", line, 2, missing);
    return nullptr;
  }
  Vec3f centre{};
  for (Node* c : corners) {
    centre[0] += c->X() / 4.0f;
    centre[1] += c->Y() / 4.0f;
    centre[2] += c->Z() / 4.0f;
  }
  auto* panel = new PanelElement(PanelPlane(corners[0], centre), corners[0], corners[1], corners[2], corners[3]);
  panel->solverNumber = ElementNumber(line);
  NoteModelChange();
  panel->centre = centre;
  return panel;
}

void ReadVORTAN::ReadPanel() {
  const std::vector<int>& list = ElementLines("PANEL");
  RaiseNameCounter(list, 'P', panelCounter);
  // Both elements of a name given twice with other data are kept, and
  // named; one given again with the same data is read once.
  std::unordered_map<std::string_view, int> seen;
  for (int line : list) {
    currentLine = line;
    if (WordCount(line) < 11) {
      MarkLossAt("Element Panel lines with too few words", line, 2);
      continue;
    }
    if (GivenAgainAlike(seen, line, 2)) [[unlikely]]
      continue;
    PanelElement* panel = MakePanel(line);
    if (!panel) continue;
    auto set = std::make_unique<PanelElementProperties>(Text(line, 2) + "_PEP");
    // As for dampers: a second set under a taken tag is kept, but the lines
    // that name a set by its tag cannot tell the two apart.
    if (panelPropertiesFactory->GetProperties(set->GetTag())) MarkLoss("panel property sets sharing a tag with another");
    bool missing = false;
    set->SetMaterial(NamedMaterial(line, 7, missing));
    if (missing) set->KeepMaterialWord(Text(line, 7));
    set->thickness = LenientFloat(Word(line, 8));
    PanelElementProperties* made = set.get();
    if (panelPropertiesFactory->AddProperties(made)) set.release();
    panel->SetProperties(made);
    panel->outputResponse = LenientFlag(Word(line, 9));
    panel->SetEnergyGroup(Energy(Word(line, 10)));
    panel->SetForceGroup(Force(Word(line, 11)));
    elementDB->panels.push_back(panel);
    elementDB->RenameElement(panel, Text(line, 2));
    if (const auto [it, first] = seen.emplace(Word(line, 2), line); !first) NoteKeptTwice(it->second, line, 2);
  }
}

void ReadVORTAN::Read_GUI_Panel() {
  const std::vector<int>& list = GuiElementLines("PANEL");
  RaiseNameCounter(list, 'P', panelCounter);
  // Both elements of a name given twice with other data are kept, and
  // named; one given again with the same data is read once.
  std::unordered_map<std::string_view, int> seen;
  for (int line : list) {
    currentLine = line;
    if (WordCount(line) < 10) {
      MarkLossAt("GUI_Element Panel lines with too few words", line, 2);
      continue;
    }
    if (GivenAgainAlike(seen, line, 2)) [[unlikely]]
      continue;
    CheckLastField(line, 11);
    PanelElement* panel = MakePanel(line);
    if (!panel) continue;
    PanelElementProperties* set = panelPropertiesFactory->GetProperties(Text(line, 7));
    // "!PEP" is what a save writes for a panel without a set.
    if (!set && Word(line, 7) != "!PEP") {
      const int solverLine = SolverLineBefore(line, Word(line, 2), {"Panel"});
      set = solverLine >= 0 ? PanelSetOfLine(solverLine) : nullptr;
      (set ? setsFromSolverLines : withoutPropertySets).Add(Text(line, 2) + " (" + Text(line, 7) + ")");
    }
    panel->SetProperties(set);
    panel->outputResponse = LenientFlag(Word(line, 8));
    panel->SetEnergyGroup(Energy(Word(line, 9)));
    panel->SetForceGroup(Force(Word(line, 10)));
    elementDB->panels.push_back(panel);
    elementDB->RenameElement(panel, Text(line, 2));
    if (const auto [it, first] = seen.emplace(Word(line, 2), line); !first) NoteKeptTwice(it->second, line, 2);
  }
}

// ---- joints --------------------------------------------------------------------------------------

void ReadVORTAN::ReadGUIJointElement() {
  const std::vector<int>& list = GuiElementLines("JOINT");
  RaiseNameCounter(list, 'J', jointCounter);
  // Both elements of a name given twice with other data are kept, and
  // named; one given again with the same data is read once.
  std::unordered_map<std::string_view, int> seen;
  for (int line : list) {
    currentLine = line;
    if (WordCount(line) < 8) {
      UserPort::Current().Notify("FakeJointElement is lack!");
      MarkLossAt("GUI_Element Joint lines with too few words", line, 2);
      continue;
    }
    if (GivenAgainAlike(seen, line, 2)) [[unlikely]]
      continue;
    CheckLastField(line, 8);
    Node *nodeI, *nodeJ;
    if (!FindLineNodes(line, nodeI, nodeJ)) continue;
    auto* joint = new JointElement(nodeI, nodeJ);
    joint->solverNumber = ElementNumber(line);
    NoteModelChange();
    JointElementProperties* set = jointPropertiesFactory->GetProperties(Text(line, 5));
    if (!set && Word(line, 5) != "Undefined!") {
      const int solverLine = SolverLineBefore(line, Word(line, 2), {"Joint"});
      set = solverLine >= 0 ? JointSetOfLine(solverLine, *joint) : nullptr;
      (set ? setsFromSolverLines : withoutPropertySets).Add(Text(line, 2) + " (" + Text(line, 5) + ")");
    }
    if (set) joint->SetProperties(set);
    joint->outputResponse = LenientFlag(Word(line, 6));
    joint->SetEnergyGroup(Energy(Word(line, 7)));
    elementDB->joints.push_back(joint);
    elementDB->RenameElement(joint, Text(line, 2));
    if (const auto [it, first] = seen.emplace(Word(line, 2), line); !first) NoteKeptTwice(it->second, line, 2);
  }
}

void ReadVORTAN::ReadJointElement() {
  const std::vector<int>& list = ElementLines("JOINT");
  RaiseNameCounter(list, 'J', jointCounter);
  // Both elements of a name given twice with other data are kept, and
  // named; one given again with the same data is read once.
  std::unordered_map<std::string_view, int> seen;
  for (int line : list) {
    currentLine = line;
    const int n = WordCount(line);
    if (n < 8) {
      UserPort::Current().Notify("JointElement is lack!");
      MarkLossAt("Element Joint lines with too few words", line, 2);
      continue;
    }
    if (GivenAgainAlike(seen, line, 2)) [[unlikely]]
      continue;
    Node *nodeI, *nodeJ;
    if (!FindLineNodes(line, nodeI, nodeJ)) continue;
    auto* joint = new JointElement(nodeI, nodeJ);
    joint->solverNumber = ElementNumber(line);
    NoteModelChange();
    auto set = std::make_unique<JointElementProperties>(Text(line, 2) + "_JEP", "JOINT_ELEMENT");
    if (jointPropertiesFactory->GetProperties(set->GetTag())) MarkLoss("joint property sets sharing a tag with another");
    bool missing = false;
    set->SetMaterial(NamedMaterial(line, 5, missing));
    if (missing) set->KeepMaterialWord(Text(line, 5));
    set->Ki = LenientFloat(Word(line, 6));
    set->axis = Text(line, 7);
    CheckOneWord(set->axis, "joint axes");
    if (joint->releasedDof == "0")
      for (int k = 0; k < 3; ++k)
        set->nodeK[static_cast<std::size_t>(k)] = LenientFloat(Word(line, 10 + k));
    JointElementProperties* made = set.get();
    if (jointPropertiesFactory->AddProperties(made)) set.release();
    joint->SetProperties(made);
    if (n > 8) joint->outputResponse = LenientFlag(Word(line, 8));
    if (n > 9) joint->SetEnergyGroup(Energy(Word(line, 9)));
    elementDB->joints.push_back(joint);
    elementDB->RenameElement(joint, Text(line, 2));
    if (const auto [it, first] = seen.emplace(Word(line, 2), line); !first) NoteKeptTwice(it->second, line, 2);
  }
}

// ---- areas ---------------------------------------------------------------------------------------

void ReadVORTAN::Read_GUI_AREA() {
  const std::vector<int>& list = Lines("GUI_AREA");
  int counter = 0;
  for (int line : list) {
    const std::string_view name = Word(line, 1);
    int number = 0;
    if (name.substr(0, 2) == "A_" && WholeIntAfter(name, 2, number) && number > counter) counter = number;
  }
  AREA::nameCounter = counter;

  std::vector<Node*> corners;
  // The first area of each name, for the loads (Read_GUI_AREA_LOAD), with
  // its line: an area whose name an earlier one has with other data is
  // kept as well, and named.
  areasByName.emplace("A_", list.size());
  std::vector<int> lineOfArea;
  lineOfArea.reserve(list.size());
  // An area line pasted twice would make a second area of the name.
  int before = -1;
  for (int line : list) {
    currentLine = line;
    if (RepeatsLineBefore(before, line)) continue;
    // An area given again further on with the same data is read once, as
    // one right after it is.
    if (const std::uint32_t held = areasByName->Find(Word(line, 1)); held != FirstByName<AREA>::kNone) [[unlikely]] {
      if (SameRecordData(lineOfArea[held], line, 1)) {
        NoteTwiceAlike(recordsTwiceAlikeOnce, lineOfArea[held], line, 1);
        continue;
      }
    }
    corners.clear();
    std::string missing;
    for (int w = 3; w < WordCount(line); ++w) {
      Node* node = nodeDB->FindNode(Text(line, w));
      if (node)
        corners.push_back(node);
      else
        missing += (missing.empty() ? "\"" : " \"") + Text(line, w) + "\"";
    }
    if (corners.size() != 4 || !missing.empty()) {
      MarkLossAt("areas naming nodes that do not exist", line, 1, missing);
      continue;
    }
    // Asked before the new area joins its corners: only the areas of one of
    // them are looked at.
    const AREA* twin = elementDB->FindAreaOnCorners(corners);
    auto* area = new AREA(Text(line, 1), corners[0], corners[1], corners[2], corners[3]);
    if (twin) [[unlikely]]
      areasOnAnothersCorners.Add(area->name + " (on the corners of " + twin->name + ")");
    if (!std::isfinite(area->area)) areasTooLarge.Add(area->name);
    // The plan area is written from the corners (six digits); a word that
    // is not it is no area of these corners.
    const double written = LeadingReal(Word(line, 2));
    if (std::isfinite(area->area) && !(std::fabs(written - area->area) <= 1e-5 * std::fabs(area->area) + 1e-30))
      [[unlikely]]
      NoteNotWrittenBack(line, Word(line, 2), "the plan area its corners give is saved");
    elementDB->areas.push_back(area);
    const auto next = static_cast<std::uint32_t>(lineOfArea.size());
    const std::uint32_t holder = areasByName->Add(area, area->name);
    if (holder == next)
      lineOfArea.push_back(line);
    else [[unlikely]]
      NoteKeptTwice(lineOfArea[holder], line, 1);
  }
  MarkAreasTooLarge();
  MarkAreasOnAnothersCorners();
  CountStep();
}

void ReadVORTAN::Read_GUI_AREA_LOAD() {
  const std::vector<int>& list = Lines("GUI_AREA_LOAD");
  // The first listed area of each name (the area FindArea answers), as
  // Read_GUI_AREA listed them.
  if (!areasByName) areasByName.emplace("A_", 0);
  const FirstByName<AREA>& areaOf = *areasByName;
  LoadCase* loadCase = nullptr;
  std::string_view caseWord;
  int before = -1;
  for (int line : list) {
    currentLine = line;
    if (RepeatsLineBefore(before, line)) continue;
    if (WordCount(line) < 4) {
      MarkLossAt("GUI_AREA_LOAD lines with too few words", line, 1);
      continue;
    }
    CheckLastField(line, 4);
    AREA* area = areaOf.FindItem(Word(line, 1));
    if (!area) {
      MarkLossAt("area loads of areas that do not exist", line, 1);
      continue;
    }
    // Lines of one case come in runs: the case is looked up once per run.
    if (!loadCase || Word(line, 2) != caseWord) {
      caseWord = Word(line, 2);
      loadCase = loadCaseFactory->GetLoadCase(std::string(caseWord));
    }
    float value = StrictFloat(Word(line, 3));
    // The load over the whole area is spread to the beams or corners: a
    // load whose total over the area is beyond a float would spread as an
    // infinity. It is 0, and named as too large, as a number beyond a float
    // is.
    if (value != 0 && std::isfinite(area->area) &&
        !std::isfinite(static_cast<float>(static_cast<double>(value) * area->area))) {
      NoteTooLarge(Word(line, 3));
      value = 0;
    }
    // A save writes one line per area and case: a line that adds to an
    // earlier one is named.
    if (area->loads.contains(std::string(caseWord))) areaLoadsAddedUp.Add(NumberedRecord(line));
    area->AddLoad(loadCase, value);
  }
  MarkNamedLoss(areaLoadsAddedUp, "area-load line of an area and case that an earlier line has (the loads add up)",
                "area-load lines of an area and case that an earlier line has (the loads add up)", true);
  CountStep();
}
