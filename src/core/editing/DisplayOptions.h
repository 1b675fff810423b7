#pragma once

#include <array>
#include <optional>
#include <string>

#include "model/DisplayColor.h"

class DisplaySettings;

// The logic of the building view options dialog: its working copy of the
// display items, colour panels, sizes and opacities, loaded from and stored
// into the main window's DisplaySettings. The dialog's widgets only show
// this copy and pass the user's clicks and texts in.
class DisplayOptions {
 public:
  static constexpr int kItemCount = 21;
  static constexpr int kColorCount = 17;
  static constexpr int kFieldCount = 14;

  // One check box, in load order; hidden boxes are loaded and stored back
  // but never shown.
  struct ItemRow {
    const char* caption;  // empty for a hidden box
    const char* box;
    bool DisplaySettings::*item;
  };
  // A number edit, in store order.
  enum FieldKind { kSize, kInteger, kOpacity };
  struct Field {
    FieldKind kind;
    float DisplaySettings::*size;       // kSize
    int DisplaySettings::*integer;      // kInteger
    DisplayColor DisplaySettings::*of;  // kOpacity: the colour whose fourth value it edits
  };
  // One colour row: its label, the colour its panel edits and its number
  // edit (a Field index, −1 for none).
  struct ColorRow {
    const char* label;
    DisplayColor DisplaySettings::*colour;
    int field;
  };
  static const std::array<ItemRow, kItemCount>& Items();
  static const std::array<Field, kFieldCount>& Fields();
  static const std::array<ColorRow, kColorCount>& Colors();

  using Bytes = std::array<int, 3>;
  std::array<bool, kItemCount> checked{};
  std::array<Bytes, kColorCount> panels{};
  std::array<std::string, kFieldCount> texts;

  // Panels from the colours (× 255, truncated), check boxes in load order
  // through SetChecked, sizes as "0.0", integers in decimal, opacities as
  // "0.00" (classic locale, halves rounded away from zero).
  void Load(const DisplaySettings& display);
  // Sets one box; checking a box of an exclusive set clears the others of
  // the set ("Node Tag" with the hidden double-node-tag box; "Element Tag",
  // "Element Type", "Section/Property Tag" and "Rigid End Zone Tag").
  void SetChecked(int row, bool on);
  // A colour panel click: the panel takes `chosen` when the colour dialog
  // was confirmed; either way the key's red, green and blue become the
  // panel's bytes ÷ 255 (opacity kept, nothing pushed). After the background
  // panel the reference words, lines and selection colours follow it.
  void PickColor(DisplaySettings& display, int row, std::optional<Bytes> chosen);
  // Checks every number first; the first that does not convert or lies out
  // of its range (DisplaySettings::IsUsableSize; an opacity from 0 to 1)
  // gives its field index and nothing is stored. Otherwise stores every box and number
  // and gives −1.
  int Store(DisplaySettings& display) const;

  // "0.0" and "0.00" texts.
  static std::string FormatFixed(double value, int decimals);
};
