#include "files/ReadVORTAN.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <locale>
#include <optional>
#include <sstream>
#include <unordered_set>

#include "editing/DistributeAreaLoads.h"
#include "editing/FileReplacement.h"
#include "editing/ModelFileIO.h"
#include "editing/ProjectFiles.h"
#include "editing/SolverOmissions.h"
#include "files/ModelSession.h"
#include "model/UnitControlCenter.h"
#include "properties/AnalysisCommand.h"
#include "properties/AnalysisFactory.h"
#include "properties/BilinearElasticFlyweight.h"
#include "properties/BilinearFlyweight.h"
#include "properties/BilinearSecondFlyweight.h"
#include "properties/BuckleFlyweight.h"
#include "properties/ConcreteInteractionSurface.h"
#include "properties/DegradingFlyweight.h"
#include "properties/ElasticFlyweight.h"
#include "properties/EnergyGpDB.h"
#include "properties/Fiber.h"
#include "properties/ForceGpDB.h"
#include "properties/FractureFlyweight.h"
#include "properties/FractureSecondFlyweight.h"
#include "properties/HardeningFlyweight.h"
#include "properties/InteractionSurfaceDB.h"
#include "properties/LoadCase.h"
#include "properties/LoadCaseFactory.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/REZ.h"
#include "properties/REZFactory.h"
#include "properties/SteelInteractionSurface.h"
#include "properties/TensionOnlyBilinearFlyweight.h"
#include "properties/VelocityDepProperties.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "util/NumberText.h"
#include "util/UserPort.h"

namespace {

const std::string kDashes22(22, '-');

// Reads raw lines from the file text: a line ends at '\n', at a run of '\r'
// with a '\n' after it, and at a '\r' that no '\n' follows (as old Mac
// editors write, also for a block of lines pasted into an ordinary file), so
// that no line end swallows the line after it. A line never ends in '\r': a
// save writes the line with '\n' after it. A line longer than limit - 1
// characters keeps its first limit - 1, except that an over-long line
// beginning with "STOP" becomes "STOP".
class LineSource {
 public:
  explicit LineSource(std::string_view text) : text(text) {}
  // The next line, cut to `limit` - 1 characters; `cut` tells whether a
  // word (anything but blanks, tabs and commas) was cut off.
  bool Next(std::size_t limit, std::string_view& line, bool* cut = nullptr) {
    if (pos >= text.size()) return false;
    // The line runs to the next '\n' or to a '\r' before it. Each is
    // searched for on its own over the whole stretch to it (a search for
    // either of two characters looks at each byte in turn), and kept for
    // the lines after: most files have no '\r' at all.
    const std::size_t end = std::min(NextAtOrAfter('\n', newline), NextAtOrAfter('\r', carriageReturn));
    line = text.substr(pos, end - pos);
    pos = end == text.size() ? end : AfterLineEnd(end);
    if (cut) *cut = false;
    if (line.size() > limit - 1) {
      if (cut) *cut = line.find_first_not_of(" \t,", limit - 1) != std::string_view::npos;
      line = line.substr(0, 4) == "STOP" ? line.substr(0, 4) : line.substr(0, limit - 1);
    }
    return true;
  }

 private:
  // Where the line after the line end at `end` begins: a run of '\r' with a
  // '\n' after it is one line end; without one, the '\r' alone is.
  std::size_t AfterLineEnd(std::size_t end) const {
    if (text[end] == '\n') return end + 1;
    const std::size_t after = text.find_first_not_of('\r', end);
    return after != std::string_view::npos && text[after] == '\n' ? after + 1 : end + 1;
  }

  // The first `c` at or after `pos`, or the end of the text where none
  // follows; `found` keeps the place found last (npos before the first
  // search), and is searched for again once the lines have passed it.
  std::size_t NextAtOrAfter(char c, std::size_t& found) const {
    if (found == std::string_view::npos || found < pos) {
      found = text.find(c, pos);
      if (found == std::string_view::npos) found = text.size();
    }
    return found;
  }

  std::string_view text;
  std::size_t pos = 0;
  std::size_t newline = std::string_view::npos;
  std::size_t carriageReturn = std::string_view::npos;
};

}  // namespace

ReadVORTAN::ReadVORTAN() = default;
ReadVORTAN::~ReadVORTAN() = default;

const std::vector<ReadVORTAN::Step>& ReadVORTAN::StepTable() {
  static const std::vector<Step> table = {
      {"SetCommandIndex", &ReadVORTAN::SetCommandIndex},
      {"ReadUnit", &ReadVORTAN::ReadUnit},
      {"ReadGeometricNL", &ReadVORTAN::ReadGeometricNL},
      {"ReadEnergyGpDB", &ReadVORTAN::ReadEnergyGpDB},
      {"ReadForceGpDB", &ReadVORTAN::ReadForceGpDB},
      {"ReadInteractionSurface", &ReadVORTAN::ReadInteractionSurface},
      {"ReadRigidEndZone", &ReadVORTAN::ReadRigidEndZone},
      {"ReadMaterial", &ReadVORTAN::ReadMaterial},
      {"ReadFiber", &ReadVORTAN::ReadFiber},
      {"ReadSection", &ReadVORTAN::ReadSection},
      {"ReadSection", &ReadVORTAN::ReadPropertySets},
      {"ReadNodeDB", &ReadVORTAN::ReadNodeDB},
      {"ReadNodeLoadDB", &ReadVORTAN::ReadNodeLoadDB},
      {"ReadGridDB", &ReadVORTAN::ReadGridDB},
      {"ReadGridDB", &ReadVORTAN::ReadInclinedPlanes},
      {"ReadNodalLoad", &ReadVORTAN::ReadNodalLoad},
      {"ReadNodalMass", &ReadVORTAN::ReadNodalMass},
      {"ReadNodalLinearSpring", &ReadVORTAN::ReadNodalLinearSpring},
      {"ResetWorkingDB", &ReadVORTAN::ResetWorkingDB},
      {"ReadElementDB", &ReadVORTAN::ReadElementDB},
      {"ReadConstraintDB", &ReadVORTAN::ReadConstraintDB},
      {"ReadAnalysis", &ReadVORTAN::ReadAnalysis},
      {"ReadOutputSettingCommand", &ReadVORTAN::ReadOutputSettingCommand},
      {"ReadNodalAbsRespCommand", &ReadVORTAN::ReadNodalAbsRespCommand},
      {"ReadNodalRelRespCommand", &ReadVORTAN::ReadNodalRelRespCommand},
      {"ReadFEF", &ReadVORTAN::ReadFEF},
      {"Read_RESPONSE_HISTORY", &ReadVORTAN::Read_RESPONSE_HISTORY},
      {"Read_GUI_AREA", &ReadVORTAN::Read_GUI_AREA},
      {"Read_GUI_AREA_LOAD", &ReadVORTAN::Read_GUI_AREA_LOAD},
  };
  return table;
}

