#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <map>
#include <new>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "files/SessionState.h"
#include "util/FileLineLimits.h"
#include "util/ShortText.h"

class NodeDB;
class ElementDB;
class GridDB;
class SectionFlyweightFactory;
class MaterialFlyweightFactory;
class LoadCaseFactory;
class REZFactory;
class InteractionSurfaceDB;
class ForceGpDB;
class EnergyGpDB;
class UnitControlCenter;
class ConstraintDB;
class VelocityDepPropertiesFactory;
class JointElementPropertiesFactory;
class PanelElementPropertiesFactory;

// What a reader tells its caller about one call of Read.
enum class ReadStatus {
  kComplete,    // every reading step ran
  kIncomplete,  // a step failed; the steps after it did not run
  kNotOpened,   // the file could not be opened; nothing was read
};

// The common base of the model-file readers: the registries, the command
// table of the file with its indexes, word splitting, number conversion, the
// grid coordinates gathered while reading, progress and the echo log.
//
// A reader lives for the reading of one file. Every object the steps create
// goes straight into the registries; the reader keeps none of them.
class AbsReader {
 public:
  // A reading step cannot go on (a word that a strict conversion refuses).
  class StepFailure : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  // The words of one line, as texts of their own.
  using Words = std::vector<std::string>;

  // Limits of the raw lines, counting the end of the line.
  static constexpr std::size_t kFirstLineLimit = 40;
  static constexpr std::size_t kTitleLineLimit = 360;
  static constexpr std::size_t kCommandLineLimit = kFileLineCharacters + 1;
  static constexpr std::size_t kMaxWords = kFileLineWords;
  // Steps a complete read counts; the progress is counter * 100 / kStepTotal.
  static constexpr int kStepTotal = 22;
  // Two grid coordinates closer than this are one grid line.
  static constexpr double kCoordinateTolerance = 0.01;

  AbsReader();
  virtual ~AbsReader();
  AbsReader(const AbsReader&) = delete;
  AbsReader& operator=(const AbsReader&) = delete;

  // Reads the file at `path` into the registries.
  virtual ReadStatus Read(const std::string& path) = 0;

  // What the main window takes over after reading.
  const SessionState& Session() const { return session; }

  // ---- text rules, shared by every reader ---------------------------------
  // Splits one raw line into words: blanks, tabs and commas separate words;
  // a word opened by "<" runs to the next ">", tab or comma (a blank does not
  // end it) and loses its brackets; a bracketed word still open at the end
  // of the line is dropped. A UTF-8 byte-order mark at the start of a word
  // is no character of it (a word of such marks alone is none). At most
  // kMaxWords words; `overflow` (if given) tells whether the line had more.
  static Words Tokenize(std::string_view line, bool* overflow = nullptr);
  // The same, appending views into `line` to `out`; returns the number of
  // words appended.
  static std::size_t TokenizeInto(std::string_view line, std::vector<std::string_view>& out,
                                  bool* overflow = nullptr);
  // The longest leading decimal number of the word (optional sign, digits,
  // point, exponent), 0 when there is none.
  static double LeadingReal(std::string_view word);
  // The leading sign and digits of the word as an integer, 0 when there are
  // none (12.7 gives 12, 1e+06 gives 1). Values beyond the int range are
  // clamped.
  static int LeadingInt(std::string_view word);
  // Whether the word as a whole is a plain decimal number (optional sign,
  // digits, point, exponent): "abc", "3.5O", "nan", "inf" and "0x1.8p2" are
  // not. An empty word (a missing field) counts as plain.
  static bool IsPlainNumber(std::string_view word);
  // LeadingReal and LeadingInt of a word the file gives for a number. A
  // word that is not a plain number is read all the same, and noted with
  // the record it stands in for the report after reading (a loss). A
  // number beyond the range of a double (which LeadingReal gives as the
  // largest double) is 0, and noted as too large with its record. For
  // LenientInt, a real number that is a whole number in the range of an
  // int is that number ("1e1" is 10); any other real number (12.7, 1e308)
  // is read by its leading digits and noted.
  double LenientReal(std::string_view word);
  int LenientInt(std::string_view word);
  // The whole word as an integer (also one written as a real number that is
  // a whole number in the range of an int: "1e1" is 10); anything else is a
  // StepFailure.
  static int StrictInt(std::string_view word);
  // Whether the whole word is a real number that is a whole number in the
  // range of an int ("1e1", "10.0", "-3"): true with `number` set.
  static bool WholeNumber(std::string_view word, int& number);
  // The rest of the word after its first `skip` characters as a whole
  // integer (optional sign, then digits only): true with `number` set;
  // false, `number` untouched, when the rest is anything else or empty.
  static bool WholeIntAfter(std::string_view word, std::size_t skip, int& number);
  // The whole word as a real number; anything else is a StepFailure. A
  // number beyond the range of a double gives the largest double.
  static double StrictReal(std::string_view word);
  // StrictReal of a word the file gives for a number the model keeps as a
  // double: one beyond its range is 0, noted as too large with its record.
  double StrictDouble(std::string_view word);
  // LenientReal and StrictDouble for a value the model keeps as a float. A
  // number beyond the range of a float would be saved as "inf", which reads
  // back as 0: it is 0 from the start, and the word is noted as too large
  // with its record. A number that is not 0 and that a double (or, here, a
  // float) holds only as 0, such as 1e-400, is 0 and noted as too small. KeptFloat does the same for a value computed from
  // `word` (a word of the line the reader is on); without a word, the value
  // itself is named with the record of that line.
  float LenientFloat(std::string_view word);
  float StrictFloat(std::string_view word);
  // LenientInt of a word the file gives for a flag, which is 0 or 1: any
  // other number is read as set (as it always was), and named with its
  // record, since a save writes it as 1.
  bool LenientFlag(std::string_view word);
  float KeptFloat(double value, std::string_view word = {});
  // Upper-cased copy (ASCII letters).
  static std::string Upper(std::string_view word);

