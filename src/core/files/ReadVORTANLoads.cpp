#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "files/FirstByName.h"
#include "files/ReadVORTAN.h"
#include "model/ElementDB.h"
#include "model/LengthUnit.h"
#include "model/LineElement.h"
#include "model/UnitControlCenter.h"
#include "properties/AnalysisFactory.h"
#include "properties/CompositeElementLoad.h"
#include "properties/DispControlNLSAnalysisCommand.h"
#include "properties/LoadCase.h"
#include "properties/LoadCaseFactory.h"
#include "properties/LoadControlNLSAnalysisCommand.h"
#include "properties/ModalAnalysisCommand.h"
#include "properties/NLDynamicAnalysisCommand.h"
#include "properties/OneStepNLSAnalysisCommand.h"
#include "properties/PointElementLoad.h"
#include "properties/Recorder.h"
#include "properties/RecorderDB.h"
#include "properties/UDefineFEFElementLoad.h"
#include "properties/UniformElementLoad.h"
#include "util/UserPort.h"

// ---- analyses ------------------------------------------------------------------------------------

void ReadVORTAN::ReadAnalysis() {
  AnalysisFactory* queue = AnalysisFactory::Instance();
  const std::vector<int>& list = Lines("GUI_ANALYSIS");
  // A plain solver file states its analyses in solver lines only, which
  // this program does not read back.
  if (list.empty())
    for (int line : Lines("ANALYSIS")) MarkLossAt("analyses given only as solver lines (Analysis)", line, 1);
  // A save writes each analysis's solver line right after its
  // "GUI_Analysis" line. One that follows no "GUI_Analysis" line of its
  // kind lost that line: a save would not write it again.
  if (!list.empty())
    for (int line : Lines("ANALYSIS"))
      if (line == 0 || !SameText(Word(line - 1, 0), "GUI_Analysis") || !SameText(Word(line - 1, 1), Word(line, 1))) {
        MarkLossAt("Analysis lines without their GUI_Analysis line", line, 1);
      }
  std::unordered_map<std::string_view, int> seenTags;
  for (int line : list) {
    currentLine = line;
    const std::string_view kind = Word(line, 1);
    const int n = FieldsOfAnalysisLine(line, kind);
    const std::string_view last = Word(line, n - 1);
    const bool flagged = last == "ON" || last == "OFF";
    auto lack = [this, line](const char* text) {
      UserPort::Current().Notify(text);
      MarkLossAt("GUI_Analysis lines with too few words", line, 2);
    };
    // Case pairs (name, factor) from word `first` up to, not including,
    // word `end`; a case named twice keeps its last factor. A last case
    // with no factor is left out, and the reading says so.
    auto takePairs = [this, line](int first, int end, AnalysisCommand& command) {
      for (int w = first; w + 1 < end; w += 2)
        command.caseFactors[Text(line, w)] = LenientFloat(Word(line, w + 1));
      if (end > first && (end - first) % 2 != 0) MarkLossAt("GUI_Analysis load cases without a factor", line, 2);
    };
    // A bracketed word may give a name with a blank, which a save would
    // write as two words: a loss like any tag.
    // A dynamic analysis whose name an earlier one has is left out; one
    // that differs from it is named. Analyses of other kinds are both kept
    // (the queue takes them), and one that differs is named as well. An
    // analysis given again with the same data (a line pasted twice) would
    // run twice: it is kept once, and named (a dynamic one after the
    // queue's "Duplicate!").
    const bool dynamic = SameText(kind, "Dynamic");
    const int tagWord = dynamic ? 3 : 2;
    auto add = [this, queue, line, tagWord, dynamic, &seenTags](AnalysisCommand* c) {
      const auto seen = seenTags.find(Word(line, tagWord));
      const bool alike = seen != seenTags.end() && SameRecordData(seen->second, line, tagWord);
      if (alike && !dynamic) [[unlikely]] {
        delete c;
        NoteTwiceAlike(recordsTwiceAlikeOnce, seen->second, line, tagWord);
        return;
      }
      CheckWritable(c->Tag(), "analyses");
      const std::size_t before = queue->Queue().size();
      queue->AddAnalysisCommand(c);
      if (queue->Queue().size() == before) {
        if (alike)
          NoteTwiceAlike(recordsTwiceAlikeOnce, seen->second, line, tagWord);
        else
          NoteRepeated(seenTags, line, tagWord, "first");
        return;
      }
      const auto [it, first] = seenTags.emplace(Word(line, tagWord), line);
      if (!first) {
        NoteKeptTwice(it->second, line, tagWord);
        it->second = line;
      }
    };
    if (SameText(kind, "ModeShape")) {
      if (n < 8) {
        lack("ModalAnalysisCommand is lack!");
        continue;
      }
      auto* c = new ModalAnalysisCommand();
      c->SetTag(Text(line, 2));
      c->Modes = LenientInt(Word(line, 3));
      c->ID_M1 = LenientInt(Word(line, 4));
      c->ID_M2 = LenientInt(Word(line, 5));
      c->C1 = LenientFloat(Word(line, 6));
      c->C2 = LenientFloat(Word(line, 7));
      c->enabled = last != "OFF";
      add(c);
    } else if (SameText(kind, "Gravity")) {
      if (n < 4) {
        lack("OneStepNLSAnalysisCommand is lack!");
        continue;
      }
      auto* c = new OneStepNLSAnalysisCommand();
      c->SetTag(Text(line, 2));
      c->enabled = last != "OFF";
      takePairs(3, flagged ? n - 1 : n, *c);
      add(c);
    } else if (SameText(kind, "LoadControl")) {
      if (n < 6) {
        lack("LoadControlNLSAnalysisCommand is lack!");
        continue;
      }
      auto* c = new LoadControlNLSAnalysisCommand();
      c->SetTag(Text(line, 2));
      c->enabled = last != "OFF";
      const int steps = flagged ? n - 2 : n - 1;
      c->LoadSteps = LenientInt(Word(line, steps));
      takePairs(3, steps, *c);
      add(c);
    } else if (SameText(kind, "AbsDispControl") || SameText(kind, "Pushover")) {
      if (n < 9) {
        lack("DispControlNLSAnalysisCommand is lack!");
        continue;
      }
      auto* c = new DispControlNLSAnalysisCommand();
      c->pushover = SameText(kind, "Pushover");
      c->SetTag(Text(line, 2));
      c->enabled = last != "OFF";
      const int total = flagged ? n - 5 : n - 4;
      c->TotalDisp = LenientFloat(Word(line, total));
      c->Steps = LenientInt(Word(line, total + 1));
      c->MonitorNode = Text(line, total + 2);
      c->DOF = Text(line, total + 3);
      CheckWritable(c->MonitorNode, "analysis monitor nodes");
      CheckWritable(c->DOF, "analysis monitor directions");
      takePairs(3, total, *c);
      add(c);
    } else if (SameText(kind, "Dynamic")) {
      echo << "\n\n\n" << std::string(40, '=') << "\n[XXX]DYNAMIC ANALYSIS\n" << std::string(40, '-') << "\n";
      for (int w = 0; w < n; ++w) echo << Word(line, w) << " **  ";
      echo << "\n\n\n";
      // 21 or 22 words: the current form; 15 or 16: the older form. Lines
      // of other lengths lack fields and are passed over.
      const bool current = n == 21 || n == 22;
      const bool older = n == 15 || n == 16;
      if (!current && !older) {
        lack("NLDynamicAnalysisCommand is lack!");
        continue;
      }
      auto* c = new NLDynamicAnalysisCommand();
      c->useOS = Word(line, 2) == "OS";
      if (!c->useOS && Word(line, 2) != "Newmark") NoteNotWrittenBack(line, Word(line, 2), "saved as Newmark");
      c->SetTag(Text(line, 3));
      c->enabled = last != "OFF";
      if (current) {
        for (int d = 0; d < 3; ++d) {
          auto& record = c->records[static_cast<std::size_t>(d)];
          record.recordName = Text(line, 4 + 4 * d);
          record.TimeFactor = LenientFloat(Word(line, 5 + 4 * d));
          record.MagnitudeFactor = LenientFloat(Word(line, 6 + 4 * d));
          record.Fac = LenientFloat(Word(line, 7 + 4 * d));
          // A direction without a record is saved with factors 0.
          if (!record.HasRecord())
            for (int w = 5 + 4 * d; w < 8 + 4 * d; ++w)
              if (Word(line, w) != "0") NoteNotWrittenBack(line, Word(line, w), "saved as 0: the direction has no record");
        }
      } else {
        const float gravity = unitCenter->GetLengthUnit()->GetGravity();
        for (int d = 0; d < 3; ++d) {
          auto& record = c->records[static_cast<std::size_t>(d)];
          record.recordName = Text(line, 4 + 2 * d);
          record.Fac = LenientFloat(Word(line, 5 + 2 * d));
          record.TimeFactor = 1.0f;
          record.MagnitudeFactor = gravity;
        }
      }
      const int p = current ? 16 : 10;
      c->StpLength = LenientFloat(Word(line, p));
      c->AnaSteps = LenientInt(Word(line, p + 1));
      c->Alpha = LenientFloat(Word(line, p + 2));
      c->Beta = LenientFloat(Word(line, p + 3));
      c->Beta0 = LenientFloat(Word(line, p + 4));
      add(c);
    } else {
      MarkLossAt("GUI_Analysis lines of kinds this program does not keep", line, 1);
    }
  }
  CountStep();
}

