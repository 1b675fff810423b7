/*
 * Shows one line element on the shared data pages and adds a Loads tab of its own. The constructor
 * builds the controls, FillControls copies a fresh description into them and lists the load cases,
 * and picking a case runs ComboBox2Change, which asks for the fixed-end forces of that case alone.
 * Both handlers work on CurrentLineElement and do nothing while it is null.
 */
#include "dialogs/assign/TLineDataForm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/NameText.h"
#include "model/LineElement.h"

TLineDataForm::TLineDataForm(QWidget* parent) : TBaseElementAssignmentForm(parent) {
  setWindowTitle(QStringLiteral("LineDataForm"));
  // Build comes first because the Loads tab below takes pages.Pages as its parent and is added to
  // it.
  pages.Build(this, true);
  auto* loads = new QWidget(pages.Pages);
  auto* column = new QVBoxLayout(loads);
  auto* caseRow = new QHBoxLayout;
  caseRow->addWidget(new QLabel(QStringLiteral("Load Case"), loads));
  ComboBox2 = new QComboBox(loads);
  caseRow->addWidget(ComboBox2, 1);
  column->addLayout(caseRow);
  auto* frame = new QGroupBox(QStringLiteral("Fixed End Force of Element Load"), loads);
  auto* frameColumn = new QVBoxLayout(frame);
  auto* typeForm = new QFormLayout;
  FEF_TYPE_LabeledEdit = new QLineEdit(frame);
  FEF_TYPE_LabeledEdit->setReadOnly(true);
  typeForm->addRow(QStringLiteral("Type"), FEF_TYPE_LabeledEdit);
  frameColumn->addLayout(typeForm);
  auto* direction = new QGroupBox(QStringLiteral("Direction"), frame);
  auto* directionRow = new QHBoxLayout(direction);
  FEF_DIR_RadioGroup = new QButtonGroup(direction);
  for (int i = 0; i < 2; ++i) {
    auto* radio = new QRadioButton(i == 0 ? QStringLiteral("Local") : QStringLiteral("Global"), direction);
    // The ids 0 for Local and 1 for Global are what ComboBox2Change uses to find the button to
    // check.
    FEF_DIR_RadioGroup->addButton(radio, i);
    directionRow->addWidget(radio);
  }
  frameColumn->addWidget(direction);
  // Row 0 and column 0 hold the headings, so the values fill rows 1 to 6 of columns 1 and 2.
  StringGrid3 = new QTableWidget(7, 3, frame);
  StringGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid3->setItem(0, 1, new QTableWidgetItem(QStringLiteral("I-Node")));
  StringGrid3->setItem(0, 2, new QTableWidgetItem(QStringLiteral("J-Node")));
  const char* titles[6] = {"PX", "PY", "PZ", "MX", "MY", "MZ"};
  for (int r = 0; r < 6; ++r) StringGrid3->setItem(r + 1, 0, new QTableWidgetItem(QString::fromLatin1(titles[r])));
  frameColumn->addWidget(StringGrid3);
  column->addWidget(frame);
  pages.Pages->addTab(loads, QStringLiteral("Loads"));
  connect(ComboBox2, &QComboBox::currentTextChanged, this, &TLineDataForm::ComboBox2Change);
}

void TLineDataForm::FillControls() {
  if (!CurrentLineElement) return;
  const ElementData data = DescribeLineElement(*CurrentLineElement);
  pages.Show(data);
  if (!data.caption.empty()) setWindowTitle(NameText::Shown(data.caption));
  // Without the blocker, clearing and refilling the box would run ComboBox2Change for cases the
  // user did not pick.
  const QSignalBlocker quiet(ComboBox2);
  ComboBox2->clear();
  for (const std::string& name : data.loadCases) ComboBox2->addItem(NameText::Shown(name));
  // Adding the first item to an empty combo box selects it; -1 undoes that, so a case is shown
  // only once the user picks one.
  ComboBox2->setCurrentIndex(-1);
}

void TLineDataForm::ComboBox2Change() {
  if (!CurrentLineElement) return;
  FixedEndForceView view;
  if (!DescribeElementLoad(*CurrentLineElement, NameText::Bytes(ComboBox2->currentText()), view)) return;
  FEF_TYPE_LabeledEdit->setText(QString::fromStdString(view.type));
  FEF_DIR_RadioGroup->button(view.global ? 1 : 0)->setChecked(true);
  // Forces 0 to 5 belong to the I-Node column and 6 to 11 to the J-Node column: index 7 gives row
  // 1 + 1 = 2 and column 1 + 1 = 2, the PY of the J-Node.
  for (int i = 0; i < 12; ++i)
    StringGrid3->setItem(1 + i % 6, 1 + i / 6, new QTableWidgetItem(QString::fromStdString(view.forces[i])));
}