  // ---- the text of a file -------------------------------------------------
  // The byte order of a file written in UTF-16 (as editors on Windows save
  // "Unicode" text): told by its byte-order mark, or without one by its
  // characters, most of which are ASCII with a zero byte beside them.
  // kNone for a text of single bytes (ASCII, UTF-8), and for a file of zero
  // bytes.
  enum class Utf16Order { kNone, kLittleEndian, kBigEndian };
  static Utf16Order Utf16OrderOf(std::string_view bytes);
  // The UTF-16 text `bytes` in `order` as UTF-8, without its byte-order
  // mark. A surrogate without its pair and an odd last byte become U+FFFD.
  static std::string Utf8FromUtf16(std::string_view bytes, Utf16Order order);
  // Equality without regard to case (ASCII letters).
  static bool SameText(std::string_view a, std::string_view b);

  // ---- the command table and its indexes ----------------------------------
  int CommandCount() const { return static_cast<int>(lineStarts.size()) - 1; }
  [[gnu::always_inline]] int WordCount(int lineNumber) const {
    const auto n = static_cast<std::size_t>(lineNumber);
    return static_cast<int>(lineStarts[n + 1] - lineStarts[n]);
  }
  // Word `index` of the line, or an empty text when the line is shorter.
  // The view stays valid as long as the reader.
  // (Always inline: the readers ask for words many times per line, and a
  // call costs as much as the lookup.)
  [[gnu::always_inline]] std::string_view Word(int lineNumber, int index) const {
    if (index < 0 || index >= WordCount(lineNumber)) return {};
    const auto n = static_cast<std::size_t>(lineNumber);
    const WordSpan w = words[lineStarts[n] + static_cast<std::size_t>(index)];
    return std::string_view(fileText.data() + lineBegins[n] + w.offset, w.length);
  }
  // The same as a text of its own.
  std::string Text(int lineNumber, int index) const { return std::string(Word(lineNumber, index)); }
  // The text of the line from word `index` to the end of its last word, the
  // blanks between them as the file has them; empty when the line is
  // shorter. (Two lines a save writes alike compare as one text.)
  std::string_view TextFrom(int lineNumber, int index) const {
    if (index < 0 || index >= WordCount(lineNumber)) return {};
    const auto n = static_cast<std::size_t>(lineNumber);
    const WordSpan first = words[lineStarts[n] + static_cast<std::size_t>(index)];
    const WordSpan last = words[lineStarts[n + 1] - 1];
    return std::string_view(fileText.data() + lineBegins[n] + first.offset,
                            static_cast<std::size_t>(last.offset + last.length - first.offset));
  }
  // Line numbers whose upper-cased first word is `key`, ascending; empty for
  // an absent key.
  const std::vector<int>& Lines(const std::string& key) const;
  // The same for the upper-cased second word of the "ELEMENT" lines, and of
  // the "GUI_ELEMENT" lines.
  const std::vector<int>& ElementLines(const std::string& key) const;
  const std::vector<int>& GuiElementLines(const std::string& key) const;
  // Whether any of these three looked up a key that the file has lines of:
  // a reading step met lines of its own record.
  bool FoundRecordLines() const { return foundRecordLines; }
  // The element number of a line: the k-th "Element" line has k; a
  // "GUI_Element" line has the number of the line just before it (of the
  // line before that when the line just before is a "Material Elastic"
  // line, as a damper with a numeric stiffness writes) when that line names
  // the same element (word 2); others 0.
  int ElementNumber(int lineNumber) const;

