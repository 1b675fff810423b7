/*
 * Keeps the state behind the section dialog and fills its pages from registered sections, with the
 * SectionPages table deciding which slots, fields and preview rule a page has. A mode change
 * clears the tags or the whole pages; a list pick then looks the section up, finds its page and
 * loads it. The pick is held in selected, and shown is the section whose values the pages display.
 * Both are raw pointers, so they are read back through Selected and Shown, which drop a section
 * the registry no longer lists.
 */
#include "editing/SectionDefinition.h"

#include <memory>
#include <typeinfo>

#include "model/UnitControlCenter.h"
#include "model/cmUnit.h"
#include "model/ftUnit.h"
#include "model/inUnit.h"
#include "model/mUnit.h"
#include "model/mmUnit.h"
#include "properties/BCSectionSecondFlyweight.h"
#include "properties/InteractionSurface.h"
#include "properties/InteractionSurfaceDB.h"
#include "properties/MaterialFlyweight.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/SectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "util/UserPort.h"

namespace {

SectionFlyweightFactory* Sections() { return SectionFlyweightFactory::Instance(); }

// The name of the unit by its exact class; "" for a kind the dialog does
// not know.
std::string LengthUnitName(const LengthUnit& unit) {
  const std::type_info& kind = typeid(unit);
  if (kind == typeid(inUnit)) return "in";
  if (kind == typeid(ftUnit)) return "ft";
  if (kind == typeid(mmUnit)) return "mm";
  if (kind == typeid(cmUnit)) return "cm";
  if (kind == typeid(mUnit)) return "m";
  return "";
}

}  // namespace

SectionDefinition::SectionDefinition() {
  // The vectors get their sizes from the table before anything else runs, because the change
  // handlers index them without a bounds check.
  const auto& table = SectionPages();
  for (int i = 0; i < kSectionPageCount; ++i) {
    pages[i].materials.resize(table[i].materialSlots.size());
    pages[i].fields.resize(table[i].fieldNames.size());
    pages[i].choices.resize(table[i].choiceNames.size());
  }
  ChooseClickTo(AddNew);
  // AddNew clears only tags and bars, so the remaining fields need this separate reset.
  ResetPages();
  if (auto unit = UnitControlCenter::Instance()->GetLengthUnit()) unitName = LengthUnitName(*unit);
  FillSectionList();
  FillMaterialLists();
  FillSurfaceLists();
  activePage = 0;
}

SectionFlyweight* SectionDefinition::Selected() const {
  // A section that another dialog removed stays alive until the model reset
  // but is no longer the registry's.
  if (selected && Sections()->IsRegistered(selected)) return selected;
  return nullptr;
}

SectionFlyweight* SectionDefinition::Shown() const {
  if (shown && Sections()->IsRegistered(shown)) return shown;
  return nullptr;
}

// ---- modes and lists -------------------------------------------------------------

void SectionDefinition::ChooseClickTo(int item) {
  clickTo = item;
  // Eight factors of 1.0 replace those an earlier copy may have left as the defaults.
  Sections()->DefaultFactors.assign(8, 1.0);
  auto showOrdinaryTabs = [this] {
    for (int i = 0; i < kSectionPageCount; ++i) pages[i].tabVisible = i < kOrdinaryPageCount;
  };
  showOrdinaryTabs();
  // A page from kOrdinaryPageCount on loses its tab here, so it cannot stay the active one.
  if (!pages[activePage].tabVisible) activePage = 0;
  switch (item) {
    case AddNew:
      // Materials, surfaces and numbers stay on the pages in this mode; only tags, bars and the
      // shown section go.
      ClearTagsAndRebarGrids();
      showOrdinaryTabs();
      listText.clear();
      listEnabled = false;
      break;
    // Only this mode forces page 0; a copy or a delete keeps the active page if its tab is still
    // visible.
    case EditShow:
      activePage = 0;
      [[fallthrough]];
    default:
      ResetPages();
      listText.clear();
      listEnabled = true;
      break;
  }
}

