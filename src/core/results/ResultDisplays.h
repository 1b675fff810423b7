#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "results/ResultDisplayHost.h"
#include "results/ResultState.h"

// The logic of the three result displays of the main window, apart from
// any widget: the OK of the deformed-shape, mode-shape and plastic-hinge
// dialogs (from the texts of their fields), the start of their playbacks
// and one tick of each. The readers are those of the result state; the
// window is reached through the host. The choices the window remembers
// between openings (hinge standard size, hinge state, the "Animation" and
// "Show Deformed Shape" boxes, the mode, the hinge step, the hinge legend)
// live in the window and are bound here by reference.
//
// A tick is safe against what its pending messages do: afterwards it
// checks its run flag, its timer and that no free of the readers happened,
// and ends without reading or drawing when one of them is gone. A tick
// whose pass over the model fails stops its playback; a tick entered while
// another runs returns at once.
class ResultDisplays {
 public:
  // Indexes of the window's result options.
  static constexpr int kAnimationOption = 0;
  static constexpr int kDeformedOption = 1;

  struct Memory {
    float& standardSize;                       // the signed hinge standard size
    int& hingeStateIndex;                      // "State", 0 to 4
    std::array<bool, 3>& options;              // "Animation", "Show Deformed Shape", ...
    int& modeNumber;                           // the mode last chosen
    int& hingeStep;                            // the hinge step shown or last played
    std::string& hingeLegendText;              // the plane view's hinge legend
  };

  ResultDisplays(ResultState& results, ResultDisplayHost& host, Memory memory);

  // What an OK did: the dialog stays open (a field did not convert or is
  // out of range, or nothing could be read), or it closes.
  enum class Outcome { kStay, kClose };

  // --- deformed shape -------------------------------------------------------
  struct DeformedFields {
    std::string step, scale, interval;
    bool animation = false;
  };
  Outcome DeformedOk(const DeformedFields& fields);
  // The status of a still deformed display: the step's time, the scale
  // text and the ready text.
  void ShowDeformedStatus(const std::string& scaleText);
  void DeformedTick();

  // --- mode shape -------------------------------------------------------------
  struct ModeFields {
    std::string mode, scale, interval;
    bool animation = false;
  };
  Outcome ModeOk(const ModeFields& fields);
  // The swing's start: amplitude := |amplitude|, current := -amplitude,
  // increment := a tenth of it.
  void StartSwing();
  void SwingTick();
  // The mode, its period and `scale`, the scale drawn (a still shape) or the
  // amplitude swung (a swing).
  void ShowModeStatus(int scale);

  // --- plastic hinges ---------------------------------------------------------
  struct HingeFields {
    int option = 0;  // 0 to 2 for [1] to [3]
    std::string size, step, scale, interval;
    bool deformed = false;
    bool animation = false;
    int stateIndex = 0;
  };
  Outcome HingeOk(const HingeFields& fields);
  void HingeTick();
  // The status of the hinge display: the step of all steps, the scale of
  // the deformed shape the hinges are drawn on (none on the undeformed
  // structure) and, when `ready`, the ready text.
  void ShowHingeStatus(bool onDeformedShape, bool ready);
  // Whether the node histories go with the element histories (S_N = S_E
  // and node parts attached).
  bool HingeOnDeformedShape() const;

  // Display state.
  int nodeStep = 0;
  int integerScale = 20;
  float swingAmplitude = 0;
  float currentAmplitude = 0;
  float swingIncrement = 0;
  int playbackState = 1;
  ReadNodeDis3D* playbackNodeReader = nullptr;
  ReadPlasticHinge3D* playbackElementReader = nullptr;

 private:
  // The node reader of step s with its step and scale set; null, the user
  // told, when it is not attached.
  ReadNodeDis3D* NodeReaderAt(int s);
  ReadPlasticHinge3D* ElementReaderAt(int s);
  // After the pending messages: is the playback of `timer` with `flag`
  // still on and its readers still there?
  bool StillRunning(int timer, const bool& flag, std::uint64_t frees) const;
  void StopPlayback(int timer, bool& flag);

  ResultState& results;
  ResultDisplayHost& host;
  Memory memory;
  bool inTick = false;
};
