#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "util/FileLineLimits.h"

// Writes a record that lists names after a head ("GUI_Output  NodeAbs",
// "GUI_ForceGp  ") on as many lines as a reader takes whole: each line
// holds at most kFileLineCharacters characters and kFileLineWords words,
// begins with the head and carries as many items as fit. An item is one or
// more words (a node pair stays on one line).
//
// The words are written with two blanks between them. A record that has a
// narrow form (one blank between words, its own head) takes it where that
// keeps it on one line and two blanks would not, as files saved before
// hold it; a record too long for one line even so is cut into lines of two
// blanks.
class ListLines {
 public:
  // `head` is written at the start of each line and holds `headWords`
  // words; `trailing` writes the two blanks after each word instead of
  // before it. `narrowHead` is the head of the narrow form, whose words each
  // follow one blank; none for a record without a narrow form.
  ListLines(std::string head, std::size_t headWords, bool trailing,
            std::optional<std::string> narrowHead = std::nullopt)
      : head(std::move(head)), narrowHead(std::move(narrowHead)), headWords(headWords), trailing(trailing) {}

  void Add(std::vector<std::string_view> words) {
    for (std::string_view word : words) {
      wideSize += word.size() + 2;
      narrowSize += word.size() + 1;
    }
    wordCount += words.size();
    items.push_back(std::move(words));
  }
  void Add(std::string_view word) { Add(std::vector<std::string_view>{word}); }

  // Writes the lines, each ended by a line end; the head alone when there
  // is no item.
  void Write(std::ostream& os) const {
    const bool oneLineOfWords = headWords + wordCount <= kFileLineWords;
    const bool narrow = narrowHead && oneLineOfWords && head.size() + wideSize > kFileLineCharacters &&
                        narrowHead->size() + narrowSize <= kFileLineCharacters;
    if (narrow) {
      os << *narrowHead;
      for (const auto& item : items)
        for (std::string_view word : item) os << ' ' << word;
      os << '\n';
      return;
    }
    std::string line = head;
    std::size_t lineWords = headWords;
    bool holdsItem = false;
    for (const auto& item : items) {
      std::size_t size = 0;
      for (std::string_view word : item) size += word.size() + 2;
      if (holdsItem && (line.size() + size > kFileLineCharacters || lineWords + item.size() > kFileLineWords)) {
        os << line << '\n';
        line = head;
        lineWords = headWords;
      }
      for (std::string_view word : item) {
        if (!trailing) line += "  ";
        line += word;
        if (trailing) line += "  ";
      }
      lineWords += item.size();
      holdsItem = true;
    }
    os << line << '\n';
  }

 private:
  std::string head;
  std::optional<std::string> narrowHead;
  std::size_t headWords;
  bool trailing;
  std::size_t wideSize = 0;
  std::size_t narrowSize = 0;
  std::size_t wordCount = 0;
  std::vector<std::vector<std::string_view>> items;
};
