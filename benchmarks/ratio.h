#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

// Speed is reported as a ratio of two timings taken side by side, which a busy machine disturbs
// far less than either timing alone.
namespace benchmarks {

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
