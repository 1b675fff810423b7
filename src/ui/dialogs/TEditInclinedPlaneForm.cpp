#include "dialogs/TEditInclinedPlaneForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/NameText.h"
#include "dialogs/ModelessDialog.h"
#include "editing/InclinedPlaneSolver.h"
#include "model/GridDB.h"

TEditInclinedPlaneForm::TEditInclinedPlaneForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
  SetUpModelessDialog(this, QStringLiteral("Edit Inclined Plane"));

  // --- "Edit Inclined Plane" ------------------------------------------------
  auto* planes = new QGroupBox(QStringLiteral("Edit Inclined Plane"), this);
  ComboBox1 = new QComboBox(planes);
  ComboBox1->setEditable(true);
  ComboBox1->setEnabled(false);
  ListBox1 = new QListWidget(planes);
  for (const auto& plane : GridDB::Instance()->InclinedPlanes())
    ListBox1->addItem(NameText::Shown(plane->name));
  DeleteButton = new QPushButton(QStringLiteral("Delete"), planes);
  ModifyButton = new QPushButton(QStringLiteral("Modify"), planes);
  DeleteButton->setEnabled(false);
  ModifyButton->setEnabled(false);
  auto* planesLayout = new QVBoxLayout(planes);
  planesLayout->addWidget(ComboBox1);
  planesLayout->addWidget(ListBox1);
  auto* planeButtons = new QHBoxLayout;
  planeButtons->addWidget(DeleteButton);
  planeButtons->addWidget(ModifyButton);
  planesLayout->addLayout(planeButtons);

  // --- "Position" -----------------------------------------------------------
  auto* position = new QGroupBox(QStringLiteral("Position"), this);
  auto* positionLayout = new QGridLayout(position);
  const char* axes[3] = {"X", "Y", "Z"};
  // Start texts of X1, X2, X3, Y1, Y2, Y3, Z1, Z2, Z3.
  const char* starts[9] = {"0", "9000", "9000", "9000", "0", "9000", "9000", "0", "9000"};
  for (int axis = 0; axis < 3; ++axis)
    for (int point = 0; point < 3; ++point) {
      auto* edit = new QLineEdit(QString::fromLatin1(starts[axis * 3 + point]), position);
      PointEdits[point * 3 + axis] = edit;
      positionLayout->addWidget(new QLabel(QString::fromLatin1(axes[axis]) + QString::number(point + 1), position),
                                point, axis * 2);
      positionLayout->addWidget(edit, point, axis * 2 + 1);
    }
  Button1 = new QPushButton(QStringLiteral("count"), position);
  SolveButton = new QPushButton(QStringLiteral("Solve"), position);
  SolveButton->setEnabled(false);
  positionLayout->addWidget(Button1, 3, 4);
  positionLayout->addWidget(SolveButton, 3, 5);

  // --- "Information" --------------------------------------------------------
  auto* information = new QGroupBox(QStringLiteral("Information"), this);
  auto* parameters = new QGroupBox(QStringLiteral("Parameters"), information);
  auto* parametersLayout = new QGridLayout(parameters);
  QLineEdit** coefficientEdits[4] = {&AEdit, &BEdit, &CEdit, &DEdit};
  const char* coefficients[4] = {"a", "b", "c", "d"};
  for (int i = 0; i < 4; ++i) {
    *coefficientEdits[i] = new QLineEdit(parameters);
    parametersLayout->addWidget(new QLabel(QString::fromLatin1(coefficients[i]), parameters), 0, i * 2);
    parametersLayout->addWidget(*coefficientEdits[i], 0, i * 2 + 1);
  }
  auto* details = new QGroupBox(QStringLiteral("Details"), information);
  DetailsGrid = new QTableWidget(9, 4, details);
  (new QVBoxLayout(details))->addWidget(DetailsGrid);
  auto* domain = new QGroupBox(QStringLiteral("Domain"), information);
  auto* domainLayout = new QGridLayout(domain);
  const char* bounds[6] = {"X min", "X max", "Y min", "Y max", "Z min", "Z max"};
  for (int i = 0; i < 6; ++i) {
    DomainBars[i] = new QSlider(Qt::Horizontal, domain);
    DomainBars[i]->setRange(0, 10);
    DomainEdits[i] = new QLineEdit(i % 2 == 0 ? QStringLiteral("0") : QStringLiteral("1000"), domain);
    domainLayout->addWidget(new QLabel(QString::fromLatin1(bounds[i]), domain), i, 0);
    domainLayout->addWidget(DomainBars[i], i, 1);
    domainLayout->addWidget(DomainEdits[i], i, 2);
    connect(DomainBars[i], &QSlider::valueChanged, this, [this, i] { DomainTrackBarChange(i); });
  }
  auto* informationLayout = new QVBoxLayout(information);
  informationLayout->addWidget(parameters);
  informationLayout->addWidget(details);
  informationLayout->addWidget(domain);

  CloseButton = new QPushButton(QStringLiteral("Close"), this);
  auto* layout = new QGridLayout(this);
  layout->addWidget(planes, 0, 0);
  layout->addWidget(position, 1, 0);
  layout->addWidget(information, 0, 1, 2, 1);
  layout->addWidget(CloseButton, 2, 1, Qt::AlignRight);

  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TEditInclinedPlaneForm::ListBox1DblClick);
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);
}

bool TEditInclinedPlaneForm::Button1Click() {
  std::array<std::string, 9> texts;
  for (int i = 0; i < 9; ++i) texts[static_cast<std::size_t>(i)] = PointEdits[i]->text().toStdString();
  std::array<float, 4> abcd{};
  if (!PlaneThroughPoints(texts, abcd)) return false;
  QLineEdit* edits[4] = {AEdit, BEdit, CEdit, DEdit};
  for (int i = 0; i < 4; ++i) edits[i]->setText(QString::fromStdString(PlaneCoefficientText(abcd[i])));
  return true;
}

void TEditInclinedPlaneForm::DomainTrackBarChange(int index) {
  const int directions[3] = {kPlaneX, kPlaneStory, kPlaneZ};
  const bool isMinimum = index % 2 == 0;
  const int other = isMinimum ? index + 1 : index - 1;
  DomainBarMove move;
  const bool read = MoveDomainBar(directions[index / 2], DomainBars[index]->value(), isMinimum,
                                  DomainEdits[other]->text().toStdString(), move);
  DomainEdits[index]->setText(QString::fromStdString(move.text));
  if (!read || !move.otherFollows) return;
  const QSignalBlocker block(DomainBars[other]);
  DomainBars[other]->setValue(DomainBars[index]->value());
  DomainEdits[other]->setText(DomainEdits[index]->text());
}

void TEditInclinedPlaneForm::ListBox1DblClick() {
  if (QListWidgetItem* item = ListBox1->currentItem()) ComboBox1->setCurrentText(item->text());
}
