/*
 * Drives the joint and panel property dialogs as a user would: open one from the Define menu, fill
 * in fields, press its button, then read the stored set back from the factory singleton. Both
 * tests then load that set into the dialog again and reset the model, which must destroy the
 * dialog. The colour picker is a static function shared by these dialogs, so each test replaces it
 * with one that returns a fixed colour, and the fixture puts the old one back.
 */
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "dialogs/define/TDefineJEPForm.h"
#include "dialogs/define/TDefinePEPForm.h"
#include "properties/PanelElementProperties.h"
#include "properties/PanelElementPropertiesFactory.h"
#include "properties/JointElementProperties.h"
#include "properties/JointElementPropertiesFactory.h"
#include "ui/MenuItems.h"
#include "ui/dialogs/GeometryDialogFixture.h"

namespace {

class PropertySetFormsTest : public GeometryDialogFixture {
 protected:
  // Dialogs are top-level windows, so one left open by a failed assertion is closed here, before
  // the base fixture tears down.
  void TearDown() override {
    TBaseDefinitionForm::ColorPicker = savedPicker;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<TBaseDefinitionForm*>(w)) w->close();
    FreeClosed();
    GeometryDialogFixture::TearDown();
  }
  template <class T>
  T* OpenFromDefineMenu(const char* text) {
    // EXPECT is used because ASSERT cannot return from a non-void function; a failed lookup gives
    // null, which the caller must assert on.
    QAction* item = ItemAt(MenuOf(*form, "Define"), {text});
    EXPECT_TRUE(item && item->isEnabled()) << text;
    if (item) item->trigger();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<T*>(w); d && d->isVisible()) return d;
    return nullptr;
  }
  std::function<QColor(const QColor&)> savedPicker = TBaseDefinitionForm::ColorPicker;
};

TEST_F(PropertySetFormsTest, OpensFromDefineSwitchesGroupsAndAddsAColouredSet) {
  OpenModel({0, 10}, {0, 3}, {0, 10});
  auto* dialog = OpenFromDefineMenu<TDefineJEPForm>("Define Joint  Element Properties");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Define Joint Element Properties");
  EXPECT_TRUE(dialog->JOINT_GroupBox->isVisible());
  EXPECT_FALSE(dialog->SIX_DOF_JOINT_GroupBox->isVisible());
  EXPECT_TRUE(dialog->Node_K_GroupBox->isVisible());

  // The axis hides "Node K"; Element Type switches the groups.
  dialog->DOF_ComboBox->setCurrentIndex(3);
  // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the signal is
  // sent by hand.
  emit dialog->DOF_ComboBox->activated(3);
  EXPECT_FALSE(dialog->Node_K_GroupBox->isVisible());
  dialog->ElementType[1]->click();
  EXPECT_TRUE(dialog->SIX_DOF_JOINT_GroupBox->isVisible());
  EXPECT_FALSE(dialog->JOINT_GroupBox->isVisible());
  dialog->ElementType[0]->click();
  EXPECT_TRUE(dialog->JOINT_GroupBox->isVisible());

  // The colour comes back from the picker; a tag with a blank loses it.
  TBaseDefinitionForm::ColorPicker = [](const QColor&) { return QColor(200, 100, 0); };
  QTest::mouseClick(dialog->ColorPanel, Qt::LeftButton);
  QTest::keyClicks(dialog->Edit_Tag, "J 1");
  EXPECT_EQ(dialog->Edit_Tag->text(), "J1");
  QTest::mouseClick(dialog->BitBtn3, Qt::LeftButton);
  JointElementProperties* set = JointElementPropertiesFactory::Instance()->GetProperties("J1");
  ASSERT_NE(set, nullptr);
  // Index 3, chosen above, is stored as "RZ"; switching Element Type there and back has not
  // changed it.
  EXPECT_EQ(set->axis, "RZ");
  EXPECT_FLOAT_EQ(set->color[0], 200.0f / 255.0f);
  EXPECT_EQ(dialog->JEP_ComboBox->count(), 1);
  EXPECT_EQ(dialog->JEP_ComboBox->currentText(), "");

  // Picking the set under Add Copy shows its copy tag.
  dialog->FunctionRadioGroup[1]->click();
  // The mode is clicked first because it decides the tag shown: J1 becomes J1_1 here.
  emit dialog->JEP_ComboBox->textActivated(QStringLiteral("J1"));
  EXPECT_EQ(dialog->Edit_Tag->text(), "J1_1");
  EXPECT_FALSE(dialog->Node_K_GroupBox->isVisible());

  // A model reset closes the dialog.
  QPointer<TDefineJEPForm> guard(dialog);
  EXPECT_TRUE(form->CloseAllExecute());
  // The guard turns null only on destruction, so a dialog merely hidden would fail the check
  // below.
  FreeClosed();
  EXPECT_TRUE(guard.isNull());
}

TEST_F(PropertySetFormsTest, PanelDialogAddsASetFromItsFieldsAndClosesOnReset) {
  OpenModel({0, 10}, {0, 3}, {0, 10});
  auto* dialog = OpenFromDefineMenu<TDefinePEPForm>("Define Panel Element Properties");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Define Panel Element Properties");
  EXPECT_EQ(dialog->Thickness_Edit->text(), "0");
  TBaseDefinitionForm::ColorPicker = [](const QColor&) { return QColor(0, 128, 255); };
  QTest::mouseClick(dialog->ColorPanel, Qt::LeftButton);
  QTest::keyClicks(dialog->Edit_Tag, "W1");
  // Key clicks add to the text already there, so the initial "0" goes first.
  dialog->Thickness_Edit->clear();
  QTest::keyClicks(dialog->Thickness_Edit, "0.15");
  QTest::mouseClick(dialog->BitBtn3, Qt::LeftButton);
  PanelElementProperties* set = PanelElementPropertiesFactory::Instance()->GetProperties("W1");
  ASSERT_NE(set, nullptr);
  // Exact comparison: the field must be stored as the float nearest 0.15.
  EXPECT_EQ(set->thickness, 0.15f);
  EXPECT_FLOAT_EQ(set->color[2], 1.0f);

  // Under this third choice the set keeps its own tag, W1, with no copy suffix.
  dialog->FunctionRadioGroup[2]->click();
  emit dialog->PEP_ComboBox->textActivated(QStringLiteral("W1"));
  EXPECT_EQ(dialog->Edit_Tag->text(), "W1");
  EXPECT_EQ(dialog->Thickness_Edit->text(), "0.15");

  QPointer<TDefinePEPForm> guard(dialog);
  EXPECT_TRUE(form->CloseAllExecute());
  FreeClosed();
  EXPECT_TRUE(guard.isNull());
}

}  // namespace
