#pragma once

#include <array>
#include <string>
#include <vector>

#include "editing/DefinitionFields.h"
#include "editing/MaterialPages.h"

class MaterialFlyweight;

// The logic of the material dialog: the "Click to:" item, the material list,
// the ten pages with their Tag and parameter fields and visible tabs, the
// current material and the unit-pair name a new material records. OK runs
// the chosen action on the material registry.
class MaterialDefinition {
 public:
  enum ClickTo { AddNew = 0, AddCopy = 1, EditShow = 2, Delete = 3 };

  struct Page {
    std::string tag;
    std::vector<NumberField> fields;
    bool tabVisible = true;
  };

  // The dialog's start: item 0, page 0, every field empty, the list filled,
  // the unit-pair name taken from the current units.
  MaterialDefinition();

  int ClickToItem() const { return clickTo; }
  int ActivePage() const { return activePage; }
  const Page& PageAt(int page) const { return pages[page]; }
  const std::vector<std::string>& ListTags() const { return listTags; }
  int ListVersion() const { return listVersion; }
  const std::string& ListText() const { return listText; }
  bool ListEnabled() const { return listEnabled; }
  const std::string& UnitPairName() const { return unitPairName; }

  // The material last picked, added or named for deletion while the
  // registry still lists it; none otherwise.
  MaterialFlyweight* CurrentMaterial() const;

  // User actions.
  void ChooseClickTo(int item);
  void ChoosePage(int page) { activePage = page; }
  // The list's text changed by typing or picking.
  void ListChanged(const std::string& text);
  // A Tag field changed; gives its text without blanks.
  const std::string& TagChanged(int page, const std::string& text);
  void FieldChanged(int page, int index, const std::string& text) { pages[page].fields[index].SetText(text); }
  void Ok();

  // Empties every field of every page; empties the Tag fields of the pages
  // 0 to 8.
  void ClearEdits();
  void ClearTags();
  void FillMaterialList();

 private:
  void ShowMaterial(MaterialFlyweight& material, bool copy);
  void AddNewMaterial();
  // False when a field did not convert: the rest of OK is skipped then.
  bool EditMaterial();
  // Reads every parameter field of `page`; why the first one that does not
  // convert is refused, in a sentence naming it by its label; empty when
  // all read.
  std::string ReadValues(int page, std::vector<double>& values) const;
  void ShowUnits();
  void ShowMaterialUnits(const MaterialFlyweight& material);
  void ApplyUnits(MaterialFlyweight& material) const;

  std::array<Page, kMaterialPageCount> pages;
  int clickTo = AddNew;
  int activePage = 0;
  std::vector<std::string> listTags;
  int listVersion = 0;
  std::string listText;
  bool listEnabled = false;
  MaterialFlyweight* current = nullptr;
  std::string unitPairName;
};
