#pragma once

#include <QWidget>
#include <vector>

// The program's windows as the window manager stacks them, read from the X
// server (the root window's _NET_CLIENT_LIST_STACKING). Away from X11, or
// without a window manager that tells its stacking, nothing is known: the
// order is empty and no window is found on top.

// A shown window of the program that takes the keyboard: not a pop-up, a
// tool tip or a splash picture.
bool TakesKeyboard(const QWidget* w);

// The client windows as the window manager stacks them, bottom first; `any`
// is a window of the screen whose stacking is read.
std::vector<WId> StackingOrder(WId any);

// The program's window that takes the keyboard and that the window manager
// stacks highest, or null when it tells no stacking.
QWidget* TopmostWindow();
