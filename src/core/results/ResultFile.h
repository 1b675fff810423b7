#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

// A result file open for reading by position. Every read names its 64-bit
// byte offset and either gets all the bytes it asked for or fails, so a file
// that a new solver run truncated meanwhile is noticed rather than read as
// garbage. The file is read with plain positioned reads, never mapped into
// memory: a mapped file that shrinks under the program would end it.
class ResultFile {
 public:
  ResultFile() = default;
  ~ResultFile() { Close(); }
  ResultFile(const ResultFile&) = delete;
  ResultFile& operator=(const ResultFile&) = delete;

  // Opens `path` (closing what was open); false when it cannot be opened.
  bool Open(const std::string& path);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  // The file's size in bytes, -1 when it cannot be told.
  std::int64_t Size() const;
  // Reads `count` bytes at `offset` into `out`; false unless all of them
  // were read (a negative offset fails too).
  bool ReadAt(std::int64_t offset, void* out, std::size_t count) const;

  // The size of the file at `path`, -1 when it cannot be told.
  static std::int64_t SizeOf(const std::string& path);

 private:
  int fd_ = -1;
};

// Opens a result file for one pass of a reader and closes it at the end.
class ResultFilePass {
 public:
  ResultFilePass(ResultFile& file, const std::string& path) : file_(file) {
    open_ = file_.Open(path);
  }
  ~ResultFilePass() { file_.Close(); }
  ResultFilePass(const ResultFilePass&) = delete;
  ResultFilePass& operator=(const ResultFilePass&) = delete;
  bool IsOpen() const { return open_; }

 private:
  ResultFile& file_;
  bool open_;
};

// Reads the little-endian double at `offset`: in the file a pass holds
// open, else opening the file at `path` for this one read. False when the
// file does not hold it.
bool ReadResultDouble(ResultFile& file, const std::string& path, std::int64_t offset,
                      double& value);

// Byte offset of the block of step `s` (from 1) in a history part whose
// parts before it hold `firstStep` steps, a step being `count` records of
// `recordBytes`; -1 for a step before the part.
inline std::int64_t StepBlockOffset(int s, int firstStep, int count, std::int64_t recordBytes) {
  const std::int64_t index = static_cast<std::int64_t>(s) - firstStep - 1;
  return index < 0 ? -1 : index * count * recordBytes;
}

// Values stored little-endian in the result files.
inline std::int32_t LittleEndianInt32(const unsigned char* p) {
  const std::uint32_t v = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                          static_cast<std::uint32_t>(p[2]) << 16 |
                          static_cast<std::uint32_t>(p[3]) << 24;
  return static_cast<std::int32_t>(v);
}

inline double LittleEndianDouble(const unsigned char* p) {
  std::uint64_t v;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&v, p, sizeof v);
  } else {
    v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
  }
  return std::bit_cast<double>(v);
}
