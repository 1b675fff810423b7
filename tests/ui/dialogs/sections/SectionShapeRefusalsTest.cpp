// Define > Define Frame Sections on the running main window refuses, on
// every page, numbers that give the solver no section: the box after the
// question says "Please define a section completely!" and names the field,
// stands above the dialog, nothing is added, and F12 then writes the
// project's bytes unchanged. A copy added through "Add Copy of Section"
// shows in the dialog's List at once. Checked with the window manager
// running; keys go to the widget that has the focus.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "dialogs/sections/TSectionDefineForm.h"
#include "properties/SectionFlyweightFactory.h"
#include "support/TestFiles.h"
#include "ui/MenuItems.h"
#include "ui/dialogs/AnsweredBoxes.h"
#include "ui/dialogs/sections/SectionListChoice.h"
#include "widgets/MultiRowTabBar.h"

namespace {

namespace fs = std::filesystem;
using namespace ConcretePage;

// A project with a section of every concrete kind: the rectangles C1 and
// C1_1, the circle D1, the single wing W1, the two wings T1, the shear wall
// S1 and the brick wall B1; saved by the program, so a save writes it again
// byte for byte.
const char* const kProject = KELMIR_FILES_TEST_DATA "/rc_every_kind_saved.ipt";

class SectionShapeRefusalsTest : public AnsweredBoxesFixture {
 protected:
  void SetUp() override {
    AnsweredBoxesFixture::SetUp();
    if (IsSkipped()) return;
    fs::copy_file(kProject, project);
    form->resize(1280, 800);
    OpenProject(project.string());
  }

  // Define > Define Frame Sections, ready for the user.
  TSectionDefineForm* OpenSections() {
    QAction* item = ItemAt(MenuOf(*form, "Define"), {"Define Frame Sections"});
    EXPECT_NE(item, nullptr);
    if (!item) return nullptr;
    item->trigger();
    auto* dialog = Shown<TSectionDefineForm>();
    EXPECT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog && WaitUntilActive(dialog));
    return dialog;
  }
  static void ClickTab(TSectionDefineForm* dialog, int page) {
    MultiRowTabBar* tabs = dialog->PageControl1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
    ASSERT_EQ(dialog->PageControl1->currentIndex(), page);
  }
  static ino_t InodeOf(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
  }
  static QStringList ListItems(QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items;
  }

  fs::path project = folder / "rc.ipt";
  SectionFlyweightFactory* sections = SectionFlyweightFactory::Instance();
};

