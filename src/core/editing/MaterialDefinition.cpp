/*
 * Runs the material dialog without any widgets: user actions change the stored texts, flags and
 * page number, and Ok turns them into an addition, a change or a removal in the material registry.
 * Picking a list entry goes through ListChanged to ShowMaterial, which fills one page; Ok later
 * reads that page back through ReadValues. The page number is also the index into MaterialPages,
 * so field i, label i and value i of a material belong together. The chosen item decides what a
 * pick and an OK mean, so ChooseClickTo has to come before either. The material held as current
 * belongs to the registry and is looked up again before an edit or a copy.
 */
#include "editing/MaterialDefinition.h"

#include <memory>

#include "editing/UnitText.h"
#include "model/UnitControlCenter.h"
#include "properties/MaterialFlyweight.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/WritableTag.h"
#include "util/UserPort.h"

namespace {

constexpr const char* kNoSuchUnit = "No this Unit type";
constexpr const char* kTagMissing = "A Material Tag must be entered!";
constexpr const char* kDuplicateTag = "Duplicate Material Tag!";
constexpr const char* kIncomplete = "Please define a material completely!";

MaterialFlyweightFactory* Registry() { return MaterialFlyweightFactory::Instance(); }

}  // namespace

// The fields are sized from the label lists before anything else, since ClearEdits, ReadValues and
// ShowMaterial all go by the number of fields in a page.
MaterialDefinition::MaterialDefinition() {
  const auto& table = MaterialPages();
  for (int i = 0; i < kMaterialPageCount; ++i) pages[i].fields.resize(table[i].labels.size());
  ChooseClickTo(AddNew);
  activePage = 0;
  ClearEdits();
  FillMaterialList();
  ShowUnits();
}

// Looks the tag up again and compares addresses, so a different material that has since taken the
// same tag does not pass for the one picked.
MaterialFlyweight* MaterialDefinition::CurrentMaterial() const {
  // A material removed or purged by any dialog stays alive until the reset
  // but counts as none.
  if (current && Registry()->GetMaterial(current->GetTag()) == current) return current;
  return nullptr;
}

// Shows every tab again, because a picked material had hidden all but its own. Add New leaves the
// numbers as they are, so they can serve for the next material; the other items empty every field
// and wait for a pick from the list.
void MaterialDefinition::ChooseClickTo(int item) {
  clickTo = item;
  for (Page& p : pages) p.tabVisible = true;
  listText.clear();
  if (item == AddNew) {
    ClearTags();
    current = nullptr;
    listEnabled = false;
    // A material shown earlier may have put its own units into the pair name; a new one starts
    // from the current units.
    ShowUnits();
    return;
  }
  ClearEdits();
  listEnabled = true;
  // A copy needs a fresh pick. Edit/Show and Delete leave the current material as it was.
  if (item == AddCopy) current = nullptr;
}

void MaterialDefinition::ClearEdits() {
  for (Page& p : pages) {
    p.tag.clear();
    for (NumberField& f : p.fields) f.SetText("");
  }
}

void MaterialDefinition::ClearTags() {
  for (int i = 0; i < kMaterialPageCount - 1; ++i) pages[i].tag.clear();
}

// The version goes up with each change of the list, here and in AddNewMaterial, so a view can
// compare numbers instead of the tags.
void MaterialDefinition::FillMaterialList() {
  listTags = Registry()->GetMaterialTags();
  ++listVersion;
}

// Stores the text without blanks and hands back a reference into the page, which follows later
// changes of that Tag field.
const std::string& MaterialDefinition::TagChanged(int page, const std::string& text) {
  pages[page].tag = DropTagBlanks(text);
  return pages[page].tag;
}

void MaterialDefinition::ListChanged(const std::string& text) {
  listText = text;
  // Dropped before the lookup, so that an empty or unknown text leaves no earlier material
  // selected.
  current = nullptr;
  if (text.empty()) return;
  MaterialFlyweight* material = Registry()->GetMaterial(text);
  if (!material) {
    UserPort::Current().Notify("TempMaterialFlyweight == NULL");
    return;
  }
  current = material;
  ShowMaterial(*material, clickTo == AddCopy);
}

