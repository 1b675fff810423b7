#pragma once

class ElementDB;

// Rebuilds the eleven-point curve of every beam, column and brace of `db`
// (ElementDB::ComputeCurve) on at most `threads` threads (0 or 1: all on
// the calling thread). Each curve depends only on its element and its two
// nodes, so the curves are the same whatever the number of threads.
void ComputeCurvesOnThreads(ElementDB& db, unsigned threads);

// The cores this process may run on (at least 1).
unsigned UsableCores();
