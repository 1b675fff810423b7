#include "editing/DisplaySettings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <string_view>
#include <type_traits>

#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/NodeDB.h"
#include "util/DecimalNumber.h"
#include "util/NumberText.h"

namespace {

using Settings = DisplaySettings;

struct ItemRow {
  const char* key;
  bool Settings::*item;
  bool defaultOn;
};

// The display items in file order.
const ItemRow kItems[Settings::kItemCount] = {
    {"DisplayNode", &Settings::DisplayNode, true},
    {"DisplayElement", &Settings::DisplayElement, true},
    {"DisplayNodeTag", &Settings::DisplayNodeTag, false},
    {"DisplayElementTag", &Settings::DisplayElementTag, false},
    {"DisplayBoundaryCondition", &Settings::DisplayBoundaryCondition, true},
    {"DisplayNodalMass", &Settings::DisplayNodalMass, true},
    {"DisplayREZ", &Settings::DisplayREZ, false},
    {"DisplayREZ_Tag", &Settings::DisplayREZ_Tag, false},
    {"DisplayFGroup", &Settings::DisplayFGroup, false},
    {"DisplayEGroup", &Settings::DisplayEGroup, false},
    {"DisplayGrid", &Settings::DisplayGrid, true},
    {"DisplayIndexRect", &Settings::DisplayIndexRect, true},
    {"DisplayCoordinateRef", &Settings::DisplayCoordinateRef, true},
    {"DisplayElementLoad", &Settings::DisplayElementLoad, true},
    {"DisplayNodalLoad", &Settings::DisplayNodalLoad, true},
    {"DisplayDoubleNodeTag", &Settings::DisplayDoubleNodeTag, false},
    {"DisplayElemType", &Settings::DisplayElemType, false},
    {"DisplayElemSec", &Settings::DisplayElemSec, false},
    {"DisplayElemMat", &Settings::DisplayElemMat, false},
    {"DisplayCrossSection", &Settings::DisplayCrossSection, true},
    {"DisplayConstraint", &Settings::DisplayConstraint, false},
    {"DisplayLoadTag", &Settings::DisplayLoadTag, false},
    {"DisplayShrinkage", &Settings::DisplayShrinkage, false},
    {"Display_Area", &Settings::Display_Area, true},
    {"Display_Local_Axis", &Settings::Display_Local_Axis, false},
};

// A size is a float or an integer member; exactly one of the two is set.
// Every size has the range a screen can use; a value outside it (or not a
// number) is refused, so that no file or dialog can ask for a font of
// thousands of pixels or a line wider than the view.
struct SizeRow {
  const char* key;
  float Settings::*real;
  int Settings::*whole;
  float defaultValue;
  double least;
  double most;
};

// Line widths and point sizes in pixels: thinner than a tenth of a pixel
// draws nothing, wider than 100 pixels covers the model it marks.
constexpr double kLeastPixels = 0.1, kMostPixels = 100;
// Text heights in pixels: a glyph set is built per height, so that the
// height bounds the memory a font takes.
constexpr double kLeastTextHeight = 1, kMostTextHeight = 200;

const SizeRow kSizes[Settings::kSizeCount] = {
    {"GroupLineSize", &Settings::GroupLineSize, nullptr, 1, kLeastPixels, kMostPixels},
    {"ColumnLineSize", &Settings::ColumnLineSize, nullptr, 1, kLeastPixels, kMostPixels},
    {"BraceLineSize", &Settings::BraceLineSize, nullptr, 1, kLeastPixels, kMostPixels},
    {"BeamLineSize", &Settings::BeamLineSize, nullptr, 1, kLeastPixels, kMostPixels},
    {"REZ_Line_size", nullptr, &Settings::REZ_Line_size, 3, 1, kMostPixels},
    {"GridLineSize", &Settings::GridLineSize, nullptr, 2, kLeastPixels, kMostPixels},
    {"SnapPointSize", &Settings::SnapPointSize, nullptr, 5, kLeastPixels, kMostPixels},
    {"NodePointSize", &Settings::NodePointSize, nullptr, 1.5f, kLeastPixels, kMostPixels},
    {"Node_Info_Tag_Size", nullptr, &Settings::Node_Info_Tag_Size, 12, kLeastTextHeight, kMostTextHeight},
    {"Element_Info_Tag_Size", nullptr, &Settings::Element_Info_Tag_Size, 12, kLeastTextHeight, kMostTextHeight},
    {"eLoad_Value_Size", nullptr, &Settings::eLoad_Value_Size, 14, kLeastTextHeight, kMostTextHeight},
    {"nLoad_Value_Size", nullptr, &Settings::nLoad_Value_Size, 14, kLeastTextHeight, kMostTextHeight},
    {"nMoment_Value_Size", nullptr, &Settings::nMoment_Value_Size, 14, kLeastTextHeight, kMostTextHeight},
    // A share of an element's length.
    {"OffsetRatio", &Settings::OffsetRatio, nullptr, 0.05f, 0, 1},
    {"SecondaryNodePointSize", &Settings::SecondaryNodePointSize, nullptr, 7.5f, kLeastPixels, kMostPixels},
    {"JointElementSize", &Settings::JointElementSize, nullptr, 5, kLeastPixels, kMostPixels},
};

bool InRange(const SizeRow& row, double value) { return value >= row.least && value <= row.most; }

template <typename Member>
const SizeRow* RowOf(Member member) {
  for (const SizeRow& row : kSizes) {
    if constexpr (std::is_same_v<Member, float Settings::*>) {
      if (row.real == member) return &row;
    } else {
      if (row.whole == member) return &row;
    }
  }
  return nullptr;
}

struct ColorRow {
  const char* key;
  DisplayColor Settings::*color;
  int components;
  DisplayColor defaultValue;
};

// The colour lines in file order. DblNode_Tag stands on lines 19 and 23:
// both carry the one colour, and on reading the later line decides.
const ColorRow kColors[Settings::kColorLineCount] = {
    {"Background", &Settings::Background, 3, {0, 0, 0, 1}},
    {"RefWord", &Settings::RefWord, 3, {1, 1, 1, 1}},
    {"Grid", &Settings::Grid, 4, {0.4f, 0.4f, 0.4f, 0.5f}},
    {"Snap", &Settings::Snap, 3, {1, 0, 0, 1}},
    {"Line", &Settings::Line, 3, {1, 1, 1, 1}},
    {"Node", &Settings::Node, 3, {1, 0, 0, 1}},
    {"DblNode", &Settings::DblNode, 3, {0, 0.8f, 1, 1}},
    {"Beam", &Settings::Beam, 3, {1, 1, 0, 1}},
    {"Column", &Settings::Column, 3, {0, 1, 0, 1}},
    {"Brace", &Settings::Brace, 3, {0, 1, 1, 1}},
    {"Joint", &Settings::Joint, 3, {0.6f, 0.4f, 0.6f, 1}},
    {"Panel", &Settings::Panel, 3, {0.5f, 0, 0, 1}},
    {"BoundaryCondition", &Settings::BoundaryCondition, 4, {0.5f, 0.5f, 0.8f, 0.8f}},
    {"Constraint", &Settings::Constraint, 4, {0.8f, 0.6f, 0.4f, 0.3f}},
    {"REZ", &Settings::REZ, 3, {0.3f, 0.66f, 0.72f, 1}},
    {"CrossSection", &Settings::CrossSection, 3, {0.5f, 0.15f, 0.7f, 1}},
    {"Mass", &Settings::Mass, 4, {1, 1, 1, 0.4f}},
    {"Node_Tag", &Settings::Node_Tag, 3, {0.7f, 0.4f, 0.5f, 1}},
    {"DblNode_Tag", &Settings::DblNode_Tag, 3, {0.7f, 0.4f, 0.5f, 1}},
    {"Element_Tag", &Settings::Element_Tag, 3, {0.4f, 0.3f, 0.8f, 1}},
    {"pLoad_Value", &Settings::pLoad_Value, 3, {1, 0, 0, 1}},
    {"tLoad_Value", &Settings::tLoad_Value, 3, {1, 0, 0, 1}},
    {"DblNode_Tag", &Settings::DblNode_Tag, 3, {0.7f, 0.4f, 0.5f, 1}},
    {"nLoad_Value", &Settings::nLoad_Value, 3, {1, 0, 0, 1}},
    {"REZ_Tag", &Settings::REZ_Tag, 3, {0.3f, 0.66f, 0.72f, 1}},
    {"pLoad", &Settings::pLoad, 3, {1, 0.65f, 0, 1}},
    {"tLoad", &Settings::tLoad, 3, {0.88f, 0.45f, 0.6f, 1}},
    {"nLoad", &Settings::nLoad, 3, {1, 0, 0, 1}},
    {"nMoment", &Settings::nMoment, 3, {0, 1, 0, 1}},
    {"FEF_Load", &Settings::FEF_Load, 3, {0.84f, 0.64f, 0.74f, 1}},
    {"FEF_Moment", &Settings::FEF_Moment, 3, {0.24f, 0.64f, 0.94f, 1}},
    {"Selected_Node", &Settings::Selected_Node, 3, {1, 1, 1, 1}},
    {"Selected_DblNode", &Settings::Selected_DblNode, 3, {1, 1, 1, 1}},
    {"Selected_LineElem", &Settings::Selected_LineElem, 3, {1, 0, 0, 1}},
    {"Selected_JointElem", &Settings::Selected_JointElem, 3, {1, 1, 1, 1}},
    {"Selected_PanelElem", &Settings::Selected_PanelElem, 3, {1, 1, 1, 1}},
    {"AREA", &Settings::AREA, 4, {1, 1, 0, 0.4f}},
};

// A real number from the start of `word`: an optional sign, digits with an
// optional fraction, an optional exponent. False when the word does not
// start with one or the number does not fit a float (it would be kept as an
// infinity, which the writer writes as "inf" and no reader takes back). A
// number too small for a float is 0: it is parsed with the wider range of a
// long double, so that "1e-400" reads as 0 rather than stopping the reading.
bool LeadingReal(std::string_view word, float& value) {
  std::size_t at = 0;
  bool negative = false;
  if (at < word.size() && (word[at] == '+' || word[at] == '-')) negative = word[at++] == '-';
  const std::size_t digits = at;
  if (at >= word.size() ||
      !(std::isdigit(static_cast<unsigned char>(word[at])) || word[at] == '.'))
    return false;
  long double parsed = 0;
  const char* first = word.data() + digits;
  const auto result = std::from_chars(first, word.data() + word.size(), parsed,
                                      std::chars_format::general);
  if (result.ec != std::errc() || !(parsed <= std::numeric_limits<float>::max())) return false;
  value = static_cast<float>(negative ? -parsed : parsed);
  return true;
}

// An integer from the start of `word`: an optional sign and digits, up to
// the first character that is not a digit.
bool LeadingInteger(std::string_view word, int& value) {
  std::size_t at = 0;
  bool negative = false;
  if (at < word.size() && (word[at] == '+' || word[at] == '-')) negative = word[at++] == '-';
  long long parsed = 0;
  const auto result = std::from_chars(word.data() + at, word.data() + word.size(), parsed);
  if (result.ec != std::errc()) return false;
  parsed = negative ? -parsed : parsed;
  if (parsed > 2147483647LL || parsed < -2147483648LL) return false;
  value = static_cast<int>(parsed);
  return true;
}

void Append(std::string& text, const char* key, std::initializer_list<std::string> values) {
  text += key;
  for (const std::string& value : values) {
    text += "  ";
    text += value;
  }
  text += '\n';
}

}  // namespace

