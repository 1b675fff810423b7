#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class LineElement;

// An ordered working list of line elements for merging: entries can be put
// at either end and taken out anywhere, and the entries that share an end
// node (by name) with a given element are found in list order without
// walking the list. Refers to elements and owns none. End-node names are
// taken when an element is put in; they must not change while it is listed.
class MergeWorkList {
 public:
  void PushFront(LineElement* element);
  void PushBack(LineElement* element);
  // False when the element was not listed.
  bool Remove(const LineElement* element);
  bool Contains(const LineElement* element) const { return entries.count(element) != 0; }
  LineElement* Front() const { return order.empty() ? nullptr : order.begin()->second; }
  bool empty() const { return order.empty(); }
  std::size_t size() const { return order.size(); }
  void Clear();
  std::vector<LineElement*> ToVector() const;

  // The listed elements other than `element` with an end node named like
  // one of its end nodes, in list order.
  std::vector<LineElement*> SharingNodeWith(const LineElement* element) const;

 private:
  struct Entry {
    std::int64_t key;
    std::string nodeI, nodeJ;
  };
  void Insert(LineElement* element, std::int64_t key);
  static void EndNames(const LineElement* element, std::string& i, std::string& j);

  std::map<std::int64_t, LineElement*> order;
  std::unordered_map<const LineElement*, Entry> entries;
  std::unordered_map<std::string, std::set<std::int64_t>> keysByNode;
  std::int64_t nextFront = -1;
  std::int64_t nextBack = 0;
};
