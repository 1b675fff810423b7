#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QTest>
#include <QString>
#include <QWidget>
#include <memory>

#include "app/QtUserPort.h"
#include "app/TMainForm.h"

// A main window shown as the user meets it: the program's own message boxes
// answer the user, at the size of a laptop's screen.

// Lets the program's own boxes tell and ask the user from now on, through
// `port`, made for `form`, and shows `form` at 1280 × 800; true once the
// window is active.
inline bool ShowWithProgramBoxes(TMainForm& form, std::unique_ptr<QtUserPort>& port) {
  port = std::make_unique<QtUserPort>(&form);
  UserPort::Install(port.get());
  form.resize(1280, 800);
  form.show();
  return QTest::qWaitForWindowActive(&form);
}

// Closes every window of the program still shown besides `main` (with
// `dialogsOnly`, every dialog), as a test that failed halfway leaves them,
// and lets the closed windows free themselves.
inline void CloseWindowsBeside(const QWidget* main, bool dialogsOnly = false) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != main && w->isVisible() && (!dialogsOnly || qobject_cast<QDialog*>(w))) w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The plane `name` chosen in the plane selector of `form`, as the user
// picks it.
inline void ChoosePlane(TMainForm& form, const char* name) {
  QComboBox* planes = form.ShowPlaneComboBox;
  const int index = planes->findText(QString::fromLatin1(name));
  ASSERT_GE(index, 0) << name;
  planes->setCurrentIndex(index);
  emit planes->activated(index);
}
