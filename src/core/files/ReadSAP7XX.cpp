#include "files/ReadSAP7XX.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>

#include "editing/ModelFileIO.h"
#include "editing/SectionShapes.h"
#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "model/UnitControlCenter.h"
#include "properties/AngleSectionFlyweight.h"
#include "properties/BCSectionFlyweight.h"
#include "properties/BilinearFlyweight.h"
#include "properties/BoxSectionFlyweight.h"
#include "properties/ChannelSectionFlyweight.h"
#include "properties/CircleSectionFlyweight.h"
#include "properties/DbChannelSectionFlyweight.h"
#include "properties/ElasticFlyweight.h"
#include "properties/IShapeSectionFlyweight.h"
#include "properties/InteractionSurfaceDB.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/PipeSectionFlyweight.h"
#include "properties/REZ.h"
#include "properties/REZFactory.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "properties/SteelInteractionSurface.h"
#include "properties/TeeSectionFlyweight.h"
#include "util/NumberText.h"
#include "util/UserPort.h"

namespace {

// Whether `text` occurs anywhere in `word` (case counts).
bool Contains(std::string_view word, std::string_view text) { return word.find(text) != std::string_view::npos; }

// Takes every carriage return off the end of a line.
void StripReturns(std::string_view& line) {
  while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
}

// The word without its first k characters; empty when it is not longer.
std::string_view After(std::string_view word, std::size_t k) {
  return word.size() > k ? word.substr(k) : std::string_view();
}

// The rest of `label` after its first character as a whole integer, when the
// label begins with `letter`.
bool LetterNumber(std::string_view label, char letter, int& number) {
  return !label.empty() && label[0] == letter && AbsReader::WholeIntAfter(label, 1, number);
}

// The block a one- or two-word header line opens, if it is one. A header
// is a plain word: a one-word line with a key and "=" ("ADD=5",
// "TYPE=FORCE", the second load case "NAME=LIVE") belongs to its block.
std::optional<std::string> HeaderName(int count, std::string_view first, std::string_view second) {
  if (count == 1) {
    if (Contains(first, "=")) return std::nullopt;
    return std::string(first);
  }
  if (count == 2 && Contains(second, "SECTION") && (Contains(first, "FRAME") || Contains(first, "SHELL")))
    return std::string(first) + " " + std::string(second);
  return std::nullopt;
}

const std::string kSystemBlock = "SYSTEM";
const std::string kJointBlock = "JOINT";
const std::string kRestraintBlock = "RESTRAINT";
const std::string kMassBlock = "MASS";
const std::string kMaterialBlock = "MATERIAL";
const std::string kFrameSectionBlock = "FRAME SECTION";
const std::string kFrameBlock = "FRAME";
const std::string kShellBlock = "SHELL";

// The losses the import report gives in detail.
const std::string kSkippedKind = "lines of the file that make nothing";
const std::string kUnreadBlocksKind = "blocks the import does not read";
const std::string kNoSectionKind = "frames left without a section";
const std::string kNoMaterialKind = "sections left without a material";
const std::string kNoModuliKind = "sections without section moduli";
const std::string kRecognisedBlocksKind = "blocks the import recognises but does not bring in";
const std::string kCarriedShapeKind = "frame-section lines that took the shape of the line before";
const std::string kJointsElsewhereKind = "joint labels given twice at other places";
const std::string kJointsAlikeKind = "joint labels given twice at the same place";

// How a recognised block's definitions are named in the report.
const char* DefinitionsOf(const std::string& block) {
  if (block == "LOAD") return "load cases";
  if (block == "CONSTRAINT") return "constraints";
  return "shell sections";
}

// A frame-section shape word of one of the nine shaped kinds.
bool IsShapeWord(const std::string& word) {
  for (const char* shape : {"I", "B", "P", "L", "R", "C", "T", "2C"})
    if (AbsReader::SameText(word, shape)) return true;
  return false;
}

// The head of a list of the import report, "; the first 10:" where the
// box names only the first.
ListedText FirstOf(std::size_t total, std::size_t shown) {
  if (!ListedText::Cuts(total, shown)) return ":";
  return ListedText().Add("; the first " + std::to_string(shown) + ":", ":");
}

// A line of the import report: the count of what `one` or `many` says and
// the names (every one; the box the first kReportedItems); empty when there
// are none.
ListedText NamedCount(const std::vector<std::string>& names, const char* one, const char* many) {
  const std::size_t total = names.size();
  if (total == 0) return {};
  ListedText text("\n" + std::to_string(total) + (total == 1 ? one : many));
  text += FirstOf(total, ReadSAP7XX::kReportedItems);
  return text.AddNames(names, ReadSAP7XX::kReportedItems, kFirstCommaList);
}

}  // namespace

ReadSAP7XX::ReadSAP7XX() = default;
ReadSAP7XX::~ReadSAP7XX() = default;

const std::vector<ReadSAP7XX::Step>& ReadSAP7XX::StepTable() {
  static const std::vector<Step> table = {
      {"SetCommandIndex", &ReadSAP7XX::SetCommandIndex},
      {"ReadUnit", &ReadSAP7XX::ReadUnit},
      {"ReadInteractionSurface", &ReadSAP7XX::ReadInteractionSurface},
      {"ReadMaterial", &ReadSAP7XX::ReadMaterial},
      {"ReadSection", &ReadSAP7XX::ReadSection},
      {"ReadNodeDB", &ReadSAP7XX::ReadNodeDB},
      {"ReadGridDB", &ReadSAP7XX::ReadGridDB},
      {"ReadNodalMass", &ReadSAP7XX::ReadNodalMass},
      {"ReadElementDB", &ReadSAP7XX::ReadElementDB},
      {"ReadConstraintDB", &ReadSAP7XX::ReadConstraintDB},
      {"ReadFEF", &ReadSAP7XX::ReadShellAreas},
  };
  return table;
}

