// Each conversion against one plain copy of the picture, which is the least that it can cost.

#include <benchmark/benchmark.h>

#include "benchmarks/ratio.h"
#include "engine/image/hand_over.h"

namespace {

void HandOver(benchmark::State& state) {
  constexpr int kRuns = 101;
  cv::Mat matrix(1024, static_cast<int>(state.range(0)), CV_8UC(static_cast<int>(state.range(1))),
                 cv::Scalar::all(7));
  // Allocated here, so that the timed copy only moves pixels.
  cv::Mat target = matrix.clone();
  ATL::CImage picture;
  for ([[maybe_unused]] auto round : state) {
    using benchmarks::MedianMilliseconds;
    const double copy = MedianMilliseconds(kRuns, [&] { matrix.copyTo(target); });
    const double out = MedianMilliseconds(kRuns, [&] { kro::MatToCImage(matrix, &picture); });
    // Reads the picture that the runs above have filled, so the order of the two matters.
    const double in = MedianMilliseconds(kRuns, [&] { kro::CImageToMat(&picture); });
    state.counters["copy_ms"] = copy;
    state.counters["in/copy"] = in / copy;
    state.counters["out/copy"] = out / copy;
  }
}

// A row of 2047 three-byte pixels takes 6141 bytes, not a multiple of four, while 2048 of them
// take 6144; the odd width covers rows that a DIB has to pad.
BENCHMARK(HandOver)
    ->ArgNames({"width", "channels"})
    ->Args({2048, 3})
    ->Args({2047, 3})
    ->Args({2048, 4})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