DisplaySettings::DisplaySettings() {
  SetDefaultItems();
  SetDefaultSizes();
  SetDefaultColors();
}

bool DisplaySettings::IsUsableSize(float DisplaySettings::*size, double value) {
  const SizeRow* row = RowOf(size);
  return row && InRange(*row, value);
}

bool DisplaySettings::IsUsableSize(int DisplaySettings::*size, double value) {
  const SizeRow* row = RowOf(size);
  return row && InRange(*row, value);
}

void DisplaySettings::SetDefaultItems() {
  for (const ItemRow& row : kItems) this->*row.item = row.defaultOn;
}

void DisplaySettings::SetDefaultSizes() {
  for (const SizeRow& row : kSizes) {
    if (row.real) this->*row.real = row.defaultValue;
    else this->*row.whole = static_cast<int>(row.defaultValue);
  }
  LargestLineSize = std::max({ColumnLineSize, BraceLineSize, BeamLineSize});
  HighlightLineWidth = 2 * LargestLineSize;
}

void DisplaySettings::SetDefaultColors() {
  for (const ColorRow& row : kColors) this->*row.color = row.defaultValue;
  nMoment_Value = {0, 1, 0, 1};
}

void DisplaySettings::UnreadWords::Note(const char* key, std::string_view word, std::string taken) {
  if (taken.empty()) stoppedAt = key;
  ++count;
  // A word is shown whole unless it is long.
  constexpr std::size_t kShown = 40;
  std::string shown(word.substr(0, kShown));
  if (word.size() > kShown) shown += "...";
  named.push_back({key, std::move(shown), std::move(taken)});
}

