#pragma once

// How the user picks a section in "Define Sections": the "Click to:" item
// first, then the section from the List's drop-down.

#include <QComboBox>
#include <QRadioButton>
#include <QString>
#include <QTest>

#include "dialogs/sections/TSectionDefineForm.h"

// The "Click to:" item `mode`, then `tag` picked from the section list.
inline void ChooseSection(TSectionDefineForm* dialog, int mode, const char* tag) {
  QTest::mouseClick(dialog->RadioGroup1[mode], Qt::LeftButton);
  QComboBox* list = dialog->SectionComboBox;
  list->setCurrentIndex(list->findText(QString::fromLatin1(tag)));
  emit list->textActivated(QString::fromLatin1(tag));
}
