#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

class MaterialFlyweight;
class SectionFlyweight;

// The seventeen pages of the section dialog, one per section kind. Pages 0
// to 2 take the eight properties as entered, pages 3 to 10 build a steel
// shape from its dimensions, pages 11 to 16 hold reinforced-concrete kinds.
inline constexpr int kSectionPageCount = 17;
inline constexpr int kOrdinaryPageCount = 11;

enum class SectionFamily { Entered, Steel, Concrete };

// How a dimension edit of a page redraws the preview: never, only for a
// number above 0, or on every change.
enum class PreviewRule { None, PositiveOnly, EveryChange };

// One material combo of a page and the slot it feeds.
struct SectionSlot {
  std::string name;     // the combo's name on the form
  std::string caption;  // its label
  void (*set)(SectionFlyweight&, MaterialFlyweight*);
  void (*remove)(SectionFlyweight&);
  MaterialFlyweight* (*get)(const SectionFlyweight&);
};

// One page. The number fields are listed in constructor order; the same
// order is the order of the values a show writes and a modify stores.
struct SectionPage {
  const char* tab;
  const char* group;
  SectionFamily family;
  const char* tagName;
  std::vector<SectionSlot> materialSlots;
  const char* surfaceName;
  std::vector<const char*> fieldNames;
  std::vector<const char*> fieldLabels;
  // The preview dimension (PreviewDimension index) each field is read into.
  std::vector<int> previewDims;
  PreviewRule preview;
  const char* propertyButton;  // the "Property" button's name, or null
  // A modify with an empty material combo empties the slot (else keeps it).
  bool emptyComboRemoves;
  // The "Mat-P-T" combo (the last slot) fills the empty other eight.
  bool fillsFromPT;
  // Exact class test, construction and the values a page shows and stores.
  bool (*isKind)(const SectionFlyweight&);
  std::unique_ptr<SectionFlyweight> (*make)(const std::string& tag, const std::vector<double>& values);
  std::vector<double> (*values)(const SectionFlyweight&);
  void (*store)(SectionFlyweight&, const std::vector<double>&);
  // The combo boxes of a concrete page beyond the material combos: the hoop
  // bar size of a column page, the bond and confinement of the brick wall,
  // the three bar sizes of the shear wall.
  std::vector<const char*> choiceNames{};
};

// Indexes of the preview dimensions.
namespace PreviewDimension {
enum Index { t3 = 0, t2, tf, tw, t2b, tfb, Count };
}
using PreviewDimensions = std::array<double, PreviewDimension::Count>;

// The table of all pages; the concrete pages carry their tab and tag edit
// only until their own operations are added.
const std::array<SectionPage, kSectionPageCount>& SectionPages();

// The page whose class `section` has exactly, or -1.
int SectionPageOf(const SectionFlyweight& section);

// Pages of the concrete kinds.
namespace ConcretePage {
enum Index { Rectangle = 11, Tee = 12, SingleWing = 13, Circle = 14, BrickWall = 15, ShearWall = 16 };
}
// The eleven bar sizes of the concrete pages' combo boxes, "#3" first.
const std::vector<std::string>& BarSizeItems();
// The items of the brick wall's bond and confinement boxes.
const std::vector<std::string>& BondItems();
const std::vector<std::string>& ConfinementItems();
// The items of the single wing's direction choice: "+Z" (0), "-Z " (1).
const std::vector<std::string>& WingDirectionItems();