ReadStatus ReadVORTAN::Read(const std::string& path) {
  try {
    return ReadFile(path);
  } catch (const std::bad_alloc&) {
    // The echo log's temporary file went with the unwinding.
    return RanOutOfMemory(path);
  }
}

ReadStatus ReadVORTAN::ReadFile(const std::string& path) {
  std::string text;
  if (!TakeWholeFile(path, UINT32_MAX, text)) return ReadStatus::kNotOpened;
  // A file saved as UTF-16 is read as its text.
  if (const Utf16Order order = Utf16OrderOf(text); order != Utf16Order::kNone) text = Utf8FromUtf16(text, order);
  ModelFileIO::TakenFile(path);

  UserPort::Current().ProgressBegin("", 100);
  ReadCommandLines(std::move(text));

  // The echo log replaces the old one only when it is whole. It is a log: a
  // failure to write it is said once and the reading goes on. A name with
  // no room for "_echo" has none for the backup copy either: the opening
  // says so for both, and there is no log to write.
  std::optional<FileReplacement> echoFile;
  if (LeavesRoomForCompanionFiles(path)) echoFile.emplace(path + "_echo", FileReplacement::Durability::kLog);
  echo.imbue(std::locale::classic());
  echo.rdbuf(echoFile ? echoFile->Stream().rdbuf() : nullptr);

  session.forceUnitWord = CommandCount() > 0 ? Text(0, 0) : std::string();
  session.lengthUnitWord = CommandCount() > 1 ? Text(1, 0) : std::string();

  RunSteps(this, StepTable());

  if (echoFile && echo.bad()) echoFile->Stream().setstate(std::ios_base::badbit);
  echo.rdbuf(nullptr);
  std::string echoError;
  const bool echoWritten = !echoFile || echoFile->Commit(echoError);
  UserPort::Current().ProgressEnd();
  if (!echoWritten) UserPort::Current().Notify(kEchoLogNotWritten + echoError);
  // Load cases come from many records, the analyses' combinations among
  // them (a bracketed word may give a name with a blank): a name that a
  // save would split is a loss like any tag.
  // ("0" is a load case name a save keeps.)
  auto check = [this](const std::string& name) {
    if (name != "0") CheckWritable(name, "load cases");
  };
  for (const std::string& name : loadCaseFactory->GetLoadCaseNames()) check(name);
  for (const AnalysisCommand* command : AnalysisFactory::Instance()->Queue())
    for (const auto& [name, factor] : command->caseFactors) check(name);
  // The area loads are spread as the model holds them once it is open, so
  // that the report can name what does not reach the solver.
  // The registries were empty: only a load this read made can be of a twin
  // case.
  areasReachingNoBeam = DistributeAreaLoads(loadCaseFactory->areaLoadMode, twinLoadsRead);
  MarkLoadLinesNotMadeAgain();
  MarkLoadCasesNotListed();
  MarkElementsWithMissingSection();
  MarkElementsWithMissingZones();
  MarkElementsWithGroupsNotListed();
  MarkElementCaseWordsNotKept();
  MarkElementsWithMissingPropertySets();
  MarkRecordsWithMissingMaterials();
  MarkRecordsWithMissingSections();
  MarkRecordsWithMissingSurfaces();
  MarkDampersWithStiffnessBeyondFloat();
  MarkFileWithoutModelRecords(path);
  MarkUnknownUnitWords();
  MarkLinesReadOtherwise();
  ReportLosses();
  // The model's one session holder takes what was read.
  ModelSession::Instance()->Take(session);
  return session.readIncompletely ? ReadStatus::kIncomplete : ReadStatus::kComplete;
}

void ReadVORTAN::ReadCommandLines(std::string text) {
  static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  StartCommandTable(std::move(text));
  LineSource source(FileText());
  std::string_view raw;
  if (source.Next(kFirstLineLimit, raw)) session.firstLine.assign(raw);
  bool cut = false;
  if (source.Next(kTitleLineLimit, raw, &cut)) {
    if (raw.size() == kTitleLineLimit - 1 && FileText().size() > static_cast<std::size_t>(raw.data() - FileText().data()) + raw.size()) {
      // A title cut inside a character of several bytes keeps the whole
      // characters before it.
      const char next = FileText()[static_cast<std::size_t>(raw.data() - FileText().data()) + raw.size()];
      if ((static_cast<unsigned char>(next) & 0xC0) == 0x80) raw = WithoutSplitCharacter(raw);
    }
    // A byte-order mark before the title (two files joined, a paste from
    // another editor) is no character of it, as before a command line.
    while (raw.starts_with(kByteOrderMark)) raw.remove_prefix(kByteOrderMark.size());
    session.title.assign(raw);
    if (cut) MarkLoss("the end of the title, which is longer than 359 characters (the title was cut)");
  }
  std::string_view first;
  bool stopped = false;
  fileLineNumbers.clear();
  fileLineNumbers.reserve(FileText().size() / 40 + 16);  // as the command table reserves its lines
  std::uint32_t lineNumber = 2;
  while (source.Next(kCommandLineLimit, raw, &cut)) {
    ++lineNumber;
    // A byte-order mark at the start of a line (two files joined, a paste
    // from another editor) is no character of the record.
    if (!raw.empty() && raw[0] == kByteOrderMark[0]) [[unlikely]]
      while (raw.starts_with(kByteOrderMark)) raw.remove_prefix(kByteOrderMark.size());
    if (!AppendCommandLine(raw, first)) continue;
    fileLineNumbers.push_back(lineNumber);
    if (first.substr(0, 4) == "STOP") {
      stopped = true;
      // The file ends with its "STOP" line: a word after it is passed over.
      CheckLastField(CommandCount() - 1, 1);
      break;
    }
    if (cut) MarkLoss("the ends of lines longer than 1999 characters");
    if (raw.find('<') != std::string_view::npos) CheckBracketedWords(CommandCount() - 1);
  }
  // Every file this program and the solver write ends with its "STOP" line:
  // a file without one was cut short (a copy that stopped, a full disk), and
  // what came after the cut is not in the model.
  if (!stopped && CommandCount() > 0)
    MarkLoss("the end of the file: it has no STOP line, so it was cut short and what followed the cut is missing");
}

