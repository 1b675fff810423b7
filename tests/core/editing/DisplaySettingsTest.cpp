/*
 * Checks the display settings as they pass between memory, three text files and the model stores,
 * and the folder rules for those files. The readers go by line position, not by key, and work on
 * top of existing values, so whatever they do not reach or refuse keeps its default. A word that
 * cannot be converted ends the reading, while a size merely out of range is skipped. Readers can
 * also note each word not taken as written, from which a report for the user is built. The push
 * tests then copy settings into the node, element and grid stores.
 */
#include "editing/DisplaySettings.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "editing/PreferenceFiles.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/NodeDB.h"
#include "support/ReadOnlyFolder.h"
#include "support/ModelFixture.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

// A final newline yields no extra empty line, so the number of lines equals the number of entries.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Reads into fresh settings, so any size the text does not set shows its default in the result.
DisplaySettings ReadSizes(const std::string& text) {
  DisplaySettings settings;
  std::istringstream in(text);
  settings.ReadSizes(in);
  return settings;
}

}  // namespace

// The order is part of the file format: the readers match entries by position, so moving, adding
// or dropping a line would make existing files load into the wrong fields.
TEST(DisplaySettingsTest, DefaultFilesHaveEveryLineInTableOrder) {
  const DisplaySettings settings;
  const std::vector<std::string> items = Lines(settings.ItemsText());
  const std::vector<std::string> sizes = Lines(settings.SizesText());
  const std::vector<std::string> colors = Lines(settings.ColorsText());
  ASSERT_EQ(items.size(), 25u);
  ASSERT_EQ(sizes.size(), 16u);
  ASSERT_EQ(colors.size(), 37u);
  EXPECT_EQ(items[0], "DisplayNode  ON");
  EXPECT_EQ(items[2], "DisplayNodeTag  OFF");
  EXPECT_EQ(items[10], "DisplayGrid  ON");
  EXPECT_EQ(items[24], "Display_Local_Axis  OFF");
  EXPECT_EQ(sizes[0], "GroupLineSize  1");
  EXPECT_EQ(sizes[4], "REZ_Line_size  3");
  EXPECT_EQ(sizes[7], "NodePointSize  1.5");
  EXPECT_EQ(sizes[13], "OffsetRatio  0.05");
  EXPECT_EQ(sizes[14], "SecondaryNodePointSize  7.5");
  EXPECT_EQ(colors[0], "Background  0  0  0");
  // Grid and AREA carry a fourth number, while entries such as Background and Beam are written
  // with three and leave their fourth component out of the file.
  EXPECT_EQ(colors[2], "Grid  0.4  0.4  0.4  0.5");
  EXPECT_EQ(colors[7], "Beam  1  1  0");
  EXPECT_EQ(colors[18], "DblNode_Tag  0.7  0.4  0.5");
  EXPECT_EQ(colors[22], "DblNode_Tag  0.7  0.4  0.5");
  EXPECT_EQ(colors[36], "AREA  1  1  0  0.4");
  EXPECT_EQ(settings.ItemsText().back(), '\n');
}

TEST(DisplaySettingsTest, WrittenFilesReadBackToTheSameSettings) {
  DisplaySettings changed;
  changed.DisplayNode = false;
  changed.Display_Local_Axis = true;
  changed.ColumnLineSize = 2.25f;
  changed.Node_Info_Tag_Size = 17;
  // Six significant digits are what the text keeps, so this value survives the round trip; a
  // longer fraction would come back rounded.
  changed.OffsetRatio = 0.123457f;
  changed.Beam = {0.1f, 0.2f, 0.3f, 1};
  changed.AREA = {0.9f, 0.8f, 0.7f, 0.25f};
  changed.DblNode_Tag = {0.25f, 0.5f, 0.75f, 1};

  DisplaySettings read;
  std::istringstream items(changed.ItemsText()), sizes(changed.SizesText()),
      colors(changed.ColorsText());
  read.ReadItems(items);
  read.ReadSizes(sizes);
  read.ReadColors(colors);
  EXPECT_EQ(read.ItemsText(), changed.ItemsText());
  EXPECT_EQ(read.SizesText(), changed.SizesText());
  EXPECT_EQ(read.ColorsText(), changed.ColorsText());
  EXPECT_FALSE(read.DisplayNode);
  EXPECT_EQ(read.Node_Info_Tag_Size, 17);
  EXPECT_EQ(read.AREA, changed.AREA);
}

