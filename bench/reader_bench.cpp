// Reading a project file of a regular multi-story frame into the model
// (grid lines, nodes with restraints, masses and nodal loads, diaphragms,
// beam-columns with element loads, a gravity analysis), and writing the
// whole model back as a project file. Reports the rates in bytes per second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BenchFile.h"
#include "files/ProjectWriter.h"
#include "files/ReadVORTAN.h"
#include "model/ModelReset.h"

namespace {

// A frame of `bays` x `bays` bays and enough stories for about `elements`
// beam-columns (three per node and story), with a load on every node.
std::string MakeFrame(int elements, int bays) {
  const int perStory = (bays + 1) * (bays + 1);
  const int stories = std::max(1, elements / (3 * perStory));
  std::ostringstream os;
  os << "VORTAN\nBenchmark frame\nkN\nm\nControlData    GeometricNL  1\n";
  os << "GUI_Analysis  Gravity  G1  DL  1  ON\n";
  os << "GUI_GRID  XDIR";
  for (int i = 0; i <= bays; ++i) os << "  " << i * 6;
  os << "\nGUI_GRID  YDIR";
  for (int s = 0; s <= stories; ++s) os << "  " << s * 3.5;
  os << "\nGUI_GRID  ZDIR";
  for (int i = 0; i <= bays; ++i) os << "  " << i * 6;
  os << "\n";
  auto name = [&](int s, int i, int k) { return "N" + std::to_string(s * perStory + i * (bays + 1) + k + 1); };
  for (int s = 0; s <= stories; ++s)
    for (int i = 0; i <= bays; ++i)
      for (int k = 0; k <= bays; ++k) os << "Node  " << name(s, i, k) << " " << i * 6 << " " << s * 3.5 << " " << k * 6 << "\n";
  for (int i = 0; i <= bays; ++i)
    for (int k = 0; k <= bays; ++k) os << "DOF  " << name(0, i, k) << " -1 -1 -1 -1 -1 -1 \n\n";
  for (int s = 1; s <= stories; ++s)
    for (int i = 0; i <= bays; ++i)
      for (int k = 0; k <= bays; ++k) {
        const std::string n = name(s, i, k);
        os << "Mass  " << n << " 1.25 1.25 1.25 0 0 0 \n";
        os << "LoadPattern  NodalLoad  DL " << n << " 0 -12.5 0 0 0 0 \n";
        os << "GUI_LoadPattern  NodalLoad  DL " << n << " 0 -12.5 0 0 0 0 \n";
      }
  for (int s = 1; s <= stories; ++s) {
    os << "Constraint  Diaphragm  F" << s << "  ";
    for (int i = 0; i <= bays; ++i)
      for (int k = 0; k <= bays; ++k) os << name(s, i, k) << "  ";
    os << "\n";
  }
  int e = 0;
  for (int s = 1; s <= stories; ++s)
    for (int i = 0; i <= bays; ++i)
      for (int k = 0; k <= bays; ++k) {
        os << "Element  BeamColumn   E" << ++e << " " << name(s - 1, i, k) << " " << name(s, i, k)
           << " COL  0 0 0  0 0 0  0  0 \n";
        if (i < bays)
          os << "Element  BeamColumn   E" << ++e << " " << name(s, i, k) << " " << name(s, i + 1, k)
             << " BM  0 0 0  0 0 0  0  0 \n";
        if (k < bays)
          os << "Element  BeamColumn   E" << ++e << " " << name(s, i, k) << " " << name(s, i, k + 1)
             << " BM  0 0 0  0 0 0  0  0 \n";
      }
  // A uniform load on every beam.
  e = 0;
  for (int s = 1; s <= stories; ++s)
    for (int i = 0; i <= bays; ++i)
      for (int k = 0; k <= bays; ++k) {
        ++e;
        if (i < bays) os << "GUI_ElementLoad FEF DL  E" << ++e << "   UniformElementLoad LOAD_DIR_GY -2.5\n";
        if (k < bays) os << "GUI_ElementLoad FEF DL  E" << ++e << "   UniformElementLoad LOAD_DIR_GY -2.5\n";
      }
  os << "\n% MATERIAL DATA %\nMaterial  Bilinear s1 2.04e+08 0.02 240000 -240000 0 \n";
  os << "\n% SECTION DATA %\nSection BCSection COL s1 0 0.02 0.0002 0.0001 1e-06 0.001 0.0005 0.01 0.01 \n";
  os << "Section BCSection BM s1 0 0.01 0.0001 5e-05 1e-06 0.0005 0.0002 0.005 0.005 \n";
  os << "GUI_LoadCase  DL  \nGUI_AREA_LOAD_ASSIGNED_TYPE  BY_BEAN_SPAN_LOAD\nSTOP\n";
  return os.str();
}

void BM_ReadFrame(benchmark::State& state) {
  const int elements = static_cast<int>(state.range(0));
  const std::string text = MakeFrame(elements, 20);
  const BenchFile source("kelmir_reader_bench_", ".ipt", text);
  ReadIntoEmptyModel<ReadVORTAN>(state, source);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.counters["file_MB"] = static_cast<double>(text.size()) / 1e6;
  ModelReset::ClearRegistries();
}

void BM_WriteFrame(benchmark::State& state) {
  const int elements = static_cast<int>(state.range(0));
  const std::string text = MakeFrame(elements, 20);
  const BenchFile source("kelmir_writer_bench_", ".ipt", text);
  ModelReset::ClearRegistries();
  {
    ReadVORTAN reader;
    reader.Read(source.Path());
  }
  const std::filesystem::path target = source.Path() + "_saved.ipt";
  std::size_t written = 0;
  for (auto _ : state) {
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    ProjectWriter::Write(out, ProjectWriter::Mode::kFull, target.string());
    out.flush();
    written = static_cast<std::size_t>(out.tellp());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(written));
  state.counters["file_MB"] = static_cast<double>(written) / 1e6;
  std::filesystem::remove(target);
  ModelReset::ClearRegistries();
}

// A file of `count` nodes on a square of points 1 apart, named N1, N2, ...
// or, when `sameName`, all N1 (a file pasted together from copies, say): a
// name many nodes share must be read as fast as distinct names.
std::string MakeNodes(int count, bool sameName) {
  std::ostringstream os;
  os << "VORTAN\nNodes\nkN\nm\n";
  const int side = 1000;
  for (int i = 0; i < count; ++i)
    os << "Node  N" << (sameName ? 1 : i + 1) << " " << i % side << " 0 " << i / side << "\n";
  os << "STOP\n";
  return os.str();
}

// Arguments: the node count, and 1 for one name for all of them.
void BM_ReadNodes(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const std::string text = MakeNodes(count, state.range(1) != 0);
  const BenchFile source("kelmir_nodes_bench_", ".ipt", text);
  ReadIntoEmptyModel<ReadVORTAN>(state, source);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
  ModelReset::ClearRegistries();
}

}  // namespace

BENCHMARK(BM_ReadNodes)
    ->ArgNames({"nodes", "same_name"})
    ->Args({80000, 0})
    ->Args({80000, 1})
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFrame)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteFrame)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
