// Project files whose lines end in carriage returns alone, or that an
// editor saved as UTF-16, read as the text they hold; a file from which no
// model record is read counts as read incompletely, so that a save asks
// before it replaces it.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "ReaderTestSupport.h"
#include "files/AbsReader.h"
#include "files/ModelSession.h"
#include "files/ProjectFileReader.h"
#include "files/ProjectFileWriter.h"
#include "support/RoundTripTool.h"
#include "support/EveryRecordOpenNotice.h"
#include "support/TestFiles.h"
#include "support/TextVariants.h"

namespace fs = std::filesystem;

namespace {

using Utf16Order = AbsReader::Utf16Order;

}  // namespace

TEST(AbsReaderText, TellsUtf16ByItsByteOrderMarkOrItsZeroBytes) {
  const std::string nulBytes(64, '\0');
  const struct {
    const char* name;
    std::string bytes;
    Utf16Order order;
  } cases[] = {
      {"empty", "", Utf16Order::kNone},
      {"ASCII", "VORTAN\nTitle\n", Utf16Order::kNone},
      {"UTF-8", "VORTAN\nD\xC3\xBC" "sseldorf \xCE\xB1\n", Utf16Order::kNone},
      {"Latin-1", "VORTAN\nD\xFC" "sseldorf\n", Utf16Order::kNone},
      {"zero bytes", nulBytes, Utf16Order::kNone},
      {"one byte", "V", Utf16Order::kNone},
      {"LE mark", Utf16Bytes(u"VORTAN\r\n", false, true), Utf16Order::kLittleEndian},
      {"BE mark", Utf16Bytes(u"VORTAN\r\n", true, true), Utf16Order::kBigEndian},
      {"LE mark alone", "\xFF\xFE", Utf16Order::kLittleEndian},
      {"LE without mark", Utf16Bytes(u"VORTAN\n", false, false), Utf16Order::kLittleEndian},
      {"BE without mark", Utf16Bytes(u"VORTAN\n", true, false), Utf16Order::kBigEndian},
      {"one LE character", Utf16Bytes(u"V", false, false), Utf16Order::kLittleEndian},
      // A few letters beyond ASCII among many that are not.
      {"LE without mark, Greek title", Utf16Bytes(u"VORTAN\n\u03b1\u03b2 frame of two bays\n", false, false),
       Utf16Order::kLittleEndian},
      {"BE without mark, Greek title", Utf16Bytes(u"VORTAN\n\u03b1\u03b2 frame of two bays\n", true, false),
       Utf16Order::kBigEndian},
      // Mostly letters beyond ASCII: no longer told without a mark.
      {"LE without mark, Greek only", Utf16Bytes(u"\u03b1\u03b2\u03b3\u03b4", false, false), Utf16Order::kNone},
  };
  for (const auto& c : cases) EXPECT_EQ(AbsReader::Utf16OrderOf(c.bytes), c.order) << c.name;
}