TEST_F(SectionShapeRefusalsTest, EveryPageRefusesAShapeThatIsNoneByTheFieldsNameAndAddsNothing) {
  struct Typed {
    int field;
    const char* text;
  };
  struct Case {
    int page;
    const char* source;  // the section a concrete page copies
    std::vector<Typed> typed;
    const char* why;
  };
  const Case cases[] = {
      {0,
       nullptr,
       {{0, "0"}, {1, "1"}, {2, "1"}, {3, "1"}, {4, "1"}, {5, "1"}, {6, "1"}, {7, "1"}},
       "The Area \"0\" is not above 0."},
      {1,
       nullptr,
       {{0, "10"}, {1, "-5"}, {2, "1"}, {3, "1"}, {4, "1"}, {5, "1"}, {6, "1"}, {7, "1"}},
       "The Iz \"-5\" is not above 0."},
      {2,
       nullptr,
       {{0, "10"}, {1, "1"}, {2, "1"}, {3, "1e39"}, {4, "1"}, {5, "1"}, {6, "1"}, {7, "1"}},
       "The J \"1e39\" is too large"},
      {3,
       nullptr,
       {{0, "10"}, {1, "6"}, {2, "6"}, {3, "0.5"}, {4, "6"}, {5, "5"}},
       "The Top Flange Thickness (tf) \"6\" and the Bottom Flange Thickness (tfb) \"5\" together are more than"},
      {4,
       nullptr,
       {{0, "10"}, {1, "6"}, {2, "1"}, {3, "3.5"}},
       "The Web Thickness (tw) \"3.5\" is more than half the Outside Width (t2) \"6\"."},
      {5,
       nullptr,
       {{0, "16.5"}, {1, "20"}},
       "The Wall Thickness (tw) \"20\" is more than half the Outside Diameter (t3) \"16.5\"."},
      {6,
       nullptr,
       {{0, "10"}, {1, "6"}, {2, "1"}, {3, "7"}},
       "The Vertical Leg Thickness (tw) \"7\" is more than the Outside Horizontal Leg (t2) \"6\"."},
      {7, nullptr, {{0, "10"}, {1, "-3"}}, "The Width (t2) \"-3\" is not above 0."},
      {8,
       nullptr,
       {{0, "10"}, {1, "6"}, {2, "5.5"}, {3, "1"}},
       "The Flange Thickness (tf) \"5.5\" is more than half the Outside Depth (t3) \"10\"."},
      {9, nullptr, {{0, "0"}}, "The Diameter (t3) \"0\" is not above 0."},
      {10,
       nullptr,
       {{0, "10"}, {1, "6"}, {2, "11"}, {3, "1"}},
       "The Flange Thickness (tf) \"11\" is more than the Outside Stem (t3) \"10\"."},
      {Rectangle, "C1", {{1, "0"}}, "The Width (t2) \"0\" is not above 0."},
      {Tee,
       "T1",
       {{0, "100"}, {2, "10"}, {1, "1"}, {3, "5"}},
       "The Stem Thickness (tw) \"5\" is more than the Outside Flange (t2) \"1\"."},
      {SingleWing,
       "W1",
       {{0, "10"}, {2, "20"}},
       "The Flange Thickness (tf) \"20\" is more than the Outside Stem (t3) \"10\"."},
      {Circle, "D1", {{0, "-50"}}, "The Diameter (t3) \"-50\" is not above 0."},
      {BrickWall, "B1", {{0, "0"}}, "The Thickness \"0\" is not above 0."},
      {ShearWall,
       "S1",
       {{0, "100"}, {2, "60"}, {5, "50"}},
       "The tf \"60\" and the tfb \"50\" together are more than the lw \"100\"."},
  };
  const std::string before = Slurp(project);
  const std::vector<std::string> tags = sections->GetSectionTags();
  for (const Case& c : cases) {
    SCOPED_TRACE(SectionPages()[c.page].tab);
    TSectionDefineForm* dialog = OpenSections();
    ASSERT_NE(dialog, nullptr);
    if (c.source) {
      ChooseSection(dialog, 1, c.source);
      ASSERT_EQ(dialog->PageControl1->currentIndex(), c.page);
    } else {
      QTest::mouseClick(dialog->RadioGroup1[0], Qt::LeftButton);
      ClickTab(dialog, c.page);
      TypeInto(dialog->TagEdits[c.page], QStringLiteral("X1"));
    }
    for (const Typed& t : c.typed) TypeInto(dialog->FieldEdits[c.page][t.field], QString::fromLatin1(t.text));

    const auto seen = Answer([&] { QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton); });
    ExpectBoxes(seen,
                {c.source ? QStringLiteral("Add Copy of Section") : QStringLiteral("Add New Section "),
                 QStringLiteral("Please define a section completely! ") + QString::fromLatin1(c.why)},
                dialog);
    EXPECT_EQ(sections->GetSectionTags(), tags);
    // The field keeps what the user typed, to be mended.
    EXPECT_EQ(dialog->FieldEdits[c.page][c.typed.back().field]->text().toStdString(), c.typed.back().text);
    CloseDefinitionForms();
  }
  // F12 writes the project (a new file put in its place) as it was.
  ASSERT_TRUE(WaitUntilActive(form.get()));
  const ino_t read = InodeOf(project);
  const auto seenSave = Answer([&] {
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : form.get(), Qt::Key_F12);
  });
  EXPECT_TRUE(seenSave.empty());
  EXPECT_NE(InodeOf(project), read);
  EXPECT_EQ(Slurp(project), before);
}

// "Add Copy of Section": the copy just added is the List's current item, as
// if the user had picked it, so that its drop-down opens on it; and opening
// the drop-down takes nothing for a new pick (it used to fill the emptied
// page with a copy of the copy).
TEST_F(SectionShapeRefusalsTest, ACopyAddedIsTheListsItemAtOnce) {
  TSectionDefineForm* dialog = OpenSections();
  ASSERT_NE(dialog, nullptr);
  QComboBox* list = dialog->SectionComboBox;
  for (const char* source : {"C1", "D1"}) {
    SCOPED_TRACE(source);
    ChooseSection(dialog, 1, source);
    const int page = dialog->PageControl1->currentIndex();
    const QString copy = dialog->TagEdits[page]->text();
    ASSERT_FALSE(copy.isEmpty());
    ExpectBoxes(Answer([&] { QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton); }),
                {QStringLiteral("Add Copy of Section")}, dialog);
    ASSERT_NE(sections->GetSection(copy.toStdString()), nullptr);
    EXPECT_TRUE(ListItems(list).contains(copy)) << ListItems(list).join(' ').toStdString();
    EXPECT_EQ(list->currentText(), copy);
    EXPECT_EQ(list->currentIndex(), list->findText(copy));
    EXPECT_EQ(dialog->TagEdits[page]->text(), QString());

    // The user opens the drop-down with a click on its arrow, then closes it.
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(list->width() - 6, list->height() / 2));
    QWidget* popup = list->view()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    EXPECT_EQ(list->view()->currentIndex().row(), list->findText(copy));
    QTest::keyClick(list->view(), Qt::Key_Escape);
    ASSERT_TRUE(WaitFor([&] { return !popup->isVisible(); }));
    EXPECT_EQ(dialog->TagEdits[page]->text(), QString());
    EXPECT_EQ(list->currentText(), copy);
  }
}

}  // namespace