int ReadVORTAN::FieldsOfAnalysisLine(int line, std::string_view kind) {
  const int n = WordCount(line);
  const auto flag = [this, line](int w) { return Word(line, w) == "ON" || Word(line, w) == "OFF"; };
  // The modal and dynamic lines have fields of fixed places: a word after
  // their flag is one too many. The static kinds list case pairs up to the
  // flag: a flag followed by one word that is none ends them there.
  bool extra = false;
  if (SameText(kind, "ModeShape"))
    extra = n > 9;
  else if (SameText(kind, "Dynamic"))
    extra = (n == 23 && flag(21)) || (n == 17 && flag(15));
  else if (SameText(kind, "Gravity") || SameText(kind, "LoadControl") || SameText(kind, "AbsDispControl") ||
           SameText(kind, "Pushover"))
    extra = n > 4 && !flag(n - 1) && flag(n - 2);
  if (!extra) return n;
  NoteExtraWords(line);
  return SameText(kind, "ModeShape") ? 9 : n - 1;
}

// ---- response histories ----------------------------------------------------------------------------

void ReadVORTAN::Read_RESPONSE_HISTORY() {
  RecorderDB* recorders = RecorderDB::Instance();
  // The line of each kind and name read so far (the kind word as written,
  // a NUL, then the name). A response history given again with the same
  // data is kept once, and named; one of a kind and name an earlier one
  // has, with other data, is kept as well, and named.
  std::unordered_map<std::string, int> seen;
  for (int line : Lines("GUI_RESPONSE_HISTORY")) {
    currentLine = line;
    const int n = WordCount(line);
    if (n < 4) {
      MarkLossAt("GUI_RESPONSE_HISTORY lines with too few words", line, 2);
      continue;
    }
    std::string key(Word(line, 1));
    key.append(1, '\0').append(Word(line, 2));
    if (const auto [it, first] = seen.try_emplace(std::move(key), line); !first) [[unlikely]] {
      if (SameRecordData(it->second, line, 2)) {
        NoteTwiceAlike(recordsTwiceAlikeOnce, it->second, line, 2);
        continue;
      }
      NoteKeptTwiceAnyway(it->second, line, 2);
    }
    // The flag, "TRUE" or "FALSE", ends the line; words after it are
    // passed over, and named. A line whose last word is no flag reads as
    // off, and the word is named: a save writes "FALSE" for it.
    int flag = n - 1;
    const auto isFlag = [this, line](int w) { return Word(line, w) == "TRUE" || Word(line, w) == "FALSE"; };
    if (!isFlag(flag)) [[unlikely]] {
      for (int w = n - 2; w >= 3; --w)
        if (isFlag(w)) {
          flag = w;
          NoteExtraWords(line);
          break;
        }
      if (flag == n - 1) NoteNotWrittenBack(line, Word(line, flag), "saved as FALSE: the flag is TRUE or FALSE");
    }
    auto* recorder = new Recorder(Text(line, 2), Text(line, 1));
    for (int w = 3; w < flag; ++w) recorder->items.push_back(Text(line, w));
    recorder->isOn = Word(line, flag) == "TRUE";
    recorders->AddRecorder(recorder);
  }
}

