/*
 * Spreads the curve computation of all line elements over threads and reports how many cores are
 * usable. Elements are first gathered into one array, which is cut into index ranges; the calling
 * thread works on the first range and then waits for the others.
 */
#include "model/ParallelCurves.h"

#include <sched.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "model/ElementDB.h"
#include "model/LineElement.h"

void ComputeCurvesOnThreads(ElementDB& db, unsigned threads) {
  std::vector<LineElement*> all;
  all.reserve(db.beams.size() + db.columns.size() + db.braces.size());
  for (LineElement* e : db.beams) all.push_back(e);
  for (LineElement* e : db.columns) all.push_back(e);
  for (LineElement* e : db.braces) all.push_back(e);
  // The elements are shared out in contiguous runs, one per thread; a
  // thread is worth its start only for a few thousand curves.
  constexpr std::size_t kPerThread = 4096;
  const std::size_t n = all.size();
  // Rounded up, 10000 curves make 3 shares, so 8 allowed threads still give 3 workers. The lower
  // bound of 1 covers an empty model and keeps workers - 1 from wrapping.
  const std::size_t workers =
      std::max<std::size_t>(1, std::min<std::size_t>(threads, (n + kPerThread - 1) / kPerThread));
  auto run = [&all, n, workers](std::size_t w) {
    // Each range ends where the next begins: 10000 curves on 3 workers split at 3333 and 6666,
    // with no element skipped or shared.
    const std::size_t first = n * w / workers, last = n * (w + 1) / workers;
    for (std::size_t i = first; i < last; ++i) ElementDB::ComputeCurve(all[i]);
  };
  std::vector<std::thread> pool;
  pool.reserve(workers - 1);
  for (std::size_t w = 1; w < workers; ++w) pool.emplace_back(run, w);
  run(0);
  // The threads use `all` by reference, so they must finish before it goes out of scope.
  for (std::thread& t : pool) t.join();
}

unsigned UsableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return static_cast<unsigned>(CPU_COUNT(&set));
  // hardware_concurrency may return 0 when the count is unknown.
  return std::max(1u, std::thread::hardware_concurrency());
}