std::string_view ReadVORTAN::WithoutSplitCharacter(std::string_view text) {
  // Back over the continuation bytes to the lead byte of the character cut
  // in two, and leave that character out.
  std::size_t end = text.size();
  while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80) --end;
  if (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0xC0) --end;
  return text.substr(0, end);
}

void ReadVORTAN::MarkUnknownUnitWords() {
  // The first two command lines are the force and the length unit; a word
  // that names none (a header line doubled, a unit line deleted) leaves
  // that unit as it was, and the line is no record of the model either.
  // A file from which no record was read is told of as a whole.
  if (NoModelRecordRead()) return;
  const bool force = UnitControlCenter::NamesForceUnit(session.forceUnitWord);
  const bool length = UnitControlCenter::NamesLengthUnit(session.lengthUnitWord);
  // A unit line is its unit alone: a word after it is passed over.
  if (force && WordCount(0) > 1) NoteExtraWords(0);
  if (length && WordCount(1) > 1) NoteExtraWords(1);
  // A file's first line given twice over an empty title reads as a title
  // of that word followed by a blank line: the units still read, so only
  // the title's repeat and the shifted unit lines show it.
  if (!fileLineNumbers.empty() && fileLineNumbers.front() > 3 && !session.firstLine.empty() &&
      session.title == session.firstLine)
    MarkLoss("the header: line 2 repeats line 1 (\"" + session.firstLine.substr(0, 40) +
             "\") and the unit lines come after a blank line, as where a header line is given twice (the title is "
             "read as \"" + session.title.substr(0, 40) + "\")");
  if (force && length) return;
  std::string text = "the unit lines:";
  if (!force) text += " \"" + session.forceUnitWord.substr(0, 40) + "\" is no force unit";
  if (!force && !length) text += ",";
  if (!length) text += " \"" + session.lengthUnitWord.substr(0, 40) + "\" is no length unit";
  MarkLoss(text + " (the first two command lines give the units; the unit stays as it was)");
}

void ReadVORTAN::MarkLoadCasesNotListed() {
  // A project file lists its load cases in its "GUI_LoadCase" line; a load,
  // an area load or an analysis naming a case it does not list has the case
  // made, and a save lists it. The cases of the areas' loads go with the
  // cases of the loads.
  const std::vector<int>& lines = Lines("GUI_LOADCASE");
  if (lines.empty()) return;
  std::unordered_set<std::string> listed;
  for (int line : lines)
    for (int w = 1; w < WordCount(line); ++w) listed.emplace(Word(line, w));
  NamedElements notListed;
  const auto note = [&](const std::string& name) {
    if (name == "0" || name.starts_with(kAreaLoadCasePrefix) || !listed.insert(name).second) return;
    notListed.Add("\"" + name + "\"");
  };
  for (const std::string& name : loadCaseFactory->GetLoadCaseNames()) note(name);
  for (const AnalysisCommand* command : AnalysisFactory::Instance()->Queue())
    for (const auto& [name, factor] : command->caseFactors) note(name);
  MarkNamedLoss(notListed,
                "load case named by a record but not listed in the file's GUI_LoadCase line (made, and saved in "
                "the list)",
                "load cases named by records but not listed in the file's GUI_LoadCase line (made, and saved in "
                "the list)");
}

void ReadVORTAN::MarkDampersWithStiffnessBeyondFloat() {
  // A damper given by its stiffness is written with a material whose
  // modulus is its length times the stiffness, kept as a float: ends very
  // far apart make it "inf", which the file keeps as 0. The elements are
  // read into an empty model: without a damper set among them (as in most
  // models) there is none to look at.
  if (!readDamperSets) return;
  NamedElements dampers;
  for (LineElement* element : elementDB->GetLineElements()) {
    const VelocityDepProperties* set = element->GetVelocityDepProperties();
    if (!set || set->springDefinition != "DEFINED_By_STIFFNESS") continue;
    if (std::isfinite(static_cast<float>(element->GetLength() * set->stiffness))) continue;
    dampers.Add(element->Name());
  }
  const std::string saved = " too large to keep (its stiffness material is saved as 0)";
  MarkNamedLoss(dampers, "damper whose length times stiffness is" + saved,
                "dampers whose lengths times stiffness are" + saved);
}

void ReadVORTAN::CheckBracketedWords(int line) {
  // The ground motion records of a dynamic analysis are the one text a save
  // writes in brackets, when it holds a blank and does not open with "<"
  // (its "GUI_" line and the solver's load patterns); everything else is
  // written as a plain word.
  const bool records = (SameText(Word(line, 0), "GUI_Analysis") && SameText(Word(line, 1), "Dynamic")) ||
                       (SameText(Word(line, 0), "LoadPattern") && SameText(Word(line, 1), "GroundAccel"));
  const char* text = FileText().data();
  for (int w = 1; w < WordCount(line); ++w) {
    const std::string_view word = Word(line, w);
    if (word.data() <= text || word.data()[-1] != '<') continue;  // not bracketed
    const bool opensWithBracket = !word.empty() && word[0] == '<';
    const bool plainWordOnly = word.empty() || word.find(' ') != std::string_view::npos;
    if (opensWithBracket || (!records && plainWordOnly)) {
      MarkLoss("bracketed words (<...>) that a save would not write back as they were read");
      return;
    }
  }
}

bool ReadVORTAN::NoModelRecordRead() const {
  // The first two command lines are the units wherever they stand; every
  // other record is a line under the keyword of a step.
  const bool units = UnitControlCenter::NamesForceUnit(session.forceUnitWord) ||
                     UnitControlCenter::NamesLengthUnit(session.lengthUnitWord);
  return !units && !FoundRecordLines();
}

void ReadVORTAN::MarkFileWithoutModelRecords(const std::string& path) {
  // A file of blanks and line ends alone has nothing to lose.
  if (!NoModelRecordRead() || FileText().find_first_not_of(" \t\r\n") == std::string::npos) return;
  session.readIncompletely = true;
  UserPort::Current().Notify(NoModelRecordNotice(path));
}

