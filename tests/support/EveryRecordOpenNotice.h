#pragma once

// What the Open of the every-record fixture (and of any file read as that
// model) tells although nothing was lost: its displacement-controlled
// analysis A1 runs the dead-load case, which carries no nodal load, so the
// solver gets no line of it.
inline constexpr const char* kEveryRecordOpenNotice =
    "The solver does not get everything the model shows:\n"
    "1 load- or displacement-controlled analysis whose cases carry no nodal loads (no solver line; it runs nodal "
    "loads only): A1";
