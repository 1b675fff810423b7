#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/TGridForm.h"
#include "files/ProjectFileWriter.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/NodeDB.h"
#include "model/ViewPlaneType.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "ui/MainFormFixture.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

namespace {

// A small project with nodes: opening it asks nothing.
const char* const kFrame =
    "VORTAN\nFrame\nkgf\nm\n"
    "GUI_GRID  XDIR  0  6\nGUI_GRID  YDIR  0  3\nGUI_GRID  ZDIR  0  4\n"
    "Node  N1  0  0  0\nNode  N2  0  3  0\nSTOP\n";

// The main window as the program shows it, maximised, with the project
// reader and writer the program installs. Its grid store keeps the client
// size the window had when it was made, before its layout.
class MainFormNewModelTest : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    ProjectFileWriter::InstallProjectFileIO();
    form->showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }

  // File > "New Model": the grid dialog it leaves open.
  TGridForm* NewModel() {
    form->NewModel1->trigger();
    TGridForm* shown = nullptr;
    for (TGridForm* g : form->findChildren<TGridForm*>())
      if (g->isVisible()) shown = g;
    return shown;
  }
  void Open(const std::filesystem::path& file) {
    openName = QString::fromStdString(file.string());
    form->DataRead->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  static void Type(QLineEdit* edit, const char* text) {
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  int ViewWindows() const { return static_cast<int>(form->MdiArea->subWindowList().size()); }

  // 16 bays of 6 m in X, 3 of 6 m in Z, 8 stories of 3 m: 17 x 4 x 9 nodes,
  // a column between every two levels at every plan point, none collapsed.
  static void ExpectTheWholeFrame() {
    EXPECT_EQ(NodeDB::Instance()->GetPrimaryNodes().size(), 612u);
    EXPECT_EQ(ElementDB::Instance()->columns.size(), 17u * 4u * 8u);
    int collapsed = 0;
    for (const LineElement* c : ElementDB::Instance()->columns) collapsed += c->GetNodeI() == c->GetNodeJ();
    EXPECT_EQ(collapsed, 0);
  }

  TempFolder dir{"kelmir_new_model"};
};

}  // namespace

TEST_F(MainFormNewModelTest, SixteenByThreeBaysOfEightStoriesKeepEveryStory) {
  TGridForm* grid = NewModel();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Please define units of the system!"});
  Type(grid->XBaysEdit, "16");
  Type(grid->XSpacingEdit, "6");
  Type(grid->ZBaysEdit, "3");
  Type(grid->ZSpacingEdit, "6");
  Type(grid->StoryNumberEdit, "8");
  Type(grid->GeneralStoryHeightEdit, "3");
  Type(grid->BottomStoryHeightEdit, "3");
  grid->GridOnlyCheckBox->click();
  ASSERT_FALSE(grid->GridOnlyCheckBox->isChecked());
  QTest::mouseClick(grid->BitBtn2, Qt::LeftButton);

  ExpectTheWholeFrame();
  EXPECT_TRUE(form->PlaneView && form->View3D);
  EXPECT_EQ(ViewWindows(), 2);
}

TEST_F(MainFormNewModelTest, AGridOnlyFileAnsweredOkGivesTheSameFrame) {
  std::string text = "VORTAN\nGrid only\nkgf\nm\nGUI_GRID  XDIR";
  for (int i = 0; i <= 16; ++i) text += "  " + std::to_string(6 * i);
  text += "\nGUI_GRID  YDIR";
  for (int s = 0; s <= 8; ++s) text += "  " + std::to_string(3 * s);
  text += "\nGUI_GRID  ZDIR  0  6  12  18\nSTOP\n";
  Spit(dir / "grid.ipt", text);
  user.ScriptAnswers({true});
  Open(dir / "grid.ipt");
  EXPECT_EQ(user.Confirmations(), std::vector<std::string>{"Quickly Initialize Model?"});
  ExpectTheWholeFrame();
}

