#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "editing/SectionShapes.h"
#include "evaluation/RCBRICKWALLSection.h"
#include "evaluation/RCSectionFamily.h"
#include "evaluation/RCSectionReading.h"
#include "files/FiberStore.h"
#include "files/ReadVORTAN.h"
#include "model/UnitControlCenter.h"
#include "properties/AngleSectionFlyweight.h"
#include "properties/BCSectionFlyweight.h"
#include "properties/BCSectionSecondFlyweight.h"
#include "properties/BCSectionThirdFlyweight.h"
#include "properties/BoxSectionFlyweight.h"
#include "properties/ChannelSectionFlyweight.h"
#include "properties/CircleSectionFlyweight.h"
#include "properties/DbChannelSectionFlyweight.h"
#include "properties/Fiber.h"
#include "properties/FiberSectionFlyweight.h"
#include "properties/IShapeSectionFlyweight.h"
#include "properties/InteractionSurfaceDB.h"
#include "properties/JointElementPropertiesFactory.h"
#include "properties/MaterialFlyweight.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/PanelElementPropertiesFactory.h"
#include "properties/PipeSectionFlyweight.h"
#include "properties/Rebar.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "properties/TeeSectionFlyweight.h"
#include "properties/VelocityDepPropertiesFactory.h"
#include "util/NumberText.h"
#include "util/UserPort.h"

namespace {

const std::string kDashes22(22, '-');

// A shape kind of the "GUI_Section" line: its type name, the other name it is
// read as, the least word count and how it is built from the dimensions
// (words 13 onward).
struct ShapeKind {
  const char* type;
  const char* alsoReadAs;
  int minimumWords;
  std::unique_ptr<SectionFlyweight> (*make)(const std::string& tag, const std::vector<double>& d);
};

const std::vector<ShapeKind>& ShapeKinds() {
  static const std::vector<ShapeKind> kinds = {
      {"I_SHAPE_SECTION", "IShapeSection", 19,
       [](const std::string& t, const std::vector<double>& d) -> std::unique_ptr<SectionFlyweight> {
         return std::make_unique<IShapeSectionFlyweight>(t, d[0], d[1], d[2], d[3], d[4], d[5]);
       }},
      {"BOX_SECTION", "BoxSection", 17,
       [](const std::string& t, const std::vector<double>& d) -> std::unique_ptr<SectionFlyweight> {
         return std::make_unique<BoxSectionFlyweight>(t, d[0], d[1], d[2], d[3]);
       }},
      {"PIPE_SECTION", "PipeSection", 15,
       [](const std::string& t, const std::vector<double>& d) -> std::unique_ptr<SectionFlyweight> {
         return std::make_unique<PipeSectionFlyweight>(t, d[0], d[1]);
       }},
      {"ANGLE_SECTION", "AngleSection", 17,
       [](const std::string& t, const std::vector<double>& d) -> std::unique_ptr<SectionFlyweight> {
         return std::make_unique<AngleSectionFlyweight>(t, d[0], d[1], d[2], d[3]);
       }},
      {"RECTANGULAR_SECTION", "RectSection", 15,
       [](const std::string& t, const std::vector<double>& d) -> std::unique_ptr<SectionFlyweight> {
         return std::make_unique<RectSectionFlyweight>(t, d[0], d[1]);
       }},
      {"CHANNEL_SECTION", "ChannelSection", 17,
       [](const std::string& t, const std::vector<double>& d) -> std::unique_ptr<SectionFlyweight> {
         return std::make_unique<ChannelSectionFlyweight>(t, d[0], d[1], d[2], d[3]);
       }},
      {"CIRCLE_SECTION", "CircleSection", 14,
       [](const std::string& t, const std::vector<double>& d) -> std::unique_ptr<SectionFlyweight> {
         return std::make_unique<CircleSectionFlyweight>(t, d[0]);
       }},
      {"TEE_SECTION", "TeeSection", 17,
       [](const std::string& t, const std::vector<double>& d) -> std::unique_ptr<SectionFlyweight> {
         return std::make_unique<TeeSectionFlyweight>(t, d[0], d[1], d[2], d[3]);
       }},
      // The rectangle a fiber section was saved as: it comes back as that
      // stand-in (its fibers were never written), so that the file saved
      // again keeps its records.
      {FiberSectionFlyweight::kKeyword, FiberSectionFlyweight::kKeyword, 15,
       [](const std::string& t, const std::vector<double>& d) -> std::unique_ptr<SectionFlyweight> {
         return std::make_unique<FiberSectionFlyweight>(t, d[0], d[1]);
       }},
  };
  return kinds;
}

// The kinds of the "Section" lines that give the eight properties.
constexpr const char* kEnteredKinds[] = {BCSectionFlyweight::kKeyword, BCSectionSecondFlyweight::kKeyword,
                                         BCSectionThirdFlyweight::kKeyword};
// The solver's fiber section record.
constexpr const char* kFiberRecordKind = "FiberSection";

// Whether a save writes the "GUI_SECTION_PROPERTY_FACTOR" line
// (`factorLine`) or the "GUI_SECTION_DISPLAY_COLOR" line of `section`: the
// kinds built from dimensions write both, the reinforced-concrete kinds
// their colour and, where they write their bars, their factors; a section
// made from its solver line alone writes neither.
// Whether `section` is of a kind built from dimensions.
bool OfShapeKind(const SectionFlyweight& section) {
  const std::string type = section.GetType();
  return std::any_of(ShapeKinds().begin(), ShapeKinds().end(), [&](const ShapeKind& kind) { return type == kind.type; });
}

bool WritesAddedLine(const SectionFlyweight& section, bool factorLine) {
  if (const auto* concrete = dynamic_cast<const RCSectionFamily*>(&section))
    return !factorLine || concrete->WritesFactorsAndRebars();
  return OfShapeKind(section);
}

// The number of dimension words a shape kind's constructor reads.
constexpr std::size_t kMaxDimensions = 6;

// Widest fiber range a fiber section may list.
constexpr long long kMaxFiberRange = 100000;
// Most fiber entries all fiber sections of one file may hold together: a
// short file of many wide ranges would otherwise fill the memory.
constexpr long long kMaxFiberEntries = 200000;

}  // namespace

