#include "editing/UnsavedChanges.h"

#include <ostream>
#include <streambuf>

#include "files/ProjectWriter.h"
#include "properties/AnalysisFactory.h"

namespace {

// A stream buffer that keeps only the 64-bit FNV-1a hash of what is written
// through it, so a big model is digested without holding its text.
class DigestBuffer final : public std::streambuf {
 public:
  std::uint64_t hash = 14695981039346656037ull;

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) Add(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    for (std::streamsize i = 0; i < n; ++i) Add(s[i]);
    return n;
  }

 private:
  void Add(char c) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
};

}  // namespace

std::uint64_t UnsavedChanges::ModelDigest() {
  DigestBuffer buffer;
  std::ostream os(&buffer);
  // The analyses resolve their record files against the project path: the
  // digest is taken against the path they already hold, which it keeps.
  const std::string path = AnalysisFactory::Instance()->projectPath;
  ProjectWriter::Write(os, ProjectWriter::Mode::kFull, path, {});
  return buffer.hash;
}

void UnsavedChanges::MarkSaved() {
  savedDigest_ = ModelDigest();
  state_ = State::kSaved;
}

void UnsavedChanges::MarkNeverSaved() { state_ = State::kNeverSaved; }

void UnsavedChanges::Forget() { state_ = State::kNoModel; }

bool UnsavedChanges::Changed() const {
  switch (state_) {
    case State::kNoModel:
      return false;
    case State::kNeverSaved:
      return true;
    case State::kSaved:
      return ModelDigest() != savedDigest_;
  }
  return false;
}
