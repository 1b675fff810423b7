// File > Open of a project whose load-controlled analysis gets no solver
// line (its case carries no nodal load) and whose beam load belongs to that
// case alone: the one box of the Open names both in the words Save uses,
// above the main window, and the model opens. The user picks the file in
// the program's own file dialog and answers the box with a click.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <string>

#include "support/TestFiles.h"
#include "ui/MenuItems.h"
#include "ui/dialogs/AnsweredBoxes.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

namespace {

const char* const kFrame =
    "VORTAN\nFrame\nkN\nm\n"
    "GUI_Analysis  LoadControl  LC1  WL  1  10  ON\n"
    "GUI_GRID  XDIR  0  4\nGUI_GRID  YDIR  0  3\nGUI_GRID  ZDIR  0  6\n"
    "GUI_LoadCase  DL  WL\n"
    "Node  N1  0  0  0\nNode  N2  0  3  0\nNode  N3  4  3  0\n"
    "DOF  N1  -1 -1 -1 -1 -1 -1\n"
    "Material  Elastic  M1  2e8  0.3\n"
    "GUI_Section  RECTANGULAR_SECTION  R1  M1 M1 M1 M1 M1 M1 M1 M1 M1  0  0.4  0.3\n"
    "Element  BeamColumn  E1  N1  N2  R1  0  0  0  0  0  0  0  0\n"
    "Element  BeamColumn  E2  N2  N3  R1  0  0  0  0  0  0  0  0\n"
    "GUI_ElementLoad FEF WL  E2   UniformElementLoad GRAVITY 2\n"
    "STOP\n";

class MainFormOpenNamesUnrunLoadsTest : public AnsweredBoxesFixture {
 protected:
  void SetUp() override {
    AnsweredBoxesFixture::SetUp();
    if (IsSkipped()) return;
    form->ChooseOpenFile = programChooseOpenFile;
    form->resize(1280, 800);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    port = std::make_unique<QtUserPort>(form.get());
    UserPort::Install(port.get());
  }
};

TEST_F(MainFormOpenNamesUnrunLoadsTest, OpenNamesTheAnalysisWithoutALineAndTheLoadOnlyItRuns) {
  const std::filesystem::path file = folder / "frame.ipt";
  Spit(file, kFrame);
  QAction* open = ItemAt(MenuOf(*form, "File"), {"Open"});
  ASSERT_NE(open, nullptr);
  int dialogs = 0;
  const std::vector<Seen> seen = Answer([&] {
    // The user types the file's name where the dialog has the keyboard and
    // presses Return.
    dialogs = WithBoxes<QFileDialog>([&] { open->trigger(); }, [&](QFileDialog* dialog) {
      ASSERT_TRUE(WaitUntilActive(dialog));
      QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : dialog;
      QTest::keyClicks(focused, QString::fromStdString(file.string()));
      QTest::keyClick(focused, Qt::Key_Return);
    });
  });
  ASSERT_EQ(dialogs, 1);
  const QString report = QStringLiteral(
      "The solver does not get everything the model shows:\n"
      "1 load- or displacement-controlled analysis whose cases carry no nodal loads (no solver line; it runs "
      "nodal loads only): LC1\n"
      "1 element load of a case that only load- or displacement-controlled analyses run (no solver line; they "
      "run nodal loads only): E2 (WL)");
  ExpectBoxes(seen, {report}, form.get());
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].text, report);
  // The model is open all the same.
  EXPECT_TRUE(form->PlaneView && form->View3D);
  EXPECT_EQ(form->session.projectPath, file.string());
}

}  // namespace
