#pragma once

#include <memory>
#include <ostream>
#include <string>

// The few file operations that saving a file needs, behind one seam so that
// tests can make each of them fail. The program uses the disk; a test
// installs its own and puts the disk back afterwards. Where an operation
// fails, `cause` receives the system's reason ("No space left on device",
// ...) or stays empty when there is none to give.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // What a new file takes over from the file it is to replace.
  struct KeptAttributes {
    unsigned mode = 0644;  // permission bits
    unsigned owner = 0;    // user and group: kept where the system lets the program
    unsigned group = 0;
  };

  // A stream that writes a new file at `path`. The file is created only
  // where nothing stands (no file, no symbolic link: a link is never
  // followed); it gets the attributes `keep` when given, else those of any
  // new file. Null when it cannot be created.
  virtual std::unique_ptr<std::ostream> Create(const std::string& path, const KeptAttributes* keep,
                                               std::string& cause) = 0;
  // Writes out and closes a stream from Create and, when `durable`, waits
  // until its file is on the disk; false when any of it failed (also when
  // an earlier write failed).
  virtual bool Close(std::ostream& out, const std::string& path, bool durable, std::string& cause) = 0;
  // Replaces `to` by `from` in one step; false when it cannot.
  virtual bool Rename(const std::string& from, const std::string& to, std::string& cause) = 0;
  // Removes the file if it exists; failures are ignored.
  virtual void Remove(const std::string& path) = 0;

  // The one in use; never null.
  static FileSystem& Current();
  // Installs `fs` (not owned) and returns the previous one; null restores
  // the disk.
  static FileSystem* Install(FileSystem* fs);
  // The disk itself.
  static FileSystem& Disk();
};
