// Opening and saving a big building as the main window does it, against the
// cost of the text itself. Generated regular frames of 15 x 15 bays (about
// 25 000 elements) and 30 x 30 bays (about 100 000 elements), 34 and 36
// stories, every floor bay an area loaded in the gravity case and every beam
// carrying a uniform load of that case:
// - BM_BarePass: reading the file into memory, splitting every line into
//   words and converting every word that starts like a number; what the
//   text costs.
// - BM_Read, BM_Distribute, BM_Save: the project reader (which spreads the
//   area loads over the beams at its end: it is the whole open), the
//   spreading alone once more, and writing the project file (through the
//   replacing file, without waiting for the disk). BM_Save's second
//   argument 1 writes through the watch of overlong lines, as Save does.
//   BM_Read's second argument is the frame: 0 the loaded frame above, 1 the
//   frame as a user's building has it (shaped sections, every beam loaded,
//   no areas; see MakeShapedFrame), 2 that frame as a save writes it, with
//   the solver lines of its loads. Its figure is that of warm reads: reads
//   before the timing fill the page cache and the allocator, and enough
//   reads are timed for a steady mean.
// - BM_OpenPeakMemory: the peak resident memory of one open in a fresh child
//   process, as the growth over the resident memory before it and as the
//   process's peak, also in multiples of the file size.
// - BM_Close: closing the opened model, as opening another file does first.
// - BM_DistributeLevel: the distribution alone on one level of 20 x 20 and
//   of 40 x 40 bays.
// Times are per iteration; compare CPU times.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "BenchFile.h"
#include "LoadedFrame.h"
#include "editing/DistributeAreaLoads.h"
#include "editing/FileReplacement.h"
#include "editing/ProjectFiles.h"
#include "editing/ProjectSession.h"
#include "files/AbsReader.h"
#include "files/ProjectFileReader.h"
#include "files/ProjectFileWriter.h"
#include "files/ReadVORTAN.h"
#include "properties/LoadCaseFactory.h"

namespace {

// Plan size and least story count for an element count of the benchmark.
int BaysFor(int elements) { return elements >= 50000 ? 30 : 15; }

// The frames a benchmark reads.
enum class FrameKind { kLoaded = 0, kShaped = 1, kShapedSaved = 2 };

// The text of the shaped frame of about `elements` elements as a save
// writes it: generated, read as Open reads it and written as Save writes it.
std::string SavedShapedFrame(int elements) {
  const BenchFile generated("kelmir_open_save_bench_shaped_", ".ipt", MakeShapedFrame(elements, BaysFor(elements)));
  ProjectSession session;
  session.ResetModel();
  ProjectFileReader::Instance()->Read(generated.Path());
  std::ostringstream saved;
  ProjectFileWriter::Instance()->Write(saved, generated.Path());
  session.ResetModel();
  return saved.str();
}

// The frame of about `elements` elements as a file (made once per size and
// kind).
const BenchFile& FrameFile(int elements, std::size_t* size = nullptr, FrameKind kind = FrameKind::kLoaded) {
  static std::unique_ptr<BenchFile> files[3][2];
  static std::size_t sizes[3][2];
  const int slot = elements >= 50000 ? 1 : 0;
  const int k = static_cast<int>(kind);
  if (!files[k][slot]) {
    std::string text;
    switch (kind) {
      case FrameKind::kLoaded: text = MakeLoadedFrame(elements, BaysFor(elements), true); break;
      case FrameKind::kShaped: text = MakeShapedFrame(elements, BaysFor(elements)); break;
      case FrameKind::kShapedSaved: text = SavedShapedFrame(elements); break;
    }
    sizes[k][slot] = text.size();
    files[k][slot] = std::make_unique<BenchFile>(
        "kelmir_open_save_bench_" + std::to_string(k) + "_" + std::to_string(slot) + "_", ".ipt", text);
  }
  if (size) *size = sizes[k][slot];
  return *files[k][slot];
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(0, std::ios::end);
  std::string text(static_cast<std::size_t>(in.tellg()), '\0');
  in.seekg(0, std::ios::beg);
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  return text;
}

// A line of /proc/self/status ("VmRSS", "VmHWM") in kB.
double StatusKB(const std::string& key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.compare(0, key.size(), key) == 0 && line.size() > key.size() && line[key.size()] == ':')
      return std::stod(line.substr(key.size() + 1));
  return 0;
}

void ReadFrame(const std::string& path) {
  ReadVORTAN reader;
  benchmark::DoNotOptimize(reader.Read(path));
}

void BM_BarePass(benchmark::State& state) {
  std::size_t size = 0;
  const std::string path = FrameFile(static_cast<int>(state.range(0)), &size).Path();
  std::vector<std::string_view> words;
  for (auto _ : state) {
    const std::string text = ReadWhole(path);
    double sum = 0;
    std::size_t count = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
      std::size_t end = text.find('\n', pos);
      if (end == std::string::npos) end = text.size();
      words.clear();
      AbsReader::TokenizeInto(std::string_view(text).substr(pos, end - pos), words);
      for (std::string_view w : words) {
        const char c = w.empty() ? ' ' : w[0];
        if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') sum += AbsReader::LeadingReal(w);
        ++count;
      }
      pos = end + 1;
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(count);
  }
  state.counters["file_MB"] = static_cast<double>(size) / 1e6;
}

