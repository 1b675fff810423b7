// Reads one input as each of the three display preference files
// ("DisplayItems.txt", "DisplaySize.txt", "DisplayColor.txt") the way the
// program does at start-up: defaults, the file, then the push into the node,
// element and grid stores. Then each table is written as its file is
// written, that text read back into fresh defaults and pushed, and written
// again: the two texts must be the same bytes, since a file the program
// wrote must give back the settings it was written from. The words of the
// input not read as written are noted and their report made; a written file
// has none.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

#include "editing/DisplaySettings.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/NodeDB.h"

namespace {

// A setting table: how it is read and pushed, and how its file is written.
struct Table {
  const char* name;
  void (DisplaySettings::*read)(std::istream&, DisplaySettings::UnreadWords*);
  std::string (DisplaySettings::*text)() const;
};

void Push(DisplaySettings& settings) {
  NodeDB& nodes = *NodeDB::Instance();
  ElementDB& elements = *ElementDB::Instance();
  settings.PushSizes(nodes, elements);
  settings.PushFlags(nodes, elements);
  settings.PushColors(nodes, elements, *GridDB::Instance());
}

// The text written after reading `file` into the defaults; the words not
// read as written go into `unread`.
std::string ReadThenWrite(const Table& table, const std::string& file, DisplaySettings::UnreadWords& unread) {
  DisplaySettings settings;
  std::istringstream in(file);
  (settings.*table.read)(in, &unread);
  Push(settings);
  return (settings.*table.text)();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Table kTables[] = {
      {DisplaySettings::kItemsFileName, &DisplaySettings::ReadItems, &DisplaySettings::ItemsText},
      {DisplaySettings::kSizeFileName, &DisplaySettings::ReadSizes, &DisplaySettings::SizesText},
      {DisplaySettings::kColorFileName, &DisplaySettings::ReadColors, &DisplaySettings::ColorsText},
  };
  const std::string file(reinterpret_cast<const char*>(data), size);
  for (const Table& table : kTables) {
    DisplaySettings::UnreadWords unread, unreadAgain;
    const std::string written = ReadThenWrite(table, file, unread);
    if (unread.Report(table.name).Empty() != unread.Empty()) __builtin_trap();
    const std::string again = ReadThenWrite(table, written, unreadAgain);
    if (!unreadAgain.Empty()) {
      std::fprintf(stderr, "%s written:\n%s\nholds words not read as written:\n%s\n", table.name, written.c_str(),
                   unreadAgain.Report(table.name).Whole().c_str());
      __builtin_trap();
    }
    if (again != written) {
      std::fprintf(stderr, "%s written:\n%s\nread back and written again:\n%s\n", table.name,
                   written.c_str(), again.c_str());
      __builtin_trap();
    }
  }
  return 0;
}
