#include "editing/UnsavedChanges.h"

#include <cstring>
#include <ostream>
#include <streambuf>

#include "files/ProjectWriter.h"
#include "properties/AnalysisFactory.h"

namespace {

// A stream buffer that keeps only a 64-bit hash of what is written through
// it, so a big model is digested without holding its text. The text is
// gathered in blocks and hashed eight bytes at a time in four independent
// lanes (the rounds of xxHash64), so that the hash keeps up with the
// writer; it depends only on the bytes written, never on how the writes
// were split.
class DigestBuffer final : public std::streambuf {
 public:
  DigestBuffer() { setp(block_, block_ + kBlock); }

  // The hash of everything written so far.
  std::uint64_t Hash() {
    HashWhole(pbase(), pptr() - pbase());
    setp(block_, block_ + kBlock);
    std::uint64_t h = Rotl(lanes_[0], 1) + Rotl(lanes_[1], 7) + Rotl(lanes_[2], 12) + Rotl(lanes_[3], 18);
    for (std::uint64_t lane : lanes_) h = (h ^ Round(0, lane)) * kPrime1 + kPrime4;
    h += length_;
    for (std::size_t i = 0; i < tailSize_; ++i) h = Rotl(h ^ (tail_[i] * kPrime5), 11) * kPrime1;
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    h *= kPrime3;
    h ^= h >> 32;
    return h;
  }

 protected:
  int_type overflow(int_type c) override {
    HashWhole(pbase(), pptr() - pbase());
    setp(block_, block_ + kBlock);
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }

 private:
  static constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull, kPrime2 = 0xC2B2AE3D27D4EB4Full,
                                 kPrime3 = 0x165667B19E3779F9ull, kPrime4 = 0x85EBCA77C2B2AE63ull,
                                 kPrime5 = 0x27D4EB2F165667C5ull;
  // A multiple of the 32 bytes one turn of the four lanes takes.
  static constexpr std::ptrdiff_t kBlock = 1 << 14;

  static std::uint64_t Rotl(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }
  static std::uint64_t Round(std::uint64_t lane, std::uint64_t word) {
    return Rotl(lane + word * kPrime2, 31) * kPrime1;
  }

  // Hashes `size` bytes from `data`: whole 32-byte stripes go through the
  // lanes; the last few bytes of the text wait in the tail, which only
  // ever holds bytes that did not fill a stripe.
  void HashWhole(const char* data, std::ptrdiff_t size) {
    length_ += static_cast<std::uint64_t>(size);
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    std::size_t n = static_cast<std::size_t>(size);
    // Stripes that began in an earlier call are finished first.
    while (tailSize_ > 0 && n > 0) {
      tail_[tailSize_++] = *bytes++;
      --n;
      if (tailSize_ == sizeof tail_) {
        Stripe(tail_);
        tailSize_ = 0;
      }
    }
    for (; n >= sizeof tail_; n -= sizeof tail_, bytes += sizeof tail_) Stripe(bytes);
    std::memcpy(tail_ + tailSize_, bytes, n);
    tailSize_ += n;
  }
  void Stripe(const unsigned char* p) {
    for (int lane = 0; lane < 4; ++lane) {
      std::uint64_t word;
      std::memcpy(&word, p + 8 * lane, 8);
      lanes_[lane] = Round(lanes_[lane], word);
    }
  }

  char block_[kBlock];
  std::uint64_t lanes_[4] = {kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1};
  unsigned char tail_[32];
  std::size_t tailSize_ = 0;
  std::uint64_t length_ = 0;
};

}  // namespace

std::uint64_t UnsavedChanges::ModelDigest() {
  DigestBuffer buffer;
  std::ostream os(&buffer);
  // The analyses resolve their record files against the project path: the
  // digest is taken against the path they already hold, which it keeps.
  const std::string path = AnalysisFactory::Instance()->projectPath;
  ProjectWriter::Write(os, ProjectWriter::Mode::kFull, path, {});
  os.flush();
  return buffer.Hash();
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
