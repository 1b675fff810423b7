// File > "New Model": a number typed key by key into the grid dialog stays
// as typed while it is typed ("-", "2.5e", "10."), and OK builds the grid
// from it as typed, or names the field in a box above the dialog, builds
// nothing and leaves the text as typed. The user types into the field that
// has the focus; the boxes are answered with a click under the window
// manager.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/TMainForm.h"
#include "dialogs/TGridForm.h"
#include "model/GridDB.h"
#include "model/ViewPlaneType.h"
#include "ui/dialogs/AnsweredBoxes.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

namespace {

class NumbersTypedIntoTheNewModelDialogTest : public AnsweredBoxesFixture {
 protected:
  void SetUp() override {
    AnsweredBoxesFixture::SetUp();
    if (IsSkipped()) return;
    const std::filesystem::path project = folder / "frame.ipt";
    std::ofstream(project) << "VORTAN\nFrame\nkN\nm\nNode  N1 0 0 0\nSTOP\n";
    OpenProject(project.string());
    form->resize(1280, 800);
  }

  // Close All, then File > "New Model": the grid dialog, ready for the user.
  TGridForm* NewModel() {
    Answer([&] { form->CloseAll->trigger(); });
    EXPECT_FALSE(form->PlaneView || form->View3D);
    title = QStringLiteral("Frame");
    Answer([&] { form->NewModel1->trigger(); });
    TGridForm* grid = Shown<TGridForm>();
    EXPECT_TRUE(grid && WaitUntilActive(grid));
    return grid;
  }
};

TEST_F(NumbersTypedIntoTheNewModelDialogTest, EveryPartlyTypedNumberStaysAndOkBuildsItAsTypedOrNamesTheField) {
  struct Case {
    QLineEdit* TGridForm::*field;
    const char* typed;
    const char* refusal;  // none: the grid is built
  };
  const Case cases[] = {
      {&TGridForm::XBaysEdit, "10.7", "The Number of Bays in X Direction \"10.7\" is not a whole number."},
      {&TGridForm::ZBaysEdit, "-3", "The Number of Bays in Z Direction \"-3\" is not a whole number above 0."},
      {&TGridForm::XBaysEdit, "0", "The Number of Bays in X Direction \"0\" is not a whole number above 0."},
      {&TGridForm::StoryNumberEdit, "1,5", "The Story Number \"1,5\" is not a number."},
      {&TGridForm::StoryNumberEdit, "-2", "The Story Number \"-2\" is not a whole number above 0."},
      {&TGridForm::GeneralStoryHeightEdit, "-", "The General Story Height \"-\" is not a number."},
      {&TGridForm::GeneralStoryHeightEdit, "-3.8", "The General Story Height \"-3.8\" is below 0."},
      {&TGridForm::BottomStoryHeightEdit, "-5", "The Bottom Story Height \"-5\" is below 0."},
      {&TGridForm::XSpacingEdit, "2.5e", "The Spacing in X Direction \"2.5e\" is not a number."},
      {&TGridForm::ZSpacingEdit, "-1e1", "The Spacing in Z Direction \"-1e1\" is below 0."},
      // Taken as typed: the grid below.
      {&TGridForm::GeneralStoryHeightEdit, "3.5e0", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    TGridForm* grid = NewModel();
    ASSERT_NE(grid, nullptr);
    QLineEdit* field = grid->*c.field;
    const QString typed = QString::fromLatin1(c.typed);
    ExpectEveryKeyKept(TypeKeyByKey(field, typed), typed);
    if (c.refusal) {
      ExpectBoxes(Answer([&] { QTest::mouseClick(grid->BitBtn2, Qt::LeftButton); }),
                  {QString::fromLatin1(c.refusal)}, grid);
      EXPECT_TRUE(grid->isVisible());
      EXPECT_EQ(field->text(), typed);
      EXPECT_TRUE(GridDB::Instance()->IsEmpty());
      EXPECT_FALSE(form->PlaneView || form->View3D);
      QTest::mouseClick(grid->BitBtn3, Qt::LeftButton);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } else {
      EXPECT_TRUE(Answer([&] { QTest::mouseClick(grid->BitBtn2, Qt::LeftButton); }).empty());
      ASSERT_TRUE(form->PlaneView && form->View3D);
      const auto& levels = GridDB::Instance()->Lines(kPlaneStory);
      ASSERT_EQ(levels.size(), 9u);
      EXPECT_FLOAT_EQ(levels[1], 5.0f);
      EXPECT_FLOAT_EQ(levels[2], 8.5f);
      EXPECT_FLOAT_EQ(levels[8], 29.5f);
    }
  }
}

}  // namespace