ListedText DisplaySettings::UnreadWords::Report(const std::string& path) const {
  if (count == 0) return {};
  ListedText report("The display preference file \"" + path + "\" has " + std::to_string(count) +
                    (count == 1 ? " value that could not be read as written:"
                                : " values that could not be read as written:"));
  std::vector<std::string> names;
  for (const Word& w : named) {
    names.push_back(std::string(w.key) + ": \"" + w.word + '"');
    if (!w.taken.empty()) names.back() += " (" + w.taken + ")";
  }
  report.AddNames(names, kNamed, kLineList);
  if (stoppedAt) {
    report += "\nThe reading stopped at ";
    report += stoppedAt;
    report += ": that value and every value after it keep their defaults.";
  }
  return report;
}

namespace {

// What a size or colour word that is not a plain number was read as.
std::string ReadAs(double value, bool usable) {
  return "read as " + StreamNumber(value) + (usable ? "" : ", out of range: the size kept its default");
}

}  // namespace

void DisplaySettings::ReadItems(std::istream& in, UnreadWords* unread) {
  std::string key, value;
  for (const ItemRow& row : kItems) {
    if (!(in >> key >> value)) return;
    this->*row.item = value == "ON";
    if (unread && value != "ON" && value != "OFF") [[unlikely]]
      unread->Note(row.key, value, "read as OFF");
  }
}

