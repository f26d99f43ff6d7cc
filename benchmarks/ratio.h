#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

// Speed is reported as a ratio of two timings taken side by side, which a busy machine disturbs
// far less than either timing alone.
namespace benchmarks {

// For a benchmark that does its own repeating and reports in counters.
inline void Once(benchmark::internal::Benchmark* benchmark) {
  benchmark->Iterations(1)->Unit(benchmark::kMillisecond);
}

// The median wall-clock time of `runs` calls, in milliseconds.
template <class Action>
double MedianMilliseconds(int runs, Action action) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    action();
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace benchmarks
