/*
 * Puts the tolerances back to their defaults, then copies the load-case registry's area-load mode
 * into the session, so the registry's value replaces whatever the session held.
 */
#include "editing/ToleranceReset.h"

#include "editing/ProjectSession.h"
#include "model/GridDB.h"
#include "model/Tolerances.h"
#include "properties/LoadCaseFactory.h"

bool ResetTolerances(ProjectSession& session) {
  Tolerances::Reset(GridDB::Instance()->scale);

  LoadCaseFactory* loadCases = LoadCaseFactory::Instance();
  session.areaLoadMode = loadCases->areaLoadMode;
  if (session.areaLoadMode != kBeamSpanLoadMode) {
    session.areaLoadMode = kNodalLoadMode;
    loadCases->areaLoadMode = kNodalLoadMode;
  }
  return session.areaLoadMode == kBeamSpanLoadMode;
}
