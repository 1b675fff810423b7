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

// How a message lists names: what comes before the first name, between
// two names, before the last name of a list given whole, and before the
// count of those left out ("and 190 more"; none where the words before the
// list say how many the box names: "; the first 10:").
struct ListStyle {
  std::string_view first;
  std::string_view between;
  std::string_view last;
  std::string_view more;
  // Whether the box's text cuts long names with CutName.
  bool cutNames = false;
  // Whether the whole text gives a list that the box cuts one name a line
  // (not for a list within a line of another list).
  bool wholeOnLines = true;
};
// ": E1, E2 and 8 more" after the colon the caller writes ("E1, E2" when
// given whole).
inline constexpr ListStyle kCommaList{" ", ", ", ", ", " and "};
// The same with "and" before the last name of a list given whole.
inline constexpr ListStyle kSentenceList{" ", ", ", " and ", " and "};
// Each name on a line of its own, indented; the count on the last line.
inline constexpr ListStyle kLineList{"\n  ", "\n  ", "\n  ", "\n  and "};
// The same two after "; the first 10:", without the count.
inline constexpr ListStyle kFirstCommaList{" ", ", ", ", ", ""};
inline constexpr ListStyle kFirstLineList{"\n  ", "\n  ", "\n  ", ""};

// A message that names lists, made twice at once: the text a box shows,
// which names the first few of each long list and counts the rest ("and
// 190 more"), and the whole text, which names every one and goes into the
// part of the box the user unfolds ("Show Details..."). Every message that
// cuts a list is made through here, so that none names a few and hides the
// rest. In the whole text a list that is cut in the box is given one name
// a line, which the user scrolls.
class ListedText {
 public:
  ListedText() = default;
  // The same text in both.
  ListedText(std::string_view text) : shown_(text), whole_(text) {}  // NOLINT: a plain text converts
  ListedText(const char* text) : ListedText(std::string_view(text)) {}  // NOLINT
  ListedText(const std::string& text) : ListedText(std::string_view(text)) {}  // NOLINT

  ListedText& operator+=(std::string_view text) { return Add(text, text); }
  ListedText& operator+=(const char* text) { return Add(text, text); }
  ListedText& operator+=(const std::string& text) { return Add(text, text); }
  ListedText& operator+=(const ListedText& text);
  // `shown` to the box's text, `whole` to the whole text.
  ListedText& Add(std::string_view shown, std::string_view whole);
  // The names of a list (every one of it), as `style` lists them: the
  // first `most` in the box's text and the rest counted; all of them in the
  // whole text. Only a list that may run to millions (the words of a result
  // file) keeps fewer names than it has (`count`): the whole text then
  // counts the rest too.
  ListedText& AddNames(const std::vector<std::string>& names, std::size_t most, const ListStyle& style,
                       std::size_t count = 0);
  // The same for items that are texts of their own (a line naming a list of
  // its own): the box's text of the first `most`, the whole text of all.
  ListedText& AddItems(const std::vector<ListedText>& items, std::size_t most, const ListStyle& style);
  // Whether a list of `count` names is cut in the box (more than `most`).
  static bool Cuts(std::size_t count, std::size_t most) { return count > most; }

  bool Empty() const { return shown_.empty() && whole_.empty(); }
  const std::string& Shown() const { return shown_; }
  const std::string& Whole() const { return whole_; }
  // Whether the box's text leaves out something the whole text gives.
  bool Cut() const { return cut_; }
  // The part of the box the user unfolds: the whole text when the box's
  // text leaves something out, else nothing.
  std::string Details() const { return cut_ ? whole_ : std::string(); }

  // Shows the text in a plain box with the details to unfold (nothing when
  // empty); asks it in a "Please note!" box (true on OK).
  void Notify() const;
  bool Confirm(const std::string& title) const;

 private:
  std::string shown_;
  std::string whole_;
  bool cut_ = false;
};

// `text` with each of its lines cut to at most `lineChars` bytes and at
// most `lines` lines (at least one): when lines are left out, the last line
// shown says how many ("... 12 more lines: Show Details."). The whole text
// is kept when anything was cut.
ShortText Shortened(const std::string& text, std::size_t lineChars, std::size_t lines);
