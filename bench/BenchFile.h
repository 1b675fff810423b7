#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include <filesystem>
#include <fstream>
#include <string>

#include "model/ModelReset.h"

// A file in the temporary directory, named by `stem`, the process id and
// `extension`, that holds `text` while the object lives. It goes with the
// object, together with the echo log a read leaves beside it.
class BenchFile {
 public:
  BenchFile(const std::string& stem, const std::string& extension, const std::string& text)
      : path(std::filesystem::temp_directory_path() / (stem + std::to_string(::getpid()) + extension)) {
    std::ofstream out(path, std::ios::binary);
    out << text;
  }
  ~BenchFile() {
    std::filesystem::remove(path);
    std::filesystem::remove(path.string() + "_echo");
  }
  BenchFile(const BenchFile&) = delete;
  BenchFile& operator=(const BenchFile&) = delete;

  std::string Path() const { return path.string(); }

 private:
  std::filesystem::path path;
};

// The timing loop of a reader: once per iteration, a fresh `Reader` reads
// `file` into empty registries (emptied outside the timing).
template <class Reader>
void ReadIntoEmptyModel(benchmark::State& state, const BenchFile& file) {
  for (auto _ : state) {
    state.PauseTiming();
    ModelReset::ClearRegistries();
    state.ResumeTiming();
    Reader reader;
    benchmark::DoNotOptimize(reader.Read(file.Path()));
  }
}

// The baseline of a result reader: `bytes` bytes of the file at `path` read
// from `offset` into one buffer with positioned reads, once per iteration.
inline void RawPositionedReads(benchmark::State& state, const std::string& path, std::size_t bytes,
                               off_t offset, unsigned char* into = nullptr) {
  std::vector<unsigned char> own(into ? 0 : bytes);
  unsigned char* buffer = into ? into : own.data();
  const int fd = ::open(path.c_str(), O_RDONLY);
  for (auto _ : state) {
    std::size_t done = 0;
    while (done < bytes) {
      const ssize_t got = ::pread(fd, buffer + done, bytes - done, offset + static_cast<off_t>(done));
      if (got <= 0) break;
      done += static_cast<std::size_t>(got);
    }
    benchmark::DoNotOptimize(buffer);
  }
  ::close(fd);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
