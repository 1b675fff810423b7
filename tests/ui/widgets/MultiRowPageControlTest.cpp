#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "editing/SectionPages.h"
#include "widgets/CaptionFont.h"
#include "widgets/MultiRowPageControl.h"
#include "widgets/MultiRowTabBar.h"

namespace {

// Seventeen pages captioned like the section dialog's, the last six in
// Chinese.
std::unique_ptr<MultiRowPageControl> SeventeenPages() {
  const char* captions[] = {"1.BCSection", "2.BCSection02", "3.BCSection03", "4.I/W", "5.Box", "6.Pipe",
                            "7.Angle",     "8.Rectangular", "9.Channel",     "10.Circle", "11.Tee", "矩形",
                            "雙T型",       "單翼",          "圓形",          "磚牆",      "剪力"};
  auto pages = std::make_unique<MultiRowPageControl>();
  for (const char* caption : captions) pages->addTab(new QLabel(QString::fromUtf8(caption)), QString::fromUtf8(caption));
  return pages;
}

// The visible tabs lie inside the strip, none over another, in rows from
// the top, in their order.
void ExpectTidyRows(const MultiRowTabBar& bar) {
  QRect previous;
  for (int i = 0; i < bar.count(); ++i) {
    if (!bar.isTabVisible(i)) continue;
    const QRect r = bar.tabRect(i);
    EXPECT_TRUE(bar.rect().contains(r)) << i;
    if (previous.isValid()) {
      EXPECT_FALSE(previous.intersects(r)) << i;
      EXPECT_TRUE(r.y() > previous.y() || (r.y() == previous.y() && r.x() >= previous.right())) << i;
    }
    previous = r;
  }
}

}  // namespace

TEST(MultiRowPageControlTest, WrapsIntoRowsThatAllFitWhenNarrow) {
  auto pages = SeventeenPages();
  pages->resize(360, 300);
  pages->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(pages.get()));
  MultiRowTabBar& bar = *pages->tabBar();
  EXPECT_GE(bar.rowCount(), 3);
  // The layout gives the strip the height its rows need.
  EXPECT_EQ(bar.height(), bar.heightForWidth(bar.width()));
  ExpectTidyRows(bar);
  // Each tab is in view, so each can be clicked.
  for (int i = 0; i < bar.count(); ++i) EXPECT_EQ(bar.tabAt(bar.tabRect(i).center()), i);

  // Wide enough, one row; the page below moves up.
  const int narrowTop = pages->widget(0)->mapTo(pages.get(), QPoint()).y();
  pages->resize(3000, 300);
  QCoreApplication::processEvents();
  EXPECT_EQ(bar.rowCount(), 1);
  EXPECT_LT(pages->widget(0)->mapTo(pages.get(), QPoint()).y(), narrowTop);
  ExpectTidyRows(bar);
}

TEST(MultiRowPageControlTest, HiddenTabsTakeNoPlaceAndTheCurrentMovesOff) {
  auto pages = SeventeenPages();
  pages->resize(420, 300);
  pages->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(pages.get()));
  MultiRowTabBar& bar = *pages->tabBar();
  const int allRows = bar.rowCount();
  pages->setCurrentIndex(12);
  QSignalSpy changed(pages.get(), &MultiRowPageControl::currentChanged);

  for (int i = 11; i < 17; ++i) pages->setTabVisible(i, false);
  QCoreApplication::processEvents();
  EXPECT_LT(bar.rowCount(), allRows);
  for (int i = 11; i < 17; ++i) {
    EXPECT_FALSE(pages->isTabVisible(i));
    EXPECT_TRUE(bar.tabRect(i).isEmpty()) << i;
  }
  ExpectTidyRows(bar);
  // The current page was hidden: the last tab still shown comes to the
  // front, and the last announcement names it.
  EXPECT_EQ(pages->currentIndex(), 10);
  ASSERT_GE(changed.count(), 1);
  EXPECT_EQ(changed.last().at(0).toInt(), 10);
  EXPECT_TRUE(pages->widget(10)->isVisible());

  // Only one tab shown, as after showing a section: it is the current one.
  for (int i = 0; i < 17; ++i) pages->setTabVisible(i, i == 14);
  pages->setCurrentIndex(14);
  EXPECT_EQ(pages->currentIndex(), 14);
  EXPECT_EQ(bar.rowCount(), 1);
  EXPECT_EQ(bar.tabAt(bar.tabRect(14).center()), 14);
  EXPECT_EQ(bar.tabRect(14).topLeft(), QPoint(0, 0));
}

