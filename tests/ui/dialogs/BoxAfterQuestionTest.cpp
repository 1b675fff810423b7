// A box that follows a question ("Modify C50?" and then the refusal) or an
// input box opens above the window that asked, with the keyboard, and a
// click on its button closes it. The dialogs stay on top of other windows: a box parented to
// the main window lay under the dialog, the dialog ignored every click and
// the program looked frozen. Checked with the window manager running,
// reading its stacking list and its active window, and answered with the
// mouse and keys of the X server.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/QtUserPort.h"
#include "dialogs/define/TMaterialDefineForm.h"
#include "dialogs/sections/TSectionDefineForm.h"
#include "files/ProjectFileWriter.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "support/TempFolder.h"
#include "ui/BoxWatch.h"
#include "ui/MainFormFixture.h"
#include "ui/MenuItems.h"
#include "ui/dialogs/sections/SectionListChoice.h"

namespace {

namespace fs = std::filesystem;

// A 50 x 50 column C50 with a bar in each corner, as a project file.
std::string Project() {
  std::string line = "GUI_Section RC_RECTANGULAR_SECTION C50 ";
  for (const char* suffix : {"_Mat_Mz_i", "_Mat_Mz_j", "_Mat_My_i", "_Mat_My_j", "_Mat_Vy_i", "_Mat_Vy_j",
                             "_Mat_Vz_i", "_Mat_Vz_j", "_Mat_P_T"})
    line += std::string("C50") + suffix + " ";
  line += "0 50 50 280 4200 2800 4 4 10 2 0 GUI_PARENT_SECTION_NONE\n";
  std::string text = "VORTAN\nColumns\nkgf\nm\nGUI_GRID  XDIR  0  4\nGUI_GRID  YDIR  0  3\nGUI_GRID  ZDIR  0\n";
  text += line;
  for (const char* at : {"6 6", "6 44", "44 6", "44 44"})
    text += std::string("GUI_REBAR C50 ") + at + " #8 4200 0 0 0\n";
  return text + "STOP\n";
}

class BoxAfterQuestionTest : public MainFormFixture {
 public:
  void SetUp() override {
    if (!WindowManagerRunning()) GTEST_SKIP() << "needs a window manager (scripts/with-window-manager.sh)";
    if (!XdotoolPresent()) GTEST_SKIP() << "needs xdotool";
    MainFormFixture::SetUp();
    ProjectFileWriter::InstallProjectFileIO();
    openName = QString::fromStdString(folder.Write("c50.ipt", Project()));
    form->DataRead->trigger();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // The program's own port: real boxes.
    port = std::make_unique<QtUserPort>(form.get());
    UserPort::Install(port.get());
  }
  void TearDown() override {
    UserPort::Install(&user);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<TBaseDefinitionForm*>(w)) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MainFormFixture::TearDown();
  }

  TMainForm& Form() { return *form; }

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
  // Selects what the field holds and types `text` over it.
  static void Type(QWidget* dialog, const char* name, const char* text) {
    auto* edit = Child<QLineEdit>(dialog, name);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QString::fromLatin1(text));
  }

  // "Define Sections" from its tool button, ready for the user.
  TSectionDefineForm* OpenSections() {
    ToolAction(*form, "Define Section")->trigger();
    auto* dialog = Shown<TSectionDefineForm>();
    EXPECT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog && WaitUntilActive(dialog));
    return dialog;
  }

  // What was seen of one box while it was open.
  struct Seen {
    QString text;
    QWidget* owner = nullptr;   // the window the box belongs to
    bool onTopAndActive = false;  // last in the stacking list and active
    bool closedByUser = false;    // the user's click or key closed it
  };

  // Runs `body`, looks at every box it shows and answers it through the X
  // server: a message box with its default button, by a click or, where
  // `byKey[i]` holds for the i-th box, by Return; an input box by typing
  // `typed` and Return.
  std::vector<Seen> Answer(const std::function<void()>& body, const std::vector<bool>& byKey = {},
                           const QString& typed = QString()) {
    std::vector<Seen> seen;
    WithBoxes<QDialog>(
        body,
        [&](QDialog* box) {
          auto* message = qobject_cast<QMessageBox*>(box);
          auto* input = qobject_cast<QInputDialog*>(box);
          Seen s;
          s.text = message ? message->text() : input->labelText();
          s.owner = box->parentWidget() ? box->parentWidget()->window() : nullptr;
          const WId id = box->winId();
          s.onTopAndActive = WaitFor([&] {
            const std::vector<WId> order = StackingOrder();
            return !order.empty() && order.back() == id && ActiveWindowOfManager() == id;
          });
          if (input) {
            TypeOnScreen(typed);
            PressKeyOnScreen("Return");
          } else if (seen.size() < byKey.size() && byKey[seen.size()]) {
            PressKeyOnScreen("Return");
          } else {
            ClickOnScreen(message->defaultButton());
          }
          s.closedByUser = WaitFor([&] { return !box->isVisible(); });
          if (!s.closedByUser) box->done(QDialog::Accepted);
          seen.push_back(s);
        },
        [](QDialog* box) { return qobject_cast<QMessageBox*>(box) || qobject_cast<QInputDialog*>(box); });
    return seen;
  }

  TempFolder folder{"kelmir-ui-box-after-question"};
  std::unique_ptr<QtUserPort> port;
};

struct Sequence {
  const char* name;
  // Opens the window the user works in, fills it in and returns it;
  // `press` then runs its button or menu item as the user does.
  QWidget* (*open)(BoxAfterQuestionTest&);
  void (*press)(BoxAfterQuestionTest&, QWidget*);
  std::vector<QString> texts;  // the boxes, by the start of their text
  std::vector<bool> byKey;     // which box the user answers with Return
  QString typed;               // what the user types into an input box
};

}  // namespace

