#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "model/DisplayColor.h"
#include "util/ShortText.h"

class ElementDB;
class GridDB;
class NodeDB;

// The display settings both views read when they draw: 25 display items
// (on/off), 16 sizes (line widths, point sizes, text heights, one ratio) and
// 37 colour lines (36 keyed colours; the key DblNode_Tag stands twice). Each
// setting is named by its key in the preference files. The settings start
// from fixed defaults, may be overridden by the three preference files and
// are pushed into the node, element and grid stores, whose drawing reads
// the copies.
class DisplaySettings {
 public:
  static constexpr int kItemCount = 25;
  static constexpr int kSizeCount = 16;
  static constexpr int kColorLineCount = 37;

  static constexpr const char* kItemsFileName = "DisplayItems.txt";
  static constexpr const char* kSizeFileName = "DisplaySize.txt";
  static constexpr const char* kColorFileName = "DisplayColor.txt";

  DisplaySettings();

  // Every item, size and colour equal: the views compare the settings they
  // recorded their pictures under with the settings in force.
  bool operator==(const DisplaySettings&) const = default;

  // --- display items, in file order ----------------------------------------
  bool DisplayNode, DisplayElement, DisplayNodeTag, DisplayElementTag, DisplayBoundaryCondition,
      DisplayNodalMass, DisplayREZ, DisplayREZ_Tag, DisplayFGroup, DisplayEGroup, DisplayGrid,
      DisplayIndexRect, DisplayCoordinateRef, DisplayElementLoad, DisplayNodalLoad,
      DisplayDoubleNodeTag, DisplayElemType, DisplayElemSec, DisplayElemMat, DisplayCrossSection,
      DisplayConstraint, DisplayLoadTag, DisplayShrinkage, Display_Area, Display_Local_Axis;

  // --- sizes, in file order (pixels unless said otherwise) -------------------
  float GroupLineSize, ColumnLineSize, BraceLineSize, BeamLineSize;
  int REZ_Line_size;
  float GridLineSize, SnapPointSize, NodePointSize;
  int Node_Info_Tag_Size, Element_Info_Tag_Size, eLoad_Value_Size, nLoad_Value_Size,
      nMoment_Value_Size;
  float OffsetRatio, SecondaryNodePointSize, JointElementSize;

  // Derived at every size push, without a file line: the greatest of the
  // column, brace and beam line sizes, and twice it, the width of selected
  // line elements.
  float LargestLineSize = 1;
  float HighlightLineWidth = 2;

  // --- colours, in file order ----------------------------------------------
  DisplayColor Background, RefWord, Grid, Snap, Line, Node, DblNode, Beam, Column, Brace, Joint,
      Panel, BoundaryCondition, Constraint, REZ, CrossSection, Mass, Node_Tag, DblNode_Tag,
      Element_Tag, pLoad_Value, tLoad_Value, nLoad_Value, REZ_Tag, pLoad, tLoad, nLoad, nMoment,
      FEF_Load, FEF_Moment, Selected_Node, Selected_DblNode, Selected_LineElem,
      Selected_JointElem, Selected_PanelElem, AREA;
  // Values of nodal moments; no file line and no dialog panel.
  DisplayColor nMoment_Value;

  // Whether `value` lies in the range a screen can use for the size
  // `size` (a text height of 1 to 200 pixels, a line width or point size of
  // 0.1 to 100 pixels, a ratio of 0 to 1). A value outside it is refused by
  // the options dialog and passed over by ReadSizes.
  static bool IsUsableSize(float DisplaySettings::*size, double value);
  static bool IsUsableSize(int DisplaySettings::*size, double value);

  // --- defaults ---------------------------------------------------------------
  void SetDefaultItems();
  void SetDefaultSizes();
  void SetDefaultColors();

  // --- preference files: reading ---------------------------------------------
  // The value words of one preference file that were not taken as they
  // stand, for the message after reading: a number word that is not a plain
  // decimal number ("3.5O", "0x1.8p2", "abc", "nan") or does not fit a
  // float ("1e39"), an item word other than "ON" and "OFF". A reading that
  // stopped at a word names its entry.
  struct UnreadWords {
    static constexpr std::size_t kNamed = 10;
    struct Word {
      const char* key;    // the entry, as the table names it
      std::string word;   // as the file has it (a long one cut)
      std::string taken;  // what the reader made of it; empty when it stopped there
    };
    std::vector<Word> named;  // every one, in file order; the box names the first kNamed
    std::size_t count = 0;
    const char* stoppedAt = nullptr;

    bool Empty() const { return count == 0; }
    void Note(const char* key, std::string_view word, std::string taken);
    // The message naming the file at `path`, the first words with their
    // entries, the count and what the program did; empty when no word was
    // noted.
    ListedText Report(const std::string& path) const;
  };

  // Each reads whitespace-separated words in table order: a key word (only
  // its position counts), then the value words. A number is taken from the
  // start of its word ("12.7" gives the integer 12); a word that does not
  // start with a number stops the reading, and it and everything after it
  // keep what they had. A size out of its range (IsUsableSize) keeps what it
  // had and the reading goes on. An item is on when its word is exactly "ON". A file
  // that ends early leaves what it does not reach as it was. The words not
  // taken as they stand go into `unread` when it is given.
  void ReadItems(std::istream& in, UnreadWords* unread = nullptr);
  void ReadSizes(std::istream& in, UnreadWords* unread = nullptr);
  void ReadColors(std::istream& in, UnreadWords* unread = nullptr);

  // --- preference files: writing ---------------------------------------------
  // The text of each file: one line per table row, the key and its values
  // separated by two blanks, numbers as the stream writes them by default
  // (six significant digits), '\n' line ends.
  std::string ItemsText() const;
  std::string SizesText() const;
  std::string ColorsText() const;

  // --- pushes into the stores ---------------------------------------------------
  // Copies the colours the node, element and grid stores keep.
  void PushColors(NodeDB& nodes, ElementDB& elements, GridDB& grid) const;
  // Copies the node and element sizes, then derives the largest line size
  // (also stored into GroupLineSize) and the highlight line width.
  void PushSizes(NodeDB& nodes, ElementDB& elements);
  // Copies the display items the node and element stores keep.
  void PushFlags(NodeDB& nodes, ElementDB& elements) const;
};
