#include "files/AbsReader.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/NodeDB.h"
#include "model/UnitControlCenter.h"
#include "properties/EnergyGpDB.h"
#include "properties/ForceGpDB.h"
#include "properties/InteractionSurfaceDB.h"
#include "properties/JointElementPropertiesFactory.h"
#include "properties/LoadCaseFactory.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/PanelElementPropertiesFactory.h"
#include "properties/REZFactory.h"
#include "properties/SectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "properties/VelocityDepPropertiesFactory.h"
#include "properties/WritableTag.h"
#include "util/DecimalNumber.h"
#include "util/NumberText.h"
#include "util/UserPort.h"

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the longest leading part of `w` that forms a decimal number.
std::size_t NumberPrefix(std::string_view w) { return DecimalPrefix(w); }

double ParsePrefix(std::string_view w, std::size_t length) {
  std::string_view text = w.substr(0, length);
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  double value = 0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Beyond double: from_chars leaves the value alone; take the nearest
    // value a double holds, 0 or the largest double. Never an infinity: that
    // would be saved as "inf", which reads back as 0.
    const bool tiny = text.find("e-") != std::string_view::npos || text.find("E-") != std::string_view::npos;
    value = tiny ? 0.0 : std::numeric_limits<double>::max();
  }
  return negative ? -value : value;
}

// Sign and digits at the start of `w`; length 0 when there are no digits.
std::size_t IntegerPrefix(std::string_view w) {
  std::size_t i = 0;
  if (i < w.size() && (w[i] == '+' || w[i] == '-')) ++i;
  std::size_t start = i;
  while (i < w.size() && IsDigit(w[i])) ++i;
  return i == start ? 0 : i;
}

int ParseInteger(std::string_view w, std::size_t length) {
  std::string_view text = w.substr(0, length);
  bool negative = false;
  if (text[0] == '+' || text[0] == '-') {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  std::uint64_t value = 0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  const std::uint64_t limit = negative ? static_cast<std::uint64_t>(INT_MAX) + 1 : INT_MAX;
  if (result.ec == std::errc::result_out_of_range || value > limit) value = limit;
  return negative ? static_cast<int>(-static_cast<std::int64_t>(value)) : static_cast<int>(value);
}

// Whether the integer text (sign and digits) is in the range of an int.
bool FitsInt(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  std::uint64_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec == std::errc::result_out_of_range) return false;
  return value <= (negative ? static_cast<std::uint64_t>(INT_MAX) + 1 : static_cast<std::uint64_t>(INT_MAX));
}

// The UTF-8 byte-order mark, which is no character of a word.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Bits of a block of 64 bytes: bit k tells whether byte k is a separator
// (blank, tab, comma), and whether it is a "<" or the first byte of a
// byte-order mark (bytes that only the split character by character reads).
struct BlockBits {
  std::uint64_t separators;
  std::uint64_t opens;
};

BlockBits ScanBlock(const char* p) {
#if defined(__SSE2__)
  const __m128i blank = _mm_set1_epi8(' '), tab = _mm_set1_epi8('\t'), comma = _mm_set1_epi8(',');
  const __m128i open = _mm_set1_epi8('<'), mark = _mm_set1_epi8(kByteOrderMark[0]);
  std::uint64_t separators = 0, opens = 0;
  for (int k = 0; k < 4; ++k) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    const __m128i s =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, blank), _mm_cmpeq_epi8(v, tab)), _mm_cmpeq_epi8(v, comma));
    separators |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(s))) << (16 * k);
    const __m128i o = _mm_or_si128(_mm_cmpeq_epi8(v, open), _mm_cmpeq_epi8(v, mark));
    opens |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(o))) << (16 * k);
  }
  return {separators, opens};
#else
  std::uint64_t separators = 0, opens = 0;
  for (int k = 0; k < 64; ++k) {
    separators |= static_cast<std::uint64_t>(IsSeparator(p[k])) << k;
    opens |= static_cast<std::uint64_t>(p[k] == '<' || p[k] == kByteOrderMark[0]) << k;
  }
  return {separators, opens};
#endif
}

// The words of a line without "<" and byte-order marks, found 64 bytes at
// a time from the separator bits: a word starts where a separator is
// followed by another byte and ends at the next separator. Calls
// push(begin, end) per word and counts it in `count`; false as soon as the
// line shows a "<" or a byte 0xEF (words pushed until then are the
// caller's to take back).
template <class Push>
bool SplitPlain(std::string_view line, std::size_t& count, bool& overflow, Push& push) {
  const std::size_t n = line.size();
  char padded[64];
  bool inWord = false;
  std::size_t wordStart = 0;
  for (std::size_t block = 0; block < n; block += 64) {
    const char* p = line.data() + block;
    const std::size_t length = std::min<std::size_t>(64, n - block);
    if (length < 64) {
      // The end of the line, followed by blanks.
      std::memcpy(padded, p, length);
      std::memset(padded + length, ' ', 64 - length);
      p = padded;
    }
    const BlockBits bits = ScanBlock(p);
    if (bits.opens) return false;
    const std::uint64_t inside = ~bits.separators;
    const std::uint64_t before = (inside << 1) | (inWord ? 1u : 0u);
    const std::uint64_t starts = inside & ~before;
    std::uint64_t edges = starts | (~inside & before);
    while (edges) {
      const int k = std::countr_zero(edges);
      edges &= edges - 1;
      if ((starts >> k) & 1u) {
        if (count == AbsReader::kMaxWords) {
          overflow = true;
          return true;
        }
        wordStart = block + static_cast<std::size_t>(k);
      } else {
        push(wordStart, block + static_cast<std::size_t>(k));
        ++count;
      }
    }
    inWord = (inside >> 63) != 0;
  }
  if (inWord) {
    push(wordStart, n);
    ++count;
  }
  return true;
}

