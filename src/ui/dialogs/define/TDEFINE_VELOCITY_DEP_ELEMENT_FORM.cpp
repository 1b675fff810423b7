/*
 * Builds the dialog that edits the property sets of velocity-dependent dampers and keeps its
 * controls in step with one VelocityDepDefinition, the presenter that holds the state. User input
 * goes to the presenter first; the click handlers then read the indexes back from it to choose the
 * tab pages and the model picture. Picking a set from the list runs the other way: the presenter
 * takes the choice, and ShowFields copies its texts into the controls. OK hands the chosen action
 * to the presenter, then refreshes the list, the tag and the main window.
 */
#include "dialogs/define/TDEFINE_VELOCITY_DEP_ELEMENT_FORM.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/TMainForm.h"
#include "dialogs/RefusedField.h"

namespace {

using D = VelocityDepDefinition;

constexpr int kPictureWidth = 147;
constexpr int kPictureHeight = 183;
// Must stay larger than the group's margin plus kColumnWidth, 8 + 255 = 263, because the gap
// between the two columns is what remains: 272 - 263 = 9.
constexpr int kPictureLeft = 272;
constexpr int kPictureTop = 10;
// The left column of the property group ends before the pictures.
constexpr int kColumnWidth = 255;

const QColor kSpringColor(0, 128, 128);   // teal
const QColor kDamperColor(128, 0, 128);   // purple

// A vertical zigzag spring from (x, top) to (x, bottom), labelled K.
void DrawSpring(QPainter& p, int x, int top, int bottom) {
  p.setPen(QPen(kSpringColor, 2));
  // A sixth of the height stays straight at either end. For the Kelvin spring, from 30 to 153,
  // lead is 123 / 6 = 20 by integer division, and the eight turns share the other 83 pixels,
  // 10.375 each.
  const int lead = (bottom - top) / 6;
  QPainterPath path(QPointF(x, top));
  path.lineTo(x, top + lead);
  const int turns = 8;
  const double step = (bottom - top - 2.0 * lead) / turns;
  // Even turns swing right and odd ones left, each at the middle of its step: the first Kelvin
  // point lies at 30 + 20 + 5.19 = 55.19.
  for (int i = 0; i < turns; ++i) path.lineTo(x + (i % 2 == 0 ? 10 : -10), top + lead + (i + 0.5) * step);
  path.lineTo(x, bottom - lead);
  path.lineTo(x, bottom);
  p.drawPath(path);
  p.drawText(QRect(x + 12, (top + bottom) / 2 - 8, 20, 16), Qt::AlignCenter, QStringLiteral("K"));
}

// A vertical dashpot from (x, top) to (x, bottom), labelled C.
void DrawDashpot(QPainter& p, int x, int top, int bottom) {
  p.setPen(QPen(kDamperColor, 2));
  // The parts are placed around mid. From 30 to 153 mid is 91: the piston plate lies at 85,
  // between cylinder walls that run from 77 to 105, and the lower rod goes on from 105 to 153. The
  // height must be more than 28 pixels, or the lower rod would run backwards.
  const int mid = (top + bottom) / 2;
  p.drawLine(x, top, x, mid - 6);
  p.drawLine(x - 12, mid - 6, x + 12, mid - 6);  // piston
  p.drawLine(x - 15, mid - 14, x - 15, mid + 14);  // cylinder
  p.drawLine(x + 15, mid - 14, x + 15, mid + 14);
  p.drawLine(x - 15, mid + 14, x + 15, mid + 14);
  p.drawLine(x, mid + 14, x, bottom);
  p.drawText(QRect(x + 17, mid - 8, 20, 16), Qt::AlignCenter, QStringLiteral("C"));
}

}  // namespace

