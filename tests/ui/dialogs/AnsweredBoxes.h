#pragma once

// A main window with the program's own user port (real message boxes) over
// a project read from a file, for tests that press a dialog's button as the
// user does and look at every box that follows: its text, whether the
// window manager stacks it on top and has made it active, and whether the
// user's click closed it.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/TAnalysisSettingForm.h"
#include "app/QtUserPort.h"
#include "app/TMainForm.h"
#include "dialogs/define/TBaseDefinitionForm.h"
#include "files/ProjectFileWriter.h"
#include "support/TempFolder.h"
#include "ui/BoxWatch.h"
#include "ui/MainFormFixture.h"

class AnsweredBoxesFixture : public MainFormFixture {
 public:
  // What was seen of one box while it was open.
  struct Seen {
    QString text;
    QWidget* owner = nullptr;     // the window the box belongs to
    bool onTopAndActive = false;  // last in the stacking list and active
    bool closedByUser = false;    // the user's click closed it
  };

 protected:
  void SetUp() override {
    if (!WindowManagerRunning()) GTEST_SKIP() << "needs a window manager (scripts/with-window-manager.sh)";
    if (!XdotoolPresent()) GTEST_SKIP() << "needs xdotool";
    MainFormFixture::SetUp();
    ProjectFileWriter::InstallProjectFileIO();
  }
  void TearDown() override {
    if (port) UserPort::Install(&user);
    CloseDefinitionForms();
    MainFormFixture::TearDown();
  }
  static void CloseDefinitionForms() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<TBaseDefinitionForm*>(w)) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // Reads the project at `path` through File > Open, shows the main window
  // and lets the program's own boxes answer the user from then on.
  void OpenProject(const std::string& path) {
    openName = QString::fromStdString(path);
    form->DataRead->trigger();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    port = std::make_unique<QtUserPort>(form.get());
    UserPort::Install(port.get());
  }

  // The visible top-level window of type T, or none.
  template <class T>
  static T* Shown() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
    return nullptr;
  }
  template <class T>
  static T* Child(QWidget* dialog, const char* name) {
    T* child = dialog->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  // The user clicks into `w` (a line edit, or the text of an editable combo
  // box), selects what it holds and types `text`; the keys go to the widget
  // that has the focus.
  static void TypeInto(QWidget* w, const QString& text) {
    QWidget* box = qobject_cast<QComboBox*>(w);
    if (box) w = static_cast<QComboBox*>(box)->lineEdit();
    QTest::mouseClick(w, Qt::LeftButton);
    QWidget* focused = QApplication::focusWidget();
    EXPECT_TRUE(focused && (focused == w || focused == box));
    if (!focused) return;
    QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(focused, Qt::Key_Delete);
    QTest::keyClicks(focused, text);
  }
  // As TypeInto, one key at a time: the texts the field shows after each
  // key, so that a test sees every partly typed text ("-", "2.5e", "1e-").
  static std::vector<QString> TypeKeyByKey(QWidget* w, const QString& text) {
    auto* box = qobject_cast<QComboBox*>(w);
    QLineEdit* edit = box ? box->lineEdit() : qobject_cast<QLineEdit*>(w);
    TypeInto(w, QString());
    std::vector<QString> shown;
    QWidget* focused = QApplication::focusWidget();
    if (!edit || !focused) return shown;
    for (const QChar key : text) {
      QTest::keyClicks(focused, QString(key));
      shown.push_back(edit->text());
    }
    return shown;
  }
  // Checks that the field showed each start of `text` as typed.
  static void ExpectEveryKeyKept(const std::vector<QString>& shown, const QString& text) {
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(text.size()));
    for (std::size_t i = 0; i < shown.size(); ++i)
      EXPECT_EQ(shown[i].toStdString(), text.left(static_cast<qsizetype>(i + 1)).toStdString())
          << "after key " << i + 1 << " of \"" << text.toStdString() << "\"";
  }
  static void TypeInto(QWidget* dialog, const char* name, const char* text) {
    QWidget* w = dialog->findChild<QComboBox*>(QString::fromLatin1(name));
    if (!w) w = Child<QLineEdit>(dialog, name);
    if (w) TypeInto(w, QString::fromUtf8(text));
  }

  // Clicks the tab `page` of `pages` and expects it to be the current one.
  static void ClickTab(QTabWidget* pages, int page) {
    QTabBar* tabs = pages->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
    EXPECT_EQ(pages->currentIndex(), page);
  }
  // The user clicks the list line `line` twice.
  static void DoubleClickLine(QListWidget* list, int line) {
    const QPoint at = list->visualItemRect(list->item(line)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  }

  // F12: the main window's Save, any box answered.
  void Save() {
    Answer([&] { form->Save1->trigger(); });
  }
  // Analyze > "Analysis Setting", ready for the user.
  TAnalysisSettingForm* OpenAnalyses() {
    form->AnalysisSetting1->trigger();
    TAnalysisSettingForm* dialog = form->AnalysisSettingForm;
    EXPECT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog && WaitUntilActive(dialog));
    return dialog;
  }

  // Runs `body`, looks at every message box it shows and answers it with a
  // click on its default button through the X server.
  static std::vector<Seen> Answer(const std::function<void()>& body) {
    std::vector<Seen> seen;
    WithBoxes<QMessageBox>(body, [&](QMessageBox* box) {
      Seen s;
      s.text = box->text();
      s.owner = box->parentWidget() ? box->parentWidget()->window() : nullptr;
      const WId id = box->winId();
      s.onTopAndActive = WaitFor([&] {
        const std::vector<WId> order = StackingOrder();
        return !order.empty() && order.back() == id && ActiveWindowOfManager() == id;
      });
      ClickOnScreen(box->defaultButton());
      s.closedByUser = WaitFor([&] { return !box->isVisible(); });
      if (!s.closedByUser) box->done(QDialog::Accepted);
      seen.push_back(s);
    });
    return seen;
  }

  // Checks that the boxes seen begin with `texts`, in order, each above
  // `asker` and active, and closed by the user; and that `asker` has the
  // keyboard again afterwards.
  static void ExpectBoxes(const std::vector<Seen>& seen, const std::vector<QString>& texts, QWidget* asker) {
    std::vector<std::string> shown;
    for (const Seen& s : seen) shown.push_back(s.text.toStdString());
    ASSERT_EQ(seen.size(), texts.size()) << ::testing::PrintToString(shown);
    for (std::size_t i = 0; i < seen.size(); ++i) {
      SCOPED_TRACE(seen[i].text.toStdString());
      EXPECT_TRUE(seen[i].text.startsWith(texts[i])) << texts[i].toStdString();
      EXPECT_EQ(seen[i].owner, asker);
      EXPECT_TRUE(seen[i].onTopAndActive);
      EXPECT_TRUE(seen[i].closedByUser);
    }
    EXPECT_TRUE(WaitUntilActive(asker));
  }

  // After a box that refused `field` by its name: the field's window has
  // the keyboard again, in the field, with the field's whole text selected,
  // so that the mended value replaces what was refused.
  static void ExpectKeyboardInField(QWidget* field) {
    auto* box = qobject_cast<QComboBox*>(field);
    QLineEdit* edit = box ? box->lineEdit() : qobject_cast<QLineEdit*>(field);
    ASSERT_TRUE(WaitUntilActive(field->window()));
    const auto inField = [&] {
      const QWidget* focused = QApplication::focusWidget();
      return focused && (focused == field || focused == edit);
    };
    EXPECT_TRUE(WaitFor(inField)) << "the keyboard is in "
                                  << (QApplication::focusWidget()
                                          ? QApplication::focusWidget()->metaObject()->className()
                                          : "no widget");
    if (!edit) return;
    // The window manager hands the keyboard round once the box has gone;
    // the field shows its text selected when the user sees it again.
    WaitFor([edit] { return edit->selectedText() == edit->text(); });
    EXPECT_EQ(edit->selectedText().toStdString(), edit->text().toStdString());
  }

  TempFolder folder{"kelmir-ui-answered-boxes"};
  std::unique_ptr<QtUserPort> port;
};
