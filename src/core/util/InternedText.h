#pragma once

#include <ostream>
#include <string>
#include <string_view>

// A short text that many objects share, such as the load case, kind and
// direction words of element loads: each distinct text is kept once for the
// life of the program and an InternedText is a pointer to it. Copying is a
// pointer copy and two InternedTexts are equal exactly when they point at the
// same text, so comparing them never looks at the characters. It reads as a
// const std::string& wherever one is wanted and takes plain texts on
// assignment.
class InternedText {
 public:
  InternedText() : text_(&Empty()) {}
  InternedText(const std::string& text) : text_(&Intern(text)) {}  // NOLINT: implicit on purpose
  InternedText(std::string_view text) : text_(&Intern(text)) {}    // NOLINT
  InternedText(const char* text) : text_(&Intern(std::string_view(text))) {}  // NOLINT

  InternedText& operator=(const std::string& text) { return *this = InternedText(text); }
  InternedText& operator=(std::string_view text) { return *this = InternedText(text); }
  InternedText& operator=(const char* text) { return *this = InternedText(text); }
  InternedText(const InternedText&) = default;
  InternedText& operator=(const InternedText&) = default;

  const std::string& str() const { return *text_; }
  operator const std::string&() const { return *text_; }  // NOLINT
  bool empty() const { return text_->empty(); }
  std::size_t size() const { return text_->size(); }
  const char* c_str() const { return text_->c_str(); }

  friend bool operator==(const InternedText& a, const InternedText& b) { return a.text_ == b.text_; }
  friend bool operator==(const InternedText& a, const std::string& b) { return *a.text_ == b; }
  friend bool operator==(const InternedText& a, std::string_view b) { return *a.text_ == b; }
  friend bool operator==(const InternedText& a, const char* b) { return *a.text_ == b; }
  friend std::ostream& operator<<(std::ostream& os, const InternedText& t) { return os << *t.text_; }

 private:
  static const std::string& Empty();
  // The one kept copy of `text`, made on first sight.
  static const std::string& Intern(std::string_view text);

  const std::string* text_;
};
