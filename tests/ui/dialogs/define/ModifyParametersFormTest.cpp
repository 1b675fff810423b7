#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "dialogs/define/TModifyParametersForm.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "ui/dialogs/GeometryDialogFixture.h"

namespace {

class ModifyParametersFormTest : public GeometryDialogFixture {
 protected:
  void TearDown() override {
    SectionFlyweightFactory::Instance()->DefaultFactors.assign(8, 1.0);
    GeometryDialogFixture::TearDown();
  }
};

TEST_F(ModifyParametersFormTest, EditsASectionsFactorsAndClosesOnOk) {
  OpenModel({0, 10}, {0, 3}, {0, 10});
  auto* section = new RectSectionFlyweight("R1", 9, 5);
  ASSERT_TRUE(SectionFlyweightFactory::Instance()->AddSection(section));
  auto* dialog = new TModifyParametersForm(nullptr);
  QPointer<TModifyParametersForm> guard(dialog);
  dialog->SetSection(section);
  dialog->ShowCentred();
  EXPECT_EQ(dialog->windowTitle(), "Analysis Property Modification Factors");
  EXPECT_TRUE(dialog->PropertiesGroup->isEnabled());
  EXPECT_EQ(dialog->Edit1_Iz->text(), "303.75");
  EXPECT_EQ(dialog->LabeledEdit_F_Iz->text(), "1.");

  // A bad factor keeps the dialog open and stores nothing.
  dialog->LabeledEdit_F_Iz->clear();
  QTest::keyClicks(dialog->LabeledEdit_F_Iz, "0.5");
  dialog->LabeledEdit_F_Iy->clear();
  QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(user.Notices(), std::vector<std::string>{"Input error!"});
  EXPECT_EQ(section->Factors[1], 1.0);

  // "Defaults" shows the section's stored factors again.
  QTest::mouseClick(dialog->BitBtn3, Qt::LeftButton);
  EXPECT_EQ(dialog->LabeledEdit_F_Iz->text(), "1.");
  EXPECT_EQ(dialog->LabeledEdit_F_Iy->text(), "1.");
  dialog->LabeledEdit_F_Iz->clear();
  QTest::keyClicks(dialog->LabeledEdit_F_Iz, "0.5");
  QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
  FreeClosed();
  EXPECT_TRUE(guard.isNull());
  EXPECT_EQ(section->Factors[1], 0.5);
  EXPECT_EQ(section->Properties[1], 303.75);
}

TEST_F(ModifyParametersFormTest, WithoutASectionShowsTheDefaultsAndClosesOnReset) {
  OpenModel({0, 10}, {0, 3}, {0, 10});
  SectionFlyweightFactory::Instance()->DefaultFactors.assign(8, 0.5);
  auto* dialog = new TModifyParametersForm(nullptr);
  QPointer<TModifyParametersForm> guard(dialog);
  dialog->ShowParameters();
  dialog->ShowCentred();
  EXPECT_FALSE(dialog->PropertiesGroup->isEnabled());
  EXPECT_EQ(dialog->Edit1_Area->text(), "");
  EXPECT_EQ(dialog->LabeledEdit_F_Avz->text(), "0.5");
  QTest::mouseClick(dialog->BitBtn3, Qt::LeftButton);
  EXPECT_EQ(dialog->LabeledEdit_F_Avz->text(), "1.");
  EXPECT_EQ(SectionFlyweightFactory::Instance()->DefaultFactors, std::vector<double>(8, 1.0));

  EXPECT_TRUE(form->CloseAllExecute());
  FreeClosed();
  EXPECT_TRUE(guard.isNull());
}

}  // namespace
