/*
 * Fills a case box without telling its listeners and builds a set of three exclusive radio buttons
 * whose group ids follow their order.
 */
#include "dialogs/assign/LoadCaseControls.h"
#include "app/NameText.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

void FillLoadCaseBox(QComboBox* box, const std::vector<std::string>& names) {
  // Filling would otherwise emit index changes, since the first item added to an empty box becomes
  // current; that is also why the index is reset to -1 afterwards.
  const QSignalBlocker quiet(box);
  box->clear();
  for (const std::string& name : names) box->addItem(NameText::Shown(name));
  box->setCurrentIndex(-1);
  box->clearEditText();
}

QGroupBox* NewLoadOptionsBox(QWidget* parent, QButtonGroup*& group, int checked) {
  auto* options = new QGroupBox(QStringLiteral("Options"), parent);
  auto* optionColumn = new QVBoxLayout(options);
  group = new QButtonGroup(options);
  const char* optionTexts[3] = {"Add to Existing Loads", "Replace Existing Loads", "Delete Existing Loads"};
  for (int i = 0; i < 3; ++i) {
    auto* radio = new QRadioButton(QString::fromLatin1(optionTexts[i]), options);
    group->addButton(radio, i);
    optionColumn->addWidget(radio);
  }
  // `checked` must be 0, 1 or 2: button() returns null for other ids.
  group->button(checked)->setChecked(true);
  return options;
}
