/*
 * Keeps a damper property set linked to at most one section and writes its two lines. The section
 * link and the kept words exclude each other: words are accepted only while no section is set, and
 * every change of section drops them. A reader must therefore call KeepSectionWord after
 * SetSection, and KeepAxialWords after that.
 */
#include "properties/VelocityDepProperties.h"

#include <utility>

#include "properties/SectionFlyweight.h"

VelocityDepProperties::VelocityDepProperties(std::string tag, std::string model, std::string springDefinition,
                                             std::string damperDefinition)
    : model(std::move(model)),
      springDefinition(std::move(springDefinition)),
      damperDefinition(std::move(damperDefinition)),
      tag(std::move(tag)) {}

void VelocityDepProperties::AttachElement(LineElement* element) { elements.Add(element); }

void VelocityDepProperties::DetachElement(LineElement* element) { elements.Remove(element); }

void VelocityDepProperties::SetSection(SectionFlyweight* s) {
  // Runs even for null, so setting no section also clears the kept words.
  RemoveSection();
  if (!s) return;
  section = s;
  section->AttachDamperProperties(this);
}

void VelocityDepProperties::RemoveSection() {
  // Cleared before the early return, since kept words exist just when there is no section to
  // release.
  keptSectionWord.clear();
  keptAxialWords.clear();
  if (!section) return;
  section->DetachDamperProperties(this);
  section = nullptr;
}

void VelocityDepProperties::KeepSectionWord(std::string word) {
  if (!section) keptSectionWord = std::move(word);
}

// Ignored unless a non-empty section word is already kept.
void VelocityDepProperties::KeepAxialWords(std::string words) {
  if (!section && !keptSectionWord.empty()) keptAxialWords = std::move(words);
}

void VelocityDepProperties::Write(std::ostream& os) const {
  os << "GUI_DAPMER_PROPERTIES  " << tag << "  " << model << "  " << springDefinition << "  ";
  if (springDefinition == "DEFINED_By_SECTION") {
    // The misspelling is the file's own word for a missing section.
    if (section)
      os << section->GetTag();
    else if (!keptSectionWord.empty())
      os << keptSectionWord;
    else
      os << "GUI_Unidefined!";
  } else {
    // The section link plays no part here, even if one is set.
    os << stiffness;
  }
  os << "  " << damperDefinition << "  ";
  // Any other definition word writes the bilinear values.
  if (damperDefinition == "DEFINED_By_DAMPER")
    os << coefficient << "  " << exponent;
  else
    os << Fr << "  " << C1 << "  " << C2;
  os << "\n";
  os << "GUI_VELOCITY_DEP_PROPERTIES_DISPLAY_COLOR " << tag << " " << color[0] << "  " << color[1] << "  "
     << color[2] << "  "
     << "\n";
}
