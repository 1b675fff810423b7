#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

// An output stream on a file: the one way this program writes the bytes of
// its files (project files, the echo log, reports). It writes through the
// file descriptor with its own buffer, so that a write error is a plain
// failure of the stream and never leaves a file buffer in a state that a
// later write or a change of locale turns into an exception:
//
// - The stream has the file locale from the start (FileLocale: "." as
//   decimal point, no digit grouping, no number that is not finite);
//   changing its locale later touches no file state.
// - The first failed write (full disk, file-size limit, I/O error) is kept
//   with its errno; from then on everything written is dropped and the
//   stream is bad, so a writer stops writing at once and the file holds no
//   bytes after the failure.
// - Close says whether every byte reached the file.
class FileOutput : public std::ostream {
 public:
  // A stream on no file: it is bad and drops what is written.
  FileOutput();
  // The room of the stream's own buffer unless the opener asks for more.
  static constexpr std::size_t kDefaultBufferSize = 64 * 1024;
  // A buffer for big files: the file system then takes the text in big
  // pieces and keeps it in large page-cache blocks, which costs it less per
  // byte.
  static constexpr std::size_t kLargeBufferSize = 1024 * 1024;
  // The buffer starts this small (or at the size asked for, if smaller)
  // and doubles while the text fills it, up to the size asked for, before
  // the first write to the file: a small file (a short echo log, a small
  // project) never allocates the large buffer.
  static constexpr std::size_t kStartBufferSize = 8 * 1024;

  // How the file at the path is opened.
  enum class Opening {
    // Created, or emptied when it exists.
    kCreateOrEmpty,
    // Created as a new file (mode 0666 less the umask, as any new file);
    // fails (EEXIST) when anything stands at the path, a symbolic link
    // included, which is never followed. The file stays under a
    // shared lock (flock) while it is open, so that a file being written
    // can be told from one whose writer died (whoever tidies the folder
    // tries an exclusive lock); shared, so that the writer may hold the
    // file through a descriptor of its own as well.
    kCreateNew,
  };

  // Opens the file at `path`; see IsOpen and Error.
  explicit FileOutput(const std::string& path, std::size_t bufferSize = kDefaultBufferSize,
                      Opening opening = Opening::kCreateOrEmpty);
  ~FileOutput() override;
  FileOutput(const FileOutput&) = delete;
  FileOutput& operator=(const FileOutput&) = delete;

  bool IsOpen() const { return buffer.IsOpen(); }
  // The errno of the first failure (creating, writing, syncing or closing
  // the file); 0 while there has been none.
  int Error() const { return buffer.Error(); }
  // The system's text for Error() ("No space left on device", "File too
  // large", ...); empty while there has been no failure.
  std::string ErrorText() const;
  // The device and the inode of the open file and how many names it has (0
  // once it was removed); false when no file is open.
  bool Identity(std::uint64_t& device, std::uint64_t& inode, std::uint64_t& links) const;

  // Gives the open file the permission bits `mode` and, when it differs
  // from the program's own and the system lets it, the owner and group.
  // False (with Error set) when the bits cannot be given.
  bool SetAttributes(unsigned mode, unsigned owner, unsigned group);

  // Writes out what is still buffered, then (when `durable`) waits until
  // the file is on the disk, and closes it. False when this or any earlier
  // step failed; the stream is bad afterwards either way. A stream that goes
  // without Close drops what it still buffers.
  bool Close(bool durable = false);

  // The system's text for an errno value.
  static std::string ErrorText(int error);

 private:
  class Buffer : public std::streambuf {
   public:
    Buffer();
    ~Buffer() override;
    bool Open(const std::string& path, std::size_t bufferSize, Opening opening);
    bool SetAttributes(unsigned mode, unsigned owner, unsigned group);
    bool IsOpen() const { return fd >= 0; }
    int Descriptor() const { return fd; }
    int Error() const { return error; }
    bool Close(bool durable);

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

   private:
    // Writes [data, data + size) to the file, however many calls it takes;
    // false (with `error` set) when a call fails.
    bool WriteAll(const char* data, std::size_t size);
    bool Flush();
    // Makes the buffer hold at least `needed` bytes, keeping what it holds,
    // by doubling its room up to `limit`; false when that is not enough or
    // the memory is not there (the buffer is then as it was).
    bool Grow(std::size_t needed);
    void Fail(int code);

    std::unique_ptr<char[]> space;
    std::size_t room = 0;   // the buffer's size now
    std::size_t limit = 0;  // the size it may grow to
    int fd = -1;
    int error = 0;
  };

  Buffer buffer;
};