void ReadVORTAN::LinkHingeMaterials(SectionFlyweight& section, int line) {
  LinkMaterialWord(section, &SectionFlyweight::SetMaterialMzI, line, 3);
  LinkMaterialWord(section, &SectionFlyweight::SetMaterialMzJ, line, 4);
  LinkMaterialWord(section, &SectionFlyweight::SetMaterialMyI, line, 5);
  LinkMaterialWord(section, &SectionFlyweight::SetMaterialMyJ, line, 6);
  LinkMaterialWord(section, &SectionFlyweight::SetMaterialVyI, line, 7);
  LinkMaterialWord(section, &SectionFlyweight::SetMaterialVyJ, line, 8);
  LinkMaterialWord(section, &SectionFlyweight::SetMaterialVzI, line, 9);
  LinkMaterialWord(section, &SectionFlyweight::SetMaterialVzJ, line, 10);
  LinkMaterialWord(section, &SectionFlyweight::SetMaterialPT, line, 11);
  LinkSurfaceWord(section, line, 12);
}

std::vector<std::string> ReadVORTAN::SectionKindWords() {
  std::vector<std::string> words;
  for (const ShapeKind& kind : ShapeKinds()) words.emplace_back(kind.type);
  words.emplace_back(DbChannelSectionFlyweight::kKeyword);
  for (const std::string& word : RCGUISectionKeywords()) words.push_back(word);
  for (const char* word : kEnteredKinds) words.emplace_back(word);
  words.emplace_back(kFiberRecordKind);
  return words;
}

void ReadVORTAN::ReadSection() {
  firstSectionLine.clear();
  for (int line : Lines("SECTION")) firstSectionLine.emplace(Word(line, 2), line);

  ReadGUISection();

  EchoBlockHeader(11, "ReadSection");
  echo << "  a.Get COMMANDs of [SECTION]\n";
  for (int line : Lines("SECTION")) {
    currentLine = line;
    const std::string& kind = Text(line, 1);
    if (std::any_of(std::begin(kEnteredKinds), std::end(kEnteredKinds),
                    [&](const char* entered) { return SameText(kind, entered); }))
      ReadEnteredSection(line, kind);
    else if (SameText(kind, kFiberRecordKind))
      ReadFiberSection(line);
    else
      MarkLossAt("sections of kinds this program does not keep", line, 2);
  }
  // The lines that add to a section (bars, factors, entered properties,
  // colour) are read once every section of the file is made, whether from
  // its "GUI_Section" line or from its solver line alone.
  ReadGUIRebar();
  ReadGUISectionPropertyFactor();
  ReadGUISectionProperty();
  ReadGUISectionDisplayColor();
  NameSectionsWithoutFiniteProperties();
  sectionsOfNoShape = SectionsOfNoShapeNotice(sectionFactory->Sections());
  CountStep();
}