TEST(DisplaySettingsTest, ColourLine23DecidesTheSecondaryTagColourAndIsWrittenTwice) {
  DisplaySettings settings;
  std::vector<std::string> lines = Lines(settings.ColorsText());
  lines[18] = "DblNode_Tag  0.1  0.2  0.3";
  lines[22] = "DblNode_Tag  0.9  0.8  0.7";
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  std::istringstream in(text);
  settings.ReadColors(in);
  // The line has three numbers, so the fourth component keeps its default of 1.
  EXPECT_EQ(settings.DblNode_Tag, (DisplayColor{0.9f, 0.8f, 0.7f, 1}));
  const std::vector<std::string> written = Lines(settings.ColorsText());
  EXPECT_EQ(written[18], "DblNode_Tag  0.9  0.8  0.7");
  EXPECT_EQ(written[22], "DblNode_Tag  0.9  0.8  0.7");
}

TEST(DisplaySettingsTest, ItemsAreOnOnlyForAnUpperCaseOnAndOnlyByPosition) {
  DisplaySettings settings;
  std::vector<std::string> lines = Lines(settings.ItemsText());
  // The grid is on by default, so the lower case word does not just fail to switch it on: it
  // actively switches it off.
  lines[10] = "DisplayGrid  on";
  lines[2] = "SomethingElse  ON";  // the key is not compared
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  std::istringstream in(text);
  settings.ReadItems(in);
  EXPECT_FALSE(settings.DisplayGrid);
  EXPECT_TRUE(settings.DisplayNodeTag);
}

TEST(DisplaySettingsTest, ShortOrEmptyFilesLeaveWhatTheyDoNotReachAtTheirDefaults) {
  const DisplaySettings defaults;
  {
    DisplaySettings settings;
    std::istringstream empty("");
    settings.ReadItems(empty);
    EXPECT_EQ(settings.ItemsText(), defaults.ItemsText());
  }
  {
    DisplaySettings settings;
    std::istringstream three("DisplayNode  OFF\nDisplayElement  ON\nDisplayNodeTag  ON\n");
    settings.ReadItems(three);
    EXPECT_FALSE(settings.DisplayNode);
    EXPECT_TRUE(settings.DisplayNodeTag);
    EXPECT_FALSE(settings.DisplayElementTag);  // item 4 keeps its default
    EXPECT_TRUE(settings.DisplayGrid);
  }
  {
    // A colour cut short keeps the components it read.
    DisplaySettings settings;
    std::istringstream colors("Background  0.5  0.25");
    settings.ReadColors(colors);
    // Red and green come from the text; blue and the fourth component are the defaults 0 and 1.
    // The reading ends there, so the colours after Background are untouched.
    EXPECT_EQ(settings.Background, (DisplayColor{0.5f, 0.25f, 0, 1}));
    EXPECT_EQ(settings.Grid, defaults.Grid);
  }
}

