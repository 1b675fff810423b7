/*
 * Ties the controls of the section dialog to `definition`, which holds the state being edited. A
 * user's action goes into `definition` first; ShowState or ShowPage then copies the result back
 * into the controls, and UpdatePreview turns it into a scene for the drawing panel. The control
 * arrays share one index, the page number that SectionPages() and `definition` also use. Pages and
 * shared panel must both be built before the first ShowState, which writes to the controls of
 * both.
 */
#include "dialogs/sections/TSectionDefineForm.h"
#include "dialogs/DialogFocus.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QVBoxLayout>
#include <algorithm>

#include "app/NameText.h"
#include "app/TMainForm.h"
#include "dialogs/sections/SectionPreviewWidget.h"
#include "widgets/ScrollPageWheel.h"

TSectionDefineForm::TSectionDefineForm(QWidget* owner)
    : TBaseDefinitionForm(owner, QStringLiteral("Define Sections")),
      materialModel(new QStringListModel(this)),
      surfaceModel(new QStringListModel(this)) {
  // One list of material tags and one of surface names serve every combo.
  materialModel->setStringList(NameText::ShownList(definition.MaterialTags()));
  surfaceModel->setStringList(NameText::ShownList(definition.SurfaceNames()));

  auto* sections = new QGroupBox(QStringLiteral("Sections"), this);
  PageControl1 = new MultiRowPageControl(sections);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  for (int page = 0; page < kSectionPageCount; ++page)
    PageControl1->addTab(BuildPage(page), QString::fromUtf8(SectionPages()[page].tab));
  (new QVBoxLayout(sections))->addWidget(PageControl1);
  // Connected after the tabs are in, so a page change while they are added cannot reach
  // UpdatePreview, whose SectionPanel is built only further down. `showing` holds back the page
  // changes ShowState makes itself, and a negative page means that no tab is current.
  connect(PageControl1, &MultiRowPageControl::currentChanged, this, [this](int page) {
    if (showing || page < 0) return;
    definition.ChoosePage(page);
    UpdatePreview();
  });

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(BuildSharedPanel());
  layout->addWidget(sections, 1);

  connect(BitBtn1, &QPushButton::clicked, this, &TSectionDefineForm::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
  ShowState();
  resize(862, 598);
}

QWidget* TSectionDefineForm::BuildSharedPanel() {
  auto* panel = new QWidget(this);
  panel->setFixedWidth(210);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(NewClickToGroup(
      QStringLiteral("Click to:"),
      {"Add New Section", "Add Copy of Section", "Edit/Show Section", "Delete Section"}, RadioGroup1));
  // The button's position is the item number given to ChooseClickTo, so "Edit/Show Section" is 2.
  // `clicked` is used because the setChecked in ShowState does not emit it; a handler on `toggled`
  // would call ShowState from within ShowState.
  for (int i = 0; i < 4; ++i) {
    connect(RadioGroup1[i], &QRadioButton::clicked, this, [this, i] {
      definition.ChooseClickTo(i);
      ShowState();
    });
  }
  SectionComboBox = NewTagBox(panel);
  SectionComboBox->setObjectName(QStringLiteral("SectionComboBox"));
  auto* list = new QFormLayout;
  list->addRow(QStringLiteral("List"), SectionComboBox);
  Display_Color_Panel = NewColorPanel(panel);
  Display_Color_Panel->setObjectName(QStringLiteral("Display_Color_Panel"));
  list->addRow(QStringLiteral("Display Color"), Display_Color_Panel);
  column->addLayout(list);
  SectionPanel = new SectionPreviewWidget(panel);
  SectionPanel->setMinimumSize(200, 200);
  column->addWidget(SectionPanel, 1);
  column->addLayout(NewOkCancelRow(BitBtn1, BitBtn2));
  BitBtn1->setText(QStringLiteral("Apply"));

  OnUserText(SectionComboBox, [this](const std::string& text) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The controls are refreshed whatever ListChanged returns; its result decides only whether the
    // drawing follows. The text goes back unchanged.
    const bool update = definition.ListChanged(text);
    ShowState();
    if (update) UpdatePreview();
    QApplication::restoreOverrideCursor();
    return text;
  });
  connect(Display_Color_Panel, &QPushButton::clicked, this, &TSectionDefineForm::Display_Color_PanelClick);
  return panel;
}

