#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TMainForm;

// The new-model dialog: a uniform plan grid (bays and spacings in X and Z),
// the story levels (number, bottom and general height), whether to generate
// columns and beams, and the unit pair. Modeless, on top, freed when closed,
// and closed when the model is reset (Open, Reopen, Close All).
class TGridForm : public QDialog {
  Q_OBJECT

 public:
  explicit TGridForm(QWidget* parent = nullptr);

  // The main window that receives the units and the new model.
  TMainForm* MainForm = nullptr;

  QLineEdit* XBaysEdit;
  QLineEdit* XSpacingEdit;
  QLineEdit* ZBaysEdit;
  QLineEdit* ZSpacingEdit;
  QLineEdit* StoryNumberEdit;
  QLineEdit* GeneralStoryHeightEdit;
  QLineEdit* BottomStoryHeightEdit;
  QCheckBox* GridOnlyCheckBox;
  QComboBox* ComboBox1;
  QPushButton* BitBtn2;  // OK
  QPushButton* BitBtn3;  // Cancel

  // OK: checks every field, builds the grid, optionally the frame, and opens
  // the views. Gives true when the model was built and the dialog closed.
  // With views open (a model is there) it refuses, says so and closes.
  bool BitBtn2Click();
  void BitBtn3Click();
  void ComboBox1Change();
};
