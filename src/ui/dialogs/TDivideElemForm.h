#pragma once

#include <QDialog>

class QLineEdit;
class TMainForm;

// "Divide selected elements": the number of pieces and the ratio of the last
// piece's length to the first's. OK checks both, hands them to the main
// window, which divides the selected line elements, says "Done!" and
// closes; a refused value keeps the window open. Modeless, freed when
// closed.
class TDivideElemForm : public QDialog {
  Q_OBJECT

 public:
  explicit TDivideElemForm(QWidget* parent = nullptr);

  TMainForm* MainForm = nullptr;

  QLineEdit* DivideIntoEdit;  // "Divide into", default "2"
  QLineEdit* RatioEdit;       // "Last/First ratio", default "1"

  // OK: true when the elements were divided and the window closed.
  bool BitBtn1Click();
};
