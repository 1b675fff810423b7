// Reads one input as the header and the text results of a run the way the
// program does: the energy distribution window (the result state reads the
// header's energy rows and the energy file, then the window lays out its
// bands, groups and ticks), the "Load from *.eigen" button (the eigen
// summary) and the plot window's force-group and energy-group series (the
// force-group files of the three directions and the energy file).
//
// Choices: byte 0 the force-group direction and group, byte 1 the energy
// group and column; bytes 2 to 7 unused.
#include <cstddef>
#include <cstdint>

#include "results/EnergyLayout.h"
#include "results/PlotFunction.h"
#include "results/ReadPlotSeries.h"
#include "results/ResultState.h"
#include "ResultFuzz.h"

namespace {

// The size of the energy window's picture.
constexpr int kPictureSize = 500;

void LayOutEnergy(const ResultState& results) {
  const ReadEnergy3D& reader = *results.EnergyReader;
  if (!EnergyLayout::HasEnergyColumns(reader.Columns)) {
    EnergyLayout::NoEnergyColumnsMessage(reader.FileName());
    return;
  }
  const EnergyLayout layout(kPictureSize, kPictureSize, results.header.energyRows,
                            reader.ColumnCount(), reader.Columns);
  for (const EnergyLayout::Band band :
       {EnergyLayout::Kinetic, EnergyLayout::Damping, EnergyLayout::Strain}) {
    layout.BandLine(band);
    layout.BandSeed(band);
    layout.ShareText(band);
  }
  layout.InputLine();
  for (int g = EnergyLayout::kFirstGroup; g < layout.ColumnCount(); ++g) layout.GroupLine(g);
  for (const double tick : layout.TimeTicks()) EnergyLayout::TimeLabel(tick);
  for (const double tick : layout.EnergyTicks()) EnergyLayout::EnergyLabel(tick);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static ResultFuzz fuzz({".ZEMLOR", ".ENERGY", ".SectionX", ".SectionY", ".SectionZ", ".EIGEN"});
  fuzz.Prepare(data, size);
  {
    ResultState results;
    if (results.ReadEnergy(fuzz.InputStem())) LayOutEnergy(results);
    results.ReadEigenFile(fuzz.InputStem());
  }
  static const char* const kGroups[] = {"FG1", "EG1", "All_Groups", "G"};
  const PlotReadSettings settings{fuzz.InputStem(), 700000, {}};
  PlotSeries series;
  PlotPageChoices force;
  force.first = fuzz.Byte(0) % 3;
  force.tag = kGroups[fuzz.Byte(0) / 3 % 4];
  ReadPlotSeries(settings, kForceGroupPage, force, series);
  PlotPageChoices energy;
  energy.first = fuzz.Byte(1) % 16;
  energy.tag = kGroups[fuzz.Byte(1) / 16 % 4];
  ReadPlotSeries(settings, kEnergyGroupPage, energy, series);
  fuzz.Finish();
  return 0;
}
