// Every fixture project file, changed one line at a time the way files are
// damaged by other tools and other hands, is opened and saved as Open and
// Save do, and its save is compared record by record, field by field, with
// what the user meant: the original's save with that one line's change
// applied.
//
// The changes, and what the user meant by each:
// - a stray mark that is no character of the record: the line's end a lone
//   CR, a UTF-8 byte-order mark at the line's start, a NUL after the line's
//   first word, the line's first two words swapped (the line itself
//   unreadable): the original itself;
// - the line doubled as it is: the original (or its record twice, where
//   the file may hold a record twice);
// - the file cut after the line: the lines up to it, ending as a file ends;
// - the line deleted: the original without that line's record;
// - a number of the line replaced by a huge, a float-overflowing, a hugely
//   negative or an exponent-written value: the original with that field
//   changed, so the save holds the value typed;
// - a name the line points at (a node, section, material, zone, load case,
//   group ...) replaced by a name the file lacks: the original with the
//   line naming that name, which its save keeps;
// - the line doubled with one number changed: both records kept, or, where
//   the file may hold only one record of that name, the doubling named;
// - the "GUI_" line of a record deleted where its solver line (the line
//   before or after it, of the keyword without "GUI_") stays: the original
//   itself, read from the solver line, or the solver line named;
// - a word the file lacks added after the line's last word: the original
//   with that word kept (a list of names gains it), or the word passed over
//   and the line named;
// - a UTF-8 byte-order mark before the line's name word: the original
//   itself;
// - the "GUI_" line of a record edited where its solver line (beside it)
//   stays as it was: its last number changed, or, where it has none, its
//   last node name made another node's: the original with the "GUI_" line's
//   change, as the model keeps every record's "GUI_" line and writes the
//   solver line from it (the two lines' contradiction may be named too);
// - the line given again, as it is, just before the file's STOP line (a
//   block pasted twice, two files joined): the original, with an analysis
//   or a response history once (the solver would run an analysis twice);
//   a record the save holds twice must be named with the lines of both.
//
// A mutant passes when its save holds the data meant (and saves to the
// same bytes once read back), or when the Open names it: the read counts as
// incomplete, so that Save asks before it replaces the file, and the report
// names the line's record, its line number or the word concerned. The
// records of a line are the lines of the save with its keyword and name
// (the first words of a line); the records a save writes from other lines
// (solver lines written from "GUI_" lines, the shares of area loads) may
// change with a line they are written from, and with nothing else unless
// the Open named it.
//
// Every mutant runs in an optimised build; a build without optimisation
// (the sanitizer build of the core tests) runs a fixed-seed sample unless
// KELMIR_ALL_MUTANTS is set (KELMIR_MUTANT_SAMPLE=N sets its size).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <locale>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "editing/ModelFileIO.h"
#include "editing/ProjectSession.h"
#include "editing/ToleranceReset.h"
#include "editing/UnitText.h"
#include "files/ModelSession.h"
#include "files/ProjectFileWriter.h"
#include "properties/LoadCaseFactory.h"
#include "support/InstalledProjectFileIO.h"
#include "support/ModelFixture.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "ProjectMutantsStillOpen.h"

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Kind = MutantKind;

#ifdef NDEBUG
constexpr std::size_t kDefaultSample = 0;  // every mutant
#else
constexpr std::size_t kDefaultSample = 1500;
#endif


// The name of the kind as the known list spells it.
const char* KindEnumName(Kind kind) {
  switch (kind) {
    case Kind::kLoneCR: return "kLoneCR";
    case Kind::kByteOrderMark: return "kByteOrderMark";
    case Kind::kNulAfterKeyword: return "kNulAfterKeyword";
    case Kind::kWordsSwapped: return "kWordsSwapped";
    case Kind::kDoubled: return "kDoubled";
    case Kind::kCut: return "kCut";
    case Kind::kDeleted: return "kDeleted";
    case Kind::kNumber: return "kNumber";
    case Kind::kNameNowhere: return "kNameNowhere";
    case Kind::kDoubledChanged: return "kDoubledChanged";
    case Kind::kTwinDeleted: return "kTwinDeleted";
    case Kind::kExtraWord: return "kExtraWord";
    case Kind::kBomBeforeName: return "kBomBeforeName";
    case Kind::kTwinEdited: return "kTwinEdited";
    case Kind::kCopiedFurtherOn: return "kCopiedFurtherOn";
  }
  return "?";
}

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::kLoneCR: return "lone CR";
    case Kind::kByteOrderMark: return "byte-order mark";
    case Kind::kNulAfterKeyword: return "NUL after keyword";
    case Kind::kWordsSwapped: return "first words swapped";
    case Kind::kDoubled: return "doubled";
    case Kind::kCut: return "cut after";
    case Kind::kDeleted: return "deleted";
    case Kind::kNumber: return "number";
    case Kind::kNameNowhere: return "name the file lacks";
    case Kind::kDoubledChanged: return "doubled, number changed";
    case Kind::kTwinDeleted: return "GUI twin deleted";
    case Kind::kExtraWord: return "word after the last";
    case Kind::kBomBeforeName: return "byte-order mark before the name";
    case Kind::kTwinEdited: return "GUI line edited against its solver line";
    case Kind::kCopiedFurtherOn: return "given again further on";
  }
  return "?";
}

constexpr Kind kKinds[] = {Kind::kLoneCR,      Kind::kByteOrderMark,   Kind::kNulAfterKeyword, Kind::kWordsSwapped,
                           Kind::kDoubled,     Kind::kCut,             Kind::kDeleted,         Kind::kNumber,
                           Kind::kNameNowhere, Kind::kDoubledChanged,  Kind::kTwinDeleted,     Kind::kExtraWord,
                           Kind::kBomBeforeName, Kind::kTwinEdited,   Kind::kCopiedFurtherOn};

struct Mutant {
  std::string fixture;
  Kind kind;
  int line;          // the changed line, counted from 1 in the original
  std::string how;   // what was changed, for the failure message
  std::string text;
  std::string typed;  // the number or name typed into the line
  std::string oldWord;  // the word it replaced
  std::string changedLine;  // the changed line as it stands in the mutant
  int otherLine = 0;  // where the line stands again (doubled, given again), counted from 1 in the mutant
};

// KELMIR_MUTANTS_LIST_ALL=1 lists every failing mutant, the known ones too;
// KELMIR_MUTANTS_WRITE_LIST=<file> also writes them as the known list.
bool IsStillOpen(const Mutant& mutant) {
  static const bool listAll =
      std::getenv("KELMIR_MUTANTS_LIST_ALL") != nullptr || std::getenv("KELMIR_MUTANTS_WRITE_LIST") != nullptr;
  if (listAll) return false;
  for (const StillOpen& open : StillOpenMutants())
    if (open.kind == mutant.kind && mutant.fixture == open.fixture &&
        std::find(open.lines.begin(), open.lines.end(), mutant.line) != open.lines.end())
      return true;
  return false;
}

