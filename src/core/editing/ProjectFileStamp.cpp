/*
 * Remembers one file's state and compares it later with a fresh stat. Take overwrites the single
 * stamp that Noted holds for the whole program.
 */
#include "editing/ProjectFileStamp.h"

#include <sys/stat.h>

ProjectFileStamp::Stamp& ProjectFileStamp::Noted() {
  static Stamp noted;
  return noted;
}

ProjectFileStamp::Stamp ProjectFileStamp::Of(const std::string& path) {
  Stamp of;
  of.path = path;
  struct stat info {};
  // When stat fails the path is kept but present stays false.
  if (path.empty() || ::stat(path.c_str(), &info) != 0) return of;
  of.present = true;
  of.size = static_cast<std::uint64_t>(info.st_size);
  of.modifiedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  of.inode = static_cast<std::uint64_t>(info.st_ino);
  of.device = static_cast<std::uint64_t>(info.st_dev);
  return of;
}

void ProjectFileStamp::Take(const std::string& path) { Noted() = Of(path); }

bool ProjectFileStamp::ChangedOnDisk(const std::string& path) {
  const Stamp& noted = Noted();
  // With no file noted there is nothing to compare, so the answer is false; paths are compared as
  // text.
  if (noted.path.empty() || !noted.present || path != noted.path) return false;
  const Stamp now = Of(path);
  return !now.present || now.size != noted.size || now.modifiedNs != noted.modifiedNs || now.inode != noted.inode ||
         now.device != noted.device;
}
