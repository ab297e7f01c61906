// Throughput of the report writer on the two field kinds that dominate
// the reports: F10.3 (HRU and subbasin lines) and E12.4 (reach and
// reservoir lines).  Lines are formatted at once through a FileSink on
// /dev/null, so the cost measured is formatting plus the buffer, not the
// disk.  The last benchmark writes the same lines through a ReportFile,
// which copies each line for the formatting thread: its wall time per line
// is that of the slower of the two threads.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "common/report_writer.h"

namespace {

// Values spread the way report columns are: mostly small, some large,
// some zero, a few negative.
std::vector<float> column_values(std::size_t n) {
  std::vector<float> v(n);
  std::uint32_t s = 12345u;
  for (std::size_t k = 0; k < n; ++k) {
    s = s * 1664525u + 1013904223u;
    float u = static_cast<float>(s >> 8) / 16777216.0f;
    switch (k % 8) {
      case 0: v[k] = 0.0f; break;
      case 1: v[k] = u * 1000.0f; break;
      case 2: v[k] = u * 10.0f; break;
      case 3: v[k] = -u * 5.0f; break;
      case 4: v[k] = u * 1.0e6f; break;
      case 5: v[k] = u * 1.0e-4f; break;
      default: v[k] = u * 100.0f; break;
    }
  }
  return v;
}

// Writes one line per iteration, a row of `ncol` values each, through a
// ReportFile on /dev/null; `line` gets the file, the line number and the
// row.  Reports the value fields written per second.
template <class File = ws::FileSink, class Line>
void write_lines(benchmark::State& state, int ncol, Line line) {
  File f;
  f.open("/dev/null");
  std::vector<float> v = column_values(static_cast<std::size_t>(ncol) * 1024);
  long n = 0;
  for (auto _ : state) {
    line(f, n, v.data() + ncol * (n % 1024));
    ++n;
  }
  state.counters["fields"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * ncol, benchmark::Counter::kIsRate);
}

void BM_HruLinesF10_3(benchmark::State& state) {
  const ws::RecordFormat fmt("(i5,20f10.3)");
  write_lines(state, 20, [&](ws::TextSink& f, long n, const float* row) {
    f.write(fmt, static_cast<int>(n % 10000), ws::items(row, 20));
  });
}
BENCHMARK(BM_HruLinesF10_3);

void BM_ReachLinesE12_4(benchmark::State& state) {
  const ws::RecordFormat fmt("('REACH ',i4,1x,i8,1x,i5,47e12.4)");
  write_lines(state, 47, [&](ws::TextSink& f, long n, const float* row) {
    int reach = static_cast<int>(n % 200) + 1;
    f.write(fmt, reach, reach * 1000, static_cast<int>(n % 365) + 1, ws::items(row, 47));
  });
}
BENCHMARK(BM_ReachLinesE12_4);

// The HRU lines with the format given as text, looked up on every line.
void BM_HruLinesByText(benchmark::State& state) {
  write_lines(state, 20, [](ws::TextSink& f, long n, const float* row) {
    f.write("(i5,20f10.3)", static_cast<int>(n % 10000), ws::items(row, 20));
  });
}
BENCHMARK(BM_HruLinesByText);

// The HRU lines through a ReportFile, timed by the wall clock.
void BM_HruLinesThroughAReportFile(benchmark::State& state) {
  const ws::RecordFormat fmt("(i5,20f10.3)");
  write_lines<ws::ReportFile>(state, 20, [&](ws::TextSink& f, long n, const float* row) {
    f.write(fmt, static_cast<int>(n % 10000), ws::items(row, 20));
  });
}
BENCHMARK(BM_HruLinesThroughAReportFile)->UseRealTime();

}  // namespace