  // ---- grid coordinates -----------------------------------------------------
  bool HasNearX(double v) const { return HasNear(xSet, v); }
  bool HasNearY(double v) const { return HasNear(ySet, v); }
  bool HasNearZ(double v) const { return HasNear(zSet, v); }
  // Adds v unless a value within the tolerance is there. `word` is the word
  // v was read from, which names a value too large for a grid line.
  void AddX(double v, std::string_view word = {});
  void AddY(double v, std::string_view word = {});
  void AddZ(double v, std::string_view word = {});
  // Gives each set that holds fewer than two values the values 0 and 10,
  // each unless a value within the tolerance is there.
  void FillSparseGridSets();
  // Replaces the grid lines of the grid store by the three sets.
  void ExportGridLines();
  const std::set<double>& XSet() const { return xSet; }
  const std::set<double>& YSet() const { return ySet; }
  const std::set<double>& ZSet() const { return zSet; }

  // ---- progress -------------------------------------------------------------
  int StepCounter() const { return stepCounter; }

 protected:
  // What became of reading a whole file.
  enum class WholeFile {
    kRead,
    kCannotOpen,  // it is not there, or the user may not read it
    kNotRegular,  // a pipe (which would wait for a writer), a folder, a device
    kTooBig,      // `limit` bytes or more
    kOutOfMemory,  // more than the memory takes
  };
  // Reads the whole file at `path` into `text` with plain system calls (a
  // file stream costs more than the reading of a small file). Only a
  // regular file is read; its type is looked at before it is opened. A read
  // that fails part way keeps what came before, as a stream does.
  static WholeFile ReadWholeFile(const std::string& path, std::uint64_t limit, std::string& text);
  // ReadWholeFile, telling the user when the file cannot be read: "Cannot
  // open file sample " for a file that cannot be opened, "Cannot open the
  // file P: it is not a regular file", "The file P is too big to open." or
  // TooBigToOpen. True when read.
  static bool TakeWholeFile(const std::string& path, std::uint64_t limit, std::string& text);
  // What the user is told of a file too big for the memory.
  static std::string TooBigToOpen(const std::string& path);
  // Ends a read that ran out of memory: what the reader holds of the file is
  // freed, the progress window closed and the user told TooBigToOpen; the
  // caller resets the model, as for a file that could not be opened.
  ReadStatus RanOutOfMemory(const std::string& path);
  // Starts an empty command table over the file text, which the reader
  // keeps: every word is a view into it.
  void StartCommandTable(std::string text);
  const std::string& FileText() const { return fileText; }
  // Appends the words of one raw line (a view into the file text, cut to
  // kCommandLineLimit - 1 characters) as a command line when its first word
  // begins with an ASCII letter or digit; answers whether it did, and gives
  // the first word.
  bool AppendCommandLine(std::string_view raw, std::string_view& firstWord);
  // Builds the keyword index from the command table.
  void BuildKeywordIndex();
  // Builds the element indexes and the element numbers.
  void BuildElementIndex();
  // Frees the keys of the lines once both indexes are built (they are
  // built once per file).
  void FreeLineKeys();

  // One finished step: raises the counter and moves the progress bar.
  void CountStep();

  // Runs the rows of a reader's step table in order; each row has a `name`
  // and `run`, a member of `reader`. A step that throws is reported by its
  // row's name, the read is marked incomplete and the steps after it do not
  // run. A step that runs out of memory ends the read (std::bad_alloc goes
  // on to the reader's Read).
  // The words that were not plain numbers are marked as one loss after
  // the steps.
  template <class Reader, class Table>
  void RunSteps(Reader* reader, const Table& table) {
    for (const auto& step : table) {
      try {
        (reader->*step.run)();
      } catch (const std::bad_alloc&) {
        throw;  // the whole read ends: the file is too big to open
      } catch (const std::exception&) {
        StepFailed(step.name);
        break;
      }
    }
    MarkNumberWordLoss();
  }

