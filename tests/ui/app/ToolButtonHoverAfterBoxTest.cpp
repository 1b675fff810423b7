// A tool button whose command asks or tells something in a modal box is drawn
// flat again once the box is answered and the pointer is elsewhere: no tool
// button of the main window stays under the mouse (raised, with its hover
// frame). The button is clicked, the box answered by its key or a click on
// its button, and the pointer moved, all through the X server with the
// window manager running.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <memory>

#include "app/QtUserPort.h"
#include "ui/BoxWatch.h"
#include "ui/MainFormFixture.h"

namespace {

bool MovePointer(QPoint at) {
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"),
                {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
  return xdotool.waitForFinished(5000) && xdotool.exitCode() == 0;
}

bool ClickWherePointerIs() {
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")});
  return xdotool.waitForFinished(5000) && xdotool.exitCode() == 0;
}

QToolButton* ToolButton(TMainForm& form, const QString& tip) {
  for (QToolBar* bar : form.findChildren<QToolBar*>())
    for (QAction* a : bar->actions())
      if (a->text() == tip)
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a))) return button;
  return nullptr;
}

// The tool tips of the tool buttons that count as under the mouse.
QStringList ButtonsUnderMouse(TMainForm& form) {
  QStringList under;
  for (QToolButton* b : form.findChildren<QToolButton*>())
    if (b->isVisible() && (b->underMouse() || b->testAttribute(Qt::WA_UnderMouse))) under << b->toolTip();
  return under;
}

class ToolButtonHoverAfterBoxTest : public MainFormFixture {
 public:
  void SetUp() override {
    if (!WindowManagerRunning()) GTEST_SKIP() << "needs a window manager (scripts/with-window-manager.sh)";
    if (!XdotoolPresent()) GTEST_SKIP() << "needs xdotool";
    MainFormFixture::SetUp();
    form->resize(1280, 800);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The program's own port: real boxes.
    port = std::make_unique<QtUserPort>(form.get());
    UserPort::Install(port.get());
  }
  void TearDown() override {
    UserPort::Install(&user);
    MainFormFixture::TearDown();
  }
  std::unique_ptr<QtUserPort> port;
};

}  // namespace

TEST_F(ToolButtonHoverAfterBoxTest, NoToolButtonStaysRaisedOnceItsBoxIsAnsweredWithThePointerElsewhere) {
  struct Case {
    const char* tip;       // the tool button
    bool answerByClick;    // a click on the box's first button, else Escape
  };
  // Delete asks "Delete Areas, Nodes or Elements?"; RUN VORTAN with no model
  // tells that there is nothing to run.
  for (const Case& c : {Case{"Delete", false}, Case{"Delete", true}, Case{"RUN VORTAN", false},
                        Case{"RUN VORTAN", true}}) {
    SCOPED_TRACE(std::string(c.tip) + (c.answerByClick ? " answered by a click" : " answered by Escape"));
    QToolButton* button = ToolButton(*form, QString::fromLatin1(c.tip));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(MovePointer(button->mapToGlobal(button->rect().center())));
    ASSERT_TRUE(WaitFor([&] { return button->underMouse(); }));

    bool answered = false;
    const int boxes = WithBoxes<QMessageBox>(
        [&] {
          ASSERT_TRUE(ClickWherePointerIs());
          WaitFor([&] { return answered; });
        },
        [&](QMessageBox* box) {
          EXPECT_TRUE(WaitUntilActive(box));
          if (c.answerByClick)
            ClickOnScreen(box->buttons().first());
          else
            PressKeyOnScreen("Escape");
          WaitFor([&] { return !box->isVisible(); });
          answered = true;
        });
    ASSERT_EQ(boxes, 1);
    // The pointer goes to the middle of the window (after a click it lies
    // there already, where the box's button was).
    const QPoint elsewhere = form->mapToGlobal(form->rect().center());
    ASSERT_TRUE(MovePointer(elsewhere));
    ASSERT_TRUE(WaitFor([&] { return QCursor::pos() == elsewhere; }));
    EXPECT_TRUE(WaitFor([&] { return ButtonsUnderMouse(*form).isEmpty(); }))
        << ButtonsUnderMouse(*form).join(QStringLiteral(", ")).toStdString();
  }
}