// The words of any line, one character at a time.
template <class Push>
void SplitAny(std::string_view line, std::size_t& count, bool& overflow, Push& push) {
  std::size_t i = 0;
  const std::size_t n = line.size();
  // A byte-order mark at the start of a word (a name pasted from a text
  // another editor saved with one) is no character of it, as at the start
  // of a line; marks alone make no word.
  const auto skipMarks = [&line](std::size_t at, std::size_t end) {
    while (end - at >= kByteOrderMark.size() && line.substr(at, kByteOrderMark.size()) == kByteOrderMark)
      at += kByteOrderMark.size();
    return at;
  };
  while (i < n) {
    while (i < n && IsSeparator(line[i])) ++i;
    i = skipMarks(i, n);
    if (i >= n) break;
    if (IsSeparator(line[i])) continue;
    std::size_t begin, end;
    if (line[i] == '<') {
      // A bracketed word: a blank belongs to it; ">", tab or comma ends it.
      std::size_t j = i + 1;
      while (j < n && line[j] != '>' && line[j] != '\t' && line[j] != ',') ++j;
      if (j >= n) break;  // still open at the end of the line: dropped
      begin = skipMarks(i + 1, j);
      end = j;
      i = j + 1;
    } else {
      std::size_t j = i;
      while (j < n && !IsSeparator(line[j])) ++j;
      begin = i;
      end = j;
      i = j;
    }
    if (count == AbsReader::kMaxWords) {
      overflow = true;
      break;
    }
    push(begin, end);
    ++count;
  }
}

// The words of a line as push(begin, end) calls (see AbsReader::Tokenize);
// `undo(k)` takes back the last k words pushed. Returns the word count.
template <class Push, class Undo>
std::size_t SplitWords(std::string_view line, bool& overflow, Push&& push, Undo&& undo) {
  overflow = false;
  std::size_t count = 0;
  if (SplitPlain(line, count, overflow, push)) return count;
  // A "<" may open a bracketed word, and a 0xEF byte begin a byte-order
  // mark: the words go again, character by character.
  undo(count);
  count = 0;
  overflow = false;
  SplitAny(line, count, overflow, push);
  return count;
}

const std::vector<int>& Lookup(const std::map<std::string, std::vector<int>>& index, const std::string& key) {
  static const std::vector<int> kNone;
  auto it = index.find(key);
  return it == index.end() ? kNone : it->second;
}

}  // namespace

AbsReader::AbsReader()
    : nodeDB(NodeDB::Instance()),
      elementDB(ElementDB::Instance()),
      gridDB(GridDB::Instance()),
      sectionFactory(SectionFlyweightFactory::Instance()),
      materialFactory(MaterialFlyweightFactory::Instance()),
      loadCaseFactory(LoadCaseFactory::Instance()),
      rezFactory(REZFactory::Instance()),
      surfaceDB(InteractionSurfaceDB::Instance()),
      forceGpDB(ForceGpDB::Instance()),
      energyGpDB(EnergyGpDB::Instance()),
      unitCenter(UnitControlCenter::Instance()),
      constraintDB(ConstraintDB::Instance()),
      damperPropertiesFactory(VelocityDepPropertiesFactory::Instance()),
      jointPropertiesFactory(JointElementPropertiesFactory::Instance()),
      panelPropertiesFactory(PanelElementPropertiesFactory::Instance()) {}

AbsReader::~AbsReader() = default;

// ---- text rules ---------------------------------------------------------------

std::size_t AbsReader::TokenizeInto(std::string_view line, std::vector<std::string_view>& out, bool* overflow) {
  bool over = false;
  const std::size_t count = SplitWords(
      line, over, [&](std::size_t begin, std::size_t end) { out.push_back(line.substr(begin, end - begin)); },
      [&](std::size_t pushed) { out.resize(out.size() - pushed); });
  if (overflow) *overflow = over;
  return count;
}

AbsReader::Words AbsReader::Tokenize(std::string_view line, bool* overflow) {
  std::vector<std::string_view> views;
  TokenizeInto(line, views, overflow);
  return Words(views.begin(), views.end());
}

// A number of the file as the model keeps it: as a save writes it again,
// to six significant digits. A value computed from more digits than the
// file keeps (an element's fixed-end forces from its node coordinates, two
// grid lines a hair apart) would come out otherwise once the saved file is
// read back. The text of most numbers has six digits or fewer and is kept
// as it is.
static double KeptAsAFileKeepsIt(std::string_view number, double value) {
  int digits = 0;
  for (char c : number) {
    if (c == 'e' || c == 'E') break;
    digits += c >= '0' && c <= '9';
  }
  return digits > 6 ? FileRounded(value) : value;
}

