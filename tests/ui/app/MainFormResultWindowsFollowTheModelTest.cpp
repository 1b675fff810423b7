// The energy distribution window and the plot functions window show the
// results of the model open when they were made: Close All, Open, New
// Model and Reopen close them, as they close the data viewers, so that no
// window shows a closed model's names or energies.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editing/ModelFileIO.h"
#include "resultgen/ResultGen.h"
#include "results/TDisplayResponseTimeHistoryForm.h"
#include "results/TShowEnergyForm.h"
#include "support/InstalledProjectFileIO.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "ui/MainFormFixture.h"
#include "ui/MenuItems.h"
#include "views/plane/TChildForm.h"

namespace fs = std::filesystem;

namespace {

class MainFormResultWindowsFollowTheModelTest : public MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    // Two buildings told apart by their node names; the first has results.
    Spit(frame, "VORTAN\nOld frame\nkN\nm\nNode  OLD1  0  0  0\nNode  OLD2  0  3  0\nNode  OLD3  6  3  0\nSTOP\n");
    Spit(other, "VORTAN\nNew frame\nkN\nm\nNode  NEW1  0  0  0\nNode  NEW2  6  0  0\nSTOP\n");
    resultgen::Options o;
    o.stem = (folder / "FRAME").string();
    o.energyRows = 6;
    o.text = true;
    std::string error;
    ASSERT_TRUE(resultgen::Generate(o, error)) << error;
    form->resize(1280, 800);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }
  void TearDown() override {
    form->session.projectClosed = true;
    MainFormFixture::TearDown();
  }

  void Open(const fs::path& file) {
    openName = QString::fromStdString(file.string());
    form->DataRead->trigger();
  }
  // The energy window and the plot window, opened as the user opens them.
  void ShowResultWindows() {
    ItemAt(MenuOf(*form, "Display"), {"Energy Distribution"})->trigger();
    form->SpeedButton30->trigger();
    ASSERT_EQ(Count<TShowEnergyForm>(), 1);
    ASSERT_EQ(Count<TDisplayResponseTimeHistoryForm>(), 1);
    ASSERT_TRUE(form->ShowEnergyForm && form->ShowEnergyForm->isVisible());
  }
  static void CloseResultWindows() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<TShowEnergyForm*>(w) || qobject_cast<TDisplayResponseTimeHistoryForm*>(w)) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The windows of that kind, after those closed are freed.
  template <class Window>
  static int Count() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) n += qobject_cast<Window*>(w) != nullptr;
    return n;
  }
  // The texts of every shown window but the main window that hold `word`.
  static std::vector<std::string> ShownTextsWith(const QString& word) {
    std::vector<std::string> found;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible() || qobject_cast<TMainForm*>(w)) continue;
      for (const QComboBox* box : w->findChildren<QComboBox*>())
        for (int i = 0; i < box->count(); ++i)
          if (box->itemText(i).contains(word)) found.push_back(box->itemText(i).toStdString());
      for (const QLabel* label : w->findChildren<QLabel*>())
        if (label->text().contains(word)) found.push_back(label->text().toStdString());
    }
    return found;
  }

  TempFolder folder{"kelmir-ui-result-windows"};
  fs::path frame = folder / "frame.ipt";
  fs::path other = folder / "other.ipt";
  InstalledProjectFileIO io;
};

TEST_F(MainFormResultWindowsFollowTheModelTest, CloseAllOpenNewModelAndReopenCloseTheResultWindows) {
  struct Path {
    const char* what;
    // The building is opened in the views; otherwise it is read with no
    // view shown, where Open, New Model and Reopen go ahead at once.
    bool opened;
    std::function<void()> run;
    // The old building is gone afterwards (Reopen reads it again).
    bool oldNamesGone;
  };
  const Path paths[] = {
      {"Close All", true, [&] { form->CloseAll->trigger(); }, true},
      {"Close All, then Open of another building", true,
       [&] {
         form->CloseAll->trigger();
         Open(other);
       },
       true},
      {"Close All, then New Model", true,
       [&] {
         form->CloseAll->trigger();
         form->NewModel1->trigger();
       },
       true},
      {"Open", false, [&] { Open(other); }, true},
      {"New Model", false, [&] { form->NewModel1->trigger(); }, true},
      {"Reopen", false, [&] { form->Reopen1->trigger(); }, false},
  };
  for (const Path& path : paths) {
    SCOPED_TRACE(path.what);
    // No model, and no window left by the path before.
    form->CloseAll->trigger();
    CloseResultWindows();
    user.Reset();
    if (path.opened) {
      Open(frame);
      ASSERT_TRUE(form->PlaneView);
    } else {
      ModelFileIO::ProjectReader()->Read(frame.string());
      form->session.SetProjectPath(frame.string());
    }
    ShowResultWindows();
    ASSERT_FALSE(ShownTextsWith("OLD1").empty());

    path.run();
    EXPECT_EQ(Count<TShowEnergyForm>(), 0);
    EXPECT_EQ(Count<TDisplayResponseTimeHistoryForm>(), 0);
    EXPECT_EQ(form->ShowEnergyForm, nullptr);
    if (path.oldNamesGone) EXPECT_EQ(ShownTextsWith("OLD"), std::vector<std::string>{});
  }
}

}  // namespace