TEST(DisplaySettingsTest, SizeWordsAreReadFromTheirStartAndAFailureStopsTheReading) {
  // A letter on line 5: the four line sizes before it are read, REZ_Line_size
  // and every later size keep their defaults.
  const DisplaySettings stopped = ReadSizes(
      "GroupLineSize 9\nColumnLineSize 2\nBraceLineSize 3\nBeamLineSize 4\nREZ_Line_size x\n"
      "GridLineSize 8\nSnapPointSize 8\nNodePointSize 8\n");
  EXPECT_EQ(stopped.ColumnLineSize, 2);
  EXPECT_EQ(stopped.BeamLineSize, 4);
  EXPECT_EQ(stopped.REZ_Line_size, 3);
  EXPECT_EQ(stopped.GridLineSize, 2);
  EXPECT_EQ(stopped.NodePointSize, 1.5f);

  struct Case {
    const char* word;
    int rezLineSize;  // what REZ_Line_size becomes
    float gridLineSize;  // the next size, read only when the word converted
  };
  // The second number tells a refused size from a stopped reading. After "-4" the word has
  // converted, so GridLineSize is still read as 6; after "x5" nothing converts, the reading ends
  // and GridLineSize keeps its default 2.
  const Case cases[] = {
      {"12.7", 12, 6},   // an integer stops at the first non-digit
      {"-4", 3, 6},      // out of range: the default stays, the reading goes on
      {"100000", 3, 6},
      {"+5px", 5, 6},
      {"x5", 3, 2},
      {".", 3, 2},
  };
  for (const Case& c : cases) {
    // Four dummy entries move the word to the fifth position; their keys can be anything because
    // keys are not compared.
    const DisplaySettings read = ReadSizes(std::string("a 1\nb 1\nc 1\nd 1\nREZ_Line_size ") +
                                           c.word + "\nGridLineSize 6\n");
    EXPECT_EQ(read.REZ_Line_size, c.rezLineSize) << c.word;
    EXPECT_EQ(read.GridLineSize, c.gridLineSize) << c.word;
  }
  // A real number is also taken from the start of its word.
  EXPECT_EQ(ReadSizes("GroupLineSize 1\nColumnLineSize 2.5e1mm\n").ColumnLineSize, 25);
  EXPECT_EQ(ReadSizes("GroupLineSize 1\nColumnLineSize .5\n").ColumnLineSize, 0.5f);
}

TEST(DisplaySettingsTest, SizesOutOfTheirScreenRangeKeepTheirDefaults) {
  // A tag font of 100000 pixels would build glyphs of that height; each
  // size out of its range keeps its default while the others are read.
  const DisplaySettings defaults;
  // Limits themselves are accepted: 100 for a line size, 0.1 for the snap point, 200 and 1 for tag
  // and value sizes. Just beyond them, 100.5, 0.01, 201 and 0 are refused.
  const DisplaySettings read = ReadSizes(
      "GroupLineSize 1\nColumnLineSize -0.5\nBraceLineSize 1e9\nBeamLineSize 100\nREZ_Line_size 0\n"
      "GridLineSize 0.01\nSnapPointSize 0.1\nNodePointSize 0\nNode_Info_Tag_Size 100000\n"
      "Element_Info_Tag_Size 200\neLoad_Value_Size 201\nnLoad_Value_Size 1\nnMoment_Value_Size -14\n"
      "OffsetRatio 1.5\nSecondaryNodePointSize 100.5\nJointElementSize 100000\n");
  EXPECT_EQ(read.ColumnLineSize, defaults.ColumnLineSize);
  EXPECT_EQ(read.BraceLineSize, defaults.BraceLineSize);
  EXPECT_EQ(read.BeamLineSize, 100);
  EXPECT_EQ(read.REZ_Line_size, defaults.REZ_Line_size);
  EXPECT_EQ(read.GridLineSize, defaults.GridLineSize);
  EXPECT_FLOAT_EQ(read.SnapPointSize, 0.1f);
  EXPECT_EQ(read.NodePointSize, defaults.NodePointSize);
  EXPECT_EQ(read.Node_Info_Tag_Size, 12);
  EXPECT_EQ(read.Element_Info_Tag_Size, 200);
  EXPECT_EQ(read.eLoad_Value_Size, 14);
  EXPECT_EQ(read.nLoad_Value_Size, 1);
  EXPECT_EQ(read.nMoment_Value_Size, 14);
  EXPECT_EQ(read.OffsetRatio, defaults.OffsetRatio);
  EXPECT_EQ(read.SecondaryNodePointSize, defaults.SecondaryNodePointSize);
  EXPECT_EQ(read.JointElementSize, defaults.JointElementSize);
}

