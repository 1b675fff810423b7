#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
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

 protected:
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
  static void SetText(QLineEdit* edit, const std::string& text);
};
