#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "results/PlotData.h"
#include "results/ReadPlotSeries.h"

class Recorder;

// What a page of the plot window shows: its number (the kind's number) and
// its choices.
struct PlotPageState {
  int page = 0;
  PlotPageChoices choices;
};

// The logic of one plot window without its widgets: the plot functions it
// adds, edits and deletes in RecorderDB, the function it is on (the current
// function), its plot data and the reads that fill it. The window moves
// texts and choices in and out and draws the data.
//
// The current function is never trusted blindly: a recorder that has left
// RecorderDB (deleted in any window, "Delete All", the model reset) is
// forgotten the next time it is asked for.
class PlotFunctions {
 public:
  PlotFunctions();

  // The current function, or null (none, or no longer listed).
  Recorder* Current();
  void SetCurrent(Recorder* recorder);

  // Adds a function named `name` of `state`'s kind with its choices. Refused
  // with "Duplicate or Incorrect Plot Function Name!" for an empty or taken
  // name, with "Invalid Tag!" for a name or tag the project file cannot
  // carry; nothing is added then. True when added.
  bool Add(const std::string& name, const PlotPageState& state);
  // Gives the current function the name and the choices of its page.
  // Nothing without a current function; "Please assign a correct tag!" for
  // a changed name that is empty or taken, "Invalid Tag!" for a name or tag
  // the project file cannot carry. True when changed.
  bool Edit(const std::string& name, const PlotPageState& state);
  // Takes every function of the current function's name out of RecorderDB;
  // no current function after it, the plot data empty. False without one.
  bool DeleteCurrent();
  // Takes every plot function out of RecorderDB (they stay alive until the
  // model reset); no current function, the plot data empty.
  void DeleteAll();

  // The page and choices a function stores; false for a kind that is no
  // plot kind. Choices that do not convert count as 0.
  static bool StateOf(const Recorder& recorder, PlotPageState& state);

  // Reads the series `state` describes into the plot data (unchanged when
  // nothing was read). The read-under-way mark is set meanwhile.
  bool Read(const PlotPageState& state);

  // Builds the plot data from the two function boxes' texts. For each text
  // other than "TIME/STEP" (horizontal first, then vertical) the function of
  // that name becomes the current one, `show` puts it on its page (or tells
  // "Incorrect Plot Function Name!" when it is null) and gives the page in
  // front, whose series is read. Against "TIME/STEP" the vertical series is
  // the plot data; otherwise the two combined.
  using ShowFunction = std::function<PlotPageState(Recorder*)>;
  void BuildPlotData(const std::string& horizontal, const std::string& vertical, const ShowFunction& show);

  PlotReadSettings settings;
  PlotSeries data;
  bool reading = false;  // a read is under way
  bool drawing = false;  // a drawing is under way

 private:
  Recorder* current = nullptr;
  std::uint64_t listing = 0;
};

// Writes the text of "Save Plots to file" to `path`, replacing the file.
// A failed write is told to the user and gives false.
bool SavePlotText(const std::string& path, const std::string& horizontal, const std::string& vertical,
                  const PlotSeries& data);
