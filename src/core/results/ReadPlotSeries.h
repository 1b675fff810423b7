#pragma once

#include <functional>
#include <string>

#include "results/PlotData.h"

// Reading the series of one plot function from the solver's result files:
// (0, 0), then one (time or step, value) pair per output step or row. Each
// read reads the header afresh and attaches readers of its own to the
// history parts, which live for that read only, so a new run is picked up
// by the next read. The checks of the history readers hold: a missing file
// is told ("  does not exist!"), so are files that do not match the model or
// end early; the read then gives false.

struct PlotReadSettings {
  std::string inputStem;  // the project path without ".ipt"
  int budgetKiB = 700000;  // the result chunk budget
  // Runs once per step of a history read (the window lets pending events
  // run there); false ends the read, which then gives false.
  std::function<bool()> step;
};

// The choices of one page of the plot window: its tag and its choice
// indices from 0 in the item order of its kind.
struct PlotPageChoices {
  std::string tag;
  int first = 0;
  int second = 0;
};

// Reads the series that page `page` (0 to 7) with `choices` describes.
// True when `series` was replaced by what was read; false leaves it as it
// was: a tag naming no node or element (silently), a file that is missing or
// does not fit, or a read ended by `settings.step`. A refused element choice
// is told ("Fx & Mx never yield!", "Only for Shear Force!") and gives the
// empty beam-column series or the panel series (0, 0).
bool ReadPlotSeries(const PlotReadSettings& settings, int page, const PlotPageChoices& choices,
                    PlotSeries& series);