std::string ReadVORTAN::NoModelRecordNotice(const std::string& path) {
  return "No model record was read from the file " + path +
         ": it is not a project file, or not one this program reads. Save asks before it replaces the file.";
}

std::string ReadVORTAN::LineNumberText(int line) const {
  const std::size_t at = static_cast<std::size_t>(line);
  return "line " + (at < fileLineNumbers.size() ? std::to_string(fileLineNumbers[at]) : std::string("?"));
}

std::string ReadVORTAN::NumberedRecord(int line) const {
  const std::string text = LineNumberText(line);
  const std::string record = RecordOfLine(line, nullptr);
  return record.empty() ? text : text + ": " + record;
}

int ReadVORTAN::NameWordOf(int line) const {
  // The records named after their kind (and a load after its case) give
  // their names further on; every other record names itself in word 1.
  static const std::unordered_map<std::string, int> kNameWords = {
      {"ELEMENT", 2},         {"GUI_ELEMENT", 2},    {"MATERIAL", 2},
      {"SECTION", 2},         {"GUI_SECTION", 2},    {"INTERACTIONSURFACE", 2},
      {"CONSTRAINT", 2},      {"GUI_CONSTRAINT", 2}, {"FIBER", 2},
      {"GUI_RESPONSE_HISTORY", 2}, {"ELEMENTLOAD", 2}, {"LOADPATTERN", 3},
      {"GUI_LOADPATTERN", 3}, {"GUI_ELEMENTLOAD", 3}};
  const std::string key = Upper(Word(line, 0));
  if (key == "GUI_ANALYSIS") return SameText(Word(line, 1), "Dynamic") ? 3 : 2;
  const auto it = kNameWords.find(key);
  return it == kNameWords.end() ? 1 : it->second;
}

bool ReadVORTAN::SameAfterName(int a, int b, int nameWord) const {
  if (WordCount(a) != WordCount(b)) return false;
  for (int w = nameWord + 1; w < WordCount(b); ++w)
    if (Word(a, w) != Word(b, w)) return false;
  return true;
}

void ReadVORTAN::NoteRepeated(std::unordered_map<std::string_view, int>& seen, int line, int nameWord,
                              const char* kept, bool joined) {
  const auto [it, first] = seen.emplace(Word(line, nameWord), line);
  if (first) return;
  const int earlier = it->second;
  it->second = line;
  if (SameAfterName(earlier, line, nameWord)) return;
  std::string record;
  for (int w = 0; w <= nameWord; ++w) record += (w == 0 ? "" : " ") + Text(line, w);
  (joined ? joinedRecords : repeatedRecords)
      .Add(record + ", " + LineNumberText(earlier) + " and " + LineNumberText(line) + ": the " + kept + " is kept");
}

void ReadVORTAN::NoteKeptTwice(int earlier, int line, int nameWord) {
  if (SameRecordData(earlier, line, nameWord))
    NoteTwiceAlike(recordsTwiceAlikeKept, earlier, line, nameWord);
  else
    NoteKeptTwiceAnyway(earlier, line, nameWord);
}

void ReadVORTAN::NoteKeptTwiceAnyway(int earlier, int line, int nameWord) {
  recordsKeptTwice.Add(TwoLinesText(earlier, line, nameWord));
}

bool ReadVORTAN::SameRecordData(int a, int b, int nameWord) const {
  if (!SameAfterName(a, b, nameWord)) return false;
  for (int w = 0; w < nameWord; ++w)
    if (!SameText(Word(a, w), Word(b, w))) return false;
  return true;
}

std::string ReadVORTAN::TwoLinesText(int earlier, int line, int nameWord) const {
  std::string record;
  for (int w = 0; w <= nameWord; ++w) record += (w == 0 ? "" : " ") + Text(line, w);
  return record + ", " + LineNumberText(std::min(earlier, line)) + " and " + LineNumberText(std::max(earlier, line));
}

void ReadVORTAN::NoteTwiceAlike(NamedElements& list, int earlier, int line, int nameWord) {
  list.Add(TwoLinesText(earlier, line, nameWord));
}

void ReadVORTAN::MarkLossAt(const std::string& kind, int line, int nameWord, std::string_view detail) {
  MarkLoss(kind);
  std::string name = Text(line, nameWord);
  if (name.empty()) name = RecordOfLine(line, nullptr);
  name += " (" + LineNumberText(line);
  if (!detail.empty()) name.append(": ").append(detail);
  lossRecords[kind].Add(name + ")");
}

ListedText ReadVORTAN::LossRecordsText(const std::string& kind) const {
  const auto it = lossRecords.find(kind);
  if (it == lossRecords.end()) return {};
  ListedText text(":");
  return text.AddNames(it->second.names, kReportedElements, kCommaList);
}

bool ReadVORTAN::SameAsLineBefore(int& before, int line) const {
  const int earlier = before;
  before = line;
  const int n = WordCount(line);
  if (earlier < 0 || WordCount(earlier) != n) return false;
  // Lines of one keyword that differ nearly always differ in their names
  // (word 2 on) and there in the last characters (E11, E12): those are
  // compared first, byte by byte, which costs nothing more per line.
  const auto same = [&](int w) {
    const std::string_view a = Word(earlier, w), b = Word(line, w);
    if (a.size() != b.size()) return false;
    for (std::size_t k = a.size(); k-- > 0;)
      if (a[k] != b[k]) return false;
    return true;
  };
  for (int w = 2; w < n; ++w)
    if (!same(w)) return false;
  for (int w = 0; w < 2 && w < n; ++w)
    if (!same(w)) return false;
  return true;
}

