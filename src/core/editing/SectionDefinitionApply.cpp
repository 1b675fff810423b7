// Apply of the section dialog: the four modes, the add and modify routines
// of the entered-property and steel-shape pages, and delete.
#include <cmath>
#include <memory>

#include "editing/SectionDefinition.h"
#include "editing/SectionShapes.h"
#include "properties/BCSectionSecondFlyweight.h"
#include "properties/InteractionSurfaceDB.h"
#include "properties/MaterialFlyweight.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/SectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "util/NumberText.h"
#include "util/UserPort.h"

namespace {

constexpr const char* kIncomplete = "Please define a section completely!";
constexpr const char* kInputError = "Input error!";
constexpr const char* kUndefinedType = "Undefined Type!";
constexpr const char* kNoObject = "Undefined!";

SectionFlyweightFactory* Sections() { return SectionFlyweightFactory::Instance(); }
MaterialFlyweight* MaterialNamed(const std::string& tag) { return MaterialFlyweightFactory::Instance()->GetMaterial(tag); }

// The tag without leading and trailing blanks and control characters.
std::string TrimTag(const std::string& text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\x7f'; };
  while (first < last && blank(text[first])) ++first;
  while (last > first && blank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// The properties of `section` that are not finite numbers, named ("Iz, Sz").
std::string NotFiniteProperties(const SectionFlyweight& section) {
  static const char* const kNames[] = {"A", "Iz", "Iy", "J", "Sz", "Sy", "Avy", "Avz"};
  std::string names;
  for (std::size_t k = 0; k < SectionProperty::Count; ++k) {
    const double value = k < section.Properties.size() ? section.Properties[k] : 0.0;
    const double factor = k < section.Factors.size() ? section.Factors[k] : 1.0;
    if (std::isfinite(value) && std::isfinite(value * factor)) continue;
    if (!names.empty()) names += ", ";
    names += kNames[k];
  }
  return names;
}

// Tells the user that the dimensions typed for a shape give properties
// that no file can hold; true when they do (the page is then refused).
bool RefusedForProperties(const SectionFlyweight& trial) {
  if (trial.HasFiniteProperties()) return false;
  UserPort::Current().Notify("The dimensions give section properties too large to keep (" +
                             NotFiniteProperties(trial) + "); nothing was changed.");
  return true;
}

// The texts of the page's number fields, for the sentences that name them.
std::vector<std::string> FieldTexts(const SectionDefinition::Page& page) {
  std::vector<std::string> texts;
  for (const NumberField& field : page.fields) texts.push_back(field.Text());
  return texts;
}

// Tells the user why the values of `page` give no section the solver can
// use, after "Please define a section completely!"; true when they do not
// (the page is then refused and nothing is stored).
bool RefusedForShape(int page, const std::vector<double>& values, const SectionDefinition::Page& fields,
                     const std::vector<double>& factors) {
  const std::string why = SectionShapeRefusal(page, values, FieldTexts(fields), factors);
  if (why.empty()) return false;
  UserPort::Current().Notify(WithRefusal(kIncomplete, why));
  return true;
}

}  // namespace

SectionDefinition::ApplyEnd SectionDefinition::Apply() {
  UserPort& user = UserPort::Current();
  switch (clickTo) {
    case AddNew:
      if (user.Confirm("Add New Section ", kPleaseNote)) AddSectionFromActivePage();
      break;
    case AddCopy:
      if (user.Confirm("Add Copy of Section", kPleaseNote)) AddSectionFromActivePage();
      break;
    case EditShow: {
      if (!Selected()) {
        user.Notify("A Section must be selected!");
        return ApplyEnd::Silent;
      }
      if (listText.empty()) return ApplyEnd::Silent;
      SectionFlyweight* section = Sections()->GetSection(listText);
      if (!section) return ApplyEnd::Silent;
      selected = section;
      if (ModifySelectedSection() == ApplyEnd::ConversionFailed) return ApplyEnd::ConversionFailed;
      break;
    }
    case Delete: {
      selected = nullptr;
      if (listText.empty()) return ApplyEnd::Silent;
      SectionFlyweight* section = Sections()->GetSection(listText);
      if (!section) return ApplyEnd::Silent;
      selected = section;
      if (!user.Confirm("Delete " + section->GetTag() + "?", kPleaseNote)) break;
      const bool materialsToo = user.Confirm("Do you want to delete its materials?", kPleaseNote);
      if (section->IsInUse()) {
        Sections()->RemoveSection(section);  // refuses with its own message
        break;
      }
      // The own materialSlots of the five-material kind are not among the base's
      // materialSlots that ReleaseMaterials offers; they are offered after the
      // registry has unlinked them.
      std::vector<MaterialFlyweight*> own;
      if (materialsToo) {
        if (auto* second = dynamic_cast<BCSectionSecondFlyweight*>(section))
          own = {second->GetMaterialMz(), second->GetMaterialMy(), second->GetMaterialVy(), second->GetMaterialVz(),
                 second->GetMaterialPT()};
        section->ReleaseMaterials();
      }
      if (Sections()->RemoveSection(section)) {
        for (MaterialFlyweight* material : own)
          if (material) MaterialFlyweightFactory::Instance()->RemoveMaterial(material);
        listText.clear();
        ResetPages();
      }
      break;
    }
  }
  selected = nullptr;
  FillSectionList();
  return ApplyEnd::Tail;
}

void SectionDefinition::AddSectionFromActivePage() {
  if (activePage < 0 || activePage >= kSectionPageCount) return;
  if (SectionPages()[activePage].family == SectionFamily::Concrete)
    AddConcrete(activePage);
  else
    AddPage(activePage);
}

std::string SectionDefinition::DuplicateAddText(const std::string& tag) {
  return "Duplicate Section Tag! " + tag + " is the tag of another section; nothing was added.";
}

bool SectionDefinition::MaterialsNamed(int index, const char* outcome) const {
  const SectionPage& table = SectionPages()[index];
  const Page& page = pages[index];
  MaterialFlyweightFactory* materials = MaterialFlyweightFactory::Instance();
  for (std::size_t i = 0; i < table.materialSlots.size(); ++i) {
    const std::string& text = page.materials[i];
    // An empty box and "Undefined!" stand for no material on purpose.
    if (text.empty() || text == kNoObject || materials->GetMaterial(text)) continue;
    UserPort::Current().Notify("The " + table.materialSlots[i].caption + " \"" + text +
                               "\" names no material; " + outcome + ".");
    return false;
  }
  return true;
}

std::string SectionDefinition::ReadValues(int index, std::vector<double>& values) const {
  const Page& page = pages[index];
  const SectionPage& table = SectionPages()[static_cast<std::size_t>(index)];
  values.assign(page.fields.size(), 0.0);
  for (std::size_t i = 0; i < page.fields.size(); ++i)
    if (!page.fields[i].Read(values[i])) return page.fields[i].Refusal(table.fieldLabels[i], FieldKind::Double);
  // A shape's dimensions are held as a saved file keeps them (six
  // significant digits), so that the properties computed from them now are
  // the ones the saved file gives back.
  if (table.family == SectionFamily::Steel)
    for (double& v : values) v = FileRounded(v);
  return {};
}

void SectionDefinition::AddPage(int index) {
  const SectionPage& table = SectionPages()[index];
  const Page& page = pages[index];
  const bool steel = table.family == SectionFamily::Steel;
  UserPort& user = UserPort::Current();
  SectionFlyweightFactory* registry = Sections();
  const std::string tag = TrimTag(page.tag);
  if (steel) {
    if (tag.empty()) {
      user.Notify(kInputError);
      return;
    }
  } else if (!registry->IsValidTag(tag)) {
    // The registry words an empty tag and "Undefined!"; a taken one is
    // named here. The page keeps what the user typed.
    if (registry->IsTaken(tag)) user.Notify(DuplicateAddText(tag));
    return;
  }
  // A tag that would not survive the project file is refused as well, on
  // the steel pages "Undefined!" among them.
  if (!SectionFlyweightFactory::IsWritableTag(tag)) return;
  // A taken tag builds nothing, so that no material or surface gains a
  // section that the registry will not keep; the page keeps what the user
  // typed.
  if (steel && !registry->IsValidTag(tag)) {
    user.Notify(DuplicateAddText(tag));
    return;
  }
  std::vector<double> values;
  if (const std::string why = ReadValues(index, values); !why.empty()) {
    user.Notify(WithRefusal(kIncomplete, why));
    return;
  }
  if (!steel && RefusedForShape(index, values, page, {})) return;
  if (!MaterialsNamed(index, "nothing was added")) return;
  std::unique_ptr<SectionFlyweight> section = table.make(tag, values);
  if (steel) section->Factors = registry->DefaultFactors;
  // Nothing links to the section yet: a refused one is simply dropped, and
  // the page keeps its fields for the user to mend.
  if (steel && (RefusedForProperties(*section) || RefusedForShape(index, values, page, section->Factors))) return;
  section->Color = color;
  for (std::size_t i = 0; i < table.materialSlots.size(); ++i)
    if (!page.materials[i].empty()) table.materialSlots[i].set(*section, MaterialNamed(page.materials[i]));
  if (!page.surface.empty()) section->SetInteractionSurface(InteractionSurfaceDB::Instance()->GetSurface(page.surface));
  SetSectionLengthUnit(*section);
  if (registry->AddSection(section.get())) {
    section.release();
    listText = tag;
    listTags.push_back(tag);
    ++listVersion;
  } else {
    user.Notify(kInputError);
    section->DetachAll();
  }
  ResetPages();
}

SectionDefinition::ApplyEnd SectionDefinition::ModifySelectedSection() {
  SectionFlyweight* section = Selected();
  if (!section) return ApplyEnd::Tail;
  UserPort& user = UserPort::Current();
  if (!user.Confirm("Modify " + section->GetTag() + "?", kPleaseNote)) return ApplyEnd::Tail;
  const int page = activePage;
  // Only the page of the section's own class may write into it.
  const SectionPage* table = page >= 0 && page < kSectionPageCount ? &SectionPages()[page] : nullptr;
  if (!table || !table->isKind || !table->isKind(*section)) {
    user.Notify(kUndefinedType);
    return ApplyEnd::Tail;
  }
  bool dimensionsChanged = true;
  if (!ModifyPage(page, *section, dimensionsChanged)) return ApplyEnd::ConversionFailed;
  section->BuildOutline();
  // Properties given with the section (a SAP2000 shape with its own A and
  // J, or typed in the factors dialog) stand while its dimensions do; new
  // dimensions give the properties computed from them, and the user is
  // told that the given ones are gone.
  if (!section->EnteredProperties || dimensionsChanged) {
    const bool replaced = section->EnteredProperties;
    section->ComputeProperties();
    section->EnteredProperties = false;
    if (replaced)
      user.Notify("The properties entered for " + section->GetTag() +
                  " are replaced by the ones computed from its changed dimensions.");
  }
  section->Color = color;
  return ApplyEnd::Tail;
}

bool SectionDefinition::TagAllowsModify(const std::string& tag, const SectionFlyweight& section,
                                        bool& rename) const {
  UserPort& user = UserPort::Current();
  if (tag.empty()) {
    user.Notify("A Section Tag must be entered!");
    return false;
  }
  rename = tag != section.GetTag();
  if (rename) {
    if (!Sections()->IsValidTag(tag)) {
      user.Notify("Duplicate Section Tag!");
      return false;
    }
    if (!SectionFlyweightFactory::IsWritableTag(tag)) return false;
  }
  return true;
}

bool SectionDefinition::ModifyPage(int index, SectionFlyweight& section, bool& dimensionsChanged) {
  const SectionPage& table = SectionPages()[index];
  // The entered kinds have no dimensions: their properties are the page's.
  dimensionsChanged = table.family != SectionFamily::Entered;
  if (table.family == SectionFamily::Concrete) return ModifyConcrete(index, section);
  const Page& page = pages[index];
  UserPort& user = UserPort::Current();
  SectionFlyweightFactory* registry = Sections();
  const std::string& tag = page.tag;
  bool rename = false;
  if (!TagAllowsModify(tag, section, rename)) return true;
  // Every number is read before anything changes: a bad one changes
  // nothing, the tag, materials and surface included.
  std::vector<double> values;
  if (const std::string why = ReadValues(index, values); !why.empty()) {
    user.Notify(WithRefusal(kInputError, why));
    return false;
  }
  // So is every material name: one that names no material would empty its
  // slot without a word.
  if (!MaterialsNamed(index, "nothing was changed")) return false;
  if (table.family == SectionFamily::Entered && RefusedForShape(index, values, page, section.Factors)) return false;
  if (table.family == SectionFamily::Steel) {
    dimensionsChanged = values != table.values(section);
    // New dimensions are tried on a copy first: properties they make too
    // large to keep refuse the page before anything changes.
    if (dimensionsChanged) {
      std::unique_ptr<SectionFlyweight> trial = table.make(section.GetTag(), values);
      trial->Factors = section.Factors;
      if (RefusedForProperties(*trial)) return false;
    }
    // Dimensions the properties are computed from must make the page's
    // shape, also when they are the section's own (a file's); properties
    // given with the section stand while its dimensions do.
    if ((dimensionsChanged || !section.EnteredProperties) &&
        RefusedForShape(index, values, page, section.Factors))
      return false;
  }
  if (rename) registry->RenameSection(&section, tag);
  for (std::size_t i = 0; i < table.materialSlots.size(); ++i) {
    const std::string& text = page.materials[i];
    if (!text.empty())
      table.materialSlots[i].set(section, MaterialNamed(text));
    else if (table.emptyComboRemoves)
      table.materialSlots[i].remove(section);
  }
  if (!page.surface.empty())
    section.SetInteractionSurface(InteractionSurfaceDB::Instance()->GetSurface(page.surface));
  else
    section.RemoveInteractionSurface();
  table.store(section, values);
  return true;
}
