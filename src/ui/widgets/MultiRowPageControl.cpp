/*
 * Pairs a tab strip with a page stack by index: addTab appends to both, so tab 2 belongs to page
 * 2. The strip decides the current index, and its signal drives the stack.
 */
#include "widgets/MultiRowPageControl.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "widgets/MultiRowTabBar.h"

MultiRowPageControl::MultiRowPageControl(QWidget* parent)
    : QWidget(parent), tabs_(new MultiRowTabBar(this)), pages_(new QStackedWidget(this)) {
  pages_->setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(tabs_);
  layout->addWidget(pages_, 1);
  // The stack turns before the signal goes on, so a slot calling currentWidget() gets the new
  // page.
  connect(tabs_, &MultiRowTabBar::currentChanged, this, [this](int index) {
    pages_->setCurrentIndex(index);
    emit currentChanged(index);
  });
}

int MultiRowPageControl::addTab(QWidget* page, const QString& text) {
  // The page goes in first: the first tab makes itself current and emits at once, and listeners
  // must find page 0.
  pages_->addWidget(page);
  return tabs_->addTab(text);
}

int MultiRowPageControl::count() const { return pages_->count(); }

QWidget* MultiRowPageControl::widget(int index) const { return pages_->widget(index); }

int MultiRowPageControl::indexOf(QWidget* page) const { return pages_->indexOf(page); }

QString MultiRowPageControl::tabText(int index) const { return tabs_->tabText(index); }

void MultiRowPageControl::setTabVisible(int index, bool visible) { tabs_->setTabVisible(index, visible); }

bool MultiRowPageControl::isTabVisible(int index) const { return tabs_->isTabVisible(index); }

int MultiRowPageControl::currentIndex() const { return tabs_->currentIndex(); }

QWidget* MultiRowPageControl::currentWidget() const { return pages_->currentWidget(); }

// The strip ignores an out-of-range or already current index, so nothing is emitted then.
void MultiRowPageControl::setCurrentIndex(int index) { tabs_->setCurrentIndex(index); }
