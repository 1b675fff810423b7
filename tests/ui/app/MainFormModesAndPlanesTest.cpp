/*
 * Drives the main window with mouse and key events and checks how its modes and its plane box
 * respond. One test opens the analysis settings by three routes and expects each to end drawing
 * mode; the other types plane names and expects the view to follow only those the grid has. The
 * drags use fixed pixel positions, so they depend on the plane and client size that the fixture
 * sets up first.
 */
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

#include "analysis/TAnalysisSettingForm.h"
#include "model/ElementDB.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "ui/MainFormFixture.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

namespace {

// The main window shown, after "New" on the default grid, the plane view on
// "Z - 1" with its client at 840 x 502 pixels.
class MainFormModesAndPlanesTest : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    form->resize(1280, 1000);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->New1Click();
    ASSERT_TRUE(form->PlaneView);
    view = form->PlaneView.data();
    form->ShowPlaneComboBox->setCurrentText(QStringLiteral("Z - 1"));
    form->ShowPlaneComboBoxChange();
    QWidget* frame = view->parentWidget();
    // The frame is resized by what the view lacks, which leaves room for its border and title: a
    // view of 800 x 480 makes the frame grow by 40 x 22.
    frame->resize(frame->size() + (QSize(840, 502) - view->size()));
    QCoreApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
  }

  // A drag between two grid points of "Z - 1": a beam-column in a drawing
  // mode.
  void DragInPlaneView() {
    // Both ends have y = 318 and lie 45 pixels apart (331 - 286), so the drag is horizontal.
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, QPoint(286, 318));
    QTest::mouseMove(view, QPoint(331, 318));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(331, 318));
  }

  QToolButton* ToolButtonOf(QAction* action) {
    // A bar without the action gives null, which the cast passes on, so the search moves to the
    // next bar.
    for (QToolBar* bar : form->findChildren<QToolBar*>())
      if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action))) return button;
    return nullptr;
  }

  static QStringList Entries(const QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
    return texts;
  }

  TChildForm* view = nullptr;
};

}  // namespace

TEST_F(MainFormModesAndPlanesTest, AnalysisSettingOpenersLeaveDrawingAndUpdateTheSaveButton) {
  TempFolder dir("kelmir_analysis_openers");
  Spit(dir / "frame.ipt", "VORTAN\nFrame\nkgf\nm\nSTOP\n");
  form->session.SetProjectPath((dir / "frame.ipt").string());
  QToolButton* toolButton = ToolButtonOf(form->DefineAnalysisButton);
  ASSERT_NE(toolButton, nullptr);

  struct Opener {
    const char* name;
    std::function<void()> open;
  } openers[] = {
      {"Analyze > Analysis Setting", [&] { form->AnalysisSetting1->trigger(); }},
      {"Ctrl+Alt+A",
       [&] {
         // The shortcut needs an active window. A failed assertion here leaves only the lambda;
         // the null form pointer then stops the test after open().
         form->activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
         QTest::keyClick(form.get(), Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
       }},
      {"Define Analysis Method", [&] { QTest::mouseClick(toolButton, Qt::LeftButton); }},
  };
  for (const Opener& o : openers) {
    SCOPED_TRACE(o.name);
    // Disabled again on each pass, so that the later check proves this opener enabled it and not
    // the one before.
    form->SpeedButton27->setEnabled(false);
    QTest::mouseClick(form->AddBeamColumnSpeedButton, Qt::LeftButton);
    ASSERT_TRUE(form->IsDrawMode());
    // Cleared so that the check after open() cannot pass on the previous opener's form.
    form->AnalysisSettingForm = nullptr;
    o.open();
    ASSERT_NE(form->AnalysisSettingForm, nullptr);
    EXPECT_TRUE(form->SpeedButton27->isEnabled());
    EXPECT_FALSE(form->IsDrawMode());
    EXPECT_TRUE(form->SelectSpeedButton->isChecked());
    EXPECT_EQ(form->StatusText(0), QStringLiteral("Select"));
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);
    form->AnalysisSettingForm->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    DragInPlaneView();
    EXPECT_TRUE(ElementDB::Instance()->GetLineElements().empty());
  }

  // The same drag draws while the beam-column button is down.
  QTest::mouseClick(form->AddBeamColumnSpeedButton, Qt::LeftButton);
  DragInPlaneView();
  // Exactly one element, because the three drags made after the openers added none.
  EXPECT_EQ(ElementDB::Instance()->GetLineElements().size(), 1u);
}

TEST_F(MainFormModesAndPlanesTest, TypedPlanesAreAppliedButNeverJoinThePlaneList) {
  QComboBox* box = form->ShowPlaneComboBox;
  const QStringList entries = Entries(box);
  ASSERT_TRUE(entries.contains("Y - 2"));
  // The cases run in order and build on each other: "X - 99" is refused, so the caption stays at
  // the "Y - 2" applied before it.
  struct Case {
    const char* typed;
    const char* caption;
  } cases[] = {
      {"Z - 9", "Plane View of Z - 1"},  // no ninth Z line: nothing changes
      {"Y - 2", "Plane View of Y - 2"},
      {"X - 99", "Plane View of Y - 2"},
      {"X - 3", "Plane View of X - 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Selecting the old text makes the typed keys replace it instead of adding to it.
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), c.typed);
    ASSERT_EQ(box->currentText(), c.typed);
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    // By default an editable QComboBox inserts typed text on Return, so the whole list is
    // compared.
    EXPECT_EQ(Entries(box), entries);
    EXPECT_EQ(view->windowTitle(), c.caption);
  }
  EXPECT_TRUE(user.Notices().empty());
}
