#pragma once

#include <QObject>

class QEvent;
class QScrollArea;

// The wheel over a scrolled page scrolls the page. A drop-down or a number
// box inside the page takes the wheel only while it has the keyboard focus
// (a click or Tab gives it that, the wheel does not); otherwise the wheel
// goes to the page, and the box keeps its value. One filter serves every
// box of one page and lives as long as its scroll area.
class ScrollPageWheel : public QObject {
 public:
  // Applies the rule to every combo box and spin box now inside `area`'s
  // page.
  static void Install(QScrollArea* area);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit ScrollPageWheel(QScrollArea* area);

  QScrollArea* area_;
};