  // Words read as numbers that are not plain numbers, as places in the file
  // text (a step that reads a word again notes it again: the report counts
  // each place once); the report's box names the first kNotedNumberWords in
  // file order, and its details every one. A word that is not part of the file text is kept as a text: its
  // record (from the line the step is on), a '\0' and the word.
  static constexpr std::size_t kNotedNumberWords = 10;
  struct NumberWordPlace {
    std::uint32_t offset;
    std::uint32_t length;
    bool operator<(const NumberWordPlace& other) const { return offset < other.offset; }
    bool operator==(const NumberWordPlace& other) const { return offset == other.offset; }
  };
  std::vector<NumberWordPlace> numberWordPlaces;
  bool placesSorted = true;
  std::vector<std::string> numberWordsElsewhere;
  // The whole texts of the lost kinds whose box text cuts a list, by that
  // text.
  std::map<std::string, std::string> wholeLosses;
  // Notes a word that is not a plain number.
  void NoteNumberWord(std::string_view word);
  // Numbers the reader could not keep, read as 0, noted as the words that
  // are not numbers are (a word not in the file text, or a value computed
  // from the file, is named with the record of the line the step is on).
  struct NotedNumbers {
    std::vector<NumberWordPlace> places;
    std::vector<std::string> elsewhere;
  };
  // Numbers too large to keep.
  NotedNumbers tooLarge;
  // Numbers too small for the value they give (below a double's range, or
  // a float's where the model keeps a float).
  NotedNumbers tooSmall;
  void NoteNumber(NotedNumbers& noted, std::string_view word);
  void NoteTooLarge(std::string_view word) { NoteNumber(tooLarge, word); }
  void NoteTooSmall(std::string_view word) { NoteNumber(tooSmall, word); }
  // Numbers given for a flag that are neither 0 nor 1 (LenientFlag).
  NotedNumbers notFlags;
  // The record a word of the file stands in, as the report names it: the
  // leading words of its line before the first that is a number, at most
  // four (for example "Node N4" or "GUI_ElementLoad FEF DL E5").
  std::string RecordOf(std::string_view word) const;
  // The same for line `line`, up to the word that begins at or holds `at`
  // (none: the leading words alone). The words up to the record's name
  // (NameWordOf) are its record whatever their first character: a node
  // named 23 is "Node 23", as a node named N23 is "Node N23".
  std::string RecordOfLine(int line, const char* at) const;
  // The word of line `line` that names its record (1 for "Node N4", 2 for
  // "Element BeamColumn E5"); -1 where the reader does not say.
  virtual int NameWordOf(int line) const;
  // The noted words as the report gives them: their count, then the first
  // ones, each with its record, one a line; empty when there are none.
  ListedText NumberWordReport();
  // The numbers noted as too large, told the same way: their count, then
  // the first ones with their records.
  ListedText TooLargeReport();
  // The same for the numbers too small to keep.
  ListedText TooSmallReport();
  // The numbers given for flags that are neither 0 nor 1.
  ListedText NotFlagsReport();
  // The report of one list of numbers that could not be kept, headed by
  // their count and `what` ("too large to keep").
  ListedText NotedNumbersReport(NotedNumbers& noted, const char* what);
  // The report of one such list: `heading` (with its count), then the
  // first kNotedNumberWords words of `places` (sorted and unique, so in
  // file order), each with its record, then those kept as texts.
  ListedText NamedWordsReport(const std::string& heading, const std::vector<NumberWordPlace>& places,
                              const std::vector<std::string>& elsewhere);
  // Marks the noted words as one loss, told as NumberWordReport gives them,
  // and the numbers too large to keep as another (TooLargeReport).
  void MarkNumberWordLoss();

