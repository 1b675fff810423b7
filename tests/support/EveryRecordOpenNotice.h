#pragma once

// What the Open of the every-record fixture (and of any file read as that
// model) tells although nothing was lost: its displacement-controlled
// analysis A1 runs the dead-load case, which carries no nodal load, so the
// solver gets no line of it; and its I-section I1 has a web (0.15) wider
// than its bottom flange (0.01), which is no I shape: it is kept as the
// file gives it, and named.
inline constexpr const char* kEveryRecordOpenNotice =
    "The solver does not get everything the model shows:\n"
    "1 load- or displacement-controlled analysis whose cases carry no nodal loads (no solver line; it runs nodal "
    "loads only): A1\n\n"
    "1 section the solver cannot use (kept as the file gives it; mend it in Define Frame Sections):\n"
    "  I1: the Web Thickness (tw) \"0.15\" is more than the Bottom Flange Width (t2b) \"0.01\".";
