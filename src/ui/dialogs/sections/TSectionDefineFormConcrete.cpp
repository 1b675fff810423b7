// The concrete pages of the section dialog (rectangular, two-wing,
// single-wing and circular columns, brick wall, shear wall): their fields,
// combo boxes, reinforcement grids and the "Count" and "Property" buttons.
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "dialogs/RefusedField.h"
#include "dialogs/sections/TSectionDefineForm.h"
#include "util/UserPort.h"

namespace {

using namespace ConcretePage;

// Object names of one page's bar controls and the texts its entry fields start with. The bar size
// has no start text here, because its box is filled from BarSizeItems().
struct BarEntryNames {
  const char* top;
  const char* left;
  const char* size;
  const char* fy;
  const char* initial[3];  // "Top", "Left", "fy"
  const char* grid;
  const char* addEdit;
  const char* remove;
};

// One row for each page with a bar grid: the four column kinds in page order, then the shear wall.
// The brick wall has no row and must not be asked for.
const BarEntryNames& BarEntries(int page) {
  static const BarEntryNames names[] = {
      {"LabeledEdit_Top", "LabeledEdit_Left", "Bar_Size_ComboBox", "LabeledEdit_fy", {"20", "50", "2800"},
       "Bar_StringGrid", "Button18", "Button20"},
      {"RC_TEE_Edit_Top", "RC_TEE_Edit_Left", "RC_TEE_Combo_Bar_size", "RC_TEE_Edit_fy", {"2.5", "5", "2800"},
       "RC_Tee_Bar_StringGrid", "Button42", "Button43"},
      {"RC_SW_Edit_Top", "RC_SW_Edit_Left", "RC_SW_Combo_Bar_size", "RC_SW_Edit_fy", {"50", "50", "2800"},
       "RC_SW_Bar_StringGrid", "Button29", "Button30"},
      {"RC_CIRCLE_Edit_Top", "RC_CIRCLE_Edit_Left", "RC_CIRCLE_Combo_Bar_size", "RC_CIRCLE_Edit_fy",
       {"20", "25", "2800"}, "RC_CIRCLE_Bar_StringGrid", "Button34", "Button35"},
      {"RC_SHEARWALL_Edit_Top", "RC_SHEARWALL_Edit_Left", "RC_SHEARWALL_Combo_Bar_size", "RC_SHEARWALL_Edit_fy",
       {"", "", ""}, "RC_SHEARWALL_Bar_StringGrid", "Button38", "Button39"},
  };
  // The column pages follow one another, so the distance from Rectangle is the row: Circle, three
  // pages on, gives 3. The shear wall lies beyond that run and is sent to row 4 by hand.
  return names[page == ShearWall ? 4 : page - Rectangle];
}

// Valid for the four column pages only; a wall page would read past the end of the table.
const char* CheckName(int page) {
  static const char* const names[] = {"CheckBox_TR", "RC_TEE_TR", "RC_SW_TR", "RC_CIRCLE_TR"};
  return names[page - Rectangle];
}

QStringList Items(const std::vector<std::string>& items) {
  QStringList list;
  for (const std::string& item : items) list.append(QString::fromStdString(item));
  return list;
}

// A press on the blank part of a reinforcement grid, below its rows, clears
// the chosen row, so that "Add/Edit" adds again.
class BlankClickClears : public QObject {
 public:
  // The grid owns the filter, so the two go together. It watches the viewport because that is the
  // widget of an item view which receives the mouse presses.
  explicit BlankClickClears(QTableWidget* grid) : QObject(grid), grid(grid) {
    grid->viewport()->installEventFilter(this);
  }
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    // The event's position and indexAt both use viewport coordinates. An invalid index means no
    // cell lies there; clearing the selection then makes the grid emit itemSelectionChanged, and
    // BarGridDblClick passes -1 to ChooseBar.
    if (event->type() == QEvent::MouseButtonPress &&
        !grid->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).isValid())
      grid->clearSelection();
    // The grid still handles the press itself.
    return false;
  }

 private:
  QTableWidget* grid;
};

// Enter in a bar entry field adds or edits the bar, as "Add/Edit" does; it
// does not reach the dialog, whose default button is Apply.
class EnterPresses : public QObject {
 public:
  // The button owns the filter, which therefore lives as long as the button it clicks.
  EnterPresses(QPushButton* button, std::initializer_list<QWidget*> fields) : QObject(button), button(button) {
    for (QWidget* field : fields) field->installEventFilter(this);
  }
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Key_Return is the main key and Key_Enter the one on the keypad; both count.
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    button->click();
    // Returning true ends the event here. Passed on, the key would go up to the dialog and set off
    // its default button.
    return true;
  }

 private:
  QPushButton* button;
};

