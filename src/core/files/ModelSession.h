#pragma once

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

  SessionState state;

 private:
  ModelSession() { Reset(); }
};