// The lines of a text, each with its end ('\n', "\r\n" or a lone '\r'), so
// that joining them gives the text back.
std::vector<std::string> LinesWithEnds(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    lines.push_back(text.substr(start, end + 1 - start));
    start = end + 1;
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line;
  return text;
}

bool Separator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n'; }

// Where the words of a line start and end (split at blanks, tabs and
// commas; a word opened by "<" runs to the next ">").
std::vector<std::pair<std::size_t, std::size_t>> WordSpans(std::string_view line) {
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && Separator(line[i])) ++i;
    const std::size_t begin = i;
    if (i < line.size() && line[i] == '<') {
      const std::size_t close = line.find('>', i);
      i = close == std::string_view::npos ? line.size() : close + 1;
    } else {
      while (i < line.size() && !Separator(line[i])) ++i;
    }
    if (begin == i) break;
    spans.emplace_back(begin, i);
  }
  return spans;
}

std::vector<std::string> WordsOf(std::string_view line) {
  std::vector<std::string> words;
  for (const auto& [begin, end] : WordSpans(line)) words.emplace_back(line.substr(begin, end - begin));
  return words;
}

// Whether a word begins as a number does: a digit, a sign or a point
// followed by a digit.
bool NumberLike(std::string_view word) {
  std::size_t k = 0;
  if (k < word.size() && (word[k] == '+' || word[k] == '-')) ++k;
  if (k < word.size() && word[k] == '.') ++k;
  return k < word.size() && word[k] >= '0' && word[k] <= '9';
}

// The whole word as a number.
bool WholeNumber(const std::string& word, double& value) {
  if (word.empty() || !NumberLike(word)) return false;
  char* end = nullptr;
  value = std::strtod(word.c_str(), &end);
  return end == word.c_str() + word.size();
}

bool SameNumber(double a, double b) {
  if (a == b) return true;
  if (!std::isfinite(a) || !std::isfinite(b)) return false;
  return std::fabs(a - b) <= 1e-5 * std::max(std::fabs(a), std::fabs(b));
}

// How many words of a record keep its keyword and name: the keyword, the
// kind after it where there is one, and the name.
std::size_t KeyLength(const std::string& keyword) {
  static const std::map<std::string, std::size_t, std::less<>> lengths = {
      {"Element", 3},        {"GUI_Element", 3},        {"Material", 3},      {"Section", 3},
      {"GUI_Section", 3},    {"InteractionSurface", 3}, {"Constraint", 3},    {"GUI_Constraint", 3},
      {"GUI_Analysis", 3},   {"GUI_RESPONSE_HISTORY", 3}, {"GUI_AREA_LOAD", 3}, {"ElementLoad", 3},
      {"Analysis", 2},       {"GUI_LoadPattern", 4},    {"LoadPattern", 4},   {"GUI_ElementLoad", 4},
      {"Output", 2},         {"GUI_Output", 2},         {"GUI_GRID", 2},
  };
  const auto it = lengths.find(keyword);
  return it == lengths.end() ? 2 : it->second;
}

// Which word of a record is the name of what it describes.
std::size_t NameIndex(const std::string& keyword) {
  static const std::map<std::string, std::size_t, std::less<>> indexes = {
      {"Element", 2},     {"GUI_Element", 2},  {"Material", 2},        {"Section", 2},
      {"GUI_Section", 2}, {"InteractionSurface", 2}, {"Constraint", 2}, {"GUI_Constraint", 2},
      {"GUI_Analysis", 2}, {"GUI_RESPONSE_HISTORY", 2}, {"ElementLoad", 2}, {"GUI_LoadPattern", 3},
      {"LoadPattern", 3}, {"GUI_ElementLoad", 3},
  };
  const auto it = indexes.find(keyword);
  return it == indexes.end() ? 1 : it->second;
}

// The solver lines a save writes again from the "GUI_" lines.
bool SolverLineKind(const std::string& keyword) {
  return keyword == "Analysis" || keyword == "ElemLoadCase" || keyword == "ElementLoad" ||
         keyword == "LoadPattern" || keyword == "Output" || keyword == "%";
}

// The first four lines of a file are its header (the file's kind, title
// and units); they get keys of their own.
constexpr std::size_t kHeaderLines = 4;

std::string KeyOf(const std::vector<std::string>& words) {
  std::string key;
  const std::size_t length = std::min(words.size(), KeyLength(words[0]));
  for (std::size_t i = 0; i < length; ++i) {
    // A kind may begin with a digit ("6DJoint") and is no number for that.
    double value = 0;
    if (i == 1 && length > 2 ? WholeNumber(words[i], value) : i > 0 && NumberLike(words[i])) break;
    if (i > 0) key += ' ';
    key += words[i];
  }
  return key;
}

std::string NameOf(const std::vector<std::string>& words) {
  const std::size_t index = NameIndex(words[0]);
  return index < words.size() && !NumberLike(words[index]) ? words[index] : std::string();
}

bool WordCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '.';
}

// Whether the report names the record of a line (its words) by its name,
// whatever the name's first character: as the report lists records, "<name>
// (line N", or by the record's words up to its name ("Node 23",
// "GUI_LoadPattern NodalLoad DL 23"), each standing apart from the words
// around it. A name such as "1" is found as that record, not inside "E1",
// "line 12" or a count.
bool NamesRecord(const std::string& notices, const std::vector<std::string>& words) {
  if (words.empty()) return false;
  const std::size_t index = NameIndex(words[0]);
  if (index >= words.size()) return false;
  std::string record;
  for (std::size_t i = 0; i <= index; ++i) record += (i == 0 ? "" : " ") + words[i];
  for (const std::string& form : {words[index] + " (line", record}) {
    for (std::size_t at = notices.find(form); at != std::string::npos; at = notices.find(form, at + 1)) {
      const std::size_t after = at + form.size();
      const bool apart = (at == 0 || !WordCharacter(notices[at - 1])) &&
                         (after == notices.size() || !WordCharacter(notices[after]));
      if (apart) return true;
    }
  }
  return false;
}

// Whether line `n` of a file is the "GUI_" line of a record whose solver
// line stands beside it: a line of the keyword without "GUI_" and the same
// name before or after it (an element, a nodal load), or, for a solver line
// that gives no name (an analysis, the output flags), of the same kind
// right after it. A section's solver line is left out: alone it is a whole
// section by its properties, which the model and the solver read the same.
bool SolverTwinBeside(const std::vector<std::string>& lines, std::size_t n, std::size_t headerLines) {
  const std::vector<std::string> words = WordsOf(lines[n]);
  if (words.size() < 2 || !words[0].starts_with("GUI_") || words[0] == "GUI_Section") return false;
  const auto upper = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
  };
  const std::size_t index = NameIndex(words[0]);
  for (std::size_t m : {n - 1, n + 1}) {
    if (m < headerLines || m >= lines.size()) continue;
    const std::vector<std::string> other = WordsOf(lines[m]);
    if (other.size() < 2 || upper(other[0]) != upper(words[0].substr(4))) continue;
    const std::size_t otherIndex = NameIndex(other[0]);
    const bool named = otherIndex > 1;
    if (named && index < words.size() && otherIndex < other.size() && other[otherIndex] == words[index]) return true;
    if (!named && m == n + 1 && upper(other[1]) == upper(words[1])) return true;
  }
  return false;
}