TEST_F(BoxAfterQuestionTest, EveryBoxOfASequenceIsOnTopActiveAndAnsweredByAClick) {
  auto clickApply = [](BoxAfterQuestionTest&, QWidget* d) {
    QTest::mouseClick(static_cast<TSectionDefineForm*>(d)->BitBtn1, Qt::LeftButton);
  };
  const Sequence sequences[] = {
      {"Modify with the bars outside",
       [](BoxAfterQuestionTest& t) -> QWidget* {
         TSectionDefineForm* d = t.OpenSections();
         ChooseSection(d, 2, "C50");
         Type(d, "Edit_11_t3", "30");
         Type(d, "Edit_11_t2", "30");
         return d;
       },
       clickApply,
       {"Modify C50?", "The section's bars must lie inside it"},
       {}},
      {"Copy with the bars outside, answered by keys",
       [](BoxAfterQuestionTest& t) -> QWidget* {
         TSectionDefineForm* d = t.OpenSections();
         ChooseSection(d, 1, "C50");
         Type(d, "Edit_11_Tag", "C30");
         Type(d, "Edit_11_t3", "30");
         Type(d, "Edit_11_t2", "30");
         return d;
       },
       clickApply,
       {"Add Copy of Section", "The section's bars must lie inside it"},
       {true, true}},
      {"Modify with a spacing of 1S",
       [](BoxAfterQuestionTest& t) -> QWidget* {
         TSectionDefineForm* d = t.OpenSections();
         ChooseSection(d, 2, "C50");
         Type(d, "LabeledEdit_spacing", "1S");
         return d;
       },
       clickApply,
       {"Modify C50?", "Input error! The spacing \"1S\" is not a number."},
       {}},
      {"A new section with its tag only",
       [](BoxAfterQuestionTest& t) -> QWidget* {
         TSectionDefineForm* d = t.OpenSections();
         QTest::mouseClick(d->RadioGroup1[0], Qt::LeftButton);
         Type(d, "Edit_0_Tag", "B1");
         return d;
       },
       clickApply,
       {"Add New Section ", "Please define a section completely!"},
       {}},
      {"A material added twice",
       [](BoxAfterQuestionTest& t) -> QWidget* {
         ToolAction(t.Form(), "Define Material")->trigger();
         auto* d = Shown<TMaterialDefineForm>();
         EXPECT_NE(d, nullptr);
         if (!d) return nullptr;
         EXPECT_TRUE(WaitUntilActive(d));
         // S1 goes in once without boxes looked at, then is typed again.
         for (int i = 0; i < 2; ++i) {
           Type(d, "edit_1Tag", "S1");
           Type(d, "edit_1E", "2.04e6");
           Type(d, "edit_1Nu", "0.3");
           if (i == 0) {
             t.Answer([d] { QTest::mouseClick(d->BitBtn1, Qt::LeftButton); });
             EXPECT_TRUE(WaitUntilActive(d));
           }
         }
         return d;
       },
       [](BoxAfterQuestionTest&, QWidget* d) {
         QTest::mouseClick(static_cast<TMaterialDefineForm*>(d)->BitBtn1, Qt::LeftButton);
       },
       {"Add New Material", "Duplicate Material Tag!"},
       {}},
      {"A node renamed with a blank, Define Materials open beside",
       [](BoxAfterQuestionTest& t) -> QWidget* {
         ToolAction(t.Form(), "Define Material")->trigger();
         EXPECT_TRUE(WaitUntilActive(Shown<TMaterialDefineForm>()));
         Node* node = NodeDB::Instance()->FindOrAddNodeAt(0, 3, 0);
         node->SetName("N1");
         t.Form().selection.whole.nodes = {node};
         // The user goes back to the main window.
         t.Form().activateWindow();
         return &t.Form();
       },
       [](BoxAfterQuestionTest& t, QWidget*) { ItemAt(MenuOf(t.Form(), "Edit"), {"Edit Nodes", "Rename"})->trigger(); },
       {"New Tag", "Incorrect Format"},
       {},
       QStringLiteral("N 1")},
  };

  for (const Sequence& sequence : sequences) {
    SCOPED_TRACE(sequence.name);
    QWidget* asker = sequence.open(*this);
    ASSERT_NE(asker, nullptr);
    ASSERT_TRUE(WaitUntilActive(asker));
    const std::vector<Seen> seen = Answer([&] { sequence.press(*this, asker); }, sequence.byKey, sequence.typed);
    ASSERT_EQ(seen.size(), sequence.texts.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
      SCOPED_TRACE(seen[i].text.toStdString());
      EXPECT_TRUE(seen[i].text.startsWith(sequence.texts[i]));
      EXPECT_EQ(seen[i].owner, asker) << (seen[i].owner ? seen[i].owner->metaObject()->className() : "none");
      EXPECT_TRUE(seen[i].onTopAndActive);
      EXPECT_TRUE(seen[i].closedByUser);
    }
    // The window that asked has the keyboard again.
    EXPECT_TRUE(WaitUntilActive(asker)) << "active: "
                                         << (QApplication::activeWindow()
                                                 ? QApplication::activeWindow()->metaObject()->className()
                                                 : "none")
                                         << ", window manager's: " << std::hex << ActiveWindowOfManager()
                                         << ", the asker: " << asker->winId();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<TBaseDefinitionForm*>(w)) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}
