/*
 * Reads result files through a POSIX descriptor at explicit offsets. An fd_ of -1 means closed,
 * which Size reports as -1 and ReadAt as false, so Open must succeed first. ReadResultDouble works
 * on a file that is already open or opens it for a single read.
 */
#include "results/ResultFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool ResultFile::Open(const std::string& path) {
  Close();
  do {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) return false;
  struct stat info {};
  // A folder opens for reading too, but is no result file.
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    // Resets fd_, so a failed Open leaves the object closed.
    Close();
    return false;
  }
  return true;
}

void ResultFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::int64_t ResultFile::Size() const {
  struct stat info {};
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) return -1;
  return static_cast<std::int64_t>(info.st_size);
}

bool ResultFile::ReadAt(std::int64_t offset, void* out, std::size_t count) const {
  if (fd_ < 0 || offset < 0) return false;
  auto* bytes = static_cast<unsigned char*>(out);
  std::size_t done = 0;
  // pread may deliver fewer bytes than asked for: if 5 of 8 arrive, the next round asks for 3 at
  // offset + 5. On failure the buffer may already be partly filled.
  while (done < count) {
    const ssize_t got = ::pread(fd_, bytes + done, count - done, static_cast<off_t>(offset) +
                                                                     static_cast<off_t>(done));
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) return false;  // the file ends before the bytes asked for
    done += static_cast<std::size_t>(got);
  }
  return true;
}

std::int64_t ResultFile::SizeOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
  return static_cast<std::int64_t>(info.st_size);
}

bool ReadResultDouble(ResultFile& file, const std::string& path, std::int64_t offset,
                      double& value) {
  unsigned char bytes[8];
  bool read;
  if (file.IsOpen()) {
    read = file.ReadAt(offset, bytes, sizeof bytes);
  } else {
    ResultFilePass once(file, path);
    read = once.IsOpen() && file.ReadAt(offset, bytes, sizeof bytes);
  }
  // On failure value keeps what it held before.
  if (!read) return false;
  value = LittleEndianDouble(bytes);
  return true;
}
