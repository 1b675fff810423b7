#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "properties/InteractionSurfaceDB.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/SectionFlyweightFactory.h"
#include "support/ModelFixture.h"

// Stand-ins for users that only register (line elements, damper sets): the
// sections store the pointers and never follow them.
template <class T>
T* FakeUser(std::size_t i) {
  static std::array<std::max_align_t, 16> storage;
  return reinterpret_cast<T*>(&storage[i]);
}

// Empties the section, material and surface registries around each test,
// destroying sections before the materials and surfaces they link to.
class SectionFixture : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    Reset();
  }
  void TearDown() override {
    Reset();
    ModelFixture::TearDown();
  }
  void Reset() {
    sections->Clear();
    sections->DestroyUnlisted();
    sections->DefaultFactors.assign(8, 1.0);
    materials->Clear();
    materials->DestroyUnlisted();
    surfaces->Clear();
    surfaces->DestroyUnlisted();
  }

  SectionFlyweightFactory* const sections = SectionFlyweightFactory::Instance();
  MaterialFlyweightFactory* const materials = MaterialFlyweightFactory::Instance();
  InteractionSurfaceDB* const surfaces = InteractionSurfaceDB::Instance();
};