// Keeps room in a reinforcement grid for every column whole beside a
// vertical scroll bar.
void FitColumns(QTableWidget* grid) {
  // Both frame sides, the scroll bar and each column at the wider of header and contents. With a
  // frame of 1, a bar of 17 and five columns of 40 the minimum is 2 + 17 + 200 = 219.
  int width = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
  // sizeHintForColumn is public in QAbstractItemView but protected in QTableView, so it is called
  // through the base class.
  const QAbstractItemView* view = grid;
  for (int c = 0; c < grid->columnCount(); ++c)
    width += std::max(grid->horizontalHeader()->sectionSizeHint(c), view->sizeHintForColumn(c));
  grid->setMinimumWidth(width);
}

QComboBox* NewChoiceBox(const std::vector<std::string>& items, const char* name, QWidget* parent) {
  auto* box = new QComboBox(parent);
  // Editable, so a size or caption outside the list can be typed; NoInsert keeps such a text from
  // being added to the list.
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->addItems(Items(items));
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

}  // namespace

// Fills `widget` with one concrete page and returns it. Fields are laid out in reading order,
// which differs from their numbers; the number passed to addField is what links an edit to its
// name, label and value in `definition`. A new field therefore needs its number from the table,
// wherever it is placed.
QWidget* TSectionDefineForm::BuildConcretePage(int index, QWidget* widget) {
  const SectionPage& table = SectionPages()[index];
  // Relies on the four column kinds having consecutive page numbers.
  const bool column = index >= Rectangle && index <= Circle;
  auto* outer = new QVBoxLayout(widget);
  // Pages 12 and 16 carry the caption without its trailing blank.
  const bool plain = index == Tee || index == ShearWall;
  auto* caption = new QLabel(plain ? QStringLiteral("Only for TRASKEL") : QStringLiteral("Only for TRASKEL "), widget);
  caption->setObjectName(QStringLiteral("TraskelCaption"));
  caption->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0); font-size: 20pt; font-weight: bold;"));
  outer->addWidget(caption);
  // The concrete kinds compute in kgf and cm whatever the model's units.
  auto* units = new QLabel(QStringLiteral("All values in kgf and cm: lengths in cm, strengths and stresses in "
                                          "kgf/cm², loads in kgf, whatever the model's units."),
                           widget);
  units->setObjectName(QStringLiteral("UnitsCaption"));
  units->setWordWrap(true);
  units->setStyleSheet(QStringLiteral("font-weight: bold;"));
  outer->addWidget(units);
  auto* row = new QHBoxLayout;
  outer->addLayout(row, 1);

  auto* property = new QGroupBox(QStringLiteral("Property Data"), widget);
  auto* propertyForm = new QFormLayout(property);
  propertyForm->addRow(QStringLiteral("Tag"), TagEdits[index]);
  auto addField = [&](QFormLayout* form, QWidget* parent, int field) {
    form->addRow(QString::fromUtf8(table.fieldLabels[field]), NewFieldEdit(index, field, parent));
  };
  auto addChoice = [&](QFormLayout* form, QWidget* parent, int choice, const std::vector<std::string>& items,
                       const char* label) {
    // The box is appended to ChoiceCombos, and ShowConcretePage reads `choices` by position there.
    // The calls must therefore come in the order 0, 1, 2.
    QComboBox* box = NewChoiceBox(items, table.choiceNames[choice], parent);
    OnUserText(box, [this, index, choice](const std::string& text) {
      definition.ChoiceChanged(index, choice, text);
      return text;
    });
    ChoiceCombos[index].push_back(box);
    form->addRow(QString::fromLatin1(label), box);
  };
  // Sized in advance because the fields are not made in number order; the brick wall starts with
  // field 4.
  FieldEdits[index].resize(table.fieldNames.size());

  QGroupBox* dimensions = nullptr;
  QFormLayout* dimensionForm = nullptr;
  // The brick wall has no dimensions box, so both pointers stay null for it. Whatever is added to
  // dimensionForm below must not apply to that page.
  if (index != BrickWall) {
    dimensions = new QGroupBox(QStringLiteral("Dimensions"), widget);
    dimensionForm = new QFormLayout(dimensions);
  }
  if (column) {
    // The first `dims` fields are the drawn dimensions, and six property fields follow. With two
    // dimensions, 0 and 1 go into "Dimensions", 2 to 5 above the bar size and 6 and 7 below it.
    const int dims = static_cast<int>(table.previewDims.size());
    for (int i = 0; i < dims; ++i) addField(dimensionForm, dimensions, i);
    for (int i = dims; i < dims + 4; ++i) addField(propertyForm, property, i);
    addChoice(propertyForm, property, 0, BarSizeItems(), "Confinement Bar Size");
    addField(propertyForm, property, dims + 4);
    addField(propertyForm, property, dims + 5);
    TRChecks[index] = new QCheckBox(QStringLiteral("Transverse Reinforcement"), property);
    TRChecks[index]->setObjectName(QString::fromLatin1(CheckName(index)));
    // `clicked` fires for the user only, so the setChecked in ShowConcretePage is not reported
    // back as a change.
    connect(TRChecks[index], &QCheckBox::clicked, this,
            [this, index](bool checked) { definition.CheckChanged(index, checked); });
    propertyForm->addRow(QString(), TRChecks[index]);
    if (index == SingleWing) {
      auto* group = new QGroupBox(QStringLiteral("Direction of Singe Wing"), dimensions);
      group->setObjectName(QStringLiteral("RC_SW_Flange_RadioGroup"));
      auto* buttons = new QHBoxLayout(group);
      // The item number is the direction stored in `definition`, and UpdatePreview draws 0 as +Z,
      // so the order of WingDirectionItems() matters.
      for (int item = 0; item < 2; ++item) {
        RC_SW_Flange_RadioGroup[item] = new QRadioButton(QString::fromStdString(WingDirectionItems()[item]), group);
        buttons->addWidget(RC_SW_Flange_RadioGroup[item]);
        connect(RC_SW_Flange_RadioGroup[item], &QRadioButton::clicked, this, [this, item] {
          definition.WingDirectionChanged(item);
          UpdatePreview();
        });
      }
      dimensionForm->addRow(group);
    }
  } else if (index == BrickWall) {
    for (int field : {4, 5, 0, 1, 2, 3}) addField(propertyForm, property, field);
    addChoice(propertyForm, property, 0, BondItems(), "Bond");
    addChoice(propertyForm, property, 1, ConfinementItems(), "Confinement");
  } else {
    // The shear wall has 15 fields: 6 to 14 here with three bar sizes between them, and 0 to 5 as
    // dimensions at the end.
    for (int field : {6, 7, 8, 9}) addField(propertyForm, property, field);
    addChoice(propertyForm, property, 0, BarSizeItems(), "db size");
    addField(propertyForm, property, 10);
    addChoice(propertyForm, property, 1, BarSizeItems(), "dbh size");
    addField(propertyForm, property, 11);
    addField(propertyForm, property, 12);
    addChoice(propertyForm, property, 2, BarSizeItems(), "dbv size");
    addField(propertyForm, property, 13);
    addField(propertyForm, property, 14);
    for (int field = 0; field < 6; ++field) addField(dimensionForm, dimensions, field);
  }
  // The button goes into dimensionForm, so the table may name one only for a page that has a
  // dimensions box.
  if (table.propertyButton) {
    auto* button = new QPushButton(QStringLiteral("Property"), dimensions);
    button->setObjectName(QString::fromLatin1(table.propertyButton));
    // The shear wall's "Property" has no action.
    if (index != ShearWall)
      connect(button, &QPushButton::clicked, this, [this, index] {
        // The section is looked up at the click. Without one the user gets a notice and the
        // factors dialog stays shut.
        if (SectionFlyweight* section = definition.PropertySection(index))
          OpenFactorsDialog(section);
        else
          UserPort::Current().Notify("Defined by default");
      });
    PropertyButtons[index] = button;
    dimensionForm->addRow(QString(), button);
  }
  if (index == Rectangle || index == Circle) {
    LoadEdits[index] = new QLineEdit(dimensions);
    LoadEdits[index]->setObjectName(index == Rectangle ? QStringLiteral("LabeledEdit_P") : QStringLiteral("LabeledEdit8"));
    connect(LoadEdits[index], &QLineEdit::textChanged, this,
            [this, index](const QString& text) { definition.LoadChanged(index, text.toStdString()); });
    dimensionForm->addRow(QStringLiteral("P"), LoadEdits[index]);
    CountButtons[index] = new QPushButton(QStringLiteral("Count"), dimensions);
    CountButtons[index]->setObjectName(index == Rectangle ? QStringLiteral("Button19") : QStringLiteral("Button32"));
    // The page number travels with the click, so one method serves both buttons.
    connect(CountButtons[index], &QPushButton::clicked, this, [this, index] { Button19Click(index); });
    dimensionForm->addRow(QString(), CountButtons[index]);
  }
  // Property data above the dimensions, the reinforcement beside them.
  auto* left = new QVBoxLayout;
  left->addWidget(property);
  if (dimensions) left->addWidget(dimensions);
  left->addStretch(1);
  row->addLayout(left);
  // Number fields and bar sizes are short; the brick wall's bond and
  // confinement boxes show their captions whole.
  for (QLineEdit* edit : widget->findChildren<QLineEdit*>())
    if (!qobject_cast<QComboBox*>(edit->parentWidget())) edit->setMaximumWidth(110);
  // findChildren returns only what exists by now. The bar entry controls are made further down and
  // so escape these width limits; moving this step below them would narrow them too. The loop
  // above skips the line edits inside combo boxes, whose width follows their box.
  for (QComboBox* box : widget->findChildren<QComboBox*>()) {
    if (index == BrickWall)
      box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    else
      box->setMaximumWidth(110);
  }

  if (index != BrickWall) {
    const BarEntryNames& names = BarEntries(index);
    auto* bars = new QGroupBox(QStringLiteral("Concrete Reinforcement"), widget);
    auto* column2 = new QVBoxLayout(bars);
    auto* entries = new QFormLayout;
    // Makes a bar entry field with its start text. No change handler is connected here: the text
    // is read when "Add/Edit" is pressed.
    auto newEdit = [&](const char* name, const char* text, const char* label) {
      auto* edit = new QLineEdit(QString::fromLatin1(text), bars);
      edit->setObjectName(QString::fromLatin1(name));
      entries->addRow(QString::fromLatin1(label), edit);
      // A bar's refusals call its fields "the bar's Top", "the bar size".
      NameField(edit, {QStringLiteral("bar's ") + QString::fromLatin1(label)});
      return edit;
    };
    BarTopEdits[index] = newEdit(names.top, names.initial[0], "Top");
    BarLeftEdits[index] = newEdit(names.left, names.initial[1], "Left");
    BarSizeCombos[index] = NewChoiceBox(BarSizeItems(), names.size, bars);
    entries->addRow(QStringLiteral("Bar Size"), BarSizeCombos[index]);
    NameField(BarSizeCombos[index], {QStringLiteral("bar size")});
    BarFyEdits[index] = newEdit(names.fy, names.initial[2], "fy");
    column2->addLayout(entries);
    auto* buttons = new QHBoxLayout;
    auto* addEdit = new QPushButton(QStringLiteral("Add/Edit"), bars);
    addEdit->setObjectName(QString::fromLatin1(names.addEdit));
    auto* remove = new QPushButton(QStringLiteral("Delete"), bars);
    remove->setObjectName(QString::fromLatin1(names.remove));
    buttons->addWidget(addEdit);
    buttons->addWidget(remove);
    column2->addLayout(buttons);
    // The working list changes here; a section takes it on Apply.
    connect(addEdit, &QPushButton::clicked, this, [this, index] {
      // The texts are handed over as typed. If AddOrEditBar returns false, grid and drawing stay
      // as they are and the entries remain for correction.
      const BarEntryText entry{BarTopEdits[index]->text().toStdString(), BarLeftEdits[index]->text().toStdString(),
                               BarSizeCombos[index]->currentText().toStdString(),
                               BarFyEdits[index]->text().toStdString()};
      if (!definition.AddOrEditBar(index, entry)) return;
      ShowConcretePage(index);
      UpdatePreview();
    });
    // The size box and its inner line edit are both watched, so Enter is caught whichever of them
    // receives the key.
    new EnterPresses(addEdit, {BarTopEdits[index], BarLeftEdits[index], BarSizeCombos[index],
                               BarSizeCombos[index]->lineEdit(), BarFyEdits[index]});
    connect(remove, &QPushButton::clicked, this, [this, index] {
      // DeleteBar is given no row; the choice has already reached `definition` through
      // BarGridDblClick.
      if (!definition.DeleteBar()) return;
      ShowConcretePage(index);
      UpdatePreview();
    });
    auto* grid = new QTableWidget(0, 5, bars);
    grid->setObjectName(QString::fromLatin1(names.grid));
    grid->setHorizontalHeaderLabels({"No.", "Top", "Left", "Bar Size", "fy"});
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // At most one row can be selected, so BarGridDblClick sees either one row or none.
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Each column as wide as its header and cells: "Bar Size" and "fy"
    // show whole, not behind a horizontal scroll bar.
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The grid is still empty, so this first width comes from the headers; ShowConcretePage
    // measures again once there are rows.
    FitColumns(grid);
    BarGrids[index] = grid;
    // Choosing a row (click, keys) puts its bar into the entry fields; a
    // click on the chosen row again takes it back after an edit.
    connect(grid, &QTableWidget::itemSelectionChanged, this, [this, index] { BarGridDblClick(index); });
    // A click on a row not yet chosen fires both signals, so BarGridDblClick runs twice with the
    // same row.
    connect(grid, &QTableWidget::cellClicked, this, [this, index] { BarGridDblClick(index); });
    new BlankClickClears(grid);
    column2->addWidget(grid, 1);
    row->addWidget(bars, 1);
  }
  return widget;
}