void ReadVORTAN::NoteLinesOfNoKeyword() {
  // The keywords of every record this program reads, and of the solver
  // lines it writes (each read, or passed over for its "GUI_" twin).
  static const std::unordered_set<std::string_view> kKeywords = {
      "STOP", "CONTROLDATA", "GUI_ENERGYGP", "GUI_FORCEGP", "INTERACTIONSURFACE", "RIGIDENDZONE", "MATERIAL",
      "FIBER", "SECTION", "GUI_SECTION", "GUI_REBAR", "GUI_SECTION_PROPERTY_FACTOR", "GUI_SECTION_PROPERTY",
      "GUI_SECTION_DISPLAY_COLOR", "GUI_DAPMER_PROPERTIES", "GUI_VELOCITY_DEP_PROPERTIES_DISPLAY_COLOR",
      "GUI_JOINT_ELEMENT_PROPERTIES", "GUI_JOINT_ELEMENT_PROPERTIES_DISPLAY_COLOR", "GUI_PANEL_ELEMENT_PROPERTIES",
      "GUI_PANEL_ELEMENT_PROPERTIES_DISPLAY_COLOR", "NODE", "DOF", "GUI_LOADCASE", "GUI_GRID", "GUI_INCLINED_PLANE",
      "GUI_BUILDING_PROPERTIES", "GUI_AREA_LOAD_ASSIGNED_TYPE", "GUI_LOADPATTERN", "LOADPATTERN", "MASS", "SPRING",
      "ELEMENT", "GUI_ELEMENT", "CONSTRAINT", "GUI_CONSTRAINT", "ANALYSIS", "GUI_ANALYSIS", "OUTPUT", "GUI_OUTPUT",
      "ELEMLOADCASE", "ELEMENTLOAD", "GUI_ELEMENTLOAD", "GUI_RESPONSE_HISTORY", "GUI_AREA", "GUI_AREA_LOAD"};
  std::vector<int> lines;
  for (const auto& [key, list] : keywordIndex) {
    if (kKeywords.count(key) || key.starts_with("STOP") || key.find('\0') != std::string::npos) continue;
    for (int line : list)
      if (line >= 2) lines.push_back(line);  // the first two are the units
  }
  std::sort(lines.begin(), lines.end());
  for (int line : lines) linesOfNoKeyword.Add(NumberedRecord(line));
}

void ReadVORTAN::MarkLinesReadOtherwise() {
  // A file with no model record is told as such; its lines are not named.
  if (!NoModelRecordRead())
    MarkNamedLoss(linesOfNoKeyword, "line whose first word is no keyword this program reads (not read)",
                  "lines whose first words are no keywords this program reads (not read)", true);
  MarkNamedLoss(linesRepeated, "line that repeats the line before it of its keyword word for word (read once)",
                "lines that repeat the line before them of their keyword word for word (read once)", true);
  MarkNamedLoss(linesWithNul, "line whose first word holds a NUL byte, so that it is no keyword (not read)",
                "lines whose first words hold a NUL byte, so that they are no keywords (not read)");
  for (const auto& [keyword, lines] : unknownKinds)
    MarkNamedLoss(lines, keyword + " line of a kind this program does not keep (not read)",
                  keyword + " lines of kinds this program does not keep (not read)", true);
  MarkNamedLoss(linesWithExtraWords,
                "line with words after its last field (passed over; a name with a blank shifts the fields after it)",
                "lines with words after their last field (passed over; a name with a blank shifts the fields after "
                "it)",
                true);
  MarkNamedLoss(dofLinksNamingNothing,
                "DOF link naming a node that does not exist (the name is saved as the file gives it; the solver "
                "needs the node defined)",
                "DOF links naming nodes that do not exist (the names are saved as the file gives them; the solver "
                "needs the nodes defined)",
                true);
  MarkNamedLoss(outputNodesNamingNothing, "output node naming a node that does not exist (left out)",
                "output nodes naming nodes that do not exist (left out)", true);
  MarkNamedLoss(hingeWordsNotKept,
                "reinforced-concrete section naming hinge materials other than its own (it keeps the materials "
                "named after its tag, and is saved with them)",
                "reinforced-concrete sections naming hinge materials other than their own (each keeps the "
                "materials named after its tag, and is saved with them)",
                true);
  MarkNamedLoss(barWordsNotKept,
                "GUI_REBAR line whose area, diameter or radius is not that of its bar size (the bar table's "
                "values are kept and saved)",
                "GUI_REBAR lines whose areas, diameters or radii are not those of their bar sizes (the bar "
                "table's values are kept and saved)",
                true);
  MarkNamedLoss(wordsNotWrittenBack, "word that a save does not write back as the file gives it",
                "words that a save does not write back as the file gives them", true);
  MarkNamedLoss(joinedRecords, "record given twice with other data, whose lines are joined",
                "records given twice with other data, whose lines are joined", true);
  MarkNamedLoss(repeatedRecords, "record given twice with other data (one of them is kept)",
                "records given twice with other data (one of them is kept)", true);
  MarkNamedLoss(recordsKeptTwice, "record given twice with other data (both are kept)",
                "records given twice with other data (both of each are kept)", true);
  MarkNamedLoss(recordsTwiceAlikeKept, "record given twice with the same data (both are kept)",
                "records given twice with the same data (both of each are kept)", true);
  MarkNamedLoss(recordsTwiceAlikeOnce, "record given twice with the same data (kept once)",
                "records given twice with the same data (each kept once)", true);
  MarkNamedLoss(twinsContradicted,
                "GUI_Output line whose Output line gives other values (the GUI_Output line is kept, as every "
                "record's GUI_ line is, and a save writes the Output line from it)",
                "GUI_Output lines whose Output lines give other values (the GUI_Output lines are kept, as every "
                "record's GUI_ line is, and a save writes the Output lines from them)",
                true);
}

void ReadVORTAN::ReportLosses() {
  // The areas whose loads reach no beam keep them in the file; only the
  // solver does not get them, so they do not count as a loss.
  const ListedText areas = AreasReachingNoBeamNotice(areasReachingNoBeam);
  // Nor are the load- and displacement-controlled analyses without a nodal
  // load and the element loads only they run, nor the analyses and plot
  // functions naming a node the file does not define (kept as written): the
  // file keeps them, and Save names them in the same words.
  const ListedText stepped = SolverOmissions::FindOnOpen().Text();
  // Nor are the sections the solver cannot use: the file keeps them as
  // they are, for the user to mend.
  const ListedText& shapes = sectionsOfNoShape;
  if (session.lostKinds.empty() && areas.Empty() && stepped.Empty() && shapes.Empty()) return;
  // The box names the first few of each list; the part the user unfolds
  // has every one.
  ListedText text;
  if (!session.lostKinds.empty()) {
    text += "Some records of this file were not read into the model or are not kept when it is saved:";
    for (const std::string& kind : session.lostKinds) {
      text += "\n";
      text += LostKind(kind);
      text += LossRecordsText(kind);
    }
  }
  for (const ListedText* part : {&areas, &stepped, &shapes}) {
    if (part->Empty()) continue;
    if (!text.Empty()) text += "\n\n";
    text += *part;
  }
  text.Notify();
}

