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
//
// A page holds 4096 numbers and is made only once enough numbers of its
// range are in use: until then those numbers sit in a hash table of their
// own. So numbers spread far apart (N1, N4097, N8193, ...) cost memory in
// proportion to their count, while the numbers of a dense model, after the
// first few of each page, are found in their pages as directly as ever.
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
    if (page < pages_.size() && pages_[page]) {
      NodeNameEntry* e = &(*pages_[page])[number % kPageSize];
      return e->Unused() ? nullptr : e;
    }
    return sparse_.empty() ? nullptr : FindSpread(number);
  }
  const NodeNameEntry* Find(const std::string& name) const {
    return const_cast<NodeNameTable*>(this)->Find(name);
  }

  // The entry of `name`, made when missing. The reference holds until the
  // next call of Get or Release.
  NodeNameEntry& Get(const std::string& name) {
    std::uint32_t number;
    if (!AutomaticNumber(name, number)) return others_[name];
    std::size_t page = number / kPageSize;
    if (page < pages_.size() && pages_[page]) return (*pages_[page])[number % kPageSize];
    auto [it, made] = sparse_.try_emplace(number);
    if (!made) return it->second;
    if (++sparseInPage_[page] < kPageThreshold) return it->second;
    return MakePage(page)[number % kPageSize];
  }

  // Drops the entry of `name` when nothing uses it any more.
  void Release(const std::string& name) {
    std::uint32_t number;
    if (AutomaticNumber(name, number)) {
      // An unused page entry counts as absent.
      auto it = sparse_.find(number);
      if (it == sparse_.end() || !it->second.Unused()) return;
      sparse_.erase(it);
      auto count = sparseInPage_.find(number / kPageSize);
      if (count != sparseInPage_.end() && --count->second == 0) sparseInPage_.erase(count);
      return;
    }
    auto it = others_.find(name);
    if (it != others_.end() && it->second.Unused()) others_.erase(it);
  }

  void Clear() {
    pages_.clear();
    sparse_.clear();
    sparseInPage_.clear();
    others_.clear();
  }

  // The pages made so far (for the memory a table takes).
  std::size_t PageCount() const {
    std::size_t count = 0;
    for (const auto& page : pages_) count += page != nullptr;
    return count;
  }

 private:
  static constexpr std::size_t kPageSize = 4096;
  // Numbers in use in a page's range before the page is made: a page then
  // costs at most 4096 / 256 = 16 entries' room per number in it.
  static constexpr std::uint32_t kPageThreshold = 256;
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

  // A number whose range has no page. Kept out of line, so that Find, which
  // nearly always finds a page, stays small enough to be inlined.
  [[gnu::noinline]] NodeNameEntry* FindSpread(std::uint32_t number) {
    auto it = sparse_.find(number);
    return it == sparse_.end() || it->second.Unused() ? nullptr : &it->second;
  }

  // Makes the page `page` and moves the numbers of its range into it.
  Page& MakePage(std::size_t page) {
    if (page >= pages_.size()) pages_.resize(page + 1);
    pages_[page] = std::make_unique<Page>();
    Page& entries = *pages_[page];
    const auto first = static_cast<std::uint32_t>(page * kPageSize);
    for (std::uint32_t k = 0; k < kPageSize; ++k) {
      auto it = sparse_.find(first + k);
      if (it == sparse_.end()) continue;
      entries[k] = std::move(it->second);
      sparse_.erase(it);
    }
    sparseInPage_.erase(page);
    return entries;
  }

  std::vector<std::unique_ptr<Page>> pages_;
  std::unordered_map<std::uint32_t, NodeNameEntry> sparse_;
  std::unordered_map<std::size_t, std::uint32_t> sparseInPage_;  // numbers in sparse_ by page
  std::unordered_map<std::string, NodeNameEntry> others_;
};
