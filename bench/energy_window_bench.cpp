// Laying out and drawing the energy distribution window for a long history:
// the cost grows with the rows, so 100 000 rows take about ten times as long
// as 10 000.

#include <QApplication>
#include <QCheckBox>
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <vector>

#include "results/TShowEnergyForm.h"
#include "WidgetBenchMain.h"

namespace {

// Rows of a damped swing: time 0.01 s apart, energies that trade places,
// and two groups.
std::map<int, std::vector<float>> Columns(int rows) {
  std::map<int, std::vector<float>> c;
  for (int col = 0; col < 8; ++col) c[col].resize(static_cast<std::size_t>(rows));
  for (int i = 0; i < rows; ++i) {
    const double t = i * 0.01;
    const double swing = std::sin(t * 3.0);
    c[0][i] = static_cast<float>(t);
    c[2][i] = static_cast<float>(100 + t);
    c[3][i] = static_cast<float>(40 * swing * swing);
    c[4][i] = static_cast<float>(t * 0.5);
    c[5][i] = static_cast<float>(40 * (1 - swing * swing));
    c[6][i] = static_cast<float>(15 * (1 - swing * swing));
    c[7][i] = static_cast<float>(20 * (1 - swing * swing));
  }
  return c;
}

void BM_EnergyWindowLayoutAndDraw(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const auto columns = Columns(rows);
  for (auto _ : state) {
    TShowEnergyForm form(nullptr, rows, 8, columns);
    // Both curves on: the whole picture drawn again with every line.
    form.InputEnergy_CheckBox->setChecked(true);
    form.Group_CheckBox->setChecked(true);
    form.DrawEnergy();
    benchmark::DoNotOptimize(form.Picture().constBits());
  }
}

}  // namespace

BENCHMARK(BM_EnergyWindowLayoutAndDraw)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv, false); }