// Whether a number's digits before its exponent hold one that is not 0: a
// number that reads as 0 all the same lies below the range of a double.
static bool NamesNonZero(std::string_view number) {
  for (char c : number) {
    if (c == 'e' || c == 'E') break;
    if (c >= '1' && c <= '9') return true;
  }
  return false;
}

static std::string_view WithoutLeadingBlanks(std::string_view word) {
  while (!word.empty() && (word.front() == ' ' || word.front() == '\t')) word.remove_prefix(1);
  return word;
}

double AbsReader::LeadingReal(std::string_view word) {
  word = WithoutLeadingBlanks(word);
  const std::size_t length = NumberPrefix(word);
  return length == 0 ? 0.0 : KeptAsAFileKeepsIt(word.substr(0, length), ParsePrefix(word, length));
}

int AbsReader::LeadingInt(std::string_view word) {
  word = WithoutLeadingBlanks(word);
  const std::size_t length = IntegerPrefix(word);
  return length == 0 ? 0 : ParseInteger(word, length);
}

bool AbsReader::IsPlainNumber(std::string_view word) {
  word = WithoutLeadingBlanks(word);
  return NumberPrefix(word) == word.size();
}

double AbsReader::LenientReal(std::string_view word) {
  const std::string_view text = WithoutLeadingBlanks(word);
  const std::size_t length = NumberPrefix(text);
  if (length != text.size()) [[unlikely]]
    NoteNumberWord(word);
  if (length == 0) return 0.0;
  const double value = ParsePrefix(text, length);
  // Beyond a double: the largest double would overflow whatever is computed
  // from it, and save as "inf".
  if (std::fabs(value) == std::numeric_limits<double>::max()) [[unlikely]] {
    NoteTooLarge(word);
    return 0.0;
  }
  if (value == 0.0 && NamesNonZero(text.substr(0, length))) [[unlikely]]
    NoteTooSmall(word);
  return KeptAsAFileKeepsIt(text.substr(0, length), value);
}

int AbsReader::LenientInt(std::string_view word) {
  const std::string_view text = WithoutLeadingBlanks(word);
  const std::size_t length = IntegerPrefix(text);
  if (length != text.size()) [[unlikely]] {
    if (NumberPrefix(text) != text.size()) {
      NoteNumberWord(word);
    } else {
      // A real number where an integer is kept: one that is a whole number
      // in the range of an int (1e1, 10.0) is that number; any other (12.7,
      // 1e308) is read by its leading digits, as always, and named.
      int whole = 0;
      if (WholeNumber(text, whole)) return whole;
      NoteNumberWord(word);
    }
  }
  if (length == 0) return 0;
  const int value = ParseInteger(text, length);
  // An integer beyond the range of an int is kept as the nearest one: the
  // word is named.
  if ((value == INT_MAX || value == INT_MIN) && !FitsInt(text.substr(0, length))) [[unlikely]]
    NoteTooLarge(word);
  return value;
}

bool AbsReader::WholeNumber(std::string_view word, int& number) {
  const std::size_t length = NumberPrefix(word);
  if (length == 0 || length != word.size()) return false;
  const double value = ParsePrefix(word, length);
  if (!(value >= static_cast<double>(INT_MIN) && value <= static_cast<double>(INT_MAX)) ||
      value != std::trunc(value))
    return false;
  number = static_cast<int>(value);
  return true;
}

namespace {

// Notes `word` in `places` when it lies in the file text `text`; false
// when it does not.
template <class Place>
bool NotePlace(std::string_view word, const std::string& text, std::vector<Place>& places) {
  const char* at = word.data();
  if (!at || at < text.data() || at + word.size() > text.data() + text.size()) return false;
  places.push_back({static_cast<std::uint32_t>(at - text.data()), static_cast<std::uint32_t>(word.size())});
  return true;
}

}  // namespace

void AbsReader::NoteNumberWord(std::string_view word) {
  if (NotePlace(word, fileText, numberWordPlaces)) {
    placesSorted = false;
    return;
  }
  // A copy of a word: the line the step is on gives its record.
  const bool onLine = currentLine >= 0 && currentLine < CommandCount();
  const std::string record = onLine ? RecordOfLine(currentLine, nullptr) : std::string();
  numberWordsElsewhere.push_back(record);
  numberWordsElsewhere.back().push_back('\0');
  numberWordsElsewhere.back().append(word);
}

void AbsReader::NoteNumber(NotedNumbers& noted, std::string_view word) {
  if (NotePlace(word, fileText, noted.places)) return;
  const bool onLine = currentLine >= 0 && currentLine < CommandCount();
  std::string record = onLine ? RecordOfLine(currentLine, nullptr) : std::string();
  record.push_back('\0');
  record.append(word);
  noted.elsewhere.push_back(std::move(record));
}

