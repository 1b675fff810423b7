/*
 * Holds the state of a dialog that adds, edits and deletes the zones of REZFactory. ListChanged
 * picks the current zone and shows its offsets; Ok then runs one action on that zone or on the tag
 * typed. Offsets are read into local arrays before a zone is made or changed, and the list is
 * refilled after the registry gains or loses zones.
 */
#include "editing/REZDefinition.h"

#include <memory>

#include "properties/REZ.h"
#include "properties/REZFactory.h"
#include "util/UserPort.h"

namespace {
constexpr const char* kPleaseNoteZone = "Please note";
}

REZDefinition::REZDefinition() {
  for (NumberField& f : fields) f.SetText("0");
  FillList();
}

void REZDefinition::FillList() {
  listTags = REZFactory::Instance()->GetZoneTags();
  // Goes up on every refill, even when the tags come out the same.
  ++listVersion;
}

void REZDefinition::ListChanged(const std::string& text) {
  listText = text;
  // The lookup uses the text without its blanks, while listText keeps it as given.
  tagText = DropTagBlanks(text);
  // An unknown tag leaves no current zone, so a following Edit or Delete does nothing; the offset
  // fields keep what they showed.
  current = REZFactory::Instance()->GetREZ(tagText);
  if (!current) {
    UserPort::Current().Notify("Operating Error!");
    return;
  }
  // Xi and Xj each start a run of three consecutive fields, one per component of the end's offset.
  for (int i = 0; i < 3; ++i) {
    fields[Xi + i].Show(current->iEnd[i]);
    fields[Xj + i].Show(current->jEnd[i]);
  }
}

const std::string& REZDefinition::TagChanged(const std::string& text) {
  tagText = DropTagBlanks(text);
  return tagText;
}

REZ* REZDefinition::CurrentZone() const {
  // A zone deleted or purged (by this dialog or another) stays alive until
  // the model reset but is no longer the registry's: it counts as none.
  if (current && REZFactory::Instance()->GetREZ(current->GetTag()) == current) return current;
  return nullptr;
}

void REZDefinition::ClearFields() {
  tagText.clear();
  for (NumberField& f : fields) f.Set("0.", 0.0f);
}

void REZDefinition::Forget() {
  ClearFields();
  listText.clear();
  FillList();
  current = nullptr;
}

// Stops at the first bad field with one message. The arrays may then be partly filled, so callers
// must drop them on false.
bool REZDefinition::ReadOffsets(std::array<float, 3>& iEnd, std::array<float, 3>& jEnd) const {
  // All six are read before anything is stored, so that a bad field makes or
  // changes nothing.
  for (int i = 0; i < 3; ++i) {
    if (!fields[Xi + i].Read(iEnd[i]) || !fields[Xj + i].Read(jEnd[i])) {
      UserPort::Current().Notify("Input error!");
      return false;
    }
  }
  return true;
}

// True comes only from an Edit that changed a zone; the other actions give false even when they
// succeed.
bool REZDefinition::Ok(Action action) {
  switch (action) {
    case Action::Add:
      Add();
      return false;
    case Action::Edit:
      return Edit();
    case Action::Delete:
      Delete();
      return false;
    case Action::DeleteRedundant:
      DeleteRedundant();
      return false;
  }
  return false;
}

void REZDefinition::Add() {
  if (tagText.empty()) return;
  REZFactory* registry = REZFactory::Instance();
  // The tag is tested before the offsets, so a refused tag never leads to "Input error!".
  if (!registry->IsValidTag(tagText) || !REZFactory::IsWritableTag(tagText)) return;
  std::array<float, 3> iEnd{}, jEnd{};
  if (!ReadOffsets(iEnd, jEnd)) return;
  auto zone = std::make_unique<REZ>(tagText, iEnd, jEnd);
  zone->UpdateLengths();
  // The registry gets a plain pointer while the unique_ptr still owns the zone: a refused zone is
  // destroyed on return, and an accepted one is released on the next line.
  if (!registry->AddREZ(zone.get())) return;
  zone.release();
  // The current zone stays the one picked before.
  listText = tagText;
  // ClearFields empties tagText, so it has to come after listText has taken the tag.
  FillList();
  ClearFields();
}

bool REZDefinition::Edit() {
  REZ* zone = CurrentZone();
  if (!zone) return false;
  if (!UserPort::Current().Confirm("Modify " + zone->GetTag() + "?", kPleaseNoteZone)) return false;
  std::array<float, 3> iEnd{}, jEnd{};
  if (!ReadOffsets(iEnd, jEnd)) return false;
  zone->iEnd = iEnd;
  zone->jEnd = jEnd;
  // Has to follow both assignments, since it works on the ends now stored.
  zone->UpdateLengths();
  return true;
}

void REZDefinition::Delete() {
  REZ* zone = CurrentZone();
  if (!zone) return;
  if (!UserPort::Current().Confirm("Remove " + zone->GetTag() + "?", kPleaseNoteZone)) return;
  // When the registry refuses the removal, the list, fields and current zone stay as they are.
  if (!REZFactory::Instance()->RemoveREZ(zone)) return;
  Forget();
}

void REZDefinition::DeleteRedundant() {
  if (!UserPort::Current().Confirm("Delete Redundant REZs?", kPleaseNoteZone)) return;
  REZFactory::Instance()->PurgeUnused();
  // The purge may have taken the current zone too, so the choice is dropped whatever was removed.
  Forget();
}
