#include "dialogs/TGridForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/TMainForm.h"
#include "editing/GridDefinition.h"
#include "editing/QuickModel.h"
#include "editing/UnitText.h"
#include "util/UserPort.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

TGridForm::TGridForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setWindowTitle(QStringLiteral("Building Plan Grid System & Story Data Definition"));

  XBaysEdit = new QLineEdit(QStringLiteral("6"));
  XSpacingEdit = new QLineEdit(QStringLiteral("6"));
  ZBaysEdit = new QLineEdit(QStringLiteral("3"));
  ZSpacingEdit = new QLineEdit(QStringLiteral("13"));
  StoryNumberEdit = new QLineEdit(QStringLiteral("8"));
  GeneralStoryHeightEdit = new QLineEdit(QStringLiteral("3.8"));
  BottomStoryHeightEdit = new QLineEdit(QStringLiteral("5"));
  GridOnlyCheckBox = new QCheckBox(QStringLiteral("Grid Only"));
  ComboBox1 = new QComboBox;
  ComboBox1->addItems({"lb-in", "lb-ft", "kip-in", "kip-ft", "kN-mm", "kN-cm", "kN-m", "kgf-mm", "kgf-cm",
                       "kgf-m", "N-mm", "N-m", "Ton-mm", "Ton-m", "N-cm", "Ton-cm"});
  ComboBox1->setCurrentText(QStringLiteral("kgf-m"));
  // The box shows the units in force, which opening the dialog leaves as they
  // are (a closed project's units stay in force). A pair the box does not
  // list keeps "kgf-m", which OK puts in force.
  if (std::string inForce; UnitText::InForce(inForce)) ComboBox1->setCurrentText(QString::fromStdString(inForce));
  BitBtn2 = new QPushButton(QStringLiteral("OK"));
  BitBtn3 = new QPushButton(QStringLiteral("Cancel"));

  auto* plan = new QGroupBox(QStringLiteral("Grid Dimensions for Plan (X-Z)"));
  auto* planForm = new QFormLayout(plan);
  planForm->addRow(QStringLiteral("Number of Bays in X Direction"), XBaysEdit);
  planForm->addRow(QStringLiteral("Spacing in X Direction"), XSpacingEdit);
  planForm->addRow(QStringLiteral("Number of Bays in Z Direction"), ZBaysEdit);
  planForm->addRow(QStringLiteral("Spacing in Z Direction"), ZSpacingEdit);

  auto* story = new QGroupBox(QStringLiteral("Grid Dimensions for Story (Y Direction)"));
  auto* storyForm = new QFormLayout(story);
  storyForm->addRow(QStringLiteral("Story Number"), StoryNumberEdit);
  storyForm->addRow(QStringLiteral("General Story Height"), GeneralStoryHeightEdit);
  storyForm->addRow(QStringLiteral("Bottom Story Height"), BottomStoryHeightEdit);

  auto* options = new QGroupBox(QStringLiteral("Options"));
  auto* optionsForm = new QFormLayout(options);
  optionsForm->addRow(GridOnlyCheckBox);
  optionsForm->addRow(QStringLiteral("Units : "), ComboBox1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtn2);
  buttons->addWidget(BitBtn3);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(plan);
  layout->addWidget(story);
  layout->addWidget(options);
  layout->addLayout(buttons);

  // The fields keep what the user types, a number on its way ("-", "2.5e")
  // among it: OK reads them and refuses a text that is no number of the
  // field's kind and range by the field's name.
  connect(StoryNumberEdit, &QLineEdit::textChanged, this, [this] { GeneralStoryHeightEdit->setEnabled(true); });

  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, &TGridForm::BitBtn3Click);
  connect(ComboBox1, &QComboBox::currentTextChanged, this, &TGridForm::ComboBox1Change);

  // FormCreate: the dialog opens with "Grid Only" checked.
  GridOnlyCheckBox->setChecked(true);
}

void TGridForm::ComboBox1Change() {
  if (MainForm) MainForm->ApplyUnitText(ComboBox1->currentText());
}

void TGridForm::BitBtn3Click() { close(); }

bool TGridForm::BitBtn2Click() {
  // A model with views is open: building a grid and a frame into it would
  // replace its grid and open a second pair of views.
  if (MainForm && (MainForm->PlaneView || MainForm->View3D)) {
    UserPort::Current().Notify("A model is open: close it before building a new one.");
    close();
    return false;
  }
  // The model is built in the units the box shows.
  if (std::string inForce; !UnitText::InForce(inForce) || inForce != ComboBox1->currentText().toStdString()) {
    if (MainForm)
      ComboBox1Change();
    else
      UnitText::Apply(ComboBox1->currentText().toStdString());
  }
  const auto text = [](const QLineEdit* edit) { return edit->text().toStdString(); };
  if (!DefineGrid({text(StoryNumberEdit), text(XBaysEdit), text(ZBaysEdit), text(XSpacingEdit),
                   text(ZSpacingEdit), text(BottomStoryHeightEdit), text(GeneralStoryHeightEdit)}))
    return false;
  if (MainForm) MainForm->ResetTolerances();
  if (!GridOnlyCheckBox->isChecked()) QuickModelGeneration();
  if (MainForm) {
    MainForm->New1Click();
    MainForm->session.projectClosed = false;
  }
  close();
  return true;
}