TEST(DisplaySettingsTest, ANumberBeyondAFloatStopsTheReadingAndTheWrittenFileReadsBack) {
  // 1e39 is a double but no float: taken, it would be written as "inf",
  // which no reader takes back.
  for (const char* word : {"1e39", "-3.5e38", "1e400"}) {
    const DisplaySettings sizes =
        ReadSizes(std::string("GroupLineSize 1\nColumnLineSize 4\nBraceLineSize ") + word +
                  "\nBeamLineSize 2\n");
    EXPECT_EQ(sizes.ColumnLineSize, 4) << word;
    // The size before the bad word keeps the value 4 that was read; the bad one and the one after
    // it stay at the default 1, although the file gives 2 for the latter.
    EXPECT_EQ(sizes.BraceLineSize, 1) << word;
    EXPECT_EQ(sizes.BeamLineSize, 1) << word;
    EXPECT_EQ(ReadSizes(sizes.SizesText()).SizesText(), sizes.SizesText()) << word;

    DisplaySettings colors;
    std::istringstream in(std::string("Background  0.5  ") + word + "  0.25\n");
    colors.ReadColors(in);
    // Components are stored one at a time, so red is kept although green ends the reading.
    EXPECT_EQ(colors.Background[0], 0.5f) << word;
    EXPECT_EQ(colors.Background[1], 0) << word;
    EXPECT_EQ(colors.ColorsText().find("inf"), std::string::npos) << word;
  }
  // The largest float is still a number: it does not stop the reading, but
  // as a line size it is off any screen, so the entry keeps its default;
  // what is written reads back.
  const DisplaySettings largest =
      ReadSizes("GroupLineSize 1\nColumnLineSize 3.40282e38\nBraceLineSize 2\n");
  EXPECT_EQ(largest.ColumnLineSize, 1);
  EXPECT_EQ(largest.BraceLineSize, 2);
  EXPECT_EQ(ReadSizes(largest.SizesText()).SizesText(), largest.SizesText());
}

class DisplayPushTest : public ModelFixture {};

TEST_F(DisplayPushTest, PushesFillTheStoresAndDeriveTheLineSizes) {
  NodeDB& nodes = *NodeDB::Instance();
  ElementDB& elements = *ElementDB::Instance();
  GridDB& grid = *GridDB::Instance();
  // The stores are shared objects, so their display values are saved here and put back at the end.
  const NodeDisplayCopy nodeCopy = nodes.display;
  const ElementDisplayCopy elementCopy = elements.display;
  const auto gridColor = grid.gridColor, refWordColor = grid.refWordColor;

  DisplaySettings settings;
  settings.ColumnLineSize = 4;
  settings.BraceLineSize = 1;
  settings.BeamLineSize = 2;
  // PushSizes replaces this value, so 99 must not appear in the text written afterwards.
  settings.GroupLineSize = 99;
  settings.Node_Info_Tag_Size = 20;
  settings.REZ_Line_size = 6;
  settings.Grid = {0.1f, 0.2f, 0.3f, 0.4f};
  settings.RefWord = {0.5f, 0.5f, 0.5f, 1};
  settings.DblNode_Tag = {0.3f, 0.3f, 0.3f, 1};
  settings.AREA = {0, 0, 1, 0.5f};
  settings.DisplayLoadTag = true;
  settings.DisplayNodeTag = true;
  settings.Display_Area = false;
  settings.PushSizes(nodes, elements);
  settings.PushColors(nodes, elements, grid);
  settings.PushFlags(nodes, elements);

  // The largest is taken from column 4, brace 1 and beam 2; the rigid zone size 6 does not count.
  // The highlight width comes out as twice that, 8, and the group size becomes 4 in the settings
  // themselves.
  EXPECT_EQ(settings.LargestLineSize, 4);
  EXPECT_EQ(settings.HighlightLineWidth, 8);
  EXPECT_EQ(Lines(settings.SizesText())[0], "GroupLineSize  4");
  EXPECT_EQ(nodes.display.Node_Info_Tag_Size, 20);
  EXPECT_EQ(elements.display.ColumnLineSize, 4);
  EXPECT_EQ(elements.display.REZ_Line_size, 6);
  EXPECT_EQ(grid.gridColor, settings.Grid);
  EXPECT_EQ(grid.refWordColor, settings.RefWord);
  EXPECT_EQ(nodes.display.DblNode_Tag, settings.DblNode_Tag);
  EXPECT_EQ(nodes.display.nMoment_Value, (DisplayColor{0, 1, 0, 1}));
  EXPECT_EQ(elements.display.AREA, settings.AREA);
  // The load tag flag goes to both stores, since node and element drawing each have their own
  // copy.
  EXPECT_TRUE(nodes.display.DisplayLoadTag);
  EXPECT_TRUE(elements.display.DisplayLoadTag);
  EXPECT_TRUE(nodes.display.DisplayNodeTag);
  EXPECT_FALSE(elements.display.Display_Area);

  // The checks above are EXPECTs, which carry on after a failure, so this restoring still runs. An
  // ASSERT among them could return early and leave changed values for later tests.
  nodes.display = nodeCopy;
  elements.display = elementCopy;
  grid.gridColor = gridColor;
  grid.refWordColor = refWordColor;
}

