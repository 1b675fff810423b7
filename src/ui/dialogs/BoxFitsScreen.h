#pragma once

#include <QRect>

class QMessageBox;
class QWidget;

// Keeps a message box on the screen whatever its text. A message box is as
// tall as its text: a box naming a hundred things, or quoting a long line
// of a file (which it wraps over many lines), grew taller than a laptop's
// screen, and its title bar or its OK and Cancel lay off the screen, out of
// the user's reach.
//
// Before the box is shown, a text taller than the screen's free area leaves
// (a title bar, the buttons and the unfolded details aside) is cut to the
// lines that fit, each line to a few hundred characters, the last line
// counting those left out; the whole text then goes at the head of the
// box's details, which the user unfolds with "Show Details..." and scrolls.
// While the box is open, it is moved back into the free area whenever it
// reaches past it (when the user unfolds the details, say). Return answers
// the box with its default button whether the details are unfolded or not.
void FitBoxToScreen(QMessageBox& box);

// The free area of the screen `widget` is on (the primary screen's for
// none), where boxes are kept.
QRect FreeScreenArea(const QWidget* widget);
