#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

#include "util/NumberText.h"

// A record's text gathered before it goes to a stream in one write: the
// writers put a long line together from many short pieces, and each piece
// written to the stream itself costs a stream guard and a locale check.
// Takes words, characters, FileNumber and FileInteger, giving the same text
// as the stream would; any other type is refused at compile time (a bool or
// an integer would turn into a character here, not into digits).
class LineText {
 public:
  LineText& operator<<(std::string_view text) {
    Append(text.data(), text.size());
    return *this;
  }
  LineText& operator<<(const std::string& text) {
    Append(text.data(), text.size());
    return *this;
  }
  LineText& operator<<(const char* text) { return *this << std::string_view(text); }
  LineText& operator<<(char c) {
    Room(1);
    text_[size_++] = c;
    return *this;
  }
  LineText& operator<<(FileNumber number) {
    Room(kNumberRoom);
    // Zero, the most common value of the records (end forces), is written
    // here without a call.
    if (number.value == 0 && !std::signbit(number.value)) {
      text_[size_++] = '0';
      return *this;
    }
    char* at = text_.data() + size_;
    size_ += static_cast<std::size_t>(WriteStreamNumber(number.value, at) - at);
    return *this;
  }
  LineText& operator<<(FileInteger number) {
    Room(24);
    char* at = text_.data() + size_;
    size_ += static_cast<std::size_t>(std::to_chars(at, at + 24, number.value).ptr - at);
    return *this;
  }
  template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, char>)
  LineText& operator<<(T) = delete;

  // Writes the gathered text to `os` and starts again empty (keeping the
  // room it has).
  void WriteTo(std::ostream& os) {
    os.write(text_.data(), static_cast<std::streamsize>(size_));
    size_ = 0;
  }
  void Clear() { size_ = 0; }
  std::string_view Text() const { return std::string_view(text_.data(), size_); }

 private:
  static constexpr std::size_t kNumberRoom = 32;

  // Makes room for `count` more characters after the text. The string is
  // kept at its full room and the text's length counted apart, so that an
  // append is a plain copy.
  void Room(std::size_t count) {
    if (text_.size() - size_ < count) text_.resize(std::max<std::size_t>(2 * text_.size(), size_ + count + 256));
  }
  void Append(const char* data, std::size_t count) {
    Room(count);
    std::memcpy(text_.data() + size_, data, count);
    size_ += count;
  }

  std::string text_;
  std::size_t size_ = 0;
};