QWidget* TSectionDefineForm::BuildPage(int index) {
  const SectionPage& table = SectionPages()[index];
  auto* widget = new QWidget;
  auto* row = new QHBoxLayout(widget);
  // Made without a parent; it gets one when a form layout takes it, here or in BuildConcretePage.
  TagEdits[index] = new QLineEdit;
  TagEdits[index]->setObjectName(QString::fromLatin1(table.tagName));
  connect(TagEdits[index], &QLineEdit::textChanged, this,
          [this, index](const QString& text) { definition.TagChanged(index, NameText::Bytes(text)); });
  if (table.family == SectionFamily::Concrete) {
    // A widget can hold only one layout, and BuildConcretePage installs its own on `widget`. With
    // this one still in place, Qt would refuse the second.
    delete row;
    // The concrete pages hold more controls than the dialog's size shows at
    // once; they scroll rather than widen the dialog.
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(BuildConcretePage(index, widget));
    // The wheel scrolls the page; a bar size changes only in a box the user
    // clicked into.
    ScrollPageWheel::Install(scroll);
    return scroll;
  }

  auto* group = new QGroupBox(QString::fromLatin1(table.group), widget);
  // The entered-property pages show their caption bold and cream on a
  // colour of their own: olive, green, dark red.
  static const char* const captionColors[] = {"rgb(128, 128, 0)", "rgb(0, 128, 0)", "rgb(128, 64, 64)"};
  // The test on the index keeps the lookup within the three colours above.
  if (table.family == SectionFamily::Entered && index < 3)
    group->setStyleSheet(QStringLiteral("QGroupBox::title { background-color: %1; color: rgb(255, 251, 240); "
                                        "font-weight: bold; }")
                             .arg(QString::fromLatin1(captionColors[index])));
  auto* form = new QFormLayout(group);
  form->addRow(QStringLiteral("Tag"), TagEdits[index]);
  for (std::size_t i = 0; i < table.materialSlots.size(); ++i) {
    QComboBox* box = NewTagBox(group);
    box->setObjectName(QString::fromStdString(table.materialSlots[i].name));
    box->setMinimumContentsLength(5);
    // QComboBox selects the first item when it is given a filled model. The two calls after the
    // link to the shared model undo that, so the page does not open with a material nobody picked.
    box->setModel(materialModel);
    box->setCurrentIndex(-1);
    box->setEditText(QString());
    // The slot is the position in the page's `materials` and also in MaterialCombos, which
    // ShowPage walks side by side, so the boxes must be appended in slot order. After a material
    // change the whole page is shown again; a surface change, further down, is only stored.
    const int slot = static_cast<int>(i);
    OnUserText(box, [this, index, slot](const std::string& text) {
      definition.MaterialChanged(index, slot, text);
      ShowPage(index);
      return text;
    });
    MaterialCombos[index].push_back(box);
    form->addRow(QString::fromStdString(table.materialSlots[i].caption), box);
  }
  SurfaceCombos[index] = NewTagBox(group);
  SurfaceCombos[index]->setObjectName(QString::fromLatin1(table.surfaceName));
  SurfaceCombos[index]->setMinimumContentsLength(5);
  SurfaceCombos[index]->setModel(surfaceModel);
  SurfaceCombos[index]->setCurrentIndex(-1);
  SurfaceCombos[index]->setEditText(QString());
  OnUserText(SurfaceCombos[index], [this, index](const std::string& text) {
    definition.SurfaceChanged(index, text);
    return text;
  });
  form->addRow(QStringLiteral("Interaction Surface"), SurfaceCombos[index]);
  row->addWidget(group);

  QGroupBox* values = nullptr;
  if (table.family == SectionFamily::Steel) values = new QGroupBox(QStringLiteral("Dimensions"), widget);
  // Steel pages get a titled box and the others a bare widget; from here on both are filled
  // through `holder`.
  QWidget* holder = values ? static_cast<QWidget*>(values) : new QWidget(widget);
  auto* fields = new QFormLayout(holder);
  for (std::size_t i = 0; i < table.fieldNames.size(); ++i)
    fields->addRow(QString::fromLatin1(table.fieldLabels[i]), NewFieldEdit(index, static_cast<int>(i), holder));
  if (table.propertyButton) {
    auto* button = new QPushButton(QStringLiteral("Property"), holder);
    button->setObjectName(QString::fromLatin1(table.propertyButton));
    // The section is looked up at the click, so it is the one current then. It is passed on even
    // when there is none, whereas the concrete pages show a notice in that case.
    connect(button, &QPushButton::clicked, this,
            [this, index] { OpenFactorsDialog(definition.PropertySection(index)); });
    PropertyButtons[index] = button;
    fields->addRow(QString(), button);
  }
  row->addWidget(holder);
  row->setAlignment(group, Qt::AlignTop);
  row->setAlignment(holder, Qt::AlignTop);
  return widget;
}

QLineEdit* TSectionDefineForm::NewFieldEdit(int index, int field, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(SectionPages()[index].fieldNames[field]));
  // Dimension edits react to every change of their text, the dialog's own
  // writes included.
  connect(edit, &QLineEdit::textChanged, this, [this, index, field](const QString& text) {
    // The text is stored before FieldRedraws is asked, so that UpdatePreview reads the new value
    // from `definition`.
    const std::string typed = text.toStdString();
    definition.FieldChanged(index, field, typed);
    if (definition.FieldRedraws(index, typed)) UpdatePreview();
  });
  // Grows the vector to reach `field`: field 4 made first would give size 5 with nulls at 0 to 3.
  // Every gap has to be filled before ShowPage walks the vector.
  if (FieldEdits[index].size() <= static_cast<std::size_t>(field)) FieldEdits[index].resize(field + 1);
  FieldEdits[index][field] = edit;
  return edit;
}

