#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "util/InternedText.h"

// The text a line element keeps for the element-load case name read from its
// record. It reads like a std::string; every assignment is counted, so that
// the element store can tell when its index of these texts must be built
// again, whoever changed which element. Few distinct names are spread over
// many elements, so the text is interned: a tag takes a pointer's room.
class SourceTag {
 public:
  SourceTag() = default;
  SourceTag(const std::string& text) : text_(text) {}  // NOLINT: reads like a string
  SourceTag(const char* text) : text_(text) {}         // NOLINT
  SourceTag(const SourceTag& other) : text_(other.text_) {}
  SourceTag& operator=(const SourceTag& other) {
    text_ = other.text_;
    ++changes;
    return *this;
  }
  SourceTag& operator=(const std::string& text) {
    text_ = text;
    ++changes;
    return *this;
  }
  SourceTag& operator=(const char* text) {
    text_ = text;
    ++changes;
    return *this;
  }

  operator const std::string&() const { return text_.str(); }  // NOLINT
  const std::string& str() const { return text_.str(); }
  const char* c_str() const { return text_.c_str(); }
  bool empty() const { return text_.empty(); }
  std::size_t size() const { return text_.size(); }

  friend bool operator==(const SourceTag& a, const SourceTag& b) { return a.text_ == b.text_; }
  friend bool operator==(const SourceTag& a, const std::string& b) { return a.text_ == b; }
  friend bool operator==(const SourceTag& a, const char* b) { return a.text_ == b; }
  friend std::ostream& operator<<(std::ostream& os, const SourceTag& t) { return os << t.text_; }

  // Number of assignments to any source tag since the program started.
  static inline std::uint64_t changes = 0;

 private:
  InternedText text_;
};
