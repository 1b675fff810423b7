#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "app/TMainForm.h"
#include "support/ModelFixture.h"
#include "util/UserPort.h"

TEST(TMainFormTest, ShowsTheMainFrameCaptionedKelmir) {
  TMainForm form;
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("KELMIR"));
}

TEST(TMainFormTest, InstallsItsUserPortWhileItLives) {
  UserPort* before = &UserPort::Current();
  {
    TMainForm form;
    EXPECT_NE(&UserPort::Current(), before);
  }
  EXPECT_EQ(&UserPort::Current(), before);
}