TEST(AbsReaderText, Utf16ReadsAsUtf8WithoutItsByteOrderMark) {
  const std::string replacement = "\xEF\xBF\xBD";
  const struct {
    const char* name;
    std::u16string text;
    std::string expected;
  } cases[] = {
      {"mark and ASCII", u"\uFEFFVORTAN\r\nkN\r\n", "VORTAN\r\nkN\r\n"},
      {"ASCII", u"Node N1 0 0 0\n", "Node N1 0 0 0\n"},
      {"two-byte letters", u"\u03b1\u00fc", "\xCE\xB1\xC3\xBC"},
      {"three-byte letter", u"\u20ac", "\xE2\x82\xAC"},
      {"surrogate pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
      {"high surrogate alone", std::u16string(1, char16_t(0xD800)) + u"A", replacement + "A"},
      {"low surrogate alone", std::u16string(1, char16_t(0xDC00)) + u"A", replacement + "A"},
      {"high surrogate last", u"A" + std::u16string(1, char16_t(0xD83D)), "A" + replacement},
      {"zero character", std::u16string(1, u'\0') + u"A", std::string(1, '\0') + "A"},
  };
  for (const auto& c : cases)
    for (bool big : {false, true}) {
      const std::string bytes = Utf16Bytes(c.text, big, false);
      const Utf16Order order = big ? Utf16Order::kBigEndian : Utf16Order::kLittleEndian;
      EXPECT_EQ(AbsReader::Utf8FromUtf16(bytes, order), c.expected) << c.name << (big ? " BE" : " LE");
    }
  // An odd last byte is a character cut in half.
  EXPECT_EQ(AbsReader::Utf8FromUtf16(Utf16Bytes(u"AB", false, true) + "C", Utf16Order::kLittleEndian),
            "AB" + replacement);
}

using CarriageReturnTableTest = ReaderTest;

// A file whose first line ends in a carriage return without a line feed
// ends every line so: each CR, CR LF and LF ends a line, and two CRs make
// an empty line between them. A file whose first line ends in LF keeps a
// CR inside a line as a character of its word.
TEST_F(CarriageReturnTableTest, ACarriageReturnAloneEndsALineInAFileWhoseFirstLineEndsSo) {
  ReadText("VORTAN\rTitle of the frame\rkN\rcm\rNode N1 1 2 3\r\r% comment\rNode N2 4 5 6\r\n"
           "GUI_Constraint  Diaphragm  D1\nSTOP\rNode N9 0 0 0\r");
  EXPECT_EQ(reader->Session().firstLine, "VORTAN");
  EXPECT_EQ(reader->Session().title, "Title of the frame");
  EXPECT_EQ(reader->Session().forceUnitWord, "kN");
  EXPECT_EQ(reader->Session().lengthUnitWord, "cm");
  ASSERT_EQ(reader->Lines("NODE").size(), 2u);
  EXPECT_EQ(reader->Text(reader->Lines("NODE")[0], 4), "3");
  EXPECT_EQ(reader->Text(reader->Lines("NODE")[1], 1), "N2");
  EXPECT_EQ(reader->Text(reader->Lines("NODE")[1], 4), "6");
  ASSERT_EQ(reader->Lines("GUI_CONSTRAINT").size(), 1u);
  EXPECT_EQ(reader->Text(reader->Lines("GUI_CONSTRAINT")[0], 2), "D1");
  // Reading ends at "STOP".
  EXPECT_EQ(reader->CommandCount(), 6);

  // A first line ended by CRs and then LF: a lone CR further on ends its
  // line all the same, as an editor shows it.
  ReadText("VORTAN\r\r\nTitle\nkN\ncm\nNode N1 0 0 0\rNode N2 1 2 3\nSTOP\n");
  EXPECT_EQ(reader->Session().title, "Title");
  ASSERT_EQ(reader->Lines("NODE").size(), 2u);
  EXPECT_EQ(reader->Text(reader->Lines("NODE")[1], 1), "N2");
}

class TextEncodingsTest : public ReaderTest {
 protected:
  // Opens the file as the main window does (the model reset first) and
  // saves it as Save does into the same file name: the bytes saved.
  std::string OpenAndSave(const std::string& bytes, ModelReadOutcome& outcome) {
    RestoreStartupState();
    user.Reset();
    const std::string file = WriteFile(bytes, "building.ipt");
    outcome = ProjectFileReader::Instance()->Read(file);
    std::ostringstream saved;
    ProjectFileWriter::Instance()->Write(saved, file);
    return saved.str();
  }
};

// The building of every record kind, saved as old Mac editors and Windows
// editors save text, reads as the same model as the file with LF line
// ends: complete, without a word to the user, and saved to the same bytes.
TEST_F(TextEncodingsTest, CarriageReturnAndUtf16FilesReadAsTheSameModelAsTheLineFeedFile) {
  const std::string lf = Slurp(fs::path(KELMIR_FILES_TEST_DATA) / "every_record.ipt");
  ASSERT_FALSE(lf.empty());
  ModelReadOutcome outcome;
  const std::string expected = OpenAndSave(lf, outcome);
  ASSERT_TRUE(outcome.opened && outcome.complete);
  ASSERT_NE(expected.find("Element  BeamColumn"), std::string::npos);
  for (const TextVariant& v : TextVariants(lf)) {
    SCOPED_TRACE(v.name);
    EXPECT_EQ(OpenAndSave(v.bytes, outcome), expected);
    EXPECT_TRUE(outcome.opened);
    EXPECT_TRUE(outcome.complete);
    EXPECT_FALSE(ModelSession::Instance()->ReadIncompleteOrWithLosses());
    EXPECT_EQ(user.Notices(), std::vector<std::string>{kEveryRecordOpenNotice});
  }
}

// A file with something in it from which no record is read (zero bytes,
// text that is no model, a title alone) is read incompletely and says so;
// a file of blanks alone, and one with records, are not.
TEST_F(TextEncodingsTest, AFileFromWhichNoModelRecordIsReadCountsAsReadIncompletely) {
  const struct {
    const char* name;
    std::string bytes;
    bool nothingRead;
    // The first two command lines name no unit: the read counts as one
    // with losses, and says so.
    bool unitNamed = false;
  } cases[] = {
      {"zero bytes", std::string(4096, '\0'), true},
      {"text that is no model",
       "Notes on the building\nThe frame has two bays of 6 m.\nColumns are 40 by 40, beams 30 by 60.\n", true},
      {"a header and comments", "VORTAN\nTitle\n% no records\n// at all\n", true},
      {"a title alone", "VORTAN\nTitle\n", true},
      {"UTF-32", std::string("V\0\0\0O\0\0\0R\0\0\0\n\0\0\0", 16), true},
      {"empty", "", false},
      {"blanks and line ends", "\n \r\n\t\n", false},
      {"units alone", "VORTAN\nTitle\nkN\nm\nSTOP\n", false},
      {"one unit", "VORTAN\nTitle\nkN\nfurlong\nSTOP\n", false, true},
      {"nodes without units", "VORTAN\nTitle\nNode N1 0 0 0\nNode N2 0 3 0\nSTOP\n", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ModelReadOutcome outcome;
    OpenAndSave(c.bytes, outcome);
    EXPECT_TRUE(outcome.opened);
    EXPECT_EQ(outcome.complete, !c.nothingRead && !c.unitNamed);
    EXPECT_EQ(ModelSession::Instance()->state.readIncompletely, c.nothingRead);
    const std::string told = ReadVORTAN::NoModelRecordNotice((folder / "building.ipt").string());
    EXPECT_EQ(Noticed(told), c.nothingRead);
  }
}

// kelmir-roundtrip opens and saves as the program does: a file of CR line
// ends or in UTF-16 is saved as the file with LF line ends is, without a
// question; a file of zero bytes asks before its save replaces it.
class TextEncodingsToolTest : public RoundTripToolTest {
 protected:
  TextEncodingsToolTest() : RoundTripToolTest("kelmir_text_encodings") {}
};

TEST_F(TextEncodingsToolTest, TheRoundTripToolSavesTheSameModelOrAsksFirst) {
  const std::string lf = Slurp(fs::path(KELMIR_FILES_TEST_DATA) / "every_record.ipt");
  Spit(dir / "building.ipt", lf);
  RoundTrip("building.ipt", "saved.ipt");
  const std::string expected = Slurp(dir / "saved.ipt");
  ASSERT_NE(expected.find("Element  BeamColumn"), std::string::npos);
  for (const TextVariant& v : TextVariants(lf)) {
    SCOPED_TRACE(v.name);
    Spit(dir / "building.ipt", v.bytes);
    const std::string said = RoundTrip("building.ipt", "saved.ipt");
    EXPECT_EQ(Slurp(dir / "saved.ipt"), expected);
    EXPECT_EQ(said.find("read incompletely"), std::string::npos) << said;
  }
  Spit(dir / "zeros.ipt", std::string(1000, '\0'));
  // Saved over itself, as Save does, it is asked about first.
  const std::string said = RoundTrip("zeros.ipt", "zeros.ipt");
  EXPECT_NE(said.find("kelmir-roundtrip: " + ReadVORTAN::NoModelRecordNotice("zeros.ipt")), std::string::npos)
      << said;
  EXPECT_NE(said.find(kAskedBeforeReplacing), std::string::npos) << said;
}
