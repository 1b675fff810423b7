/*
 * Follows one joint property set through its dialog: opened from the Define menu, switched between
 * element types, given a colour and tag, added to the factory, then picked again as the source of
 * a copy. The steps build on each other, since the axis chosen early is checked in the stored set
 * and again when that set is reloaded. The fixture restores the shared static colour picker and
 * closes leftover dialogs.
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
#include "properties/JointElementProperties.h"
#include "properties/JointElementPropertiesFactory.h"
#include "ui/MenuItems.h"
#include "ui/dialogs/GeometryDialogFixture.h"

namespace {

class TDefineJEPFormTest : public GeometryDialogFixture {
 protected:
  void TearDown() override {
    TBaseDefinitionForm::ColorPicker = savedPicker;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<TBaseDefinitionForm*>(w)) w->close();
    FreeClosed();
    GeometryDialogFixture::TearDown();
  }
  // Initialised when the fixture is constructed, so it holds the picker from before the test body
  // replaces it.
  std::function<QColor(const QColor&)> savedPicker = TBaseDefinitionForm::ColorPicker;
};

TEST_F(TDefineJEPFormTest, OpensFromDefineSwitchesGroupsAndAddsAColouredSet) {
  OpenModel({0, 10}, {0, 3}, {0, 10});
  QAction* item = ItemAt(MenuOf(*form, "Define"), {"Define Joint  Element Properties"});
  // These assertions end the test before a null or disabled item is triggered.
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->isEnabled());
  item->trigger();
  TDefineJEPForm* dialog = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = qobject_cast<TDefineJEPForm*>(w); d && d->isVisible()) dialog = d;
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Define Joint Element Properties");
  EXPECT_TRUE(dialog->JOINT_GroupBox->isVisible());
  EXPECT_FALSE(dialog->SIX_DOF_JOINT_GroupBox->isVisible());
  EXPECT_TRUE(dialog->Node_K_GroupBox->isVisible());

  // The axis hides "Node K"; Element Type switches the groups.
  dialog->DOF_ComboBox->setCurrentIndex(3);
  emit dialog->DOF_ComboBox->activated(3);
  EXPECT_FALSE(dialog->Node_K_GroupBox->isVisible());
  dialog->ElementType[1]->click();
  EXPECT_TRUE(dialog->SIX_DOF_JOINT_GroupBox->isVisible());
  EXPECT_FALSE(dialog->JOINT_GroupBox->isVisible());
  dialog->ElementType[0]->click();
  EXPECT_TRUE(dialog->JOINT_GroupBox->isVisible());

  // The colour comes back from the picker; a tag with a blank loses it.
  TBaseDefinitionForm::ColorPicker = [](const QColor&) { return QColor(200, 100, 0); };
  // The click asks the picker for a colour, so the replacement must already be in place.
  QTest::mouseClick(dialog->ColorPanel, Qt::LeftButton);
  QTest::keyClicks(dialog->Edit_Tag, "J 1");
  EXPECT_EQ(dialog->Edit_Tag->text(), "J1");
  QTest::mouseClick(dialog->BitBtn3, Qt::LeftButton);
  JointElementProperties* set = JointElementPropertiesFactory::Instance()->GetProperties("J1");
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->axis, "RZ");
  // Channels are stored as fractions of 255: red 200 becomes about 0.784.
  EXPECT_FLOAT_EQ(set->color[0], 200.0f / 255.0f);
  EXPECT_EQ(dialog->JEP_ComboBox->count(), 1);
  EXPECT_EQ(dialog->JEP_ComboBox->currentText(), "");

  // Picking the set under Add Copy shows its copy tag.
  dialog->FunctionRadioGroup[1]->click();
  emit dialog->JEP_ComboBox->textActivated(QStringLiteral("J1"));
  EXPECT_EQ(dialog->Edit_Tag->text(), "J1_1");
  // J1 was stored with axis RZ, so reloading it must leave Node K hidden.
  EXPECT_FALSE(dialog->Node_K_GroupBox->isVisible());

  // A model reset closes the dialog.
  QPointer<TDefineJEPForm> guard(dialog);
  EXPECT_TRUE(form->CloseAllExecute());
  // Runs before the guard is read, so that the closed dialog is really gone by then.
  FreeClosed();
  EXPECT_TRUE(guard.isNull());
}

}  // namespace
