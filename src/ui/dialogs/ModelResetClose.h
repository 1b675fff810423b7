#pragma once

class QWidget;

// Closes `dialog` when the main window resets the model (open, new model,
// Close All), so that a modeless dialog never acts on objects the reset
// destroyed. Works for dialogs that are not given the main window too: the
// main window is found among the application's top-level windows.
void CloseOnModelReset(QWidget* dialog);
