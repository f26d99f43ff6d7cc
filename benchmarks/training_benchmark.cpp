// What the trainer costs beyond the network's own work, at about 50,000 samples.

#include <benchmark/benchmark.h>

#include "benchmarks/heap.h"
#include "benchmarks/ratio.h"
#include "engine/model/network_setup.h"
#include "nn/network_training.h"
#include "nn/vector_tools.h"
#include "tools/stack_generator.h"
#include "training/fc_epochs.h"
#include "training/fc_samples.h"

namespace kro {
namespace {

using benchmarks::MedianMilliseconds;

// The argument is the plate width of a macro model, or 0 for a micro model.
class Training {
 public:
  explicit Training(const benchmark::State& state) {
    Torv::_init_vector_tools();
    engine.MicroMode = state.range() == 0;
    engine.PlateWidth = engine.MicroMode ? 12 : static_cast<int>(state.range());
    engine.MaxErrorRate = 0;
    engine.OutputModelPath = L"model";
    structure = _model_structure(engine).value();
    _create_trainer(engine);
    // Low pictures, so that the memory measured is the samples' and not theirs.
    const int sheets = 10'000 / engine.SampleLength() + 1;
    tools::SavePair(
        tools::MakeStack({.sheets = sheets, .pitch = 1.0 * engine.PlateWidth, .height = 16}),
        "pair");
  }

  void Extract() {
    _extract_train_fc_data(engine, {{5, L"pair.png"}, {5, L"pair_gaps.png"}}, samples);
  }

  void RunEpochs(int count) {
    engine.Iterations = count;
    _train_epochs(engine, samples, structure);
  }

  Engine engine;
  std::string structure;
  Samples samples;
};

// To be at most 1.2. The shuffles, the log lines and the final save are all in it.
void EpochAgainstTrainEpoch(benchmark::State& state) {
  constexpr int kEpochs = 40;
  Training training(state);
  training.Extract();
  auto inputs = Torv::NN::PointersTo(training.samples.inputs);
  auto targets = Torv::NN::PointersTo(training.samples.targets);
  Torv::NN::ShuffleSamples(inputs, targets);  // As scattered in memory as a real epoch's.
  while (state.KeepRunning()) {
    std::vector<double> ratios;
    for (int round = 0; round < 5; ++round) {
      const double bare = MedianMilliseconds(1, [&] {
        for (int i = 0; i < kEpochs; ++i)
          training.engine.Trainer->TrainEpoch(inputs, targets, 1024);
      });
      ratios.push_back(MedianMilliseconds(1, [&] { training.RunEpochs(kEpochs); }) / bare);
    }
    state.counters["ratio"] = _upper_median(ratios);
    state.counters["samples"] = static_cast<double>(inputs.size());
  }
}
BENCHMARK(EpochAgainstTrainEpoch)->Arg(0)->Arg(30)->Arg(12)->Apply(benchmarks::Once);

// The peak, as a share of twice the samples' floats plus the batch buffers: to be at most 1.
void MemoryAgainstItsBound(benchmark::State& state) {
  Training training(state);
  training.Extract();  // The first picture read brings in the codecs.
  training.samples = {};
  while (state.KeepRunning()) {
    const size_t peak = benchmarks::PeakBytesOf([&] {
      training.Extract();
      training.RunEpochs(2);
    });
    const size_t length = training.engine.SampleLength();
    const size_t sampleFloats = 2 * training.samples.inputs.size() * length;
    const size_t batchFloats = 1024 * 19 * length;  // Nine lengths of outputs, ten of deltas.
    state.counters["share"] = static_cast<double>(peak) /
                              static_cast<double>(sizeof(float) * (2 * sampleFloats + batchFloats));
  }
}
BENCHMARK(MemoryAgainstItsBound)->Arg(0)->Arg(30)->Arg(12)->Apply(benchmarks::Once);

}  // namespace
}  // namespace kro