// The name a number mutant changed where the word it replaced is the
// record's own name written as a number ("Node 1"): a name is text, so
// "1e1" for "10" names another record.
std::string RenamedNumberName(const std::string& line, const std::string& changedLine, const std::string& oldWord) {
  const std::vector<std::string> was = WordsOf(line), is = WordsOf(changedLine);
  // The keywords of records that other lines point at by name.
  static const std::set<std::string, std::less<>> named = {"Node",    "Element",     "GUI_Element", "Material",
                                                           "Section", "GUI_Section", "Constraint",  "GUI_AREA"};
  if (was.empty() || is.empty() || !NumberLike(oldWord) || !named.count(was[0])) return {};
  const std::size_t index = NameIndex(was[0]);
  return index < was.size() && index < is.size() && was[index] == oldWord && is[index] != oldWord ? oldWord
                                                                                                  : std::string();
}

// The mutant with the number typed into its line written as a save writes
// numbers (six significant digits): what the program makes of that value.
// Empty where the typed word is no number or stands nowhere in the line.
std::string WithTypedNumberAsSaved(const std::string& text, const std::string& changedLine,
                                   const std::string& typed) {
  double value = 0;
  if (!WholeNumber(typed, value) || changedLine.empty()) return {};
  std::ostringstream os;
  os.imbue(std::locale::classic());
  os.precision(6);
  os << value;
  const std::size_t lineAt = text.find(changedLine);
  if (lineAt == std::string::npos) return {};
  for (const auto& [begin, end] : WordSpans(changedLine))
    if (changedLine.compare(begin, end - begin, typed) == 0) {
      std::string line = changedLine;
      line.replace(begin, end - begin, os.str());
      return text.substr(0, lineAt) + line + text.substr(lineAt + changedLine.size());
    }
  return {};
}

// A file as records: the lines of each key, each with its words joined by
// one blank, in order.
using Records = std::map<std::string, std::vector<std::string>>;

Records RecordsOf(const std::string& text) {
  Records records;
  const std::vector<std::string> lines = LinesWithEnds(text);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::vector<std::string> words = WordsOf(lines[n]);
    std::string joined;
    for (const std::string& word : words) joined += (joined.empty() ? "" : " ") + word;
    if (n < kHeaderLines) {
      records["#" + std::to_string(n)].push_back(joined);
      continue;
    }
    if (words.empty()) continue;
    records[KeyOf(words)].push_back(joined);
  }
  for (auto& [key, list] : records) std::sort(list.begin(), list.end());
  return records;
}

const std::vector<std::string>& LinesOf(const Records& records, const std::string& key) {
  static const std::vector<std::string> none;
  const auto it = records.find(key);
  return it == records.end() ? none : it->second;
}

std::string Keyword(const std::string& key) { return key.substr(0, key.find(' ')); }

std::string NameOfKey(const std::string& key) {
  if (key.starts_with("#")) return {};
  return NameOf(WordsOf(key));
}

// Whether `list` holds every line of `part`, as often as `part` does.
bool HoldsAll(std::vector<std::string> list, const std::vector<std::string>& part) {
  for (const std::string& line : part) {
    const auto it = std::find(list.begin(), list.end(), line);
    if (it == list.end()) return false;
    list.erase(it);
  }
  return true;
}

// Whether the lines of `list` hold every word of the lines of `part` after
// their first `skip` words: the grid lines of a direction are one set of
// coordinates, so two "GUI_GRID" lines of one direction mean their union,
// which a save writes as one line.
bool HoldsAllWordsAfter(const std::vector<std::string>& list, const std::vector<std::string>& part,
                        std::size_t skip) {
  std::set<std::string> held;
  for (const std::string& line : list) {
    const std::vector<std::string> words = WordsOf(line);
    for (std::size_t i = skip; i < words.size(); ++i) held.insert(words[i]);
  }
  for (const std::string& line : part) {
    const std::vector<std::string> words = WordsOf(line);
    for (std::size_t i = skip; i < words.size(); ++i)
      if (!held.count(words[i])) return false;
  }
  return true;
}

// How many words of the lines are `typed`: the same number, or the same
// word where `typed` is no number.
int TypedCount(const std::vector<std::string>& lines, const std::string& typed, bool asName = false) {
  double value = 0;
  const bool number = !asName && WholeNumber(typed, value);
  int count = 0;
  for (const std::string& line : lines)
    for (const std::string& word : WordsOf(line)) {
      double other = 0;
      if (number ? WholeNumber(word, other) && SameNumber(value, other) : word == typed) ++count;
    }
  return count;
}

