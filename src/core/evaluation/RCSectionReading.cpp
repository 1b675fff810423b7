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

bool ReadRCGUISectionLine(const std::vector<std::string>& words, int index,
                          std::vector<std::string>& messages) {
  if (words.size() < 2) return false;
  const std::string& kind = words[1];
  // The order in which the reader tries the kinds.
  if (RCRectangularSection::IsKeyword(kind))
    RCRectangularSection::ReadGUISectionLine(words, index, messages);
  else if (RCTeeSection::IsKeyword(kind))
    RCTeeSection::ReadGUISectionLine(words, index, messages);
  else if (RCSWSection::IsKeyword(kind))
    RCSWSection::ReadGUISectionLine(words, index, messages);
  else if (RCCIRCLESection::IsKeyword(kind))
    RCCIRCLESection::ReadGUISectionLine(words, index, messages);
  else if (RCBRICKWALLSection::IsKeyword(kind))
    RCBRICKWALLSection::ReadGUISectionLine(words, index, messages);
  else if (RCSHEARWALLSection::IsKeyword(kind))
    RCSHEARWALLSection::ReadGUISectionLine(words, index, messages);
  else
    return false;
  return true;
}

void ReadGUIRebar(const std::vector<std::vector<std::string>>& lines) {
  SectionFlyweightFactory* sections = SectionFlyweightFactory::Instance();
  for (const std::vector<std::string>& words : lines) {
    if (words.size() < 6) {
      UserPort::Current().Notify("GUI_REBAR Command is lack!");
      continue;
    }
    SectionFlyweight* section = sections->GetSection(words[1]);
    if (!section) continue;
    auto real = [&words](int k) { return static_cast<float>(RCSectionFamily::RealWord(words[k])); };
    section->Rebars.push_back(std::make_unique<Rebar>(words[4], real(2), real(3), real(5)));
  }
}
