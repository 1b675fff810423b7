/*
 * Writes small energy, force-group and eigen text files and checks what the readers make of them.
 * A reader does its work in its constructor, so a test writes the file first, then builds the
 * reader, then looks at its titles, columns or values and at the messages gathered in `user`.
 * Other tests go through ResultState, which gets the project stem "frame" and finds files named
 * after FRAME. Messages pile up in order until user.Reset(), so a table of cases resets before
 * each reader.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <fstream>
#include <locale>
#include <string>
#include <vector>

#include "results/ReadEigen.h"
#include "results/ReadEnergy3D.h"
#include "results/ReadGroup3D.h"
#include "results/ResultState.h"
#include "ResultTestSupport.h"

namespace {

class TextResultReadersTest : public ResultTest {
 protected:
  // Returns the path of a file that is already complete: the stream is a temporary, so it is
  // flushed and closed at the end of its statement, before a reader opens the path. Binary mode
  // keeps "\r\n" and "\n" as given, and a second write under the same suffix replaces the first
  // file.
  std::string Write(const std::string& suffix, const std::string& text) {
    const std::string path = Name(suffix);
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // Rounds the expected values to float, as the columns hold them, so that whole columns can be
  // compared exactly; 0.1 as a double would not equal 0.1f.
  static std::vector<float> Floats(std::initializer_list<double> values) {
    std::vector<float> out;
    for (double v : values) out.push_back(static_cast<float>(v));
    return out;
  }
};

TEST_F(TextResultReadersTest, EnergyTitlesJoinTwoRowsAndSkippedRowsDoNotCount) {
  // After the heading line, the blank line and the lines starting with "(", "=" or "*" are passed
  // over, even between the two title rows. The row at time -1.0 is not counted either, so the
  // three rows wanted are those at 0.5, 1.0 and 1.5.
  const std::string path = Write(".ENERGY",
                                 "ENERGY HISTORY\n"
                                 "\n"
                                 "(units kN m)\n"
                                 "Time Kinetic\n"
                                 "  ==========\n"
                                 "sec Energy\n"
                                 "-1.0 99\n"
                                 "0.5 10\n"
                                 "* note\n"
                                 "1.0 20 extra\n"
                                 "1.5 30\n");
  ReadEnergy3D reader(path, 3);
  ASSERT_TRUE(reader.IsUsable());
  EXPECT_EQ(reader.ColumnCount(), 2);
  EXPECT_EQ(reader.Title(0), "Timesec");
  EXPECT_EQ(reader.Title(1), "KineticEnergy");
  EXPECT_EQ(reader.Column(0), Floats({0.5, 1.0, 1.5}));
  EXPECT_EQ(reader.Column(1), Floats({10, 20, 30}));
  // The word "extra" lies past the last title and makes no third column; asking for a column out
  // of range gives an empty one.
  EXPECT_TRUE(reader.Column(2).empty());
  EXPECT_TRUE(user.Notices().empty());
}

TEST_F(TextResultReadersTest, EnergyRowsShortOfTheTitlesOrOfTheCountMakeAnIncompleteReader) {
  struct Case {
    const char* what;
    const char* text;
    std::uint32_t rows;
    bool usable;
  };
  // The row count is what the caller expects, not what the file says. Missing titles fail even
  // when no rows are wanted, while titles without rows are complete if the count is 0.
  const Case cases[] = {
      {"one data row fewer than the header says", "E\nA B\nx y\n1 2\n2 3\n", 3, false},
      {"a data row of fewer words than titles", "E\nA B C\nx y z\n1 2 3\n2 3\n", 2, false},
      {"no title rows", "E\n", 0, false},
      {"all rows there", "E\nA B\nx y\n1 2\n2 3\n", 2, true},
      {"no data rows wanted", "E\nA B\nx y\n", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    user.Reset();
    // The third argument is the name that the message about an incomplete file begins with.
    ReadEnergy3D reader(Write(".ENERGY", c.text), c.rows, Name(".ENERGY"));
    EXPECT_EQ(reader.IsUsable(), c.usable);
    if (c.usable) {
      EXPECT_TRUE(user.Notices().empty());
      EXPECT_EQ(reader.Column(1).size(), c.rows);
    } else {
      EXPECT_EQ(user.Notices(), std::vector<std::string>{Name(".ENERGY") + "  is incomplete!"});
      // A reader that fails partway keeps none of the rows it had read, so a caller cannot take a
      // part for the whole.
      EXPECT_TRUE(reader.Columns.empty());
    }
  }
}

TEST_F(TextResultReadersTest, AShortSecondTitleRowKeepsTheFirstRowsWordsAndWordsPast500AreIgnored) {
  // 510 one-letter titles and values; the 500th title is Z and its value 9.
  std::string wide = "E\n";
  // Column 0 gets T, column 499, the last one kept, gets Z, and the others get x, so a limit off
  // by one shows up in the last title or its value.
  for (int c = 0; c < 510; ++c) wide += c == 499 ? "Z " : c == 0 ? "T " : "x ";
  wide += "\nsec\n";
  for (int c = 0; c < 510; ++c) wide += c == 499 ? "9," : "7,";
  wide += "\n";
  ReadEnergy3D reader(Write(".ENERGY", wide), 1);
  ASSERT_TRUE(reader.IsUsable());
  EXPECT_EQ(reader.ColumnCount(), 500);
  // The second title row has one word, so only the first title is joined, "T" + "sec"; the others
  // stay as the first row gave them.
  EXPECT_EQ(reader.Title(0), "Tsec");
  EXPECT_EQ(reader.Title(1), "x");
  EXPECT_EQ(reader.Title(499), "Z");
  EXPECT_EQ(reader.Column(499), Floats({9}));
  EXPECT_EQ(reader.Column(498), Floats({7}));
}

TEST_F(TextResultReadersTest, WordsSplitAtRunsOfBlanksTabsAndCommas) {
  // Both comma rows give the words 1, 2 and 3: a run of separators counts as one, so ",," holds no
  // empty word, and the "\r" before the newline does not cling to the 3.0.
  ReadGroup3D reader(Write(".SectionX",
                           "FORCE GROUP HISTORY X\n"
                           "Time/Step A B\n"
                           "1.0,2.0,,3.0\n"
                           "1.0 , 2.0,\t,3.0\r\n"
                           "4.0 5.0 6.0 7.0 8.0\n"),
                     3);
  ASSERT_TRUE(reader.IsUsable());
  EXPECT_EQ(reader.TitleList(), (std::vector<std::string>{"Time/Step", "A", "B"}));
  EXPECT_EQ(reader.Column("Time/Step"), Floats({1, 1, 4}));
  EXPECT_EQ(reader.Column("A"), Floats({2, 2, 5}));
  EXPECT_EQ(reader.Column("B"), Floats({3, 3, 6}));
  // A row longer than the titles fills the column with the empty title.
  EXPECT_EQ(reader.Column(""), Floats({7, 8}));
  // A title that the file lacks gives an empty column, not an error.
  EXPECT_TRUE(reader.Column("C").empty());
}

TEST_F(TextResultReadersTest, GeneratedFilesReadByTitleAndByColumn) {
  auto o = Files();
  o.text = true;
  o.energyRows = 4;
  o.groupRows = 3;
  o.energyGroups = {"G1", "G2"};
  o.forceGroups = {"F1"};
  o.nodeSteps = 1;
  Generate(o);
  ResultState state;
  // The stem ends in "frame" while the generator wrote under FRAME; the state makes the step from
  // one to the other.
  ASSERT_TRUE(state.ReadEnergy(inputStem));
  const ReadEnergy3D& energy = *state.EnergyReader;
  EXPECT_EQ(energy.ColumnCount(), 8);
  EXPECT_EQ(energy.Title(0), "Time/Step");
  EXPECT_EQ(energy.Title(3), "KineticEnergy");
  EXPECT_EQ(energy.Title(7), "ElementGroup-G2");
  EXPECT_EQ(energy.Column(0), Floats({0.5, 1, 1.5, 2}));
  // The generated values tell row and column apart: 100 times the row counted from 1, plus the
  // column counted from 0. Row 2 of column 7 is 207, and in the group file below row 3 of column 1
  // is 301.
  EXPECT_EQ(energy.Column(7), Floats({107, 207, 307, 407}));

  ReadGroup3D group(Name(".SectionY"), 3);
  EXPECT_EQ(group.TitleList(), (std::vector<std::string>{"Time/Step", "Group-F1"}));
  EXPECT_EQ(group.Column("Group-F1"), Floats({101, 201, 301}));
  EXPECT_TRUE(user.Notices().empty());
  // The energy reader stays through a free; the next read replaces it.
  state.FreeResultReaders();
  EXPECT_NE(state.EnergyReader, nullptr);
}

TEST_F(TextResultReadersTest, TheEnergyReadNeedsTheHeaderAndAFileThatOpens) {
  ResultState state;
  // A leftover count from an earlier read. The failed read must set it back to 0, or a caller
  // could believe there are seven rows.
  state.header.energyRows = 7;
  EXPECT_FALSE(state.ReadEnergy(inputStem));
  EXPECT_EQ(state.header.energyRows, 0);
  EXPECT_EQ(state.EnergyReader, nullptr);
  auto o = Files();
  o.energyRows = 2;
  Generate(o);  // the header alone
  EXPECT_FALSE(state.ReadEnergy(inputStem));
  // With the header there but no energy file, the read fails later than before: a reader now
  // exists but is not usable. A caller must therefore go by the returned value or IsUsable(), not
  // by the pointer alone.
  ASSERT_NE(state.EnergyReader, nullptr);
  EXPECT_FALSE(state.EnergyReader->IsUsable());
  // Nothing resets the messages in between, so the first comes from the missing header and the
  // second from the missing energy file.
  EXPECT_EQ(user.Notices(),
            (std::vector<std::string>{Name(".ZEMLOR") + "  does not exist!", "Cannot open file sample "}));
}

TEST_F(TextResultReadersTest, ForceGroupFilesEndingEarlyOrMissingAreTold) {
  // One data row where two are wanted. The second reader below has no file at all, and its message
  // differs.
  ReadGroup3D shortFile(Write(".SectionZ", "H\nTime/Step A\n1 2\n"), 2, Name(".SectionZ"));
  EXPECT_FALSE(shortFile.IsUsable());
  ReadGroup3D missing(Name(".SectionX"), 2);
  EXPECT_FALSE(missing.IsUsable());
  EXPECT_EQ(user.Notices(),
            (std::vector<std::string>{Name(".SectionZ") + "  is incomplete!", "Cannot open file sample "}));
}

TEST_F(TextResultReadersTest, ForceGroupWordsThatAreNotPlainFiniteNumbersAreNamedFirstTenAndCount) {
  // Each data row holds one word of its own; the words read as they always
  // did. Plain numbers, also one that merely underflows, are not named.
  const char* const words[] = {"abc", "3.5O", "nan", "-nan", "inf", "0x1.8p2", "1e39", "-INF", "1..5",
                               "2e", "7kN", "1,5"};
  std::string text = "H\n\nTime/Step A\n";
  for (const char* word : words) text += "1e-400 " + std::string(word) + "\n";
  ReadGroup3D reader(Write(".SectionX", text), 12, Name(".SectionX"));
  ASSERT_TRUE(reader.IsUsable());
  const std::vector<float>& a = reader.Column("A");
  ASSERT_EQ(a.size(), 12u);
  EXPECT_EQ(a[0], 0);
  EXPECT_EQ(a[1], 3.5f);
  EXPECT_TRUE(std::isnan(a[2]));
  // Hexadecimal is read, 1.5 times 2 to the power 2, yet still named as not plain. 1e39 is beyond
  // the float range and becomes infinite.
  EXPECT_EQ(a[5], 6);
  EXPECT_EQ(a[6], INFINITY);
  // "7kN" is the eleventh word at fault, so the message only counts it under "and 1 more"; its
  // value is checked here.
  EXPECT_EQ(a[10], 7);
  // "1,5" is two words, 1 and 5: both numbers.
  EXPECT_EQ(reader.Column("").size(), 1u);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{Name(".SectionX") +
                                                     "  holds 11 words that are not numbers:\n"
                                                     "  line 4, column 2: \"abc\" (read as 0)\n"
                                                     "  line 5, column 2: \"3.5O\" (read as 3.5)\n"
                                                     "  line 6, column 2: \"nan\" (read as nan)\n"
                                                     "  line 7, column 2: \"-nan\" (read as -nan)\n"
                                                     "  line 8, column 2: \"inf\" (read as inf)\n"
                                                     "  line 9, column 2: \"0x1.8p2\" (read as 6)\n"
                                                     "  line 10, column 2: \"1e39\" (read as inf)\n"
                                                     "  line 11, column 2: \"-INF\" (read as -inf)\n"
                                                     "  line 12, column 2: \"1..5\" (read as 1)\n"
                                                     "  line 13, column 2: \"2e\" (read as 2)\n"
                                                     "  and 1 more"});
}

TEST_F(TextResultReadersTest, LongLinesKeep1999CharactersAndAStopLineEndsAfter2000) {
  const std::string title2000(2000, 'A');
  const std::string title1999(1999, 'B');
  // The 2000th A is cut off and does not turn up as a title of its own. The next reader shows that
  // a line of exactly 1999 characters loses nothing, even with "\r\n" after it.
  ReadGroup3D reader(Write(".SectionX", "H\n" + title2000 + "\n1\n"), 1);
  ASSERT_TRUE(reader.IsUsable());
  EXPECT_EQ(reader.TitleList(), std::vector<std::string>{std::string(1999, 'A')});
  ReadGroup3D exact(Write(".SectionX", "H\n" + title1999 + "\r\n1\n"), 1);
  EXPECT_EQ(exact.TitleList(), std::vector<std::string>{title1999});
  // "STOP" and 1996 more characters make a line of its own; what follows
  // the first 2000 characters is the next line.
  ReadGroup3D stop(Write(".SectionX", "STOP" + std::string(1996, 'x') + "Time A\n1 2\n"), 1);
  ASSERT_TRUE(stop.IsUsable());
  EXPECT_EQ(stop.TitleList(), (std::vector<std::string>{"Time", "A"}));
  EXPECT_EQ(stop.Column("A"), Floats({2}));
}

TEST_F(TextResultReadersTest, CarriageReturnsBeforeNewlinesAreDroppedAndALastLineNeedsNoNewline) {
  ReadEnergy3D lf(Write(".ENERGY", "E\nTime Kinetic\nsec Energy\n0.5 10\n1.0 20"), 2);
  // The other suffix merely keeps this file from replacing the first one; the energy reader takes
  // whatever path it is given.
  ReadEnergy3D crlf(Write(".SectionX", "E\r\nTime Kinetic\r\nsec Energy\r\n0.5 10\r\n1.0 20\r\n"), 2);
  ASSERT_TRUE(lf.IsUsable());
  ASSERT_TRUE(crlf.IsUsable());
  EXPECT_EQ(lf.Titles, crlf.Titles);
  EXPECT_EQ(lf.Columns, crlf.Columns);
  EXPECT_EQ(crlf.Title(1), "KineticEnergy");
}

TEST_F(TextResultReadersTest, TheEigenSummaryGivesAlphaAndBetaAfterTheWordBeta) {
  struct Case {
    const char* text;
    float alpha, beta;
    std::string named;  // the words the message names, empty for no message
  };
  // The search wants the exact word "Beta", so "beta" and "BETA" find nothing and both values stay
  // 0 without a message. The next two words are Alpha and Beta, across line ends too. A missing
  // word reads as 0 and is named as "", whereas a number that underflows is not named.
  const Case cases[] = {
      {"Alpha Beta 0.005 2.5", 0.005f, 2.5f, ""},
      {"Mode Period\n1 0.5\nAlpha  Beta\n1.5e-2\t3\n", 0.015f, 3.0f, ""},
      {"Alpha beta 0.005 2.5", 0, 0, ""},
      {"Alpha BETA 0.005 2.5", 0, 0, ""},
      {"no such word here", 0, 0, ""},
      {"Beta 1e-400 2", 0, 2, ""},
      {"Beta 0.2", 0.2f, 0, "1 word that is not a number:\n  Beta: \"\" (read as 0)"},
      {"Beta 12abc x", 12, 0,
       "2 words that are not numbers:\n  Alpha: \"12abc\" (read as 12)\n  Beta: \"x\" (read as 0)"},
      {"Beta 0x1.8p2 1e39", 6, INFINITY,
       "2 words that are not numbers:\n  Alpha: \"0x1.8p2\" (read as 6)\n  Beta: \"1e39\" (read as inf)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    user.Reset();
    ReadEigen eigen(Write(".EIGEN", c.text), "FRAME.EIGEN");
    EXPECT_TRUE(eigen.done);
    EXPECT_EQ(eigen.Alpha, c.alpha);
    EXPECT_EQ(eigen.Beta, c.beta);
    EXPECT_EQ(user.Notices(), c.named.empty() ? std::vector<std::string>{}
                                              : std::vector<std::string>{"FRAME.EIGEN  holds " + c.named});
  }
  // The search gives up after 20001 words.
  std::string words;
  // After 20000 words "Beta" is word 20001 and is still found; one more "w" makes it word 20002,
  // and Alpha stays 0.
  for (int i = 0; i < 20000; ++i) words += "w ";
  EXPECT_EQ(ReadEigen(Write(".EIGEN", words + "Beta 1 2")).Alpha, 1.0f);
  EXPECT_EQ(ReadEigen(Write(".EIGEN", words + "w Beta 1 2")).Alpha, 0.0f);
  ReadEigen missing(Name(".NONE"));
  // `done` tells that the reader has finished, not that it found something: it is true even for a
  // file that does not exist.
  EXPECT_TRUE(missing.done);
  EXPECT_EQ(missing.Alpha, 0.0f);
}

TEST_F(TextResultReadersTest, TheEigenFileOfTheResultStateMustExist) {
  ResultState state;
  EXPECT_FALSE(state.ReadEigenFile(inputStem));
  // The check for the file comes before the reader is made, so a failure leaves the pointer null,
  // unlike an energy read with the header present.
  EXPECT_EQ(state.EigenReader, nullptr);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{Name(".EIGEN") + "  does not exist!"});
  auto o = Files();
  o.text = true;
  o.alpha = 0.25;
  o.beta = 4;
  Generate(o);
  ASSERT_TRUE(state.ReadEigenFile(inputStem));
  EXPECT_EQ(state.EigenReader->Alpha, 0.25f);
  EXPECT_EQ(state.EigenReader->Beta, 4.0f);
  state.FreeResultReaders();
  // Freeing the result readers spares the eigen reader, as it does the energy reader.
  EXPECT_NE(state.EigenReader, nullptr);
}

// A numeric punctuation with a decimal comma, as a user's desktop locale
// might have.
struct CommaPunct : std::numpunct<char> {
  // The base class keeps its grouping, which is none, so only the decimal sign differs from the
  // classic locale.
  char do_decimal_point() const override { return ','; }
};

TEST_F(TextResultReadersTest, NumbersReadTheSameInADecimalCommaLocale) {
  // Copied into a string because a later setlocale call may overwrite the text that the returned
  // pointer refers to.
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale installed";
  // The C locale set above governs functions such as strtod, this one the streams made from now
  // on, so both ways of reading a number meet a comma. The locale object owns the facet and
  // deletes it.
  const std::locale savedGlobal = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
  ReadEnergy3D energy(Write(".ENERGY", "E\nTime Kinetic\nsec Energy\n0.5 10.25\n1.5e1 2.5\n"), 2);
  ReadEigen eigen(Write(".EIGEN", "Alpha Beta 0.005 2.5"));
  // Both locales are put back before the first check, since a failing ASSERT leaves the test at
  // once and would pass the comma on to later tests.
  std::setlocale(LC_NUMERIC, saved.c_str());
  std::locale::global(savedGlobal);
  ASSERT_TRUE(energy.IsUsable());
  EXPECT_EQ(energy.Column(0), Floats({0.5, 15}));
  // A reader that followed the locale would stop at the point and give 10 for "10.25".
  EXPECT_EQ(energy.Column(1), Floats({10.25, 2.5}));
  EXPECT_EQ(eigen.Alpha, 0.005f);
  EXPECT_EQ(eigen.Beta, 2.5f);
}

}  // namespace