std::vector<Mutant> MutantsOf(const std::string& fixture, const std::string& text) {
  std::vector<Mutant> mutants;
  const std::vector<std::string> lines = LinesWithEnds(text);
  // Names that records of the file are known by, and the keywords that
  // give them (a word naming a record of another kind points at it).
  std::map<std::string, std::set<std::string>> namedBy;
  for (std::size_t n = kHeaderLines; n < lines.size(); ++n) {
    const std::vector<std::string> words = WordsOf(lines[n]);
    for (std::size_t i = 1; i < std::min<std::size_t>(words.size(), 3); ++i)
      if (!NumberLike(words[i])) namedBy[words[i]].insert(words[0]);
  }
  // The names of the nodes, in file order, and where the STOP line stands.
  std::vector<std::string> nodeNames;
  std::size_t stopLine = lines.size();
  for (std::size_t n = kHeaderLines; n < lines.size(); ++n) {
    const std::vector<std::string> words = WordsOf(lines[n]);
    if (words.size() > 1 && words[0] == "Node") nodeNames.push_back(words[1]);
    if (!words.empty() && words[0] == "STOP" && stopLine == lines.size()) stopLine = n;
  }
  const auto inFile = [&text](const std::string& word) {
    for (const auto& [begin, end] : WordSpans(text))
      if (text.compare(begin, end - begin, word) == 0) return true;
    return false;
  };
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string& line = lines[n];
    const int number = static_cast<int>(n) + 1;
    const std::string where = "line " + std::to_string(number);
    std::string body = line;
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.pop_back();
    const std::string end = line.substr(body.size());
    const auto spans = WordSpans(body);
    std::vector<std::string> changed = lines;
    const auto add = [&](Kind kind, const std::string& how, const std::string& newLine, std::string typed = {},
                         std::string oldWord = {}) {
      changed[n] = newLine;
      mutants.push_back({fixture, kind, number, where + " " + how, Joined(changed), std::move(typed),
                         std::move(oldWord), newLine});
      changed[n] = line;
    };
    // Before an empty line, a lone CR would make one CR LF line end.
    if (n + 1 < lines.size() && lines[n + 1].front() != '\n') add(Kind::kLoneCR, "ends in a lone CR", body + "\r");
    add(Kind::kByteOrderMark, "begins with a byte-order mark", "\xEF\xBB\xBF" + line);
    if (!spans.empty() && n >= kHeaderLines) {
      std::string nul = line;
      nul.insert(spans[0].second, 1, '\0');
      add(Kind::kNulAfterKeyword, "has a NUL after its first word", nul);
    }
    // The title is free text: its words swapped are a new title.
    if (spans.size() >= 2 && n != 1) {
      const auto& [b0, e0] = spans[0];
      const auto& [b1, e1] = spans[1];
      const std::string swapped = body.substr(0, b0) + body.substr(b1, e1 - b1) + body.substr(e0, b1 - e0) +
                                  body.substr(b0, e0 - b0) + body.substr(e1) + end;
      add(Kind::kWordsSwapped, "with its first two words swapped", swapped);
    }
    if (n + 1 < lines.size()) {
      mutants.push_back({fixture, Kind::kCut, number, "cut after " + where,
                         Joined(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(n) + 1)),
                         {}, {}, line});
    }
    // Each number of the line replaced.
    std::size_t lastNumber = spans.size();
    for (std::size_t w = 1; w < spans.size(); ++w) {
      const auto& [begin, stop] = spans[w];
      const std::string word = body.substr(begin, stop - begin);
      if (!NumberLike(word)) continue;
      lastNumber = w;
      for (const char* value : {"1e308", "3.5e38", "-1e308", "1e1"})
        add(Kind::kNumber, "word \"" + word + "\" made " + value,
            line.substr(0, begin) + value + line.substr(stop), value, word);
    }
    // Each name pointing at a record of another kind replaced by one the
    // file lacks.
    if (n >= kHeaderLines && !spans.empty()) {
      const std::string keyword = body.substr(spans[0].first, spans[0].second - spans[0].first);
      for (std::size_t w = 2; w < spans.size(); ++w) {
        const auto& [begin, stop] = spans[w];
        const std::string word = body.substr(begin, stop - begin);
        if (NumberLike(word) || word.starts_with("<")) continue;
        const auto it = namedBy.find(word);
        if (it == namedBy.end() || (it->second.size() == 1 && it->second.count(keyword))) continue;
        std::string lacking = word + "Q";
        while (inFile(lacking)) lacking += "Q";
        add(Kind::kNameNowhere, "name \"" + word + "\" made " + lacking,
            line.substr(0, begin) + lacking + line.substr(stop), lacking, word);
      }
    }
    // The "GUI_" line of a record deleted, its solver line left beside it.
    if (n >= kHeaderLines && SolverTwinBeside(lines, n, kHeaderLines)) {
      std::vector<std::string> without = lines;
      without.erase(without.begin() + static_cast<long>(n));
      mutants.push_back(
          {fixture, Kind::kTwinDeleted, number, where + " deleted (its solver line stays)", Joined(without), {}, {}, {}});
    }
    // The "GUI_" line edited, its solver line beside it left as it was:
    // its last number changed, or, without one, its last node name made
    // another node's.
    if (n >= kHeaderLines && SolverTwinBeside(lines, n, kHeaderLines)) {
      std::size_t at = spans.size();
      std::string other;
      for (std::size_t w = spans.size(); w-- > 2 && at == spans.size();) {
        const std::string word = body.substr(spans[w].first, spans[w].second - spans[w].first);
        double value = 0;
        if (NumberLike(word)) {
          at = w;
          other = WholeNumber(word, value) && SameNumber(value, 7) ? "8" : "7";
        }
      }
      if (at == spans.size() && spans.size() > 2) {
        const std::size_t w = spans.size() - 1;
        const std::string word = body.substr(spans[w].first, spans[w].second - spans[w].first);
        const auto named = namedBy.find(word);
        const std::vector<std::string> bodyWords = WordsOf(body);
        if (named != namedBy.end() && named->second.count("Node"))
          for (const std::string& node : nodeNames)
            if (std::find(bodyWords.begin(), bodyWords.end(), node) == bodyWords.end()) {
              at = w;
              other = node;
              break;
            }
      }
      if (at < spans.size()) {
        const auto& [begin, stop] = spans[at];
        const std::string word = body.substr(begin, stop - begin);
        add(Kind::kTwinEdited, "word \"" + word + "\" made " + other + " (its solver line stays)",
            line.substr(0, begin) + other + line.substr(stop), other, word);
      }
    }
    // A word the file lacks after the last word of a command line (the
    // unit lines too).
    if (n >= 2 && !spans.empty() && std::isalnum(static_cast<unsigned char>(body[spans[0].first]))) {
      std::string extra = "xyz";
      while (inFile(extra)) extra += "Q";
      add(Kind::kExtraWord, "with \"" + extra + "\" after its last word", body + "  " + extra + end, extra);
    }
    // A byte-order mark before the word that names the record.
    if (n >= kHeaderLines && !spans.empty()) {
      const std::size_t index = NameIndex(body.substr(spans[0].first, spans[0].second - spans[0].first));
      if (index < spans.size()) {
        std::string marked = line;
        marked.insert(spans[index].first, "\xEF\xBB\xBF");
        add(Kind::kBomBeforeName, "with a byte-order mark before its name word", marked);
      }
    }
    // The line deleted, doubled, and doubled with its last number changed.
    changed.erase(changed.begin() + static_cast<long>(n));
    mutants.push_back({fixture, Kind::kDeleted, number, where + " deleted", Joined(changed), {}, {}, {}});
    changed = lines;
    changed.insert(changed.begin() + static_cast<long>(n), line);
    mutants.push_back({fixture, Kind::kDoubled, number, where + " doubled", Joined(changed), {}, {}, line, number + 1});
    changed = lines;
    // The command line given again just before the STOP line (not the line
    // right before it, which the doubling gives).
    if (n >= kHeaderLines && stopLine < lines.size() && n + 1 < stopLine && !spans.empty() &&
        std::isalnum(static_cast<unsigned char>(body[spans[0].first]))) {
      changed.insert(changed.begin() + static_cast<long>(stopLine), end.empty() ? line + "\n" : line);
      mutants.push_back({fixture, Kind::kCopiedFurtherOn, number,
                         where + " given again as line " + std::to_string(stopLine + 1), Joined(changed), {}, {},
                         line, static_cast<int>(stopLine) + 1});
      changed = lines;
    }
    if (n >= kHeaderLines && lastNumber < spans.size()) {
      const auto& [begin, stop] = spans[lastNumber];
      const std::string word = body.substr(begin, stop - begin);
      double value = 0;
      const std::string other = WholeNumber(word, value) && SameNumber(value, 7) ? "8" : "7";
      const std::string second = line.substr(0, begin) + other + line.substr(stop);
      const std::string firstLine = end.empty() ? line + "\n" : line;
      changed[n] = firstLine + second;
      mutants.push_back({fixture, Kind::kDoubledChanged, number,
                         where + " doubled, its word \"" + word + "\" made " + other + " in the second",
                         Joined(changed), other, word, second});
    }
  }
  return mutants;
}

