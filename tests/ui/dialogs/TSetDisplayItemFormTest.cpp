/*
 * Tests the display settings dialog together with the preference files behind it. Each test gets a
 * main window whose configuration folder is a fresh temporary one, and the environment is restored
 * afterwards. OK checks the input first; valid settings go into the main window's display options
 * and then into separate files for colors, sizes and items. The tests cover a refused value, which
 * stores nothing, and a failed save, which leaves the settings applied.
 */
#include "dialogs/TSetDisplayItemForm.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "app/TMainForm.h"
#include "support/ModelFixture.h"
#include "support/RecordingUserPort.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

// A main window whose preference folder is a fresh one of the test.
class TSetDisplayItemFormTest : public ::testing::Test {
 protected:
  // The environment variable must point to the temporary folder before the main window is made,
  // because the window reads its preferences when it starts. Otherwise a test would depend on the
  // settings of whoever runs it.
  void SetUp() override {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    hadConfig = old != nullptr;
    // The text is copied because the pointer from getenv may become invalid at the setenv below.
    // The flag beside it tells an unset variable from an empty one.
    savedConfig = old ? old : "";
    setenv("XDG_CONFIG_HOME", config.string().c_str(), 1);
    RestoreStartupState();
    form = std::make_unique<TMainForm>();
    // After the window, which installs its own port.
    UserPort::Install(&user);
  }
  void TearDown() override {
    form.reset();
    // Deferred deletes wait for an event loop, and none runs here, so they are sent by hand while
    // the user port still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    UserPort::Install(nullptr);
    { TMainForm defaults; }
    if (hadConfig) setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    RestoreStartupState();
  }
  std::filesystem::path UserFolder() const { return config / "kelmir"; }
  TSetDisplayItemForm* Open() {
    form->SetDisplayItems1Click();
    return form->SetDisplayItemForm;
  }

  TempFolder config{"config"};
  std::string savedConfig;
  bool hadConfig = false;
  RecordingUserPort user;
  std::unique_ptr<TMainForm> form;
};

TEST_F(TSetDisplayItemFormTest, OneDialogAtATimeAndOkStoresPushesAndWrites) {
  TSetDisplayItemForm* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  form->SetDisplayItems1Click();
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{"SetDisplayItemForm exist"}));
  EXPECT_EQ(form->SetDisplayItemForm, dialog);

  // A cancelled colour dialog on "Rigid End Zone" still stores its bytes.
  form->display.REZ = {0.3f, 0.66f, 0.72f, 1};
  // The color was changed after the dialog had opened, so the dialog has to load the settings
  // again to see it.
  dialog->LoadSettings();
  // An empty result stands for a cancelled choice, and replacing the function keeps a real color
  // dialog from blocking the test.
  dialog->ChooseColor = [](const DisplayOptions::Bytes&) { return std::nullopt; };
  dialog->Panels[10]->click();
  dialog->Edits[3]->setText(QStringLiteral("2.5"));  // NodePointSize
  dialog->CheckBoxes[7]->click();                      // "Grid Lines"
  // Read after the click but before OK: the box alone does not touch the options, so OK must turn
  // this value around.
  const bool grid = form->display.DisplayGrid;
  dialog->BitBtn1->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(form->SetDisplayItemForm);
  EXPECT_EQ(form->display.DisplayGrid, !grid);
  EXPECT_EQ(form->display.NodePointSize, 2.5f);
  // Colors pass through bytes and are cut, not rounded: 0.3 * 255 = 76.5 becomes 76, and 76 / 255
  // = 0.298039.
  EXPECT_NE(Slurp(UserFolder() / "DisplayColor.txt").find("REZ  0.298039  0.658824  0.717647"), std::string::npos);
  EXPECT_NE(Slurp(UserFolder() / "DisplaySize.txt").find("2.5"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(UserFolder() / "DisplayItems.txt"));

  // Closed, it is forgotten: the next opening makes a new dialog.
  EXPECT_NE(Open(), nullptr);
}

