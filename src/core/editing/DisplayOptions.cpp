/*
 * Holds a working copy of the view options as check states, byte colours and number texts, driven
 * by three static tables that pair each row with a settings member. Load fills the copy from the
 * settings, SetChecked keeps the exclusive tags apart, and Store writes check states, sizes and
 * opacities back once every number has passed. Colours take another path: PickColor writes red,
 * green and blue into the settings at once, and Store never touches them. Row order ties the
 * tables to the working arrays.
 */
#include "editing/DisplayOptions.h"

#include <cmath>
#include <cstdio>

#include "editing/DisplaySettings.h"
#include "editing/StrictNumber.h"

using DS = DisplaySettings;

namespace {

constexpr const char* kNodeBox = "Node Information";
constexpr const char* kElementBox = "Element/Area Information";
constexpr const char* kOthersBox = "Others";

// Rows of the exclusive sets (load-order indices).
constexpr int kNodeTag = 2, kElementTag = 3, kREZTag = 10, kDoubleNodeTag = 12, kElemType = 13, kElemSec = 14;

}  // namespace

// A row's position is its index in `checked` and is also what the row constants above name, so
// moving a row means changing those constants too: "Element Type" is row 13, which is kElemType.
// Hidden rows need their place as well, since kDoubleNodeTag is one of them.
const std::array<DisplayOptions::ItemRow, DisplayOptions::kItemCount>& DisplayOptions::Items() {
  static const std::array<ItemRow, kItemCount> rows{{
      {"Node", kNodeBox, &DS::DisplayNode},
      {"Element", kElementBox, &DS::DisplayElement},
      {"Node Tag", kNodeBox, &DS::DisplayNodeTag},
      {"Element Tag", kElementBox, &DS::DisplayElementTag},
      {"Supports", kNodeBox, &DS::DisplayBoundaryCondition},
      {"Nodal Mass", kNodeBox, &DS::DisplayNodalMass},
      {"Rigid End Zone", kElementBox, &DS::DisplayREZ},
      {"Grid Lines", kOthersBox, &DS::DisplayGrid},
      {"Index Plane", kOthersBox, &DS::DisplayIndexRect},
      {"Global Axes", kOthersBox, &DS::DisplayCoordinateRef},
      {"Rigid End Zone Tag", kElementBox, &DS::DisplayREZ_Tag},
      {"", "", &DS::DisplayNodalLoad},
      {"", "", &DS::DisplayDoubleNodeTag},
      {"Element Type", kElementBox, &DS::DisplayElemType},
      {"Section/Property Tag", kElementBox, &DS::DisplayElemSec},
      {"", "", &DS::DisplayElemMat},
      {"Section Extrusion/Property Color", kElementBox, &DS::DisplayCrossSection},
      {"Diaphragm Extent", kNodeBox, &DS::DisplayConstraint},
      {"Shrinkage", kElementBox, &DS::DisplayShrinkage},
      {"Area", kElementBox, &DS::Display_Area},
      {"Line Local Axes in 3D view", kElementBox, &DS::Display_Local_Axis},
  }};
  return rows;
}

// The kind decides which of the three member pointers is followed; the other two are null, so kind
// and pointer must agree. Positions matter twice: they index `texts`, and the colour rows refer to
// them by number.
const std::array<DisplayOptions::Field, DisplayOptions::kFieldCount>& DisplayOptions::Fields() {
  static const std::array<Field, kFieldCount> fields{{
      {kSize, &DS::ColumnLineSize, nullptr, nullptr},          // 0
      {kSize, &DS::BeamLineSize, nullptr, nullptr},            // 1
      {kSize, &DS::BraceLineSize, nullptr, nullptr},           // 2
      {kSize, &DS::NodePointSize, nullptr, nullptr},           // 3
      {kOpacity, nullptr, nullptr, &DS::BoundaryCondition},    // 4
      {kOpacity, nullptr, nullptr, &DS::Constraint},           // 5
      {kOpacity, nullptr, nullptr, &DS::Grid},                 // 6
      {kOpacity, nullptr, nullptr, &DS::Mass},                 // 7
      {kOpacity, nullptr, nullptr, &DS::AREA},                 // 8
      {kInteger, nullptr, &DS::Node_Info_Tag_Size, nullptr},   // 9
      {kInteger, nullptr, &DS::Element_Info_Tag_Size, nullptr},  // 10
      {kInteger, nullptr, &DS::REZ_Line_size, nullptr},        // 11
      {kSize, &DS::JointElementSize, nullptr, nullptr},        // 12
      {kSize, &DS::SecondaryNodePointSize, nullptr, nullptr},  // 13
  }};
  return fields;
}

