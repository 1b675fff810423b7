/*
 * Checks the command that opens the energy distribution window, from the result files on disk to
 * the figures in the window. The fixture points the session at a project in a temporary folder,
 * and a test puts a header and an energy file beside it before running the command. The header
 * says how many rows to expect, and the tests make the two files disagree to provoke the error
 * messages. A file that cannot be shown gives one notice and no window, while unreadable words are
 * reported and the window still opens.
 */
#include <QApplication>
#include <QLabel>
#include <fstream>
#include <gtest/gtest.h>

#include "model/NodeDB.h"
#include "resultgen/ResultGen.h"
#include "results/TShowEnergyForm.h"
#include "support/TempFolder.h"
#include "ui/MainFormFixture.h"
#include "ui/MenuItems.h"

namespace {

class MainFormEnergyTest : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    // The project is named in lower case, but its result files are looked for under the stem FRAME
    // in upper case, which is why the helpers below write that name.
    form->session.SetProjectPath((folder / "frame.ipt").string());
  }
  // The header of `rows` energy rows and, unless `text` is false, the
  // generator's energy file of that many rows with the given groups.
  void Generate(int rows, bool text = true, std::vector<std::string> groups = {}) {
    // With `text` false only the header is made, so a test can add its own energy file with
    // WriteEnergy, whose rows need not match `rows`.
    resultgen::Options o;
    o.stem = (folder / "FRAME").string();
    o.energyRows = rows;
    o.text = text;
    o.energyGroups = std::move(groups);
    std::string error;
    ASSERT_TRUE(resultgen::Generate(o, error)) << error;
  }
  // The stream is a temporary, so the file is flushed and closed at the end of the statement,
  // before a command reads it.
  void WriteEnergy(const std::string& text) { std::ofstream((folder / "FRAME.ENERGY").string()) << text; }
  // Counts over the whole application, since form->ShowEnergyForm is a single pointer and several
  // windows can be open at once.
  int EnergyWindows() const {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) n += qobject_cast<TShowEnergyForm*>(w) != nullptr;
    return n;
  }
  std::string Name(const std::string& suffix) const { return (folder / "FRAME").string() + suffix; }

  // As a member it exists before SetUp and outlives TearDown, so the form never loses the folder
  // while it is in use.
  TempFolder folder{"kelmir-ui-energy"};
};

TEST_F(MainFormEnergyTest, TheToolButtonAndTheDisplayItemRunTheCommand) {
  ASSERT_NE(form->SpeedButton29, nullptr);
  EXPECT_TRUE(form->SpeedButton29->isEnabled());
  EXPECT_EQ(form->SpeedButton29->toolTip(), "Display Energy Distribution");
  QAction* item = ItemAt(MenuOf(*form, "Display"), {"Energy Distribution"});
  // The menu item has to be the form's own action, not a second one with the same text.
  ASSERT_EQ(item, form->EnergyDistribution1);
  EXPECT_TRUE(item->isEnabled());
  EXPECT_EQ(item->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F7));
  Generate(4);
  item->trigger();
  EXPECT_NE(form->ShowEnergyForm, nullptr);
}

TEST_F(MainFormEnergyTest, AGeneratedHistoryOpensTheWindowOnACopyOfItsColumns) {
  Generate(5, true, {"G1", "G2"});
  Node* picked = NodeDB::Instance()->FindOrAddNodeAt(1, 2, 3);
  form->selection.whole.nodes.push_back(picked);
  // The count must grow during the command, which shows that the results read for the window are
  // freed again.
  const auto frees = form->Results.FreeCount();
  form->SpeedButton29Click();
  EXPECT_TRUE(user.Notices().empty());
  EXPECT_GT(form->Results.FreeCount(), frees);
  EXPECT_EQ(form->Results.header.energyRows, 5);
  ASSERT_NE(form->ShowEnergyForm, nullptr);
  TShowEnergyForm* window = form->ShowEnergyForm;
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->Layout().Rows(), 5);
  // Six columns from time to strain energy, plus one for each of the two groups.
  EXPECT_EQ(window->Layout().ColumnCount(), 8);
  EXPECT_EQ(window->Layout().GroupColours().size(), 2u);
  // Neither the display mode nor the selection changes.
  EXPECT_TRUE(form->StructureMode);
  EXPECT_FALSE(form->DeformedShapeMode);
  EXPECT_EQ(form->selection.whole.nodes, std::vector<Node*>{picked});
  // The window draws from its own copy: a later command leaves it as it is.
  const QImage before = window->Picture();
  const std::string kinetic = window->Kinematic_Panel->text().toStdString();
  // Overwrites the same files with 3 rows, so a window that still read shared data would change
  // its picture.
  Generate(3);
  form->SpeedButton29Click();
  EXPECT_EQ(window->Picture(), before);
  EXPECT_EQ(window->Kinematic_Panel->text().toStdString(), kinetic);
  EXPECT_EQ(EnergyWindows(), 2);
}

