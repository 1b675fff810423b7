#pragma once

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/FakeUser.h"
#include "support/RecordingUserPort.h"

// What `item.Write(os)` writes.
template <class T>
std::string Written(const T& item) {
  std::ostringstream os;
  item.Write(os);
  return os.str();
}

// One row of a tag check: the tag, the answer and the notices shown.
struct TagCase {
  std::string tag;
  bool valid;
  std::vector<std::string> notices;
};

// Asks `isValidTag` about each case with a fresh recording and checks the
// answer and the notices.
template <class IsValidTag>
void ExpectTagCases(RecordingUserPort& user, IsValidTag isValidTag,
                    const std::vector<TagCase>& cases) {
  for (const TagCase& c : cases) {
    user.Reset();
    EXPECT_EQ(isValidTag(c.tag), c.valid) << c.tag;
    EXPECT_EQ(user.Notices(), c.notices) << c.tag;
  }
}
