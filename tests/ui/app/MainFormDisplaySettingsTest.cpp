/*
 * Starts a main window against a throwaway configuration folder and checks how its display
 * preferences travel: from built-in defaults or from three text files into the window's settings,
 * and on into the element and node stores. The path runs the other way too, as the window writes
 * its settings back to files. Files have to be in place before the window is constructed, because
 * construction reads them. The stores are process-wide singletons and the folder comes from an
 * environment variable, so the fixture sets up and restores both around each test.
 */
#include <QCoreApplication>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "ui/BoxWatch.h"
#include "ui/MainFormFixture.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/NodeDB.h"
#include "properties/OutputSettings.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

// A main window made while XDG_CONFIG_HOME points at a fresh folder, so the
// preference files of the test are the only ones it sees.
class MainFormDisplaySettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // The value is copied before the setenv below, which may invalidate the pointer that getenv
    // returned.
    savedConfig = old ? old : "";
    hadConfig = old != nullptr;
    setenv("XDG_CONFIG_HOME", config.string().c_str(), 1);
    RestoreStartupState();
    UserPort::Install(&user);
  }
  void TearDown() override {
    // The window goes first, while the recording port and the folder it was made with still exist.
    // No event loop runs here, so objects handed to deleteLater are destroyed by sending their
    // deletion events explicitly.
    form.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UserPort::Install(nullptr);
    // Later tests start from the defaults pushed into the stores.
    TMainForm defaults;
    if (hadConfig) setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    RestoreStartupState();
  }
  std::filesystem::path UserFolder() const { return config / "kelmir"; }

  TempFolder config{"config"};
  std::string savedConfig;
  // Tells an unset variable from one set to an empty string; `savedConfig` is empty in both cases,
  // but only the first is put back with unsetenv.
  bool hadConfig = false;
  RecordingUserPort user;
  std::unique_ptr<TMainForm> form;
};

TEST_F(MainFormDisplaySettingsTest, StartUpWithoutFilesUsesTheDefaultsAndResetsTheOutputSettings) {
  // The 9 stands for a setting left by earlier work. The OutFlag line expected below has no 9 in
  // it, so constructing the window must have reset the singleton.
  OutputSettings::Instance()->nodeInterval = 9;
  form = std::make_unique<TMainForm>();
  std::ostringstream lines;
  OutputSettings::Instance()->Write(lines);
  EXPECT_NE(lines.str().find("OutFlag  1  1  0  2  2  1  1\n"), std::string::npos) << lines.str();
  EXPECT_EQ(form->HingeDisplayScale, 0.01f);
  EXPECT_EQ(form->ModeNumber, 1);
  EXPECT_EQ(form->HingeStep, 0);
  EXPECT_TRUE(form->display.DisplayGrid);
  EXPECT_EQ(form->display.HighlightLineWidth, 2);
  // The extra parentheses keep the commas inside the braces from being taken as separators of
  // macro arguments.
  EXPECT_EQ(GridDB::Instance()->gridColor, (DisplayColor{0.4f, 0.4f, 0.4f, 0.5f}));
  EXPECT_EQ(ElementDB::Instance()->display.Beam, (DisplayColor{1, 1, 0, 1}));
  EXPECT_EQ(NodeDB::Instance()->display.NodePointSize, 1.5f);

  // Writing puts the three files, whole, into the user folder.
  ASSERT_TRUE(form->WriteDisplayColorFile());
  ASSERT_TRUE(form->WriteDisplaySizeFile());
  ASSERT_TRUE(form->WriteDisplayItemsFile());
  // Nothing in the test creates the user folder, so reading the files back also shows that the
  // folder was made. Each file must match the text of the current settings to the byte.
  EXPECT_EQ(Slurp(UserFolder() / "DisplayColor.txt"), form->display.ColorsText());
  EXPECT_EQ(Slurp(UserFolder() / "DisplaySize.txt"), form->display.SizesText());
  EXPECT_EQ(Slurp(UserFolder() / "DisplayItems.txt"), form->display.ItemsText());
}