TEST_F(MainFormNewModelTest, OpenAndCloseAllCloseAGridDialogLeftOpen) {
  Spit(dir / "frame.ipt", kFrame);
  QPointer<TGridForm> grid = NewModel();
  ASSERT_TRUE(grid);
  Open(dir / "frame.ipt");
  EXPECT_TRUE(grid.isNull());
  EXPECT_EQ(ViewWindows(), 2);
  EXPECT_EQ(GridDB::Instance()->Lines(kPlaneX).size(), 2u);
  EXPECT_EQ(NodeDB::Instance()->GetPrimaryNodes().size(), 2u);

  user.ScriptAnswers({true});
  form->CloseAll->trigger();
  QPointer<TGridForm> second = NewModel();
  ASSERT_TRUE(second);
  user.ScriptAnswers({true});
  form->CloseAll->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(second.isNull());
  EXPECT_EQ(ViewWindows(), 0);
}

TEST_F(MainFormNewModelTest, TheGridDialogsOkRefusesWhileAModelIsOpen) {
  Spit(dir / "frame.ipt", kFrame);
  Open(dir / "frame.ipt");
  ASSERT_EQ(ViewWindows(), 2);
  user.Reset();
  auto* grid = new TGridForm(form.get());
  grid->MainForm = form.get();
  grid->show();
  QPointer<TGridForm> guard(grid);
  grid->GridOnlyCheckBox->setChecked(false);
  QTest::mouseClick(grid->BitBtn2, Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  EXPECT_EQ(user.Notices(), std::vector<std::string>{"A model is open: close it before building a new one."});
  EXPECT_TRUE(guard.isNull());
  EXPECT_EQ(ViewWindows(), 2);
  EXPECT_EQ(GridDB::Instance()->Lines(kPlaneX).size(), 2u);
  EXPECT_EQ(NodeDB::Instance()->GetPrimaryNodes().size(), 2u);
  EXPECT_TRUE(ElementDB::Instance()->columns.empty());
}

// The units box of the grid dialog shows the units the model is built in:
// those in force when it opens (a closed project's, here), or the ones the
// user picks in it. A pair the box does not list gives way to the "kgf-m" it
// shows.
TEST_F(MainFormNewModelTest, TheNewModelIsBuiltInTheUnitsItsDialogShows) {
  struct Case {
    const char* force;
    const char* length;
    int keyDowns;  // presses of the down arrow in the units box
    const char* shown;
    const char* built;  // the saved file's force and length lines
  };
  const Case cases[] = {
      {"kgf", "cm", 0, "kgf-cm", "kgf\ncm\n"},
      {"kgf", "cm", 1, "kgf-cm", "kgf\nm\n"},  // "kgf-m" follows "kgf-cm" in the box
      {"kN", "mm", 0, "kN-mm", "kN\nmm\n"},
      {"kgf", "in", 0, "kgf-m", "kgf\nm\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.force) + "-" + c.length);
    const std::string project = std::string("VORTAN\nFrame\n") + c.force + "\n" + c.length +
                                "\nGUI_GRID  XDIR  0  6\nGUI_GRID  YDIR  0  3\nGUI_GRID  ZDIR  0  4\n"
                                "Node  N1  0  0  0\nNode  N2  0  3  0\nSTOP\n";
    Spit(dir / "units.ipt", project);
    Open(dir / "units.ipt");
    ASSERT_EQ(ViewWindows(), 2);
    user.ScriptAnswers({true});
    form->CloseAll->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(ViewWindows(), 0);

    TGridForm* grid = NewModel();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->ComboBox1->currentText().toStdString(), c.shown);
    grid->ComboBox1->setFocus();
    for (int i = 0; i < c.keyDowns; ++i) QTest::keyClick(grid->ComboBox1, Qt::Key_Down);
    Type(grid->XBaysEdit, "2");
    Type(grid->XSpacingEdit, "6");
    QTest::mouseClick(grid->BitBtn2, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(ViewWindows(), 2);

    saveName = QString::fromStdString((dir / "built.ipt").string());
    user.ScriptAnswers({true, true});
    form->DataSave->trigger();
    const std::string saved = Slurp(dir / "built.ipt");
    const std::size_t units = saved.find('\n', saved.find('\n') + 1) + 1;
    EXPECT_EQ(saved.substr(units, std::string(c.built).size()), c.built);
    EXPECT_NE(saved.find("GUI_GRID  XDIR  0  6  12"), std::string::npos) << saved.substr(0, 200);
    user.ScriptAnswers({true});
    form->CloseAll->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    user.Reset();
  }
}
