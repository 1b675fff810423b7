#pragma once

#include <gtest/gtest.h>

#include "support/RecordingUserPort.h"

// Puts the whole model back into the state the program starts in (empty
// registries, units m and kgf, the default grid, the default tolerances and
// view state) before each test, and records what the model tells the user.
void RestoreStartupState();

class ModelFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  RecordingUserPort user;
};