  // The model lost something while reading: a line that was skipped, a
  // definition whose tag cannot be written back, or a record the model does
  // not keep. `kind` names it in the message after reading.
  void MarkLoss(const std::string& kind);
  void MarkLoss(const char* kind) { MarkLoss(std::string(kind)); }
  // The same for a kind whose text names a list that the box cuts: the
  // box names it as `kind.Shown()`, and its details give the whole list.
  void MarkLoss(const ListedText& kind);
  // A lost kind as the report gives it: with its whole list where the box
  // cuts one.
  ListedText LostKind(const std::string& kind) const;
  // Marks the sections whose properties are not all finite numbers (see
  // SectionFlyweight::HasFiniteProperties) as one loss that names them.
  void NameSectionsWithoutFiniteProperties();
  // Marks a definition tag that cannot be written back as a loss.
  void CheckWritable(const std::string& tag, const std::string& kind);
  // Marks a text the model writes as one word (a name, an axis) as a loss
  // when a reader would not take it back as that word: it is empty, holds a
  // blank, tab or comma, or opens with "<".
  void CheckOneWord(const std::string& text, const std::string& kind);

  // Echo log helpers. A block starts with three empty lines (unless
  // `leadingBlank` is false), a line of 40 "=", "[number]name()" and a line
  // of 40 "-".
  void EchoBlockHeader(int number, const std::string& name, bool leadingBlank = true);
  void EchoBlockEnd();
  // Writes a number to the echo log as the stream's default format does (six
  // significant digits), without the stream's formatting machinery.
  void EchoNumber(double value);
  // The echo log, while a reader writes one (see ReadVORTAN::Read);
  // otherwise a stream that drops what it is given.
  std::ostream echo{nullptr};

  NodeDB* nodeDB;
  ElementDB* elementDB;
  GridDB* gridDB;
  SectionFlyweightFactory* sectionFactory;
  MaterialFlyweightFactory* materialFactory;
  LoadCaseFactory* loadCaseFactory;
  REZFactory* rezFactory;
  InteractionSurfaceDB* surfaceDB;
  ForceGpDB* forceGpDB;
  EnergyGpDB* energyGpDB;
  UnitControlCenter* unitCenter;
  ConstraintDB* constraintDB;
  VelocityDepPropertiesFactory* damperPropertiesFactory;
  JointElementPropertiesFactory* jointPropertiesFactory;
  PanelElementPropertiesFactory* panelPropertiesFactory;

  SessionState session;
  // The line a step is working on.
  int currentLine = 0;

  std::string fileText;
  // Every word of the command lines in order, as its place in its line and
  // its length (a line has fewer than 2^16 characters), where each line
  // starts in the file text, and where each line's words start in the word
  // list (one entry more than there are lines). Places are 32-bit: files of
  // 4 GB and more are not read.
  struct WordSpan {
    std::uint16_t offset;
    std::uint16_t length;
  };
  std::vector<WordSpan> words;
  std::vector<std::uint32_t> lineBegins;
  // The upper-cased first word of each line, and the upper-cased second word
  // of "ELEMENT" and "GUI_ELEMENT" lines, as numbers into keyNames; taken
  // while the line is read, so that indexing does not visit the text again.
  std::uint32_t KeyId(std::string_view word);
  std::vector<std::string> keyNames;
  // Whether each key is "ELEMENT" or "GUI_ELEMENT".
  std::vector<bool> elementKeys;
  std::unordered_map<std::string, std::uint32_t> keyIds;
  // The last few words KeyId was given (views into the file text) and their
  // keys.
  struct RecentKey {
    std::string_view word;
    std::uint32_t key = 0;
  };
  std::array<RecentKey, 4> recentKeys{};
  std::size_t nextRecentKey = 0;
  std::vector<std::uint32_t> lineKeys;
  std::vector<std::uint32_t> lineSecondKeys;
  std::vector<std::uint32_t> lineStarts{0};
  std::map<std::string, std::vector<int>> keywordIndex;
  std::map<std::string, std::vector<int>> elementIndex;
  std::map<std::string, std::vector<int>> guiElementIndex;
  std::vector<int> elementNumbers;
  mutable bool foundRecordLines = false;

 private:
  // Reports the step that failed and marks the read incomplete.
  void StepFailed(const std::string& name);

  static bool HasNear(const std::set<double>& set, double v);
  static void AddNear(std::set<double>& set, double v);
  // `v` as a grid line can keep it: 0, and `word` noted as too large,
  // beyond a float's range.
  double KeptGridValue(double v, std::string_view word);

  std::set<double> xSet;
  std::set<double> ySet;
  std::set<double> zSet;
  int stepCounter = 0;
};
