#include "files/ModelSession.h"

#include <sys/stat.h>

ModelSession* ModelSession::Instance() {
  static ModelSession* session = new ModelSession();
  return session;
}

void ModelSession::Reset() {
  state = SessionState{};
  stamp = FileStamp{};
}

ModelSession::FileStamp ModelSession::StampOf(const std::string& path) {
  FileStamp of;
  of.path = path;
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0) return of;
  of.present = true;
  of.size = static_cast<std::uint64_t>(info.st_size);
  of.modifiedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  of.inode = static_cast<std::uint64_t>(info.st_ino);
  of.device = static_cast<std::uint64_t>(info.st_dev);
  return of;
}

void ModelSession::StampFile(const std::string& path) { stamp = StampOf(path); }

bool ModelSession::FileChangedOnDisk(const std::string& path) const {
  if (stamp.path.empty() || !stamp.present || path != stamp.path) return false;
  const FileStamp now = StampOf(path);
  return !now.present || now.size != stamp.size || now.modifiedNs != stamp.modifiedNs ||
         now.inode != stamp.inode || now.device != stamp.device;
}
