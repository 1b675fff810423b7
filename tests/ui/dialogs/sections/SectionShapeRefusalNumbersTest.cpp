// Define > Define Frame Sections on the running main window: a shape refused
// is refused by a sentence true as written. A dimension typed with seven
// digits is kept to six, as a saved file keeps it, and the sentence quotes
// the number kept beside the text typed; flanges typed to fill a height
// exactly are added. Checked with the window manager running.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include "dialogs/sections/TSectionDefineForm.h"
#include "properties/SectionFlyweightFactory.h"
#include "ui/MenuItems.h"
#include "ui/dialogs/AnsweredBoxes.h"
#include "widgets/MultiRowTabBar.h"

namespace {

namespace fs = std::filesystem;

class SectionShapeRefusalNumbersTest : public AnsweredBoxesFixture {
 protected:
  void SetUp() override {
    AnsweredBoxesFixture::SetUp();
    if (IsSkipped()) return;
    fs::copy_file(KELMIR_FILES_TEST_DATA "/rc_every_kind_saved.ipt", project);
    form->resize(1280, 800);
    OpenProject(project.string());
  }
  fs::path project = folder / "rc.ipt";
};

TEST_F(SectionShapeRefusalNumbersTest, ARefusalQuotesTheNumbersItComparedAndAnExactFitIsAdded) {
  struct Case {
    int page;
    std::vector<const char*> typed;
    const char* why;  // null: added
  };
  const Case cases[] = {
      {5,
       {"0.3333334", "0.1666667"},
       "The Wall Thickness (tw) \"0.1666667\" (kept as 0.166667) is more than half the Outside Diameter (t3) "
       "\"0.3333334\" (kept as 0.333333)."},
      {3, {"0.3", "0.2", "0.1", "0.01", "0.2", "0.2"}, nullptr},
  };
  SectionFlyweightFactory* sections = SectionFlyweightFactory::Instance();
  int added = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed[0]);
    QAction* item = ItemAt(MenuOf(*form, "Define"), {"Define Frame Sections"});
    ASSERT_NE(item, nullptr);
    item->trigger();
    auto* dialog = Shown<TSectionDefineForm>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitUntilActive(dialog));
    QTest::mouseClick(dialog->RadioGroup1[0], Qt::LeftButton);
    MultiRowTabBar* tabs = dialog->PageControl1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(c.page).center());
    ASSERT_EQ(dialog->PageControl1->currentIndex(), c.page);
    const std::string tag = "X" + std::to_string(++added);
    TypeInto(dialog->TagEdits[c.page], QString::fromStdString(tag));
    for (std::size_t i = 0; i < c.typed.size(); ++i)
      TypeInto(dialog->FieldEdits[c.page][static_cast<int>(i)], QString::fromLatin1(c.typed[i]));

    const auto seen = Answer([&] { QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton); });
    if (c.why) {
      ExpectBoxes(seen,
                  {QStringLiteral("Add New Section "),
                   QStringLiteral("Please define a section completely! ") + QString::fromLatin1(c.why)},
                  dialog);
      ASSERT_EQ(seen.size(), 2u);
      // The whole sentence, to its last word.
      EXPECT_EQ(seen[1].text.toStdString(), std::string("Please define a section completely! ") + c.why);
      EXPECT_EQ(sections->GetSection(tag), nullptr);
    } else {
      ExpectBoxes(seen, {QStringLiteral("Add New Section ")}, dialog);
      EXPECT_NE(sections->GetSection(tag), nullptr);
    }
    CloseDefinitionForms();
  }
}

}  // namespace
