// Importing a SAP2000 version 7 file of a regular multi-story frame: joints
// with base restraints and floor masses, one material, three sections, and
// about `frames` frames (columns with rigid end offsets, beams both ways)
// plus one shell per floor bay. Reports the time per frame, which should
// not grow with the size of the building.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "BenchFile.h"
#include "files/ReadSAP7XX.h"
#include "model/ModelReset.h"
#include "util/UserPort.h"

namespace {

struct Generated {
  std::string text;
  int frames = 0;
};

Generated MakeFrame(int wanted, int bays) {
  const int perStory = (bays + 1) * (bays + 1);
  const int framesPerStory = perStory + 2 * bays * (bays + 1);
  const int stories = std::max(1, (wanted + framesPerStory / 2) / framesPerStory);
  auto label = [&](int s, int i, int k) { return std::to_string(s * perStory + i * (bays + 1) + k + 1); };
  std::ostringstream os;
  os << "; generated building\r\nSYSTEM\r\n  DOF=UX,UY,UZ  LENGTH=M  FORCE=KN  PAGE=SECTIONS\r\n\r\nJOINT\r\n";
  for (int s = 0; s <= stories; ++s)
    for (int i = 0; i <= bays; ++i)
      for (int k = 0; k <= bays; ++k)
        os << "  " << label(s, i, k) << "  X=" << i * 6 << "  Y=" << -k * 6 << "  Z=" << s * 3.5 << "\r\n";
  os << "\r\nRESTRAINT\r\n";
  for (int i = 0; i <= bays; ++i)
    for (int k = 0; k <= bays; ++k) os << "  ADD=" << label(0, i, k) << "  DOF=U1,U2,U3,R1,R2,R3\r\n";
  os << "\r\nMATERIAL\r\n  NAME=STEEL  IDES=S  M=7.8  W=77\r\n    T=0  E=2.0E+08  U=.3  A=1.2E-05  FY=240000\r\n";
  os << "\r\nFRAME SECTION\r\n  NAME=COL  MAT=STEEL  SH=B  T=0.4,0.4,0.02,0.02\r\n";
  os << "  NAME=BM  MAT=STEEL  SH=I  T=0.5,0.2,0.016,0.01,0.2,0.016\r\n";
  os << "  NAME=G  MAT=STEEL  A=0.01  J=1E-06  I=2E-04,1E-04  AS=0.005,0.005\r\n";
  os << "\r\nFRAME\r\n";
  int e = 0;
  for (int s = 1; s <= stories; ++s)
    for (int i = 0; i <= bays; ++i)
      for (int k = 0; k <= bays; ++k) {
        os << "  " << ++e << "  J=" << label(s - 1, i, k) << "," << label(s, i, k)
           << "  SEC=COL  NSEG=2  ANG=0  IOFF=0.3  JOFF=0.25\r\n";
        if (i < bays)
          os << "  " << ++e << "  J=" << label(s, i, k) << "," << label(s, i + 1, k) << "  SEC=BM  NSEG=4  ANG=0\r\n";
        if (k < bays)
          os << "  " << ++e << "  J=" << label(s, i, k) << "," << label(s, i, k + 1) << "  SEC=BM  NSEG=4  ANG=90\r\n";
      }
  os << "\r\nSHELL\r\n";
  int a = 0;
  for (int s = 1; s <= stories; ++s)
    for (int i = 0; i < bays; ++i)
      for (int k = 0; k < bays; ++k)
        os << "  " << ++a << "  J=" << label(s, i, k) << "," << label(s, i + 1, k) << "," << label(s, i, k + 1) << ","
           << label(s, i + 1, k + 1) << "  SEC=SLAB\r\n";
  os << "\r\nMASS\r\n";
  for (int s = 1; s <= stories; ++s)
    for (int i = 0; i <= bays; ++i)
      for (int k = 0; k <= bays; ++k) os << "  ADD=" << label(s, i, k) << "  U1=1.25  U2=1.25\r\n";
  os << "\r\nEND\r\n";
  return {os.str(), e};
}

void BM_ImportSap(benchmark::State& state) {
  const Generated file = MakeFrame(static_cast<int>(state.range(0)), 10);
  const BenchFile source("kelmir_sap_bench_", ".s2k", file.text);
  ReadIntoEmptyModel<ReadSAP7XX>(state, source);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * file.frames);
  state.counters["frames"] = file.frames;
  // Time per frame: the inverse of the frame rate.
  state.counters["s_per_frame"] = benchmark::Counter(
      static_cast<double>(file.frames), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  ModelReset::ClearRegistries();
}

// A file of `count` joints on a square of points 1 apart, labelled 1, 2, ...
// or, when `sameLabel`, all 1: a label many joints share must be read as
// fast as distinct labels.
std::string MakeJoints(int count, bool sameLabel) {
  std::ostringstream os;
  os << "SYSTEM\r\n  DOF=UX,UY,UZ  LENGTH=M  FORCE=KN\r\n\r\nJOINT\r\n";
  const int side = 1000;
  for (int i = 0; i < count; ++i)
    os << "  " << (sameLabel ? 1 : i + 1) << "  X=" << i % side << "  Y=" << i / side << "  Z=0\r\n";
  os << "\r\nEND\r\n";
  return os.str();
}

// Arguments: the joint count, and 1 for one label for all of them.
void BM_ImportJoints(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string text = MakeJoints(count, state.range(1) != 0);
  const BenchFile source("kelmir_sap_joints_bench_", ".s2k", text);
  ReadIntoEmptyModel<ReadSAP7XX>(state, source);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
  ModelReset::ClearRegistries();
}

}  // namespace

BENCHMARK(BM_ImportJoints)
    ->ArgNames({"joints", "same_label"})
    ->Args({80000, 0})
    ->Args({80000, 1})
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportSap)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
