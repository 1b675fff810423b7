/*
 * Reads a text result in three layers: a buffer filled from the file, lines cut from the buffer,
 * and words cut from lines. Derived readers draw rows through these and convert words to numbers,
 * while words that are not plain numbers are collected on the way. The collected words go into the
 * report made at the end. The line counter ties each of them to its place in the file, so a word
 * must be noted before the next line is read.
 */
#include "results/TextResultReader.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>

#include "results/ResultFileNames.h"
#include "util/NumberText.h"
#include "util/UserPort.h"

namespace {

constexpr std::size_t kLineBuffer = 2000;
constexpr std::size_t kMostWords = 500;
constexpr std::size_t kReadBuffer = 1 << 16;

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

// Made once at first use and kept for the life of the program, so converting a number does not
// create a locale each time.
locale_t ClassicNumbers() {
  static const locale_t classic = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
  return classic;
}

}  // namespace

float TextNumber(const std::string& word) {
  return static_cast<float>(strtod_l(word.c_str(), nullptr, ClassicNumbers()));
}

TextResultReader::TextResultReader(const std::string& path, const std::string& name,
                                   std::uint32_t rowCount)
    : filePath(path), fileName(name.empty() ? path : name), rowCount(rowCount) {
  // Opened as binary, so carriage returns are left for ReadLine to drop.
  file = std::fopen(path.c_str(), "rb");
  if (!file) {
    UserPort::Current().Notify("Cannot open file sample ");
    return;
  }
  buffer.resize(kReadBuffer);
  usable = true;
}

TextResultReader::~TextResultReader() {
  if (file) std::fclose(file);
}

bool TextResultReader::FillBuffer() {
  // Refills only when every character is used up, so unread text is never overwritten.
  if (bufferPos < bufferEnd) return true;
  if (!file) return false;
  bufferEnd = std::fread(buffer.data(), 1, buffer.size(), file);
  bufferPos = 0;
  return bufferEnd > 0;
}

bool TextResultReader::ReadLine(std::string& line) {
  line.clear();
  // Tells the end of the file from an empty line, and keeps the line number from counting a line
  // that is not there.
  if (!FillBuffer()) return false;
  ++lineNumber;
  // Takes the characters up to the newline, at most a full buffer of them.
  while (FillBuffer()) {
    const char* start = buffer.data() + bufferPos;
    // At least 1 here, since a full line leaves the loop below.
    const std::size_t room = kLineBuffer - line.size();
    const std::size_t span = std::min(bufferEnd - bufferPos, room);
    // The newline must be among the first 2000 characters: a line of 1999 is kept whole, one of
    // 2000 loses its last character.
    const auto* newline = static_cast<const char*>(std::memchr(start, '\n', span));
    if (newline) {
      line.append(start, static_cast<std::size_t>(newline - start));
      bufferPos += static_cast<std::size_t>(newline - start) + 1;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
    line.append(start, span);
    bufferPos += span;
    if (line.size() < kLineBuffer) continue;
    // No newline in the first 2000 characters.
    if (line.compare(0, 4, "STOP") == 0) {
      line = "STOP";
      return true;
    }
    line.resize(kLineBuffer - 1);
    while (FillBuffer()) {
      const char* rest = buffer.data() + bufferPos;
      const auto* end = static_cast<const char*>(std::memchr(rest, '\n', bufferEnd - bufferPos));
      if (end) {
        bufferPos += static_cast<std::size_t>(end - rest) + 1;
        break;
      }
      bufferPos = bufferEnd;
    }
    return true;
  }
  // The last line of the file has no newline.
  return true;
}

void TextResultReader::SplitLine(const std::string& line, std::vector<std::string>& words) {
  // The strings of `words` are reused from line to line.
  std::size_t count = 0;
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (i < n && count < kMostWords) {
    while (i < n && IsSeparator(line[i])) ++i;
    const std::size_t start = i;
    while (i < n && !IsSeparator(line[i])) ++i;
    // Only separators were left at the end of the line, so there is no word to store.
    if (i == start) continue;
    if (count < words.size()) {
      words[count].assign(line, start, i - start);
    } else {
      words.emplace_back(line, start, i - start);
    }
    ++count;
  }
  // Drops words left from a longer line: after one of 7 words, a line of 3 leaves 3.
  words.resize(count);
}

void TextResultReader::NoteNumberWord(const std::string& word, std::size_t column, float value) {
  // Counts on past the kept words, so the message still gives the full number.
  if (numberWordCount++ >= kKeptWords) return;
  // A word is shown whole unless it is long.
  constexpr std::size_t kShown = 40;
  std::string named = "line " + std::to_string(lineNumber) + ", column " + std::to_string(column) + ": \"" +
                      word.substr(0, kShown) + (word.size() > kShown ? "...\"" : "\"");
  named += " (read as " + StreamNumber(value) + ")";
  namedWords.push_back(std::move(named));
}

ListedText TextResultReader::NumberWordLines() const {
  if (numberWordCount == 0) return {};
  ListedText lines(std::to_string(numberWordCount) +
                   (numberWordCount == 1 ? " word that is not a number:" : " words that are not numbers:"));
  return lines.AddNames(namedWords, kNamedWords, kLineList, numberWordCount);
}

void TextResultReader::ReportIncomplete() {
  usable = false;
  ListedText text(IsIncompleteMessage(fileName));
  if (const ListedText words = NumberWordLines(); !words.Empty()) {
    text += "\n";
    text += words;
  }
  text.Notify();
}

void TextResultReader::ReportNumberWords() {
  if (numberWordCount == 0) return;
  ListedText text(fileName + "  holds ");
  text += NumberWordLines();
  text.Notify();
}

void TextResultReader::CloseFile() {
  if (file) std::fclose(file);
  // Cleared so that the destructor does not close the file a second time.
  file = nullptr;
}
