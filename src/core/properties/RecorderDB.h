#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "properties/Recorder.h"

// The single registry of response recorders, grouped by kind (kinds in
// ascending byte order, the recorders of a kind in the order they were
// added). Names are compared exactly and are looked up through an index.
//
// The registry owns every recorder handed to it. Removing a recorder or
// clearing the registry only takes recorders out; they stay alive until the
// model reset calls DestroyUnlisted. DeleteAll destroys the listed ones.
class RecorderDB {
 public:
  static RecorderDB* Instance();

  RecorderDB(const RecorderDB&) = delete;
  RecorderDB& operator=(const RecorderDB&) = delete;

  // Appends the recorder to its kind's list and takes ownership; a recorder
  // already listed is left as it is, null is ignored.
  void AddRecorder(Recorder* recorder);
  // False for the empty name and for a name any listed recorder has.
  bool IsValidName(const std::string& name) const;
  // The first recorder of that name, kinds in map order; null for none.
  Recorder* GetRecorder(const std::string& name) const;
  // Gives a listed recorder a new name; the name index follows. Nothing
  // happens for a recorder that is not listed.
  void RenameRecorder(Recorder* recorder, const std::string& newName);
  // The names and tags the project file can carry; "Invalid Tag!" otherwise.
  static bool IsWritableTag(const std::string& tag);
  // A number that tells this listing of the recorder apart from every other
  // one: 0 when it is not listed (removed, cleared, or never added). A window
  // that keeps a recorder keeps this number with it and checks it with
  // IsListed before each use.
  std::uint64_t ListingOf(const Recorder* recorder) const;
  bool IsListed(const Recorder* recorder, std::uint64_t listing) const {
    return listing != 0 && ListingOf(recorder) == listing;
  }
  // Takes every recorder of exactly that name out of its kind's list.
  void RemoveRecorder(const std::string& name);
  // Destroys every listed recorder and empties the map.
  void DeleteAll();
  // Empties the map; the recorders stay alive until DestroyUnlisted.
  void Clear();
  // Destroys every owned recorder that is not listed.
  void DestroyUnlisted();

  // The "% RESPONSE HISTORY %" line, then one "GUI_RESPONSE_HISTORY" line
  // per recorder; also when the registry is empty.
  void Write(std::ostream& os) const;

  const std::map<std::string, std::vector<Recorder*>>& RecordersByKind() const {
    return recordersByKind;
  }
  bool IsEmpty() const { return byName.empty(); }

 private:
  RecorderDB() = default;

  struct Entry {
    std::uint64_t serial = 0;  // order of adding; the order within a kind
    bool listed = false;
  };

  std::map<std::string, std::vector<Recorder*>> recordersByKind;
  // Listed recorders by name.
  std::unordered_map<std::string, std::vector<Recorder*>> byName;
  std::unordered_map<const Recorder*, Entry> entries;
  std::vector<std::unique_ptr<Recorder>> owned;
  std::uint64_t nextSerial = 1;
};
