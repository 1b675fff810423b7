#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

#include "editing/DisplayOptions.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class TMainForm;

// "Set Building View Options": edits which items the views show and the
// colours, opacities and sizes they draw with. Its working copy lives in a
// DisplayOptions; OK stores it into the main window's settings, pushes
// them, writes the three preference files and repaints. Modeless, on top,
// one at a time.
class TSetDisplayItemForm : public QDialog {
  Q_OBJECT

 public:
  explicit TSetDisplayItemForm(TMainForm* mainForm);

  std::array<QCheckBox*, DisplayOptions::kItemCount> CheckBoxes{};
  std::array<QPushButton*, DisplayOptions::kColorCount> Panels{};
  std::array<QLineEdit*, DisplayOptions::kFieldCount> Edits{};
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Cancel

  // The colour dialog; the tests answer it. Empty: cancelled.
  std::function<std::optional<DisplayOptions::Bytes>(const DisplayOptions::Bytes&)> ChooseColor;

  void LoadSettings();
  void PickPanelColor(int row);
  void BitBtn1Click();

 private:
  void ShowOptions();
  void CheckBoxClicked(int row, bool on);

  TMainForm* mainForm_;
  DisplayOptions options_;
};
