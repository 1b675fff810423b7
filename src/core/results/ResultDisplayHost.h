#pragma once

#include <string>

// What the result displays need of the window that shows them: its three
// playback timers (1 the mode-shape swing, 2 the deformed-shape playback,
// 3 the plastic-hinge playback), its status bar, its display modes and the
// repaint of both views. The main window implements it; tests record it.
class ResultDisplayHost {
 public:
  virtual ~ResultDisplayHost() = default;

  // Lets the messages queued for the program run (a click may stop the
  // playback meanwhile).
  virtual void LetPendingMessagesRun() = 0;
  virtual void SetTimerInterval(int timer, int milliseconds) = 0;
  virtual bool TimerActive(int timer) const = 0;
  virtual void StopTimer(int timer) = 0;
  // Closes the dialog of that display and starts its timer.
  virtual void StartPlayback(int timer) = 0;

  virtual void SetStatus(int panel, const std::string& text) = 0;

  // Structure, mode shape and group display off, the result shape on, the
  // hinge overlay as given.
  virtual void ShowResultShape(bool hingeOverlay) = 0;
  // Structure, result shape and hinge overlay off, the mode shape on.
  virtual void ShowModeShape() = 0;
  // Repaints both views (the status panel 0 gets the selection summary).
  virtual void RefreshViews() = 0;
  // Paints the plane view, then the 3D view; the status bar stays.
  virtual void PaintViews() = 0;
  // The "Show Structure" command.
  virtual void ShowStructure() = 0;
};
