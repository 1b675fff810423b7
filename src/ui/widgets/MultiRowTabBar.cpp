#include "widgets/MultiRowTabBar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <algorithm>

#include "widgets/CaptionFont.h"

MultiRowTabBar::MultiRowTabBar(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::TabFocus);
  setAttribute(Qt::WA_Hover);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int MultiRowTabBar::addTab(const QString& text) {
  Tab tab;
  tab.text = text;
  tabs_.push_back(tab);
  MeasureTabs();
  TabsChanged();
  const int index = count() - 1;
  if (current_ < 0) setCurrentIndex(index);
  return index;
}

QString MultiRowTabBar::tabText(int index) const {
  return index >= 0 && index < count() ? tabs_[index].text : QString();
}

bool MultiRowTabBar::isTabVisible(int index) const { return index >= 0 && index < count() && tabs_[index].visible; }

void MultiRowTabBar::setTabVisible(int index, bool visible) {
  if (index < 0 || index >= count() || tabs_[index].visible == visible) return;
  tabs_[index].visible = visible;
  TabsChanged();
  if (!visible && index == current_) {
    int next = NextVisible(index, +1);
    if (next < 0) next = NextVisible(index, -1);
    if (next >= 0) setCurrentIndex(next);
  }
}

void MultiRowTabBar::setCurrentIndex(int index) {
  if (index < 0 || index >= count() || index == current_) return;
  current_ = index;
  update();
  emit currentChanged(index);
}

int MultiRowTabBar::NextVisible(int from, int step) const {
  for (int i = from + step; i >= 0 && i < count(); i += step)
    if (tabs_[i].visible) return i;
  return -1;
}

QRect MultiRowTabBar::tabRect(int index) const {
  return index >= 0 && index < static_cast<int>(rects_.size()) ? rects_[index] : QRect();
}

int MultiRowTabBar::tabAt(const QPoint& pos) const {
  for (int i = 0; i < static_cast<int>(rects_.size()); ++i)
    if (tabs_[i].visible && rects_[i].contains(pos)) return i;
  return -1;
}

int MultiRowTabBar::rowCount() const { return rows_; }

QFont MultiRowTabBar::tabFont(int index) const {
  return index >= 0 && index < count() ? tabs_[index].font : font();
}

// ---------------------------------------------------------------------------
// Measuring and placing

void MultiRowTabBar::MeasureTabs() {
  for (Tab& tab : tabs_) {
    tab.font = CaptionFont(font(), tab.text);
    QStyleOptionTab option;
    option.initFrom(this);
    option.shape = QTabBar::RoundedNorth;
    option.text = tab.text;
    option.fontMetrics = QFontMetrics(tab.font);
    const int hspace = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this);
    const int vspace = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this);
    const QSize contents(option.fontMetrics.horizontalAdvance(tab.text) + hspace,
                         option.fontMetrics.height() + vspace);
    tab.size = style()->sizeFromContents(QStyle::CT_TabBarTab, &option, contents, this);
  }
}

int MultiRowTabBar::RowHeight() const {
  int height = 0;
  for (const Tab& tab : tabs_) height = std::max(height, tab.size.height());
  return height;
}

int MultiRowTabBar::LayOut(int width, std::vector<QRect>* rects) const {
  rects->assign(tabs_.size(), QRect());
  const int rowHeight = RowHeight();
  int row = -1;
  int x = 0;
  for (int i = 0; i < count(); ++i) {
    if (!tabs_[i].visible) continue;
    const int w = tabs_[i].size.width();
    // A tab that does not fit on the row opens the next one; a row always
    // takes at least one tab, however narrow the strip.
    if (row < 0 || (x > 0 && x + w > width)) {
      ++row;
      x = 0;
    }
    (*rects)[i] = QRect(x, row * rowHeight, w, rowHeight);
    x += w;
  }
  return row + 1;
}

