#pragma once

#include "files/SessionState.h"

// The session state of the open model that lives beside the registries: the
// title, the geometric nonlinearity code, the output settings, the unit
// words and whether the model was read completely. The main window takes it
// over from a reader after reading and edits it through its dialogs; the
// writer of the project file writes from it.
class ModelSession {
 public:
  static ModelSession* Instance();

  ModelSession(const ModelSession&) = delete;
  ModelSession& operator=(const ModelSession&) = delete;

  // The state of a reset model: no title, code 1, the default output
  // settings with solver output on, no unit words, nothing lost.
  void Reset();
  // Takes over what a reader read (also after a read that stopped early).
  void Take(const SessionState& read) { state = read; }

  SessionState state;

 private:
  ModelSession() { Reset(); }
};
