#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

#include <vector>

// Runs the code of its scope as a user who owns none of the test's files:
// the effective user and group become those of "nobody" and the
// supplementary groups go, so that the system's own permission checks see
// an ordinary user. Only the super-user can take another's identity; for
// anyone else Active() is false and nothing changes (the test is skipped).
// The identity comes back when the object goes.
class AsOtherUser {
 public:
  AsOtherUser() {
    if (::geteuid() != 0) return;
    const int count = ::getgroups(0, nullptr);
    if (count > 0) {
      groups.resize(static_cast<std::size_t>(count));
      if (::getgroups(count, groups.data()) < 0) groups.clear();
    }
    if (::setgroups(0, nullptr) != 0 || ::setegid(Group()) != 0) {
      Restore();
      return;
    }
    if (::seteuid(User()) != 0) {
      Restore();
      return;
    }
    active = true;
  }
  ~AsOtherUser() {
    if (active) Restore();
  }
  AsOtherUser(const AsOtherUser&) = delete;
  AsOtherUser& operator=(const AsOtherUser&) = delete;

  bool Active() const { return active; }

  static uid_t User() {
    const passwd* entry = ::getpwnam("nobody");
    return entry ? entry->pw_uid : 65534;
  }
  static gid_t Group() {
    const passwd* entry = ::getpwnam("nobody");
    return entry ? entry->pw_gid : 65534;
  }

 private:
  void Restore() {
    (void)::seteuid(0);
    (void)::setegid(0);
    (void)::setgroups(groups.size(), groups.data());
    active = false;
  }

  std::vector<gid_t> groups;
  bool active = false;
};
