/*
 * Routes section lines of a project file to the reinforced-concrete kinds through one static table
 * that pairs each keyword with its test, line reader and word count. The line reader, the keyword
 * list and the word-count query all use that table, so a kind added there reaches all three. Bar
 * lines take another path: they look up sections by tag, so the sections must be registered first.
 */
#include "evaluation/RCSectionReading.h"

#include <memory>

#include "evaluation/RCBRICKWALLSection.h"
#include "evaluation/RCCIRCLESection.h"
#include "evaluation/RCRectangularSection.h"
#include "evaluation/RCSHEARWALLSection.h"
#include "evaluation/RCSWSection.h"
#include "evaluation/RCTeeSection.h"
#include "properties/Rebar.h"
#include "properties/SectionFlyweightFactory.h"
#include "util/UserPort.h"

namespace {

// A reinforced-concrete kind as the project reader meets it: its keyword as
// a save writes it, its keyword test, its line reader and the most words its
// line holds.
struct ConcreteKind {
  const char* keyword;
  bool (*isKeyword)(const std::string&);
  bool (*read)(const std::vector<std::string>&, int, std::vector<std::string>&);
  std::size_t words;
};

// In the order in which the reader tries the kinds.
constexpr ConcreteKind kConcreteKinds[] = {
    {RCRectangularSection::kKeyword, &RCRectangularSection::IsKeyword, &RCRectangularSection::ReadGUISectionLine,
     RCRectangularSection::kWords},
    {RCTeeSection::kKeyword, &RCTeeSection::IsKeyword, &RCTeeSection::ReadGUISectionLine, RCTeeSection::kWords},
    {RCSWSection::kKeyword, &RCSWSection::IsKeyword, &RCSWSection::ReadGUISectionLine, RCSWSection::kWords},
    {RCCIRCLESection::kKeyword, &RCCIRCLESection::IsKeyword, &RCCIRCLESection::ReadGUISectionLine,
     RCCIRCLESection::kWords},
    {RCBRICKWALLSection::kKeyword, &RCBRICKWALLSection::IsKeyword, &RCBRICKWALLSection::ReadGUISectionLine,
     RCBRICKWALLSection::kWords},
    {RCSHEARWALLSection::kKeyword, &RCSHEARWALLSection::IsKeyword, &RCSHEARWALLSection::ReadGUISectionLine,
     RCSHEARWALLSection::kWords},
};

const ConcreteKind* ConcreteKindOf(const std::string& word) {
  // The first kind whose test accepts the word wins; the pointer refers to the static table and
  // needs no freeing.
  for (const ConcreteKind& kind : kConcreteKinds)
    if (kind.isKeyword(word)) return &kind;
  return nullptr;
}

}  // namespace

bool ReadRCGUISectionLine(const std::vector<std::string>& words, int index,
                          std::vector<std::string>& messages) {
  if (words.size() < 2) return false;
  const ConcreteKind* kind = ConcreteKindOf(words[1]);
  if (!kind) return false;
  // The kind's own result is not passed on: a line that is too short or refused by the registry
  // still gives true, since true means the keyword was recognised.
  kind->read(words, index, messages);
  return true;
}

std::vector<std::string> RCGUISectionKeywords() {
  std::vector<std::string> words;
  for (const ConcreteKind& kind : kConcreteKinds) words.emplace_back(kind.keyword);
  return words;
}

std::size_t RCGUISectionLineWords(const std::string& kind) {
  const ConcreteKind* found = ConcreteKindOf(kind);
  return found ? found->words : 0;
}

void ReadGUIRebar(const std::vector<std::vector<std::string>>& lines) {
  SectionFlyweightFactory* sections = SectionFlyweightFactory::Instance();
  for (const std::vector<std::string>& words : lines) {
    // Word 5 is the highest index read below, hence the minimum of six; a short line does not stop
    // the ones after it.
    if (words.size() < 6) {
      UserPort::Current().Notify("GUI_REBAR Command is lack!");
      continue;
    }
    SectionFlyweight* section = sections->GetSection(words[1]);
    if (!section) continue;
    auto real = [&words](int k) { return static_cast<float>(RCSectionFamily::RealWord(words[k])); };
    // The section owns the bar. Nothing checks for duplicates, so a repeated line adds a second
    // bar.
    section->Rebars.push_back(std::make_unique<Rebar>(words[4], real(2), real(3), real(5)));
  }
}
