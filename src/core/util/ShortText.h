#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Texts that name many things, made short enough for a message box on a
// laptop's screen. A box that lists every analysis monitoring a node, or
// quotes a long line of a file, grows taller than the screen and its
// buttons cannot be reached; the box says instead how many there are and
// the first few (short) names, and the whole text goes into a part of the
// box the user unfolds and scrolls.
//
// Names are the bytes the model keeps; a cut never splits a UTF-8
// character, and "..." marks it.

// Characters (bytes) of a name in a short text before it is cut.
inline constexpr std::size_t kShortNameChars = 40;
// Names given by name in a count ("81 analyses: D1, M1, M2 and 78 more").
inline constexpr std::size_t kNamesInCount = 3;

// `name` when it has at most `most` bytes, else its first bytes (never part
// of a UTF-8 character) followed by "...".
std::string CutName(std::string_view name, std::size_t most = kShortNameChars);

// The names joined as a sentence lists them: "D1", "D1 and M1",
// "D1, M1 and M2"; each name as it is.
std::string ListedNames(const std::vector<std::string>& names);

// Parts of a sentence joined as ListedNames does, but with ", and" before
// the last when a part has an "and" of its own: "2 elements: E1 and E2,
// and the load area A1".
std::string ListedParts(const std::vector<std::string>& parts);

// `count` things of one kind and their first names, each cut with
// CutName: "analysis D1" for one, "3 analyses: D1, M1 and M2",
// "81 analyses: D1, M1, M2 and 78 more"; "no analyses" for none. `names`
// holds the first names (it may hold fewer than `count`: the rest are
// counted); at most `shown` are given. A thing without a name is counted
// alone ("analysis", "2 analyses").
std::string CountedNames(std::size_t count, std::string_view one, std::string_view many,
                         const std::vector<std::string>& names, std::size_t shown = kNamesInCount);

// A text as a box shows it, and the whole text when the box shows less.
struct ShortText {
  std::string shown;
  // Empty when `shown` is the whole text.
  std::string whole;
};

// `text` with each of its lines cut to at most `lineChars` bytes and at
// most `lines` lines (at least one): when lines are left out, the last line
// shown says how many ("... 12 more lines: Show Details."). The whole text
// is kept when anything was cut.
ShortText Shortened(const std::string& text, std::size_t lineChars, std::size_t lines);
