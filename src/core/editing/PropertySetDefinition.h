#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "editing/DefinitionFields.h"
#include "properties/MaterialFlyweightFactory.h"
#include "util/UserPort.h"

// What OK does in the joint and panel property dialogs.
enum class PropertySetAction { AddNew, AddCopy, Edit, Delete };

// The texts that tell the two dialogs apart.
struct PropertySetTexts {
  const char* addNew;       // confirmation of Add New
  const char* addCopy;      // confirmation of Add Copy
  const char* notSelected;  // Add Copy or Edit without a chosen set
  // Edit without a tag, and Edit to another set's tag.
  const char* editNoTag = "A Section Tag must be entered!";
  const char* editDuplicate = "Duplicate Section Tag!";
  // Edit without a chosen set stops before the tag is looked at, leaving
  // the List as it is.
  bool editNeedsChosenFirst = false;
};

// The protocol shared by the joint and panel property dialogs, on the
// registry `Factory` of sets `Set`: the List of tags, the Tag field, the
// dialog colour, the chosen set and OK's four actions. A dialog adds its
// fields through the hooks; they are read in full before a set is made or
// changed, so that a bad field changes nothing.
template <class Factory, class Set>
class PropertySetDefinition {
 public:
  using Action = PropertySetAction;

  virtual ~PropertySetDefinition() = default;

  // Material tags in registry order, taken once when the dialog is made.
  const std::vector<std::string>& MaterialTags() const { return materialTags; }
  // Set tags in registry order, as of the last refill.
  const std::vector<std::string>& ListTags() const { return listTags; }
  void FillPropertyList() {
    listTags = Factory::Instance()->GetTags();
    ++listVersion;
  }
  int ListVersion() const { return listVersion; }

  const std::string& ListText() const { return listText; }
  // Empties the List's text; the chosen set stays.
  void ClearListText() { listText.clear(); }
  const std::string& TagText() const { return tagText; }

  // The user changed the List's text: the set of that tag becomes the chosen
  // one (or none) and is shown; under Add Copy with a free copy tag.
  void ListChanged(const std::string& text, Action current) {
    listText = text;
    const Factory* registry = Factory::Instance();
    chosen = registry->GetProperties(text);
    if (!chosen) {
      NotFound(text);
      return;
    }
    tagText = chosen->GetTag();
    ShowFields(*chosen);
    color = chosen->color;
    if (current == Action::AddCopy)
      tagText = CopyTag(chosen->GetTag(), [registry](const std::string& t) { return registry->IsValidTag(t); });
  }
  // Blanks are dropped, one "Incorrect Format" each; gives the field's text.
  const std::string& TagChanged(const std::string& text) {
    tagText = DropTagBlanks(text);
    return tagText;
  }

  // The colour panel's bytes, and the colour dialog closing on bytes.
  std::array<int, 3> ColorBytes() const { return ::ColorBytes(color); }
  void SetColorBytes(const std::array<int, 3>& bytes) { color = ColorOfBytes(bytes); }

  // The chosen set while the registry still lists it, or none: a removed
  // set stays alive until the model reset but is no longer the registry's.
  Set* Chosen() const {
    if (chosen && Factory::Instance()->GetProperties(chosen->GetTag()) == chosen) return chosen;
    return nullptr;
  }

  // Runs OK's action. The caller then empties the main window's selection
  // and redraws the views, whatever happened.
  void Ok(Action action) {
    UserPort& user = UserPort::Current();
    switch (action) {
      case Action::AddNew:
        if (user.Confirm(texts.addNew, kPleaseNote)) AddNew();
        break;
      case Action::AddCopy:
        if (!Chosen()) {
          user.Notify(texts.notSelected);
          return;
        }
        if (user.Confirm(texts.addCopy, kPleaseNote)) AddNew();
        break;
      case Action::Edit:
        if (texts.editNeedsChosenFirst && !Chosen()) {
          user.Notify(texts.notSelected);
          return;
        }
        Edit();
        break;
      case Action::Delete: {
        chosen = nullptr;
        Set* set = listText.empty() ? nullptr : Factory::Instance()->GetProperties(listText);
        if (!set) return;
        chosen = set;
        if (user.Confirm("Delete " + set->GetTag() + "?", kPleaseNote) && Factory::Instance()->RemoveProperties(set)) {
          chosen = nullptr;
          Changed(action);
        }
        break;
      }
    }
    listText.clear();
    FillPropertyList();
  }

 protected:
  explicit PropertySetDefinition(PropertySetTexts texts)
      : texts(texts), materialTags(MaterialFlyweightFactory::Instance()->GetMaterialTags()) {
    FillPropertyList();
  }

  // Shows the set's own fields (the tag and colour are shown by the caller).
  virtual void ShowFields(const Set& set) = 0;
  // Reads every field a set needs: for `set`, or for a new set when null.
  // Why the first field that does not convert is refused, in a sentence
  // naming it (NumberField::Refusal); empty when every field read. Shows
  // nothing.
  virtual std::string ReadFields(const Set* set) = 0;
  virtual std::unique_ptr<Set> MakeSet(const std::string& tag) const = 0;
  // Stores the fields last read into the set.
  virtual void StoreFields(Set& set) const = 0;
  // The List's text names no set.
  virtual void NotFound(const std::string& /*text*/) {}
  // A set was added, edited or deleted.
  virtual void Changed(Action /*action*/) {}
  void ClearTag() { tagText.clear(); }

  std::array<float, 3> color{1.0f, 1.0f, 0.0f};

 private:
  // A field that does not convert is named after the dialog's own words:
  // "Please define the properties completely! The Ki "1,5" is not a number."
  bool ReadAll(const Set* set) {
    const std::string why = ReadFields(set);
    if (why.empty()) return true;
    UserPort::Current().Notify(WithRefusal("Please define the properties completely!", why));
    return false;
  }

  void AddNew() {
    Factory* registry = Factory::Instance();
    if (tagText.empty()) {
      UserPort::Current().Notify("A Tag must be entered!");
      return;
    }
    if (!registry->IsValidTag(tagText)) {
      UserPort::Current().Notify("Duplicate Tag!");
      return;
    }
    // Read before the set is made, so that a bad field leaves no half-made
    // set registered with a material.
    if (!Factory::IsWritableTag(tagText) || !ReadAll(nullptr)) return;
    std::unique_ptr<Set> set = MakeSet(tagText);
    StoreFields(*set);
    set->color = color;
    if (!registry->AddProperties(set.get())) return;
    chosen = set.release();
    listText = tagText;
    listTags.push_back(tagText);
    Changed(Action::AddNew);
  }

  void Edit() {
    Factory* registry = Factory::Instance();
    if (tagText.empty()) {
      UserPort::Current().Notify(texts.editNoTag);
      return;
    }
    Set* set = Chosen();
    if (!set) {
      UserPort::Current().Notify(texts.notSelected);
      return;
    }
    if (tagText != set->GetTag()) {
      if (!registry->IsValidTag(tagText)) {
        UserPort::Current().Notify(texts.editDuplicate);
        return;
      }
      if (!Factory::IsWritableTag(tagText)) return;
    }
    if (!ReadAll(set)) return;
    registry->RenameProperties(set, tagText);
    StoreFields(*set);
    set->color = color;
    Changed(Action::Edit);
  }

  PropertySetTexts texts;
  std::vector<std::string> materialTags;
  std::vector<std::string> listTags;
  std::string listText;
  std::string tagText;
  Set* chosen = nullptr;
  int listVersion = 0;
};
