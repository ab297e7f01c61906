// Allocation of the model-state record for a large watershed: 10,000
// HRUs of up to 10 soil layers (14 after splitting), 1,000 subbasins and
// 1,000 reaches, in a daily and an hourly run.  Reports the time of one
// allocation and, once per shape, the resident memory the record takes
// against the bytes of its arrays (counters rss_mb, arrays_mb and
// rss_over_arrays, which should stay within 1 +- 0.1).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "state/allocate.h"
#include "state/model.h"

namespace {

std::unique_ptr<ws::Model> large_watershed(int nstep) {
  auto m = std::make_unique<ws::Model>();
  m->mhru = 10000;
  m->msub = 1000;
  m->mch = 1001;
  m->mres = 20;
  m->mlyr = 14;
  m->mhyd = 3002;
  m->mcr = 4;
  m->iopera = 60;
  m->mpst = 4;
  m->mcrdb = 120;
  m->mfdb = 60;
  m->mpdb = 250;
  m->mtil = 120;
  m->mudb = 20;
  m->msdb = 30;
  m->mrech = 1;
  m->mrecd = 5;
  m->mrecm = 2;
  m->mrecy = 1;
  m->mrecc = 3;
  m->mpilo = 0;
  m->mru = 1;
  m->mrg = 30;
  m->myr = 32;
  m->nstep = nstep;
  return m;
}

long resident_bytes() {
  long pages = 0, resident = 0;
  if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * sysconf(_SC_PAGESIZE);
}

struct Footprint {
  double rss = 0, arrays = 0;
};

// Memory of one record, measured in a child process, so that neither
// the record nor the memory freed by an earlier one stays with this one.
Footprint footprint(int nstep) {
  Footprint f;
  int fd[2];
  if (pipe(fd) != 0) return f;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fd[0]);
    const long before = resident_bytes();
    auto m = large_watershed(nstep);
    ws::allocate_parms(*m);
    Footprint c{static_cast<double>(resident_bytes() - before),
                static_cast<double>(ws::array_bytes(*m) + sizeof(ws::Model))};
    ssize_t n = write(fd[1], &c, sizeof c);
    _exit(n == sizeof c ? 0 : 1);
  }
  close(fd[1]);
  if (pid > 0) {
    if (read(fd[0], &f, sizeof f) != sizeof f) f = Footprint{};
    waitpid(pid, nullptr, 0);
  }
  close(fd[0]);
  return f;
}

void BM_AllocateLargeWatershed(benchmark::State& state) {
  const int nstep = static_cast<int>(state.range(0));
  // Both shapes are measured at the first call, before this process has
  // allocated (and freed) any record.
  static const Footprint daily = footprint(2), hourly = footprint(25);
  const Footprint f = nstep == 2 ? daily : hourly;
  for (auto _ : state) {
    auto m = large_watershed(nstep);
    ws::allocate_parms(*m);
    benchmark::DoNotOptimize(m->sol_no3.data());
  }
  state.counters["rss_mb"] = f.rss / 1e6;
  state.counters["arrays_mb"] = f.arrays / 1e6;
  state.counters["rss_over_arrays"] = f.arrays > 0 ? f.rss / f.arrays : 0;
}
// Daily run (2 allocated steps) and hourly run (25).
BENCHMARK(BM_AllocateLargeWatershed)->Arg(2)->Arg(25)->Unit(benchmark::kMillisecond);

}  // namespace
