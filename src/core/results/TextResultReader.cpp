#include "results/TextResultReader.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>

#include "results/ResultFileNames.h"
#include "util/UserPort.h"

namespace {

constexpr std::size_t kLineBuffer = 2000;
constexpr std::size_t kMostWords = 500;
constexpr std::size_t kReadBuffer = 1 << 16;

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }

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

int TextResultReader::NextChar() {
  if (bufferPos == bufferEnd) {
    if (!file) return EOF;
    bufferEnd = std::fread(buffer.data(), 1, buffer.size(), file);
    bufferPos = 0;
    if (bufferEnd == 0) return EOF;
  }
  return static_cast<unsigned char>(buffer[bufferPos++]);
}

bool TextResultReader::ReadLine(std::string& line) {
  line.clear();
  int c = NextChar();
  if (c == EOF) return false;
  for (; c != EOF; c = NextChar()) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
    line.push_back(static_cast<char>(c));
    if (line.size() == kLineBuffer) {
      if (line.compare(0, 4, "STOP") == 0) {
        line = "STOP";
        return true;
      }
      line.resize(kLineBuffer - 1);
      while ((c = NextChar()) != EOF && c != '\n') {
      }
      return true;
    }
  }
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
    if (i == start) continue;
    if (count < words.size()) {
      words[count].assign(line, start, i - start);
    } else {
      words.emplace_back(line, start, i - start);
    }
    ++count;
  }
  words.resize(count);
}

void TextResultReader::ReportIncomplete() {
  usable = false;
  UserPort::Current().Notify(IsIncompleteMessage(fileName));
}

void TextResultReader::CloseFile() {
  if (file) std::fclose(file);
  file = nullptr;
}
