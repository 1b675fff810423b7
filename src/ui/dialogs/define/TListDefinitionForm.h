#pragma once

#include "dialogs/define/TBaseDefinitionForm.h"
#include "editing/ListDefinition.h"

class QComboBox;
class QListWidget;
class QPushButton;
class QToolButton;

// The list definition dialogs: a tag box over the list of all tags of one
// registry, "Click to :" buttons that add or delete the tag in the box at
// once, and OK. The constraint dialog adds Edit (its membership dialog) and
// Cancel; its OK and Cancel gather the visible constraints again and refresh
// the views, its close box does not.
class TListDefinitionForm : public TBaseDefinitionForm {
  Q_OBJECT

 public:
  TListDefinitionForm(QWidget* owner, ListDefinitionKind kind, const QString& caption, const QString& frameCaption,
                      const QString& buttonsCaption);

  ListDefinition& Definition() { return definition; }

  QComboBox* ComboBox1;
  QListWidget* ListBox1;
  QToolButton* SpeedButton1;  // Add
  QToolButton* SpeedButton2;  // Delete
  QToolButton* SpeedButton3 = nullptr;  // Edit (constraints)
  QPushButton* BitBtn1;                 // OK
  QPushButton* BitBtn2 = nullptr;       // Cancel (constraints)

  void FillLists();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButton3Click();
  void ListBox1DblClick();
  void BitBtn1Click();
  void BitBtn2Click();

 protected:
  // Escape is Cancel where there is one, OK otherwise; the close box only
  // closes.
  void keyPressEvent(QKeyEvent* event) override;
  // Enter in the tag box adds the tag typed there, as Add does, rather
  // than closing the dialog with the tag unused.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowAfter(bool refilled);

  ListDefinition definition;
};

class TDefineForceGpForm : public TListDefinitionForm {
 public:
  explicit TDefineForceGpForm(QWidget* owner = nullptr);
};

class TDefineEnergyGpForm : public TListDefinitionForm {
 public:
  explicit TDefineEnergyGpForm(QWidget* owner = nullptr);
};

class TDefineConstraintForm : public TListDefinitionForm {
 public:
  explicit TDefineConstraintForm(QWidget* owner = nullptr);
};

class TDefineStaticLoadForm : public TListDefinitionForm {
 public:
  explicit TDefineStaticLoadForm(QWidget* owner = nullptr);
};