std::string AbsReader::RecordOf(std::string_view word) const {
  // The line that holds the word, found by where the word lies in the file
  // text (a word taken apart, as "X=1" is, lies inside its word).
  const char* at = word.data();
  if (!at || at < fileText.data() || at > fileText.data() + fileText.size() || lineBegins.empty()) return {};
  const auto offset = static_cast<std::uint32_t>(at - fileText.data());
  const std::size_t count = std::min<std::size_t>(lineBegins.size(), static_cast<std::size_t>(CommandCount()));
  const auto it = std::upper_bound(lineBegins.begin(), lineBegins.begin() + static_cast<std::ptrdiff_t>(count), offset);
  if (it == lineBegins.begin()) return {};
  return RecordOfLine(static_cast<int>(it - lineBegins.begin()) - 1, at);
}

int AbsReader::NameWordOf(int) const { return -1; }

std::string AbsReader::RecordOfLine(int line, const char* at) const {
  std::string record;
  const int n = WordCount(line);
  // The words up to the name are the record's, a name written as a number
  // too.
  const int nameWord = std::max(NameWordOf(line), 0);
  for (int w = 0; w < n && w < 4; ++w) {
    const std::string_view part = Word(line, w);
    if (at && at >= part.data() && at <= part.data() + part.size()) break;  // the word itself
    const char c = part.empty() ? '\0' : part[0];
    // A word read as a number that is not one ends the record as a number
    // does (once the places are in order, when the report is made).
    const bool number = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' ||
                        (placesSorted && std::binary_search(numberWordPlaces.begin(), numberWordPlaces.end(),
                                                            NumberWordPlace{static_cast<std::uint32_t>(part.data() - fileText.data()), 0}));
    if (number && w > nameWord) break;
    if (!record.empty()) record += ' ';
    record.append(part);
  }
  return record;
}

void AbsReader::MarkNumberWordLoss() {
  for (const ListedText& report : {NumberWordReport(), TooLargeReport(), TooSmallReport(), NotFlagsReport()})
    if (!report.Empty()) MarkLoss(report);
}

ListedText AbsReader::NumberWordReport() {
  // Counted once the places are unique.
  std::sort(numberWordPlaces.begin(), numberWordPlaces.end());
  numberWordPlaces.erase(std::unique(numberWordPlaces.begin(), numberWordPlaces.end()), numberWordPlaces.end());
  placesSorted = true;
  const std::size_t unique = numberWordPlaces.size() + numberWordsElsewhere.size();
  if (unique == 0) return {};
  return NamedWordsReport(std::to_string(unique) +
                              (unique == 1 ? " word that is not a number" : " words that are not numbers") +
                              " (read as the number they begin with, or as 0):",
                          numberWordPlaces, numberWordsElsewhere);
}

ListedText AbsReader::NotedNumbersReport(NotedNumbers& noted, const char* what) {
  if (noted.places.empty() && noted.elsewhere.empty()) return {};
  std::sort(noted.places.begin(), noted.places.end());
  noted.places.erase(std::unique(noted.places.begin(), noted.places.end()), noted.places.end());
  const std::size_t count = noted.places.size() + noted.elsewhere.size();
  return NamedWordsReport(std::to_string(count) + (count == 1 ? " number " : " numbers ") + what + " (read as 0):",
                          noted.places, noted.elsewhere);
}

ListedText AbsReader::TooLargeReport() { return NotedNumbersReport(tooLarge, "too large to keep"); }

ListedText AbsReader::TooSmallReport() { return NotedNumbersReport(tooSmall, "too small to keep"); }

ListedText AbsReader::NotFlagsReport() {
  if (notFlags.places.empty() && notFlags.elsewhere.empty()) return {};
  std::sort(notFlags.places.begin(), notFlags.places.end());
  notFlags.places.erase(std::unique(notFlags.places.begin(), notFlags.places.end()), notFlags.places.end());
  const std::size_t count = notFlags.places.size() + notFlags.elsewhere.size();
  return NamedWordsReport(std::to_string(count) + (count == 1 ? " number" : " numbers") +
                              " given for a flag, which is 0 or 1 (read as 1, and saved so):",
                          notFlags.places, notFlags.elsewhere);
}

ListedText AbsReader::NamedWordsReport(const std::string& heading, const std::vector<NumberWordPlace>& places,
                                       const std::vector<std::string>& elsewhere) {
  // The records are told once the words that are not numbers are in order.
  if (!placesSorted) {
    std::sort(numberWordPlaces.begin(), numberWordPlaces.end());
    numberWordPlaces.erase(std::unique(numberWordPlaces.begin(), numberWordPlaces.end()), numberWordPlaces.end());
    placesSorted = true;
  }
  // A word is shown whole unless it is long.
  constexpr std::size_t kShown = 40;
  std::vector<std::string> names;
  names.reserve(places.size() + elsewhere.size());
  auto name = [&names](const std::string& record, std::string_view word) {
    std::string text = record.empty() ? std::string() : record + ": ";
    text += '"';
    text.append(word.substr(0, kShown));
    if (word.size() > kShown) text += "...";
    names.push_back(text + '"');
  };
  for (const NumberWordPlace& place : places) {
    const std::string_view word(fileText.data() + place.offset, place.length);
    name(RecordOf(word), word);
  }
  for (const std::string& noted : elsewhere) {
    const std::size_t split = noted.find('\0');
    name(noted.substr(0, split), std::string_view(noted).substr(split + 1));
  }
  ListedText report(heading);
  report.AddNames(names, kNotedNumberWords, kLineList);
  return report;
}