void SectionDefinition::FillSectionList() {
  listTags = Sections()->GetSectionTags();
  ++listVersion;
}

void SectionDefinition::FillMaterialLists() { materialTags = MaterialFlyweightFactory::Instance()->GetMaterialTags(); }

void SectionDefinition::FillSurfaceLists() {
  surfaceNames.clear();
  surfaceNames = InteractionSurfaceDB::Instance()->GetSurfaceNames();
}

void SectionDefinition::ResetPages() {
  // Pages in the order 0, 1, 3 … 11, 2, 12 … 16; the order shows only in
  // the redraws that emptying the dimension fields causes.
  for (Page& page : pages) {
    page.tag.clear();
    for (std::string& text : page.materials) text.clear();
    // This leaves the marks with size 0, and MaterialChanged sizes them again before it indexes
    // them.
    page.filledFromPT.clear();
    page.surface.clear();
    for (NumberField& field : page.fields) field.SetText("");
  }
  ResetConcretePages();
  workingBars.clear();
  chosenBar = -1;
  shown = nullptr;
}

void SectionDefinition::ClearTagsAndRebarGrids() {
  shown = nullptr;
  for (Page& page : pages) page.tag.clear();
  workingBars.clear();
  chosenBar = -1;
}

void SectionDefinition::SetSectionLengthUnit(SectionFlyweight& section) const {
  std::unique_ptr<LengthUnit> unit;
  if (unitName == "in")
    unit = std::make_unique<inUnit>();
  else if (unitName == "ft")
    unit = std::make_unique<ftUnit>();
  else if (unitName == "mm")
    unit = std::make_unique<mmUnit>();
  else if (unitName == "cm")
    unit = std::make_unique<cmUnit>();
  else if (unitName == "m")
    unit = std::make_unique<mUnit>();
  // A name that matches none of the five units creates nothing, and the section keeps the unit it
  // has.
  if (unit) section.SetLengthUnit(std::move(unit));
}

// ---- selection -------------------------------------------------------------------

bool SectionDefinition::ListChanged(const std::string& text) {
  listText = text;
  selected = nullptr;
  shown = nullptr;
  if (text.empty()) return false;
  SectionFlyweight* section = Sections()->GetSection(text);
  if (!section) return false;
  // Set before the page is known, so in the edit and delete modes a section of an undefined type
  // stays selected although no page shows it.
  selected = section;
  const int page = SectionPageOf(*section);
  if (page < 0)
    UserPort::Current().Notify("Undefined Type!");
  else
    ShowSection(*section, page, clickTo == AddCopy);
  color = section->Color;
  // In the two add modes the picked section serves only as a source of values, so it must not
  // remain the selected one. This also makes shown null on the next line.
  if (clickTo == AddNew || clickTo == AddCopy) selected = nullptr;
  shown = page >= 0 ? selected : nullptr;
  return true;
}

// The other tabs stay hidden until ChooseClickTo brings the ordinary ones back.
void SectionDefinition::ShowOnly(int page) {
  for (Page& p : pages) p.tabVisible = false;
  pages[page].tabVisible = true;
  activePage = page;
}

