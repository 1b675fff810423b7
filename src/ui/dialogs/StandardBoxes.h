#pragma once

#include <QColor>
#include <QString>

class QWidget;

// The program's file and colour dialogs. Each opens above the window that
// asked (`asker`, or the window it lies in), also when that window is kept on
// top of others, and gives it the keyboard back when answered. Qt's own
// dialog is used rather than the desktop's: a window of another toolkit
// cannot be kept above the program's dialogs.

// The existing file the user picked, or an empty text when cancelled.
QString ChooseFileToOpen(QWidget* asker, const QString& caption, const QString& filter = QString());

// The file name the user gave (with `defaultSuffix` added when typed
// without one), or an empty text when cancelled.
QString ChooseFileToSave(QWidget* asker, const QString& caption, const QString& filter = QString(),
                         const QString& defaultSuffix = QString());

// The colour picked, or an invalid colour when cancelled.
QColor ChooseColour(QWidget* asker, const QColor& start);