void DisplaySettings::ReadSizes(std::istream& in, UnreadWords* unread) {
  std::string key, word;
  for (const SizeRow& row : kSizes) {
    if (!(in >> key >> word)) return;
    // A value out of its range leaves the entry as it was (its default
    // when read at start-up); the reading goes on with the next entry.
    if (row.real) {
      float value = 0;
      if (!LeadingReal(word, value)) {
        if (unread) unread->Note(row.key, word, {});
        return;
      }
      const bool usable = InRange(row, value);
      if (usable) this->*row.real = value;
      if (unread && !IsDecimalNumber(word)) [[unlikely]]
        unread->Note(row.key, word, ReadAs(value, usable));
    } else {
      int value = 0;
      if (!LeadingInteger(word, value)) {
        if (unread) unread->Note(row.key, word, {});
        return;
      }
      const bool usable = InRange(row, value);
      if (usable) this->*row.whole = value;
      // A real number where an integer is kept ("12.7") is a number all the
      // same: only its leading digits are taken.
      if (unread && !IsDecimalNumber(word)) [[unlikely]]
        unread->Note(row.key, word, ReadAs(value, usable));
    }
  }
}

void DisplaySettings::ReadColors(std::istream& in, UnreadWords* unread) {
  std::string key, word;
  for (const ColorRow& row : kColors) {
    if (!(in >> key)) return;
    DisplayColor& color = this->*row.color;
    for (int c = 0; c < row.components; ++c) {
      if (!(in >> word)) return;
      float value = 0;
      if (!LeadingReal(word, value)) {
        if (unread) unread->Note(row.key, word, {});
        return;
      }
      color[static_cast<std::size_t>(c)] = value;
      if (unread && !IsDecimalNumber(word)) [[unlikely]]
        unread->Note(row.key, word, ReadAs(value, true));
    }
  }
}

std::string DisplaySettings::ItemsText() const {
  std::string text;
  for (const ItemRow& row : kItems) Append(text, row.key, {this->*row.item ? "ON" : "OFF"});
  return text;
}

