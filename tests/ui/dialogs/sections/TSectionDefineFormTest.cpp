/*
 * Tests the section dialog from the main window inwards: how it opens, how typed dimensions reach
 * the preview, how Apply stores a section, and what the property buttons hand over. Input goes
 * through the real widgets, and results are read from the preview's pixels and draw counter or
 * from the shared section factory. Materials and sections a test relies on are added before the
 * dialog opens, so that its lists already hold them.
 */
#include "dialogs/sections/TSectionDefineForm.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "dialogs/define/TModifyParametersForm.h"
#include "dialogs/sections/SectionPreviewWidget.h"
#include "properties/ElasticFlyweight.h"
#include "properties/IShapeSectionFlyweight.h"
#include "properties/MaterialFlyweightFactory.h"
#include "properties/SectionFlyweightFactory.h"
#include "ui/MenuItems.h"
#include "ui/dialogs/GeometryDialogFixture.h"

namespace {

class TSectionDefineFormTest : public GeometryDialogFixture {
 protected:
  // The dialogs go first, while the base fixture is still set up. Restoring the hook matters
  // because it is static and would otherwise carry one test's lambda, with its reference to a dead
  // local, into the next test.
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<TSectionDefineForm*>(w) || qobject_cast<TModifyParametersForm*>(w)) w->close();
    FreeClosed();
    TSectionDefineForm::OpenFactorsDialog = saved;
    GeometryDialogFixture::TearDown();
  }
  // Only a visible dialog counts, so one that is closed but not yet freed is not returned.
  static TSectionDefineForm* OpenDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<TSectionDefineForm*>(w); t && t->isVisible()) return t;
    return nullptr;
  }
  template <class T>
  static T* Child(QWidget* parent, const char* name) {
    return parent->findChild<T*>(QString::fromLatin1(name));
  }
  // Simulates keystrokes, so the edit reports a change for each character as well as for the
  // clearing. A field that held text therefore passes through the empty state before the new value
  // arrives.
  static void Type(QLineEdit* edit, const char* text) {
    edit->clear();
    QTest::keyClicks(edit, QString::fromLatin1(text));
  }
  std::function<void(SectionFlyweight*)> saved = TSectionDefineForm::OpenFactorsDialog;
};

TEST_F(TSectionDefineFormTest, DefineSectionOpensTheDialogOnItsFirstPage) {
  OpenModel({0, 10}, {0, 3}, {0, 10});
  QAction* tool = nullptr;
  // The action is looked up by its text, and triggering it takes the same route as a user's click
  // on the tool.
  for (QAction* a : form->findChildren<QAction*>())
    if (a->text() == QStringLiteral("Define Section")) tool = a;
  ASSERT_NE(tool, nullptr);
  ASSERT_TRUE(tool->isEnabled());
  tool->trigger();
  TSectionDefineForm* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Define Sections");
  EXPECT_EQ(dialog->size(), QSize(862, 598));
  EXPECT_EQ(dialog->PageControl1->currentIndex(), 0);
  EXPECT_FALSE(dialog->SectionComboBox->isEnabled());
  // With no section chosen, the tabs 0 to 10 are offered and the later ones stay hidden.
  for (int i = 0; i < kSectionPageCount; ++i) EXPECT_EQ(dialog->PageControl1->isTabVisible(i), i < 11);
  EXPECT_EQ(dialog->PageControl1->tabText(10), "11.Tee");
  QAction* item = ItemAt(MenuOf(*form, "Define"), {"Define Frame Sections"});
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isEnabled());

  // One list of materials serves all 87 material combos.
  int combos = 0;
  // Any combo will do as the reference: if all share one model, each must return this same
  // pointer.
  QAbstractItemModel* shared = dialog->MaterialCombos[0][0]->model();
  for (const auto& page : dialog->MaterialCombos)
    for (QComboBox* box : page) {
      ++combos;
      EXPECT_EQ(box->model(), shared);
    }
  EXPECT_EQ(combos, 87);

  // A model reset closes it.
  EXPECT_TRUE(form->CloseAllExecute());
  FreeClosed();
  EXPECT_EQ(OpenDialog(), nullptr);
}