TEST(PreferenceFilesTest, TheUserFolderWinsAndIsTheOnlyOneWritten) {
  TempFolder root("preferences");
  const std::filesystem::path user = root / "config" / "kelmir";
  const std::filesystem::path program = root / "program";
  std::filesystem::create_directories(program);
  const PreferenceFiles files(user.string(), program.string());

  // Neither folder holds the file yet, and the lookup answers with an empty path instead of a path
  // that does not exist.
  EXPECT_EQ(files.PathToRead("DisplaySize.txt"), "");
  Spit(program / "DisplaySize.txt", "program");
  EXPECT_EQ(files.PathToRead("DisplaySize.txt"), (program / "DisplaySize.txt").string());

  // Writing makes the user folder and puts the file there only.
  ASSERT_TRUE(files.Write("DisplaySize.txt", "user\n"));
  // The user folder was never created by the test, so its two missing levels come from Write. From
  // now on its copy hides the program's, which must remain unchanged.
  EXPECT_EQ(Slurp(user / "DisplaySize.txt"), "user\n");
  EXPECT_EQ(Slurp(program / "DisplaySize.txt"), "program");
  EXPECT_EQ(files.PathToRead("DisplaySize.txt"), (user / "DisplaySize.txt").string());
  EXPECT_FALSE(HasTemporaryFile(user));
}

TEST(PreferenceFilesTest, AFolderThatRefusesTheWriteReportsNotWritten) {
  TempFolder root("preferences");
  const PreferenceFiles files((root / "user").string(), (root / "program").string());
  ASSERT_TRUE(files.Write("DisplayItems.txt", "old\n"));
  // A folder that takes no new file.
  ReadOnlyFolder locked((root / "user").string());
  // The replacement is global and points to a local object, so it has to be removed before
  // `locked` goes out of scope; it is removed right after the one write it should refuse.
  FileSystem::Install(&locked);
  EXPECT_FALSE(files.Write("DisplayItems.txt", "new\n"));
  FileSystem::Install(nullptr);
  // A refused write must leave the previous contents whole, not an empty or half-written file.
  EXPECT_EQ(Slurp(root / "user" / "DisplayItems.txt"), "old\n");
  // A user folder that cannot be made.
  Spit(root / "plain-file", "");
  // A path component that is a plain file cannot contain a folder, so creating the user folder
  // fails whatever rights the test runs with.
  EXPECT_FALSE(PreferenceFiles((root / "plain-file" / "kelmir").string(), "").Write("a", "b"));
  EXPECT_FALSE(PreferenceFiles("", "").Write("a", "b"));
}