// Loads one section into the page at index. Concrete pages go through ShowConcrete and return
// early; the others are filled by the table's getters. A missing material or surface appears as
// "Undefined!" rather than as an empty box.
void SectionDefinition::ShowSection(SectionFlyweight& section, int index, bool copy) {
  const SectionPage& table = SectionPages()[index];
  ShowOnly(index);
  Page& page = pages[index];
  page.tag = section.GetTag();
  if (copy) {
    SectionFlyweightFactory* registry = Sections();
    // The registry check is passed in so that CopyTag can test its candidate tags against the
    // sections that already exist.
    page.tag = CopyTag(page.tag, [registry](const std::string& tag) { return registry->IsValidTag(tag); });
  }
  if (table.family == SectionFamily::Concrete) {
    ShowConcrete(section, index);
    // The copy's factors become the defaults, except for the brick wall.
    if (copy && index != ConcretePage::BrickWall) Sections()->DefaultFactors = section.Factors;
    return;
  }
  for (std::size_t i = 0; i < table.materialSlots.size(); ++i) {
    const MaterialFlyweight* material = table.materialSlots[i].get(section);
    page.materials[i] = material ? material->GetTag() : "Undefined!";
  }
  // With the marks gone, a later fill writes only into empty boxes; a loaded tag or "Undefined!"
  // counts as filled and stays.
  page.filledFromPT.clear();
  const InteractionSurface* surface = section.GetInteractionSurface();
  page.surface = surface ? surface->GetName() : "Undefined!";
  const std::vector<double> values = table.values(section);
  // The double bound guards against a table whose values and field names differ in number.
  for (std::size_t i = 0; i < page.fields.size() && i < values.size(); ++i) page.fields[i].Show(values[i]);
  // Only a steel copy carries the factors of the section it copies.
  if (copy && table.family == SectionFamily::Steel) Sections()->DefaultFactors = section.Factors;
}

// The last slot is the source of the fill and the slots before it are its targets. With nine
// slots, naming registered "A" in slot 8 fills empty slots 0 to 7 and marks them. If the user then
// sets slot 2 to "B", its mark is cleared, and a later "C" in slot 8 replaces all of them except
// slot 2.
void SectionDefinition::MaterialChanged(int index, int slot, const std::string& text) {
  Page& page = pages[index];
  page.materials[slot] = text;
  page.filledFromPT.resize(page.materials.size(), false);
  const int last = static_cast<int>(page.materials.size()) - 1;
  if (!SectionPages()[index].fillsFromPT) return;
  if (slot != last) {
    page.filledFromPT[static_cast<std::size_t>(slot)] = false;
    return;
  }
  // The first letter of a tag being typed names no material: only a whole
  // name of one is passed on.
  if (text.empty() || !MaterialFlyweightFactory::Instance()->GetMaterial(text)) return;
  for (int i = 0; i < last; ++i) {
    const auto at = static_cast<std::size_t>(i);
    // A box the user emptied is filled again, since only text without a mark is protected.
    if (!page.materials[at].empty() && !page.filledFromPT[at]) continue;
    page.materials[at] = text;
    page.filledFromPT[at] = true;
  }
}

// Pages without an isKind test give none, as does a selected section of another class.
SectionFlyweight* SectionDefinition::PropertySection(int page) const {
  SectionFlyweight* section = Selected();
  const SectionPage& table = SectionPages()[page];
  if (section && table.isKind && table.isKind(*section)) return section;
  return nullptr;
}

// ---- preview -------------------------------------------------------------------------

bool SectionDefinition::FieldRedraws(int page, const std::string& text) const {
  switch (SectionPages()[page].preview) {
    case PreviewRule::EveryChange:
      return true;
    case PreviewRule::PositiveOnly: {
      // A text that is not a number draws nothing and reports nothing.
      double value = 0;
      // The value is tested only after a successful parse; "0" and "-5" do parse but cause no
      // redraw.
      return ParseFieldDouble(text, value) && value > 0;
    }
    case PreviewRule::None:
      break;
  }
  return false;
}

bool SectionDefinition::ReadPreviewDimensions() {
  // Without a valid page there is nothing to read, which counts as success and leaves the
  // dimensions as they were.
  if (activePage < 0 || activePage >= kSectionPageCount) return true;
  const SectionPage& table = SectionPages()[activePage];
  const Page& page = pages[activePage];
  for (std::size_t i = 0; i < table.previewDims.size(); ++i) {
    double value = 0;
    if (!page.fields[i].Read(value)) return false;
    // Field i goes to the position the table names for it, so the page's field order and the
    // preview's order may differ. If field 2 fails, the values of fields 0 and 1 are already
    // stored.
    dimensions[table.previewDims[i]] = value;
  }
  return true;
}