TEST_F(TSectionDefineFormTest, TypedBoxIsDrawnAndAZeroInAPositiveOnlyFieldRedrawsNothing) {
  OpenModel({0, 10}, {0, 3}, {0, 10});
  form->SpeedButton2Click();
  TSectionDefineForm* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  QVERIFY(QTest::qWaitForWindowExposed(dialog));
  dialog->PageControl1->setCurrentIndex(4);
  // Describes a box 4 wide and 6 high with walls 0.5 thick, the same size that is given to
  // FitPreview below.
  Type(Child<QLineEdit>(dialog, "edt_2t3"), "6");
  Type(Child<QLineEdit>(dialog, "edt_2t2"), "4");
  Type(Child<QLineEdit>(dialog, "edt_2tf"), "0.5");
  Type(Child<QLineEdit>(dialog, "edt_2tw"), "0.5");
  const QImage image = dialog->SectionPanel->grabFramebuffer();
  ASSERT_FALSE(image.isNull());
  const int w = image.width(), h = image.height();
  // Inside the left web, outside the box, and on the vertical axis away
  // from the flanges.
  const PreviewFit fit = FitPreview({4, 6}, w, h);
  // Turns a point measured from the box's lower left corner into an image pixel. The box is
  // centred in the fitted area, so (W - 4) / 2 and (H - 6) / 2 are the margins, and dividing by s
  // converts section units to pixels. Image rows count from the top, hence the flip with h - 1.
  // For example, x = 0.25 lies midway through the left web, which spans 0 to 0.5.
  auto pixel = [&](float x, float y) {
    const float px = ((fit.W - 4) / 2 + x) / fit.s;
    const float py = ((fit.H - 6) / 2 + y) / fit.s;
    return image.pixelColor(static_cast<int>(px), h - 1 - static_cast<int>(py));
  };
  EXPECT_EQ(pixel(0.25f, 2.0f), QColor(255, 0, 255));
  EXPECT_EQ(pixel(-0.5f, 0.5f), QColor(255, 255, 255));
  // The mask drops the alpha byte, so only the colour has to be black.
  EXPECT_EQ(pixel(2.0f, 2.0f).rgb() & 0xffffff, 0u);

  dialog->PageControl1->setCurrentIndex(3);
  const char* iShape[] = {"edt_1t3", "edt_1t2", "edt_1tf", "edt_1tw", "edt_1t2b", "edt_1tfb"};
  // All six fields need a positive value first, otherwise the shape is incomplete and the draw
  // count would say nothing about the zero.
  for (const char* name : iShape) Type(Child<QLineEdit>(dialog, name), "1");
  const int drawn = dialog->SectionPanel->DrawCount();
  // Two changes happen here, the clearing and the typed zero, and neither may redraw. Typing 5
  // afterwards clears again without a redraw and then draws once, which gives exactly drawn + 1.
  Type(Child<QLineEdit>(dialog, "edt_1t3"), "0");
  EXPECT_EQ(dialog->SectionPanel->DrawCount(), drawn);
  Type(Child<QLineEdit>(dialog, "edt_1t3"), "5");
  EXPECT_EQ(dialog->SectionPanel->DrawCount(), drawn + 1);
  EXPECT_TRUE(user.Notices().empty());
}

TEST_F(TSectionDefineFormTest, ApplyAddsThroughThePageAndRefillsTheList) {
  OpenModel({0, 10}, {0, 3}, {0, 10});
  auto* m = new ElasticFlyweight("M1", 1, 0.3);
  MaterialFlyweightFactory::Instance()->AddMaterial(m);
  SectionFlyweightFactory::Instance()->AddSection(new IShapeSectionFlyweight("W1", 10, 6, 2, 0.5, 4, 1));
  form->SpeedButton2Click();
  TSectionDefineForm* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->SectionComboBox->count(), 1);

  // Picking "Mat-P-T" fills the other eight.
  dialog->PageControl1->setCurrentIndex(7);
  QComboBox* pt = Child<QComboBox>(dialog, "RECT_Mat_P_T");
  ASSERT_NE(pt, nullptr);
  pt->setCurrentIndex(0);
  // setCurrentIndex alone does not send textActivated, and that signal is what makes the other
  // material combos follow.
  emit pt->textActivated(pt->currentText());
  EXPECT_EQ(Child<QComboBox>(dialog, "RECT_Mat_Mz_i")->currentText(), "M1");
  Type(Child<QLineEdit>(dialog, "Edit_5_Tag"), "R1");
  Type(Child<QLineEdit>(dialog, "edt_5t3"), "9");
  Type(Child<QLineEdit>(dialog, "edt_5t2"), "5");
  user.ScriptAnswers({true});
  dialog->BitBtn1->click();
  SectionFlyweight* r1 = SectionFlyweightFactory::Instance()->GetSection("R1");
  ASSERT_NE(r1, nullptr);
  // The section must refer to the very material object added above, not to an equal one.
  EXPECT_EQ(r1->GetMaterialVzJ(), m);
  EXPECT_EQ(dialog->SectionComboBox->count(), 2);
  EXPECT_EQ(Child<QLineEdit>(dialog, "edt_5t3")->text(), "");

  // Showing a section fills its page, the only tab left.
  dialog->RadioGroup1[2]->click();
  EXPECT_TRUE(dialog->SectionComboBox->isEnabled());
  dialog->SectionComboBox->setCurrentIndex(0);
  emit dialog->SectionComboBox->textActivated(QStringLiteral("W1"));
  EXPECT_EQ(dialog->PageControl1->currentIndex(), 3);
  EXPECT_EQ(Child<QLineEdit>(dialog, "edt_1t3")->text(), "10.");
  for (int i = 0; i < kSectionPageCount; ++i) EXPECT_EQ(dialog->PageControl1->isTabVisible(i), i == 3);

  // The "Property" button hands over the section shown in Edit/Show.
  SectionFlyweight* handed = reinterpret_cast<SectionFlyweight*>(1);
  TSectionDefineForm::OpenFactorsDialog = [&](SectionFlyweight* s) { handed = s; };
  Child<QPushButton>(dialog, "Button3")->click();
  EXPECT_EQ(handed, SectionFlyweightFactory::Instance()->GetSection("W1"));
}

TEST_F(TSectionDefineFormTest, PropertyOpensTheFactorsDialogOnTheDefaultsWithoutASelection) {
  OpenModel({0, 10}, {0, 3}, {0, 10});
  form->SpeedButton2Click();
  TSectionDefineForm* dialog = OpenDialog();
  ASSERT_NE(dialog, nullptr);
  dialog->PageControl1->setCurrentIndex(4);
  // The hook is left as it was, so this press opens the real factors window. No section has been
  // chosen, and the disabled group shows that the defaults cannot be edited.
  Child<QPushButton>(dialog, "Button5")->click();
  TModifyParametersForm* factors = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* t = qobject_cast<TModifyParametersForm*>(w); t && t->isVisible()) factors = t;
  ASSERT_NE(factors, nullptr);
  EXPECT_EQ(factors->windowTitle(), "Analysis Property Modification Factors");
  EXPECT_FALSE(factors->PropertiesGroup->isEnabled());
}

}  // namespace
