#pragma once

#include <QGuiApplication>
#include <QProcess>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <memory>

// While it lives, the free area of the screen is 1280 x 800 at its top
// left, as on a laptop, whatever size the X server's screen has: a panel
// window along the bottom (and the right) reserves the rest, as a desktop's
// task bar does, and the window manager leaves it out of the free area that
// Qt reports. Needs a window manager (openbox) and xprop.
class LaptopScreen {
 public:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 800;

  LaptopScreen() {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect whole = screen->geometry();
    const int bottom = whole.height() - kHeight;
    const int right = whole.width() - kWidth;
    if (bottom > 0 || right > 0) {
      panel_ = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
      panel_->setAttribute(Qt::WA_X11NetWmWindowTypeDock);
      panel_->setGeometry(bottom > 0 ? QRect(0, kHeight, whole.width(), bottom)
                                     : QRect(kWidth, 0, right, whole.height()));
      panel_->show();
      (void)QTest::qWaitForWindowExposed(panel_.get());
      const QString id = QString::number(panel_->winId());
      // left, right, top, bottom, then where each strip starts and ends.
      const QString strut = QStringLiteral("0,%1,0,%2,0,0,0,%3,0,0,0,%4")
                                .arg(std::max(right, 0))
                                .arg(std::max(bottom, 0))
                                .arg(whole.height() - 1)
                                .arg(whole.width() - 1);
      QProcess::execute(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("-f"),
                                                  QStringLiteral("_NET_WM_STRUT_PARTIAL"), QStringLiteral("32c"),
                                                  QStringLiteral("-set"), QStringLiteral("_NET_WM_STRUT_PARTIAL"),
                                                  strut});
    }
    ready_ = QTest::qWaitFor([screen] { return screen->availableGeometry() == QRect(0, 0, kWidth, kHeight); },
                             5000);
  }
  ~LaptopScreen() {
    if (!panel_) return;
    panel_.reset();
    QScreen* screen = QGuiApplication::primaryScreen();
    (void)QTest::qWaitFor([screen] { return screen->availableGeometry() == screen->geometry(); }, 5000);
  }
  LaptopScreen(const LaptopScreen&) = delete;
  LaptopScreen& operator=(const LaptopScreen&) = delete;

  // True once the free area is 1280 x 800.
  bool Ready() const { return ready_; }
  static QRect Area() { return QRect(0, 0, kWidth, kHeight); }

 private:
  std::unique_ptr<QWidget> panel_;
  bool ready_ = false;
};
