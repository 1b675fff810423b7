// Reads one input as the header and the element-history files of a run (the
// unnumbered file and numbered parts) the way the plastic-hinge display and
// the plot window do: the result state attaches the parts, then at a few
// steps the hinge values of a state are read into the elements and their
// records copied into the elements' results, single values are read, and
// the plot window reads an element's series over every step.
//
// Choices: byte 0 the budget (ResultFuzz::Budget), bytes 1-2 a step, byte 3
// the hinge state, bytes 4-5 the standard size, byte 6 the plot page and
// element, byte 7 the plot choices and the column of single reads.
#include <cstddef>
#include <cstdint>
#include <set>

#include "results/PlotFunction.h"
#include "results/ReadPlotSeries.h"
#include "results/ResultState.h"
#include "ResultFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ResultFuzz fuzz({".ZEMLOR", ".showElem", ".showElem1", ".showElem2", ".showElem3"});
  fuzz.Prepare(data, size);
  const int budget = fuzz.Budget(0);
  {
    ResultState results;
    if (results.AttachElementHistory(fuzz.InputStem(), budget)) {
      const int steps = results.header.elementSteps;
      const std::set<int> chosen{1, 2, steps, fuzz.Signed(1)};
      for (const int s : chosen) {
        ReadPlasticHinge3D* reader = results.ElementParts.ReaderOfStep(s);
        if (!reader) continue;
        reader->step = s;
        // The dialog's standard size: any sign, zero and fractions.
        reader->StandardSize = static_cast<float>(fuzz.Signed(4)) / 64.0f;
        reader->ReadHingeState(fuzz.Byte(3) % 7);  // 1 to 5 are the states
        reader->ReadElementRecords();
        reader->ReadValue(fuzz.Byte(6) % 9 - 1, s, fuzz.Byte(7) - 28);
      }
    }
  }
  // The element pages of the plot window, each with an element of its kind
  // (or one that the model lacks).
  static const char* const kTags[] = {"E1", "E2", "E3", "E4", "P1", "J1", "E9"};
  PlotPageChoices choices;
  const int page = kBeamColumnPage + fuzz.Byte(6) % 5;
  choices.tag = kTags[fuzz.Byte(6) / 5 % 7];
  choices.first = fuzz.Byte(7) % 16;
  choices.second = fuzz.Byte(7) / 16;
  PlotSeries series;
  ReadPlotSeries(PlotReadSettings{fuzz.InputStem(), budget, {}}, page, choices, series);
  fuzz.Finish();
  return 0;
}
