#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "util/DecimalNumber.h"
#include "util/ShortText.h"

// The number of a word of a text result: the longest leading number the C
// library's text-to-double conversion finds in the "C" locale (0 when the
// word begins with none), whatever the program's locale, in single
// precision.
float TextNumber(const std::string& word);

// What the energy and force-group readers share: the solver's text result
// read as rows of words. A line is the characters up to the next newline (a
// carriage return before it is dropped) and holds at most 1999 characters;
// its words are the runs of characters other than blank, tab and comma, at
// most 500 of them. A row is kept when its first word begins with a letter
// or a digit; other lines are skipped and do not count. Each kept row is
// taken into the columns as it is read.
//
// A data word that is not a plain decimal number ("abc", "3.5O", "nan",
// "0x1.8p2"), or whose number is beyond a float, is read all the same and
// named, with its line and column, in the reader's message: the first ten
// and the count.
class TextResultReader {
 public:
  virtual ~TextResultReader();
  TextResultReader(const TextResultReader&) = delete;
  TextResultReader& operator=(const TextResultReader&) = delete;

  // True when the file was opened and held every row the reader wanted.
  bool IsUsable() const { return usable; }
  const std::string& FileName() const { return fileName; }

 protected:
  // Opens the file at `path` (messages name it `name`, `path` when empty);
  // "Cannot open file sample " when it does not open.
  TextResultReader(const std::string& path, const std::string& name, std::uint32_t rowCount);

  // The next line into `line`: ends at a newline (not stored) or at the end
  // of the file. A line without a newline in its first 2000 characters
  // keeps 1999 of them and the rest up to the newline is skipped, unless it
  // begins with "STOP": then it is "STOP" and what follows the first 2000
  // characters is the next line. False at the end of the file.
  bool ReadLine(std::string& line);
  // The words of `line` into `words`.
  static void SplitLine(const std::string& line, std::vector<std::string>& words);
  // Reads lines until `wanted` rows are kept or the file ends, handing each
  // kept row to `keep` (its index among the kept rows, its words) as it
  // comes, so that no row outlives its line; `keep` gives false to stop.
  // True when all were kept and taken.
  template <class Keep>
  bool ReadRows(std::uint64_t wanted, Keep keep) {
    std::string line;
    std::vector<std::string> words;
    std::uint64_t kept = 0;
    while (kept < wanted && ReadLine(line)) {
      SplitLine(line, words);
      if (words.empty() || !BeginsRow(words.front().front())) continue;
      if (!keep(kept, words)) return false;
      ++kept;
    }
    return kept == wanted;
  }
  // True when a word beginning with `c` begins a kept row: a letter or a
  // digit.
  static bool BeginsRow(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
  }
  // The number of `word`, column `column` (from 1) of the line just read,
  // as TextNumber gives it; a word that is not a plain finite number is
  // noted for the message.
  float Number(const std::string& word, std::size_t column) {
    const float value = TextNumber(word);
    if (!IsDecimalNumber(word) || !std::isfinite(value)) [[unlikely]]
      NoteNumberWord(word, column, value);
    return value;
  }
  // Marks the reader not usable and tells the user "<name>  is incomplete!",
  // followed by the noted words.
  void ReportIncomplete();
  // Tells the user of the noted words, when there are any: "<name>  holds
  // N words that are not numbers:" and the first ones.
  void ReportNumberWords();
  // Lets go of the file once the columns are built.
  void CloseFile();

  std::string filePath;
  std::string fileName;
  // R, the data rows wanted.
  std::uint32_t rowCount;
  bool usable = false;

 private:
  // Makes sure the buffer holds unread characters; false at the end of the
  // file.
  bool FillBuffer();
  void NoteNumberWord(const std::string& word, std::size_t column, float value);
  // The noted words, their count first; empty when there are none.
  ListedText NumberWordLines() const;

  // Words a box names; words kept for its details (a result file of
  // millions of values may hold millions of such words: past these, the
  // details count them).
  static constexpr std::size_t kNamedWords = 10;
  static constexpr std::size_t kKeptWords = 100000;
  // The line ReadLine gave last, from 1.
  std::uint64_t lineNumber = 0;
  std::vector<std::string> namedWords;
  std::size_t numberWordCount = 0;

  std::FILE* file = nullptr;
  std::vector<char> buffer;
  std::size_t bufferPos = 0;
  std::size_t bufferEnd = 0;
};
