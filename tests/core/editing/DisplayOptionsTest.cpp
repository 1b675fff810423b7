/*
 * Drives the display options dialog state without a window: Load copies settings into check boxes
 * and texts, the tests edit those, and Store writes them back. Store returns -1 when it has
 * stored, otherwise the index of the text field it refused, with the settings left as they were.
 * Colours take another path, since PickColor writes to the settings at once.
 */
#include "editing/DisplayOptions.h"

#include <gtest/gtest.h>

#include "editing/DisplaySettings.h"

namespace {

// Gives the index of a caption in the item table, or -1. Callers index `checked` with the result
// directly, so a caption must match the table exactly.
int Row(const char* caption) {
  for (int r = 0; r < DisplayOptions::kItemCount; ++r)
    if (std::string(DisplayOptions::Items()[r].caption) == caption) return r;
  return -1;
}

void ExpectRGB(const DisplayColor& c, float r, float g, float b) {
  EXPECT_FLOAT_EQ(c[0], r);
  EXPECT_FLOAT_EQ(c[1], g);
  EXPECT_FLOAT_EQ(c[2], b);
}

TEST(DisplayOptionsTest, BackgroundPanelDrivesWordsLinesAndSelectionColours) {
  struct Case {
    int grey;
    float word, node, joint, panel;  // RefWord red; selected node green, joint blue, panel green
  };
  // The greys sit around two switches: 255 turns words and lines black, 204 keeps them white but
  // still has the coloured selection, and 203 makes the selection white.
  const Case cases[] = {{255, 0, 1, 1, 1}, {204, 1, 1, 1, 1}, {203, 1, 1, 1, 1}};
  for (const Case& c : cases) {
    DisplaySettings d;
    DisplayOptions o;
    o.Load(d);
    o.PickColor(d, 0, DisplayOptions::Bytes{c.grey, c.grey, c.grey});
    ExpectRGB(d.RefWord, c.word, c.word, c.word);
    ExpectRGB(d.Line, c.word, c.word, c.word);
    if (c.grey >= 204) {
      ExpectRGB(d.Selected_Node, 0, 1, 0);
      ExpectRGB(d.Selected_JointElem, 0, 0, 1);
      ExpectRGB(d.Selected_PanelElem, 0, 1, 1);
    } else {
      ExpectRGB(d.Selected_Node, 1, 1, 1);
      ExpectRGB(d.Selected_JointElem, 1, 1, 1);
      ExpectRGB(d.Selected_PanelElem, 1, 1, 1);
    }
  }
}

TEST(DisplayOptionsTest, CancelledColourDialogStillStoresThePanelBytes) {
  DisplaySettings d;
  d.REZ = {0.3f, 0.66f, 0.72f, 0.4f};
  DisplayOptions o;
  o.Load(d);
  const int rez = 10;
  ASSERT_STREQ(DisplayOptions::Colors()[rez].label, "Rigid End Zone");
  o.PickColor(d, rez, std::nullopt);
  // Panel bytes are cut off, not rounded: 0.3 * 255 = 76.5 gives 76, and 0.72 * 255 = 183.6 gives
  // 183. The fourth component has no byte and stays 0.4.
  EXPECT_FLOAT_EQ(d.REZ[0], 76 / 255.0f);
  EXPECT_FLOAT_EQ(d.REZ[1], 168 / 255.0f);
  EXPECT_FLOAT_EQ(d.REZ[2], 183 / 255.0f);
  EXPECT_FLOAT_EQ(d.REZ[3], 0.4f);
  EXPECT_NE(d.ColorsText().find("REZ  0.298039  0.658824  0.717647"), std::string::npos);
}

TEST(DisplayOptionsTest, ExclusiveBoxesActOnCheckingAndWhileLoading) {
  DisplaySettings d;
  d.DisplayElementTag = true;
  d.DisplayElemSec = true;
  d.DisplayElemType = false;
  d.DisplayREZ_Tag = false;
  DisplayOptions o;
  o.Load(d);
  // Both flags were on in the settings; the exclusion already works during Load, so one box
  // survives.
  EXPECT_FALSE(o.checked[Row("Element Tag")]);
  EXPECT_TRUE(o.checked[Row("Section/Property Tag")]);

  o.SetChecked(Row("Element Tag"), true);
  o.SetChecked(Row("Element Type"), true);
  EXPECT_FALSE(o.checked[Row("Element Tag")]);
  EXPECT_FALSE(o.checked[Row("Section/Property Tag")]);
  // Unchecking a box does not bring back the ones it cleared, hence four empty boxes below.
  o.SetChecked(Row("Element Type"), false);
  for (const char* c : {"Element Tag", "Element Type", "Section/Property Tag", "Rigid End Zone Tag"})
    EXPECT_FALSE(o.checked[Row(c)]) << c;

  // "Node Tag" clears the hidden double-node-tag box; OK stores it off.
  d.DisplayDoubleNodeTag = true;
  d.DisplayNodeTag = false;
  o.Load(d);
  o.SetChecked(Row("Node Tag"), true);
  ASSERT_EQ(o.Store(d), -1);
  EXPECT_TRUE(d.DisplayNodeTag);
  EXPECT_FALSE(d.DisplayDoubleNodeTag);
  EXPECT_FALSE(d.DisplayElementTag);
}

TEST(DisplayOptionsTest, NumbersPassThroughTheirDisplayFormats) {
  DisplaySettings d;
  d.NodePointSize = 1.26f;
  d.Grid[3] = 0.125f;
  d.ColumnLineSize = 2.25f;
  DisplayOptions o;
  o.Load(d);
  // Sizes show one decimal and the grid's fourth component two. 2.25 and 0.125 are exact in
  // binary, so they are true ties that half-to-even rounding would turn into 2.2 and 0.12.
  EXPECT_EQ(o.texts[3], "1.3");
  EXPECT_EQ(o.texts[0], "2.3");  // halves away from zero
  EXPECT_EQ(o.texts[6], "0.13");
  o.texts[6] = "0";
  ASSERT_EQ(o.Store(d), -1);
  // Store reads the shown text, so 1.26 becomes 1.3 merely by loading and storing.
  EXPECT_FLOAT_EQ(d.NodePointSize, 1.3f);
  EXPECT_EQ(d.Grid[3], 0.0f);
}

TEST(DisplayOptionsTest, BadNumberStopsOkWithNothingStored) {
  DisplaySettings d;
  d.DisplayGrid = true;
  const float column = d.ColumnLineSize;
  DisplayOptions o;
  o.Load(d);
  o.SetChecked(Row("Grid Lines"), false);
  o.texts[1] = "2.5";
  o.texts[0] = "abc";
  // Here 0 is the index of the bad field, not success. The valid edits to the grid box and field 1
  // are held back with it.
  EXPECT_EQ(o.Store(d), 0);
  EXPECT_TRUE(d.DisplayGrid);
  EXPECT_EQ(d.ColumnLineSize, column);
  o.texts[0] = "1";
  o.texts[9] = "12.5";  // an integer size
  EXPECT_EQ(o.Store(d), 9);
  o.texts[9] = "12";
  EXPECT_EQ(o.Store(d), -1);
  // The box change survived both refused attempts inside `o` and is stored with the first good
  // one.
  EXPECT_FALSE(d.DisplayGrid);
  EXPECT_EQ(d.Node_Info_Tag_Size, 12);
  EXPECT_FLOAT_EQ(d.BeamLineSize, 2.5f);
}

TEST(DisplayOptionsTest, NumbersOutOfTheirScreenRangeStopOk) {
  struct Case {
    int field;
    const char* text;
    bool taken;
  };
  // The values test the limits: 200 passes and 201 fails for tag sizes, 0.1 passes and 100.5 fails
  // for a line size, 1 passes and 1.01 fails for field 4.
  const Case cases[] = {
      {9, "100000", false}, {9, "0", false},  {9, "200", true},  {10, "201", false}, {10, "1", true},
      {11, "0", false},     {11, "100", true}, {0, "0", false},  {0, "-1", false},   {0, "100.5", false},
      {0, "0.1", true},     {3, "1e9", false}, {13, "100", true}, {4, "1.01", false}, {4, "-0.01", false},
      {4, "1", true},
  };
  for (const Case& c : cases) {
    DisplaySettings d;
    const DisplaySettings before = d;
    DisplayOptions o;
    o.Load(d);
    // Flipping a box that has nothing to do with the tested number shows whether Store wrote
    // anything.
    o.SetChecked(Row("Grid Lines"), !d.DisplayGrid);
    o.texts[c.field] = c.text;
    EXPECT_EQ(o.Store(d), c.taken ? -1 : c.field) << c.field << " " << c.text;
    EXPECT_EQ(d.DisplayGrid, c.taken ? !before.DisplayGrid : before.DisplayGrid) << c.text;
    if (!c.taken) EXPECT_EQ(d.Node_Info_Tag_Size, before.Node_Info_Tag_Size);
  }
}

}  // namespace
