/*
 * Holds one shared session; Reset replaces its whole state with defaults.
 */
#include "files/ModelSession.h"

ModelSession* ModelSession::Instance() {
  static ModelSession* session = new ModelSession();
  return session;
}

void ModelSession::Reset() {
  state = SessionState{};
}