void MultiRowTabBar::TabsChanged() {
  rows_ = LayOut(width(), &rects_);
  updateGeometry();
  update();
}

int MultiRowTabBar::heightForWidth(int width) const {
  std::vector<QRect> rects;
  return std::max(1, LayOut(width, &rects)) * RowHeight();
}

QSize MultiRowTabBar::sizeHint() const {
  // As wide as all tabs in one row, but no wider than a usual dialog; the
  // layout gives the strip its width and the strip takes the rows it needs.
  int total = 0;
  for (const Tab& tab : tabs_)
    if (tab.visible) total += tab.size.width();
  const int width = std::min(total, 560);
  return {width, heightForWidth(width)};
}

QSize MultiRowTabBar::minimumSizeHint() const {
  int widest = 0;
  for (const Tab& tab : tabs_)
    if (tab.visible) widest = std::max(widest, tab.size.width());
  return {widest, RowHeight()};
}

void MultiRowTabBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int rows = rows_;
  rows_ = LayOut(width(), &rects_);
  // More or fewer rows change the height the strip asks of its layout.
  if (rows != rows_) updateGeometry();
}

void MultiRowTabBar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    MeasureTabs();
    TabsChanged();
  }
}

// ---------------------------------------------------------------------------
// Drawing and input

void MultiRowTabBar::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  // Row by row from the top; within a row the current tab comes last, so
  // its raised edges lie over its neighbours.
  std::vector<int> order;
  for (int row = 0; row < rows_; ++row) {
    int currentHere = -1;
    for (int i = 0; i < count(); ++i) {
      if (!tabs_[i].visible || rects_[i].y() != row * RowHeight()) continue;
      if (i == current_)
        currentHere = i;
      else
        order.push_back(i);
    }
    if (currentHere >= 0) order.push_back(currentHere);
  }
  for (const int i : order) {
    QStyleOptionTab option;
    option.initFrom(this);
    option.shape = QTabBar::RoundedNorth;
    option.rect = rects_[i];
    option.text = tabs_[i].text;
    option.fontMetrics = QFontMetrics(tabs_[i].font);
    option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    const bool first = NextVisible(i, -1) < 0 || rects_[NextVisible(i, -1)].y() != rects_[i].y();
    const bool last = NextVisible(i, +1) < 0 || rects_[NextVisible(i, +1)].y() != rects_[i].y();
    option.position = first && last ? QStyleOptionTab::OnlyOneTab
                      : first       ? QStyleOptionTab::Beginning
                      : last        ? QStyleOptionTab::End
                                    : QStyleOptionTab::Middle;
    if (i == current_) {
      option.state |= QStyle::State_Selected;
      if (hasFocus()) option.state |= QStyle::State_HasFocus;
    }
    if (underMouse() && rects_[i].contains(mapFromGlobal(QCursor::pos())) && i != current_)
      option.state |= QStyle::State_MouseOver;
    painter.setFont(tabs_[i].font);
    // Styles paint the current tab past its foot, to join the page below a
    // single row; here a row of tabs may lie below, so each tab keeps to
    // its own place.
    painter.setClipRect(rects_[i]);
    painter.drawControl(QStyle::CE_TabBarTab, option);
  }
}

bool MultiRowTabBar::event(QEvent* event) {
  // The tab under the pointer is lit; moving between tabs repaints.
  if (event->type() == QEvent::HoverMove || event->type() == QEvent::HoverLeave) update();
  return QWidget::event(event);
}

void MultiRowTabBar::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  const int index = tabAt(event->position().toPoint());
  if (index >= 0) setCurrentIndex(index);
}

void MultiRowTabBar::keyPressEvent(QKeyEvent* event) {
  int step = 0;
  if (event->key() == Qt::Key_Left) step = -1;
  if (event->key() == Qt::Key_Right) step = +1;
  if (step == 0) {
    event->ignore();
    return;
  }
  const int next = NextVisible(current_, step);
  if (next >= 0) setCurrentIndex(next);
}
