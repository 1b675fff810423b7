#pragma once

class QDialog;
class QHBoxLayout;
class QPushButton;
class QString;

// Gives `dialog` the manner of the program's modeless dialogs: not modal,
// freed when closed, captioned `caption`. (Like every window beside the main
// window, it closes when the main window resets the model.)
void SetUpModelessDialog(QDialog* dialog, const QString& caption);

// A row with OK and Cancel at its right; the buttons are children of
// `parent`.
QHBoxLayout* OkCancelRow(QDialog* parent, QPushButton*& ok, QPushButton*& cancel);
