/*
 * Keeps recorders in two listings, by kind for writing and by name for lookup, beside an ownership
 * list and an entry per owned recorder. Adding, renaming and removing must change both listings
 * together. Leaving the listings does not end a recorder's life; the entry's listed flag decides
 * which of the two destroying methods takes it.
 */
#include "properties/RecorderDB.h"

#include <algorithm>

#include "properties/WritableTag.h"

RecorderDB* RecorderDB::Instance() {
  static RecorderDB* instance = new RecorderDB();
  return instance;
}

void RecorderDB::AddRecorder(Recorder* recorder) {
  if (!recorder) return;
  auto [it, fresh] = entries.try_emplace(recorder);
  // A recorder that was removed and is added again still has its entry, so it is not given a
  // second owner, which would delete it twice.
  if (fresh) owned.emplace_back(recorder);
  Entry& entry = it->second;
  if (entry.listed) return;
  entry.listed = true;
  // Relisting takes a fresh serial, so a listing number kept from before the removal no longer
  // matches. Serials start at 1, which leaves 0 free for "not listed".
  entry.serial = nextSerial++;
  recordersByKind[recorder->Kind()].push_back(recorder);
  byName[recorder->Name()].push_back(recorder);
}

bool RecorderDB::IsValidName(const std::string& name) const {
  return !name.empty() && !byName.contains(name);
}

Recorder* RecorderDB::GetRecorder(const std::string& name) const {
  if (name.empty()) return nullptr;
  auto it = byName.find(name);
  if (it == byName.end()) return nullptr;
  // The first in map order: the smallest kind, then the earliest added,
  // since a kind's list keeps the order of adding.
  Recorder* first = nullptr;
  for (Recorder* r : it->second) {
    if (!first || r->Kind() < first->Kind() ||
        (r->Kind() == first->Kind() && entries.at(r).serial < entries.at(first).serial))
      first = r;
  }
  return first;
}

void RecorderDB::RenameRecorder(Recorder* recorder, const std::string& newName) {
  if (!recorder || ListingOf(recorder) == 0 || recorder->name == newName) return;
  auto it = byName.find(recorder->name);
  std::erase(it->second, recorder);
  if (it->second.empty()) byName.erase(it);
  recorder->name = newName;
  // The renamed recorder goes to the back of the new name's list whatever its age, which is why
  // GetRecorder compares serials instead of taking the front.
  byName[newName].push_back(recorder);
}

bool RecorderDB::IsWritableTag(const std::string& tag) { return ::IsWritableTag(tag); }

std::uint64_t RecorderDB::ListingOf(const Recorder* recorder) const {
  auto it = entries.find(recorder);
  return it != entries.end() && it->second.listed ? it->second.serial : 0;
}

void RecorderDB::RemoveRecorder(const std::string& name) {
  if (name.empty()) return;
  auto it = byName.find(name);
  if (it == byName.end()) return;
  for (Recorder* r : it->second) {
    entries[r].listed = false;
    auto kind = recordersByKind.find(r->Kind());
    std::erase(kind->second, r);
    if (kind->second.empty()) recordersByKind.erase(kind);
  }
  byName.erase(it);
}

void RecorderDB::DeleteAll() {
  recordersByKind.clear();
  byName.clear();
  std::erase_if(owned, [this](const std::unique_ptr<Recorder>& r) {
    // The entry is there for every owned recorder, since AddRecorder makes both and the destroying
    // methods drop both.
    auto it = entries.find(r.get());
    if (!it->second.listed) return false;
    entries.erase(it);
    return true;
  });
}

void RecorderDB::Clear() {
  recordersByKind.clear();
  byName.clear();
  for (auto& [recorder, entry] : entries) entry.listed = false;
}

void RecorderDB::DestroyUnlisted() {
  std::erase_if(owned, [this](const std::unique_ptr<Recorder>& r) {
    auto it = entries.find(r.get());
    if (it->second.listed) return false;
    // A stale entry would make a later recorder at the same address look already owned.
    entries.erase(it);
    return true;
  });
}

void RecorderDB::Write(std::ostream& os) const {
  os << "% RESPONSE HISTORY %\n";
  for (const auto& [kind, recorders] : recordersByKind) {
    for (const Recorder* r : recorders) {
      os << "GUI_RESPONSE_HISTORY  " << kind << "  " << r->Name() << "  ";
      for (const std::string& item : r->items) os << item << "  ";
      os << (r->isOn ? "TRUE" : "FALSE") << "\n";
    }
  }
}
