#include "util/FileOutput.h"

#include <cerrno>
#include <cstring>
#include <locale>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "util/NumberText.h"

// ---- the buffer ----------------------------------------------------------------------

FileOutput::Buffer::Buffer() = default;

FileOutput::Buffer::~Buffer() {
  if (fd >= 0) ::close(fd);
}

bool FileOutput::Buffer::Open(const std::string& path, std::size_t bufferSize, Opening opening) {
  fd = opening == Opening::kCreateNew
           ? ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666)
           : ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    Fail(errno);
    return false;
  }
  // A new file is written to take another's place: the lock tells whoever
  // tidies the folder that its writer is alive. It goes with the writer,
  // even when the writer dies. A file system without locks gets none.
  if (opening == Opening::kCreateNew) (void)::flock(fd, LOCK_SH | LOCK_NB);
  // Left uninitialised, and small at first (see kStartBufferSize).
  limit = bufferSize > 0 ? bufferSize : 1;
  room = limit < kStartBufferSize ? limit : kStartBufferSize;
  space.reset(new char[room]);
  setp(space.get(), space.get() + room);
  return true;
}

bool FileOutput::Buffer::SetAttributes(unsigned mode, unsigned owner, unsigned group) {
  if (fd < 0 || error != 0) return false;
  // The owner first: changing it clears the set-user and set-group bits,
  // which the mode then gives back. Only the super-user may give a file to
  // another user; a file that cannot change hands stays the program's.
  struct stat own {};
  if (::fstat(fd, &own) == 0 && (own.st_uid != owner || own.st_gid != group)) {
    if (::fchown(fd, owner, group) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), group);
  }
  if (::fchmod(fd, static_cast<mode_t>(mode & 07777)) != 0) {
    Fail(errno);
    return false;
  }
  return true;
}

void FileOutput::Buffer::Fail(int code) {
  if (error == 0) error = code != 0 ? code : EIO;
  // Nothing more is taken: every later write overflows and is refused.
  setp(nullptr, nullptr);
}

bool FileOutput::Buffer::WriteAll(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
      return false;
    }
    if (written == 0) {
      // A regular file that takes nothing is full.
      Fail(ENOSPC);
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool FileOutput::Buffer::Grow(std::size_t needed) {
  if (error != 0 || fd < 0 || needed > limit) return false;
  std::size_t size = room;
  while (size < needed) size = size > limit / 2 ? limit : 2 * size;
  if (size == room) return true;
  char* bigger = new (std::nothrow) char[size];
  if (bigger == nullptr) return false;
  const std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
  std::memcpy(bigger, pbase(), pending);
  space.reset(bigger);
  room = size;
  setp(bigger, bigger + room);
  pbump(static_cast<int>(pending));
  return true;
}

bool FileOutput::Buffer::Flush() {
  if (error != 0 || fd < 0) return false;
  const std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
  if (pending == 0) return true;
  if (!WriteAll(pbase(), pending)) return false;
  setp(space.get(), space.get() + room);
  return true;
}

FileOutput::Buffer::int_type FileOutput::Buffer::overflow(int_type c) {
  const bool fits = !traits_type::eq_int_type(c, traits_type::eof()) && pptr() != nullptr &&
                    Grow(static_cast<std::size_t>(pptr() - pbase()) + 1);
  if (!fits && !Flush()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize FileOutput::Buffer::xsputn(const char* s, std::streamsize n) {
  if (error != 0 || fd < 0 || n <= 0) return 0;
  const auto size = static_cast<std::size_t>(n);
  const auto left = static_cast<std::size_t>(epptr() - pptr());
  if (size <= left) {
    std::memcpy(pptr(), s, size);
    pbump(static_cast<int>(size));
    return n;
  }
  // Too long for what is left: the buffer grows while it may; else what it
  // holds goes first, then a text at least as long as the whole buffer
  // goes straight to the file.
  const auto pending = static_cast<std::size_t>(pptr() - pbase());
  if (!(size <= limit - pending && Grow(pending + size))) {
    if (!Flush()) return 0;
    if (size >= limit || !Grow(size)) return WriteAll(s, size) ? n : 0;
  }
  std::memcpy(pptr(), s, size);
  pbump(static_cast<int>(size));
  return n;
}

int FileOutput::Buffer::sync() { return Flush() ? 0 : -1; }

bool FileOutput::Buffer::Close(bool durable) {
  if (fd < 0) return error == 0;
  Flush();
  if (durable && error == 0 && ::fsync(fd) != 0) Fail(errno);
  if (::close(fd) != 0 && errno != EINTR) Fail(errno);
  fd = -1;
  setp(nullptr, nullptr);
  return error == 0;
}

// ---- the stream ----------------------------------------------------------------------

FileOutput::FileOutput() : std::ostream(nullptr) { imbue(FileLocale()); }

FileOutput::FileOutput(const std::string& path, std::size_t bufferSize, Opening opening) : std::ostream(nullptr) {
  imbue(FileLocale());
  rdbuf(&buffer);
  if (!buffer.Open(path, bufferSize, opening)) setstate(std::ios_base::badbit);
}

bool FileOutput::SetAttributes(unsigned mode, unsigned owner, unsigned group) {
  if (buffer.SetAttributes(mode, owner, group)) return true;
  setstate(std::ios_base::badbit);
  return false;
}

FileOutput::~FileOutput() = default;

bool FileOutput::Close(bool durable) {
  const bool closed = buffer.Close(durable);
  setstate(std::ios_base::badbit);
  return closed;
}

bool FileOutput::Identity(std::uint64_t& device, std::uint64_t& inode, std::uint64_t& links) const {
  struct stat st {};
  if (!buffer.IsOpen() || ::fstat(buffer.Descriptor(), &st) != 0) return false;
  device = static_cast<std::uint64_t>(st.st_dev);
  inode = static_cast<std::uint64_t>(st.st_ino);
  links = static_cast<std::uint64_t>(st.st_nlink);
  return true;
}

std::string FileOutput::ErrorText() const { return Error() != 0 ? ErrorText(Error()) : std::string(); }

std::string FileOutput::ErrorText(int error) { return std::generic_category().message(error); }
