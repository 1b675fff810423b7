/*
 * Shortens names, lists and messages for display while keeping the whole wording at hand.
 * ListedText builds two texts side by side, shown_ and whole_, and cut_ records that the first
 * leaves something out; Notify and Confirm hand the shown text and the details to the current
 * UserPort. CutName shortens single names and long lines alike, counting bytes but cutting at
 * character borders.
 */
#include "util/ShortText.h"

#include <algorithm>

#include "util/UserPort.h"

namespace {

constexpr std::string_view kCutMark = "...";

// UTF-8 continuation bytes have the form 10xxxxxx; a cut just before one would split a character.
bool ContinuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

// The limit includes the mark: with most = 10, a longer name keeps at most 7 bytes before the
// dots. A limit of 3 or less leaves the mark alone.
std::string CutName(std::string_view name, std::size_t most) {
  if (name.size() <= most) return std::string(name);
  std::size_t end = most > kCutMark.size() ? most - kCutMark.size() : 0;
  // Back to the first byte of the character the cut falls in.
  while (end > 0 && ContinuesCharacter(name[end])) --end;
  return std::string(name.substr(0, end)) + std::string(kCutMark);
}

std::string ListedNames(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t k = 0; k < names.size(); ++k)
    text += (k == 0 ? "" : k + 1 == names.size() ? " and " : ", ") + names[k];
  return text;
}

// A part that itself contains " and " puts a comma before the final join: "A and B" with "C" gives
// "A and B, and C".
std::string ListedParts(const std::vector<std::string>& parts) {
  const bool inner = std::any_of(parts.begin(), parts.end(),
                                 [](const std::string& part) { return part.find(" and ") != std::string::npos; });
  if (!inner || parts.size() < 2) return ListedNames(parts);
  std::string text;
  for (std::size_t k = 0; k < parts.size(); ++k) text += (k == 0 ? "" : k + 1 == parts.size() ? ", and " : ", ") + parts[k];
  return text;
}

// The remainder is taken from count, not from the names at hand: count 5, many "nodes", shown 2
// and names A, B, C give "5 nodes: A, B and 3 more".
std::string CountedNames(std::size_t count, std::string_view one, std::string_view many,
                         const std::vector<std::string>& names, std::size_t shown) {
  if (count == 0) return "no " + std::string(many);
  const std::size_t given = std::min({names.size(), shown, count});
  std::string text = count == 1 ? std::string(one) : std::to_string(count) + " " + std::string(many);
  if (given == 0) return text;
  text += count == 1 ? " " : ": ";
  for (std::size_t k = 0; k < given; ++k) {
    // The last name joins with "and" only when no count follows.
    const bool last = k + 1 == given && given == count;
    text += (k == 0 ? "" : last ? " and " : ", ") + CutName(names[k]);
  }
  if (count > given) text += " and " + std::to_string(count - given) + " more";
  return text;
}

ListedText& ListedText::operator+=(const ListedText& text) {
  shown_ += text.shown_;
  whole_ += text.whole_;
  cut_ = cut_ || text.cut_;
  return *this;
}

ListedText& ListedText::Add(std::string_view shown, std::string_view whole) {
  shown_ += shown;
  whole_ += whole;
  cut_ = cut_ || shown != whole;
  return *this;
}

ListedText& ListedText::AddNames(const std::vector<std::string>& names, std::size_t most, const ListStyle& style,
                                 std::size_t count) {
  const std::size_t kept = names.size();
  // The caller may hold fewer names than it counted; a count below the names held is raised to
  // their number.
  count = std::max(count, kept);
  const bool cut = Cuts(count, most);
  const std::size_t given = std::min(cut ? most : count, kept);
  for (std::size_t k = 0; k < given; ++k) {
    // Compared with the full count, so style.last appears only before the true final name, not
    // before a name that "more" follows.
    shown_ += k == 0 ? style.first : k + 1 == count ? style.last : style.between;
    if (style.cutNames) {
      const std::string name = CutName(names[k]);
      cut_ = cut_ || name.size() != names[k].size();
      shown_ += name;
    } else {
      shown_ += names[k];
    }
  }
  if (cut) {
    if (!style.more.empty()) shown_.append(style.more).append(std::to_string(count - given)).append(" more");
    cut_ = true;
  }
  // The whole list: as the box gives it when it is not cut, else one name
  // a line.
  for (std::size_t k = 0; k < kept; ++k) {
    whole_ += cut && style.wholeOnLines ? kLineList.between
              : k == 0                      ? style.first
              : k + 1 == count              ? style.last
                                            : style.between;
    whole_ += names[k];
  }
  // Names the caller did not pass cannot be listed even here: 10 counted with 8 held ends in "2
  // more".
  if (count > kept) whole_.append(kLineList.more).append(std::to_string(count - kept)).append(" more");
  return *this;
}

ListedText& ListedText::AddItems(const std::vector<ListedText>& items, std::size_t most, const ListStyle& style) {
  const std::size_t count = items.size();
  const bool cut = Cuts(count, most);
  for (std::size_t k = 0; k < count; ++k) {
    const std::string_view before = k == 0 ? style.first : k + 1 == count ? style.last : style.between;
    whole_.append(before).append(items[k].whole_);
    // Items past the limit still went into whole_ above; only the shown text skips them.
    if (k >= most) continue;
    shown_.append(before).append(items[k].shown_);
    cut_ = cut_ || items[k].cut_;
  }
  if (cut) {
    shown_.append(style.more).append(std::to_string(count - most)).append(" more");
    cut_ = true;
  }
  return *this;
}

// An empty list raises no message, whereas Confirm puts its question regardless.
void ListedText::Notify() const {
  if (!Empty()) UserPort::Current().NotifyWithDetails(shown_, Details());
}

bool ListedText::Confirm(const std::string& title) const {
  return UserPort::Current().ConfirmWithDetails(shown_, title, Details());
}

ShortText Shortened(const std::string& text, std::size_t lineChars, std::size_t lines) {
  lines = std::max<std::size_t>(lines, 1);
  std::vector<std::string_view> all;
  // Empty text counts as one line, and a final line end adds an empty last line. The views point
  // into text, so nothing is copied here.
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    all.emplace_back(std::string_view(text).substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  const bool tooMany = all.size() > lines;
  // The last line shown counts those left out.
  const std::size_t kept = tooMany ? lines - 1 : all.size();
  ShortText result;
  bool cut = tooMany;
  for (std::size_t k = 0; k < kept; ++k) {
    if (k > 0) result.shown += '\n';
    if (all[k].size() > lineChars) {
      result.shown += CutName(all[k], lineChars);
      cut = true;
    } else {
      result.shown += all[k];
    }
  }
  if (tooMany) {
    const std::size_t left = all.size() - kept;
    result.shown += std::string(kept > 0 ? "\n" : "") + "... " + std::to_string(left) +
                    (left == 1 ? " more line" : " more lines") + ": Show Details.";
  }
  // Set only when a line was shortened or left out.
  if (cut) result.whole = text;
  return result;
}
