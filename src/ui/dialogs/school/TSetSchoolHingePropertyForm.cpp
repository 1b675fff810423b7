/*
 * Lays out a small fixed-size window with check boxes for the hinge types, an editable force group
 * box and two buttons. The constructor does all the building, and ShowCentred places the window on
 * the primary screen before showing it. The choices live only in the widgets, as no handler here
 * reads them or passes them on.
 */
#include "dialogs/school/TSetSchoolHingePropertyForm.h"
#include "dialogs/DialogFocus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The colour name is put into a style sheet, so "purple" gives "color: purple;" for the caption.
// The object name lets the box be looked up with findChild.
QCheckBox* NewCheck(const char* name, const char* text, const char* color, bool checked, QWidget* parent) {
  auto* box = new QCheckBox(QString::fromLatin1(text), parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setStyleSheet(QStringLiteral("color: %1;").arg(QString::fromLatin1(color)));
  box->setChecked(checked);
  return box;
}

}  // namespace

TSetSchoolHingePropertyForm::TSetSchoolHingePropertyForm(QWidget* parent) : QDialog(parent) {
  // The window deletes itself when closed, so it must be created with new, and a pointer to it
  // must not be used after that.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("TRASKEL"));
  // Changing a window flag hides a widget that is already visible, so this belongs here, before
  // the first show.
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
  // Everything laid out below has to fit into this size, as the user cannot enlarge the window.
  setFixedSize(311, 304);

  GroupBox1 = new QGroupBox(QStringLiteral("Set Hinge Properties"), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  auto* hinges = new QVBoxLayout(GroupBox1);
  ColumnCheckBox = NewCheck("ColumnCheckBox", "Column", "purple", true, GroupBox1);
  hinges->addWidget(ColumnCheckBox);
  // The two labels hold the brackets as separate widgets, so the line reads "Beam ( Shear Failure
  // )", and the stretch at the end keeps it to the left.
  auto* beamLine = new QHBoxLayout;
  BeamCheckBox = NewCheck("BeamCheckBox", "Beam", "navy", true, GroupBox1);
  Label1 = new QLabel(QStringLiteral("("), GroupBox1);
  // The only box that starts unchecked.
  BeamShearCheckBox = NewCheck("BeamShearCheckBox", "Shear Failure", "navy", false, GroupBox1);
  Label2 = new QLabel(QStringLiteral(")"), GroupBox1);
  beamLine->addWidget(BeamCheckBox);
  beamLine->addWidget(Label1);
  beamLine->addWidget(BeamShearCheckBox);
  beamLine->addWidget(Label2);
  beamLine->addStretch(1);
  hinges->addLayout(beamLine);
  BrickWallCheckBox = NewCheck("BrickWallCheckBox", "Brick Wall", "maroon", true, GroupBox1);
  hinges->addWidget(BrickWallCheckBox);
  ShearWallCheckBox = NewCheck("ShearWallCheckBox", "Shear Wall", "teal", true, GroupBox1);
  hinges->addWidget(ShearWallCheckBox);

  GroupBox2 = new QGroupBox(QStringLiteral("Output the Lateral Capacity"), this);
  GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
  auto* output = new QHBoxLayout(GroupBox2);
  Label3 = new QLabel(QStringLiteral("Force Group"), GroupBox2);
  ForceGroupComboBox = new QComboBox(GroupBox2);
  ForceGroupComboBox->setObjectName(QStringLiteral("ForceGroupComboBox"));
  // Lets the user type a name instead of picking one from the list.
  ForceGroupComboBox->setEditable(true);
  output->addWidget(Label3);
  output->addWidget(ForceGroupComboBox, 1);

  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn2);
  // Neither button changes anything: both close the window.
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GroupBox1);
  layout->addWidget(GroupBox2);
  layout->addStretch(1);
  layout->addLayout(buttons);
}

// Without a primary screen the move is skipped and the window is still shown.
void TSetSchoolHingePropertyForm::ShowCentred() {
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    // In an available area of 1920 by 1040 starting at 0,0 the centre is 959,519, and a frame of
    // 311 by 304 gets its top left corner at 804,368.
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  ShowAbove(this);
}