QPixmap TDEFINE_VELOCITY_DEP_ELEMENT_FORM::ModelPicture(bool kelvin) {
  QPixmap picture(kPictureWidth, kPictureHeight);
  picture.fill(QColor(192, 192, 192));
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  const int cx = kPictureWidth / 2;
  if (kelvin) {
    // Both parts hang between the same two plates, so they act in parallel. The offsets leave room
    // for the labels: the spring at x = 43 puts K at 55 to 75, left of the cylinder wall at 83,
    // and C ends at 135 of the 147 pixels.
    const int top = 30, bottom = kPictureHeight - 30;
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(cx - 40, top, cx + 40, top);
    p.drawLine(cx - 40, bottom, cx + 40, bottom);
    p.drawLine(cx, 8, cx, top);
    p.drawLine(cx, bottom, cx, kPictureHeight - 8);
    DrawSpring(p, cx - 30, top, bottom);
    DrawDashpot(p, cx + 25, top, bottom);
  } else {
    // In series the two parts share one x, and the spring ends at the y where the dashpot begins,
    // 183 / 2 = 91, so the line is unbroken.
    const int mid = kPictureHeight / 2;
    DrawSpring(p, cx, 8, mid);
    DrawDashpot(p, cx, mid, kPictureHeight - 8);
  }
  return picture;
}

