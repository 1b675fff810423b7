/*
 * Shows a MaterialDefinition as a tabbed dialog whose pages are built from the MaterialPages()
 * table. Each user action, whether a radio button, a tab, a list pick or typing, is reported to
 * the definition, which decides what is listed, enabled and visible. ShowState then copies that
 * whole state back into the controls. While it does so the showing flag is set, so that tab
 * changes made by code are not taken for the user's.
 */
#include "dialogs/define/TMaterialDefineForm.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>


namespace {

// The form's name of a field: the page's prefix and the label without the
// characters a name cannot hold.
QString FieldName(int page, const QString& label) {
  // Indexed by page number from 0. The spellings are irregular and have to be kept exactly: the
  // Tag field of page 7 is "edit8_Tag" and that of page 9 is "Edit_10_Tag".
  static const char* prefixes[kMaterialPageCount] = {"edit_1", "edit_2", "edit_3", "edit_4", "edit_5",
                                                     "edit_6", "edit_7", "edit8_", "edit_9", "Edit_10_"};
  QString suffix = label;
  // A label f'c on page 0, for example, gives "edit_1f2c"; a slash is simply dropped.
  suffix.replace('+', 'p').replace('-', 'm').replace('/', QString()).replace('\'', '2');
  // On page 3 these two names take a capital, so "fyt" becomes "edit_4Fyt"; elsewhere they stay in
  // lower case.
  if (page == 3 && (suffix == "fyt" || suffix == "fyc")) suffix[0] = 'F';
  return QString::fromLatin1(prefixes[page]) + suffix;
}

}  // namespace

TMaterialDefineForm::TMaterialDefineForm(QWidget* owner)
    : TBaseDefinitionForm(owner, QStringLiteral("Define Materials")) {
  QGroupBox* clickTo = NewClickToGroup(
      QStringLiteral("Click to:"),
      {"Add New Material", "Add Copy of Material", "Edit/Show Material", "Delete Material"}, RadioGroup1);
  for (int i = 0; i < 4; ++i) {
    // clicked is not emitted by setChecked, so ShowState can set the button without calling back
    // into ChooseClickTo.
    connect(RadioGroup1[i], &QRadioButton::clicked, this, [this, i] {
      definition.ChooseClickTo(i);
      ShowState();
    });
  }
  MaterialComboBox = NewTagBox(this);
  auto* listRow = new QFormLayout;
  listRow->addRow(QStringLiteral("List"), MaterialComboBox);

  auto* materials = new QGroupBox(QStringLiteral("Materials"), this);
  PageControl1 = new QTabWidget(materials);
  PageControl1->tabBar()->setExpanding(false);
  PageControl1->setUsesScrollButtons(false);
  for (int page = 0; page < kMaterialPageCount; ++page)
    PageControl1->addTab(BuildPage(page), QString::fromLatin1(MaterialPages()[page].tab));
  (new QVBoxLayout(materials))->addWidget(PageControl1);
  // Connected after the tabs are added, because adding the first one already changes the current
  // index. The index is -1 when no tab is current.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
    if (!showing && page >= 0) definition.ChoosePage(page);
  });

  QLayout* buttons = NewOkCancelRow(BitBtn1, BitBtn2);

  auto* top = new QHBoxLayout;
  top->addWidget(clickTo);
  top->addLayout(listRow);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(materials);
  layout->addLayout(buttons);

  OnUserText(MaterialComboBox, [this](const std::string& text) {
    definition.ListChanged(text);
    ShowState();
    return text;
  });
  connect(BitBtn1, &QPushButton::clicked, this, &TMaterialDefineForm::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
  ShowState();
}

QWidget* TMaterialDefineForm::BuildPage(int page) {
  const MaterialPage& table = MaterialPages()[page];
  auto* widget = new QWidget;
  auto* group = new QGroupBox(QString::fromLatin1(table.group), widget);
  (new QVBoxLayout(widget))->addWidget(group);
  auto* columns = new QHBoxLayout(group);

  TagEdits[page] = new QLineEdit(group);
  TagEdits[page]->setObjectName(FieldName(page, QStringLiteral("Tag")));
  OnUserText(TagEdits[page], [this, page](const std::string& text) { return definition.TagChanged(page, text); });
  for (std::size_t i = 0; i < table.labels.size(); ++i) {
    auto* edit = new QLineEdit(group);
    const QString label = QString::fromLatin1(table.labels[i]);
    edit->setObjectName(FieldName(page, label));
    const int index = static_cast<int>(i);
    connect(edit, &QLineEdit::textEdited, this,
            [this, page, index](const QString& text) { definition.FieldChanged(page, index, text.toStdString()); });
    // Kept in label order, so position i here is field i of the definition's page; ShowState and
    // the layout below both rely on it.
    FieldEdits[page].push_back(edit);
  }
  // The Tag field and then the parameters fill the columns in order.
  int next = -1;  // -1 stands for the Tag field
  // The index next runs on across the columns. With five labels and columns {3, 3}, the first
  // column holds Tag and labels 0 and 1, the second labels 2 to 4. The counts must therefore add
  // up to the number of labels plus one.
  for (int count : table.columns) {
    auto* form = new QFormLayout;
    for (int row = 0; row < count; ++row, ++next) {
      if (next < 0)
        form->addRow(QStringLiteral("Tag"), TagEdits[page]);
      else
        form->addRow(QString::fromLatin1(table.labels[next]), FieldEdits[page][next]);
    }
    columns->addLayout(form);
  }
  return widget;
}

void TMaterialDefineForm::ShowState() {
  showing = true;
  RadioGroup1[definition.ClickToItem()]->setChecked(true);
  // listVersion starts at -1, so the first call fills the list for any version from 0 up; later
  // calls refill it only after a change.
  if (definition.ListVersion() != listVersion) {
    listVersion = definition.ListVersion();
    SetItems(MaterialComboBox, definition.ListTags());
  }
  SetText(MaterialComboBox, definition.ListText());
  MaterialComboBox->setEnabled(definition.ListEnabled());
  for (int page = 0; page < kMaterialPageCount; ++page) {
    const MaterialDefinition::Page& p = definition.PageAt(page);
    PageControl1->setTabVisible(page, p.tabVisible);
    SetText(TagEdits[page], p.tag);
    for (std::size_t i = 0; i < p.fields.size(); ++i) SetText(FieldEdits[page][i], p.fields[i].Text());
  }
  // Set after the visibility loop, since hiding the current tab makes the tab widget choose
  // another one.
  PageControl1->setCurrentIndex(definition.ActivePage());
  showing = false;
}

void TMaterialDefineForm::BitBtn1Click() {
  // Override cursors form a stack, so this call needs its own restore at the end.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  definition.Ok();
  ShowState();
  QApplication::restoreOverrideCursor();
}
