// Whole calls of the count exports, against the plain form of the filter and the projection alone.
// A count that is wrong is an error, however fast it is.

#include <fstream>

#include <benchmark/benchmark.h>
#include <kestrovale/kestrovale.h>
#include <opencv2/imgproc.hpp>

#include "benchmarks/heap.h"
#include "benchmarks/ratio.h"
#include "tests/support/pictures.h"
#include "tests/support/plain_profile.h"
#include "tools/stack_generator.h"

namespace {

using benchmarks::MedianMilliseconds;
using CountExport = decltype(&CountSheetsEst);

// A host with a picture of a stack, which asks for every output.
class Host {
 public:
  Host(int width, int height, int pitch, int bitsPerPixel = 24)
      : expected_(width / pitch),
        params_{0, 0, width, height, width, pitch, pitch + 1},
        grey_(tools::MakeStack(
                  {.sheets = expected_, .pitch = (width - 1.0) / expected_, .height = height})
                  .picture),
        sheets_(width),
        graph_(2 * width) {
    cv::Mat colour;
    cv::cvtColor(grey_, colour, cv::COLOR_GRAY2BGR);
    support::FillPicture(input_, bitsPerPixel == 24 ? colour : grey_);
  }

  void Count(CountExport count) {
    ATL::CImage output;
    Count(count, &output);
  }

  void Count(CountExport count, ATL::CImage* output) {
    int columns = static_cast<int>(graph_.size());
    right_ &=
        count(&input_, sheets_.data(), &params_, &columns, graph_.data(), output) == expected_;
    ReleaseCImage(output);
  }

  double Milliseconds(CountExport count) {
    return MedianMilliseconds(15, [&] { Count(count); });
  }

  double PlainMilliseconds() const {
    return MedianMilliseconds(3, [&] {
      benchmark::DoNotOptimize(support::PlainProjection(support::PlainMedianFilter(grey_)));
    });
  }

  // The peak of one count, in multiples of the picture's bytes: at most 12 at normal scale.
  double MemoryInPictures(CountExport count) {
    // A count that fails at once has no use for the memory that the last one left, and frees it.
    count(nullptr, nullptr, &params_, nullptr, nullptr, nullptr);
    const size_t peak = benchmarks::PeakBytesOf([&] { Count(count); });
    return static_cast<double>(peak) / std::abs(input_.GetPitch()) / input_.GetHeight();
  }

  void Check(benchmark::State& state) const {
    if (!right_) state.SkipWithError("the count is wrong");
  }

 private:
  int expected_;
  CountParams params_;
  cv::Mat grey_;
  ATL::CImage input_;
  std::vector<SheetResult> sheets_;
  std::vector<GraphRecord> graph_;
  bool right_ = true;
};

// Trains a model for 12 columns a sheet in the working directory, and loads it.
bool LoadModel(CountExport count) {
  if (count == CountSheetsEst) return true;
  std::ofstream("set") << "[TrainList]\nlist\n";
  std::ofstream("list") << "PlateWidth:12\nIterations:99\nBatchSize:64\nMaxErrorRate:0\n"
                        << tools::SavePair(tools::MakeStack({.seed = 2}), "pair");
  std::remove("model");
  const int trained = count == CountSheetsMicro ? TrainMicroW(L"set", L"model", nullptr)
                                                : TrainMacroW(L"list", L"model", nullptr);
  return trained == 0 && InitEngineMacroW(L"model") == 0;
}

void AgainstPlain(benchmark::State& state, CountExport count, int pitch, double target) {
  if (!LoadModel(count)) return state.SkipWithError("the training failed");
  Host host(2048, 1024, pitch);
  while (state.KeepRunning()) {
    const double milliseconds = host.Milliseconds(count);
    state.counters["ms"] = milliseconds;
    state.counters["speedup"] = host.PlainMilliseconds() / milliseconds;
    state.counters["target"] = target;
    state.counters["memory"] = host.MemoryInPictures(count);
    state.counters["memory_8bit"] = Host(2048, 1024, pitch, 8).MemoryInPictures(count);
  }
  host.Check(state);
}

// To be at most 6.
void FourTimesThePixels(benchmark::State& state) {
  Host small(2048, 1024, 12);
  Host large(4096, 2048, 12);
  while (state.KeepRunning()) {
    const double smallMilliseconds = small.Milliseconds(CountSheetsEst);
    state.counters["slowdown"] = large.Milliseconds(CountSheetsEst) / smallMilliseconds;
  }
  large.Check(state);
}

// Against a count without an output picture; to be at most 1.3.
void ReusedOutputOfALargePicture(benchmark::State& state, CountExport count) {
  if (!LoadModel(count)) return state.SkipWithError("the training failed");
  Host host(8192, 4096, 12);
  ATL::CImage output;
  while (state.KeepRunning()) {
    const double without = MedianMilliseconds(15, [&] { host.Count(count, nullptr); });
    state.counters["ms"] = MedianMilliseconds(15, [&] { host.Count(count, &output); });
    state.counters["slowdown"] = state.counters["ms"] / without;
  }
  host.Check(state);
}

void AThousandCounts(benchmark::State& state, CountExport count) {
  if (!LoadModel(count)) return state.SkipWithError("the training failed");
  Host host(600, 240, 12);
  host.Milliseconds(count);
  while (state.KeepRunning()) {
    const auto before = static_cast<double>(benchmarks::ResidentBytes());
    for (int i = 0; i < 1000; ++i) host.Count(count);
    state.counters["bytes_grown"] = static_cast<double>(benchmarks::ResidentBytes()) - before;
  }
  host.Check(state);
}

// The estimation method comes first: once a model is loaded, the host's pitch is ignored.
BENCHMARK_CAPTURE(AgainstPlain, Est, CountSheetsEst, 12, 50)->Apply(benchmarks::Once);
BENCHMARK_CAPTURE(AgainstPlain, EstEnlarged, CountSheetsEst, 3, 2)->Apply(benchmarks::Once);
BENCHMARK(FourTimesThePixels)->Apply(benchmarks::Once);
BENCHMARK_CAPTURE(ReusedOutputOfALargePicture, Est, CountSheetsEst)->Apply(benchmarks::Once);
BENCHMARK_CAPTURE(AThousandCounts, Est, CountSheetsEst)->Apply(benchmarks::Once);
BENCHMARK_CAPTURE(AgainstPlain, Macro, CountSheetsMacro, 12, 35)->Apply(benchmarks::Once);
BENCHMARK_CAPTURE(ReusedOutputOfALargePicture, Macro, CountSheetsMacro)->Apply(benchmarks::Once);
BENCHMARK_CAPTURE(AgainstPlain, Micro, CountSheetsMicro, 12, 20)->Apply(benchmarks::Once);
BENCHMARK_CAPTURE(ReusedOutputOfALargePicture, Micro, CountSheetsMicro)->Apply(benchmarks::Once);
BENCHMARK_CAPTURE(AThousandCounts, Micro, CountSheetsMicro)->Apply(benchmarks::Once);

}  // namespace
