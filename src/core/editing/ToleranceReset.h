#pragma once

struct ProjectSession;

// Resets every tolerance of the model stores to its default pixel count
// times the grid store's current scale, and normalises the area-load mode:
// anything other than "BY_BEAN_SPAN_LOAD" becomes "BY_NODAL_LOAD", in the
// session and in the load-case registry alike. Gives true when the mode is
// "BY_BEAN_SPAN_LOAD" (the menu checks "by Beam Span Load", else "by Nodal
// Load").
bool ResetTolerances(ProjectSession& session);