TEST_F(TSetDisplayItemFormTest, InvalidValueKeepsTheDialogAndStoresNothing) {
  TSetDisplayItemForm* dialog = Open();
  const float column = form->display.ColumnLineSize;
  dialog->Edits[0]->setText(QStringLiteral("abc"));
  dialog->BitBtn1->click();
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{"Invalid Value"}));
  // A refused OK leaves the option as it was, writes no size file and keeps the dialog open for a
  // correction.
  EXPECT_EQ(form->display.ColumnLineSize, column);
  EXPECT_FALSE(std::filesystem::exists(UserFolder() / "DisplaySize.txt"));
  EXPECT_TRUE(form->SetDisplayItemForm);
}

TEST_F(TSetDisplayItemFormTest, ATagFontOfAHundredThousandPixelsIsRefusedByTheDialogAndTheFile) {
  TSetDisplayItemForm* dialog = Open();
  dialog->Edits[9]->setText(QStringLiteral("100000"));   // "Node Information"
  dialog->Edits[10]->setText(QStringLiteral("100000"));  // "Element Information"
  // This size is valid by itself. That it is still 1.5 after OK shows that one bad field holds
  // back all of them.
  dialog->Edits[3]->setText(QStringLiteral("2.5"));
  dialog->BitBtn1->click();
  EXPECT_EQ(user.Notices(), (std::vector<std::string>{"Invalid Value"}));
  EXPECT_EQ(form->display.Node_Info_Tag_Size, 12);
  EXPECT_EQ(form->display.Element_Info_Tag_Size, 12);
  EXPECT_EQ(form->display.NodePointSize, 1.5f);
  EXPECT_FALSE(std::filesystem::exists(UserFolder() / "DisplaySize.txt"));
  ASSERT_TRUE(form->SetDisplayItemForm);
  // The first refused field is left with its text selected, ready to be typed over.
  EXPECT_TRUE(dialog->Edits[9]->hasSelectedText());

  // The same sizes in the preference file: the next start keeps the
  // defaults of the two fonts and takes the sizes around them.
  dialog->close();
  // The window goes first and its pending deletes are run, so the next one starts from the file
  // alone.
  form.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  std::filesystem::create_directories(UserFolder());
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // new window reads it. The sizes checked below stand before and after the two refused ones,
  // which shows that reading goes on past them.
  std::ofstream(UserFolder() / "DisplaySize.txt")
      << "GroupLineSize  1\nColumnLineSize  3\nBraceLineSize  1\nBeamLineSize  1\nREZ_Line_size  3\n"
         "GridLineSize  2\nSnapPointSize  5\nNodePointSize  1.5\nNode_Info_Tag_Size  100000\n"
         "Element_Info_Tag_Size  100000\neLoad_Value_Size  14\nnLoad_Value_Size  14\n"
         "nMoment_Value_Size  14\nOffsetRatio  0.05\nSecondaryNodePointSize  9\nJointElementSize  5\n";
  RestoreStartupState();
  form = std::make_unique<TMainForm>();
  // The new main window has installed its own port, so the recording one must be put back.
  UserPort::Install(&user);
  EXPECT_EQ(form->display.Node_Info_Tag_Size, 12);
  EXPECT_EQ(form->display.Element_Info_Tag_Size, 12);
  EXPECT_EQ(form->display.ColumnLineSize, 3);
  EXPECT_EQ(form->display.SecondaryNodePointSize, 9);
}

TEST_F(TSetDisplayItemFormTest, UnwritableFileIsNamedAndTheSettingsStayApplied) {
  // A non-empty folder where the size file should go: its save fails.
  std::filesystem::create_directories(UserFolder() / "DisplaySize.txt");
  // The file inside matters, since a plain remove can delete an empty folder but not one with
  // content.
  std::ofstream(UserFolder() / "DisplaySize.txt" / "keep") << "x";
  TSetDisplayItemForm* dialog = Open();
  dialog->Edits[1]->setText(QStringLiteral("3.5"));
  dialog->BitBtn1->click();
  ASSERT_EQ(user.Notices().size(), 1u);
  EXPECT_NE(user.Notices()[0].find("DisplaySize.txt"), std::string::npos);
  // The notice names the file that failed and not the color file.
  EXPECT_EQ(user.Notices()[0].find("DisplayColor.txt"), std::string::npos);
  EXPECT_EQ(form->display.BeamLineSize, 3.5f);
  // One failed save does not stop the others: the items file is still written.
  EXPECT_TRUE(std::filesystem::exists(UserFolder() / "DisplayItems.txt"));
}

}  // namespace