void TSectionDefineForm::ShowPage(int index) {
  // This is a reference, not a copy. Writing a changed text into a field edit runs FieldChanged on
  // the same `definition` before the next field is read.
  const SectionDefinition::Page& page = definition.PageAt(index);
  SetText(TagEdits[index], page.tag);
  for (std::size_t i = 0; i < MaterialCombos[index].size(); ++i) SetText(MaterialCombos[index][i], page.materials[i]);
  // The concrete pages have no surface box, so their entry stays null; their MaterialCombos are
  // empty and the loop above does nothing.
  if (SurfaceCombos[index]) SetText(SurfaceCombos[index], page.surface);
  for (std::size_t i = 0; i < FieldEdits[index].size(); ++i) SetText(FieldEdits[index][i], page.fields[i].Text());
  if (SectionPages()[index].family == SectionFamily::Concrete) ShowConcretePage(index);
}

void TSectionDefineForm::ShowState() {
  showing = true;
  RadioGroup1[definition.ClickToItem()]->setChecked(true);
  // The box is refilled only when the version has moved on, which spares the rebuild on the many
  // calls that leave the list alone.
  if (definition.ListVersion() != listVersion) {
    listVersion = definition.ListVersion();
    SetItems(SectionComboBox, definition.ListTags());
    // The section the List names after the refill (the one just added, or
    // the one just modified) is its current item, as if the user had picked
    // it: its drop-down opens on it, and leaving the List does not take the
    // text for a new pick (which in "Add Copy of Section" would fill the
    // page with a copy of the copy just added). Sought from the end, where
    // an added section stands, alongside the refill, which walks the whole
    // list anyway.
    const std::vector<std::string>& tags = definition.ListTags();
    const auto named = std::find(tags.rbegin(), tags.rend(), definition.ListText());
    if (!definition.ListText().empty() && named != tags.rend()) {
      const QSignalBlocker block(SectionComboBox);
      // Turns the reverse iterator into a forward index. With five tags and a match on the last,
      // `tags.rend() - named` is 5 and the index 4; a match on the second tag gives 2 and index 1.
      SectionComboBox->setCurrentIndex(static_cast<int>(tags.rend() - named) - 1);
    }
  }
  SetText(SectionComboBox, definition.ListText());
  SectionComboBox->setEnabled(definition.ListEnabled());
  PaintColorPanel(Display_Color_Panel, definition.ColorBytes());
  for (int page = 0; page < kSectionPageCount; ++page)
    PageControl1->setTabVisible(page, definition.PageAt(page).tabVisible);
  // Set after the visibility loop, so that the tab of a concrete page which was hidden until now
  // is already shown when it becomes current.
  PageControl1->setCurrentIndex(definition.ActivePage());
  // Cleared before the pages are filled because the flag guards only the tab handler. The edits
  // still report the texts written to them here.
  showing = false;
  for (int page = 0; page < kSectionPageCount; ++page) ShowPage(page);
}

void TSectionDefineForm::UpdatePreview() {
  // When the dimensions cannot be read, the panel keeps the drawing it has.
  if (!definition.ReadPreviewDimensions()) return;
  PreviewScene scene;
  scene.page = definition.ActivePage();
  scene.dims = definition.Dimensions();
  // The extents depend on page and dimensions, so both are set first.
  scene.extents = ExtentsOf(scene.page, scene.dims);
  scene.color = definition.Color();
  for (const Rebar& bar : definition.WorkingBars())
    scene.bars.push_back({bar.DepthPosition, bar.WidthPosition, bar.Diameter});
  // Direction 0 is +Z and any other value -Z, the same split ShowConcretePage uses for the two
  // buttons.
  scene.wing = definition.WingDirection() == 0 ? WingSide::PlusZ : WingSide::MinusZ;
  SectionPanel->Draw(scene);
}

void TSectionDefineForm::BitBtn1Click() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // ShowState follows whatever the outcome, so the controls match what Apply left behind. Only an
  // end of `Tail` goes on to refresh the main window's views, and only if there is a main window.
  const SectionDefinition::ApplyEnd end = definition.Apply();
  ShowState();
  QApplication::restoreOverrideCursor();
  if (end == SectionDefinition::ApplyEnd::Tail && MainForm) MainForm->RefreshViews();
}

void TSectionDefineForm::Display_Color_PanelClick() {
  definition.SetColorBytes(PickPanelColor(Display_Color_Panel, definition.ColorBytes()));
  // Painted from the stored value, so panel and drawing use the same colour.
  PaintColorPanel(Display_Color_Panel, definition.ColorBytes());
  UpdatePreview();
}

void TSectionDefineForm::ShowCentred() {
  // The size is set before the frame is measured, since centring depends on it; it also undoes an
  // earlier resize by the user. A frame of 862 × 598 in a free area of 1920 × 1040 starting at 0,
  // 0 lands at 529, 221. Without a screen the position is left alone.
  resize(862, 598);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  ShowAbove(this);
}