// Creates the controls first, then chooses the visible pages, then connects the signals. The page
// handlers use the tab widgets and the presenter's indexes, so they must not run before the tabs
// are filled.
TDEFINE_VELOCITY_DEP_ELEMENT_FORM::TDEFINE_VELOCITY_DEP_ELEMENT_FORM(QWidget* owner)
    : TBaseDefinitionForm(owner, QStringLiteral("Define Velocity-dependent element properties")) {
  QGroupBox* clickTo = NewClickToGroup(QStringLiteral("Click to:"),
                                       {"Add New Damper Properties", "Add Copy of Damper Properties",
                                        "Edit/Show Damper Properties", "Delete Damper Properties"},
                                       FunctionRadioGroup);
  VDP_ComboBox = NewTagBox(this);
  auto* listRow = new QFormLayout;
  listRow->addRow(QStringLiteral("List"), VDP_ComboBox);

  PropertyGroup = new QGroupBox(QStringLiteral("Velocity-dependent  element property"), this);
  // Two columns, so that the dialog fits a laptop screen: the tag, model,
  // spring and colour at the left; at the right the model picture's place
  // with the damping force below it.
  auto* column = new QWidget(PropertyGroup);
  column->setFixedWidth(kColumnWidth);
  auto* columnLayout = new QVBoxLayout(column);
  columnLayout->setContentsMargins(0, 0, 0, 0);
  auto* rightColumn = new QWidget(PropertyGroup);
  rightColumn->setFixedWidth(kColumnWidth);
  auto* rightLayout = new QVBoxLayout(rightColumn);
  rightLayout->setContentsMargins(0, 0, 0, 0);

  auto* tagGroup = new QGroupBox(QStringLiteral("Tag"), column);
  Edit_Tag = new QLineEdit(tagGroup);
  (new QVBoxLayout(tagGroup))->addWidget(Edit_Tag);
  auto* modelGroup = new QGroupBox(QStringLiteral("Model Type"), column);
  ModelTypeComboBox = new QComboBox(modelGroup);
  ModelTypeComboBox->addItems({QStringLiteral("Kelvin"), QStringLiteral("Maxwell")});
  (new QVBoxLayout(modelGroup))->addWidget(ModelTypeComboBox);

  // Creates the edit for one presenter field and stores it under the field's index, which
  // ShowFields uses later. textEdited fires for typing but not for text set by code, so refilling
  // a field does not send its text back to the presenter.
  auto newField = [this](int field, QWidget* parent) {
    Fields[field] = new QLineEdit(parent);
    connect(Fields[field], &QLineEdit::textEdited, this,
            [this, field](const QString& text) { definition.FieldChanged(field, text.toStdString()); });
    return Fields[field];
  };
  // The two radios get a group box of their own as parent, which makes them exclusive with each
  // other and independent of the other radios. Their clicks are connected further down, once both
  // tab widgets exist.
  auto newDefinedBy = [](QWidget* parent, std::array<QRadioButton*, 2>& radios, const QString& first,
                         const QString& second) {
    auto* group = new QGroupBox(QStringLiteral("defined by"), parent);
    auto* layout = new QHBoxLayout(group);
    radios[0] = new QRadioButton(first, group);
    radios[1] = new QRadioButton(second, group);
    radios[0]->setChecked(true);
    layout->addWidget(radios[0]);
    layout->addWidget(radios[1]);
    return group;
  };

  auto* springGroup = new QGroupBox(QStringLiteral("[K] Spring Component"), column);
  auto* springLayout = new QVBoxLayout(springGroup);
  springLayout->addWidget(
      newDefinedBy(springGroup, Spring_RadioGroup, QStringLiteral("Section"), QStringLiteral("Stiffness")));
  Spring_PageControl = new QTabWidget(springGroup);
  auto* sectionPage = new QWidget;
  SectionComboBox = NewTagBox(sectionPage);
  SetItems(SectionComboBox, definition.SectionTags());
  SetText(SectionComboBox, definition.SectionText());
  (new QVBoxLayout(sectionPage))->addWidget(SectionComboBox);
  auto* stiffnessPage = new QWidget;
  (new QFormLayout(stiffnessPage))->addRow(QStringLiteral("K"), newField(D::kStiffness, stiffnessPage));
  // A refusal names the field by its page ("the Stiffness").
  NameField(Fields[D::kStiffness], {QStringLiteral("Stiffness")});
  Spring_PageControl->addTab(sectionPage, QStringLiteral("Section"));
  Spring_PageControl->addTab(stiffnessPage, QStringLiteral("Stiffness"));
  springLayout->addWidget(Spring_PageControl);

  auto* dampingGroup = new QGroupBox(QStringLiteral("[C] Damping Force"), rightColumn);
  auto* dampingLayout = new QVBoxLayout(dampingGroup);
  dampingLayout->addWidget(newDefinedBy(dampingGroup, Damping_RadioGroup, QStringLiteral("Damper"),
                                        QStringLiteral("Bilinear Damper")));
  Damping_PageControl = new QTabWidget(dampingGroup);
  auto* damperPage = new QWidget;
  auto* damperForm = new QFormLayout(damperPage);
  damperForm->addRow(QStringLiteral("C"), newField(D::kC, damperPage));
  damperForm->addRow(QString::fromUtf8("\u03b7"), newField(D::kEta, damperPage));
  auto* bilinearPage = new QWidget;
  auto* bilinearForm = new QFormLayout(bilinearPage);
  bilinearForm->addRow(QStringLiteral("Fr"), newField(D::kFr, bilinearPage));
  bilinearForm->addRow(QStringLiteral("C1"), newField(D::kC1, bilinearPage));
  bilinearForm->addRow(QStringLiteral("C2"), newField(D::kC2, bilinearPage));
  Damping_PageControl->addTab(damperPage, QStringLiteral("Damper"));
  Damping_PageControl->addTab(bilinearPage, QStringLiteral("Bilinear Damper"));
  dampingLayout->addWidget(Damping_PageControl);

  auto* colorGroup = new QGroupBox(QStringLiteral("Display Color"), column);
  ColorPanel = NewColorPanel(colorGroup);
  (new QVBoxLayout(colorGroup))->addWidget(ColorPanel);

  columnLayout->addWidget(tagGroup);
  columnLayout->addWidget(modelGroup);
  columnLayout->addWidget(springGroup);
  columnLayout->addWidget(colorGroup);
  columnLayout->addStretch();
  // Keeps the place of the picture free, 10 + 183 = 193 pixels, since the layout does not know
  // about the picture labels.
  rightLayout->addSpacing(kPictureTop + kPictureHeight);
  rightLayout->addWidget(dampingGroup);
  rightLayout->addStretch();
  // The right column starts where the pictures do.
  auto* propertyLayout = new QHBoxLayout(PropertyGroup);
  constexpr int kMargin = 8;
  propertyLayout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  // Makes the right column start at kPictureLeft: 8 + 255 + 9 = 272.
  propertyLayout->setSpacing(kPictureLeft - kMargin - kColumnWidth);
  propertyLayout->addWidget(column);
  propertyLayout->addWidget(rightColumn);

  // The pictures sit at a fixed place in the group, outside its layout.
  K_DamperModelImage = new QLabel(PropertyGroup);
  M_DamperModelImage = new QLabel(PropertyGroup);
  K_DamperModelImage->setPixmap(ModelPicture(true));
  M_DamperModelImage->setPixmap(ModelPicture(false));
  for (QLabel* image : {K_DamperModelImage, M_DamperModelImage}) {
    image->setGeometry(kPictureLeft, kPictureTop, kPictureWidth, kPictureHeight);
    // Both stay hidden until ShowModelPicture runs, which happens when the user picks a model or a
    // listed property set.
    image->hide();
  }

  QLayout* buttons = NewOkCancelRow(BitBtn1, BitBtn2);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(clickTo);
  layout->addLayout(listRow);
  layout->addWidget(PropertyGroup);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);  // a fixed border

  // The pages match the "defined by" radios from the start: OK reads the
  // fields of the chosen pages, so only those are shown.
  Spring_RadioGroupClick();
  Damping_RadioGroupClick();
  PaintColorPanel(ColorPanel, definition.ColorBytes());

  for (QRadioButton* b : FunctionRadioGroup)
    connect(b, &QRadioButton::clicked, this, &TDEFINE_VELOCITY_DEP_ELEMENT_FORM::FunctionRadioGroupClick);
  for (int i = 0; i < 2; ++i) {
    // The index must be stored before the handler runs, because the handler reads it from the
    // presenter and not from the radio.
    connect(Spring_RadioGroup[i], &QRadioButton::clicked, this, [this, i] {
      definition.SetSpringIndex(i);
      Spring_RadioGroupClick();
    });
    connect(Damping_RadioGroup[i], &QRadioButton::clicked, this, [this, i] {
      definition.SetDampingIndex(i);
      Damping_RadioGroupClick();
    });
  }
  // activated reports choices made by the user, so the setCurrentIndex in ShowFields does not come
  // back here.
  connect(ModelTypeComboBox, &QComboBox::activated, this, [this](int index) {
    definition.SetModelIndex(index);
    ShowModelPicture();
  });
  OnUserText(VDP_ComboBox, [this](const std::string& text) {
    definition.ListChanged(text, CurrentAction());
    // The controls are refilled only when the presenter reports a chosen set; otherwise the
    // entries on screen stay as they are. ShowFields sets the radios and the model box by code,
    // which raises neither clicked nor activated, so the pages and the picture need their own
    // calls.
    if (definition.Chosen()) {
      ShowFields();
      Spring_RadioGroupClick();
      Damping_RadioGroupClick();
      ShowModelPicture();
    }
    return text;
  });
  // The list handler hands the typed text back unchanged, but here the presenter decides which
  // text is returned.
  OnUserText(Edit_Tag, [this](const std::string& text) { return definition.TagChanged(text); });
  OnUserText(SectionComboBox, [this](const std::string& text) {
    definition.SectionChanged(text);
    return text;
  });
  connect(ColorPanel, &QPushButton::clicked, this, &TDEFINE_VELOCITY_DEP_ELEMENT_FORM::ColorPanelClick);
  connect(BitBtn1, &QPushButton::clicked, this, &TDEFINE_VELOCITY_DEP_ELEMENT_FORM::BitBtn1Click);
  // Cancel just closes the dialog; what earlier presses of OK did is not undone here.
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);

  // Gives the list its starting state for the action that is checked at first.
  FunctionRadioGroupClick();
  SetItems(VDP_ComboBox, definition.ListTags());
}