TEST(MultiRowPageControlTest, SettingTheCurrentPageAnnouncesItOnce) {
  auto pages = SeventeenPages();
  QSignalSpy changed(pages.get(), &MultiRowPageControl::currentChanged);
  EXPECT_EQ(pages->currentIndex(), 0);
  pages->setCurrentIndex(5);
  ASSERT_EQ(changed.count(), 1);
  EXPECT_EQ(changed.at(0).at(0).toInt(), 5);
  EXPECT_EQ(pages->currentWidget(), pages->widget(5));
  pages->setCurrentIndex(5);   // already in front
  pages->setCurrentIndex(17);  // no such page
  pages->setCurrentIndex(-1);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(pages->currentIndex(), 5);
}

TEST(MultiRowPageControlTest, ClickingATabOrAnArrowKeyBringsItsPageToTheFront) {
  auto pages = SeventeenPages();
  pages->resize(360, 300);
  pages->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(pages.get()));
  MultiRowTabBar* bar = pages->tabBar();
  ASSERT_GT(bar->tabRect(12).y(), bar->tabRect(0).y());  // a tab on a lower row
  QSignalSpy changed(pages.get(), &MultiRowPageControl::currentChanged);

  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(12).center());
  EXPECT_EQ(pages->currentIndex(), 12);
  EXPECT_TRUE(pages->widget(12)->isVisible());
  EXPECT_FALSE(pages->widget(0)->isVisible());
  EXPECT_EQ(changed.count(), 1);
  // The right button changes nothing.
  QTest::mouseClick(bar, Qt::RightButton, {}, bar->tabRect(3).center());
  EXPECT_EQ(pages->currentIndex(), 12);

  // The arrow keys step over hidden tabs.
  pages->setTabVisible(13, false);
  bar->setFocus();
  QTest::keyClick(bar, Qt::Key_Right);
  EXPECT_EQ(pages->currentIndex(), 14);
  QTest::keyClick(bar, Qt::Key_Left);
  EXPECT_EQ(pages->currentIndex(), 12);
  EXPECT_EQ(changed.count(), 3);
}

// The concrete pages' captions are Chinese: each tab draws its caption in a
// font that holds every character (on a machine without such a font they
// would come out as empty boxes, all alike, or as nothing).
TEST(MultiRowPageControlTest, ChineseCaptionsAreDrawnInAFontThatHoldsThem) {
  MultiRowPageControl pages;
  for (int i = 0; i < kSectionPageCount; ++i) pages.addTab(new QLabel, QString::fromUtf8(SectionPages()[i].tab));
  const MultiRowTabBar& bar = *pages.tabBar();
  EXPECT_EQ(bar.tabFont(0), bar.font());
  std::vector<QImage> glyphs;
  for (int i = 11; i < kSectionPageCount; ++i) {
    const QString caption = pages.tabText(i);
    SCOPED_TRACE(caption.toStdString());
    const QFont font = bar.tabFont(i);
    EXPECT_TRUE(FontCoversText(font, caption));
    // The first character drawn: ink, and unlike the other captions' first.
    QImage glyph(32, 32, QImage::Format_RGB32);
    glyph.fill(Qt::white);
    QPainter painter(&glyph);
    QFont large(font);
    large.setPixelSize(24);
    painter.setFont(large);
    painter.setPen(Qt::black);
    painter.drawText(glyph.rect(), Qt::AlignCenter, caption.left(1));
    painter.end();
    int ink = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) ink += qGray(glyph.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(ink, 20);
    for (const QImage& other : glyphs) EXPECT_NE(glyph, other);
    glyphs.push_back(glyph);
  }
}