void TSectionDefineForm::ShowConcretePage(int index) {
  const SectionDefinition::Page& page = definition.PageAt(index);
  for (std::size_t i = 0; i < ChoiceCombos[index].size(); ++i) {
    QComboBox* box = ChoiceCombos[index][i];
    const QString text = QString::fromStdString(page.choices[i]);
    QSignalBlocker block(box);
    // Comes before setEditText because changing the index rewrites the edit's text. A text missing
    // from the list gives -1, no current item, and is then still shown as typed text.
    box->setCurrentIndex(box->findText(text, Qt::MatchExactly));
    box->setEditText(text);
  }
  // Only the column pages have this box; on the walls the pointer is null.
  if (TRChecks[index]) TRChecks[index]->setChecked(page.checked);
  if (index == SingleWing) RC_SW_Flange_RadioGroup[definition.WingDirection() == 0 ? 0 : 1]->setChecked(true);
  if (QTableWidget* grid = BarGrids[index]) {
    // RefreshRebarGrid takes no page, so every grid is filled through the same call, also when
    // ShowState goes through all the pages.
    const std::vector<SectionDefinition::RebarRow> rows = definition.RefreshRebarGrid();
    // Rewriting the rows is no choice of the user's.
    QSignalBlocker block(grid);
    grid->clearSelection();
    grid->setRowCount(static_cast<int>(rows.size()));
    // The grid takes ownership of each new item and deletes the one it replaces. The loop expects
    // five texts in a row, matching the five headers.
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
      for (int c = 0; c < 5; ++c) grid->setItem(r, c, new QTableWidgetItem(QString::fromStdString(rows[r][c])));
    FitColumns(grid);
    const int chosen = definition.ChosenBar();
    // A choice outside the rows, such as -1, or 3 when only rows 0 to 2 exist, leaves no current
    // cell. With the signals blocked, selectRow does not run BarGridDblClick, so the entry fields
    // keep what the user typed.
    if (chosen >= 0 && chosen < grid->rowCount())
      grid->selectRow(chosen);
    else
      grid->setCurrentCell(-1, -1);
  }
}

// Runs on a change of selection and on a single click.
void TSectionDefineForm::BarGridDblClick(int index) {
  QTableWidget* grid = BarGrids[index];
  const QModelIndexList chosen = grid->selectionModel()->selectedRows();
  // -1 tells `definition` that no row is chosen. An empty result leaves the entry fields
  // untouched, so their texts can serve for the next bar.
  const std::optional<BarEntryText> entry = definition.ChooseBar(chosen.size() == 1 ? chosen.front().row() : -1);
  if (!entry) return;
  BarTopEdits[index]->setText(QString::fromStdString(entry->top));
  BarLeftEdits[index]->setText(QString::fromStdString(entry->left));
  // Sets only the text, so a size outside the list shows too; "Add/Edit" reads currentText, which
  // in an editable box is this text.
  BarSizeCombos[index]->setEditText(QString::fromStdString(entry->size));
  BarFyEdits[index]->setText(QString::fromStdString(entry->fy));
}

void TSectionDefineForm::Button19Click(int index) {
  // Count works inside `definition`. Afterwards only the colour panel and the drawing are brought
  // up to date; the page's edits and grid are not rewritten here.
  definition.Count(index);
  PaintColorPanel(Display_Color_Panel, definition.ColorBytes());
  UpdatePreview();
}
