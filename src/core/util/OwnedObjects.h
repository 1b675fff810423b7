#pragma once

#include <memory>
#include <unordered_set>
#include <vector>

// The objects a registry owns, listed or not: each is adopted once (adopting
// it again changes nothing) and lives until the registry destroys it, so
// that an object taken out of the registry's list never dangles.
template <class T>
class OwnedObjects {
 public:
  // Takes ownership of `item` unless it is owned already.
  void Adopt(T* item) {
    if (index_.insert(item).second) items_.emplace_back(item);
  }

  // Destroys every owned object for which `drop(item)` is true.
  template <class Drop>
  void DestroyIf(Drop drop) {
    std::erase_if(items_, [this, &drop](const std::unique_ptr<T>& item) {
      if (!drop(item.get())) return false;
      index_.erase(item.get());
      return true;
    });
  }

 private:
  std::vector<std::unique_ptr<T>> items_;
  std::unordered_set<const T*> index_;
};
