#include "util/InternedText.h"

#include <mutex>
#include <unordered_set>

namespace {

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

struct TextEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return a == b; }
};

// Node-based, so that a kept text never moves; never destroyed, so that
// texts held by objects that outlive the other statics stay valid.
struct Store {
  std::mutex mutex;
  std::unordered_set<std::string, TextHash, TextEqual> texts;
};

Store& TheStore() {
  static Store* store = new Store;
  return *store;
}

}  // namespace

const std::string& InternedText::Empty() {
  static const std::string& empty = Intern(std::string_view());
  return empty;
}

const std::string& InternedText::Intern(std::string_view text) {
  // Texts come in runs (the case name, kind and direction of load after
  // load), so the few texts found last are tried before the table.
  thread_local const std::string* recent[4] = {nullptr, nullptr, nullptr, nullptr};
  thread_local unsigned next = 0;
  for (const std::string* r : recent)
    if (r && *r == text) return *r;
  Store& store = TheStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  auto it = store.texts.find(text);
  if (it == store.texts.end()) it = store.texts.emplace(text).first;
  recent[next++ % 4] = &*it;
  return *it;
}