TEST_F(MainFormDisplaySettingsTest, StartUpReadsTheUserFilesAndPushesThem) {
  std::filesystem::create_directories(UserFolder());
  DisplaySettings chosen;
  chosen.ColumnLineSize = 4;
  chosen.BeamLineSize = 2;
  chosen.Node_Info_Tag_Size = 16;
  chosen.Beam = {0.25f, 0.5f, 0.75f, 1};
  chosen.DisplayNodeTag = true;
  chosen.DisplayGrid = false;
  Spit(UserFolder() / "DisplaySize.txt", chosen.SizesText());
  Spit(UserFolder() / "DisplayColor.txt", chosen.ColorsText());
  Spit(UserFolder() / "DisplayItems.txt", chosen.ItemsText());

  form = std::make_unique<TMainForm>();
  // The test sets neither of these two widths. The highlight width is 2 when no files exist and 8
  // here, twice the column size of 4 that was read; the group size equals that column size.
  EXPECT_EQ(form->display.HighlightLineWidth, 8);
  EXPECT_EQ(form->display.GroupLineSize, 4);
  EXPECT_FALSE(form->display.DisplayGrid);
  EXPECT_EQ(ElementDB::Instance()->display.ColumnLineSize, 4);
  EXPECT_EQ(ElementDB::Instance()->display.Beam, chosen.Beam);
  EXPECT_EQ(NodeDB::Instance()->display.Node_Info_Tag_Size, 16);
  EXPECT_TRUE(NodeDB::Instance()->display.DisplayNodeTag);
}

TEST_F(MainFormDisplaySettingsTest, StartUpNamesTheValuesItCouldNotReadOncePerFile) {
  std::filesystem::create_directories(UserFolder());
  // Two kinds of bad value: "3.5O" ends in a letter O but begins with a number, so 3.5 is kept and
  // reading goes on; "abc" yields no number, so reading ends there and the 6 on the last line is
  // never taken.
  Spit(UserFolder() / "DisplaySize.txt",
       "GroupLineSize  1\nColumnLineSize  3.5O\nBraceLineSize  2\nBeamLineSize  1\nREZ_Line_size  abc\n"
       "GridLineSize  6\n");
  std::string items = DisplaySettings().ItemsText();
  // 15 is the length of "DisplayGrid  ON" with its two spaces, so the whole entry is swapped. Were
  // the entry absent, find would give npos and replace would throw.
  items.replace(items.find("DisplayGrid  ON"), 15, "DisplayGrid  nan");
  Spit(UserFolder() / "DisplayItems.txt", items);
  // A well-formed colour file should cause no notice, hence two notices for three files.
  Spit(UserFolder() / "DisplayColor.txt", DisplaySettings().ColorsText());

  form = std::make_unique<TMainForm>();
  // The window installs its own port; the notices come once it runs.
  UserPort::Install(&user);
  ASSERT_TRUE(WaitFor([&] { return user.Notices().size() >= 2; }));
  // One more round of events gives a surplus third notice the chance to arrive before the exact
  // count is checked.
  QCoreApplication::processEvents();
  const std::vector<std::string> notices = user.Notices();
  ASSERT_EQ(notices.size(), 2u);
  const std::string sizes = (UserFolder() / "DisplaySize.txt").string();
  EXPECT_EQ(notices[0], "The display preference file \"" + sizes +
                            "\" has 2 values that could not be read as written:\n"
                            "  ColumnLineSize: \"3.5O\" (read as 3.5)\n"
                            "  REZ_Line_size: \"abc\"\n"
                            "The reading stopped at REZ_Line_size: that value and every value after it keep "
                            "their defaults.");
  EXPECT_NE(notices[1].find("DisplayItems.txt\" has 1 value"), std::string::npos) << notices[1];
  EXPECT_NE(notices[1].find("DisplayGrid: \"nan\" (read as OFF)"), std::string::npos) << notices[1];
  // What was read stays as the reading makes it.
  EXPECT_EQ(form->display.ColumnLineSize, 3.5f);
  // Comes after the "3.5O" entry in the file, so the 2 shows that reading continued past it.
  EXPECT_EQ(form->display.BraceLineSize, 2);
  EXPECT_EQ(form->display.REZ_Line_size, 3);
  // Still the default of 2 instead of the 6 in the file, because that line follows the value that
  // stopped the reading.
  EXPECT_EQ(form->display.GridLineSize, 2);
  EXPECT_FALSE(form->display.DisplayGrid);
}

}  // namespace