// The cast ties the radios to the enum: the captions passed to NewClickToGroup must stay in the
// order of the Action values.
D::Action TDEFINE_VELOCITY_DEP_ELEMENT_FORM::CurrentAction() const {
  return static_cast<D::Action>(CheckedItem(FunctionRadioGroup));
}

// Changing the action drops the list choice in the presenter and in the box together, so the two
// agree. A new set needs no existing one, hence the disabled list for AddNew. The other controls
// are not refilled.
void TDEFINE_VELOCITY_DEP_ELEMENT_FORM::FunctionRadioGroupClick() {
  definition.ClearListText();
  SetText(VDP_ComboBox, "");
  VDP_ComboBox->setEnabled(CurrentAction() != D::Action::AddNew);
}

// Shows the one page whose number equals the presenter's index: with index 1 the Section tab is
// hidden and Stiffness shown. The page is selected last, since hiding the current tab can make Qt
// move to another.
void TDEFINE_VELOCITY_DEP_ELEMENT_FORM::Spring_RadioGroupClick() {
  for (int i = 0; i < 2; ++i) Spring_PageControl->setTabVisible(i, i == definition.SpringIndex());
  Spring_PageControl->setCurrentIndex(definition.SpringIndex());
}

void TDEFINE_VELOCITY_DEP_ELEMENT_FORM::Damping_RadioGroupClick() {
  for (int i = 0; i < 2; ++i) Damping_PageControl->setTabVisible(i, i == definition.DampingIndex());
  Damping_PageControl->setCurrentIndex(definition.DampingIndex());
}

