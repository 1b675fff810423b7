#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

// A strip of tabs that wraps into as many rows as its width needs, so that
// every tab stays in sight (a dialog with seventeen pages shows all of them
// without scroll arrows). Tabs run left to right and top to bottom in the
// order they were added; the rows keep their places when the current tab
// changes. A hidden tab takes no room. Each caption is drawn in a font that
// holds all of its characters, so captions in another script show even when
// the dialog's font lacks them.
class MultiRowTabBar : public QWidget {
  Q_OBJECT

 public:
  explicit MultiRowTabBar(QWidget* parent = nullptr);

  // Appends a tab; the first tab added becomes the current one.
  int addTab(const QString& text);
  int count() const { return static_cast<int>(tabs_.size()); }
  QString tabText(int index) const;

  // Hiding the current tab moves the current tab to the next visible one
  // (or the one before it when none follows); with no visible tab left the
  // current index stays.
  void setTabVisible(int index, bool visible);
  bool isTabVisible(int index) const;

  int currentIndex() const { return current_; }
  // Any valid index may be made current, a hidden one too; an index out of
  // range is ignored. currentChanged is emitted once per change.
  void setCurrentIndex(int index);

  // Where the tab sits at the present width; empty for a hidden tab.
  QRect tabRect(int index) const;
  // The tab under a point of the strip, or -1.
  int tabAt(const QPoint& pos) const;
  // The number of rows the visible tabs take at the present width.
  int rowCount() const;
  // The font the caption of a tab is drawn in.
  QFont tabFont(int index) const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void currentChanged(int index);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Tab {
    QString text;
    bool visible = true;
    QFont font;
    QSize size;
  };

  // Places the visible tabs into rows no wider than `width`; fills `rects`
  // (one per tab, empty for hidden ones) and returns the number of rows.
  int LayOut(int width, std::vector<QRect>* rects) const;
  int RowHeight() const;
  void MeasureTabs();
  void TabsChanged();
  int NextVisible(int from, int step) const;

  std::vector<Tab> tabs_;
  std::vector<QRect> rects_;
  int rows_ = 0;
  int current_ = -1;
};
