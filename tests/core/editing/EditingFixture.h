#pragma once

#include "model/ElementDB.h"
#include "support/ModelFixture.h"

// The model fixture, with the element store emptied around each test before
// the other registries (elements refer to nodes and sections).
class EditingFixture : public ModelFixture {
 protected:
  void SetUp() override {
    ElementDB::Instance()->Clear();
    ModelFixture::SetUp();
  }
  void TearDown() override {
    ElementDB::Instance()->Clear();
    ModelFixture::TearDown();
  }
};
