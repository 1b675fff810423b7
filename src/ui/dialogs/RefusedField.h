#pragma once

#include <QString>
#include <QStringList>

#include "util/UserPort.h"

class QTableWidget;
class QWidget;
class TypedField;

// Where the keyboard goes after a box that refuses a field by its name.
//
// The program refuses a bad entry in a sentence that names the field, as in
// "Invalid Value: the Load "1,5" is not a number." or "Please define a
// section completely! The t3 "x" is not a number.". Once the box is
// answered, the keyboard is in that field with its text selected, so that
// the user types the mended value at once instead of finding the field
// again (the click on OK or Apply had left the keyboard on the button).
// Every box the program shows above a window goes through ExecAbove, which
// calls FocusNamedField with the box's text; no dialog has to do anything
// for it beyond naming its fields the way its refusals do.
//
// A field's names are the text of the label beside it (a label whose buddy
// it is, its row's label in a form layout, the label just before it in a
// grid), the title of a frame that holds it alone, and the names NameField
// gives it. A sentence names a field by "The <name>" or "the <name>", or by
// the name opening the sentence, followed by anything but a letter or a
// digit ("the C1" does not name the field C12); the field named first in
// the text is the one meant.

// A refusal that knows its field (UserPort::Refuse, with the TypedField the
// dialog reads the field through) needs no reading of its sentence: the
// dialog binds its widgets to their typed fields, the box carries the field
// refused, and the keyboard goes to the widget bound to it. A box without a
// field, or one whose field no widget of the window is bound to, falls back
// on the names its sentence gives.

// Binds `widget` (a line edit, combo box or spin box) to `field`.
void BindField(QWidget* widget, const TypedField& field);
// Binds column `column` of `table` to `field`: a refusal of row r of the
// field is about the cell (r, column).
void BindTableColumn(QTableWidget* table, int column, const TypedField& field);
// The widget of `window` (of the window itself) bound to `field`, directly
// or as a table's column; none when no widget is.
QWidget* BoundWidget(QWidget* window, const TypedField& field);
// The column of `table` bound to `field`, -1 for none.
int BoundTableColumn(const QTableWidget* table, const TypedField& field);
// Marks `box` as the refusal of `field`, which FocusRefusedField reads.
void MarkRefusal(QWidget* box, FieldRef field);
// Puts the keyboard into the widget of `window` bound to the field `box`
// refuses (MarkRefusal), as FocusNamedField does; false, nothing changed,
// when the box names no field or no widget of the window is bound to it.
bool FocusRefusedField(QWidget* window, const QWidget* box);

// Gives `field` (a line edit, a combo box or a spin box) `names`, the words
// the dialog's refusals call it by where they differ from its label.
void NameField(QWidget* field, const QStringList& names);

// Names each row of `table` as `pattern` with %1 replaced by the row's text
// in `keyColumn` ("value of %1": "the value of X3"); a refusal that names a
// row puts the keyboard in the row's cell of `valueColumn`, its editor open
// with the text selected.
void NameTableRows(QTableWidget* table, const QString& pattern, int keyColumn, int valueColumn);

// Puts the keyboard into the field of `window` that `text` names first (an
// enabled line edit, combo box or spin box of the window itself), with its
// whole text selected; the page of a tab widget that holds it is shown
// first. False, and nothing changed, when the text names no field.
bool FocusNamedField(QWidget* window, const QString& text);