// ---- element loads -----------------------------------------------------------------------------------

namespace {

const char* kDirectionByDigit[8] = {"USER_DEFINED_IN_LOCAL", "LOAD_DIR_LX", "LOAD_DIR_LY", "LOAD_DIR_LZ",
                                    "LOAD_DIR_GX",           "LOAD_DIR_GY", "LOAD_DIR_GZ", "GRAVITY"};

// The first listed line element of each name (columns, then beams, then
// braces, each in list order: the element FindLineElement answers). Each
// element whose name an element listed before it has goes into `twice`
// with that element.
FirstByName<LineElement> FirstLineElementByName(const ElementDB& store,
                                                std::vector<std::pair<LineElement*, LineElement*>>& twice) {
  FirstByName<LineElement> byName("E", store.columns.size() + store.beams.size() + store.braces.size());
  const auto add = [&byName, &twice](LineElement* e) {
    const auto next = static_cast<std::uint32_t>(byName.Count());
    const std::uint32_t holder = byName.Add(e, e->Name());
    if (holder != next) [[unlikely]]
      twice.emplace_back(byName.Item(holder), e);
  };
  // The elements lie all over memory: each one's name is asked for ahead of
  // its turn, which comes kAhead elements later, in list order.
  constexpr std::size_t kAhead = 8;
  LineElement* ahead[kAhead];
  std::size_t seen = 0;
  for (const ElementDB::List<LineElement>* list : {&store.columns, &store.beams, &store.braces})
    for (LineElement* e : *list) {
      __builtin_prefetch(&e->Name());
      if (seen >= kAhead) add(ahead[seen % kAhead]);
      ahead[seen % kAhead] = e;
      ++seen;
    }
  for (std::size_t k = seen > kAhead ? seen - kAhead : 0; k < seen; ++k) add(ahead[k % kAhead]);
  return byName;
}

}  // namespace

