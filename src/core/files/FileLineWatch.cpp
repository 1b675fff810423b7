/*
 * Buffers written text, forwards it unchanged to the target buffer and splits the same characters
 * into lines to judge their length. A full buffer, a sync and Finish all go through Pass, which
 * hands the block to Watch before sending it on. A line may span several blocks, so its kept start
 * and full length carry over between calls until EndLine judges and clears them. Finish has to be
 * called last, since the destructor forwards nothing.
 */
#include "files/FileLineWatch.h"

#include <cstring>
#include <string_view>

#include "files/AbsReader.h"
#include "util/FileLineLimits.h"

namespace {

constexpr std::size_t kHeld = 1 << 16;
// A line keeps this many characters for the word count and the note; a
// longer line is too long whatever its words.
constexpr std::size_t kKept = kFileLineCharacters + 1;

}  // namespace

FileLineWatch::FileLineWatch(std::streambuf* target) : target(target), held(kHeld) {
  setp(held.data(), held.data() + held.size());
  line.reserve(kKept);
}

FileLineWatch::~FileLineWatch() = default;

bool FileLineWatch::Finish() {
  const bool passed = Pass() && target->pubsync() == 0;
  // Only after Pass has watched the held characters does a nonzero length mean a last line without
  // its newline.
  if (lineLength > 0) EndLine();
  return passed;
}

FileLineWatch::int_type FileLineWatch::overflow(int_type c) {
  if (!Pass()) return traits_type::eof();
  // An eof argument asks only for a flush, so success must be some value other than eof.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int FileLineWatch::sync() { return Pass() && target->pubsync() == 0 ? 0 : -1; }

bool FileLineWatch::Pass() {
  const std::size_t size = static_cast<std::size_t>(pptr() - pbase());
  Watch(pbase(), size);
  setp(held.data(), held.data() + held.size());
  return static_cast<std::size_t>(target->sputn(held.data(), static_cast<std::streamsize>(size))) == size;
}

void FileLineWatch::Watch(const char* text, std::size_t size) {
  while (size > 0) {
    const char* end = static_cast<const char*>(std::memchr(text, '\n', size));
    const std::size_t part = end ? static_cast<std::size_t>(end - text) : size;
    // The kept text stops one character past the limit, while lineLength goes on counting the
    // whole line.
    if (line.size() < kKept) line.append(text, std::min(part, kKept - line.size()));
    lineLength += part;
    if (!end) return;
    EndLine();
    text += part + 1;
    size -= part + 1;
  }
}

void FileLineWatch::EndLine() {
  // Lines count from 0, so numbers 0 and 1 are skipped.
  const bool command = lineNumber++ >= 2;
  bool tooLong = command && lineLength > kFileLineCharacters;
  std::vector<std::string_view> words;
  // Fewer than 1001 characters cannot hold 501 words.
  if (command && !tooLong && lineLength > 2 * kFileLineWords) AbsReader::TokenizeInto(line, words, &tooLong);
  if (tooLong) {
    // A line too long by characters was never split, so its start is split here for the name.
    if (words.empty()) AbsReader::TokenizeInto(std::string_view(line).substr(0, 200), words);
    std::string name;
    for (std::size_t w = 0; w < words.size() && w < 3; ++w) name += (w ? " " : "") + std::string(words[w]);
    named.push_back(name);
  }
  line.clear();
  lineLength = 0;
}
