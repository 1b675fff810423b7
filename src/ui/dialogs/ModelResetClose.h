#pragma once

class QWidget;

// Closes every window of the program beside `mainWindow`: the modeless
// dialogs, the tool and result windows, the data viewers, shown or hidden.
// Each shows or edits the model that was open when it was made, so none may
// outlive that model: the main window calls this when it resets the model
// (Close All, Open, New Model, Reopen). No window has to sign up for it, so
// none can be forgotten. Left alone are the menus and pop-ups, and the
// modal windows (a box waiting for its answer, the progress window): each
// belongs to the command running under it, which closes it.
void CloseModelWindows(const QWidget* mainWindow);