const FirstByName<LineElement>& ReadVORTAN::LineElementsByName(
    std::vector<std::pair<LineElement*, LineElement*>>* twice) {
  std::vector<std::pair<LineElement*, LineElement*>> none;
  if (!lineElementsByName) lineElementsByName.emplace(FirstLineElementByName(*elementDB, twice ? *twice : none));
  return *lineElementsByName;
}

void ReadVORTAN::ReadFEF() {
  // Composites by (element, case name), kept per element and handed over
  // case by case. Case names are views into the file text (or the default
  // case's name); elements are looked up once per line, and a line naming
  // no line element makes no load.
  constexpr std::uint32_t kNone = FirstByName<LineElement>::kNone;
  struct Entry {
    std::string_view caseName;
    LineElement* element;
    std::unique_ptr<CompositeElementLoad> load;
    // The element's entry made before this one, kNone for its first.
    std::uint32_t previous;
    // The last line read into the entry, as a place in `loadLines`.
    std::uint32_t lastLine = kNone;
  };
  // The lines read into the entries, each with the place of the line read
  // into its entry before it (kNone for the first).
  std::vector<std::pair<int, std::uint32_t>> loadLines;
  // Notes line `line` (its record named by word `nameWord`) when a line read
  // into the same entry gives the same load: both are kept (the loads add
  // up), and named.
  const auto noteTwice = [this, &loadLines](std::uint32_t& last, int line, int nameWord) {
    for (std::uint32_t k = last; k != kNone; k = loadLines[k].second) {
      const int earlier = loadLines[k].first;
      if (SameRecordData(earlier, line, nameWord) && Word(earlier, nameWord) == Word(line, nameWord)) [[unlikely]] {
        NoteTwiceAlike(recordsTwiceAlikeKept, earlier, line, nameWord);
        break;
      }
    }
    loadLines.emplace_back(line, last);
    last = static_cast<std::uint32_t>(loadLines.size() - 1);
  };
  // The entry of the last composite handed out.
  std::uint32_t* entryLines = nullptr;
  std::vector<Entry> table;
  const std::vector<int>& guiLines = Lines("GUI_ELEMENTLOAD");
  const std::vector<int>& plainLines = Lines("ELEMENTLOAD");
  if (guiLines.empty() && plainLines.empty()) {
    CountStep();
    return;
  }
  const FirstByName<LineElement>& elementOf = LineElementsByName();
  // The latest entry of each element, by its ordinal; an element's entries
  // are chained through `previous` (nearly always one per element).
  std::vector<std::uint32_t> latestEntry(elementOf.Count(), kNone);
  auto composite = [&](std::string_view caseName, std::string_view elementName) -> CompositeElementLoad* {
    const std::uint32_t ordinal = elementOf.Find(elementName);
    if (ordinal == kNone) {
      // A "GUI_ElementLoad" line names its element in word 3; a solver line
      // is named by its record.
      MarkLossAt("element loads of elements that do not exist", currentLine,
                 SameText(Word(currentLine, 0), "GUI_ElementLoad") ? 3 : 2);
      return nullptr;
    }
    LineElement* element = elementOf.Item(ordinal);
    // The lines of one element and case usually follow each other.
    if (!table.empty() && table.back().element == element && table.back().caseName == caseName) {
      entryLines = &table.back().lastLine;
      return table.back().load.get();
    }
    for (std::uint32_t k = latestEntry[ordinal]; k != kNone; k = table[k].previous)
      if (table[k].caseName == caseName) {
        entryLines = &table[k].lastLine;
        return table[k].load.get();
      }
    table.push_back(Entry{caseName, element, std::make_unique<CompositeElementLoad>(std::string(caseName)),
                          latestEntry[ordinal]});
    latestEntry[ordinal] = static_cast<std::uint32_t>(table.size() - 1);
    entryLines = &table.back().lastLine;
    return table.back().load.get();
  };
  table.reserve(guiLines.size() + plainLines.size());
  loadLines.reserve(guiLines.size() + plainLines.size());

  if (guiLines.empty() && !plainLines.empty()) {
    // Plain solver lines. The record name leads to the first element-load
    // case that lists it, which leads to the first beam-column naming it in
    // word 9; indexes keep those first matches.
    // Each record's case, with the line and word of its factor.
    struct CaseEntry {
      std::string_view caseName;
      int line;
      int factorWord;
    };
    std::unordered_map<std::string_view, CaseEntry> caseOfRecord;
    // The records the file gives, so that a case listing one it lacks is
    // named rather than passed over: its load goes with the word.
    std::unordered_set<std::string_view> records;
    records.reserve(plainLines.size());
    for (int line : plainLines)
      if (WordCount(line) > 2) records.insert(Word(line, 2));
    // A case given twice with other data keeps its first line, and is named.
    std::unordered_map<std::string_view, int> seenCases;
    for (int line : Lines("ELEMLOADCASE")) {
      const int n = WordCount(line);
      if (n < 4) continue;
      NoteRepeated(seenCases, line, 1, "first");
      for (int w = 2; w < n; w += 2) {
        caseOfRecord.emplace(Word(line, w), CaseEntry{Word(line, 1), line, w + 1});
        if (!records.count(Word(line, w)))
          MarkLossAt("element-load cases listing ElementLoad records the file lacks (those loads are not read)",
                     line, 1, "\"" + std::string(Word(line, w)) + "\"");
      }
    }
    std::unordered_map<std::string_view, std::string_view> beamOfCase;
    for (int line : ElementLines("BEAMCOLUMN"))
      if (WordCount(line) >= 10) beamOfCase.emplace(Word(line, 9), Word(line, 2));
    std::unordered_map<std::string_view, std::string_view> trussOfCase;
    for (int line : ElementLines("TRUSS"))
      if (WordCount(line) >= 10) trussOfCase.emplace(Word(line, 9), Word(line, 2));

    for (int line : plainLines) {
      currentLine = line;
      if (!SameText(Word(line, 1), "FEF")) continue;
      if (WordCount(line) < 4) {
        UserPort::Current().Notify("FEF is lack!");
        MarkLossAt("ElementLoad lines with too few words", line, 2);
        continue;
      }
      CheckLastField(line, 16);
      auto record = caseOfRecord.find(Word(line, 2));
      if (record == caseOfRecord.end()) {
        MarkLossAt("element loads listed by no element-load case", line, 2);
        continue;
      }
      auto beam = beamOfCase.find(record->second.caseName);
      if (beam == beamOfCase.end()) {
        if (trussOfCase.count(record->second.caseName))
          MarkLossAt("element loads of trusses", line, 2);
        else
          MarkLossAt("element loads of elements that do not exist", line, 2);
        continue;
      }
      loadCaseFactory->AddLoadCase("Default_Load_Case");
      CompositeElementLoad* target = composite("Default_Load_Case", beam->second);
      if (!target) continue;
      auto* part = new UDefineFEFElementLoad("Default_Load_Case");
      part->fixedEndForces.assign(12, 0.0);
      for (int k = 0; k < 12; ++k) part->fixedEndForces[static_cast<std::size_t>(k)] = LenientReal(Word(line, 4 + k));
      noteTwice(*entryLines, line, 2);
      part->direction = Word(line, 3) == "0" ? "USER_DEFINED_IN_LOCAL" : "USER_DEFINED_IN_GLOBAL";
      if (Word(line, 3) != "0" && Word(line, 3) != "1")
        MarkLossAt("ElementLoad lines whose axes word is neither 0 nor 1 (read as global axes)", line, 2,
                   Word(line, 3));
      target->AddLoad(part);
      // The load is kept as the file gives it, under a case of its own: a
      // factor other than 1 is not kept.
      const CaseEntry& entry = record->second;
      const std::string_view factor = entry.factorWord < WordCount(entry.line) ? Word(entry.line, entry.factorWord)
                                                                               : std::string_view();
      if (LenientReal(factor) != 1.0)
        MarkLossAt("element-load factors other than 1 (the loads are kept unscaled)", entry.line, 1, factor);
    }
  }

  std::string_view lastCaseWord;
  bool madeCase = false;
  for (int line : guiLines) {
    currentLine = line;
    const std::string_view caseWord = Word(line, 2);
    // Loads of the area-load twin cases are made again by the distribution.
    if (caseWord.size() > 14 && caseWord.substr(0, 14) == "GUI_AREA_LOAD_") continue;
    if (!SameText(Word(line, 1), "FEF")) {
      MarkLossAt("GUI_ElementLoad lines of kinds this program does not keep", line, 3);
      continue;
    }
    const int n = WordCount(line);
    if (n < 7) {
      UserPort::Current().Notify("FEF is lack!");
      MarkLossAt("GUI_ElementLoad lines with too few words", line, 3);
      continue;
    }
    const std::string caseName(caseWord);
    const std::string kind(Word(line, 4));
    std::string direction(Word(line, 5));
    if (direction.size() == 1 && direction[0] >= '0' && direction[0] <= '7') direction = kDirectionByDigit[direction[0] - '0'];
    // Lines of one case come in runs: the case is made once per run.
    if (caseWord != lastCaseWord || !madeCase) {
      loadCaseFactory->AddLoadCase(caseName);
      lastCaseWord = caseWord;
      madeCase = true;
    }
    CompositeElementLoad* target = composite(caseWord, Word(line, 3));
    if (!target) continue;
    ElementLoad* part = nullptr;
    if (SameText(kind, "UniformElementLoad")) {
      CheckLastField(line, 7);
      auto* load = new UniformElementLoad(caseName);
      load->value = LenientFloat(Word(line, 6));
      part = load;
    } else if (SameText(kind, "PointElementLoad")) {
      CheckLastField(line, 8);
      auto* load = new PointElementLoad(caseName);
      load->value = LenientFloat(Word(line, 6));
      load->position = n >= 8 ? LenientFloat(Word(line, 7)) : 0.5f;
      part = load;
    } else if (SameText(kind, "User_Define_FEF")) {
      CheckLastField(line, 18);
      auto* load = new UDefineFEFElementLoad(caseName);
      load->fixedEndForces.assign(12, 0.0);
      for (int k = 0; k < 12; ++k) load->fixedEndForces[static_cast<std::size_t>(k)] = LenientReal(Word(line, 6 + k));
      part = load;
    } else {
      MarkLossAt("GUI_ElementLoad lines of kinds this program does not keep", line, 3);
      continue;
    }
    noteTwice(*entryLines, line, 3);
    part->direction = direction;
    target->AddLoad(part);
  }

  // Handing over: every part of one element and one case ends in one
  // composite, whatever the line order. The element takes ownership.
  // Cases in ascending byte order, so that each element holds its loads in
  // case order; within a case the elements in the order of their first line
  // (the order among elements is not kept anywhere that is written).
  std::map<std::string_view, std::vector<std::uint32_t>> byCase;
  for (std::size_t k = 0; k < table.size(); ++k)
    byCase[table[k].caseName].push_back(static_cast<std::uint32_t>(k));
  for (const auto& [caseName, entries] : byCase) {
    LoadCase* loadCase = loadCaseFactory->GetLoadCase(std::string(caseName));
    if (caseName.starts_with(kAreaLoadCasePrefix)) twinLoadsRead = true;
    for (std::uint32_t k : entries) table[k].element->AddElementLoad(loadCase, table[k].load.release());
  }
  CountStep();
}