// ---- indexes -----------------------------------------------------------------------

void ReadVORTAN::SetCommandIndex() {
  BuildKeywordIndex();
  EchoBlockHeader(1, "SetCommandIndex", false);
  echo << "  a.UpperCase()\n  b.First String\n";
  for (const auto& [key, list] : keywordIndex) {
    echo << "    [" << key << "] = " << list.size() << "\n";
    // A NUL byte in a line's first word makes it the keyword of no record:
    // the line is not read, and named. (One in a word after the first gives
    // a kind no record has, or a word that is not a number; both are named
    // where they are read.)
    if (key.find('\0') != std::string::npos) [[unlikely]]
      for (int line : list) linesWithNul.Add(LineNumberText(line));
  }
  echo << "   The Num. of COMMAND = " << CommandCount() << "\n";
  EchoBlockEnd();
  NoteLinesOfNoKeyword();
  SetElementCommandIndex();
  FreeLineKeys();
  CountStep();
}

void ReadVORTAN::SetElementCommandIndex() {
  BuildElementIndex();
  EchoBlockHeader(2, "SetElementCommandIndex");
  echo << "  a.UpperCase()\n  b.Get COMMANDs of [ELEMENT]\n";
  std::size_t total = 0;
  for (const auto& [key, list] : elementIndex) {
    echo << "    [" << key << "] = " << list.size() << "\n";
    total += list.size();
  }
  echo << "   The Num. of [ELEMENT] = " << total << "\n";
  echo << "  c.Get COMMANDs of [GUI_ELEMENT]\n";
  total = 0;
  for (const auto& [key, list] : guiElementIndex) {
    echo << "    [" << key << "] = " << list.size() << "\n";
    total += list.size();
  }
  echo << "   The Num. of [GUI_ELEMENT] = " << total << "\n";
  EchoBlockEnd();
  NoteUnknownElementKinds();
}

void ReadVORTAN::NoteUnknownElementKinds() {
  static const std::set<std::string> kKinds = {"BEAMCOLUMN", "FIBERBEAMCOLUMN", "TRUSS", "DAMPER",
                                               "BILINEARDAMPER", "PANEL", "JOINT", "6DJOINT"};
  static const std::set<std::string> kGuiKinds = {"BEAMCOLUMN", "TRUSS", "VD_ELEMENT", "PANEL", "JOINT"};
  for (const auto& [key, lines] : elementIndex)
    if (!kKinds.count(key))
      for (int line : lines) NoteUnknownKind("Element", line);
  for (const auto& [key, lines] : guiElementIndex)
    if (!kGuiKinds.count(key))
      for (int line : lines) NoteUnknownKind("GUI_Element", line);
}

// ---- units and control data ----------------------------------------------------------

void ReadVORTAN::ReadUnit() {
  unitCenter->SetUnitsByName(session.forceUnitWord, session.lengthUnitWord);
  EchoBlockHeader(3, "ReadUnit");
  echo << "  a.FORCE UNIT: " << session.forceUnitWord << "\n";
  echo << "  b.LENGTH UNIT: " << session.lengthUnitWord << "\n";
  EchoBlockEnd();
  CountStep();
}

void ReadVORTAN::ReadGeometricNL() {
  session.geometricNL = 1;
  std::unordered_map<std::string_view, int> seen;
  for (int line : Lines("CONTROLDATA")) {
    currentLine = line;
    NoteRepeated(seen, line, 1, "last");
    if (WordCount(line) < 3) continue;
    CheckLastField(line, 3);
    session.geometricNL = StrictInt(Word(line, 2));
  }
  EchoBlockHeader(4, "ReadGeometricNL");
  echo << "  a.GeometricNL: " << session.geometricNL << "\n";
  echo << "    code 0 = Without Geometric Matrix\n";
  echo << "    code 1 = Consider only after every Analysis\n";
  echo << "    code 2 = Update before each analysis step\n";
  EchoBlockEnd();
}

// ---- groups ------------------------------------------------------------------------------

void ReadVORTAN::ReadEnergyGpDB() { ReadGroups(*energyGpDB, 5, "ReadEnergyGpDB", "Energy", "GUI_ENERGYGP", "energy groups"); }

void ReadVORTAN::ReadForceGpDB() { ReadGroups(*forceGpDB, 6, "ReadForceGpDB", "Force", "GUI_FORCEGP", "force groups"); }

void ReadVORTAN::ReadGroups(GroupRegistry& registry, int number, const std::string& stepName, const std::string& title,
                            const std::string& key, const std::string& kind) {
  EchoBlockHeader(number, stepName, false);
  echo << "  a.Get " << title << " Groups\n";
  int count = 0;
  for (int line : Lines(key)) {
    currentLine = line;
    for (int w = 1; w < WordCount(line); ++w) {
      const std::string& name = Text(line, w);
      registry.AddGroup(name);
      CheckWritable(name, kind);
      echo << "    [" << key << "] = " << name << "\n";
      ++count;
    }
  }
  echo << "   The Num. of [" << key << "] = " << count << "\n";
  EchoBlockEnd();
  CountStep();
}

// ---- interaction surfaces and rigid end zones ----------------------------------------------