std::string DisplaySettings::SizesText() const {
  std::string text;
  for (const SizeRow& row : kSizes)
    Append(text, row.key,
           {row.real ? StreamNumber(this->*row.real) : std::to_string(this->*row.whole)});
  return text;
}

std::string DisplaySettings::ColorsText() const {
  std::string text;
  for (const ColorRow& row : kColors) {
    const DisplayColor& color = this->*row.color;
    text += row.key;
    for (int c = 0; c < row.components; ++c) {
      text += "  ";
      text += StreamNumber(color[static_cast<std::size_t>(c)]);
    }
    text += '\n';
  }
  return text;
}

void DisplaySettings::PushColors(NodeDB& nodes, ElementDB& elements, GridDB& grid) const {
  grid.refWordColor = RefWord;
  grid.gridColor = Grid;

  NodeDisplayCopy& n = nodes.display;
  n.Node = Node;
  n.DblNode = DblNode;
  n.BoundaryCondition = BoundaryCondition;
  n.Mass = Mass;
  n.Node_Tag = Node_Tag;
  n.DblNode_Tag = DblNode_Tag;
  n.nLoad_Value = nLoad_Value;
  n.nLoad = nLoad;
  n.nMoment = nMoment;
  n.nMoment_Value = nMoment_Value;

  ElementDisplayCopy& e = elements.display;
  e.Beam = Beam;
  e.Column = Column;
  e.Brace = Brace;
  e.Joint = Joint;
  e.Panel = Panel;
  e.REZ = REZ;
  e.CrossSection = CrossSection;
  e.Element_Tag = Element_Tag;
  e.pLoad_Value = pLoad_Value;
  e.tLoad_Value = tLoad_Value;
  e.REZ_Tag = REZ_Tag;
  e.pLoad = pLoad;
  e.tLoad = tLoad;
  e.FEF_Load = FEF_Load;
  e.FEF_Moment = FEF_Moment;
  e.AREA = AREA;
}

void DisplaySettings::PushSizes(NodeDB& nodes, ElementDB& elements) {
  NodeDisplayCopy& n = nodes.display;
  n.Node_Info_Tag_Size = Node_Info_Tag_Size;
  n.NodePointSize = NodePointSize;
  n.SecondaryNodePointSize = SecondaryNodePointSize;

  ElementDisplayCopy& e = elements.display;
  e.Element_Info_Tag_Size = Element_Info_Tag_Size;
  e.ColumnLineSize = ColumnLineSize;
  e.BraceLineSize = BraceLineSize;
  e.BeamLineSize = BeamLineSize;
  e.REZ_Line_size = REZ_Line_size;
  e.JointElementSize = JointElementSize;

  LargestLineSize = std::max({ColumnLineSize, BraceLineSize, BeamLineSize});
  GroupLineSize = LargestLineSize;
  HighlightLineWidth = 2 * LargestLineSize;
}

void DisplaySettings::PushFlags(NodeDB& nodes, ElementDB& elements) const {
  NodeDisplayCopy& n = nodes.display;
  n.DisplayNodalLoad = DisplayNodalLoad;
  n.DisplayLoadTag = DisplayLoadTag;
  n.DisplayNodeTag = DisplayNodeTag;
  n.DisplayDoubleNodeTag = DisplayDoubleNodeTag;
  n.DisplayNodalMass = DisplayNodalMass;
  n.DisplayBoundaryCondition = DisplayBoundaryCondition;

  ElementDisplayCopy& e = elements.display;
  e.DisplayElementLoad = DisplayElementLoad;
  e.DisplayLoadTag = DisplayLoadTag;
  e.DisplayElementTag = DisplayElementTag;
  e.DisplayElemType = DisplayElemType;
  e.DisplayElemSec = DisplayElemSec;
  e.DisplayElemMat = DisplayElemMat;
  e.DisplayCrossSection = DisplayCrossSection;
  e.DisplayREZ = DisplayREZ;
  e.DisplayREZ_Tag = DisplayREZ_Tag;
  e.DisplayShrinkage = DisplayShrinkage;
  e.Display_Area = Display_Area;
}
