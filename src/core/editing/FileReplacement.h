#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>

// A file written under a temporary name beside its target that takes the
// target's place only once all of it is written (and, for a durable file,
// on the disk). Every writer that replaces a file goes through it (and
// through the current FileSystem), so that a failed write, an exception or
// an early return leaves the target as it was and no temporary file behind.
//
// The replacement keeps what the user's file is:
// - A target reached through symbolic links is the file at the end of
//   them: that file is replaced and the links stay links.
// - The new file takes the old one's permission bits (and its owner and
//   group where the system allows).
// - A file whose owner may not write it (no owner write bit) is not
//   replaced, even by a user who could override that; nor is a file the
//   user may not write, though the folder would let him replace it.
// - Only a regular file is replaced: a pipe, a socket, a device or a
//   folder that stands at the target (or at the end of its links) stays,
//   and nothing is written.
// The temporary file is a new file under a fresh name in the target's
// folder (a dot, the target's name, a dot, eight random letters, then
// ".saving~"; a name longer than 32 bytes is cut there and followed by "~"
// and a hash of the whole name): it never replaces or follows anything that
// stands there, and its name stays short whatever the target's name is.
// It is locked from its creation until it has taken the target's place or
// is gone; a successful replacement removes the unlocked temporary files of
// its target's name that killed replacements left (regular files of this
// user, never through a link), so that replacements of one file that run
// side by side (several processes saving it) never take away each other's.
class FileReplacement {
 public:
  // How every temporary file's name ends.
  static constexpr const char* kTemporarySuffix = ".saving~";

  // How sure the file must be to survive a crash of the system.
  enum class Durability {
    // Its text is on the disk before it takes the target's place, so that a
    // crash right after leaves the old file or the whole new one: files the
    // user keeps (projects, reports).
    kDurable,
    // Left to the system's own writing: files the program makes again on
    // every run (the echo log).
    kLog,
  };

  // Creates the temporary file for `path` (unless the file at the end of
  // `path`'s links is read-only: Commit then refuses).
  explicit FileReplacement(std::string path, Durability durability = Durability::kDurable);
  // Removes the temporary file unless Commit put it in place.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Where the text goes. When the temporary file could not be created, a
  // bad stream that drops everything.
  std::ostream& Stream();

  // Closes the temporary file and puts it in the target's place. False when
  // anything failed since the file was to be created, with `error` saying
  // what: "Cannot create the file P", "Cannot write the file P" or "Cannot
  // replace the file P" (P the path given), followed by ": " and the
  // system's reason when there is one ("the file is read-only" for a file
  // the user may not write, "it is not a regular file" for anything else
  // that stands there); the temporary file is gone then and the target
  // untouched.
  bool Commit(std::string& error);
  // Gives up: removes the temporary file; the target stays as it was.
  void Abandon();

  // The file at the end of `path`'s symbolic links (`path` itself when it
  // is no link); a link to nowhere gives the path it names. Empty when the
  // links go round or too deep.
  static std::string FinalTarget(const std::string& path);
  // The temporary file's path, empty when none could be created.
  const std::string& TemporaryPath() const { return temporary; }
  // How the names of the temporary files for `target` (the file at the end
  // of the links) start: a dot, its name, a dot; for a name longer than 32
  // bytes, its first 32 bytes (whole characters), "~", the 16 hexadecimal
  // digits of a hash of the whole name, and a dot.
  static std::string TemporaryNameStart(const std::string& target);

 private:
  void CreateTemporary();
  // Locks the new temporary file `name`, which `written` writes, through a
  // descriptor of its own, which stays open until the file has taken the
  // target's place or is gone: the writer's stream closes before the
  // rename, and the file must stay locked till then. False when the file at
  // `name` is no longer the one `written` writes (another replacement's
  // tidying removed it before it was locked).
  bool HoldTemporary(const std::string& name, const std::ostream& written);
  void ReleaseTemporary();

  std::string path;    // as given: the name the user knows
  std::string target;  // the file that is replaced
  std::string temporary;
  std::string refusal;  // why the target may not be replaced; empty when it may
  Durability durability;
  std::string createCause;
  std::unique_ptr<std::ostream> out;
  std::ostream dropped{nullptr};
  bool pending = false;  // a temporary file exists that has not been put in place
  int guard = -1;        // holds the temporary file's lock; -1 when none is held
};

// "Cannot <what> the file <path>" followed by ": <cause>" when the cause is
// known.
std::string FileFailureText(const std::string& what, const std::string& path, const std::string& cause);

// The reason an exception gives, as a failure cause ("Cannot allocate
// memory" for an allocation failure).
std::string ExceptionCause(std::exception_ptr exception);

// Writes the file at `path` by `write` through a FileReplacement. An
// exception from `write` counts as a failed write. True when the file was
// replaced; otherwise `error` says why (as FileReplacement::Commit does) and
// the file at `path` is as it was. Never throws.
bool WriteFileReplacing(const std::string& path, const std::function<void(std::ostream&)>& write,
                        std::string& error);
