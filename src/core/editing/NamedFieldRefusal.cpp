/*
 * Builds the sentences that tell a user which field was refused and why.
 */
#include "editing/NamedFieldRefusal.h"

#include <cctype>

#include "properties/WritableTag.h"

std::string RefusalNamingField(const std::string& word, const std::string& sentence) {
  if (!word.empty() && word.back() == '!') return word + " " + sentence;
  std::string rest = sentence;
  // The cast matters: tolower is undefined for a negative char other than EOF.
  if (!rest.empty()) rest[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(rest[0])));
  return word + ": " + rest;
}

std::string NumberFieldSentence(const std::string& label, const std::string& text, FieldKind kind) {
  const std::string why = FieldRefusal(label, text, kind);
  return why.empty() ? "The " + label + " \"" + text + "\" is not a number." : why;
}

std::string UnwritableWordSentence(const std::string& label, const std::string& text) {
  if (IsWritableTagText(text)) return {};
  if (text.empty()) return "The " + label + " is empty.";
  const std::string named = "The " + label + " \"" + text + "\" ";
  if (text == "0" || text == "Undefined!") return named + "is the project file's word for no definition.";
  if (text[0] == '<') return named + "starts with \"<\", which the project file cannot read back.";
  // Relies on every text refused beyond the cases above holding a blank, tab or comma; otherwise
  // find_first_of gives npos. A further rule in IsWritableTagText needs its own case before this
  // line. For "G,1" the character found is the comma.
  const char c = text[text.find_first_of(" \t,")];
  const char* what = c == ' ' ? "a blank" : c == '\t' ? "a tab" : "a comma";
  return named + "holds " + what + ", which the project file cannot read back.";
}
