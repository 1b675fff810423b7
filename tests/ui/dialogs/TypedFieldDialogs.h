#pragma once

// The dialogs that take typed numbers, as a user reaches each of them from
// the main window, for the test that types a number outside every field's
// domain into the real dialog (TypedFieldsInTheirDialogsTest). Each group
// of dialogs registers how to open its dialogs in a file of its own; the
// test goes through every field of the program's tables
// (TypedField::All) and fails for a field whose dialog cannot be opened
// here or that no widget of its dialog is bound to.

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "editing/Selection.h"
#include "editing/TypedField.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/NodeDB.h"
#include "support/TestFiles.h"
#include "ui/MenuItems.h"
#include "ui/dialogs/AnsweredBoxes.h"

// A frame of four columns and four roof beams around a loaded AREA, with
// springs, a material, sections, a rigid end zone, a damper, a joint and a
// panel property set, open in the shown main window with the program's own
// boxes.
class TypedFieldsFixture : public AnsweredBoxesFixture {
 public:
  static const char* const kProject;

  void SetUp() override;

  // The main window the dialogs are opened from.
  TMainForm& Main() { return *form; }
  // Selects the nodes, line elements and (with `area`) the AREA named, as a
  // pick in the views does.
  void Select(std::vector<const char*> nodeNames, std::vector<const char*> lineNames = {}, bool area = false);
  // The item of the menu `menu` at `path`, triggered.
  void Trigger(const char* menu, std::initializer_list<const char*> path);
  // `dialog`, once the window manager made it the active window; none when
  // it did not open.
  static QWidget* Ready(QWidget* dialog) { return dialog && WaitUntilActive(dialog) ? dialog : nullptr; }
  // Types `text` into `w` as the user does (TypeInto) and clicks the tab
  // `page` of `pages`.
  static void Type(QWidget* w, const char* text) { TypeInto(w, QString::fromUtf8(text)); }
  static void Tab(QTabWidget* pages, int page) { ClickTab(pages, page); }

  std::filesystem::path project;
  std::string saved;
};

// How the user reaches the fields of one dialog.
struct TypedFieldDialog {
  // The dialog's name in the tables (TypedField::Dialog).
  const char* dialog;
  // Opens the dialog from the main window as the user does (a selection
  // made, a menu item triggered) and fills what its OK needs beside the
  // field tried; the dialog once it is active, none when it did not open.
  std::function<QWidget*(TypedFieldsFixture&)> open;
  // Brings `field` before the user when it is not shown at once (its page,
  // its option); may be empty.
  std::function<void(QWidget* dialog, const TypedField& field)> show;
  // The button whose click reads `field` (the page's OK, "+" for the row
  // being made, Apply).
  std::function<QAbstractButton*(QWidget* dialog, const TypedField& field)> ok;
};

// The dialogs of one group, registered while the test program starts.
struct TypedFieldDialogs {
  explicit TypedFieldDialogs(std::vector<TypedFieldDialog> dialogs);
  static std::vector<TypedFieldDialog>& All();
};