int AbsReader::StrictInt(std::string_view word) {
  const std::size_t length = IntegerPrefix(word);
  if (length == 0 || length != word.size()) {
    // An integer written as a real number (1e1, 10.0) is that integer.
    int whole = 0;
    if (WholeNumber(word, whole)) return whole;
    throw StepFailure("not an integer: " + std::string(word));
  }
  return ParseInteger(word, length);
}

bool AbsReader::WholeIntAfter(std::string_view word, std::size_t skip, int& number) {
  if (word.size() <= skip) return false;
  word.remove_prefix(skip);
  const std::size_t length = IntegerPrefix(word);
  if (length == 0 || length != word.size()) return false;
  number = ParseInteger(word, length);
  return true;
}

double AbsReader::StrictReal(std::string_view word) {
  const std::size_t length = NumberPrefix(word);
  if (length == 0 || length != word.size()) throw StepFailure("not a number: " + std::string(word));
  return KeptAsAFileKeepsIt(word, ParsePrefix(word, length));
}

double AbsReader::StrictDouble(std::string_view word) {
  const double value = StrictReal(word);
  if (std::fabs(value) == std::numeric_limits<double>::max()) [[unlikely]] {
    NoteTooLarge(word);
    return 0.0;
  }
  if (value == 0.0 && NamesNonZero(word)) [[unlikely]]
    NoteTooSmall(word);
  return value;
}

bool AbsReader::LenientFlag(std::string_view word) {
  // The words a save writes: nothing to convert or note.
  if (word.size() == 1 && (word[0] == '0' || word[0] == '1')) return word[0] == '1';
  const int value = LenientInt(word);
  if (value != 0 && value != 1) [[unlikely]]
    NoteNumber(notFlags, word);
  return value != 0;
}

float AbsReader::LenientFloat(std::string_view word) { return KeptFloat(LenientReal(word), word); }

float AbsReader::StrictFloat(std::string_view word) { return KeptFloat(StrictDouble(word), word); }

float AbsReader::KeptFloat(double value, std::string_view word) {
  const float kept = static_cast<float>(value);
  if (std::isfinite(kept)) [[likely]] {
    // A double that a float holds only as 0 (a number below 1e-45); one
    // already below a double's range was noted as that.
    if (kept == 0.0f && value != 0.0) [[unlikely]] {
      if (!word.empty())
        NoteTooSmall(word);
      else
        NoteTooSmall(StreamNumber(value));
    }
    return kept;
  }
  if (!word.empty())
    NoteTooLarge(word);
  else
    NoteTooLarge(StreamNumber(value));
  return 0.0f;
}

std::string AbsReader::Upper(std::string_view word) {
  std::string out(word);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool AbsReader::SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Words are mostly written as the program writes them: the same bytes.
  if (a == b) return true;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

// ---- the text of a file -------------------------------------------------------------

AbsReader::Utf16Order AbsReader::Utf16OrderOf(std::string_view bytes) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  if (bytes.size() >= 2 && byte(0) == 0xFF && byte(1) == 0xFE) return Utf16Order::kLittleEndian;
  if (bytes.size() >= 2 && byte(0) == 0xFE && byte(1) == 0xFF) return Utf16Order::kBigEndian;
  // Without a mark: the first characters, most of them ASCII (a project
  // file's keywords, numbers and blanks) with a zero byte after them (little
  // endian) or before them (big endian). A text of single bytes holds no
  // zero bytes, and a file of zero bytes holds no ASCII.
  const std::size_t units = std::min<std::size_t>(bytes.size() / 2, 2048);
  std::size_t little = 0;
  std::size_t big = 0;
  for (std::size_t u = 0; u < units; ++u) {
    const unsigned char a = byte(2 * u);
    const unsigned char b = byte(2 * u + 1);
    if (a != 0 && a < 0x80 && b == 0) ++little;
    if (a == 0 && b != 0 && b < 0x80) ++big;
  }
  if (units > 0 && little * 4 >= units * 3) return Utf16Order::kLittleEndian;
  if (units > 0 && big * 4 >= units * 3) return Utf16Order::kBigEndian;
  return Utf16Order::kNone;
}

std::string AbsReader::Utf8FromUtf16(std::string_view bytes, Utf16Order order) {
  const bool little = order == Utf16Order::kLittleEndian;
  const std::size_t units = bytes.size() / 2;
  auto unit = [&](std::size_t u) -> std::uint32_t {
    const auto a = static_cast<unsigned char>(bytes[2 * u]);
    const auto b = static_cast<unsigned char>(bytes[2 * u + 1]);
    return little ? (std::uint32_t{b} << 8 | a) : (std::uint32_t{a} << 8 | b);
  };
  auto append = [](std::string& out, std::uint32_t c) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  };
  constexpr std::uint32_t kReplacement = 0xFFFD;
  std::string out;
  out.reserve(units + units / 4 + 4);
  std::size_t u = units > 0 && unit(0) == 0xFEFF ? 1 : 0;
  for (; u < units; ++u) {
    const std::uint32_t c = unit(u);
    if (c >= 0xD800 && c < 0xDC00 && u + 1 < units && unit(u + 1) >= 0xDC00 && unit(u + 1) < 0xE000) {
      append(out, 0x10000 + ((c - 0xD800) << 10) + (unit(u + 1) - 0xDC00));
      ++u;
    } else if (c >= 0xD800 && c < 0xE000) {
      append(out, kReplacement);
    } else {
      append(out, c);
    }
  }
  if (bytes.size() % 2 != 0) append(out, kReplacement);
  return out;
}

