#pragma once

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "properties/ElasticFlyweight.h"
#include "properties/MaterialFlyweightFactory.h"
#include "support/FakeUser.h"
#include "support/ModelFixture.h"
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

// Empties the property-set registry `Factory` and the material registry
// around each test; the sets go before the materials they registered with.
template <class Factory>
class PropertySetFixture : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    ResetRegistries();
  }
  void TearDown() override {
    ResetRegistries();
    ModelFixture::TearDown();
  }
  static void ResetRegistries() {
    factory()->Clear();
    factory()->DestroyUnlisted();
    MaterialFlyweightFactory::Instance()->Clear();
    MaterialFlyweightFactory::Instance()->DestroyUnlisted();
  }
  static Factory* factory() { return Factory::Instance(); }

  // A registered elastic material (Poisson's ratio 0.2); the material
  // registry owns it.
  static MaterialFlyweight* ElasticMaterial(const std::string& tag, double E) {
    auto* m = new ElasticFlyweight(tag, E, 0.2);
    EXPECT_TRUE(MaterialFlyweightFactory::Instance()->AddMaterial(m));
    return m;
  }
};
