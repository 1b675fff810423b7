#include "widgets/ScrollPageWheel.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>
#include <QWidget>

ScrollPageWheel::ScrollPageWheel(QScrollArea* area) : QObject(area), area_(area) {}

void ScrollPageWheel::Install(QScrollArea* area) {
  QWidget* page = area->widget();
  if (!page) return;
  auto* filter = new ScrollPageWheel(area);
  QList<QWidget*> boxes;
  for (QComboBox* box : page->findChildren<QComboBox*>()) boxes.append(box);
  for (QAbstractSpinBox* box : page->findChildren<QAbstractSpinBox*>()) boxes.append(box);
  for (QWidget* box : boxes) {
    // A box is given the focus by a click or by Tab, never by the wheel.
    box->setFocusPolicy(Qt::StrongFocus);
    box->installEventFilter(filter);
  }
}

bool ScrollPageWheel::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Wheel) return QObject::eventFilter(watched, event);
  auto* box = qobject_cast<QWidget*>(watched);
  if (!box || box->hasFocus()) return false;
  // The page's viewport passes the wheel to its scroll bar, as it does for
  // a wheel over the page itself.
  QCoreApplication::sendEvent(area_->viewport(), event);
  return true;
}