const std::vector<std::string>& ReadSAP7XX::BlockNames() {
  static const std::vector<std::string> names = {"SYSTEM", "JOINT",    "RESTRAINT",     "CONSTRAINT",
                                                 "MASS",   "MATERIAL", "FRAME SECTION", "SHELL SECTION",
                                                 "FRAME",  "LOAD",     "SHELL"};
  return names;
}

const std::vector<int>& ReadSAP7XX::BlockLines(const std::string& name) const {
  static const std::vector<int> kNone;
  auto it = blockIndex.find(name);
  return it == blockIndex.end() ? kNone : it->second;
}

// ---- reading ------------------------------------------------------------------------

ReadStatus ReadSAP7XX::Read(const std::string& path) {
  try {
    return ReadFile(path);
  } catch (const std::bad_alloc&) {
    return RanOutOfMemory(path);
  }
}

ReadStatus ReadSAP7XX::ReadFile(const std::string& path) {
  std::string text;
  if (!TakeWholeFile(path, std::numeric_limits<std::uint64_t>::max(), text)) return ReadStatus::kNotOpened;
  ModelFileIO::TakenFile(path);

  UserPort::Current().ProgressBegin("", 100);
  ReadCommandLines(std::move(text));
  session.firstLine = kTitle;
  session.title = kTitle;

  RunSteps(this, StepTable());

  UserPort::Current().ProgressEnd();
  // One report: the skipped lines, the frames left without a section, the
  // words that are not numbers and every other loss.
  MarkNumberWordLoss();
  ListedText report = ImportReport();
  // The sections the solver cannot use are kept as the file gives them and
  // named, as Open names them in the project the import is saved as.
  if (const ListedText shapes = SectionsOfNoShapeNotice(sectionFactory->Sections()); !shapes.Empty()) {
    if (!report.Empty()) report += "\n\n";
    report += shapes;
  }
  // The box names the first few of each list, its details every one.
  report.Notify();
  return session.readIncompletely ? ReadStatus::kIncomplete : ReadStatus::kComplete;
}

void ReadSAP7XX::ReadCommandLines(std::string text) {
  StartCommandTable(std::move(text));
  const std::string_view all = FileText();
  std::size_t pos = 0;
  std::string_view first;
  while (pos < all.size()) {
    std::size_t end = all.find('\n', pos);
    if (end == std::string_view::npos) end = all.size();
    std::string_view raw = all.substr(pos, end - pos);
    pos = end + 1;
    // A line ended by CR LF, or by several carriage returns before its LF,
    // reads as one ended by LF, as in a project file: a header such as
    // "SYSTEM" keeps no '\r' that would make it another word.
    StripReturns(raw);
    if (raw.size() > kCommandLineLimit - 1) {
      raw = raw.substr(0, kCommandLineLimit - 1);
      StripReturns(raw);
    }
    if (!AppendCommandLine(raw, first)) continue;  // no words, or a comment such as "; ..."
    if (first.substr(0, 3) == "END") break;
  }
}

void ReadSAP7XX::SkipLine(int line, std::string why) {
  skipped.emplace_back(line, std::move(why));
  MarkLoss(kSkippedKind);
}

std::string ReadSAP7XX::MissingJoint(std::initializer_list<std::string_view> labels) const {
  for (std::string_view label : labels)
    if (!nodeDB->FindNode(std::string(label))) return "joint " + std::string(label) + " is not in the JOINT block";
  return std::string();
}

std::vector<int> ReadSAP7XX::FileLineNumbers(const std::vector<int>& lines) const {
  // One pass over the text up to the last of them, counting line ends.
  std::vector<std::size_t> order(lines.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return lines[a] < lines[b]; });
  std::vector<int> numbers(lines.size(), 0);
  const std::string_view text = FileText();
  std::size_t at = 0;
  int number = 1;
  for (std::size_t i : order) {
    const std::size_t begin = lineBegins[static_cast<std::size_t>(lines[i])];
    number += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(at),
                                          text.begin() + static_cast<std::ptrdiff_t>(begin), '\n'));
    at = begin;
    numbers[i] = number;
  }
  return numbers;
}

std::string ReadSAP7XX::BlockOf(int line) const {
  for (const auto& [name, list] : blockIndex)
    if (std::binary_search(list.begin(), list.end(), line)) return name;
  return std::string();
}

