#pragma once

#include <string>
#include <vector>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QWidget;

// Controls the load assignment dialogs share.

// Lists `names` in the case box, none chosen and no text typed.
void FillLoadCaseBox(QComboBox* box, const std::vector<std::string>& names);

// The "Options" box with "Add to Existing Loads", "Replace Existing Loads"
// and "Delete Existing Loads" as buttons 0, 1, 2 of `group` (made here),
// button `checked` checked.
QGroupBox* NewLoadOptionsBox(QWidget* parent, QButtonGroup*& group, int checked);
