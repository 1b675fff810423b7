#pragma once

// Whether the model still carries the numbers by which the result files
// index it: the numbers the last save gave. The solver's files hold one
// record per number, so every number from 1 to the count must be used once.
//
// Each answer is kept until the model revision (ModelRevision.h) moves on:
// asking again without a model change costs nothing.

// The prime and secondary nodes carry the numbers 1 to N once each, N > 0.
bool NodeNumbersMatch();
// The beams, columns, braces, panels and joints carry the solver numbers 1
// to E once each, E > 0.
bool ElementNumbersMatch();
