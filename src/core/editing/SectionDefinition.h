#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "editing/BarEntry.h"
#include "editing/DefinitionFields.h"
#include "editing/SectionPages.h"
#include "properties/Rebar.h"

class SectionFlyweight;

// The logic of the section dialog: the "Click to:" mode, the section list,
// the seventeen pages with their tag, material, surface and number fields
// and visible tabs, the selected section, the dialog colour, the length unit
// new sections get, the working bar list of the concrete pages and the
// preview dimensions. It works on the section, material and surface
// registries directly; Apply runs the mode's action and tells the form
// whether the views are to be redrawn.
class SectionDefinition {
 public:
  enum ClickTo { AddNew = 0, AddCopy = 1, EditShow = 2, Delete = 3 };

  // How Apply ended: silently, with its tail (the list refilled; the form
  // redraws the views), or on a number that did not convert or bars that do
  // not fit (the selected section stays for the user to mend the page).
  enum class ApplyEnd { Silent, Tail, ConversionFailed };

  struct Page {
    std::string tag;
    std::vector<std::string> materials;  // one text per slot
    // The slots the "Mat-P-T" fill wrote and the user has not changed
    // since: they follow the next material "Mat-P-T" names.
    std::vector<bool> filledFromPT;
    std::string surface;
    std::vector<NumberField> fields;
    bool tabVisible = true;
    // Concrete pages: the texts of the page's combo boxes (SectionPage::
    // choiceNames), the "Transverse Reinforcement" box and the "P" of
    // "Count" (pages 11 and 14; never reset).
    std::vector<std::string> choices;
    bool checked = false;
    std::string load;
  };

  // One row of a reinforcement grid: "No.", "Top", "Left", "Bar Size", "fy".
  using RebarRow = std::array<std::string, 5>;

  // The dialog's creation: "Add New Section" with its mode steps, every page
  // emptied, the unit name of the current length unit, the lists filled,
  // page 0 active.
  SectionDefinition();

  int ClickToItem() const { return clickTo; }
  int ActivePage() const { return activePage; }
  const Page& PageAt(int page) const { return pages[page]; }
  const std::vector<std::string>& ListTags() const { return listTags; }
  int ListVersion() const { return listVersion; }
  const std::string& ListText() const { return listText; }
  bool ListEnabled() const { return listEnabled; }
  const std::vector<std::string>& MaterialTags() const { return materialTags; }
  const std::vector<std::string>& SurfaceNames() const { return surfaceNames; }
  const std::string& UnitName() const { return unitName; }
  const std::array<float, 3>& Color() const { return color; }
  std::array<int, 3> ColorBytes() const { return ::ColorBytes(color); }
  const std::vector<Rebar>& WorkingBars() const { return workingBars; }
  // The single wing's direction: 0 "+Z", 1 "-Z " (kept by the reset).
  int WingDirection() const { return wingDirection; }
  // The selected section while the registry still lists it, or none.
  SectionFlyweight* Selected() const;

  // ---- user actions ----------------------------------------------------------
  void ChooseClickTo(int item);
  // A page chosen by its tab; the form then updates the preview.
  void ChoosePage(int page) { activePage = page; }
  // The list's text changed. True when the preview is to be updated.
  bool ListChanged(const std::string& text);
  void TagChanged(int page, const std::string& text) { pages[page].tag = text; }
  // A material combo's text changed by the user; the "Mat-P-T" combo of a
  // page that has the fill passes its text on to the empty other eight
  // (and to those it filled before), once the text names a registered
  // material: a tag typed key by key passes on nothing until it is whole.
  void MaterialChanged(int page, int slot, const std::string& text);
  void SurfaceChanged(int page, const std::string& text) { pages[page].surface = text; }
  void FieldChanged(int page, int index, const std::string& text) { pages[page].fields[index].SetText(text); }
  // The colour dialog closed (OK or Cancel) with the swatch's bytes.
  void SetColorBytes(const std::array<int, 3>& bytes) { color = ColorOfBytes(bytes); }
  ApplyEnd Apply();
  // Concrete pages.
  void ChoiceChanged(int page, int index, const std::string& text) { pages[page].choices[index] = text; }
  void CheckChanged(int page, bool checked) { pages[page].checked = checked; }
  void LoadChanged(int page, const std::string& text) { pages[page].load = text; }
  void WingDirectionChanged(int item) { wingDirection = item; }
  // "Count" of page 11 (a rectangle) or page 14 (a circle), on the selected
  // section or, once an Apply has written the page into it, on the section
  // the page shows: the column hinge evaluation with the length 300 and the
  // page's "P", its report replacing "SCHOOL SECTION.txt" in the working
  // directory, and the user told where it was written. While the page
  // differs from the section as stored, Count refuses and asks for an Apply
  // first. Any other section, or none, does nothing. The dialog colour then
  // is the section's.
  void Count(int page);
  // The section whose values the pages show: the one last shown in "Edit/
  // Show Section" or "Delete Section", kept through the Apply that writes
  // the page into it, while the registry lists it; none once the pages are
  // reset or the mode changes.
  SectionFlyweight* Shown() const;

