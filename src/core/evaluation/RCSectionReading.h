#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The project reader's share of the reinforced-concrete section kinds. Both
// work on lines already split into words (blanks, tabs and commas apart).

// Reads one "GUI_Section" line if word 1 names a reinforced-concrete kind
// (compared without regard to case, the rectangle also as
// "RC_RectangularSection"), building and registering the section through
// the kind's own reader. `index` is the line's index in the reader's table;
// a line with too few words adds "INDEX = [n]:<keyword> data is lack!" to
// `messages`. Returns false when word 1 names no reinforced-concrete kind
// (the line is left to the other section readers).
bool ReadRCGUISectionLine(const std::vector<std::string>& words, int index,
                          std::vector<std::string>& messages);
// The most words a "GUI_Section" line of the reinforced-concrete kind `kind`
// (word 1) holds (the last names the section it was copied from); 0 for a
// word that names no such kind.
std::size_t RCGUISectionLineWords(const std::string& kind);
// The keyword of every reinforced-concrete kind the reader makes, as a save
// writes it, in the order the reader tries them.
std::vector<std::string> RCGUISectionKeywords();

// Reads the "GUI_REBAR" lines in order: a line of fewer than six words shows
// "GUI_REBAR Command is lack!"; a line whose tag names no section is
// skipped silently; otherwise a bar of the size in word 4 (top word 2, left
// word 3, yield strength word 5) is appended to that section's bars. A size
// outside the bar table gives a bar with zero number, area and diameter
// whose text is kept. Runs after the last "GUI_Section" line and before the
// factor and colour lines are read.
void ReadGUIRebar(const std::vector<std::vector<std::string>>& lines);
