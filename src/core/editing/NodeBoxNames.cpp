#include "editing/NodeBoxNames.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "model/Node.h"
#include "model/NodeDB.h"

namespace {

// A letter A to Z in lower case; any other byte as it is.
unsigned char Lower(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}

// Alphabetical order without regard to case; names that differ only in case
// keep byte order, so the order is the same on every opening.
bool NameBefore(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char ca = Lower(a[i]);
    const unsigned char cb = Lower(b[i]);
    if (ca != cb) return ca < cb;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

// One name in the sort of the node boxes: the head of its lower-case form
// kept inline (zero-padded, so that a shorter name comes first) and the
// name's place in a compact copy of the names, so that nearly every
// comparison of a big model's sort reads only the records it moves.
struct SortEntry {
  static constexpr std::size_t kHead = 16;
  std::array<char, kHead> head;
  std::uint32_t index;
};

}  // namespace

std::vector<std::string> SortedNodeBoxNames(const NodeDB& nodes) {
  std::vector<const Node*> all;
  all.reserve(nodes.PrimeNodes().size() + nodes.SecondaryNodes().size());
  for (const Node* n : nodes.PrimeNodes()) all.push_back(n);
  for (const Node* n : nodes.SecondaryNodes()) all.push_back(n);
  // One read of every node: a big model's nodes lie far apart in memory, so
  // the names a few nodes ahead are fetched while this one is copied.
  constexpr std::size_t kAhead = 16;
  std::vector<std::string> names;
  names.reserve(all.size());
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (i + kAhead < all.size()) __builtin_prefetch(&all[i + kAhead]->Name());
    names.push_back(all[i]->Name());
  }

  std::vector<SortEntry> order(names.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) {
    SortEntry& e = order[i];
    e.head.fill(0);
    const std::string& name = names[i];
    for (std::size_t c = 0; c < SortEntry::kHead && c < name.size(); ++c)
      e.head[c] = static_cast<char>(Lower(name[c]));
    e.index = i;
  }
  // A merge sort: automatic names in creation order (N1, N2, ... N10, ...)
  // are a pattern that drives a quicksort into its slow fallback.
  std::stable_sort(order.begin(), order.end(), [&names](const SortEntry& a, const SortEntry& b) {
    const int c = std::memcmp(a.head.data(), b.head.data(), SortEntry::kHead);
    if (c != 0) return c < 0;
    return NameBefore(names[a.index], names[b.index]);
  });

  std::vector<std::string> sorted;
  sorted.reserve(names.size());
  for (const SortEntry& e : order) sorted.push_back(std::move(names[e.index]));
  return sorted;
}