// ---- command table --------------------------------------------------------------

AbsReader::WholeFile AbsReader::ReadWholeFile(const std::string& path, std::uint64_t limit, std::string& text) {
  text.clear();
  // The type first: opening a pipe waits for a writer, and opening a device
  // may act on it. The opening itself does not wait either, should a pipe
  // have taken the file's place meanwhile.
  struct stat named {};
  if (::stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode)) return WholeFile::kNotRegular;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return WholeFile::kCannotOpen;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return WholeFile::kNotRegular;
  }
  const std::uint64_t expected = info.st_size > 0 ? static_cast<std::uint64_t>(info.st_size) : 0;
  if (expected >= limit) {
    ::close(fd);
    return WholeFile::kTooBig;
  }
  // The size the file has now, then on until the end in case it grew.
  std::size_t filled = 0;
  try {
    text.resize(static_cast<std::size_t>(expected) + 1);
    for (;;) {
      if (filled == text.size()) text.resize(2 * text.size());
      const ssize_t got = ::read(fd, text.data() + filled, text.size() - filled);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      filled += static_cast<std::size_t>(got);
      if (filled >= limit) break;
    }
  } catch (const std::bad_alloc&) {
    ::close(fd);
    std::string().swap(text);
    return WholeFile::kOutOfMemory;
  }
  ::close(fd);
  text.resize(filled);
  return filled < limit ? WholeFile::kRead : WholeFile::kTooBig;
}

bool AbsReader::TakeWholeFile(const std::string& path, std::uint64_t limit, std::string& text) {
  switch (ReadWholeFile(path, limit, text)) {
    case WholeFile::kRead:
      return true;
    case WholeFile::kCannotOpen:
      UserPort::Current().Notify("Cannot open file sample ");
      return false;
    case WholeFile::kNotRegular:
      UserPort::Current().Notify("Cannot open the file " + path + ": it is not a regular file");
      return false;
    case WholeFile::kTooBig:
      UserPort::Current().Notify("The file " + path + " is too big to open.");
      return false;
    case WholeFile::kOutOfMemory:
      UserPort::Current().Notify(TooBigToOpen(path));
      return false;
  }
  return false;
}

std::string AbsReader::TooBigToOpen(const std::string& path) {
  return "The file " + path + " is too big to open: there is not enough memory to read it.";
}

ReadStatus AbsReader::RanOutOfMemory(const std::string& path) {
  echo.rdbuf(nullptr);
  // The file's text and its tables go first: telling the user needs memory
  // too.
  std::string().swap(fileText);
  std::vector<WordSpan>().swap(words);
  std::vector<std::uint32_t>().swap(lineBegins);
  std::vector<std::uint32_t>().swap(lineKeys);
  std::vector<std::uint32_t>().swap(lineSecondKeys);
  std::vector<std::uint32_t>(1, 0).swap(lineStarts);
  UserPort::Current().ProgressEnd();
  UserPort::Current().Notify(TooBigToOpen(path));
  return ReadStatus::kNotOpened;
}

void AbsReader::StartCommandTable(std::string text) {
  fileText = std::move(text);
  keyNames.clear();
  elementKeys.clear();
  keyIds.clear();
  recentKeys.fill(RecentKey{});
  nextRecentKey = 0;
  words.clear();
  lineStarts.assign(1, 0);
  // Room for every word the text can hold (a word and its separator take at
  // least two bytes), so that the word table is never copied while it grows:
  // dense lines of short numbers reach one word in four bytes, and copying a
  // table of a big file costs more than the whole pass over it. Only the
  // part written to is ever touched.
  words.reserve(fileText.size() / 2 + 16);
  lineStarts.reserve(fileText.size() / 40 + 16);
  lineBegins.clear();
  lineBegins.reserve(fileText.size() / 40 + 16);
  lineKeys.clear();
  lineSecondKeys.clear();
  lineKeys.reserve(fileText.size() / 40 + 16);
  lineSecondKeys.reserve(fileText.size() / 40 + 16);
}

// Places within a line are 16-bit.
static_assert(AbsReader::kCommandLineLimit <= 65536);

