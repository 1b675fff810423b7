#pragma once

#include <QWidget>

class MultiRowTabBar;
class QStackedWidget;

// Pages behind a strip of tabs that wraps into rows: one tab per page, the
// page of the current tab in view. Hidden tabs keep their pages (a page can
// still be made current by code); currentChanged is emitted once whenever
// another page comes to the front, by a click, a key or code.
class MultiRowPageControl : public QWidget {
  Q_OBJECT

 public:
  explicit MultiRowPageControl(QWidget* parent = nullptr);

  // Adds `page` with a tab captioned `text`; returns its index.
  int addTab(QWidget* page, const QString& text);
  int count() const;
  QWidget* widget(int index) const;
  int indexOf(QWidget* page) const;
  QString tabText(int index) const;

  void setTabVisible(int index, bool visible);
  bool isTabVisible(int index) const;

  int currentIndex() const;
  QWidget* currentWidget() const;
  void setCurrentIndex(int index);

  MultiRowTabBar* tabBar() const { return tabs_; }

 signals:
  void currentChanged(int index);

 private:
  MultiRowTabBar* tabs_;
  QStackedWidget* pages_;
};
