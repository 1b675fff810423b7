#pragma once

#include <cstdint>
#include <string>

#include "files/SessionState.h"

// The one holder of the session state of the open model that lives beside
// the registries: the title, the geometric nonlinearity code, the unit words
// and whether the model was read completely and without losses. A reader
// hands over what it read at the end of reading; the main window edits it
// through its dialogs; the writer of the project file writes from it. The
// output settings are the OutputSettings registry's.
class ModelSession {
 public:
  static ModelSession* Instance();

  ModelSession(const ModelSession&) = delete;
  ModelSession& operator=(const ModelSession&) = delete;

  // The state of a reset model: no title, code 1, no unit words, nothing
  // lost.
  void Reset();
  // Takes over what a reader read (also after a read that stopped early).
  void Take(const SessionState& read) { state = read; }
  // True when saving over the model's own file should ask first: a reading
  // step failed or something was not kept.
  bool ReadIncompleteOrWithLosses() const { return state.readIncompletely || state.readWithLosses; }
  // Clears the read marks (after a save or for a new model).
  void ClearReadMarks() {
    state.readIncompletely = false;
    state.readWithLosses = false;
    state.lostKinds.clear();
  }

  // The model's own file as it was on disk when it was opened or last
  // saved: a save that is to replace it asks first when another program
  // changed it since. Kept apart from the read marks; a reset forgets it.
  void StampFile(const std::string& path);
  void ForgetFileStamp() { stamp = FileStamp{}; }
  // Whether `path` is the stamped file and it is no longer as stamped
  // (another size, modification time or file, or gone).
  bool FileChangedOnDisk(const std::string& path) const;

  SessionState state;

 private:
  struct FileStamp {
    std::string path;
    bool present = false;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::uint64_t inode = 0;
    std::uint64_t device = 0;
  };
  static FileStamp StampOf(const std::string& path);
  FileStamp stamp;

  ModelSession() { Reset(); }
};
