#pragma once

#include <cstdint>
#include <string>

// The model's own file as it was on disk when it was opened or last saved
// (its size, modification time and file identity), so that a save that is
// to replace it can ask first when another program changed it since. One
// for the program; cheap: a stat at each open, save and check.
class ProjectFileStamp {
 public:
  // Notes the file at `path` as it is now.
  static void Take(const std::string& path);
  // Whether `path` is the noted file and it is no longer as noted (another
  // size, modification time or file put in its place, or gone).
  static bool ChangedOnDisk(const std::string& path);

 private:
  struct Stamp {
    std::string path;
    bool present = false;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::uint64_t inode = 0;
    std::uint64_t device = 0;
  };
  static Stamp Of(const std::string& path);
  static Stamp& Noted();
};