// The last value of a row is a position in Fields(), so "Joint" with 12 leads to JointElementSize.
// For an opacity row both tables name the same colour: the panel edits its first three values and
// the number edit its fourth.
const std::array<DisplayOptions::ColorRow, DisplayOptions::kColorCount>& DisplayOptions::Colors() {
  static const std::array<ColorRow, kColorCount> rows{{
      {"Background", &DS::Background, -1},
      {"Column", &DS::Column, 0},
      {"Beam", &DS::Beam, 1},
      {"Brace", &DS::Brace, 2},
      {"Joint", &DS::Joint, 12},
      {"Panel", &DS::Panel, -1},
      {"Node", &DS::Node, 3},
      {"Secondary Node", &DS::DblNode, 13},
      {"Node Information", &DS::Node_Tag, 9},
      {"Element Information", &DS::Element_Tag, 10},
      {"Rigid End Zone", &DS::REZ, 11},
      {"Boundary Condition", &DS::BoundaryCondition, 4},
      {"Section", &DS::CrossSection, -1},
      {"Constraint", &DS::Constraint, 5},
      {"Grid", &DS::Grid, 6},
      {"Lumped Mass", &DS::Mass, 7},
      {"Area", &DS::AREA, 8},
  }};
  return rows;
}

std::string DisplayOptions::FormatFixed(double value, int decimals) {
  // Only one or two decimals are supported, since anything but 1 scales by 100. With one decimal,
  // 0.25 becomes 2.5, rounds to 3 and prints as "0.3".
  const double scale = decimals == 1 ? 10.0 : 100.0;
  // std::round takes halves away from zero; the scaled value is rounded
  // once so that the text shows exactly the rounded number.
  const double rounded = std::round(value * scale) / scale;
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, rounded);
  std::string out(text);
  // snprintf follows the C locale, which may use a decimal comma.
  for (char& c : out)
    if (c == ',') c = '.';
  // A small negative value rounds to negative zero: -0.04 with one decimal would otherwise show as
  // "-0.0".
  if (out == "-0.0" || out == "-0.00") out.erase(0, 1);
  return out;
}

void DisplayOptions::Load(const DisplaySettings& display) {
  for (int r = 0; r < kColorCount; ++r) {
    const DisplayColor& c = display.*(Colors()[r].colour);
    // The cast drops the fraction, so 0.5 gives 127.5 and then 127.
    for (int k = 0; k < 3; ++k) panels[r][k] = static_cast<int>(c[k] * 255);
  }
  checked.fill(false);
  // Going through SetChecked settles settings that have several tags of one set on: with Element
  // Tag and Element Type both on, row 13 comes after row 3 and clears it, so the later row wins.
  for (int r = 0; r < kItemCount; ++r) SetChecked(r, display.*(Items()[r].item));
  for (int f = 0; f < kFieldCount; ++f) {
    const Field& field = Fields()[f];
    switch (field.kind) {
      // The text keeps one decimal, and Store parses that text: a size of 1.25 loads as "1.3" and
      // is stored as 1.3 even when nobody edits it.
      case kSize: texts[f] = FormatFixed(display.*field.size, 1); break;
      case kInteger: texts[f] = std::to_string(display.*field.integer); break;
      case kOpacity: texts[f] = FormatFixed((display.*field.of)[3], 2); break;
    }
  }
}