void ReadVORTAN::ReadEnteredSection(int line, const std::string& kindWord) {
  const int n = WordCount(line);
  const bool first = SameText(kindWord, "BCSection");
  const bool second = SameText(kindWord, "BCSection02");
  const int minimum = first ? 11 : second ? 17 : 21;
  if (n < minimum) {
    UserPort::Current().Notify(first ? "BCSection data is lack!"
                                     : second ? "BCSection02 data is lack!" : "BCSection03 data is lack!");
    MarkLossAt("Section lines with too few words", line, 2);
    return;
  }
  const std::string& tag = Text(line, 2);
  if (!sectionFactory->IsValidTag(tag)) {
    // A shape section's own solver line follows its "GUI_Section" line and
    // is passed over; any other repeated or invalid tag loses the line.
    if (guiSectionTags.count(tag) == 0) MarkLossAt("Section lines with a tag already defined or invalid", line, 2);
    return;
  }
  const int p = first ? 5 : second ? 9 : 13;  // the first property word
  CheckLastField(line, p + 8);
  std::vector<double> v(8, 0.0);
  for (int k = 0; k < 8; ++k) v[k] = n > p + k ? LenientReal(Word(line, p + k)) : 0.0;

  std::unique_ptr<SectionFlyweight> section;
  if (first) {
    section = std::make_unique<BCSectionFlyweight>(tag, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
    section->SetLengthUnit(unitCenter->GetLengthUnit());
    LinkMaterialWord(*section, &SectionFlyweight::SetMaterial, line, 3);
    LinkSurfaceWord(*section, line, 4);
  } else if (second) {
    auto s2 = std::make_unique<BCSectionSecondFlyweight>(tag, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
    s2->SetLengthUnit(unitCenter->GetLengthUnit());
    LinkMaterialWord(*s2, &BCSectionSecondFlyweight::SetMaterialMz, line, 3);
    LinkMaterialWord(*s2, &BCSectionSecondFlyweight::SetMaterialMy, line, 4);
    LinkMaterialWord(*s2, &BCSectionSecondFlyweight::SetMaterialVy, line, 5);
    LinkMaterialWord(*s2, &BCSectionSecondFlyweight::SetMaterialVz, line, 6);
    LinkMaterialWord(*s2, &BCSectionSecondFlyweight::SetMaterialPT, line, 7);
    LinkSurfaceWord(*s2, line, 8);
    section = std::move(s2);
  } else {
    section = std::make_unique<BCSectionThirdFlyweight>(tag, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
    section->SetLengthUnit(unitCenter->GetLengthUnit());
    LinkHingeMaterials(*section, line);
  }
  if (sectionFactory->AddSection(section.get())) section.release();
  CheckWritable(tag, "sections");
}

void ReadVORTAN::ReadFiberSection(int line) {
  const int n = WordCount(line);
  if (n < 5) {
    UserPort::Current().Notify("FiberSection!");
    MarkLossAt("Section lines with too few words", line, 2);
    return;
  }
  const std::string& tag = Text(line, 2);
  if (!sectionFactory->IsValidTag(tag)) {
    MarkLossAt("Section lines with a tag already defined or invalid", line, 2);
    return;
  }
  CheckLastField(line, 6);
  const int number = LenientInt(Word(line, 3));
  const int firstFiber = LenientInt(Word(line, 4));
  const int lastFiber = n > 5 ? LenientInt(Word(line, 5)) : 0;
  if (static_cast<long long>(lastFiber) - firstFiber + 1 > kMaxFiberRange) {
    UserPort::Current().Notify("FiberSection " + tag + ": the fiber range is wider than 100000!");
    MarkLossAt("fiber sections with a fiber range wider than 100000", line, 2);
    return;
  }
  const long long entries = std::max(0LL, static_cast<long long>(lastFiber) - firstFiber + 1);
  if (fiberEntries + entries > kMaxFiberEntries) {
    UserPort::Current().Notify("FiberSection " + tag + ": the fiber sections hold more than 200000 fibers!");
    MarkLossAt("fiber sections beyond 200000 fibers in all", line, 2);
    return;
  }
  fiberEntries += entries;
  auto section = std::make_unique<FiberSectionFlyweight>(tag, number, firstFiber, lastFiber);
  section->SetLengthUnit(unitCenter->GetLengthUnit());
  for (long long i = firstFiber; i <= lastFiber; ++i) {
    const std::string name = std::to_string(i);
    auto it = fiberTable.find(name);
    if (it == fiberTable.end()) {
      section->Fibers[name] = nullptr;  // no fiber of that number: an empty entry
    } else {
      FiberStore::Instance()->Keep(it->second);
      section->Fibers[name] = it->second.get();
    }
  }
  const std::size_t count = section->Fibers.size();
  if (sectionFactory->AddSection(section.get())) section.release();
  CheckWritable(tag, "sections");
  MarkLossAt("fibers and fiber sections (saved as their rectangle)", line, 2);
  UserPort::Current().Notify(std::to_string(count));
}

void ReadVORTAN::ReadGUISection() {
  guiSectionTags.clear();
  EchoBlockHeader(10, "ReadGUISection");
  echo << "  a.Get COMMANDs of [GUI_SECTION]\n";
  // What the reinforced-concrete kinds report about their lines, shown
  // together once the lines are read.
  std::vector<std::string> stepMessages;
  for (int line : Lines("GUI_SECTION")) {
    currentLine = line;
    const std::string& kindWord = Text(line, 1);
    const ShapeKind* kind = nullptr;
    for (const ShapeKind& k : ShapeKinds())
      if (SameText(kindWord, k.type) || SameText(kindWord, k.alsoReadAs)) {
        kind = &k;
        break;
      }
    if (!kind) {
      if (SameText(kindWord, DbChannelSectionFlyweight::kKeyword)) {
        ReadDoubleChannel(line);
        continue;
      }
      if (ReadConcreteSection(line, stepMessages)) continue;
      MarkLossAt("sections of kinds this program does not keep", line, 2);
      continue;
    }
    if (WordCount(line) < kind->minimumWords) {
      MarkLossAt("GUI_Section lines with too few words", line, 2);
      continue;
    }
    // The dimensions end the line.
    CheckLastField(line, kind->minimumWords);
    const std::string& tag = Text(line, 2);
    if (!sectionFactory->IsValidTag(tag)) {
      MarkLossAt("Section lines with a tag already defined or invalid", line, 2);
      continue;
    }
    // The dimensions as a saved file keeps them (six significant digits):
    // the properties computed from them are then the ones that the saved
    // file, read again, gives back.
    std::vector<double> dimensions(kMaxDimensions, 0.0);
    for (std::size_t k = 0; k < kMaxDimensions; ++k)
      dimensions[k] = FileRounded(LenientReal(Word(line, 13 + static_cast<int>(k))));
    std::unique_ptr<SectionFlyweight> section = kind->make(tag, dimensions);
    section->SetLengthUnit(unitCenter->GetLengthUnit());
    LinkHingeMaterials(*section, line);
    if (sectionFactory->AddSection(section.get())) {
      section.release();
      guiSectionTags.insert(tag);
    }
    CheckWritable(tag, "sections");
  }
  if (!stepMessages.empty()) {
    std::string text = "ReadGUISection()";
    for (const std::string& message : stepMessages) text += "\n" + message;
    UserPort::Current().Notify(text);
  }
}

class ReadVORTAN::ConcreteWordListener final : public RCSectionFamily::WordWatch::Listener {
 public:
  ConcreteWordListener(ReadVORTAN& reader, const std::vector<int>& lines, const std::vector<AbsReader::Words>& lists)
      : reader_(reader), lines_(lines), lists_(lists) {}
  // A word that is not wholly a plain number, as every reader of the file
  // tells it.
  void Read(const std::string& word) override {
    if (!IsPlainNumber(word)) reader_.NoteNumberWord(InFile(word));
  }
  void TooLarge(const std::string& word) override { reader_.NoteTooLarge(InFile(word)); }
  void TooSmall(const std::string& word) override { reader_.NoteTooSmall(InFile(word)); }
  // A real number where an integer is kept ("2.5", "1e308"): named as a
  // word read by the number it begins with.
  void ReadByLeadingDigits(const std::string& word) override { reader_.NoteNumberWord(InFile(word)); }

 private:
  // The file's own word a copy stands for, found by where the copy lies in
  // the lists; a word from elsewhere stays the copy.
  std::string_view InFile(const std::string& word) const {
    for (std::size_t i = 0; i < lists_.size(); ++i) {
      const AbsReader::Words& list = lists_[i];
      if (!list.empty() && &word >= list.data() && &word < list.data() + list.size())
        return reader_.Word(lines_[i], static_cast<int>(&word - list.data()));
    }
    return word;
  }
  ReadVORTAN& reader_;
  const std::vector<int>& lines_;
  const std::vector<AbsReader::Words>& lists_;
};

bool ReadVORTAN::ReadConcreteSection(int line, std::vector<std::string>& messages) {
  int n = WordCount(line);
  // Words after the last field are passed over, and named: the kinds tell
  // their fields by the word count.
  const std::size_t most = RCGUISectionLineWords(Text(line, 1));
  if (most > 0 && static_cast<std::size_t>(n) > most) {
    NoteExtraWords(line);
    n = static_cast<int>(most);
  }
  std::vector<AbsReader::Words> lists(1);
  AbsReader::Words& words = lists.front();
  words.reserve(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) words.emplace_back(Word(line, k));
  const std::vector<int> lines{line};
  ConcreteWordListener listener(*this, lines, lists);
  const RCSectionFamily::WordWatch watch(listener);
  const std::string& tag = words.size() > 2 ? words[2] : std::string();
  // A tag already registered is dropped by the kind's reader without a
  // word; only a section this line made counts as read from it.
  const bool taken = !tag.empty() && sectionFactory->GetSection(tag) != nullptr;
  const std::size_t before = messages.size();
  if (!ReadRCGUISectionLine(words, line, messages)) return false;
  if (messages.size() > before) {
    MarkLossAt("GUI_Section lines with too few words", line, 2);
  } else if (taken) {
    MarkLossAt("Section lines with a tag already defined or invalid", line, 2);
  } else if (SectionFlyweight* section = taken ? nullptr : sectionFactory->GetSection(tag)) {
    guiSectionTags.insert(tag);
    CheckWritable(tag, "sections");
    NoteHingeWordsNotKept(*section, line);
    // A surface name no surface has is kept for the save and named.
    if (n > 12) LinkSurfaceWord(*section, line, 12);
  }
  return true;
}

void ReadVORTAN::NoteHingeWordsNotKept(const SectionFlyweight& section, int line) {
  if (WordCount(line) < 12) return;
  const std::array<MaterialFlyweight*, 9> slots = section.GetHingeMaterials();
  std::string differing;
  for (std::size_t k = 0; k < slots.size(); ++k) {
    const std::string_view word = Word(line, 3 + static_cast<int>(k));
    if (slots[k] && slots[k]->GetTag() == word) [[likely]]
      continue;
    differing += differing.empty() ? ": " : ", ";
    differing += "\"" + std::string(word) + "\" (the section keeps " +
                 (slots[k] ? slots[k]->GetTag() : std::string("none")) + ")";
  }
  if (!differing.empty()) hingeWordsNotKept.Add(NumberedRecord(line) + differing);
}

void ReadVORTAN::NoteBarWordsNotKept(int line) {
  const int n = WordCount(line);
  if (n < 7) return;
  int number = 0;
  float diameter = 0.0f;
  float area = 0.0f;
  Rebar::LookUp(Text(line, 4), number, diameter, area);
  // The values a save writes for the bar, as its words would give them. A
  // word 0 gives no value (hand-written lines leave them so), as a line
  // without the words does.
  static constexpr const char* kWhat[] = {"area", "diameter", "radius"};
  const float table[] = {area, diameter, diameter * 0.5f};
  std::string differing;
  for (int k = 0; k < 3 && 6 + k < n; ++k) {
    const std::string_view word = Word(line, 6 + k);
    const double kept = FileRounded(static_cast<double>(table[k]));
    if (IsPlainNumber(word) && (LeadingReal(word) == 0.0 || FileRounded(LeadingReal(word)) == kept)) [[likely]]
      continue;
    differing += differing.empty() ? ": " : ", ";
    differing += std::string(kWhat[k]) + " \"" + std::string(word) + "\" (the bar table's " + StreamNumber(kept) +
                 " is kept)";
  }
  if (!differing.empty()) barWordsNotKept.Add(NumberedRecord(line) + " " + Text(line, 4) + differing);
}

void ReadVORTAN::ReadDoubleChannel(int line) {
  // GUI_Section DbChannelSection tag material surface t3 t2 tf tw dis
  if (WordCount(line) < 10) {
    MarkLossAt("GUI_Section lines with too few words", line, 2);
    return;
  }
  CheckLastField(line, 10);
  const std::string& tag = Text(line, 2);
  if (!sectionFactory->IsValidTag(tag)) {
    MarkLossAt("Section lines with a tag already defined or invalid", line, 2);
    return;
  }
  auto section = std::make_unique<DbChannelSectionFlyweight>(tag, LenientReal(Word(line, 5)), LenientReal(Word(line, 6)),
                                                             LenientReal(Word(line, 7)), LenientReal(Word(line, 8)),
                                                             LenientReal(Word(line, 9)));
  section->SetLengthUnit(unitCenter->GetLengthUnit());
  LinkMaterialWord(*section, &SectionFlyweight::SetMaterial, line, 3);
  LinkSurfaceWord(*section, line, 4);
  // The stored properties are those of its solver line, which an import may
  // have set apart from the dimensions.
  auto solver = firstSectionLine.find(std::string_view(tag));
  if (solver != firstSectionLine.end() && SameText(Word(solver->second, 1), "BCSection") &&
      WordCount(solver->second) >= 13) {
    for (std::size_t k = 0; k < SectionProperty::Count && k < section->Properties.size(); ++k)
      section->Properties[k] = LenientReal(Word(solver->second, 5 + static_cast<int>(k)));
  }
  if (sectionFactory->AddSection(section.get())) {
    section.release();
    guiSectionTags.insert(tag);
  }
  CheckWritable(tag, "sections");
}

void ReadVORTAN::ReadGUIRebar() {
  const std::vector<int>& list = Lines("GUI_REBAR");
  std::vector<AbsReader::Words> lines;
  lines.reserve(list.size());
  // The bar lines read of each section: a bar given again with the same
  // data, further on or right after, is read once, and named (a second bar
  // at its place would double its steel). The lines read, for the words'
  // listener.
  std::unordered_map<std::string_view, std::vector<int>> barLines;
  std::vector<int> readLines;
  readLines.reserve(list.size());
  for (int line : list) {
    currentLine = line;
    const int n = WordCount(line);
    AbsReader::Words words;
    words.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) words.emplace_back(Word(line, k));
    if (n < 6) {
      MarkLossAt("GUI_REBAR lines with too few words", line, 1);
    } else {
      CheckLastField(line, 9);
      std::vector<int>& earlier = barLines[Word(line, 1)];
      bool again = false;
      for (int other : earlier)
        if (SameRecordData(other, line, 1)) {
          NoteTwiceAlike(recordsTwiceAlikeOnce, other, line, 1);
          again = true;
          break;
        }
      if (again) continue;
      earlier.push_back(line);
      // Only the reinforced-concrete kinds other than the brick wall write
      // their bars back.
      SectionFlyweight* owner = sectionFactory->GetSection(words[1]);
      if (!owner) MarkLossAt("GUI_REBAR lines of sections the file does not define", line, 1);
      if (owner && (!dynamic_cast<RCSectionFamily*>(owner) || dynamic_cast<RCBRICKWALLSection*>(owner)))
        MarkLossAt("reinforcing bars of sections that do not write them back", line, 1);
      else if (owner)
        NoteBarWordsNotKept(line);
    }
    readLines.push_back(line);
    lines.push_back(std::move(words));
  }
  ConcreteWordListener listener(*this, readLines, lines);
  const RCSectionFamily::WordWatch watch(listener);
  ::ReadGUIRebar(lines);
}

SectionFlyweight* ReadVORTAN::SectionWritingBack(int line, const std::string& keyword, bool factorLine) {
  SectionFlyweight* section = sectionFactory->GetSection(Text(line, 1));
  if (!section) {
    MarkLossAt(keyword + " lines of sections the file does not define", line, 1);
    return nullptr;
  }
  // A section that does not write the line back keeps its own values: the
  // line is named instead.
  if (!WritesAddedLine(*section, factorLine)) {
    MarkLossAt(keyword + " lines of sections that do not write them back", line, 1);
    return nullptr;
  }
  return section;
}

void ReadVORTAN::ReadGUISectionPropertyFactor() {
  std::unordered_map<std::string_view, int> seen;
  for (int line : Lines("GUI_SECTION_PROPERTY_FACTOR")) {
    currentLine = line;
    NoteRepeated(seen, line, 1, "last");
    if (WordCount(line) < 10) {
      UserPort::Current().Notify("GUI_SECTION_PROPERTY_FACTOR Command is lack!");
      MarkLossAt("GUI_SECTION_PROPERTY_FACTOR lines with too few words", line, 1);
      continue;
    }
    CheckLastField(line, 10);
    SectionFlyweight* section = SectionWritingBack(line, "GUI_SECTION_PROPERTY_FACTOR", true);
    if (!section) continue;
    section->Factors.resize(8, 1.0);
    // Held as a saved file keeps them, as the dimensions are: the solver
    // line multiplies them into the properties.
    for (int k = 0; k < 8; ++k)
      section->Factors[static_cast<std::size_t>(k)] = FileRounded(LenientReal(Word(line, 2 + k)));
  }
}

void ReadVORTAN::ReadGUISectionProperty() {
  for (int line : Lines("GUI_SECTION_PROPERTY")) {
    currentLine = line;
    if (WordCount(line) < 10) {
      MarkLossAt("GUI_SECTION_PROPERTY lines with too few words", line, 1);
      continue;
    }
    CheckLastField(line, 2 + static_cast<int>(SectionProperty::Count));
    // Only the kinds built from dimensions by the "GUI_Section" lines write
    // the line back; for any other section it would be lost on saving.
    SectionFlyweight* section = sectionFactory->GetSection(Text(line, 1));
    if (!section || !OfShapeKind(*section) || guiSectionTags.count(section->GetTag()) == 0) {
      MarkLossAt("GUI_SECTION_PROPERTY lines of no section built from dimensions", line, 1);
      continue;
    }
    section->Properties.resize(SectionProperty::Count, 0.0);
    // As a saved file keeps them: the solver line multiplies them by the
    // factors, and the file read again must give the same line.
    for (std::size_t k = 0; k < SectionProperty::Count; ++k)
      section->Properties[k] = FileRounded(LenientReal(Word(line, 2 + static_cast<int>(k))));
    section->EnteredProperties = true;
  }
}

void ReadVORTAN::ReadGUISectionDisplayColor() {
  std::unordered_map<std::string_view, int> seen;
  for (int line : Lines("GUI_SECTION_DISPLAY_COLOR")) {
    currentLine = line;
    NoteRepeated(seen, line, 1, "last");
    if (WordCount(line) < 5) {
      UserPort::Current().Notify("GUI_SECTION_DISPLAY_COLOR Command is lack!");
      MarkLossAt("GUI_SECTION_DISPLAY_COLOR lines with too few words", line, 1);
      continue;
    }
    CheckLastField(line, 5);
    SectionFlyweight* section = SectionWritingBack(line, "GUI_SECTION_DISPLAY_COLOR", false);
    if (!section) continue;
    for (int k = 0; k < 3; ++k) section->Color[static_cast<std::size_t>(k)] = LenientFloat(Word(line, 2 + k));
  }
}

// ---- property sets -------------------------------------------------------------------------

void ReadVORTAN::ReadPropertySets() {
  Read_VDP();
  Read_JEP();
  Read_PEP();
}

void ReadVORTAN::NoteSharedDamperTag(const std::string& tag) {
  // A second set under a taken tag is kept as well (two dampers of one name
  // make two), but the colour and element lines name a set by its tag
  // alone: what is saved of the two does not read back to both.
  if (damperPropertiesFactory->GetProperties(tag)) MarkLoss("damper property sets sharing a tag with another");
}

void ReadVORTAN::Read_VDP() {
  EchoBlockHeader(12, "Read_VDP");
  echo << "  a.Get COMMANDs of [GUI_DAPMER_PROPERTIES]\n";
  int ordinal = 0;
  const std::vector<int>& list = Lines("GUI_DAPMER_PROPERTIES");
  // A set whose tag an earlier set has with other data is kept as well
  // (above), and named with the lines of both; one given again with the
  // same data is read once.
  std::unordered_map<std::string_view, int> seen;
  for (int line : list) {
    currentLine = line;
    ++ordinal;
    const int n = WordCount(line);
    const std::string& damping = Text(line, 5);
    const bool plainDamper = damping == "DEFINED_By_DAMPER";
    // The damping-force word decides the length: 8 words for a damper law,
    // 9 for a bilinear one; a line whose length disagrees is refused.
    if ((n != 8 && n != 9) || (plainDamper ? n != 8 : n != 9)) {
      MarkLossAt("GUI_DAPMER_PROPERTIES lines of an unexpected length", line, 1);
      continue;
    }
    const std::string& tag = Text(line, 1);
    NoteSharedDamperTag(tag);
    if (GivenAgainAlike(seen, line, 1)) [[unlikely]]
      continue;
    if (const auto [it, first] = seen.emplace(Word(line, 1), line); !first) NoteKeptTwice(it->second, line, 1);
    const bool bySection = Text(line, 3) == "DEFINED_By_SECTION";
    auto set = std::make_unique<VelocityDepProperties>(tag, Text(line, 2), Text(line, 3), damping);
    if (bySection) {
      SectionFlyweight* section = sectionFactory->GetSection(Text(line, 4));
      if (section) {
        set->SetSection(section);
      } else {
        UserPort::Current().Notify("Undefined Section!");
        // A tag the file names that no section has is kept, so that a save
        // writes it and its dampers' solver lines back as the file had them.
        const std::string& word = Text(line, 4);
        if (!word.empty() && word != "GUI_Unidefined!") {
          set->KeepSectionWord(word);
          missingSections.Add("GUI_DAPMER_PROPERTIES " + tag + ": \"" + word + "\"");
        }
      }
    } else {
      set->stiffness = LenientFloat(Word(line, 4));
    }
    if (plainDamper) {
      set->coefficient = LenientFloat(Word(line, 6));
      set->exponent = LenientFloat(Word(line, 7));
    } else {
      set->Fr = LenientFloat(Word(line, 6));
      set->C1 = LenientFloat(Word(line, 7));
      set->C2 = LenientFloat(Word(line, 8));
    }
    VelocityDepProperties* made = set.get();
    if (damperPropertiesFactory->AddProperties(made)) set.release();
    CheckWritable(tag, "damper property sets");

    echo << kDashes22 << "\n";
    echo << "    [VDP_No] = " << ordinal << "\n";
    echo << "    [VDP_TAG] = " << tag << "\n";
    echo << "      [VDP_M_TYPE] = " << made->model << "\n";
    echo << "      [VDP_S_TYPE] = " << made->springDefinition << "\n";
    if (bySection)
      echo << "        [VDP_SECTION] = " << Text(line, 4) << "\n";
    else
      echo << "        [VDP_STIFFNESS] = " << FileNumber(made->stiffness) << "\n";
    echo << "      [VDP_D_TYPE] = " << made->damperDefinition << "\n";
    if (plainDamper) {
      echo << "        [VDP_Coefficient] = " << FileNumber(made->coefficient) << "\n";
      echo << "        [VDP_Exponent] = " << FileNumber(made->exponent) << "\n";
    } else {
      echo << "        [VDP_Fr] = " << FileNumber(made->Fr) << "\n";
      echo << "        [VDP_C1] = " << FileNumber(made->C1) << "\n";
      echo << "        [VDP_C2] = " << FileNumber(made->C2) << "\n";
    }
    echo << kDashes22 << "\n";
  }
  echo << "   The Num. of [VDP] = " << list.size() << "\n";
  EchoBlockEnd();
  Read_VDP_DisplayColor();
}

void ReadVORTAN::Read_JEP() {
  EchoBlockHeader(13, "Read_JEP");
  echo << "  a.Get COMMANDs of [GUI_JOINT_ELEMENT_PROPERTIES]\n";
  int ordinal = 0;
  const std::vector<int>& list = Lines("GUI_JOINT_ELEMENT_PROPERTIES");
  std::unordered_map<std::string_view, int> seen;
  for (int line : list) {
    currentLine = line;
    ++ordinal;
    NoteRepeated(seen, line, 1, "last");
    const int n = WordCount(line);
    if (n != 9 && n != 21) {
      MarkLossAt("GUI_JOINT_ELEMENT_PROPERTIES lines of an unexpected length", line, 1);
      continue;
    }
    const std::string& tag = Text(line, 1);
    JointElementProperties* set = jointPropertiesFactory->GetProperties(tag);
    const std::string& kind = set ? set->GetType() : Text(line, 2);
    // The set's kind decides the length: 9 words for a rotational joint, 21
    // for a six-direction one; a line whose length disagrees is refused.
    const bool rotational = kind == "JOINT_ELEMENT";
    if (rotational ? n != 9 : n != 21) {
      MarkLossAt("GUI_JOINT_ELEMENT_PROPERTIES lines of an unexpected length", line, 1);
      continue;
    }
    if (!set) {
      auto made = std::make_unique<JointElementProperties>(tag, kind);
      set = made.get();
      if (jointPropertiesFactory->AddProperties(set)) made.release();
    }
    if (rotational) {
      bool missing = false;
      set->SetMaterial(NamedMaterial(line, 3, missing));
      if (missing) set->KeepMaterialWord(Text(line, 3));
      set->Ki = LenientFloat(Word(line, 4));
      set->axis = Text(line, 5);
      CheckOneWord(set->axis, "joint axes");
      for (int k = 0; k < 3; ++k) set->nodeK[static_cast<std::size_t>(k)] = LenientFloat(Word(line, 6 + k));
    } else {
      for (int d = 0; d < JointElementProperties::kDirectionCount; ++d) {
        bool missing = false;
        set->SetDirectionMaterial(d, NamedMaterial(line, 3 + 3 * d, missing));
        if (missing) set->KeepDirectionMaterialWord(d, Text(line, 3 + 3 * d));
        set->C[static_cast<std::size_t>(d)] = LenientFloat(Word(line, 4 + 3 * d));
        set->eta[static_cast<std::size_t>(d)] = LenientFloat(Word(line, 5 + 3 * d));
      }
    }
    CheckWritable(tag, "joint property sets");

    echo << kDashes22 << "\n";
    echo << "    [JEP_No] = " << ordinal << "\n";
    echo << "    [JEP_TAG] = " << tag << "\n";
    echo << "      [JEP_M_TYPE] = " << set->GetType() << "\n";
    echo << kDashes22 << "\n\n";
  }
  echo << "   The Num. of [JEP] = " << list.size() << "\n";
  EchoBlockEnd();
  Read_JEP_DisplayColor();
}

void ReadVORTAN::Read_PEP() {
  EchoBlockHeader(13, "Read_PEP");
  echo << "  a.Get COMMANDs of [GUI_PANEL_ELEMENT_PROPERTIES]\n";
  int ordinal = 0;
  const std::vector<int>& list = Lines("GUI_PANEL_ELEMENT_PROPERTIES");
  std::unordered_map<std::string_view, int> seen;
  for (int line : list) {
    currentLine = line;
    ++ordinal;
    NoteRepeated(seen, line, 1, "last");
    if (WordCount(line) != 4) {
      MarkLossAt("GUI_PANEL_ELEMENT_PROPERTIES lines of an unexpected length", line, 1);
      continue;
    }
    const std::string& tag = Text(line, 1);
    PanelElementProperties* set = panelPropertiesFactory->GetProperties(tag);
    if (!set) {
      auto made = std::make_unique<PanelElementProperties>(tag);
      set = made.get();
      if (panelPropertiesFactory->AddProperties(set)) made.release();
    }
    bool missing = false;
    set->SetMaterial(NamedMaterial(line, 2, missing));
    if (missing) set->KeepMaterialWord(Text(line, 2));
    set->thickness = LenientFloat(Word(line, 3));
    CheckWritable(tag, "panel property sets");

    echo << kDashes22 << "\n";
    echo << "    [PEP_No] = " << ordinal << "\n";
    echo << "    [PEP_TAG] = " << tag << "\n";
    echo << kDashes22 << "\n\n";
  }
  echo << "   The Num. of [PEP] = " << list.size() << "\n";
  EchoBlockEnd();
  Read_PEP_DisplayColor();
}

namespace {

// Reads the colour lines of one kind of property set: fewer than five words
// are reported with "<keyword> Command is lack!"; a tag no set has is named,
// and so is a second line of a set with another colour.
template <class Registry>
void ReadColourLines(ReadVORTAN& reader, const std::vector<int>& lines, const std::string& keyword,
                     Registry* registry) {
  std::unordered_map<std::string_view, int> seen;
  for (int line : lines) {
    reader.NoteRepeated(seen, line, 1, "last");
    if (reader.WordCount(line) < 5) {
      UserPort::Current().Notify(keyword + " Command is lack!");
      reader.MarkLossAt(keyword + " lines with too few words", line, 1);
      continue;
    }
    auto* set = registry->GetProperties(reader.Text(line, 1));
    if (!set) {
      reader.MarkLossAt(keyword + " lines of property sets the file does not define", line, 1);
      continue;
    }
    for (int k = 0; k < 3; ++k)
      set->color[static_cast<std::size_t>(k)] = reader.LenientFloat(reader.Word(line, 2 + k));
  }
}

}  // namespace

void ReadVORTAN::CheckColourLines(const std::string& keyword) {
  // The three colour values end the line.
  for (int line : Lines(keyword))
    if (WordCount(line) >= 5) CheckLastField(line, 5);
}

void ReadVORTAN::Read_VDP_DisplayColor() {
  const std::string keyword = "GUI_VELOCITY_DEP_PROPERTIES_DISPLAY_COLOR";
  CheckColourLines(keyword);
  ReadColourLines(*this, Lines(keyword), keyword, damperPropertiesFactory);
}

void ReadVORTAN::Read_JEP_DisplayColor() {
  const std::string keyword = "GUI_JOINT_ELEMENT_PROPERTIES_DISPLAY_COLOR";
  CheckColourLines(keyword);
  ReadColourLines(*this, Lines(keyword), keyword, jointPropertiesFactory);
}

void ReadVORTAN::Read_PEP_DisplayColor() {
  const std::string keyword = "GUI_PANEL_ELEMENT_PROPERTIES_DISPLAY_COLOR";
  CheckColourLines(keyword);
  ReadColourLines(*this, Lines(keyword), keyword, panelPropertiesFactory);
}
