#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class Node;

// What the node store knows of one node name: how many nodes it owns carry
// it, and the listed prime nodes that carry it (nearly always one, kept
// inline).
struct NodeNameEntry {
  int owners = 0;
  Node* prime = nullptr;
  std::vector<Node*> morePrimes;

  bool Unused() const { return owners <= 0 && !prime && morePrimes.empty(); }
};

// Node names to their entries. Automatic names "N" + number, which nearly
// every model uses throughout, are kept in pages indexed by the number, so
// that looking them up costs no hashing and neighbouring numbers share
// memory; any other name goes to a hash table.
class NodeNameTable {
 public:
  // The entry of `name`, or null when it has none.
  NodeNameEntry* Find(const std::string& name) {
    std::uint32_t number;
    if (!AutomaticNumber(name, number)) {
      auto it = others_.find(name);
      return it == others_.end() ? nullptr : &it->second;
    }
    std::size_t page = number / kPageSize;
    if (page >= pages_.size() || !pages_[page]) return nullptr;
    NodeNameEntry* e = &(*pages_[page])[number % kPageSize];
    return e->Unused() ? nullptr : e;
  }
  const NodeNameEntry* Find(const std::string& name) const {
    return const_cast<NodeNameTable*>(this)->Find(name);
  }

  // The entry of `name`, made when missing.
  NodeNameEntry& Get(const std::string& name) {
    std::uint32_t number;
    if (!AutomaticNumber(name, number)) return others_[name];
    std::size_t page = number / kPageSize;
    if (page >= pages_.size()) pages_.resize(page + 1);
    if (!pages_[page]) pages_[page] = std::make_unique<Page>();
    return (*pages_[page])[number % kPageSize];
  }

  // Drops the entry of `name` when nothing uses it any more.
  void Release(const std::string& name) {
    std::uint32_t number;
    if (AutomaticNumber(name, number)) return;  // an unused page entry is absent
    auto it = others_.find(name);
    if (it != others_.end() && it->second.Unused()) others_.erase(it);
  }

  void Clear() {
    pages_.clear();
    others_.clear();
  }

 private:
  static constexpr std::size_t kPageSize = 4096;
  using Page = std::array<NodeNameEntry, kPageSize>;

  // "N" followed by 1 to 8 digits without a leading zero.
  static bool AutomaticNumber(const std::string& name, std::uint32_t& number) {
    if (name.size() < 2 || name.size() > 9 || name[0] != 'N' || name[1] == '0') return false;
    std::uint32_t n = 0;
    for (std::size_t i = 1; i < name.size(); ++i) {
      char c = name[i];
      if (c < '0' || c > '9') return false;
      n = n * 10 + static_cast<std::uint32_t>(c - '0');
    }
    number = n;
    return true;
  }

  std::vector<std::unique_ptr<Page>> pages_;
  std::unordered_map<std::string, NodeNameEntry> others_;
};