bool AbsReader::AppendCommandLine(std::string_view raw, std::string_view& firstWord) {
  // The words go straight into the word table; a line that turns out to be
  // no command line takes them back.
  if (raw.size() >= kCommandLineLimit) raw = raw.substr(0, kCommandLineLimit - 1);
  const std::size_t start = words.size();
  bool overflow = false;
  const std::size_t count = SplitWords(
      raw, overflow,
      [&](std::size_t begin, std::size_t end) {
        words.push_back(WordSpan{static_cast<std::uint16_t>(begin), static_cast<std::uint16_t>(end - begin)});
      },
      [&](std::size_t pushed) { words.resize(words.size() - pushed); });
  if (count == 0) return false;
  const auto view = [raw](const WordSpan& w) { return raw.substr(w.offset, w.length); };
  firstWord = view(words[start]);
  const char c = firstWord.empty() ? '\0' : firstWord[0];
  const bool command = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  if (!command) {  // a comment line
    words.resize(start);
    return false;
  }
  if (overflow) MarkLoss("words beyond the 500th of a line");
  lineStarts.push_back(static_cast<std::uint32_t>(words.size()));
  lineBegins.push_back(static_cast<std::uint32_t>(raw.data() - fileText.data()));
  const std::uint32_t key = KeyId(firstWord);
  lineKeys.push_back(key);
  std::uint32_t second = 0;
  if (elementKeys[key]) second = KeyId(count > 1 ? view(words[start + 1]) : std::string_view());
  lineSecondKeys.push_back(second);
  return true;
}

std::uint32_t AbsReader::KeyId(std::string_view word) {
  // Lines of a few keywords come in runs or take turns (an area line and
  // its load line): the words met last are compared byte for byte first,
  // without making a text.
  for (const RecentKey& recent : recentKeys)
    if (recent.word.size() == word.size() && recent.word == word && !recent.word.empty()) return recent.key;
  std::string key = Upper(word);
  auto [it, inserted] = keyIds.emplace(std::move(key), static_cast<std::uint32_t>(keyNames.size()));
  if (inserted) {
    keyNames.push_back(it->first);
    elementKeys.push_back(it->first == "ELEMENT" || it->first == "GUI_ELEMENT");
  }
  // The word replaces the one met longest ago.
  recentKeys[nextRecentKey] = RecentKey{word, it->second};
  nextRecentKey = (nextRecentKey + 1) % recentKeys.size();
  return it->second;
}

const std::vector<int>& AbsReader::Lines(const std::string& key) const {
  const std::vector<int>& lines = Lookup(keywordIndex, key);
  if (!lines.empty()) foundRecordLines = true;
  return lines;
}
const std::vector<int>& AbsReader::ElementLines(const std::string& key) const {
  const std::vector<int>& lines = Lookup(elementIndex, key);
  if (!lines.empty()) foundRecordLines = true;
  return lines;
}
const std::vector<int>& AbsReader::GuiElementLines(const std::string& key) const {
  const std::vector<int>& lines = Lookup(guiElementIndex, key);
  if (!lines.empty()) foundRecordLines = true;
  return lines;
}

int AbsReader::ElementNumber(int lineNumber) const {
  if (lineNumber < 0 || static_cast<std::size_t>(lineNumber) >= elementNumbers.size()) return 0;
  return elementNumbers[static_cast<std::size_t>(lineNumber)];
}

void AbsReader::BuildKeywordIndex() {
  keywordIndex.clear();
  const int count = CommandCount();
  // The lists are gathered by key number first, each taking its size from
  // the count of its lines at once, and then filed under their keywords:
  // no list is copied while it grows, and no keyword is looked up per line.
  std::vector<std::vector<int>> byKey(keyNames.size());
  std::vector<std::size_t> sizes(keyNames.size(), 0);
  for (int i = 0; i < count; ++i) ++sizes[lineKeys[static_cast<std::size_t>(i)]];
  for (std::size_t key = 0; key < sizes.size(); ++key) byKey[key].reserve(sizes[key]);
  for (int i = 0; i < count; ++i) byKey[lineKeys[static_cast<std::size_t>(i)]].push_back(i);
  for (std::size_t key = 0; key < byKey.size(); ++key)
    if (!byKey[key].empty()) keywordIndex.emplace(keyNames[key], std::move(byKey[key]));
}

void AbsReader::BuildElementIndex() {
  elementIndex.clear();
  guiElementIndex.clear();
  elementNumbers.assign(static_cast<std::size_t>(CommandCount()), 0);
  // Gathered by the key number of the second word first, as the keyword
  // index is.
  std::vector<std::vector<int>> byKey(keyNames.size()), guiByKey(keyNames.size());
  std::vector<std::size_t> sizes(keyNames.size(), 0), guiSizes(keyNames.size(), 0);
  for (int line : Lines("ELEMENT")) ++sizes[lineSecondKeys[static_cast<std::size_t>(line)]];
  for (int line : Lines("GUI_ELEMENT")) ++guiSizes[lineSecondKeys[static_cast<std::size_t>(line)]];
  for (std::size_t key = 0; key < sizes.size(); ++key) {
    byKey[key].reserve(sizes[key]);
    guiByKey[key].reserve(guiSizes[key]);
  }
  int count = 0;
  for (int line : Lines("ELEMENT")) {
    byKey[lineSecondKeys[static_cast<std::size_t>(line)]].push_back(line);
    elementNumbers[static_cast<std::size_t>(line)] = ++count;
  }
  for (int line : Lines("GUI_ELEMENT")) {
    guiByKey[lineSecondKeys[static_cast<std::size_t>(line)]].push_back(line);
    // A damper whose stiffness is a number writes its "Material Elastic"
    // line between its solver line and its twin; the twin still takes the
    // number of the solver line, which the solver's result files use.
    int solverLine = line - 1;
    if (solverLine >= 1 && SameText(Word(solverLine, 0), "Material") &&
        SameText(Word(solverLine, 1), "Elastic"))
      solverLine -= 1;
    // A twin without a solver line of its own (a joint, damper or panel
    // saved without a property set) has no number: the solver does not see
    // the element.
    if (solverLine >= 0 && Word(solverLine, 2) == Word(line, 2))
      elementNumbers[static_cast<std::size_t>(line)] = ElementNumber(solverLine);
  }
  for (std::size_t key = 0; key < byKey.size(); ++key) {
    if (!byKey[key].empty()) elementIndex.emplace(keyNames[key], std::move(byKey[key]));
    if (!guiByKey[key].empty()) guiElementIndex.emplace(keyNames[key], std::move(guiByKey[key]));
  }
}

