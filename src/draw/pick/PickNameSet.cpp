/*
 * Stores each pick name's kind and tag in two parallel arrays, where an entry counts only below
 * `used` and with a kind other than -1; listing or counting a kind scans that whole range.
 */
#include "pick/PickNameSet.h"

void PickNameSet::Clear() { used = 0; }

void PickNameSet::Add(int name, int kind, std::string_view tag) {
  if (name < 0) return;
  const auto slot = static_cast<std::size_t>(name);
  if (slot >= kinds.size()) {
    // At least doubles, so rising names seldom reallocate: from 8 slots, name 8 gives 16 and name
    // 20 gives 21.
    const std::size_t size = slot + 1 > 2 * kinds.size() ? slot + 1 : 2 * kinds.size();
    kinds.resize(size, -1);
    tags.resize(size);
  }
  // Skipped slots may hold kinds from before a Clear, which raising `used` would revive; with
  // `used` 3 and name 6, slots 3 to 5 are reset.
  for (int k = used; k < name; ++k) kinds[static_cast<std::size_t>(k)] = -1;
  kinds[slot] = static_cast<signed char>(kind);
  tags[slot] = tag;
  if (name >= used) used = name + 1;
}

void PickNameSet::Reserve(int names) {
  if (names <= 0 || static_cast<std::size_t>(names) <= kinds.size()) return;
  kinds.resize(static_cast<std::size_t>(names), -1);
  tags.resize(static_cast<std::size_t>(names));
}

void PickNameSet::Erase(int name) {
  // `used` stays put, so NameLimit does not shrink even when the highest name goes.
  if (name >= 0 && name < used) kinds[static_cast<std::size_t>(name)] = -1;
}

int PickNameSet::KindOf(int name) const {
  return name >= 0 && name < used ? kinds[static_cast<std::size_t>(name)] : -1;
}

std::string_view PickNameSet::TagOf(int name, int kind) const {
  if (KindOf(name) != kind) return std::string_view();
  return tags[static_cast<std::size_t>(name)];
}

std::vector<std::string> PickNameSet::Tags(int kind) const {
  std::vector<std::string> result;
  for (int name = 0; name < used; ++name)
    if (kinds[static_cast<std::size_t>(name)] == kind) result.emplace_back(tags[static_cast<std::size_t>(name)]);
  return result;
}

std::size_t PickNameSet::Count(int kind) const {
  std::size_t count = 0;
  for (int name = 0; name < used; ++name)
    if (kinds[static_cast<std::size_t>(name)] == kind) ++count;
  return count;
}
