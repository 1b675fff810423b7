// Reads one input as the header and the node-history files of a run (the
// unnumbered file and numbered parts) the way the deformed-shape display and
// the plot window do: the header and the parts are attached by the result
// state, then a few steps are turned into the deformed shape and copied into
// the nodes, single values are read, and the plot window reads a node's
// series over every step.
//
// Choices: byte 0 the budget (ResultFuzz::Budget), bytes 1-2 a step, bytes
// 3-4 the scale, byte 5 the dof and the response of single reads and of the
// plot series, byte 6 the node, byte 7 unused.
#include <cstddef>
#include <cstdint>
#include <set>

#include "model/NodeDB.h"
#include "results/PlotFunction.h"
#include "results/ReadPlotSeries.h"
#include "results/ResultState.h"
#include "ResultFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ResultFuzz fuzz({".ZEMLOR", ".showNode", ".showNode1", ".showNode2", ".showNode3"});
  fuzz.Prepare(data, size);
  const int budget = fuzz.Budget(0);
  const int dof = fuzz.Byte(5) % 8;        // 1 to 6 are the dofs; 0 and 7 are out of range
  const int node = fuzz.Byte(6) % 9 - 1;  // -1 to 7 around the model's 1 to 6
  {
    ResultState results;
    if (results.AttachNodeHistory(fuzz.InputStem(), budget)) {
      const int steps = results.header.nodeSteps;
      const std::set<int> chosen{1, 2, steps, fuzz.Signed(1)};
      for (const int s : chosen) {
        ReadNodeDis3D* reader = results.NodeParts.ReaderOfStep(s);
        if (!reader) continue;
        reader->step = s;
        reader->scale = fuzz.Signed(3);
        reader->ComputeDeformedShape();
        reader->StoreNodeResults();
        reader->ReadTime(s);
        reader->ReadDisplacement(s, dof, node);
        reader->ReadVelocity(s, dof, node);
        reader->ReadAcceleration(s, dof, node);
      }
    }
  }
  PlotPageChoices choices;
  choices.tag = "N" + std::to_string(node);
  choices.first = fuzz.Byte(5) % 6;
  choices.second = fuzz.Byte(5) / 6 % 4;
  PlotSeries series;
  ReadPlotSeries(PlotReadSettings{fuzz.InputStem(), budget, {}}, kNodePage, choices, series);
  fuzz.Finish();
  return 0;
}
