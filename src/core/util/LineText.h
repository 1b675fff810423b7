#pragma once

#include <charconv>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

#include "util/NumberText.h"

// A record's text gathered before it goes to a stream in one write: the
// writers put a long line together from many short pieces, and each piece
// written to the stream itself costs a stream guard and a locale check.
// Takes words, characters, FileNumber and FileInteger, giving the same text
// as the stream would; any other type is refused at compile time (a bool or an
// integer would turn into a character here, not into digits).
class LineText {
 public:
  LineText& operator<<(std::string_view text) {
    text_.append(text);
    return *this;
  }
  LineText& operator<<(const std::string& text) {
    text_.append(text);
    return *this;
  }
  LineText& operator<<(const char* text) {
    text_.append(text);
    return *this;
  }
  LineText& operator<<(char c) {
    text_.push_back(c);
    return *this;
  }
  LineText& operator<<(FileNumber number) {
    char buffer[32];
    text_.append(buffer, StreamNumberChars(number.value, buffer));
    return *this;
  }
  LineText& operator<<(FileInteger number) {
    char buffer[24];
    text_.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, number.value).ptr);
    return *this;
  }
  template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, char>)
  LineText& operator<<(T) = delete;

  // Writes the gathered text to `os` and starts again empty (keeping the
  // room it has).
  void WriteTo(std::ostream& os) {
    os.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    text_.clear();
  }
  void Clear() { text_.clear(); }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};
