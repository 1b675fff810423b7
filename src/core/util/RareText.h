#pragma once

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

// A text that few of the many objects holding one ever set, such as the
// stiffness-material name of a damper among the line elements: an empty text
// takes only a null pointer's room, a set one lives in its own allocation
// (unlike InternedText it is never kept after its holder lets it go, so a
// text that is different in every holder costs nothing once dropped). It
// reads as a const std::string& and takes plain texts on assignment; a copy
// holds its own copy of the text.
class RareText {
 public:
  RareText() = default;
  RareText(const std::string& text) { Set(text); }  // NOLINT: implicit on purpose
  RareText(const char* text) { Set(std::string(text)); }  // NOLINT
  RareText(const RareText& other) { Set(other.str()); }
  RareText& operator=(const RareText& other) {
    if (this != &other) Set(other.str());
    return *this;
  }
  RareText(RareText&&) noexcept = default;
  RareText& operator=(RareText&&) noexcept = default;
  RareText& operator=(const std::string& text) {
    Set(text);
    return *this;
  }
  RareText& operator=(std::string&& text) {
    Set(std::move(text));
    return *this;
  }
  RareText& operator=(const char* text) { return *this = std::string(text); }

  const std::string& str() const { return text_ ? *text_ : Empty(); }
  operator const std::string&() const { return str(); }  // NOLINT
  bool empty() const { return !text_; }
  std::size_t size() const { return str().size(); }
  const char* c_str() const { return str().c_str(); }

  friend bool operator==(const RareText& a, const RareText& b) { return a.str() == b.str(); }
  friend bool operator==(const RareText& a, const std::string& b) { return a.str() == b; }
  friend bool operator==(const RareText& a, const char* b) { return a.str() == b; }
  friend std::ostream& operator<<(std::ostream& os, const RareText& t) { return os << t.str(); }

 private:
  static const std::string& Empty() {
    static const std::string empty;
    return empty;
  }
  // An empty text drops the allocation; a set one reuses it when there is
  // one.
  template <class Text>
  void Set(Text&& text) {
    if (text.empty())
      text_.reset();
    else if (text_)
      *text_ = std::forward<Text>(text);
    else
      text_ = std::make_unique<std::string>(std::forward<Text>(text));
  }

  std::unique_ptr<std::string> text_;
};