// ---- solver lines of loads a save does not make again -----------------------------------------

void ReadVORTAN::MarkLoadLinesNotMadeAgain() {
  // A plain solver file's element loads are read from its solver lines;
  // a project file's are written again from its "GUI_" lines and from the
  // areas' loads, once these are spread.
  const std::vector<int>& guiLines = Lines("GUI_ELEMENTLOAD");
  const std::vector<int>& solverLines = Lines("ELEMENTLOAD");
  const std::vector<int>& caseLines = Lines("ELEMLOADCASE");
  if (guiLines.empty() && caseLines.empty()) return;
  bool shareLines = false;
  for (int line : guiLines)
    if (Word(line, 2).starts_with(kAreaLoadCasePrefix)) {
      shareLines = true;
      break;
    }
  if (!shareLines && (guiLines.empty() || solverLines.empty())) return;

  const FirstByName<LineElement>& elementOf = LineElementsByName();
  // The areas' shares: a share line that the spreading did not give again.
  if (shareLines)
    for (int line : guiLines) {
      const std::string_view caseWord = Word(line, 2);
      if (!caseWord.starts_with(kAreaLoadCasePrefix)) continue;
      const LineElement* element = elementOf.FindItem(Word(line, 3));
      if (!element || !element->WritesLoadOf(caseWord, false)) {
        MarkLossAt("area-load shares of beams (GUI_ElementLoad GUI_AREA_LOAD_…) that the areas' loads no longer give",
                   line, 3);
      }
    }
  if (guiLines.empty() || solverLines.empty()) return;
  // The element-load records: an "ElementLoad" record is made again when
  // the "ElemLoadCase" line of an element ("<name>_ElemCase") lists it and
  // the element writes that record ("<name>_<case>").
  constexpr std::string_view kCaseSuffix = "_ElemCase";
  const auto writtenBy = [&](int caseLine, std::string_view record) {
    const std::string_view caseTag = Word(caseLine, 1);
    if (!caseTag.ends_with(kCaseSuffix)) return false;
    const std::string_view name = caseTag.substr(0, caseTag.size() - kCaseSuffix.size());
    if (record.size() <= name.size() || !record.starts_with(name) || record[name.size()] != '_') return false;
    const LineElement* element = elementOf.FindItem(name);
    return element && element->WritesLoadOf(record.substr(name.size() + 1), true);
  };
  const auto lists = [this](int caseLine, std::string_view record) {
    const int n = WordCount(caseLine);
    for (int w = 2; w < n; w += 2)
      if (Word(caseLine, w) == record) return true;
    return false;
  };
  // A save writes each element's "ElemLoadCase" line right before its
  // "ElementLoad" lines, so the nearest such line before a record nearly
  // always answers. The records listed by an element that writes them are
  // gathered only for a file where it does not.
  std::optional<std::unordered_set<std::string_view>> madeAgain;
  bool anyNotMadeAgain = false;
  std::size_t nearest = 0;  // caseLines[nearest - 1] is the last one before the line
  for (int line : solverLines) {
    while (nearest < caseLines.size() && caseLines[nearest] < line) ++nearest;
    const std::string_view record = Word(line, 2);
    if (nearest > 0 && lists(caseLines[nearest - 1], record) && writtenBy(caseLines[nearest - 1], record)) continue;
    if (!madeAgain) {
      madeAgain.emplace();
      for (int caseLine : caseLines)
        for (int w = 2, n = WordCount(caseLine); w < n; w += 2)
          if (writtenBy(caseLine, Word(caseLine, w))) madeAgain->insert(Word(caseLine, w));
    }
    if (!madeAgain->count(record)) {
      MarkLossAt("ElementLoad lines of loads that the GUI_ElementLoad lines and the areas no longer give", line, 2);
      anyNotMadeAgain = true;
    }
  }
  // An element's "ElemLoadCase" line lists its records: where one of them
  // is not made again, the save writes the line otherwise or not at all.
  // Only a file with such a record has these lines to look at.
  if (!anyNotMadeAgain) return;
  for (int caseLine : caseLines)
    for (int w = 2, n = WordCount(caseLine); w < n; w += 2)
      if (!writtenBy(caseLine, Word(caseLine, w))) {
        MarkLossAt("ElemLoadCase lines listing loads that the GUI_ElementLoad lines and the areas no longer give",
                   caseLine, 1);
        break;
      }
}