// Shows the material on the page of its class and makes that page active, since Ok reads the
// active page. For a copy the Tag field gets a new tag instead of the material's own. A class
// without a page changes nothing on show.
void MaterialDefinition::ShowMaterial(MaterialFlyweight& material, bool copy) {
  const int index = MaterialPageOf(material);
  if (index < 0) return;
  for (Page& p : pages) p.tabVisible = false;
  Page& page = pages[index];
  page.tabVisible = true;
  activePage = index;
  if (copy) {
    MaterialFlyweightFactory* registry = Registry();
    // A proposed tag must be free in the registry and also fit to stand as one word in the project
    // file.
    page.tag = CopyTag(material.GetTag(), [registry](const std::string& tag) {
      return registry->IsValidTag(tag) && IsWritableTagText(tag);
    });
  } else {
    page.tag = material.GetTag();
  }
  const int whole = MaterialPages()[index].wholeIndex;
  // Stops at the shorter of the two lists; fields beyond the material's values keep their former
  // text.
  for (std::size_t i = 0; i < page.fields.size() && i < material.values.size(); ++i) {
    if (static_cast<int>(i) == whole)
      page.fields[i].ShowWhole(material.values[i]);
    else
      page.fields[i].Show(material.values[i]);
  }
  // Pages 0 to 5 take over the material's own units. On pages 6 to 9 the pair name stays as it
  // was, and a copy made there records that one.
  if (index <= 5) ShowMaterialUnits(material);
}

// Leaving the switch by break drops the current material and refills the list, even after a
// declined question. The early returns skip both.
void MaterialDefinition::Ok() {
  switch (clickTo) {
    case AddNew:
      if (UserPort::Current().Confirm("Add New Material", kPleaseNote)) AddNewMaterial();
      break;
    case AddCopy:
      if (!CurrentMaterial()) {
        UserPort::Current().Notify("A Material must be selected!");
        return;
      }
      if (UserPort::Current().Confirm("Add Copy of Material", kPleaseNote)) AddNewMaterial();
      break;
    case EditShow:
      // After a field that does not convert, the material stays current, so the user can correct
      // the text and press OK again.
      if (!EditMaterial()) return;
      break;
    case Delete: {
      current = nullptr;
      // Deletion goes by the text in the list, not by the material picked before it.
      MaterialFlyweight* material = listText.empty() ? nullptr : Registry()->GetMaterial(listText);
      if (!material) return;
      current = material;
      if (UserPort::Current().Confirm("Delete " + material->GetTag() + "?", kPleaseNote)) {
        // The registry may refuse the removal; the list text and the fields are emptied only once
        // it has succeeded.
        if (Registry()->RemoveMaterial(material)) {
          listText.clear();
          ClearEdits();
        } else {
          UserPort::Current().Notify("It has observers!");
        }
      }
      break;
    }
  }
  current = nullptr;
  FillMaterialList();
}

// Stops at the first field that does not convert, so the values are complete only when the
// returned text is empty. On the Hardening page, for example, field 11 (subStep) is read as a
// whole number and the other eleven as doubles.
std::string MaterialDefinition::ReadValues(int page, std::vector<double>& values) const {
  const Page& p = pages[page];
  const MaterialPage& table = MaterialPages()[page];
  values.resize(p.fields.size());
  for (std::size_t i = 0; i < p.fields.size(); ++i) {
    const bool isWhole = static_cast<int>(i) == table.wholeIndex;
    if (isWhole ? p.fields[i].ReadWhole(values[i]) : p.fields[i].Read(values[i])) continue;
    const std::string label = i < table.labels.size() ? table.labels[i] : "field " + std::to_string(i + 1);
    return p.fields[i].Refusal(label, isWhole ? FieldKind::Whole : FieldKind::Double);
  }
  return {};
}

