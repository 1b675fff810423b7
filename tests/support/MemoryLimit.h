#pragma once

#include <cstdint>
#include <fstream>

#include <sys/resource.h>
#include <unistd.h>

// Whether this build runs under a sanitizer, whose shadow memory takes more
// address space than any limit that a test would set leaves.
constexpr bool kSanitizerBuild =
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
    true;
#else
    false;
#endif
#else
    false;
#endif

// The address space this process uses now, in bytes.
inline std::uint64_t AddressSpaceInUse() {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

// While alive, lets this process use at most `more` bytes of address space
// beyond what it uses now: a larger allocation fails (std::bad_alloc) as it
// does when the memory is used up. The limit in force before comes back
// afterwards.
class AddressSpaceLimit {
 public:
  explicit AddressSpaceLimit(std::uint64_t more) {
    ::getrlimit(RLIMIT_AS, &previous);
    rlimit limit = previous;
    limit.rlim_cur = static_cast<rlim_t>(AddressSpaceInUse() + more);
    ::setrlimit(RLIMIT_AS, &limit);
  }
  ~AddressSpaceLimit() { ::setrlimit(RLIMIT_AS, &previous); }
  AddressSpaceLimit(const AddressSpaceLimit&) = delete;
  AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;

 private:
  rlimit previous{};
};
