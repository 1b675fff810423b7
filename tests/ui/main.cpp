#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/TestFiles.h"
#include "views/ViewSurfaceFormat.h"

int main(int argc, char** argv) {
  // The views' surface and the windows' composition, as the program sets
  // them.
  UseViewSurfaceFormat();

  // The display preference files of the person running the tests must not
  // reach them: the user preference folder is a fresh one.
  const std::filesystem::path config = MakeTempFolder("ui-tests-config");
  setenv("XDG_CONFIG_HOME", config.string().c_str(), 1);

  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  RemoveTempFolder(config);
  return result;
}