void ReadVORTAN::ReadInteractionSurface() {
  static const std::array<const char*, 10> kSteelNames{"pMA", "pPA", "pMB", "pPB", "pME",
                                                      "pPE", "pMF", "pPF", "\xCE\xB1" "1", "\xCE\xB1" "2"};
  static const std::array<const char*, 10> kConcreteNames{"pMA", "pPA", "pMB", "pPB", "pMC",
                                                         "pPC", "pMD", "pPD", "\xCE\xB1" "1", "\xCE\xB1" "2"};
  EchoBlockHeader(7, "ReadInteractionSurface");
  echo << "  a.Get COMMANDs of [INTERACTIONSURFACE]\n";
  int ordinal = 0;
  const std::vector<int>& list = Lines("INTERACTIONSURFACE");
  for (int line : list) {
    currentLine = line;
    ++ordinal;
    const int n = WordCount(line);
    if (n < 7) {
      MarkLossAt("InteractionSurface lines with too few words", line, 2);
      continue;
    }
    const bool steel = SameText(Word(line, 1), "Steel");
    if (!steel && !SameText(Word(line, 1), "RC")) {
      MarkLossAt("interaction surfaces of kinds this program does not keep", line, 2);
      continue;
    }
    CheckLastField(line, 13);
    const std::string& name = Text(line, 2);
    std::array<double, 10> v{};
    for (int k = 0; k < 4; ++k) v[k] = LenientReal(Word(line, 3 + k));
    for (int k = 4; k < 8; ++k) v[k] = n > 3 + k ? LenientReal(Word(line, 3 + k)) : v[k - 4];
    for (int k = 8; k < 10; ++k) v[k] = n > 3 + k ? LenientReal(Word(line, 3 + k)) : 1.0;
    std::unique_ptr<InteractionSurface> surface;
    if (steel)
      surface = std::make_unique<SteelInteractionSurface>(name, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7],
                                                          v[8], v[9]);
    else
      surface = std::make_unique<ConcreteInteractionSurface>(name, v[0], v[1], v[2], v[3], v[4], v[5], v[6],
                                                             v[7], v[8], v[9]);
    if (surfaceDB->AddSurface(surface.get()))
      surface.release();
    else
      MarkLossAt("second definitions under a name already defined", line, 2);
    CheckWritable(name, "interaction surfaces");

    echo << kDashes22 << "\n";
    echo << "    [IS_No] = " << ordinal << "\n";
    echo << "    [IS_TAG] = " << name << "\n";
    echo << "      [IS_TYPE] = " << (steel ? SteelInteractionSurface::kKindName : ConcreteInteractionSurface::kKindName)
         << "\n";
    for (int k = 0; k < 10; ++k)
      echo << "      [" << (steel ? kSteelNames : kConcreteNames)[k] << "] = " << FileNumber(v[k]) << "\n";
    echo << kDashes22 << "\n\n";
  }
  CountStep();
  echo << "   The Num. of [INTERACTIONSURFACE] = " << list.size() << "\n";
  EchoBlockEnd();
}

void ReadVORTAN::ReadRigidEndZone() {
  EchoBlockHeader(8, "ReadRigidEndZone");
  echo << "  a.Get COMMANDs of [RIGIDENDZONE]\n";
  int ordinal = 0;
  const std::vector<int>& list = Lines("RIGIDENDZONE");
  for (int line : list) {
    currentLine = line;
    ++ordinal;
    const int n = WordCount(line);
    if (n < 3) {
      MarkLossAt("RigidEndZone lines with too few words", line, 1);
      continue;
    }
    CheckLastField(line, 8);
    const std::string& tag = Text(line, 1);
    std::array<float, 3> iEnd{}, jEnd{};
    for (int k = 0; k < 3; ++k) {
      iEnd[k] = n > 2 + 2 * k ? LenientFloat(Word(line, 2 + 2 * k)) : 0.0f;
      jEnd[k] = n > 3 + 2 * k ? LenientFloat(Word(line, 3 + 2 * k)) : 0.0f;
    }
    auto zone = std::make_unique<REZ>(tag, iEnd, jEnd);
    if (rezFactory->AddREZ(zone.get()))
      zone.release();
    else
      MarkLossAt("second definitions under a name already defined", line, 1);
    CheckWritable(tag, "rigid end zones");

    echo << kDashes22 << "\n";
    echo << "    [REZ_No] = " << ordinal << "\n";
    echo << "    [REZ_TAG] = " << tag << "\n";
    echo << "      [Xi] = " << FileNumber(iEnd[0]) << "\n";
    echo << "      [Yi] = " << FileNumber(iEnd[1]) << "\n";
    echo << "      [Zi] = " << FileNumber(iEnd[2]) << "\n";
    echo << "      [Xj] = " << FileNumber(jEnd[0]) << "\n";
    echo << "      [Yj] = " << FileNumber(jEnd[1]) << "\n";
    echo << "      [Zj] = " << FileNumber(jEnd[2]) << "\n";
    echo << kDashes22 << "\n\n";
  }
  CountStep();
  echo << "   The Num. of [RIGIDENDZONE] = " << list.size() << "\n";
  EchoBlockEnd();
}

// ---- materials ------------------------------------------------------------------------------

