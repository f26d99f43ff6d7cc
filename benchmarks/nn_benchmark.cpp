/*
 * Times training and single-window inference with FullyConnectedLayer against plainer layer
 * classes, and counts the allocations of a training step. The layer class is a template argument,
 * so both sides run the same trainer or inference code around it. Each measurement returns its
 * time with the bits of its final floats, and Compare reports a speedup only if those bits agree,
 * so a faster loop that rounds differently is an error.
 */
#include <benchmark/benchmark.h>

#include "benchmarks/allocation_count.h"
#include "benchmarks/ratio.h"
#include "tests/nn/networks.h"

namespace Torv::NN {
namespace {

using benchmarks::MedianMilliseconds;

const std::vector<size_t> kWidths = {60, 120, 120, 60};
constexpr int kRuns = 9;

// The forward pass as one dot product after the other.
class RowByRowLayer : public FullyConnectedLayer {
 public:
  using FullyConnectedLayer::FullyConnectedLayer;

  // Weights lie row by row, inputCount floats for each output: with 60 inputs, the row of output 2
  // starts at weight 120. The bias is added last, and the bitwise comparison depends on such an
  // order.
  void Forward(ConstBatch inputs, Batch outputs, ExecutionContext&) override {
    for (size_t s = 0; s < inputs.size(); ++s) {
      for (size_t j = 0; j < outputCount; ++j) {
        const float* row = Weights() + j * inputCount;
        (*outputs[s])[j] = gVectorTools->Dot(inputs[s]->data(), row, inputCount) + Biases()[j];
      }
    }
  }
};

struct Measured {
  double milliseconds;
  std::vector<uint32_t> bits;
};

// Five batches of 1024, ending in the parameters.
template <class Dense>
Measured MeasureEpoch() {
  constexpr size_t kBatchSize = 1024;
  const auto trainer = TrainerOf(TanhNetwork<Dense>(kWidths), 0.01f);
  const Samples inputs = RandomSamples(5 * kBatchSize, kWidths.front());
  const Samples targets = RandomSamples(5 * kBatchSize, kWidths.back());
  const auto epoch = [&] {
    trainer->TrainEpoch(PointersTo(inputs), PointersTo(targets), kBatchSize);
  };
  // Braces evaluate from left to right, so the parameters are read after all nine timed epochs,
  // each of which trains on from the last.
  return {MedianMilliseconds(kRuns, epoch), ParameterBits(*trainer->Network())};
}

// As many single windows as one count has, ending in the last output.
template <class Dense>
Measured MeasureWindows() {
  NetworkInference inference(TanhNetwork<Dense>(kWidths));
  const Samples windows = RandomSamples(2040, kWidths.front());
  AlignedFloatVector output;
  const auto count = [&] {
    for (const AlignedFloatVector& window : windows) inference.Compute(window, output);
  };
  return {MedianMilliseconds(kRuns, count), Bits(output)};
}

// Each function builds its own network and data, so the bits can agree only if both start from
// equal values.
void Compare(benchmark::State& state, Measured (*measure)(), Measured (*measurePlain)()) {
  while (state.KeepRunning()) {
    const Measured fast = measure();
    const Measured plain = measurePlain();
    if (fast.bits != plain.bits)
      return state.SkipWithError("the results differ from the plain loops'");
    state.counters["ms"] = fast.milliseconds;
    state.counters["plain_ms"] = plain.milliseconds;
    state.counters["speedup"] = plain.milliseconds / fast.milliseconds;
  }
}

// The speedup is to be at least 3.
void EpochAgainstScalarBackward(benchmark::State& state) {
  Compare(state, MeasureEpoch<FullyConnectedLayer>, MeasureEpoch<ScalarBackwardLayer>);
}
BENCHMARK(EpochAgainstScalarBackward)->Apply(benchmarks::Once);

void WindowsAgainstRowByRow(benchmark::State& state) {
  Compare(state, MeasureWindows<FullyConnectedLayer>, MeasureWindows<RowByRowLayer>);
}
BENCHMARK(WindowsAgainstRowByRow)->Apply(benchmarks::Once);

// Only the cost's gradient is to be allocated, once for each sample of the step.
void AllocationsOfAStepAndAWindow(benchmark::State& state) {
  const auto trainer = TrainerOf(TanhNetwork(kWidths), 0.01f);
  const Samples samples = RandomSamples(100, kWidths.front());
  AlignedFloatVector output(kWidths.back());
  // The widths begin and end with 60, so the samples can be their own targets. This first step
  // runs before the counting, which keeps what it allocates out of the figure.
  trainer->TrainSampleBatch(samples, samples);
  while (state.KeepRunning()) {
    const size_t before = benchmarks::AllocationCount();
    trainer->TrainPreparedBatch();
    trainer->Compute(samples[0], output);
    // Taken before the counters are touched, since storing a counter may allocate too.
    const size_t count = benchmarks::AllocationCount() - before;
    if (count > samples.size()) return state.SkipWithError("a pass allocates");
    state.counters["per_sample"] = static_cast<double>(count) / static_cast<double>(samples.size());
  }
}
BENCHMARK(AllocationsOfAStepAndAWindow)->Apply(benchmarks::Once);

}  // namespace
}  // namespace Torv::NN
