#pragma once

#include <cstdint>

// A process-wide count of changes to what the views draw apart from their
// cameras: every model change (ModelRevision.h raises it too), a model reset,
// an edit command done, undone or redone, and every refresh the main window
// asks for after an edit or a dialog. A view that records the unchanging
// part of its picture keeps the count it recorded at and records anew when
// the count has moved on; turning, zooming or panning a view raises nothing.
std::uint64_t SceneRevision();
// Raises the count.
void NoteSceneChange();
