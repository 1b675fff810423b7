// "Define Velocity-dependent Element Properties" opens with the pages that
// its "defined by" radios choose, the pages OK reads: a user who fills
// every field in view and presses OK adds the set, with no second box.
// Checked with the window manager running; the user's clicks and keys go
// where the user puts them.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <string>

#include "dialogs/define/TDEFINE_VELOCITY_DEP_ELEMENT_FORM.h"
#include "properties/SectionFlyweightFactory.h"
#include "properties/VelocityDepProperties.h"
#include "properties/VelocityDepPropertiesFactory.h"
#include "ui/MenuItems.h"
#include "ui/dialogs/AnsweredBoxes.h"

namespace {

namespace fs = std::filesystem;

class DamperPagesAtOpeningTest : public AnsweredBoxesFixture {};

TEST_F(DamperPagesAtOpeningTest, EveryFieldInViewFilledAndOkAddsTheSet) {
  fs::copy_file(KELMIR_FILES_TEST_DATA "/rc_every_kind_saved.ipt", folder / "rc.ipt");
  OpenProject((folder / "rc.ipt").string());
  QAction* item = ItemAt(MenuOf(*form, "Define"), {"Define Velocity-dependent Element Properties"});
  ASSERT_NE(item, nullptr);
  item->trigger();
  auto* dialog = Shown<TDEFINE_VELOCITY_DEP_ELEMENT_FORM>();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(WaitUntilActive(dialog));

  // The radios read "Section" and "Damper", and so do the pages in view.
  ASSERT_TRUE(dialog->Spring_RadioGroup[0]->isChecked());
  ASSERT_TRUE(dialog->Damping_RadioGroup[0]->isChecked());
  EXPECT_EQ(dialog->Spring_PageControl->tabText(dialog->Spring_PageControl->currentIndex()).toStdString(), "Section");
  EXPECT_EQ(dialog->Damping_PageControl->tabText(dialog->Damping_PageControl->currentIndex()).toStdString(),
            "Damper");
  EXPECT_FALSE(dialog->Spring_PageControl->isTabVisible(1));
  EXPECT_FALSE(dialog->Damping_PageControl->isTabVisible(1));

  // The user fills what is in view: the tag, the section box (its list
  // offers the sections of the model) and every number field.
  TypeInto(dialog->Edit_Tag, QStringLiteral("DMP1"));
  int filled = 0;
  if (dialog->SectionComboBox->isVisible()) {
    TypeInto(dialog->SectionComboBox, QStringLiteral("C1"));
    ++filled;
  }
  for (QLineEdit* field : dialog->Fields) {
    if (!field->isVisible()) continue;
    TypeInto(field, QStringLiteral("12.5"));
    ++filled;
  }
  EXPECT_EQ(filled, 3);  // the section, C and the exponent

  ExpectBoxes(Answer([&] { QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton); }),
              {QStringLiteral("Add New Damper Properties")}, dialog);
  VelocityDepProperties* set = VelocityDepPropertiesFactory::Instance()->GetProperties("DMP1");
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->springDefinition, "DEFINED_By_SECTION");
  EXPECT_EQ(set->damperDefinition, "DEFINED_By_DAMPER");
  EXPECT_EQ(set->GetSection(), SectionFlyweightFactory::Instance()->GetSection("C1"));
  EXPECT_EQ(set->coefficient, 12.5f);
  EXPECT_EQ(set->exponent, 12.5f);
}

}  // namespace