ListedText ReadSAP7XX::ImportReport() const {
  if (session.lostKinds.empty()) return {};
  ListedText text("Some records of this file were not read into the model or are not kept when it is saved:");
  if (!skipped.empty()) {
    // The lines in file order, whichever step met them, each with the
    // first reason a step gave.
    std::vector<std::pair<int, std::string>> lines = skipped;
    std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    lines.erase(std::unique(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                lines.end());
    const std::size_t total = lines.size();
    text += "\n" + std::to_string(total) + (total == 1 ? " line of the file was skipped" : " lines of the file were skipped");
    text += FirstOf(total, kReportedItems);
    std::vector<int> all;
    for (const auto& [line, why] : lines) all.push_back(line);
    const std::vector<int> numbers = FileLineNumbers(all);
    std::vector<std::string> names;
    names.reserve(total);
    for (std::size_t i = 0; i < total; ++i) {
      const std::string block = BlockOf(all[i]);
      names.push_back("line " + std::to_string(numbers[i]) + (block.empty() ? std::string() : " (" + block + ")") +
                      ": " + std::string(Word(all[i], 0)));
      if (!lines[i].second.empty()) names.back() += ": " + lines[i].second;
    }
    text.AddNames(names, kReportedItems, kFirstLineList);
  }
  text += RecognisedBlocksReport();
  text += UnreadBlocksReport();
  text += NamedCount(sectionsWithoutMaterialNames, " section is left without a material",
                     " sections are left without a material");
  text += NamedCount(sectionsWithCarriedShapeNames,
                     " frame-section line has no SH= and took the shape of the line before it",
                     " frame-section lines have no SH= and took the shape of the line before them");
  text += NamedCount(sectionsWithoutModuliNames,
                     " section has no section moduli in the file (S=); they are saved as 0",
                     " sections have no section moduli in the file (S=); they are saved as 0");
  text += NamedCount(framesWithoutSectionNames, " frame is left without a section", " frames are left without a section");
  text += RepeatedLabelsText(jointsElsewhere, " joint label is given again at another place (both joints are kept)",
                             " joint labels are given again at other places (both joints of each are kept)");
  text += RepeatedLabelsText(jointsAlike, " joint label is given again at the same place (both joints are kept)",
                             " joint labels are given again at the same places (both joints of each are kept)");
  for (const std::string& kind : session.lostKinds)
    if (kind != kSkippedKind && kind != kNoSectionKind && kind != kNoMaterialKind && kind != kUnreadBlocksKind &&
        kind != kNoModuliKind && kind != kRecognisedBlocksKind && kind != kCarriedShapeKind &&
        kind != kJointsElsewhereKind && kind != kJointsAlikeKind) {
      text += "\n";
      text += LostKind(kind);
    }
  return text;
}

ListedText ReadSAP7XX::RepeatedLabelsText(const RepeatedLabels& labels, const char* one, const char* many) const {
  if (labels.lines.empty()) return {};
  std::vector<int> lines;
  for (const auto& [label, line] : labels.lines) lines.push_back(line);
  const std::vector<int> numbers = FileLineNumbers(lines);
  std::vector<std::string> names;
  for (std::size_t i = 0; i < lines.size(); ++i)
    names.push_back(labels.lines[i].first + " (line " + std::to_string(numbers[i]) + ")");
  return NamedCount(names, one, many);
}

ListedText ReadSAP7XX::RecognisedBlocksReport() const {
  if (recognisedBlocks.empty()) return {};
  int lines = 0;
  for (const UnreadBlock& block : recognisedBlocks) lines += block.lines;
  const std::size_t total = recognisedBlocks.size();
  ListedText text("\n" + std::to_string(lines) + (lines == 1 ? " line in " : " lines in ") + std::to_string(total) +
                  (total == 1 ? " block that the import recognises but brings nothing in from:"
                              : " blocks that the import recognises but brings nothing in from:"));
  for (const UnreadBlock& block : recognisedBlocks) {
    text += "\n  " + block.name + " (" + std::to_string(block.lines) + (block.lines == 1 ? " line)" : " lines)");
    if (block.definitionNames.empty()) continue;
    text += ": " + std::string(DefinitionsOf(block.name));
    text.AddNames(block.definitionNames, kReportedItems, kCommaList);
  }
  // What the engineer makes again in the program, and with which command,
  // for the model to carry what these blocks held.
  std::vector<std::string> again;
  for (const UnreadBlock& block : recognisedBlocks) {
    if (block.name == "CONSTRAINT") {
      again.push_back(
          "the rigid diaphragms with Define > Define Constraints (Rigid Diaphragms), and their nodes with Assign "
          "Constraint (Rigid Diaphragm) on the pop-up menu of the plane view of their story");
    } else if (block.name == "LOAD") {
      std::string loads = "the load cases with Define > Define Static Load Cases";
      const auto gives = [&block](std::initializer_list<const char*> types) {
        return std::any_of(types.begin(), types.end(), [&block](const char* t) { return block.types.count(t) > 0; });
      };
      if (gives({"FORCE"})) loads += ", the joint loads with Assign > Assign Node > Assign Nodal Loads";
      if (gives({"CONCENTRATED", "DISTRIBUTED", "TRAPEZOIDAL"}))
        loads += ", the frame span loads with Assign > Assign Line Element > Assign Element Load";
      if (gives({"UNIFORM", "PRESSURE"}))
        loads += ", the shell loads with Assign Area Load on the pop-up menu of the plane view";
      again.push_back(loads);
    }
  }
  if (!again.empty()) {
    text += "\nDefine them again in the program: " + again[0];
    for (std::size_t i = 1; i < again.size(); ++i) text += "; " + again[i];
    text += ".";
  }
  const bool shellSections = std::any_of(recognisedBlocks.begin(), recognisedBlocks.end(),
                                         [](const UnreadBlock& block) { return block.name == "SHELL SECTION"; });
  if (shellSections)
    text += "\nShell sections have no counterpart in the program: the shells come in as AREAs, which carry loads "
            "and take no section.";
  return text;
}

ListedText ReadSAP7XX::UnreadBlocksReport() const {
  if (unreadBlocks.empty()) return {};
  int lines = 0;
  for (const UnreadBlock& block : unreadBlocks) lines += block.lines;
  const std::size_t total = unreadBlocks.size();
  ListedText text("\n" + std::to_string(lines) + (lines == 1 ? " line in " : " lines in ") + std::to_string(total) +
                  (total == 1 ? " block that the import does not read" : " blocks that the import does not read"));
  text += FirstOf(total, kReportedItems);
  std::vector<std::string> names;
  for (const UnreadBlock& block : unreadBlocks)
    names.push_back((block.name.empty() ? std::string("(before the first block)") : block.name) + " (" +
                    std::to_string(block.lines) + (block.lines == 1 ? " line)" : " lines)"));
  text.AddNames(names, kReportedItems, kFirstLineList);
  // A block the import reads, named in small letters.
  const std::vector<std::string>& known = BlockNames();
  for (const UnreadBlock& block : unreadBlocks) {
    const std::string capitals = Upper(block.name);
    if (capitals == block.name || std::find(known.begin(), known.end(), capitals) == known.end()) continue;
    text += "\nBlock names are matched in capitals: a block named " + block.name + " is read only when it is named " +
            capitals + ".";
    break;
  }
  return text;
}

int ReadSAP7XX::DataLineCount(const std::string& block) const {
  const std::vector<int>& list = BlockLines(block);
  return list.empty() ? 0 : static_cast<int>(list.size()) - 1;
}

// ---- step 1: the block index ------------------------------------------------------

void ReadSAP7XX::SetCommandIndex() {
  blockIndex.clear();
  headerLines.assign(static_cast<std::size_t>(CommandCount()), false);
  const std::vector<std::string>& known = BlockNames();
  std::string current;
  std::vector<int>* target = nullptr;
  // The lines of blocks the import does not know, counted by block name.
  unreadBlocks.clear();
  int* unread = nullptr;
  auto countUnread = [this](const std::string& name) {
    for (UnreadBlock& block : unreadBlocks)
      if (block.name == name) return &block.lines;
    unreadBlocks.push_back(UnreadBlock{name, 0, {}, {}});
    return &unreadBlocks.back().lines;
  };
  for (int line = 0; line < CommandCount(); ++line) {
    if (std::optional<std::string> header = HeaderName(WordCount(line), Word(line, 0), Word(line, 1))) {
      current = std::move(*header);
      headerLines[static_cast<std::size_t>(line)] = true;
      target = std::find(known.begin(), known.end(), current) != known.end() ? &blockIndex[current] : nullptr;
      unread = nullptr;
    } else if (!target) {
      if (!unread) unread = countUnread(current);
      ++*unread;
    }
    if (target) target->push_back(line);
  }
  // A header with no line after it (the "END" line) loses nothing.
  std::erase_if(unreadBlocks, [](const UnreadBlock& block) { return block.lines == 0; });
  if (!unreadBlocks.empty()) MarkLoss(kUnreadBlocksKind);
  // The known blocks no step reads (loads, constraints, shell sections), in
  // the order of their first header in the file.
  recognisedBlocks.clear();
  std::vector<std::pair<int, UnreadBlock>> found;
  for (const char* name : {"CONSTRAINT", "LOAD", "SHELL SECTION"}) {
    const std::vector<int>& list = BlockLines(name);
    UnreadBlock block{name, 0, {}, {}};
    for (int line : list) {
      if (IsHeader(line)) continue;
      ++block.lines;
      // The names the block defines: its load cases, constraints or shell
      // sections.
      for (int w = 0; w < WordCount(line); ++w) {
        const std::string_view word = Word(line, w);
        // The kinds of loads a load block gives ("TYPE=FORCE").
        if (word.starts_with("TYPE=") && word.size() > 5) block.types.insert(Upper(std::string(After(word, 5))));
        if (!word.starts_with("NAME=") || word.size() == 5) continue;
        block.definitionNames.emplace_back(After(word, 5));
      }
    }
    if (block.lines > 0) found.push_back({list.front(), std::move(block)});
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [first, block] : found) recognisedBlocks.push_back(std::move(block));
  if (!recognisedBlocks.empty()) MarkLoss(kRecognisedBlocksKind);
  CountStep();
}

// ---- step 2: units ------------------------------------------------------------------

void ReadSAP7XX::ReadUnit() {
  for (int line : BlockLines(kSystemBlock)) {
    currentLine = line;
    for (int w = 0; w < WordCount(line); ++w) {
      const std::string_view word = Word(line, w);
      if (Contains(word, "LENGTH="))
        session.lengthUnitWord = std::string(After(word, 7));
      else if (Contains(word, "FORCE="))
        session.forceUnitWord = std::string(After(word, 6));
    }
  }
  unitCenter->SetUnitsByName(session.forceUnitWord, session.lengthUnitWord);
  CountStep();
}

// ---- step 3: the default interaction surface ----------------------------------------

void ReadSAP7XX::ReadInteractionSurface() {
  auto surface =
      std::make_unique<SteelInteractionSurface>("SCOL", 1.0, 0.15, -1.0, 0.15, 1.0, 0.4, -1.0, 0.4, 2.0, 2.0);
  if (surfaceDB->AddSurface(surface.get()))
    defaultSurface = surface.release();
  else
    defaultSurface = surfaceDB->GetSurface("SCOL");
  CountStep();
}

// ---- step 4: materials --------------------------------------------------------------

void ReadSAP7XX::ReadMaterial() {
  const std::vector<int>& list = BlockLines(kMaterialBlock);
  // Property lines are read with the line before them.
  std::vector<int> propertyLines;
  for (int line : list) {
    currentLine = line;
    const std::string_view word0 = Word(line, 0);
    if (Contains(word0, "MATERIAL")) continue;  // the header
    if (!Contains(word0, "NAME")) {
      if (!std::binary_search(propertyLines.begin(), propertyLines.end(), line))
        SkipLine(line, "it is neither a NAME= line nor the property line after one");
      continue;
    }
    const std::string tag(After(word0, 5));
    const int next = line + 1;
    if (next >= CommandCount()) {  // no property line at all
      SkipLine(line, "no property line follows it");
      continue;
    }
    propertyLines.push_back(next);
    const int count = WordCount(next);
    // A property line is used only when every word the material takes
    // carries its key; a line that lacks one makes no material rather than
    // a material of values from elsewhere.
    const bool keyed = (count == 4 || count == 5) && Contains(Word(next, 1), "E=") && Contains(Word(next, 2), "U=") &&
                       (count == 4 || Contains(Word(next, 4), "FY="));
    if (!keyed || tag.empty()) {
      SkipLine(line, tag.empty() ? "it gives no material name after NAME="
                                 : "its property line is neither T= E= U= A= (elastic) nor T= E= U= A= FY= "
                                   "(bilinear)");
      continue;
    }
    currentLine = next;
    const double E = StrictDouble(After(Word(next, 1), 2));
    const double Nu = StrictDouble(After(Word(next, 2), 2));
    std::unique_ptr<MaterialFlyweight> material;
    if (count == 4) {
      material = std::make_unique<ElasticFlyweight>(tag, E, Nu);
    } else {
      const double fy = StrictDouble(After(Word(next, 4), 3));
      material = std::make_unique<BilinearFlyweight>(tag, E, 0.02, fy, fy, Nu);
    }
    material->SetUnits(unitCenter->GetForceUnit(), unitCenter->GetLengthUnit());
    if (materialFactory->AddMaterial(material.get())) {
      material.release();
      CheckWritable(tag, "materials");
    } else {
      SkipLine(line, "a material named " + tag + " came before it, and the first stays");
    }
  }
  CountStep();
}

// ---- step 5: frame sections ---------------------------------------------------------

void ReadSAP7XX::ReadSection() {
  sectionTag.clear();
  shapeWord.clear();
  materialTag.clear();
  for (int line : BlockLines(kFrameSectionBlock)) {
    currentLine = line;
    if (WordCount(line) == 2) continue;  // the header
    std::string why;
    if (!ReadSectionLine(line, why)) SkipLine(line, std::move(why));
  }
  NameSectionsWithoutFiniteProperties();
  CountStep();
}

bool ReadSAP7XX::ReadSectionLine(int line, std::string& why) {
  using namespace SectionProperty;
  // The eight properties the line gives; absent ones are not written over
  // what a shaped section computed from its dimensions.
  std::array<std::optional<double>, Count> given;
  const int n = WordCount(line);
  bool ownShape = false;
  for (int w = 0; w < n; ++w) {
    const std::string_view word = Word(line, w);
    if (Contains(word, "NAME")) {
      sectionTag = std::string(After(word, 5));
    } else if (Contains(word, "SH=")) {
      shapeWord = std::string(After(word, 3));
      ownShape = true;
    } else if (Contains(word, "MAT=")) {
      materialTag = std::string(After(word, 4));
    } else if (Contains(word, "A=")) {
      given[A] = StrictDouble(After(word, 2));
    } else if (Contains(word, "J=")) {
      given[J] = StrictDouble(After(word, 2));
    } else if (Contains(word, "I=")) {
      // Moments of inertia only: the section moduli are a length shorter
      // and come from "S=", or from the shape's dimensions.
      given[Iz] = StrictDouble(After(word, 2));
      if (w + 1 < n) given[Iy] = StrictDouble(Word(line, w + 1));
    } else if (Contains(word, "AS=")) {
      given[Avy] = StrictDouble(After(word, 3));
      if (w + 1 < n) given[Avz] = StrictDouble(Word(line, w + 1));
    } else if (word.starts_with("S=")) {
      given[Sz] = StrictDouble(After(word, 2));
      if (w + 1 < n) given[Sy] = StrictDouble(Word(line, w + 1));
    }
  }

  // A line without "SH=" that gives the area and the moments of inertia
  // describes a general section by its properties: it does not take the
  // shape of the line before, whose dimensions its words are not. Any other
  // line without "SH=" takes that shape, and is named for it.
  const bool byProperties = !ownShape && given[A] && given[Iz];
  const bool carried = !ownShape && !byProperties && IsShapeWord(shapeWord);
  const std::string shape = byProperties ? std::string() : shapeWord;
  const std::string carriedFrom = carried ? "it has no SH=, so it took the shape " + shapeWord + " of the line before; " : "";

  // Dimension 1 is word 3 less its key; the others follow by position.
  // A shaped line without all of its dimension words makes no section.
  auto dimensions = [&](int count, std::vector<double>& out) {
    if (n < 3 + count) {
      why = carriedFrom + "SH=" + shapeWord + " needs " + std::to_string(count) + " dimensions (T=) from word 4 on, " +
            "and the line gives " + std::to_string(std::max(0, n - 3));
      return false;
    }
    // As a saved project keeps them (six significant digits): the
    // properties computed from them are then the ones the project gives
    // back.
    out.push_back(FileRounded(StrictDouble(After(Word(line, 3), 2))));
    for (int k = 1; k < count; ++k) out.push_back(FileRounded(LenientReal(Word(line, 3 + k))));
    return true;
  };
  std::vector<double> d;
  std::unique_ptr<SectionFlyweight> section;
  bool general = false;
  const std::string& tag = sectionTag;
  if (SameText(shape, "I")) {
    if (!dimensions(6, d)) return false;
    section = std::make_unique<IShapeSectionFlyweight>(tag, d[0], d[1], d[2], d[3], d[4], d[5]);
  } else if (SameText(shape, "B")) {
    if (!dimensions(4, d)) return false;
    section = std::make_unique<BoxSectionFlyweight>(tag, d[0], d[1], d[2], d[3]);
  } else if (SameText(shape, "P")) {
    if (n == 5 || n == 11) {
      if (!dimensions(2, d)) return false;
      section = std::make_unique<PipeSectionFlyweight>(tag, d[0], d[1]);
    } else if (n == 4 || n == 10) {
      if (!dimensions(1, d)) return false;
      section = std::make_unique<CircleSectionFlyweight>(tag, d[0]);
    } else {
      why = carriedFrom + "a line of SH=" + shapeWord + " has 4 or 10 words (a circle) or 5 or 11 (a pipe), and this " +
            "one has " + std::to_string(n);
      return false;
    }
  } else if (SameText(shape, "L")) {
    if (!dimensions(4, d)) return false;
    section = std::make_unique<AngleSectionFlyweight>(tag, d[0], d[1], d[2], d[3]);
  } else if (SameText(shape, "R")) {
    if (!dimensions(2, d)) return false;
    section = std::make_unique<RectSectionFlyweight>(tag, d[0], d[1]);
  } else if (SameText(shape, "C")) {
    if (!dimensions(4, d)) return false;
    section = std::make_unique<ChannelSectionFlyweight>(tag, d[0], d[1], d[2], d[3]);
  } else if (SameText(shape, "T")) {
    if (!dimensions(4, d)) return false;
    section = std::make_unique<TeeSectionFlyweight>(tag, d[0], d[1], d[2], d[3]);
  } else if (SameText(shape, "2C")) {
    if (!dimensions(5, d)) return false;
    section = std::make_unique<DbChannelSectionFlyweight>(tag, d[0], d[1], d[2], d[3], d[4]);
  } else {
    general = true;
    auto value = [&](std::size_t k) { return given[k].value_or(0.0); };
    section = std::make_unique<BCSectionFlyweight>(tag, value(A), value(Iz), value(Iy), value(J), value(Sz), value(Sy),
                                                   value(Avy), value(Avz));
  }

  if (section->Properties.size() < Count) section->Properties.resize(Count, 0.0);
  for (std::size_t k = 0; k < Count; ++k) {
    if (!given[k]) continue;
    // A shaped section keeps the file's values in place of the computed
    // ones, as a saved project keeps them (six significant digits): the
    // project read back gives the solver the same section line.
    section->Properties[k] = general ? *given[k] : FileRounded(*given[k]);
    if (!general) section->EnteredProperties = true;
  }
  section->SetLengthUnit(unitCenter->GetLengthUnit());

  MaterialFlyweight* material = materialFactory->GetMaterial(materialTag);
  section->SetMaterialMzI(material);
  section->SetMaterialMzJ(material);
  section->SetMaterialMyI(material);
  section->SetMaterialMyJ(material);
  section->SetMaterialVyI(material);
  section->SetMaterialVyJ(material);
  section->SetMaterialVzI(material);
  section->SetMaterialVzJ(material);
  section->SetMaterialPT(material);
  // The general section's and the double channel's lines name only their
  // main material: it is the line's material.
  if (general || SameText(shape, "2C")) section->SetMaterial(material);

  if (!sectionFactory->AddSection(section.get())) {
    section->DetachAll();
    // An empty or taken tag: the first section stays.
    why = tag.empty() ? "it gives no section name (NAME=)"
                      : "a section named " + tag + " came before it, and the first stays" +
                            (Contains(Word(line, 0), "NAME") ? std::string() : " (the line has no NAME= of its own)");
    return false;
  }
  section.release();
  CheckWritable(tag, "sections");
  if (carried) {
    sectionsWithCarriedShapeNames.push_back(tag + " (SH=" + shapeWord + ")");
    MarkLoss(kCarriedShapeKind);
  }
  if (!material) {
    // Its solver line gets material "0": the material the line named (one
    // the import skipped, or none of the file) is lost.
    sectionsWithoutMaterialNames.push_back(tag);
    MarkLoss(kNoMaterialKind);
  }
  if (general && (!given[Sz] || !given[Sy])) {
    // A general section has no shape to compute them from: they are saved
    // as the file gives them, or 0.
    sectionsWithoutModuliNames.push_back(tag);
    MarkLoss(kNoModuliKind);
  }
  return true;
}

// ---- step 6: joints and restraints ----------------------------------------------------

void ReadSAP7XX::ReadNodeDB() {
  repeatedJoints.clear();
  jointsElsewhere = {};
  jointsAlike = {};
  const int n = DataLineCount(kJointBlock);
  if (n == 0) return;  // no node; the step is not counted
  const std::vector<int>& list = BlockLines(kJointBlock);

  int counter = n;
  for (int line : list) {
    int number = 0;
    if (WordCount(line) == 4 && LetterNumber(Word(line, 0), 'N', number)) counter = std::max(counter, number);
  }

  int k = 0;
  for (int line : list) {
    currentLine = line;
    if (IsHeader(line)) continue;
    if (WordCount(line) != 4) {
      SkipLine(line, "a joint line has 4 words (the label, X=, Y=, Z=), and this one has " +
                         std::to_string(WordCount(line)));
      continue;
    }
    const double X = StrictDouble(After(Word(line, 1), 2));
    const double Y = StrictDouble(After(Word(line, 2), 2));
    const double Z = StrictDouble(After(Word(line, 3), 2));
    // 0 - Y rather than -Y: a joint at Y 0 lies at z 0, not -0, which a
    // saved file would write as "-0".
    auto node = std::make_unique<Node>(++k, KeptFloat(X, After(Word(line, 1), 2)),
                                       KeptFloat(Z, After(Word(line, 3), 2)), KeptFloat(0.0 - Y, After(Word(line, 2), 2)));
    node->SetName(Text(line, 0));
    CheckWritable(node->Name(), "nodes");
    Node* made = node.release();
    const Node* first = nodeDB->FindNode(made->Name());
    nodeDB->AppendPrimeNode(made);
    if (first) {
      repeatedJoints[made->Name()].push_back(made);
      // Both joints are kept, as the project reader keeps two nodes of one
      // name, and told as it tells them: the elements, restraints and
      // masses of the label reach both, and at one place the solver gets
      // two nodes where the user drew one.
      const bool elsewhere = first->X() != made->X() || first->Y() != made->Y() || first->Z() != made->Z();
      RepeatedLabels& labels = elsewhere ? jointsElsewhere : jointsAlike;
      labels.lines.emplace_back(made->Name(), line);
      MarkLoss(elsewhere ? kJointsElsewhereKind : kJointsAlikeKind);
    }
  }

  ReadRestraint();
  CountStep();
  nodeDB->nodeCounter = counter;
}

std::vector<Node*> ReadSAP7XX::JointsOfLabel(std::string_view label) const {
  std::vector<Node*> nodes;
  Node* first = nodeDB->FindNode(std::string(label));
  if (!first) return nodes;
  nodes.push_back(first);
  if (!repeatedJoints.empty()) {
    auto more = repeatedJoints.find(label);
    if (more != repeatedJoints.end()) nodes.insert(nodes.end(), more->second.begin(), more->second.end());
  }
  return nodes;
}

void ReadSAP7XX::ReadRestraint() {
  // File directions 1, 2, 3 are the model's x, z, y.
  static const std::array<std::pair<const char*, int>, 6> kDofs = {
      {{"U1", 0}, {"U2", 2}, {"U3", 1}, {"R1", 3}, {"R2", 5}, {"R3", 4}}};
  for (int line : BlockLines(kRestraintBlock)) {
    currentLine = line;
    if (IsHeader(line)) continue;
    const int n = WordCount(line);
    if (n <= 1) {
      SkipLine(line, "it names no degree of freedom");
      continue;
    }
    std::array<bool, 6> fixed{};
    for (int w = 1; w < n; ++w) {
      const std::string_view word = Word(line, w);
      for (const auto& [text, dof] : kDofs) {
        if (Contains(word, text)) {
          fixed[static_cast<std::size_t>(dof)] = true;
          break;
        }
      }
    }
    const std::vector<Node*> nodes = JointsOfLabel(After(Word(line, 0), 4));
    if (nodes.empty()) {
      SkipLine(line, MissingJoint({After(Word(line, 0), 4)}));
      continue;
    }
    for (Node* node : nodes) {
      for (int dof = 0; dof < 6; ++dof) {
        const bool f = fixed[static_cast<std::size_t>(dof)];
        node->dofCodes[static_cast<std::size_t>(dof)] = f ? kRestrainedDof : kFreeDof;
        node->SetLinkName(dof, f ? "-1" : "");
      }
      node->UpdateSupportSymbol();
    }
  }
}

// ---- step 7: grid lines -------------------------------------------------------------

void ReadSAP7XX::ReadGridDB() {
  for (int line : BlockLines(kJointBlock)) {
    currentLine = line;
    if (WordCount(line) != 4) continue;
    const double X = StrictDouble(After(Word(line, 1), 2));
    const double Y = StrictDouble(After(Word(line, 2), 2));
    const double Z = StrictDouble(After(Word(line, 3), 2));
    AddX(X, After(Word(line, 1), 2));
    AddY(Z, After(Word(line, 3), 2));
    AddZ(0.0 - Y, After(Word(line, 2), 2));
  }
  FillSparseGridSets();
  ExportGridLines();
  CountStep();
}

// ---- step 8: masses -----------------------------------------------------------------

void ReadSAP7XX::ReadNodalMass() {
  static const std::array<std::pair<const char*, int>, 6> kComponents = {
      {{"U1=", 0}, {"U2=", 2}, {"U3=", 1}, {"R1=", 3}, {"R2=", 5}, {"R3=", 4}}};
  for (int line : BlockLines(kMassBlock)) {
    currentLine = line;
    if (IsHeader(line)) continue;
    const int n = WordCount(line);
    if (n <= 1) {
      SkipLine(line, "it gives no mass");
      continue;
    }
    std::array<double, 6> values{};
    for (int w = 1; w < n; ++w) {
      const std::string_view word = Word(line, w);
      for (const auto& [text, component] : kComponents) {
        if (Contains(word, text)) {
          values[static_cast<std::size_t>(component)] = StrictDouble(After(word, 3));
          break;
        }
      }
    }
    const std::vector<Node*> nodes = JointsOfLabel(After(Word(line, 0), 4));
    if (nodes.empty()) {
      SkipLine(line, MissingJoint({After(Word(line, 0), 4)}));
      continue;
    }
    for (Node* node : nodes) {
      node->ResetMass();
      std::copy(values.begin(), values.end(), node->mass.Writable().begin());
      node->CompactMass();
    }
  }
  CountStep();
}

// ---- step 9: frames -----------------------------------------------------------------

void ReadSAP7XX::ReadElementDB() {
  const int n = DataLineCount(kFrameBlock);
  int counter = n;
  if (n > 0) {
    for (int line : BlockLines(kFrameBlock)) {
      int number = 0;
      if (WordCount(line) > 1 && LetterNumber(Word(line, 0), 'E', number)) counter = std::max(counter, number);
    }
    ReadFrameElements();
  }
  LineElement::serialCounter = counter;
  PanelElement::serialCounter = 0;
  JointElement::serialCounter = 0;
  elementDB->ClearViewMaps();
  elementDB->BuildPlaneMaps();
  CountStep();
}

void ReadSAP7XX::ReadFrameElements() {
  for (int line : BlockLines(kFrameBlock)) {
    currentLine = line;
    if (IsHeader(line)) continue;
    const int n = WordCount(line);
    // Without node j there is no element; missing later words are absent.
    if (n < 3) {
      SkipLine(line, "a frame line needs its two joints (J=i,j)");
      continue;
    }
    const std::string label = Text(line, 0);
    const std::string nodeI(After(Word(line, 1), 2));
    const std::string nodeJ = Text(line, 2);
    const float angle = n > 5 ? StrictFloat(After(Word(line, 5), 4)) : 0.0f;
    double ioff = 0, joff = 0;
    std::string_view ioffWord, joffWord;
    for (int w = 0; w < n; ++w) {
      const std::string_view word = Word(line, w);
      if (word.size() < 6) continue;
      if (word.compare(0, 5, "IOFF=") == 0) {
        ioffWord = After(word, 5);
        ioff = StrictDouble(ioffWord);
      } else if (word.compare(0, 5, "JOFF=") == 0) {
        joffWord = After(word, 5);
        joff = StrictDouble(joffWord);
      }
    }
    auto* element = new LineElement(kBeamColumn, label, nodeI, nodeJ);
    // A frame on a joint that has no node would have no length and no role:
    // it is dropped before anything links to it.
    if (!element->HasBothNodes()) {
      delete element;
      SkipLine(line, MissingJoint({nodeI, nodeJ}));
      continue;
    }
    SectionFlyweight* section = n > 3 ? sectionFactory->GetSection(std::string(After(Word(line, 3), 4))) : nullptr;
    if (section) {
      element->SetSection(section);
    } else {
      // Saved as "Undefined!": the solver cannot run it, and the section the
      // line named (if any) is lost.
      framesWithoutSectionNames.push_back(label);
      MarkLoss(kNoSectionKind);
    }
    element->localAxisAngle = angle;

    const double length = element->GetLength();
    // A zero-length frame keeps its element but can have no offsets along
    // an axis it does not have.
    if ((ioff != 0 || joff != 0) && length > 0) {
      const Node* i = element->GetNodeI();
      const Node* j = element->GetNodeJ();
      const double dx = std::fabs(static_cast<double>(j->X()) - i->X());
      const double dy = std::fabs(static_cast<double>(j->Y()) - i->Y());
      const double dz = std::fabs(static_cast<double>(j->Z()) - i->Z());
      // The zone keeps its lengths as floats: an offset too large for one
      // is 0, and named with its frame.
      const std::array<float, 3> iEnd{KeptFloat(dx * ioff / length, ioffWord), KeptFloat(dy * ioff / length, ioffWord),
                                      KeptFloat(dz * ioff / length, ioffWord)};
      const std::array<float, 3> jEnd{KeptFloat(dx * joff / length, joffWord), KeptFloat(dy * joff / length, joffWord),
                                      KeptFloat(dz * joff / length, joffWord)};
      const std::string tag = label + "_REZ";
      REZ* zone = rezFactory->GetREZ(tag);
      if (zone) {
        zone->iEnd = iEnd;
        zone->jEnd = jEnd;
        zone->UpdateLengths();
      } else {
        auto made = std::make_unique<REZ>(tag, iEnd, jEnd);
        if (rezFactory->AddREZ(made.get())) zone = made.release();
      }
      if (zone) element->SetREZ(zone);
    }
    elementDB->AddLineElement(element);
  }
}

// ---- step 10: constraints -------------------------------------------------------------

void ReadSAP7XX::ReadConstraintDB() {}

// ---- step 11: shells ----------------------------------------------------------------

void ReadSAP7XX::ReadShellAreas() {
  const std::vector<int>& list = BlockLines(kShellBlock);
  if (DataLineCount(kShellBlock) == 0) return;  // the area counter stays
  for (int line : list) {
    currentLine = line;
    if (IsHeader(line)) continue;
    // Four corners need five words.
    if (WordCount(line) < 5) {
      SkipLine(line, "a shell line needs its four joints (J=a,b,c,d)");
      continue;
    }
    Node* corners[4] = {nodeDB->FindNode(std::string(After(Word(line, 1), 2))), nodeDB->FindNode(Text(line, 2)),
                        nodeDB->FindNode(Text(line, 3)), nodeDB->FindNode(Text(line, 4))};
    if (!corners[0] || !corners[1] || !corners[2] || !corners[3]) {
      SkipLine(line, MissingJoint({After(Word(line, 1), 2), Word(line, 2), Word(line, 3), Word(line, 4)}));
      continue;
    }
    elementDB->areas.push_back(new AREA("AREA_" + Text(line, 0), corners[0], corners[1], corners[3], corners[2]));
  }
  AREA::nameCounter = static_cast<std::int32_t>(list.size());
}
