#pragma once

#include <cstddef>

// What one command line of a model file may hold for a reader to take it
// whole: characters before the end of the line, and words. Writers keep
// their lines within them.
constexpr std::size_t kFileLineCharacters = 1999;
constexpr std::size_t kFileLineWords = 500;