namespace {

// One material kind of the "Material" line: its type name, the least word
// count, its value names in value-list order and the defaults of values a
// short line may leave out.
struct MaterialKind {
  const char* type;
  int minimumWords;
  std::vector<const char*> names;
  // Fills the values the line does not hold; `present` is how many it holds.
  void (*defaults)(std::vector<double>& v, std::size_t present);
};

void NoDefaults(std::vector<double>&, std::size_t) {}

const std::vector<MaterialKind>& MaterialKinds() {
  static const std::vector<MaterialKind> kinds = {
      {"Elastic", 4, {"E", "Nu"}, NoDefaults},
      {"Bilinear", 6, {"Ei", "SHR", "fyt", "fyc", "Nu"},
       [](std::vector<double>& v, std::size_t present) {
         if (present < 4) v[3] = -v[2];
       }},
      {"Hardening", 8,
       {"Ei", "fyt", "fyc", "Hiso1+", "Hiso2+", "Hiso1-", "Hiso2-", "Hkin1", "Hkin2", "B/Y", "Nu", "subStep"},
       [](std::vector<double>& v, std::size_t present) {
         const double fill[12] = {0, 0, 0, 0, 0, v[3], v[4], 1, 10, 1, 0, 10};
         for (std::size_t k = present; k < 12; ++k) v[k] = fill[k];
       }},
      {"Degrading", 11,
       {"Ei", "fyt", "fyc", "SHR+", "SHR-", "FStiff1", "FStren1", "FPinch1", "BV", "FStiff2", "FStren2", "FPinch2",
        "Nu"},
       [](std::vector<double>& v, std::size_t present) {
         const double fill[13] = {0, 0, 0, 0, 0, 0, 0, 0, 0, v[5], v[6], v[7], 0};
         for (std::size_t k = present; k < 13; ++k) v[k] = fill[k];
       }},
      {"BilinearElastic", 10, {"Ei+", "SHR+", "fyt", "Nu", "Ei-", "SHR-", "fyc"}, NoDefaults},
      {"Bilinear02", 9, {"Ei", "SHR", "fyt", "fyc", "Nu", "Buckle"}, NoDefaults},
      {"Fracture", 23, {"Ei", "fy", "Nu", "Ufac", "Bx", "By", "Cx", "Cy", "Dx", "Dy", "Ex", "Ey", "B'x", "B'y", "C'x",
                        "C'y", "D'x", "D'y", "E'x", "E'y"},
       NoDefaults},
      {"Fracture02", 23, {"Ei", "fy", "Nu", "Ufac", "Bx", "By", "Cx", "Cy", "Dx", "Dy", "Ex", "Ey", "B'x", "B'y",
                          "C'x", "C'y", "D'x", "D'y", "E'x", "E'y"},
       NoDefaults},
      {"Buckle", 21, {"Einit", "PCR", "fy", "SHR", "U34", "U45", "P45", "E5", "U6", "P6", "U7", "P7", "U8", "P8",
                      "E8", "PCRF", "GF", "Nu"},
       NoDefaults},
      {"TensionOnlyBilinear", 6, {"Ei", "SHR", "fy", "Nu"}, NoDefaults},
  };
  return kinds;
}

std::unique_ptr<MaterialFlyweight> MakeMaterial(const std::string& type, const std::string& tag,
                                                const std::vector<double>& v) {
  std::unique_ptr<MaterialFlyweight> m;
  if (type == "Elastic") return std::make_unique<ElasticFlyweight>(tag, v[0], v[1]);
  if (type == "Bilinear") return std::make_unique<BilinearFlyweight>(tag, v[0], v[1], v[2], v[3], v[4]);
  if (type == "Hardening") {
    const std::vector<double> fytToBY(v.begin() + 1, v.begin() + 10);
    return std::make_unique<HardeningFlyweight>(tag, v[0], static_cast<std::int32_t>(v[11]), fytToBY, v[10]);
  }
  if (type == "Degrading") {
    const std::vector<double> fytToFPinch2(v.begin() + 1, v.begin() + 12);
    return std::make_unique<DegradingFlyweight>(tag, v[0], fytToFPinch2, v[12]);
  }
  if (type == "TensionOnlyBilinear") return std::make_unique<TensionOnlyBilinearFlyweight>(tag, v[0], v[1], v[2], v[3]);
  if (type == "BilinearElastic") m = std::make_unique<BilinearElasticFlyweight>(tag);
  else if (type == "Bilinear02") m = std::make_unique<BilinearSecondFlyweight>(tag);
  else if (type == "Fracture") m = std::make_unique<FractureFlyweight>(tag);
  else if (type == "Fracture02") m = std::make_unique<FractureSecondFlyweight>(tag);
  else m = std::make_unique<BuckleFlyweight>(tag);
  for (std::size_t k = 0; k < v.size() && k < m->values.size(); ++k) m->values[k] = v[k];
  return m;
}

}  // namespace

void ReadVORTAN::ReadMaterial() {
  static const std::string kDamperMaterialPrefix = "GUI_dp0xMat0f_of_";
  EchoBlockHeader(9, "ReadMaterial");
  echo << "  a.Get COMMANDs of [MATERIAL]\n";
  int ordinal = 0;
  const std::vector<int>& list = Lines("MATERIAL");
  for (int line : list) {
    currentLine = line;
    ++ordinal;
    const int n = WordCount(line);
    if (n < 3) {
      MarkLossAt("Material lines with too few words", line, 2);
      continue;
    }
    const std::string& tag = Text(line, 2);
    if (tag.size() > kDamperMaterialPrefix.size() &&
        SameText(std::string_view(tag).substr(0, kDamperMaterialPrefix.size()), kDamperMaterialPrefix)) {
      CheckLastField(line, 5);
      continue;  // the elastic material a damper line writes for itself
    }
    const MaterialKind* kind = nullptr;
    for (const MaterialKind& k : MaterialKinds())
      if (SameText(Word(line, 1), k.type)) {
        kind = &k;
        break;
      }
    if (!kind) {
      MarkLossAt("materials of kinds this program does not keep", line, 2);
      continue;
    }
    if (n < kind->minimumWords) {
      MarkLossAt("Material lines with too few words", line, 2);
      continue;
    }
    const std::size_t count = kind->names.size();
    CheckLastField(line, 3 + static_cast<int>(count));
    const std::size_t present = std::min<std::size_t>(count, static_cast<std::size_t>(n - 3));
    std::vector<double> v(count, 0.0);
    const bool hardening = std::string_view(kind->type) == "Hardening";
    for (std::size_t k = 0; k < present; ++k) {
      const std::string_view word = Word(line, 3 + static_cast<int>(k));
      v[k] = hardening && k == HardeningFlyweight::kSubStepIndex ? LenientInt(word) : LenientReal(word);
    }
    kind->defaults(v, present);

    std::unique_ptr<MaterialFlyweight> material = MakeMaterial(kind->type, tag, v);
    material->SetUnits(unitCenter->GetForceUnit(), unitCenter->GetLengthUnit());
    if (materialFactory->AddMaterial(material.get()))
      material.release();
    else
      MarkLossAt("second definitions under a name already defined", line, 2);
    CheckWritable(tag, "materials");

    echo << kDashes22 << "\n";
    echo << "    [MATERIAL_No] = " << ordinal << "\n";
    echo << "    [MATERIAL_TAG] = " << tag << "\n";
    echo << "      [MATERIAL_TYPE] = " << kind->type << "\n";
    for (std::size_t k = 0; k < count; ++k) {
      echo << "      [" << kind->names[k] << "] = ";
      if (hardening && k == HardeningFlyweight::kSubStepIndex)
        echo << static_cast<int>(v[k]);
      else
        echo << FileNumber(v[k]);
      echo << "\n";
    }
    echo << kDashes22 << "\n\n";
  }
  CountStep();
  echo << "   The Num. of [MATERIAL] = " << list.size() << "\n";
  EchoBlockEnd();
}

// ---- fibers ----------------------------------------------------------------------------------

void ReadVORTAN::ReadFiber() {
  fiberTable.clear();
  for (int line : Lines("FIBER")) {
    currentLine = line;
    MarkLoss("fibers and fiber sections (saved as their rectangle)");
    if (WordCount(line) < 7) continue;
    const std::string& name = Text(line, 2);
    fiberTable[name] = std::make_shared<Fiber>(name, LenientFloat(Word(line, 3)),
                                               LenientFloat(Word(line, 4)),
                                               LenientFloat(Word(line, 5)), Text(line, 6));
  }
}