// The cause of a failure in the words of the known list.
std::string WhyOf(const std::string& fault) {
  std::string why;
  if (fault.starts_with("the data changed:"))
    why = fault.find("became (none)") != std::string::npos ? "the record is dropped" : "the record changes";
  else if (fault.starts_with("a record of another line changed"))
    why = "records of other lines change";
  else if (fault.starts_with("the first of the two records lost"))
    why = "the first of two records is lost";
  else if (fault.starts_with("the same number changed"))
    why = "the same number changes the data";
  else if (fault.starts_with("the save is not a fixpoint"))
    why = "the save reads back otherwise";
  else if (fault.starts_with("the data before the cut"))
    why = "the data before the cut changes";
  else if (fault.starts_with("the record is kept twice"))
    why = "a record given twice is kept twice";
  else
    why = "the typed word is not kept";
  return why + (fault.find("(the Open told only") != std::string::npos ? ", named only by the kind of loss"
                                                                          : ", without a word");
}

// Writes the mutants failing now as the known list, for a reader change
// that mends some of them.
void WriteKnownList(const char* file,
                    const std::map<std::tuple<Kind, std::string, std::string>, std::set<int>>& failing) {
  std::ofstream out(file);
  out << R"(#pragma once

#include <vector>

// How a fixture line is changed in the mutants of the project files.
enum class MutantKind {
  kLoneCR,
  kByteOrderMark,
  kNulAfterKeyword,
  kWordsSwapped,
  kDoubled,
  kCut,
  kDeleted,
  kNumber,
  kNameNowhere,
  kDoubledChanged,
  kTwinDeleted,
  kExtraWord,
  kBomBeforeName,
  kTwinEdited,
  kCopiedFurtherOn,
};

// Mutants still neither kept nor named by the reader: the kind, the fixture,
// the lines (counted from 1) and why. Each entry goes once the reader keeps
// the data of those lines or names them in its Open report; the test prints
// every mutant it runs, kept, named and failed, per kind. Written by the test
// itself with KELMIR_MUTANTS_WRITE_LIST=<this file>.
struct StillOpen {
  MutantKind kind;
  const char* fixture;
  std::vector<int> lines;
  const char* why;
};

inline const std::vector<StillOpen>& StillOpenMutants() {
  static const std::vector<StillOpen> list = {
)";
  for (const auto& [key, lines] : failing) {
    const auto& [kind, fixture, why] = key;
    out << "      {MutantKind::" << KindEnumName(kind) << ", \"" << fixture << "\", {";
    bool first = true;
    for (int line : lines) {
      out << (first ? "" : ", ") << line;
      first = false;
    }
    out << "},\n       \"" << why << "\"},\n";
  }
  out << "  };\n  return list;\n}\n";
}

class ProjectMutantsTest : public ModelFixture {
 protected:
  struct Opened {
    bool named = false;  // the read counts as incomplete and the user was told
    std::string notices;
    std::string saved;
  };

  // What the original fixture gives, for the mutants of it.
  struct Original {
    std::string text;
    std::vector<std::string> lines;
    Records saved;
    std::set<std::string> ownKeys;  // keys of the records the file holds lines of, but
                                  // those the save writes from other lines
    std::vector<bool> redundant;    // lines whose deletion leaves the save as it is
  };

  // Open as the program opens a project file, then the save's text.
  Opened OpenAndSave(const std::string& text) {
    session.ResetModel();
    user.Reset();
    const std::string path = folder.Write("model.ipt", text);
    const ModelReadOutcome outcome = ModelFileIO::ProjectReader()->Read(path);
    Opened opened;
    const SessionState& read = ModelSession::Instance()->state;
    session.areaLoadMode = LoadCaseFactory::Instance()->areaLoadMode;
    UnitText::Apply(read.forceUnitWord + "-" + read.lengthUnitWord);
    ResetTolerances(session);
    for (const std::string& notice : user.Notices()) opened.notices += notice + "\n";
    opened.named = !outcome.complete && ModelSession::Instance()->ReadIncompleteOrWithLosses() &&
                   !user.Notices().empty();
    if (!outcome.opened) opened.named = true;
    std::ostringstream os;
    ProjectFileWriter::Instance()->Write(os, "model.ipt");
    opened.saved = os.str();
    return opened;
  }

  Original Prepare(const std::string& text) {
    Original original;
    original.text = text;
    original.lines = LinesWithEnds(text);
    const std::string saved = OpenAndSave(text).saved;
    original.saved = RecordsOf(saved);
    // The solver lines of elements and sections with "GUI_" lines, the
    // materials made for dampers and the areas' sizes are written from
    // other lines, also where the file holds them.
    std::set<std::string> guiNames;
    for (const auto& [key, lines] : original.saved)
      if (key.starts_with("GUI_Element ") || key.starts_with("GUI_Section ")) guiNames.insert(NameOfKey(key));
    // The fixed-end forces of an element's loads in a case are written
    // from its "GUI_ElementLoad" lines (element and case make the name).
    std::set<std::string> guiLoadNames;
    for (const auto& [key, lines] : original.saved) {
      if (!key.starts_with("GUI_ElementLoad ")) continue;
      for (const std::string& line : lines) {
        const std::vector<std::string> words = WordsOf(line);
        if (words.size() > 3) guiLoadNames.insert(words[3] + "_" + words[2]);
      }
    }
    for (const auto& [key, lines] : RecordsOf(text)) {
      const std::string keyword = Keyword(key);
      const std::string name = NameOfKey(key);
      if ((keyword == "Element" || keyword == "Section") && guiNames.count(name)) continue;
      if (keyword == "ElementLoad" && guiLoadNames.count(name)) continue;
      if ((keyword == "Material" && name.starts_with("GUI_")) || keyword == "GUI_AREA") continue;
      original.ownKeys.insert(key);
    }
    for (std::size_t n = 0; n < original.lines.size(); ++n) {
      std::vector<std::string> without = original.lines;
      without.erase(without.begin() + static_cast<long>(n));
      original.redundant.push_back(n >= kHeaderLines && OpenAndSave(Joined(without)).saved == saved);
    }
    return original;
  }

  // Whether the Open's report names the mutant's line: its record's name,
  // its line number or the word typed into it. A file cut short has no
  // line to name; its report may name what it misses.
  static bool NamesTheLine(const Mutant& mutant, const Original& original, const std::string& notices,
                           bool keptTwice) {
    if (mutant.kind == Kind::kCut) return true;
    // A record the save holds twice is named with the lines of both.
    if (keptTwice) {
      const std::string both = "line " + std::to_string(mutant.line) + " and line " + std::to_string(mutant.otherLine);
      return notices.find(both + "\n") != std::string::npos;
    }
    std::vector<std::string> candidates = {"line " + std::to_string(mutant.line)};
    if (mutant.kind == Kind::kDoubled || mutant.kind == Kind::kDoubledChanged)
      candidates.push_back("line " + std::to_string(mutant.line + 1));
    if (mutant.kind == Kind::kCopiedFurtherOn) candidates.push_back("line " + std::to_string(mutant.otherLine));
    // A number typed into a line (7) stands in many a report for other
    // things: the edited "GUI_" line is named by its line.
    if (!mutant.typed.empty() && mutant.kind != Kind::kTwinEdited) candidates.push_back(mutant.typed);
    // A record renamed from a number is named by that number in quotes, as
    // the records that still point at it show it.
    if (mutant.kind == Kind::kNumber && static_cast<std::size_t>(mutant.line) <= original.lines.size()) {
      const std::string renamed = RenamedNumberName(original.lines[static_cast<std::size_t>(mutant.line - 1)],
                                                    mutant.changedLine, mutant.oldWord);
      if (!renamed.empty()) candidates.push_back("\"" + renamed + "\"");
    }
    bool namedRecord = false;
    const auto addNames = [&candidates, &namedRecord, &notices](const std::string& line) {
      const std::vector<std::string> words = WordsOf(line);
      if (words.empty()) return;
      // By its name and line, or by its record, whatever the name's first
      // character.
      namedRecord = namedRecord || NamesRecord(notices, words);
      const std::string name = NameOf(words);
      if (!name.empty()) candidates.push_back(name);
      // A record named by a number ("Node 1") is named in quotes, as the
      // records that point at it show it.
      const std::size_t index = NameIndex(words[0]);
      if (index < words.size() && NumberLike(words[index])) candidates.push_back("\"" + words[index] + "\"");
      candidates.push_back(words[0]);
    };
    const std::size_t n = static_cast<std::size_t>(mutant.line - 1);
    if (n >= kHeaderLines) addNames(original.lines[n]);
    // A header line out of place shows as a unit or a file kind refused.
    if (n < kHeaderLines) {
      for (const std::string& word : WordsOf(original.lines[n])) candidates.push_back(word);
      candidates.insert(candidates.end(), {"Unit", "VORTAN"});
    }
    if (mutant.kind == Kind::kLoneCR && n + 1 < original.lines.size() && n + 1 >= kHeaderLines)
      addNames(original.lines[n + 1]);
    if (namedRecord) return true;
    for (const std::string& candidate : candidates)
      if (!candidate.empty() && notices.find(candidate) != std::string::npos) return true;
    return false;
  }

  // The keys whose records may change with the mutant's line: the line's own
  // (as it was and as the mutant has it), those of the record's other lines
  // (its solver line, colour, factors, the materials made for it) and the
  // records the save writes from other lines.
  static bool MayChange(const std::string& key, const Mutant& mutant, const Original& original) {
    if (!original.ownKeys.count(key)) return true;  // written from other lines
    const std::size_t n = static_cast<std::size_t>(mutant.line - 1);
    for (const std::string& line : {original.lines[n], mutant.changedLine}) {
      if (line.empty()) continue;
      const std::vector<std::string> words = WordsOf(line);
      if (n < kHeaderLines) {
        if (key == "#" + std::to_string(n)) return true;
        continue;
      }
      if (words.empty()) continue;
      if (key == KeyOf(words)) return true;
      const std::string name = NameOf(words);
      const std::string other = NameOfKey(key);
      if (!name.empty() && (other == name || other.starts_with(name + "_"))) return true;
      if (words[0].starts_with("GUI_") && SolverLineKind(Keyword(key))) return true;
    }
    return false;
  }

  // Records a save writes from other lines although the file holds them:
  // the beams' shares of the areas' loads (spread over the beams along an
  // area's edges, so that a beam more, less or moved changes them) and each
  // element's "ElemLoadCase" line (its loads and the gravity run's factors).
  static bool WrittenFromOthers(const std::string& key) {
    return key.starts_with("GUI_ElementLoad FEF GUI_AREA_LOAD_") || Keyword(key) == "ElemLoadCase";
  }

  // Whether the mutant's line is one of a beam's or a node's, whose places
  // decide which beams take an area's load.
  static bool PlacesBeams(const Mutant& mutant, const Original& original) {
    const std::size_t n = static_cast<std::size_t>(mutant.line - 1);
    if (n < kHeaderLines) return false;
    const std::vector<std::string> words = WordsOf(original.lines[n]);
    return !words.empty() && (words[0] == "Element" || words[0] == "GUI_Element" || words[0] == "Node");
  }

  // Whether two element lines differ only in their element-load case words
  // ("<name>_ElemCase" and its factor, or "0 0"), which a save writes from
  // the element's loads and the analyses: a line those come from changes
  // them.
  static bool SameButCaseWords(const std::vector<std::string>& was, const std::vector<std::string>& is) {
    if (was.size() != 1 || is.size() != 1) return false;
    const std::vector<std::string> a = WordsOf(was.front()), b = WordsOf(is.front());
    if (a.size() != b.size()) return false;
    std::size_t at = a.size();
    for (std::size_t k = 0; k + 1 < a.size() && at == a.size(); ++k)
      if (a[k].ends_with("_ElemCase") || b[k].ends_with("_ElemCase")) at = k;
    for (std::size_t k = 0; k < a.size(); ++k)
      if (a[k] != b[k] && k != at && k != at + 1) return false;
    return at < a.size();
  }

  // Whether two "GUI_LoadCase" lines list the same cases but the twins of
  // the area-load cases ("GUI_AREA_LOAD_<case>"), which a save lists where
  // the areas' loads are spread for an analysis.
  static bool SameButAreaTwins(const std::vector<std::string>& was, const std::vector<std::string>& is) {
    const auto cases = [](const std::vector<std::string>& lines) {
      std::set<std::string> words;
      for (const std::string& line : lines)
        for (const std::string& word : WordsOf(line))
          if (!word.starts_with("GUI_AREA_LOAD_")) words.insert(word);
      return words;
    };
    return cases(was) == cases(is);
  }

  // Whether the Open's report names the record of `key` by its name and
  // line, as the report names records it could not keep.
  static bool ReportNames(const std::string& notices, const std::string& key) {
    const std::string name = NameOfKey(key);
    return !notices.empty() && !name.empty() && notices.find(name + " (line") != std::string::npos;
  }

  // Whether a record given twice, its second line changed, has the save
  // write the lines that belong to it (a node's "DOF" and "Mass" lines) once
  // more for the second: `is` holds `was` and, besides, only copies of its
  // lines that name the record. A number for a name leaves the name out of
  // the key, so that these lines share their key with those of others.
  static bool OnlyCopiesForTheSecond(const std::vector<std::string>& was, const std::vector<std::string>& is,
                                     const Mutant& mutant, const Original& original) {
    if (mutant.kind != Kind::kDoubledChanged || !HoldsAll(is, was)) return false;
    const std::size_t n = static_cast<std::size_t>(mutant.line - 1);
    if (n < kHeaderLines) return false;
    // The name word as it stands, a number too.
    const auto nameWord = [](const std::vector<std::string>& words) {
      const std::size_t index = words.empty() ? 0 : NameIndex(words[0]);
      return index > 0 && index < words.size() ? words[index] : std::string();
    };
    const std::string name = nameWord(WordsOf(original.lines[n]));
    if (name.empty()) return false;
    std::vector<std::string> extra = is;
    for (const std::string& line : was) extra.erase(std::find(extra.begin(), extra.end(), line));
    for (const std::string& line : extra)
      if (nameWord(WordsOf(line)) != name || std::find(was.begin(), was.end(), line) == was.end()) return false;
    return true;
  }

  // What is wrong with the data of a mutant's save: empty when it holds
  // what the user meant.
  // `notices` is what the Open told where it counted the read incomplete:
  // a record of another line it names may change.
  std::string DataFault(const Mutant& mutant, const Original& original, const Records& saved,
                        const std::string& notices) {
    const Records& meant = original.saved;
    std::set<std::string> keys;
    for (const auto& [key, lines] : meant) keys.insert(key);
    for (const auto& [key, lines] : saved) keys.insert(key);
    const auto differ = [&](const std::string& key) {
      std::string text = key + ": ";
      const auto& was = LinesOf(meant, key);
      const auto& is = LinesOf(saved, key);
      text += was.empty() ? std::string("(none)") : "\"" + was.front() + "\"";
      text += " became ";
      text += is.empty() ? std::string("(none)") : "\"" + is.front() + "\"";
      return text;
    };
    switch (mutant.kind) {
      case Kind::kLoneCR:
      case Kind::kByteOrderMark:
      case Kind::kNulAfterKeyword:
      case Kind::kWordsSwapped:
      case Kind::kTwinDeleted:
      case Kind::kBomBeforeName:
        for (const std::string& key : keys)
          if (LinesOf(meant, key) != LinesOf(saved, key)) return "the data changed: " + differ(key);
        return {};
      case Kind::kDoubled:
      case Kind::kCopiedFurtherOn: {
        // A "GUI_" line given twice holds its load twice: the solver lines
        // the save writes from it add both up.
        const std::vector<std::string> doubled = WordsOf(original.lines[static_cast<std::size_t>(mutant.line - 1)]);
        const bool guiLine = mutant.line > static_cast<int>(kHeaderLines) && !doubled.empty() &&
                             doubled.front().starts_with("GUI_");
        std::string twice;
        for (const std::string& key : keys) {
          if (guiLine && !original.ownKeys.count(key) && SolverLineKind(Keyword(key))) continue;
          const auto& was = LinesOf(meant, key);
          const auto& is = LinesOf(saved, key);
          const std::set<std::string> a(was.begin(), was.end()), b(is.begin(), is.end());
          if (a != b || is.size() < was.size()) return "the data changed: " + differ(key);
          // An analysis or a response history given twice would run or
          // plot twice: it is kept once.
          const std::string keyword = Keyword(key);
          if (is.size() > was.size() &&
              (keyword == "GUI_Analysis" || keyword == "Analysis" || keyword == "GUI_RESPONSE_HISTORY"))
            return "the data changed: kept twice: " + differ(key);
          if (is.size() > was.size() && twice.empty()) twice = key;
        }
        // Any other record the save holds twice, as the file gives it, is
        // named with the lines of both.
        if (!twice.empty()) return std::string(kKeptTwice) + twice;
        return {};
      }
      case Kind::kCut: {
        // The lines up to the cut, ending as a file ends.
        std::string whole(mutant.text);
        if (!whole.empty() && whole.back() != '\n' && whole.back() != '\r') whole += '\n';
        whole += "STOP\n";
        const Records ended = RecordsOf(OpenAndSave(whole).saved);
        std::set<std::string> all;
        for (const auto& [key, lines] : ended) all.insert(key);
        for (const auto& [key, lines] : saved) all.insert(key);
        for (const std::string& key : all)
          if (LinesOf(ended, key) != LinesOf(saved, key))
            return "the data before the cut changed: " + key;
        return {};
      }
      case Kind::kDeleted:
      case Kind::kNumber:
      case Kind::kNameNowhere:
      case Kind::kDoubledChanged:
      case Kind::kExtraWord:
      case Kind::kTwinEdited:
        break;
    }
    const bool redundant = original.redundant[static_cast<std::size_t>(mutant.line - 1)];
    bool same = true;
    for (const std::string& key : keys) same = same && LinesOf(meant, key) == LinesOf(saved, key);
    double typedValue = 0, oldValue = 0;
    if (mutant.kind == Kind::kNumber &&
        RenamedNumberName(original.lines[static_cast<std::size_t>(mutant.line - 1)], mutant.changedLine,
                          mutant.oldWord).empty() &&
        WholeNumber(mutant.typed, typedValue) &&
        WholeNumber(mutant.oldWord, oldValue) && SameNumber(typedValue, oldValue))
      return same ? std::string() : std::string("the same number changed the data");
    // A line whose record the save writes from other lines carries nothing
    // of its own: its change may leave the save as it was.
    // The edited "GUI_" line of a record is never redundant: its solver line
    // is written from it.
    if (redundant && same && mutant.kind != Kind::kDeleted && mutant.kind != Kind::kTwinEdited) return {};
    std::vector<std::string> wasChanging, isChanging;
    // A name typed as a number is kept only in that spelling.
    const bool asName = mutant.kind == Kind::kNumber &&
                        !RenamedNumberName(original.lines[static_cast<std::size_t>(mutant.line - 1)],
                                           mutant.changedLine, mutant.oldWord)
                             .empty();
    bool plainSaveTried = false;
    Records plainSave;
    for (const std::string& key : keys) {
      const auto& was = LinesOf(meant, key);
      const auto& is = LinesOf(saved, key);
      if (MayChange(key, mutant, original)) {
        wasChanging.insert(wasChanging.end(), was.begin(), was.end());
        isChanging.insert(isChanging.end(), is.begin(), is.end());
        const bool holds = key.starts_with("GUI_GRID ") ? HoldsAllWordsAfter(is, was, 2) : HoldsAll(is, was);
        if (mutant.kind == Kind::kDoubledChanged && original.ownKeys.count(key) && !holds &&
            !WrittenFromOthers(key))
          return "the first of the two records lost: " + differ(key);
        continue;
      }
      if (was != is && !OnlyCopiesForTheSecond(was, is, mutant, original)) {
        if (ReportNames(notices, key)) {
          reliedOnReport = true;
          continue;
        }
        if (Keyword(key) == "GUI_LoadCase" && SameButAreaTwins(was, is)) continue;
        if (WrittenFromOthers(key) && PlacesBeams(mutant, original) && is.size() >= was.size()) continue;
        if (Keyword(key) == "Element" && SameButCaseWords(was, is)) {
          const std::vector<std::string> words =
              WordsOf(original.lines[static_cast<std::size_t>(mutant.line - 1)]);
          if (!words.empty() && (words[0] == "GUI_Analysis" || words[0] == "GUI_ElementLoad")) continue;
        }
        // A record the save writes from the changed value (an element's
        // loads from its nodes' places) may differ as the save of the same
        // value written plainly does, but keeps its lines.
        if (mutant.kind == Kind::kNumber && !asName && is.size() >= was.size()) {
          if (!plainSaveTried) {
            plainSaveTried = true;
            const std::string plain = WithTypedNumberAsSaved(mutant.text, mutant.changedLine, mutant.typed);
            if (!plain.empty() && plain != mutant.text) plainSave = RecordsOf(OpenAndSave(plain).saved);
          }
          if (!plainSave.empty() && LinesOf(plainSave, key) == is) continue;
        }
        return "a record of another line changed: " + differ(key);
      }
    }
    if (mutant.kind == Kind::kDeleted) return {};
    if (TypedCount(isChanging, mutant.typed, asName) <= TypedCount(wasChanging, mutant.typed, asName))
      return "\"" + mutant.typed + "\" is not in the save";
    return {};
  }

  enum class Verdict { kKept, kNamed, kFailed };
  // The fault of a record the save holds twice, which the Open must name
  // with the lines of both.
  static constexpr const char* kKeptTwice = "the record is kept twice: ";

  Verdict Check(const Mutant& mutant, const Original& original, std::string& fault) {
    const Opened opened = OpenAndSave(mutant.text);
    reliedOnReport = false;
    fault = DataFault(mutant, original, RecordsOf(opened.saved), opened.named ? opened.notices : std::string());
    if (fault.empty()) {
      const Opened again = OpenAndSave(opened.saved);
      if (again.saved == opened.saved) return reliedOnReport ? Verdict::kNamed : Verdict::kKept;
      fault = "the save is not a fixpoint";
    }
    if (opened.named && NamesTheLine(mutant, original, opened.notices, fault.starts_with(kKeptTwice)))
      return Verdict::kNamed;
    if (opened.named) {
      std::string told = opened.notices.substr(0, 300);
      std::replace(told.begin(), told.end(), '\n', '|');
      fault += " (the Open told only: \"" + told + "\")";
    }
    return Verdict::kFailed;
  }

  // A folder of the test's own in memory where there is one (/dev/shm):
  // each mutant is written, read, its echo log written, thousands of times.
  struct MutantFolder : fs::path {
    MutantFolder() {
      std::error_code ec;
      const fs::path shm = "/dev/shm";
      if (fs::is_directory(shm, ec) && ::access(shm.c_str(), W_OK) == 0) {
        fs::path::operator=(shm / ("kelmir_mutants_" + std::to_string(::getpid())));
        fs::remove_all(*this, ec);
        if (fs::create_directories(*this, ec)) return;
      }
      fs::path::operator=(MakeTempFolder("kelmir_mutants"));
    }
    ~MutantFolder() { RemoveTempFolder(*this); }
    MutantFolder(const MutantFolder&) = delete;
    MutantFolder& operator=(const MutantFolder&) = delete;
    std::string Write(const std::string& name, const std::string& text) const {
      Spit(*this / name, text);
      return (*this / name).string();
    }
  };

  // Set by DataFault where a record of another line changed as the Open's
  // report names it: the mutant is named, not kept.
  bool reliedOnReport = false;
  ProjectSession session;
  InstalledProjectFileIO io;
  MutantFolder folder;
};

TEST_F(ProjectMutantsTest, EveryDamagedLineIsKeptOrNamed) {
  session.StartUp();
  std::vector<Mutant> all;
  std::map<std::string, Original> originals;
  std::vector<fs::path> fixtures;
  for (const auto& entry : fs::directory_iterator(KELMIR_FILES_TEST_DATA))
    if (entry.path().extension() == ".ipt") fixtures.push_back(entry.path());
  std::sort(fixtures.begin(), fixtures.end());
  ASSERT_FALSE(fixtures.empty());
  for (const fs::path& fixture : fixtures) {
    const std::string name = fixture.filename().string();
    const std::string text = Slurp(fixture);
    originals[name] = Prepare(text);
    std::vector<Mutant> mutants = MutantsOf(name, text);
    all.insert(all.end(), std::make_move_iterator(mutants.begin()), std::make_move_iterator(mutants.end()));
  }

  std::size_t sample = kDefaultSample;
  if (const char* size = std::getenv("KELMIR_MUTANT_SAMPLE")) sample = std::strtoul(size, nullptr, 10);
  if (std::getenv("KELMIR_ALL_MUTANTS") || sample == 0) sample = all.size();
  const std::size_t total = all.size();
  if (sample < all.size()) {
    std::mt19937 random(20261215u);
    std::shuffle(all.begin(), all.end(), random);
    all.resize(sample);
  }

  struct Counts {
    std::size_t mutants = 0, kept = 0, named = 0, failed = 0, stillOpen = 0;
  };
  std::map<Kind, Counts> counts;
  std::vector<std::string> failures;
  std::map<std::tuple<Kind, std::string, std::string>, std::set<int>> failing;  // kind, fixture, why: lines
  std::size_t listedPassing = 0;  // of the lines still listed as open
  for (const Mutant& mutant : all) {
    std::string fault;
    Counts& count = counts[mutant.kind];
    ++count.mutants;
    switch (Check(mutant, originals[mutant.fixture], fault)) {
      case Verdict::kKept:
        ++count.kept;
        if (IsStillOpen(mutant)) ++listedPassing;
        break;
      case Verdict::kNamed:
        ++count.named;
        if (IsStillOpen(mutant)) ++listedPassing;
        break;
      case Verdict::kFailed:
        ++count.failed;
        if (IsStillOpen(mutant))
          ++count.stillOpen;
        else
          failures.push_back(mutant.fixture + " " + mutant.how + " [" + KindName(mutant.kind) + "]: " + fault);
        failing[{mutant.kind, mutant.fixture, WhyOf(fault)}].insert(mutant.line);
        break;
    }
  }
  if (const char* listFile = std::getenv("KELMIR_MUTANTS_WRITE_LIST")) WriteKnownList(listFile, failing);
  std::cout << "[ mutants  ] " << all.size() << " of " << total << " mutants run\n";
  Counts sum;
  for (Kind kind : kKinds) {
    const Counts& count = counts[kind];
    std::cout << "[ mutants  ] " << KindName(kind) << ": " << count.mutants << " mutants, " << count.kept
              << " kept, " << count.named << " named, " << count.failed << " failed (" << count.stillOpen
              << " of them known)\n";
    sum.mutants += count.mutants;
    sum.kept += count.kept;
    sum.named += count.named;
    sum.failed += count.failed;
    sum.stillOpen += count.stillOpen;
  }
  std::cout << "[ mutants  ] all: " << sum.mutants << " mutants, " << sum.kept << " kept, " << sum.named
            << " named, " << sum.failed << " failed (" << sum.stillOpen << " of them known)\n";
  std::cout << "[ mutants  ] " << listedPassing << " mutants of the lines listed as still open are kept or named\n";
  // Every failure, one to a line, in one message.
  std::sort(failures.begin(), failures.end());
  std::string listed;
  for (const std::string& failure : failures) listed += "\n  " + failure;
  EXPECT_TRUE(failures.empty()) << failures.size() << " mutants neither kept nor named:" << listed;
}

}  // namespace
