#pragma once

#include <cstdint>

// A process-wide count of model changes. Every change that can move what a
// view draws or how the model is numbered raises it: a node made, moved or
// destroyed, an element listed or unlisted, a plane's element maps rebuilt,
// a section, damper property, kind, displayed load, support, mass or solver
// number changed (undo and redo run through the same changes). What is
// derived from the whole model (a view's pick index, the numbering check of
// the result readers) records the count it was built at and is rebuilt
// when the count has moved on, instead of walking the model every time.
std::uint64_t ModelRevision();
// Raises the count.
void NoteModelChange();