TEST(PreferenceFilesTest, TheUserFolderFollowsXdgConfigHome) {
  const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
  // The value is copied because setenv may invalidate the pointer that getenv returned. Afterwards
  // `oldConfig` is used only to tell whether the variable was set at all.
  const std::string saved = oldConfig ? oldConfig : "";
  setenv("XDG_CONFIG_HOME", "/some/where", 1);
  EXPECT_EQ(PreferenceFiles::DefaultUserFolder(), "/some/where/kelmir");
  setenv("XDG_CONFIG_HOME", "", 1);
  const char* home = std::getenv("HOME");
  if (home && *home) {
    EXPECT_EQ(PreferenceFiles::DefaultUserFolder(), std::string(home) + "/.config/kelmir");
  }
  // A variable that was absent before is removed again instead of being left behind as an empty
  // one.
  if (oldConfig) setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
}

namespace {

// Reads `text` as the file `read` reads, once with the words noted and once
// without; both must make the same settings.
DisplaySettings::UnreadWords Unread(void (DisplaySettings::*read)(std::istream&, DisplaySettings::UnreadWords*),
                                    const std::string& text) {
  DisplaySettings noted, plain;
  DisplaySettings::UnreadWords unread;
  // Each pass needs its own stream, because reading uses the stream up.
  std::istringstream a(text), b(text);
  (noted.*read)(a, &unread);
  (plain.*read)(b, nullptr);
  EXPECT_TRUE(noted == plain) << text;
  return unread;
}

}  // namespace

TEST(DisplaySettingsTest, ValuesNotReadAsWrittenAreNamedWithTheirEntryAndWhatWasMadeOfThem) {
  struct Case {
    void (DisplaySettings::*read)(std::istream&, DisplaySettings::UnreadWords*);
    const char* file;
    const char* key;        // the entry of the one word noted, null for none
    const char* taken;      // what was made of it; empty when the reading stopped
  };
  // Member pointers let one table run all three readers, which share a signature.
  const auto sizes = &DisplaySettings::ReadSizes;
  const auto colors = &DisplaySettings::ReadColors;
  const auto items = &DisplaySettings::ReadItems;
  // Numbers are decimal only, so "0x1.8p2" is read as the 0 before the x, and 0 is out of range
  // for a line size. The words nan and inf do not convert at all and end the reading. An item word
  // other than ON counts as OFF, but is noted unless it is OFF itself.
  const Case cases[] = {
      {sizes, "a 1\nb 3.5O\n", "ColumnLineSize", "read as 3.5"},
      {sizes, "a 1\nb 0x1.8p2\n", "ColumnLineSize", "read as 0, out of range: the size kept its default"},
      {sizes, "a 1\nb 1\nc 1\nd 1\nREZ_Line_size 5px\n", "REZ_Line_size", "read as 5"},
      {sizes, "a 1\nb 1\nc 1\nd 1\nREZ_Line_size abc\nf 6\n", "REZ_Line_size", ""},
      {sizes, "a nan\nb 2\n", "GroupLineSize", ""},
      {sizes, "a -nan\n", "GroupLineSize", ""},
      {sizes, "a inf\n", "GroupLineSize", ""},
      {sizes, "a 1\nb 1e39\n", "ColumnLineSize", ""},
      {colors, "Background 0.5 abc 0\n", "Background", ""},
      {colors, "Background 0.5 0.25O 0\n", "Background", "read as 0.25"},
      {items, "DisplayNode on\n", "DisplayNode", "read as OFF"},
      {items, "DisplayNode 1\n", "DisplayNode", "read as OFF"},
      // Plain numbers and the two item words are read as written: a real
      // number where an integer is kept, a number that merely underflows.
      {sizes, "a 1\nb 1\nc 1\nd 1\nREZ_Line_size 12.7\nGridLineSize 1e-400\n", nullptr, ""},
      {colors, "Background 1e-400 -0 +.5\n", nullptr, ""},
      {items, "DisplayNode ON\nDisplayElement OFF\n", nullptr, ""},
  };
  for (const Case& c : cases) {
    const DisplaySettings::UnreadWords unread = Unread(c.read, c.file);
    if (!c.key) {
      EXPECT_TRUE(unread.Empty()) << c.file;
      continue;
    }
    // This must be an ASSERT: the lines below use the first noted word, which has to exist.
    ASSERT_EQ(unread.count, 1u) << c.file;
    EXPECT_STREQ(unread.named[0].key, c.key) << c.file;
    EXPECT_EQ(unread.named[0].taken, c.taken) << c.file;
    // An empty `taken` and a set `stoppedAt` go together, as nothing is made of a word that ends
    // the reading.
    EXPECT_EQ(unread.stoppedAt != nullptr, std::string(c.taken).empty()) << c.file;
  }
  // A number too small for a float is 0 and the reading goes on.
  const DisplaySettings tiny = ReadSizes("a 1\nb 1\nc 1\nd 1\ne 3\nGridLineSize 1e-400\nSnapPointSize 7\n");
  // The word underflows to 0, which is out of range for a line size, so the default 2 stays. For a
  // colour component 0 is valid, so the Background below takes it.
  EXPECT_EQ(tiny.GridLineSize, 2);
  EXPECT_EQ(tiny.SnapPointSize, 7);
  DisplaySettings tinyColor;
  std::istringstream in("Background 1e-400 0.5 0.5\n");
  tinyColor.ReadColors(in);
  EXPECT_EQ(tinyColor.Background, (DisplayColor{0, 0.5f, 0.5f, 1}));
}

