#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "ReaderTestSupport.h"
#include "files/AbsReader.h"

using Words = AbsReader::Words;

TEST(AbsReaderTokenize, SplitsOnBlanksTabsAndCommasAndKeepsBracketedWords) {
  struct Case {
    std::string line;
    Words words;
  } cases[] = {
      {"Node, N1 ,  1.5\t2", {"Node", "N1", "1.5", "2"}},
      {"K <my name> N3", {"K", "my name", "N3"}},
      {"<a,b>", {"a", "b>"}},
      {"  ,\t, ", {}},
      {"", {}},
      {"x <still open", {"x"}},
      {"a<b c>", {"a<b", "c>"}},
      {"<a\tb>", {"a", "b>"}},
      {"<>", {""}},
      {",lead,trail,", {"lead", "trail"}},
  };
  for (const Case& c : cases) EXPECT_EQ(AbsReader::Tokenize(c.line), c.words) << c.line;
}

TEST(AbsReaderTokenize, KeepsAtMostFiveHundredWords) {
  std::string line;
  for (int i = 0; i < 501; ++i) line += "w" + std::to_string(i) + " ";
  bool overflow = false;
  Words words = AbsReader::Tokenize(line, &overflow);
  ASSERT_EQ(words.size(), 500u);
  EXPECT_EQ(words.back(), "w499");
  EXPECT_TRUE(overflow);
  AbsReader::Tokenize("a b", &overflow);
  EXPECT_FALSE(overflow);
}

// The splitting rules one character at a time, as the reference for lines
// of every length: words that cross the reader's 64-byte blocks, bracketed
// words anywhere, and lines of more than 500 words.
Words ReferenceWords(const std::string& line, bool& overflow) {
  auto separator = [](char c) { return c == ' ' || c == '\t' || c == ','; };
  Words out;
  overflow = false;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && separator(line[i])) ++i;
    if (i == line.size()) break;
    std::string word;
    if (line[i] == '<') {
      const std::size_t close = line.find_first_of(">\t,", i + 1);
      if (close == std::string::npos) break;
      word = line.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      const std::size_t j = std::min(line.find_first_of(" \t,", i), line.size());
      word = line.substr(i, j - i);
      i = j;
    }
    if (out.size() == 500) {
      overflow = true;
      break;
    }
    out.push_back(word);
  }
  return out;
}

TEST(AbsReaderTokenize, AgreesWithTheCharacterRulesOnLinesOfEveryLength) {
  std::mt19937 random(7);
  const std::string alphabet[] = {"a", "7", " ", "\t", ",", "  ", "<", ">", "xy", "-1.5e3"};
  for (int round = 0; round < 3000; ++round) {
    std::string line;
    const int pieces = static_cast<int>(random() % (round % 7 == 0 ? 1500 : 400));
    // Lines without "<" mostly, since they take the fast way.
    const bool plain = round % 3 != 0;
    for (int k = 0; k < pieces; ++k) {
      std::size_t pick = random() % 10;
      if (plain && (pick == 6 || pick == 7)) pick = 0;
      line += alphabet[pick];
    }
    if (round % 50 == 0) line = std::string(round % 200, 'w');
    bool overflow = true, expectedOverflow = false;
    const Words expected = ReferenceWords(line, expectedOverflow);
    EXPECT_EQ(AbsReader::Tokenize(line, &overflow), expected) << line;
    EXPECT_EQ(overflow, expectedOverflow) << line;
  }
  // Word edges on both sides of the block edges.
  for (std::size_t at : {62u, 63u, 64u, 65u, 127u, 128u}) {
    const std::string line = std::string(at, 'w') + " v," + std::string(at, 'u');
    EXPECT_EQ(AbsReader::Tokenize(line), (Words{std::string(at, 'w'), "v", std::string(at, 'u')})) << at;
  }
}