void DisplayOptions::SetChecked(int row, bool on) {
  checked[row] = on;
  // Clearing a box leaves the rest alone, so a whole set may be off.
  if (!on) return;
  static const int nodeSet[] = {kNodeTag, kDoubleNodeTag};
  static const int elementSet[] = {kElementTag, kElemType, kElemSec, kREZTag};
  auto clearOthers = [&](const auto& set) {
    bool member = false;
    for (int r : set) member = member || r == row;
    // Without this test, checking an unrelated box such as Supports would clear both sets.
    if (!member) return;
    for (int r : set)
      if (r != row) checked[r] = false;
  };
  clearOthers(nodeSet);
  clearOthers(elementSet);
}

void DisplayOptions::PickColor(DisplaySettings& display, int row, std::optional<Bytes> chosen) {
  if (chosen) panels[row] = *chosen;
  DisplayColor& c = display.*(Colors()[row].colour);
  // This also runs when no colour was chosen, so a component of 0.5 loaded as byte 127 becomes
  // 127/255, about 0.498.
  for (int k = 0; k < 3; ++k) c[k] = static_cast<float>(panels[row][k]) / 255.0f;
  if (row != 0) return;
  // Only pure white turns the words and lines black; any other background makes them white.
  const bool white = panels[0] == Bytes{255, 255, 255};
  const float word = white ? 0.0f : 1.0f;
  for (DisplayColor* key : {&display.RefWord, &display.Line}) (*key)[0] = (*key)[1] = (*key)[2] = word;
  // This limit is looser than the test for white: byte 204 gives 0.8 and counts as light, 203 does
  // not, and a single darker component is enough to fail.
  const bool light = c[0] >= 0.8f && c[1] >= 0.8f && c[2] >= 0.8f;
  auto set = [](DisplayColor& k, float r, float g, float b) { k[0] = r, k[1] = g, k[2] = b; };
  if (light) {
    set(display.Selected_Node, 0, 1, 0);
    set(display.Selected_JointElem, 0, 0, 1);
    set(display.Selected_PanelElem, 0, 1, 1);
  } else {
    set(display.Selected_Node, 1, 1, 1);
    set(display.Selected_JointElem, 1, 1, 1);
    set(display.Selected_PanelElem, 1, 1, 1);
  }
}

int DisplayOptions::Store(DisplaySettings& display) const {
  // Every number is checked before anything is stored, so that a bad field
  // leaves the settings as they were.
  std::array<double, kFieldCount> reals{};
  std::array<int, kFieldCount> integers{};
  for (int f = 0; f < kFieldCount; ++f) {
    const Field& field = Fields()[f];
    bool ok = false;
    switch (field.kind) {
      case kSize: ok = ParseStrictReal(texts[f], reals[f]) && DS::IsUsableSize(field.size, reals[f]); break;
      case kInteger:
        ok = ParseStrictInt(texts[f], integers[f]) && DS::IsUsableSize(field.integer, integers[f]);
        break;
      // A NaN fails both comparisons and is refused.
      case kOpacity: ok = ParseStrictReal(texts[f], reals[f]) && reals[f] >= 0 && reals[f] <= 1; break;
    }
    // The caller gets the position in Fields() of the first bad number, for example 3 for the node
    // point size.
    if (!ok) return f;
  }
  // From here on nothing can fail, so boxes and numbers are stored together.
  for (int r = 0; r < kItemCount; ++r) display.*(Items()[r].item) = checked[r];
  for (int f = 0; f < kFieldCount; ++f) {
    const Field& field = Fields()[f];
    switch (field.kind) {
      case kSize: display.*field.size = static_cast<float>(reals[f]); break;
      case kInteger: display.*field.integer = integers[f]; break;
      // Only the fourth value changes, which keeps the red, green and blue that PickColor wrote.
      case kOpacity: (display.*field.of)[3] = static_cast<float>(reals[f]); break;
    }
  }
  return -1;
}
