/*
 * Opens two definition dialogs from the Define menu, fills them with clicks and keys, and checks
 * that OK stores a damper property set or an interaction surface under the typed name. Each test
 * then chooses the stored entry again and expects its values back in the widgets. The dialogs are
 * found among the application's top-level widgets, and at the end CloseAllExecute on the main form
 * must close them.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "dialogs/define/TDEFINE_VELOCITY_DEP_ELEMENT_FORM.h"
#include "dialogs/define/TDefineInteractionSurfaceForm.h"
#include "properties/InteractionSurfaceDB.h"
#include "properties/SteelInteractionSurface.h"
#include "properties/VelocityDepProperties.h"
#include "properties/VelocityDepPropertiesFactory.h"
#include "ui/MenuItems.h"
#include "ui/dialogs/GeometryDialogFixture.h"

namespace {

class DamperAndSurfaceFormsTest : public GeometryDialogFixture {
 protected:
  // ColorPicker is static and so shared by all tests in the process; it is put back even when a
  // test fails halfway. Dialogs still open are closed and freed before the base fixture goes down.
  void TearDown() override {
    TBaseDefinitionForm::ColorPicker = savedPicker;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<TBaseDefinitionForm*>(w)) w->close();
    FreeClosed();
    GeometryDialogFixture::TearDown();
  }
  // Triggers the menu item and returns the visible top-level window of type T, or null if there is
  // none. Visibility is tested because a closed dialog can stay in the list until it is deleted.
  // EXPECT is used since ASSERT cannot stand in a function that returns a value.
  template <class T>
  T* OpenFromDefineMenu(const char* text) {
    QAction* item = ItemAt(MenuOf(*form, "Define"), {text});
    EXPECT_TRUE(item && item->isEnabled()) << text;
    if (item) item->trigger();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<T*>(w); d && d->isVisible()) return d;
    return nullptr;
  }
  static void Type(QLineEdit* edit, const char* text) {
    edit->clear();
    QTest::keyClicks(edit, text);
  }
  // Initialised when the fixture is constructed, before a test body can replace the picker.
  std::function<QColor(const QColor&)> savedPicker = TBaseDefinitionForm::ColorPicker;
};

TEST_F(DamperAndSurfaceFormsTest, DamperDialogSwitchesTabsAndPicturesAndAddsASet) {
  OpenModel({0, 10}, {0, 3}, {0, 10});
  auto* dialog = OpenFromDefineMenu<TDEFINE_VELOCITY_DEP_ELEMENT_FORM>("Define Velocity-dependent Element Properties");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Define Velocity-dependent element properties");
  EXPECT_FALSE(dialog->VDP_ComboBox->isEnabled());
  EXPECT_EQ(dialog->SectionComboBox->currentText(), "Define Section");
  // The pages in view are those the radios choose.
  EXPECT_EQ(dialog->Spring_PageControl->currentIndex(), 0);
  EXPECT_FALSE(dialog->Spring_PageControl->isTabVisible(1));
  EXPECT_EQ(dialog->Damping_PageControl->currentIndex(), 0);
  EXPECT_FALSE(dialog->Damping_PageControl->isTabVisible(1));
  EXPECT_FALSE(dialog->K_DamperModelImage->isVisible());
  EXPECT_FALSE(dialog->M_DamperModelImage->isVisible());

  // The radios hide the other tab; the model box switches the pictures.
  dialog->Spring_RadioGroup[1]->click();
  EXPECT_FALSE(dialog->Spring_PageControl->isTabVisible(0));
  EXPECT_TRUE(dialog->Spring_PageControl->isTabVisible(1));
  dialog->Damping_RadioGroup[0]->click();
  EXPECT_EQ(dialog->Damping_PageControl->currentIndex(), 0);
  EXPECT_FALSE(dialog->Damping_PageControl->isTabVisible(1));
  // setCurrentIndex does not emit activated, the signal of a user's choice, so it is emitted by
  // hand.
  dialog->ModelTypeComboBox->setCurrentIndex(1);
  emit dialog->ModelTypeComboBox->activated(1);
  EXPECT_TRUE(dialog->M_DamperModelImage->isVisible());
  EXPECT_FALSE(dialog->K_DamperModelImage->isVisible());
  EXPECT_EQ(dialog->M_DamperModelImage->geometry(), QRect(272, 10, 147, 183));

  // Stands in for the colour dialog, which would wait for a user. It checks the colour the panel
  // starts from and answers red, whose 255 is stored as 1.0 in color[0] below.
  TBaseDefinitionForm::ColorPicker = [](const QColor& start) {
    EXPECT_EQ(start, QColor(127, 255, 127));
    return QColor(255, 0, 0);
  };
  QTest::mouseClick(dialog->ColorPanel, Qt::LeftButton);
  // The space is typed but does not arrive in the field, so the set is stored as "D1".
  QTest::keyClicks(dialog->Edit_Tag, "D 1");
  EXPECT_EQ(dialog->Edit_Tag->text(), "D1");
  // The spring radio stands on its second choice, so a stiffness is typed and no section is
  // chosen.
  Type(dialog->Fields[VelocityDepDefinition::kStiffness], "500");
  Type(dialog->Fields[VelocityDepDefinition::kC], "20");
  Type(dialog->Fields[VelocityDepDefinition::kEta], "0.5");
  QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
  VelocityDepProperties* set = VelocityDepPropertiesFactory::Instance()->GetProperties("D1");
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->model, "MAXWELL_MODEL");
  EXPECT_EQ(set->stiffness, 500.0f);
  EXPECT_EQ(set->color[0], 1.0f);
  EXPECT_EQ(dialog->Edit_Tag->text(), "");
  EXPECT_EQ(dialog->VDP_ComboBox->count(), 1);

  // Choosing the set under Edit/Show shows its pages and picture.
  dialog->FunctionRadioGroup[2]->click();
  EXPECT_TRUE(dialog->VDP_ComboBox->isEnabled());
  // Moves the model box away from the stored choice first, so that its return to index 1 can only
  // come from loading D1.
  dialog->ModelTypeComboBox->setCurrentIndex(0);
  emit dialog->ModelTypeComboBox->activated(0);
  emit dialog->VDP_ComboBox->textActivated(QStringLiteral("D1"));
  EXPECT_EQ(dialog->Edit_Tag->text(), "D1");
  EXPECT_EQ(dialog->ModelTypeComboBox->currentIndex(), 1);
  EXPECT_TRUE(dialog->M_DamperModelImage->isVisible());
  EXPECT_EQ(dialog->Fields[VelocityDepDefinition::kStiffness]->text(), "500.");

  // The QPointer turns null when the dialog is deleted, which shows that it was freed and not just
  // hidden.
  QPointer<TDEFINE_VELOCITY_DEP_ELEMENT_FORM> guard(dialog);
  EXPECT_TRUE(form->CloseAllExecute());
  FreeClosed();
  EXPECT_TRUE(guard.isNull());
}

TEST_F(DamperAndSurfaceFormsTest, SurfaceDialogAddsFromTheTableAndRelabelsRows) {
  OpenModel({0, 10}, {0, 3}, {0, 10});
  auto* dialog = OpenFromDefineMenu<TDefineInteractionSurfaceForm>("Define Interaction Surfaces");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Define Interaction Surface");
  QTableWidget* table = dialog->ValueListEditor1;
  EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "Parament");
  EXPECT_EQ(table->horizontalHeaderItem(1)->text(), "Value");
  EXPECT_EQ(table->item(5, 0)->text(), "pME");
  EXPECT_FALSE(table->item(5, 0)->flags() & Qt::ItemIsEditable);

  // In row order: the name, then ten numbers. Row 0 is the name, so the number in row r becomes
  // coefficient r - 1: the 0.15 in row 2 is read back as coefficients[1].
  const char* values[] = {"SCOL", "1", "0.15", "-1", "0.15", "1", "0.4", "-1", "0.4", "2", "2"};
  for (int row = 0; row < 11; ++row) table->item(row, 1)->setText(QString::fromLatin1(values[row]));
  // Changing the type renames row 5 from pME to pMC but keeps the "1" typed there. The type is
  // then set back, because the surface is expected to be a SteelInteractionSurface.
  dialog->ISTypeRadioGroup[1]->click();
  EXPECT_EQ(table->item(5, 0)->text(), "pMC");
  EXPECT_EQ(table->item(5, 1)->text(), "1");
  dialog->ISTypeRadioGroup[0]->click();
  QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
  auto* surface = InteractionSurfaceDB::Instance()->GetSurface("SCOL");
  ASSERT_NE(dynamic_cast<SteelInteractionSurface*>(surface), nullptr);
  EXPECT_EQ(surface->coefficients[1], 0.15);
  // Adding the surface empties the table and puts the name in the list, so the values seen further
  // down must come from the stored surface.
  EXPECT_EQ(table->item(0, 1)->text(), "");
  EXPECT_EQ(dialog->ComboBox1->count(), 1);
  EXPECT_EQ(dialog->ComboBox1->currentText(), "SCOL");

  // Typing the name in the List shows the surface.
  dialog->RadioGroup1[1]->click();
  // The name is typed key by key with no Return or list choice after it, so the table has to fill
  // from the edited text alone.
  dialog->ComboBox1->lineEdit()->clear();
  QTest::keyClicks(dialog->ComboBox1->lineEdit(), "SCOL");
  EXPECT_EQ(table->item(2, 1)->text(), "0.15");

  QPointer<TDefineInteractionSurfaceForm> guard(dialog);
  EXPECT_TRUE(form->CloseAllExecute());
  FreeClosed();
  EXPECT_TRUE(guard.isNull());
}

}  // namespace