TEST(AbsReaderConversion, LenientTakesTheLeadingNumber) {
  struct Case {
    std::string word;
    double real;
    int integer;
  } cases[] = {
      {"12.7", 12.7, 12}, {"1e+06", 1e6, 1},  {"abc", 0, 0},    {"-3.5x", -3.5, -3}, {".5", 0.5, 0},
      {"1e", 1, 1},       {"+2", 2, 2},       {"", 0, 0},       {"5.", 5, 5},        {"-", 0, 0},
      {"2.04e6", 2.04e6, 2}, {"1E-2", 0.01, 1}, {"0x10", 0, 0},  {"-0", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(AbsReader::LeadingReal(c.word), c.real) << c.word;
    EXPECT_EQ(AbsReader::LeadingInt(c.word), c.integer) << c.word;
  }
  EXPECT_EQ(AbsReader::LeadingInt("99999999999999"), INT_MAX);
  EXPECT_EQ(AbsReader::LeadingInt("-99999999999999"), INT_MIN);
}

// What counts as a plain number: only such a word is read without a word
// to the user; anything else is read as before and named after reading.
TEST(AbsReaderConversion, APlainNumberIsADecimalNumberAsAWhole) {
  for (const char* plain : {"0", "-0", "+2", "12.7", ".5", "5.", "2.04e6", "1E-2", "1e+06", "1e-400", "1e999",
                            "-1e999", "000123", ""})
    EXPECT_TRUE(AbsReader::IsPlainNumber(plain)) << plain;
  for (const char* word : {"abc", "3.5O", "O.5", "nan", "-nan", "NaN", "inf", "-inf", "Infinity", "0x1.8p2",
                           "0x10", "1e", "1e+", "-", "+", ".", "1.2.3", "12a", "1e5.0", "5%", "--1"})
    EXPECT_FALSE(AbsReader::IsPlainNumber(word)) << word;
}

TEST(AbsReaderConversion, StrictNeedsTheWholeWord) {
  EXPECT_EQ(AbsReader::StrictInt("2"), 2);
  EXPECT_EQ(AbsReader::StrictInt("-1"), -1);
  EXPECT_EQ(AbsReader::StrictInt("+7"), 7);
  // An integer written as a real number is that integer.
  EXPECT_EQ(AbsReader::StrictInt("2.0"), 2);
  EXPECT_EQ(AbsReader::StrictInt("1e3"), 1000);
  for (const char* bad : {"x", "2.5", "1e308", "1e-1", "", "3a", "-"})
    EXPECT_THROW(AbsReader::StrictInt(bad), AbsReader::StepFailure) << bad;
  EXPECT_DOUBLE_EQ(AbsReader::StrictReal("2.5e-1"), 0.25);
  for (const char* bad : {"x", "2.5m", "", "."}) EXPECT_THROW(AbsReader::StrictReal(bad), AbsReader::StepFailure) << bad;
}

// ---- the command table ------------------------------------------------------

using CommandTableTest = ReaderTest;

TEST_F(CommandTableTest, KeepsCommandLinesAndSkipsCommentsAndEmptyLines) {
  ReadText(
      "VORTAN\nSTOP is only the title\nkgf\nm\n"
      "% MATERIAL DATA %\n\n   \n//comment\n*star\n"
      "node N1 0 0 0\nNODE N2 1 0 0\nNode N3 2 0 0\n"
      "7up is a command\n"
      "stop is not the end\n"
      "STOPPED\n"
      "Node N4 3 0 0\n");
  EXPECT_EQ(reader->Session().title, "STOP is only the title");
  EXPECT_EQ(reader->Session().firstLine, "VORTAN");
  EXPECT_EQ(reader->Lines("NODE"), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(reader->Lines("7UP").size(), 1u);
  EXPECT_EQ(reader->Lines("STOP").size(), 1u);
  EXPECT_EQ(reader->Lines("STOPPED").size(), 1u);
  // Line 0 and 1 are the units; the "STOPPED" line is the last one read.
  EXPECT_EQ(reader->CommandCount(), 8);
  EXPECT_TRUE(reader->Lines("ABSENT").empty());
}

TEST_F(CommandTableTest, ReadsCarriageReturnLineEndsLikeLineFeeds) {
  ReadText("VORTAN\r\nTitle\r\nkN\r\ncm\r\nNode N1 1 2 3\r\nSTOP\r\n");
  EXPECT_EQ(reader->Session().title, "Title");
  EXPECT_EQ(reader->Session().forceUnitWord, "kN");
  EXPECT_EQ(reader->Session().lengthUnitWord, "cm");
  ASSERT_EQ(reader->Lines("NODE").size(), 1u);
  EXPECT_EQ(reader->Word(reader->Lines("NODE")[0], 4), "3");
}

// A save ends every line with '\n' alone, so no line read may end in '\r':
// the title or last word would come back shorter from the saved file.
TEST_F(CommandTableTest, NoLineEndsInACarriageReturnEvenWhenSeveralOrACutLeaveOne) {
  ReadText("VORTAN\r\r\nTitle\r\r\r\nkN\r\r\ncm\nGUI_Constraint  Diaphragm  D1\r\r\nSTOP\n");
  EXPECT_EQ(reader->Session().firstLine, "VORTAN");
  EXPECT_EQ(reader->Session().title, "Title");
  EXPECT_EQ(reader->Session().forceUnitWord, "kN");
  ASSERT_EQ(reader->Lines("GUI_CONSTRAINT").size(), 1u);
  EXPECT_EQ(reader->Text(reader->Lines("GUI_CONSTRAINT")[0], 2), "D1");

  // A title cut after 359 characters where the 359th is a '\r'.
  ReadText("VORTAN\n" + std::string(358, 't') + "\r" + std::string(20, 'u') + "\nkgf\nm\nSTOP\n");
  EXPECT_EQ(reader->Session().title, std::string(358, 't'));
}

TEST_F(CommandTableTest, CutsOverLongLinesAndEndsAtAnOverLongStop) {
  const std::string longWord(2500, 'x');
  ReadText("VORTAN\n" + std::string(400, 't') + "\nkgf\nm\nNode " + longWord + "\nSTOP" + longWord + "\nNode N9 0 0 0\n");
  EXPECT_EQ(reader->Session().title.size(), 359u);
  ASSERT_EQ(reader->Lines("NODE").size(), 1u);
  EXPECT_EQ(reader->Word(reader->Lines("NODE")[0], 1).size(), 1999u - 5u);
  EXPECT_EQ(reader->Lines("STOP").size(), 1u);
}

TEST_F(CommandTableTest, ElementLinesAreNumberedAndGuiLinesShareTheNumberBeforeThem) {
  ReadBody(
      "Element Truss E1 N1 N2 M 1 0 0 0 0 0 0\n"
      "GUI_Element Truss E1 N1 N2 S 0 0 0 0 0 0\n"
      "Element BeamColumn E2 N1 N2 S 0 0 0 0 0 0 0 0\n"
      "GUI_Element Joint J1 N1 N2 Undefined! 0 0\n");
  const std::vector<int>& truss = reader->ElementLines("TRUSS");
  const std::vector<int>& guiTruss = reader->GuiElementLines("TRUSS");
  const std::vector<int>& beam = reader->ElementLines("BEAMCOLUMN");
  ASSERT_EQ(truss.size(), 1u);
  ASSERT_EQ(guiTruss.size(), 1u);
  ASSERT_EQ(beam.size(), 1u);
  EXPECT_EQ(reader->ElementNumber(truss[0]), 1);
  EXPECT_EQ(reader->ElementNumber(guiTruss[0]), 1);
  EXPECT_EQ(reader->ElementNumber(beam[0]), 2);
  // The joint twin follows another element's line: it has no solver line
  // of its own (a joint without properties), and no number.
  EXPECT_EQ(reader->ElementNumber(reader->GuiElementLines("JOINT")[0]), 0);
}

TEST_F(CommandTableTest, AFileWithoutStopUsesEveryLine) {
  ReadText("VORTAN\nT\nkgf\nm\nNode N1 0 0 0");
  EXPECT_EQ(reader->Lines("NODE").size(), 1u);
}

TEST_F(CommandTableTest, GridSetsKeepOneValuePerTolerance) {
  ReadBody("");  // a file without grid lines or nodes: X lines 0 and 10
  ASSERT_EQ(reader->XSet(), (std::set<double>{0.0, 10.0}));
  reader->AddX(6.0);
  reader->AddX(6.005);
  reader->AddX(5.99);
  reader->AddX(6.02);
  EXPECT_EQ(reader->XSet(), (std::set<double>{0.0, 6.0, 6.02, 10.0}));
  EXPECT_TRUE(reader->HasNearX(6.01));
  EXPECT_FALSE(reader->HasNearX(6.031));
}

// The echo log writes numbers as an output stream does by default.
class EchoNumberProbe : public AbsReader {
 public:
  ReadStatus Read(const std::string&) override { return ReadStatus::kComplete; }
  std::string Format(double v) {
    std::ostringstream expected;
    expected << v;
    std::ostringstream log;
    echo.rdbuf(log.rdbuf());
    EchoNumber(v);
    echo.rdbuf(nullptr);
    const std::string got = log.str();
    return got == expected.str() ? "" : got + " != " + expected.str();
  }
};

TEST(AbsReaderEcho, NumbersMatchTheStreamDefault) {
  EchoNumberProbe probe;
  for (double v : {0.0, -0.0, 1.0, -12.5, 1e6, 123456.0, 1234567.0, 0.0001, 0.00001234, 2.04e8, 1.0 / 3.0, -1e-300, 1e300})
    EXPECT_EQ(probe.Format(v), "") << v;
  // What a lenient conversion gives for numbers beyond double, and values
  // read in single precision.
  for (double v : {HUGE_VAL, -HUGE_VAL, std::nan(""), -std::nan(""), static_cast<double>(0.1f),
                   static_cast<double>(2.04e8f), static_cast<double>(-3.3e-5f)})
    EXPECT_EQ(probe.Format(v), "") << v;
}