void AbsReader::FreeLineKeys() {
  std::vector<std::uint32_t>().swap(lineKeys);
  std::vector<std::uint32_t>().swap(lineSecondKeys);
}

// ---- grid coordinates -------------------------------------------------------------

bool AbsReader::HasNear(const std::set<double>& set, double v) {
  auto it = set.lower_bound(v - kCoordinateTolerance);
  return it != set.end() && *it <= v + kCoordinateTolerance;
}

void AbsReader::AddNear(std::set<double>& set, double v) {
  if (!HasNear(set, v)) set.insert(v);
}

void AbsReader::AddX(double v, std::string_view word) { AddNear(xSet, KeptGridValue(v, word)); }
void AbsReader::AddY(double v, std::string_view word) { AddNear(ySet, KeptGridValue(v, word)); }
void AbsReader::AddZ(double v, std::string_view word) { AddNear(zSet, KeptGridValue(v, word)); }

double AbsReader::KeptGridValue(double v, std::string_view word) {
  // The grid keeps its lines as floats: one beyond their range would be
  // saved as "inf", which reads as 0. It is 0 from the start, and the user
  // is told.
  if (std::isfinite(static_cast<float>(v))) return v;
  if (!word.empty())
    NoteTooLarge(word);
  else
    NoteTooLarge(StreamNumber(v));
  return 0.0;
}

void AbsReader::FillSparseGridSets() {
  for (std::set<double>* set : {&xSet, &ySet, &zSet}) {
    if (set->size() >= 2) continue;
    // With the nearness test, as every other value: a coordinate near 0 or
    // 10 keeps its own line and gets no second one beside it, which reading
    // the saved lines back would merge.
    AddNear(*set, 0.0);
    AddNear(*set, 10.0);
  }
}

void AbsReader::ExportGridLines() {
  gridDB->gridLines.clear();
  auto fill = [](std::vector<float>& out, const std::set<double>& values) {
    out.clear();
    for (double v : values) out.push_back(static_cast<float>(v));
  };
  fill(gridDB->gridLines[kPlaneX], xSet);
  fill(gridDB->gridLines[kPlaneZ], zSet);
  fill(gridDB->gridLines[kPlaneStory], ySet);
}

// ---- progress, losses, echo -------------------------------------------------------

void AbsReader::CountStep() {
  ++stepCounter;
  UserPort::Current().ProgressStep(std::min(stepCounter * 100 / kStepTotal, 100));
}

void AbsReader::MarkLoss(const std::string& kind) {
  session.readWithLosses = true;
  session.lostKinds.insert(kind);
}

void AbsReader::MarkLoss(const ListedText& kind) {
  MarkLoss(kind.Shown());
  if (kind.Cut()) wholeLosses[kind.Shown()] = kind.Whole();
}

ListedText AbsReader::LostKind(const std::string& kind) const {
  const auto whole = wholeLosses.find(kind);
  if (whole == wholeLosses.end()) return kind;
  return ListedText().Add(kind, whole->second);
}

void AbsReader::NameSectionsWithoutFiniteProperties() {
  std::vector<std::string> names;
  for (const SectionFlyweight* section : sectionFactory->Sections())
    if (!section->HasFiniteProperties()) names.push_back(section->GetTag());
  if (names.empty()) return;
  ListedText text(std::to_string(names.size()) + (names.size() == 1 ? " section" : " sections") +
                  " whose properties are too large to keep (saved as 0):");
  MarkLoss(text.AddNames(names, kNotedNumberWords, kLineList));
}

void AbsReader::CheckWritable(const std::string& tag, const std::string& kind) {
  if (!IsWritableTagText(tag)) MarkLoss(kind + " whose name cannot be written back");
}

void AbsReader::CheckOneWord(const std::string& text, const std::string& kind) {
  if (!IsOneWordText(text)) MarkLoss(kind + " that cannot be written back");
}

void AbsReader::StepFailed(const std::string& name) {
  UserPort::Current().Notify(name);
  session.readIncompletely = true;
}

void AbsReader::EchoBlockHeader(int number, const std::string& name, bool leadingBlank) {
  if (leadingBlank) echo << "\n\n\n";
  echo << std::string(40, '=') << "\n[" << number << "]" << name << "()\n" << std::string(40, '-') << "\n";
}

void AbsReader::EchoNumber(double value) {
  const std::string text = StreamNumber(value);
  echo.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void AbsReader::EchoBlockEnd() { echo << std::string(40, '=') << "\n"; }