void BM_Read(benchmark::State& state) {
  std::size_t size = 0;
  const std::string path =
      FrameFile(static_cast<int>(state.range(0)), &size, static_cast<FrameKind>(state.range(1))).Path();
  ProjectSession session;
  double resident = 0;
  for (auto _ : state) {
    state.PauseTiming();
    session.ResetModel();
    state.ResumeTiming();
    ReadFrame(path);
    state.PauseTiming();
    resident = StatusKB("VmRSS");
    state.ResumeTiming();
  }
  session.ResetModel();
  state.counters["file_MB"] = static_cast<double>(size) / 1e6;
  // The process's resident memory with the model read, after the last read.
  state.counters["resident_MB"] = resident * 1024.0 / 1e6;
}

void BM_Distribute(benchmark::State& state) {
  const std::string path = FrameFile(static_cast<int>(state.range(0))).Path();
  ProjectSession session;
  for (auto _ : state) {
    state.PauseTiming();
    session.ResetModel();
    ReadFrame(path);
    state.ResumeTiming();
    DistributeAreaLoads(LoadCaseFactory::Instance()->areaLoadMode);
  }
  session.ResetModel();
}

void BM_Save(benchmark::State& state) {
  const std::string path = FrameFile(static_cast<int>(state.range(0))).Path();
  ProjectSession session;
  session.ResetModel();
  ProjectFileReader::Instance()->Read(path);
  const std::string target = path + "_saved.ipt";
  const bool watched = state.range(1) != 0;
  for (auto _ : state) {
    std::string error;
    FileReplacement file(target, FileReplacement::Durability::kLog);
    if (watched)
      WriteWatchingLines(file.Stream(), *ProjectFileWriter::Instance(), target);  // as Save writes
    else
      ProjectFileWriter::Instance()->Write(file.Stream(), target);
    if (!file.Commit(error)) state.SkipWithError(error.c_str());
  }
  std::remove(target.c_str());
  session.ResetModel();
}

// Closing an opened model (what opening another file does first).
void BM_Close(benchmark::State& state) {
  const std::string path = FrameFile(static_cast<int>(state.range(0))).Path();
  ProjectSession session;
  for (auto _ : state) {
    state.PauseTiming();
    session.ResetModel();
    ProjectFileReader::Instance()->Read(path);
    state.ResumeTiming();
    session.ResetModel();
  }
}

void BM_OpenPeakMemory(benchmark::State& state) {
  std::size_t size = 0;
  const std::string path = FrameFile(static_cast<int>(state.range(0)), &size).Path();
  // Each open runs in a child process of its own, so that no memory freed
  // by an earlier model is at hand: the child's peak less its resident
  // memory before the open is what the open needs.
  double before = 0, peak = 0, after = 0;
  for (auto _ : state) {
    int channel[2];
    if (::pipe(channel) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(channel[0]);
      std::ofstream("/proc/self/clear_refs") << "5";
      double figures[3] = {StatusKB("VmRSS"), 0, 0};
      ProjectFileReader::Instance()->Read(path);
      figures[1] = StatusKB("VmHWM");
      figures[2] = StatusKB("VmRSS");
      const ssize_t written = ::write(channel[1], figures, sizeof figures);
      ::_exit(written == sizeof figures ? 0 : 1);
    }
    ::close(channel[1]);
    double figures[3] = {0, 0, 0};
    const ssize_t got = ::read(channel[0], figures, sizeof figures);
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (got != sizeof figures) {
      state.SkipWithError("the child did not report");
      return;
    }
    before = figures[0];
    peak = figures[1];
    after = figures[2];
  }
  const double mb = 1024.0 / 1e6;
  state.counters["file_MB"] = static_cast<double>(size) / 1e6;
  state.counters["peak_MB"] = peak * mb;
  state.counters["growth_MB"] = (peak - before) * mb;
  state.counters["model_MB"] = (after - before) * mb;
  state.counters["growth_x_file"] = (peak - before) * 1024.0 / static_cast<double>(size);
  state.counters["peak_x_file"] = peak * 1024.0 / static_cast<double>(size);
}

void BM_DistributeLevel(benchmark::State& state) {
  const std::string text = MakeLoadedFrame(0, static_cast<int>(state.range(0)));
  const BenchFile source("kelmir_level_bench_", ".ipt", text);
  ProjectSession session;
  for (auto _ : state) {
    state.PauseTiming();
    session.ResetModel();
    ReadFrame(source.Path());
    state.ResumeTiming();
    DistributeBeamSpanLoads("DL");
  }
  session.ResetModel();
}

}  // namespace

BENCHMARK(BM_OpenPeakMemory)->Arg(25000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePass)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);
// A read of the big frames takes most of a second: a second of reads warms
// up, and at least five seconds of reads are timed.
BENCHMARK(BM_Read)
    ->ArgNames({"elements", "frame"})
    ->Args({25000, 0})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Args({100000, 2})
    ->MinWarmUpTime(1.0)
    ->MinTime(5.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Distribute)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->ArgsProduct({{25000, 100000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Close)->Arg(25000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DistributeLevel)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
