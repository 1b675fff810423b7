#include <QAction>
#include <QComboBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include "app/TMainForm.h"

namespace {

// The tool tips of a bar's shown buttons, in order; a shown widget that is
// no button (the plane selector) reads "<combo>".
QStringList ShownTips(QToolBar& bar) {
  QStringList tips;
  for (QAction* a : bar.actions()) {
    if (!a->isVisible() || a->isSeparator()) continue;
    auto* button = qobject_cast<QToolButton*>(bar.widgetForAction(a));
    tips << (button ? button->toolTip() : QStringLiteral("<combo>"));
  }
  return tips;
}

}  // namespace

TEST(MainFormToolBarsTest, EveryButtonOfBothBarsIsInSightAt1280By800) {
  TMainForm form;
  form.resize(1280, 800);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  auto* bar1 = form.findChild<QToolBar*>(QStringLiteral("ToolBar1"));
  auto* bar2 = form.findChild<QToolBar*>(QStringLiteral("ToolBar2"));
  ASSERT_TRUE(bar1 && bar2);
  // The second bar has a row of its own, under the first.
  EXPECT_TRUE(form.toolBarBreak(bar2));
  EXPECT_GE(bar2->geometry().top(), bar1->geometry().bottom());

  for (QToolBar* bar : {bar1, bar2}) {
    SCOPED_TRACE(bar->objectName().toStdString());
    // No overflow: the extension button stays hidden and every shown action
    // has its widget visible inside the bar.
    if (auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
      EXPECT_FALSE(more->isVisible());
    for (QAction* a : bar->actions()) {
      if (!a->isVisible() || a->isSeparator()) continue;
      QWidget* w = bar->widgetForAction(a);
      ASSERT_NE(w, nullptr) << a->text().toStdString();
      EXPECT_TRUE(w->isVisible()) << a->text().toStdString();
      EXPECT_TRUE(bar->rect().contains(w->geometry())) << a->text().toStdString();
      // Buttons show a picture at 24 pixels; their texts are hints.
      if (auto* button = qobject_cast<QToolButton*>(w)) {
        EXPECT_FALSE(button->icon().isNull()) << a->text().toStdString();
        EXPECT_EQ(button->iconSize(), QSize(24, 24)) << a->text().toStdString();
        EXPECT_FALSE(button->toolTip().isEmpty()) << a->text().toStdString();
      }
    }
  }

  EXPECT_EQ(ShownTips(*bar1),
            QStringList({"Open File", "New Model", "Save", "Save as *ipt", "Show *ipt", "Print", "Snap Scene",
                         "Define Material", "Define Section", "Define Static Load Case", "Set Building View Options",
                         "Define Analysis Method", "RUN VORTAN", "Show Mode Shape", "Show Deformed Shape",
                         "Show Plastic Hinges", "Display Energy Distribution", "Plot Function", "Show Structure",
                         "Show Loads", "Show Groups"}));
  EXPECT_EQ(ShownTips(*bar2),
            QStringList({"Add Node", "Add BeamColumn", "Add Truss", "Add Damper", "Add Panel", "AREA", "+Joint",
                         "Point to Selection", "Rubber Band to select", "Search and Select", "Deselect", "Delete",
                         "<combo>", "Restore full size", "Translate", "Rotate", "Zoom In", "Zoom Out"}));
  // Only the AREA button shows its caption beside its picture.
  EXPECT_EQ(form.AddAREASpeedButton->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
  EXPECT_EQ(form.AddNodeSpeedButton->toolButtonStyle(), Qt::ToolButtonIconOnly);
}
