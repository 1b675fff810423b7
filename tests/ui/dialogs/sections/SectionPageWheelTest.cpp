// The mouse wheel over the scrolled RC page of the section dialog, turned
// on the X server as a user turns it, with the main window at 1280 × 800
// under a window manager.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QProcess>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "dialogs/sections/TSectionDefineForm.h"
#include "evaluation/RCRectangularSection.h"
#include "properties/SectionFlyweightFactory.h"
#include "ui/BoxWatch.h"
#include "ui/MenuItems.h"
#include "ui/dialogs/GeometryDialogFixture.h"

namespace {

class SectionPageWheelTest : public GeometryDialogFixture {
 protected:
  void SetUp() override {
    if (!WindowManagerRunning()) GTEST_SKIP() << "needs a window manager (scripts/with-window-manager.sh)";
    if (!XdotoolPresent()) GTEST_SKIP() << "needs xdotool";
    GeometryDialogFixture::SetUp();
    form->resize(1280, 800);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<TSectionDefineForm*>(w)) w->close();
    FreeClosed();
    GeometryDialogFixture::TearDown();
  }

  // Turns the wheel one notch down (X button 5) with the pointer over the
  // centre of `w`.
  static bool WheelDownOver(const QWidget* w) {
    const QWidget* window = w->window();
    const QPoint at = w->mapTo(window, w->rect().center());
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window->winId()),
                   QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"), QStringLiteral("5")});
    return xdotool.waitForFinished(5000) && xdotool.exitCode() == 0;
  }
};

TEST_F(SectionPageWheelTest, TheWheelOverABarSizeScrollsThePageAndLeavesTheSize) {
  OpenModel({0, 10}, {0, 3}, {0, 10});
  SectionFlyweightFactory::Instance()->AddSection(new RCRectangularSection("C1", 50, 40, 280));
  ItemAt(MenuOf(*form, "Define"), {"Define Frame Sections"})->trigger();
  TSectionDefineForm* dialog = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<TSectionDefineForm*>(w); d && d->isVisible()) dialog = d;
    return dialog != nullptr;
  }));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  dialog->RadioGroup1[2]->click();
  emit dialog->SectionComboBox->textActivated(QStringLiteral("C1"));
  ASSERT_EQ(dialog->PageControl1->currentIndex(), 11);

  auto* hoop = dialog->findChild<QComboBox*>(QStringLiteral("ComboBox_hoop"));
  ASSERT_NE(hoop, nullptr);
  const QString size = hoop->currentText();
  QScrollArea* page = nullptr;
  for (QWidget* w = hoop->parentWidget(); w && !page; w = w->parentWidget()) page = qobject_cast<QScrollArea*>(w);
  ASSERT_NE(page, nullptr);
  QScrollBar* bar = page->verticalScrollBar();
  // The page is taller than the dialog shows: there is room to scroll.
  ASSERT_GT(bar->maximum(), 0);
  ASSERT_EQ(bar->value(), 0);
  ASSERT_TRUE(page->viewport()->rect().contains(hoop->mapTo(page->viewport(), hoop->rect().center())));

  ASSERT_TRUE(WheelDownOver(hoop));
  EXPECT_TRUE(WaitFor([bar] { return bar->value() > 0; }));
  EXPECT_EQ(hoop->currentText(), size);
  EXPECT_FALSE(hoop->hasFocus());

  // A box the user has given the keyboard takes the wheel itself.
  dialog->activateWindow();
  ASSERT_TRUE(WaitUntilActive(dialog));
  hoop->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(WaitFor([hoop] { return hoop->hasFocus(); }));
  const int scrolled = bar->value();
  ASSERT_TRUE(WheelDownOver(hoop));
  EXPECT_TRUE(WaitFor([&] { return hoop->currentText() != size; }));
  EXPECT_EQ(bar->value(), scrolled);
}

}  // namespace