// Serves both Add New and Add Copy. All checks on the tag and the numbers come before the material
// is made, so a refusal leaves the registry and the typed texts untouched.
void MaterialDefinition::AddNewMaterial() {
  const int index = activePage;
  const std::string tag = pages[index].tag;
  UserPort& user = UserPort::Current();
  if (tag.empty()) {
    user.Notify(kTagMissing);
    return;
  }
  if (!Registry()->IsValidTag(tag)) {
    user.Notify(kDuplicateTag);
    return;
  }
  if (!MaterialFlyweightFactory::IsWritableTag(tag)) return;
  std::vector<double> values;
  if (const std::string why = ReadValues(index, values); !why.empty()) {
    user.Notify(WithRefusal(kIncomplete, why));
    return;
  }
  std::unique_ptr<MaterialFlyweight> material = MaterialPages()[index].make(tag);
  material->values = values;
  ApplyUnits(*material);
  // The pointer still owns the material here: if the registry refuses it, it is deleted on return.
  // It is released only after it has been accepted.
  if (!Registry()->AddMaterial(material.get())) return;
  current = material.release();
  listText = tag;
  listTags.push_back(tag);
  ++listVersion;
  ClearEdits();
}

// Gives true also when nothing was edited (no material, question declined, tag refused), and Ok
// then resets as after a success.
bool MaterialDefinition::EditMaterial() {
  MaterialFlyweight* material = CurrentMaterial();
  if (!material) return true;
  UserPort& user = UserPort::Current();
  if (!user.Confirm("Edit " + material->GetTag() + "?", kPleaseNote)) return true;
  const int index = activePage;
  // The user may have turned to another page since the pick; its fields would not fit this
  // material's values.
  if (!MaterialPages()[index].isKind(*material)) return true;
  const std::string tag = pages[index].tag;
  if (tag.empty()) {
    user.Notify(kTagMissing);
    return true;
  }
  // An unchanged tag skips the duplicate check, which would find the material itself.
  const bool rename = tag != material->GetTag();
  if (rename) {
    if (!Registry()->IsValidTag(tag)) {
      user.Notify(kDuplicateTag);
      return true;
    }
    if (!MaterialFlyweightFactory::IsWritableTag(tag)) return true;
  }
  // Every field is read before anything changes: a bad one changes nothing,
  // the tag included.
  std::vector<double> values;
  if (const std::string why = ReadValues(index, values); !why.empty()) {
    user.Notify(WithRefusal(kIncomplete, why));
    return false;
  }
  // The rename goes first because it can still fail; the values are then left alone.
  if (rename && !Registry()->RenameMaterial(material, tag)) return true;
  for (std::size_t i = 0; i < values.size() && i < material->values.size(); ++i) material->values[i] = values[i];
  return true;
}

void MaterialDefinition::ShowUnits() {
  UnitControlCenter* units = UnitControlCenter::Instance();
  if (!UnitText::PairName(*units->GetForceUnit(), *units->GetLengthUnit(), unitPairName))
    UserPort::Current().Notify(kNoSuchUnit);
}

void MaterialDefinition::ShowMaterialUnits(const MaterialFlyweight& material) {
  const ForceUnit* force = material.GetForceUnit();
  const LengthUnit* length = material.GetLengthUnit();
  if (!force || !length || !UnitText::PairName(*force, *length, unitPairName))
    UserPort::Current().Notify(kNoSuchUnit);
}

// Records the pair named on show, which for a copy can be the source's units. If no units can be
// made from that name, the current units are used and the user is told.
void MaterialDefinition::ApplyUnits(MaterialFlyweight& material) const {
  std::unique_ptr<ForceUnit> force;
  std::unique_ptr<LengthUnit> length;
  if (UnitText::MakePair(unitPairName, force, length)) {
    material.SetUnits(std::move(force), std::move(length));
    return;
  }
  UnitControlCenter* units = UnitControlCenter::Instance();
  material.ReplaceUnits(units->GetForceUnit(), units->GetLengthUnit());
  UserPort::Current().Notify(kNoSuchUnit);
}