// Both labels have the same geometry, so exactly one is made visible. It is also raised, because
// no layout keeps it clear of its sibling widgets.
void TDEFINE_VELOCITY_DEP_ELEMENT_FORM::ShowModelPicture() {
  const bool kelvin = definition.ModelIndex() == D::kKelvin;
  K_DamperModelImage->setVisible(kelvin);
  M_DamperModelImage->setVisible(!kelvin);
  (kelvin ? K_DamperModelImage : M_DamperModelImage)->raise();
}

// Copies texts, choices and colour, including the fields on hidden pages. It changes neither the
// visible tabs nor the picture; the caller does that afterwards.
void TDEFINE_VELOCITY_DEP_ELEMENT_FORM::ShowFields() {
  SetText(VDP_ComboBox, definition.ListText());
  SetText(Edit_Tag, definition.TagText());
  ModelTypeComboBox->setCurrentIndex(definition.ModelIndex() == D::kKelvin ? 0 : 1);
  Spring_RadioGroup[definition.SpringIndex()]->setChecked(true);
  Damping_RadioGroup[definition.DampingIndex()]->setChecked(true);
  SetText(SectionComboBox, definition.SectionText());
  for (int f = 0; f < D::kFieldCount; ++f) SetText(Fields[f], definition.FieldText(f));
  PaintColorPanel(ColorPanel, definition.ColorBytes());
}

void TDEFINE_VELOCITY_DEP_ELEMENT_FORM::ColorPanelClick() {
  definition.SetColorBytes(PickPanelColor(ColorPanel, definition.ColorBytes()));
}

void TDEFINE_VELOCITY_DEP_ELEMENT_FORM::BitBtn1Click() {
  // The version is taken before Ok so that the drop-down is rebuilt only if the action changed the
  // list.
  const auto listedBefore = definition.ListVersion();
  definition.Ok(CurrentAction());
  if (definition.ListVersion() != listedBefore) SetItems(VDP_ComboBox, definition.ListTags());
  // Set after a possible rebuild, so that the box ends up with the presenter's text. The other
  // fields keep what the user typed, and the dialog stays open for the next action.
  SetText(VDP_ComboBox, definition.ListText());
  SetText(Edit_Tag, definition.TagText());
  // Runs whatever Ok did, even if the list is unchanged; without a main window there is nothing to
  // refresh.
  if (MainForm) {
    MainForm->UpdateSaveButton();
    MainForm->RefreshViews();
  }
}
