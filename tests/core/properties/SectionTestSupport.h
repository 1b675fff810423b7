#pragma once

#include <string>

#include "properties/InteractionSurfaceDB.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/SectionFlyweightFactory.h"
#include "support/FakeUser.h"
#include "support/ModelFixture.h"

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