TEST_F(MainFormEnergyTest, FilesThatCannotBeShownAreReportedAndOpenNoWindow) {
  struct Case {
    const char* name;
    std::function<void()> make;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"missing header", [] {}, Name(".ZEMLOR") + "  does not exist!"},
      {"missing energy file", [this] { Generate(3, false); }, "Cannot open file sample "},
      {"one data row short",
       [this] {
         // The header promises 3 rows, but only 2 follow the three title lines.
         Generate(3, false);
         WriteEnergy("ENERGY\nTime Unb Input Kinetic Damping Strain\nStep Ratio E E E E\n0 0 1 1 1 1\n1 0 1 1 1 1\n");
       },
       Name(".ENERGY") + "  is incomplete!"},
      {"five columns",
       [this] {
         // The row count is right here, so the missing strain column is the only thing left to
         // report.
         Generate(2, false);
         WriteEnergy("ENERGY\nTime Unb Input Kinetic Damping\nStep Ratio E E E\n0 0 1 1 1\n1 0 1 1 1\n");
       },
       Name(".ENERGY") + "  does not hold the columns time to strain energy!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case with an empty folder; files left by the case before would hide a missing
    // one.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    user.Reset();
    c.make();
    // A value that no case generates, so that the 0 checked below must have been written by the
    // command.
    form->Results.header.energyRows = 7;
    form->SpeedButton29Click();
    if (std::string(c.name) == "missing header") EXPECT_EQ(form->Results.header.energyRows, 0);
    EXPECT_EQ(user.Notices(), std::vector<std::string>{c.message});
    EXPECT_EQ(form->ShowEnergyForm, nullptr);
    EXPECT_EQ(EnergyWindows(), 0);
  }
}

TEST_F(MainFormEnergyTest, ARowWithAllEnergiesZeroShowsTheAxesAndZeroShares) {
  // With all energies 0 there is nothing to take a share of, yet the window opens and its panels
  // show 0.0% instead of an undefined number.
  Generate(1, false);
  WriteEnergy("ENERGY\nTime Unb Input Kinetic Damping Strain\nStep Ratio E E E E\n0 0 0 0 0 0\n");
  form->SpeedButton29Click();
  ASSERT_NE(form->ShowEnergyForm, nullptr);
  EXPECT_FALSE(form->ShowEnergyForm->Layout().Drawable());
  for (QLabel* panel : {form->ShowEnergyForm->Kinematic_Panel, form->ShowEnergyForm->Damping_Panel,
                        form->ShowEnergyForm->Strain_Panel})
    EXPECT_EQ(panel->text(), "0.0%");
}

TEST_F(MainFormEnergyTest, WordsThatAreNotNumbersAreNamedAndTheWindowShowsWhatWasRead) {
  const std::string titles = "ENERGY\nTime Unb Input Kinetic Damping Strain\nStep Ratio E E E E\n";
  Generate(3, false);
  WriteEnergy(titles + "0 0 1 1 1 1\n1 abc 2 1 3.5O 1\n2 0 nan 1 1 0x1.8p2\n");
  QAction* item = ItemAt(MenuOf(*form, "Display"), {"Energy Distribution"});
  item->trigger();
  EXPECT_EQ(user.Notices(), std::vector<std::string>{Name(".ENERGY") +
                                                     "  holds 4 words that are not numbers:\n"
                                                     "  line 5, column 2: \"abc\" (read as 0)\n"
                                                     "  line 5, column 5: \"3.5O\" (read as 3.5)\n"
                                                     "  line 6, column 3: \"nan\" (read as nan)\n"
                                                     "  line 6, column 6: \"0x1.8p2\" (read as 6)"});
  ASSERT_NE(form->ShowEnergyForm, nullptr);
  EXPECT_EQ(form->ShowEnergyForm->Layout().Rows(), 3);

  // A short file names its words in the one message it gives.
  user.Reset();
  Generate(4, false);
  // Two rows where the header says 4, and 1e39 is beyond the range of a float, so it is read as
  // inf. Both faults must arrive in a single notice.
  WriteEnergy(titles + "0 0 1 1 1 1\n1 0 1 1 1 1e39\n");
  item->trigger();
  EXPECT_EQ(user.Notices(), std::vector<std::string>{Name(".ENERGY") +
                                                     "  is incomplete!\n1 word that is not a number:\n"
                                                     "  line 5, column 6: \"1e39\" (read as inf)"});
}

}  // namespace
