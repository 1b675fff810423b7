// The short texts of boxes that name many things: a count with the first
// names, long names cut without splitting a character, and a long text cut
// to its first lines with the whole kept for the part the user unfolds.
#include "util/ShortText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Names(const std::string& first, int count) {
  std::vector<std::string> names;
  if (count > 0) names.push_back(first);
  for (int k = 1; k < count; ++k) names.push_back("M" + std::to_string(k));
  return names;
}

}  // namespace

TEST(ShortTextTest, ACountGivesTheFirstThreeNamesAndCountsTheRest) {
  const std::string longName(120, 'L');
  struct Case {
    const char* what;
    std::size_t count;
    std::vector<std::string> names;
    std::string text;
  } cases[] = {
      {"none", 0, {}, "no analyses"},
      {"one", 1, Names("D1", 1), "analysis D1"},
      {"three", 3, Names("D1", 3), "3 analyses: D1, M1 and M2"},
      {"four", 4, Names("D1", 4), "4 analyses: D1, M1, M2 and 1 more"},
      {"81", 81, Names("D1", 81), "81 analyses: D1, M1, M2 and 78 more"},
      // Only the first names were kept: the rest are counted all the same.
      {"81, ten names kept", 81, Names("D1", 10), "81 analyses: D1, M1, M2 and 78 more"},
      {"two, no names kept", 2, {}, "2 analyses"},
      {"a very long name", 2, {longName, "M1"},
       "2 analyses: " + std::string(kShortNameChars - 3, 'L') + "... and M1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CountedNames(c.count, "analysis", "analyses", c.names), c.text);
  }
  EXPECT_EQ(CountedNames(5, "element", "elements", Names("E1", 5), 1), "5 elements: E1 and 4 more");
}

TEST(ShortTextTest, ANameIsCutAtAWholeCharacter) {
  EXPECT_EQ(CutName("N1"), "N1");
  EXPECT_EQ(CutName(std::string(40, 'x')), std::string(40, 'x'));
  EXPECT_EQ(CutName(std::string(41, 'x')), std::string(37, 'x') + "...");
  // "é" is two bytes in UTF-8; a cut through it keeps neither byte.
  std::string accented(36, 'x');
  for (int k = 0; k < 10; ++k) accented += "\xC3\xA9";
  EXPECT_EQ(CutName(accented), std::string(36, 'x') + "...");
  EXPECT_EQ(CutName(std::string(7, 'x'), 3), "...");
  EXPECT_EQ(ListedNames({}), "");
  EXPECT_EQ(ListedNames({"A"}), "A");
  EXPECT_EQ(ListedNames({"A", "B", "C"}), "A, B and C");
  EXPECT_EQ(ListedParts({"the element E1", "the constraint D1"}), "the element E1 and the constraint D1");
  EXPECT_EQ(ListedParts({"2 elements: E1 and E2", "the load area A1"}), "2 elements: E1 and E2, and the load area A1");
  EXPECT_EQ(ListedParts({"2 elements: E1 and E2"}), "2 elements: E1 and E2");
}

TEST(ShortTextTest, ALongTextKeepsItsFirstLinesEachCutAndCountsTheRest) {
  std::string many;
  for (int k = 1; k <= 50; ++k) many += (k == 1 ? "" : "\n") + std::string("line ") + std::to_string(k);
  const std::string wide = "head\n" + std::string(1000, 'w') + "\ntail";
  struct Case {
    const char* what;
    std::string text;
    std::size_t lines;
    std::string shown;
    bool cut;
  } cases[] = {
      {"short", "one\ntwo", 5, "one\ntwo", false},
      {"as many lines as allowed", "one\ntwo\nthree", 3, "one\ntwo\nthree", false},
      {"one line too many", "one\ntwo\nthree\nfour", 3, "one\ntwo\n... 2 more lines: Show Details.", true},
      {"50 lines in 4", many, 4, "line 1\nline 2\nline 3\n... 47 more lines: Show Details.", true},
      {"one line allowed", many, 1, "... 50 more lines: Show Details.", true},
      {"a line too long", wide, 10, "head\n" + std::string(97, 'w') + "...\ntail", true},
      {"an empty text", "", 3, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ShortText s = Shortened(c.text, 100, c.lines);
    EXPECT_EQ(s.shown, c.shown);
    EXPECT_EQ(s.whole, c.cut ? c.text : std::string());
  }
}