TEST(DisplaySettingsTest, TheReportNamesTheFileTheFirstTenWordsTheCountAndWhereTheReadingStopped) {
  // The first value of the first eleven colours is a number with a letter
  // after it, the twelfth's is a word.
  std::string file;
  int k = 0;
  for (std::string line : Lines(DisplaySettings().ColorsText())) {
    // Two spaces separate the key from the values and the values from each other, so this finds
    // the start of the first value.
    const std::size_t value = line.find("  ") + 2;
    // The first line, "Background  0  0  0", becomes "Background  0O  0  0". With k from 0 to 10
    // the words still start with a number; at k = 11 "zz" does not convert, so the reading ends
    // there.
    if (k <= 11) line.replace(value, line.find("  ", value) - value, k < 11 ? std::to_string(k) + "O" : "zz");
    file += line + "\n";
    ++k;
  }
  const DisplaySettings::UnreadWords unread = Unread(&DisplaySettings::ReadColors, file);
  // Eleven words were taken in part and one ended the reading. The report lists ten and counts the
  // other two, yet still names Panel, because the stopping place is kept apart from the list.
  EXPECT_EQ(unread.count, 12u);
  EXPECT_EQ(unread.Report("/home/u/.config/kelmir/DisplayColor.txt").Shown(),
            "The display preference file \"/home/u/.config/kelmir/DisplayColor.txt\" has 12 values that "
            "could not be read as written:\n"
            "  Background: \"0O\" (read as 0)\n  RefWord: \"1O\" (read as 1)\n  Grid: \"2O\" (read as 2)\n"
            "  Snap: \"3O\" (read as 3)\n  Line: \"4O\" (read as 4)\n  Node: \"5O\" (read as 5)\n"
            "  DblNode: \"6O\" (read as 6)\n  Beam: \"7O\" (read as 7)\n  Column: \"8O\" (read as 8)\n"
            "  Brace: \"9O\" (read as 9)\n  and 2 more\n"
            "The reading stopped at Panel: that value and every value after it keep their defaults.");

  // A file the program wrote reads back without a word to name.
  DisplaySettings chosen;
  // Values this small are written with an exponent, which the readers must accept as an ordinary
  // number without noting it.
  chosen.OffsetRatio = 1e-7f;
  chosen.Beam = {0.125f, 3e-30f, 1, 1};
  EXPECT_TRUE(Unread(&DisplaySettings::ReadSizes, chosen.SizesText()).Empty());
  EXPECT_TRUE(Unread(&DisplaySettings::ReadColors, chosen.ColorsText()).Empty());
  EXPECT_TRUE(Unread(&DisplaySettings::ReadItems, chosen.ItemsText()).Empty());
  EXPECT_TRUE(DisplaySettings::UnreadWords().Report("x").Empty());
}
