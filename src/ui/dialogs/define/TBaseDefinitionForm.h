#pragma once

#include <QColor>
#include <QDialog>
#include <array>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QLineEdit;
class TMainForm;
class UnitControlCenter;

// The base of the definition dialogs: a modeless tool window that stays on
// top, opens centred on the screen, is freed when closed and closes when the
// model is reset. It keeps the unit registry and the main window the opener
// hands over; it shows nothing of its own. The helpers move texts between
// the dialog's boxes and its presenter.
class TBaseDefinitionForm : public QDialog {
  Q_OBJECT

 public:
  TBaseDefinitionForm(QWidget* owner, const QString& caption);

  UnitControlCenter* Units;
  TMainForm* MainForm = nullptr;

  // Shows the dialog centred on the screen, modeless.
  void ShowCentred();

  // Opens the colour dialog on `start` and gives the colour chosen, or
  // `start` after Cancel. Tests replace it to answer without a dialog.
  static std::function<QColor(const QColor&)> ColorPicker;

 protected:
  // The "Click to:" group of a dialog whose OK runs the chosen item: one
  // radio button per item, the first chosen.
  QGroupBox* NewClickToGroup(const QString& caption, const std::array<const char*, 4>& items,
                             std::array<QRadioButton*, 4>& buttons);
  // OK (the default button, run by Enter) and Cancel at the right of a row.
  QLayout* NewOkCancelRow(QPushButton*& ok, QPushButton*& cancel);
  // An editable drop-down box that never inserts typed text.
  QComboBox* NewTagBox(QWidget* parent);
  // Runs `handler` with the box's text whenever the user types into it or
  // picks an entry, never when the dialog sets its text. The box then shows
  // the text `handler` returns.
  void OnUserText(QComboBox* box, std::function<std::string(const std::string&)> handler);
  // The same for a line edit.
  void OnUserText(QLineEdit* edit, std::function<std::string(const std::string&)> handler);
  // Puts `items` in the box's list; its text stays.
  static void SetItems(QComboBox* box, const std::vector<std::string>& items);
  static void SetText(QComboBox* box, const std::string& text);
  // A colour panel: a flat button filled with one colour.
  QPushButton* NewColorPanel(QWidget* parent);
  static void PaintColorPanel(QPushButton* panel, const std::array<int, 3>& bytes);
  // Opens the colour picker on `bytes`, paints the panel with the colour it
  // gives and returns that colour's bytes.
  static std::array<int, 3> PickPanelColor(QPushButton* panel, const std::array<int, 3>& bytes);
  // The index of the chosen item of a "Click to:" group.
  static int CheckedItem(const std::array<QRadioButton*, 4>& buttons);
  // Marks the model changed, empties the main window's selection and
  // redraws its views.
  void DeselectAndRefresh();
  static void SetText(QLineEdit* edit, const std::string& text);
};