  // ---- the bar entry of the concrete pages ----------------------------------------
  // The reinforcement grids show the working list sorted; a row number is a
  // position in it. The chosen row is forgotten whenever the list is loaded,
  // emptied or changed.
  int ChosenBar() const { return chosenBar; }
  // A row of a reinforcement grid chosen by the user (-1: none): gives the
  // texts of its bar for the entry fields, none for no row.
  std::optional<BarEntryText> ChooseBar(int row);
  // "Add/Edit" on `page`: the bar typed in the entry fields replaces the
  // chosen bar, or is added when no bar is chosen. A bar ReadBarEntry
  // refuses is told to the user and changes nothing (false). The working
  // list reaches a section only through the page's Add or Modify.
  bool AddOrEditBar(int page, const BarEntryText& entry);
  // "Delete": removes the chosen bar; with no bar chosen tells the user
  // (false).
  bool DeleteBar();

  // ---- services of the pages ---------------------------------------------------
  void ResetPages();
  void ClearTagsAndRebarGrids();
  void FillSectionList();
  void FillMaterialLists();
  void FillSurfaceLists();
  void SetSectionLengthUnit(SectionFlyweight& section) const;
  void AddSectionFromActivePage();
  ApplyEnd ModifySelectedSection();

  // What Add says of a tag that another section has: the tag named, the
  // page kept as typed.
  static std::string DuplicateAddText(const std::string& tag);

  // The section whose factors the "Property" button of `page` edits: the
  // selected one when it has the page's class, else none (the registry's
  // default factors).
  SectionFlyweight* PropertySection(int page) const;

  // Sorts the working bar list (by Top, ties by Left, equal bars in their
  // order) and gives the rows of the reinforcement grids.
  std::vector<RebarRow> RefreshRebarGrid();
  static void SortRebars(std::vector<Rebar>& bars);

  // ---- preview -------------------------------------------------------------------
  // Whether a change of field `index` of `page` to `text` redraws the preview.
  bool FieldRedraws(int page, const std::string& text) const;
  // Reads the dimension fields of the active page into the preview
  // dimensions, in order; false (the dimensions read so far kept) at the
  // first that does not convert.
  bool ReadPreviewDimensions();
  const PreviewDimensions& Dimensions() const { return dimensions; }

 private:
  void ShowSection(SectionFlyweight& section, int page, bool copy);
  void AddPage(int page);
  // False when the page's modify ended on a number that did not convert or
  // dimensions it refused. `dimensionsChanged` tells whether a shape's
  // dimensions differ from the section's (true for the other kinds).
  bool ModifyPage(int page, SectionFlyweight& section, bool& dimensionsChanged);
  // Whether a modify of `section` may go on under `tag`: not empty and, when
  // it renames the section (`rename`), free and writable; tells the user
  // why not.
  bool TagAllowsModify(const std::string& tag, const SectionFlyweight& section, bool& rename) const;
  // Reads the number fields of `page`; why the first that does not convert
  // is refused (a sentence naming it), or empty when all convert.
  std::string ReadValues(int page, std::vector<double>& values) const;
  // Whether every material box of `page` is empty, "Undefined!" or the tag
  // of a material; tells the user of the first that names none, with what
  // became of the Apply (`outcome`).
  bool MaterialsNamed(int page, const char* outcome) const;
  void ShowOnly(int page);
  // The concrete pages' routines.
  void ResetConcretePages();
  void ShowConcrete(SectionFlyweight& section, int page);
  void AddConcrete(int page);
  bool ModifyConcrete(int page, SectionFlyweight& section);
  // Whether column page `page` shows `section` as stored: its tag, every
  // field, the hoop, the box, the wing's direction and the bars.
  bool PageShowsColumn(int page, const SectionFlyweight& section) const;

  std::array<Page, kSectionPageCount> pages;
  int clickTo = AddNew;
  int activePage = 0;
  std::vector<std::string> listTags;
  int listVersion = 0;
  std::string listText;
  bool listEnabled = false;
  std::vector<std::string> materialTags;
  std::vector<std::string> surfaceNames;
  std::string unitName;
  std::array<float, 3> color{1.0f, 0.0f, 1.0f};
  std::vector<Rebar> workingBars;
  int chosenBar = -1;
  int wingDirection = 1;
  SectionFlyweight* selected = nullptr;
  SectionFlyweight* shown = nullptr;
  PreviewDimensions dimensions{};
};
