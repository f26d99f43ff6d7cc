/*
 * Builds the random samples, small networks and trainers that the tests share. Chain is the base
 * of the network builders and sets up the vector tools before a network runs. Random values come
 * from one global generator, so they depend on the seed and on the order of calls.
 * ScalarBackwardLayer can take the place of the normal layer in TanhNetwork, to give reference
 * parameters for a comparison through ParameterBits.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "nn/activations.h"
#include "nn/fully_connected_layer.h"
#include "nn/network_training.h"
#include "nn/vector_tools.h"
#include "platform/random.h"

// Networks and samples for the library's tests and its benchmark.
namespace Torv::NN {

using Samples = std::vector<AlignedFloatVector>;

// Between -1 and 1.
inline AlignedFloatVector RandomVector(size_t length) {
  AlignedFloatVector values(length);
  // Random gives 0 to 32767, so the ends are -1 and 32767 / 16383.5 - 1 = 1; a draw of 41 gives
  // about -0.9975.
  for (float& value : values) value = static_cast<float>(platform::Random()) / 16383.5f - 1;
  return values;
}

inline Samples RandomSamples(size_t count, size_t length) {
  Samples samples(count);
  for (AlignedFloatVector& sample : samples) sample = RandomVector(length);
  return samples;
}

// For comparisons that tell the two zeros apart and find NaN equal to itself.
inline std::vector<uint32_t> Bits(std::span<const float> values) {
  std::vector<uint32_t> bits;
  for (const float value : values) bits.push_back(std::bit_cast<uint32_t>(value));
  return bits;
}

inline std::shared_ptr<NeuralNetwork> Chain(const std::vector<std::shared_ptr<ILayer>>& layers) {
  _init_vector_tools();
  auto network = std::make_shared<NeuralNetwork>();
  // AddLayer gives activations their sizes and drops a layer that does not fit the one before, so
  // the network can end up shorter than the list.
  for (const auto& layer : layers) network->AddLayer(layer);
  return network;
}

// Fully-connected layers of these widths with Tanh between them, the same at every call.
template <class Dense = FullyConnectedLayer>
std::shared_ptr<NeuralNetwork> TanhNetwork(const std::vector<size_t>& widths) {
  // Restarts the global generator, so samples drawn after this call follow from the seed as well.
  platform::SeedRandom(1);
  auto network = Chain({});
  for (size_t i = 1; i < widths.size(); ++i) {
    if (i > 1) network->AddLayer(std::make_shared<TanhActivation>());
    network->AddLayer(std::make_shared<Dense>(widths[i - 1], widths[i]));
  }
  return network;
}

inline std::shared_ptr<FullyConnectedLayer> DenseWith(size_t inputs, size_t outputs,
                                                      const AlignedFloatVector& parameters) {
  // The constructor draws random weights, which moves the generator on although they are
  // overwritten next.
  auto layer = std::make_shared<FullyConnectedLayer>(inputs, outputs);
  layer->SetParameters(parameters);
  return layer;
}

inline std::shared_ptr<Training::NetworkTraining> TrainerOf(
    const std::shared_ptr<NeuralNetwork>& network, float learningRate) {
  return std::make_shared<Training::NetworkTraining>(
      network, std::make_shared<Training::NesterovMomentumOptimizer>(learningRate),
      std::make_shared<Training::MSECost>());
}

inline std::vector<uint32_t> ParameterBits(const NeuralNetwork& network) {
  AlignedFloatVector all;
  for (const auto& layer : network.Layers()) {
    // The cast below holds only for trainable layers.
    if (!layer->IsTrainable()) continue;
    const AlignedFloatVector own = static_cast<const ITrainableLayer&>(*layer).GetParameters();
    all.insert(all.end(), own.begin(), own.end());
  }
  return Bits(all);
}

// The backward pass as plain loops, which the real one must match bit for bit.
class ScalarBackwardLayer : public FullyConnectedLayer {
 public:
  using FullyConnectedLayer::FullyConnectedLayer;

  void Backward(ConstBatch inputs, ConstBatch, ConstBatch deltas, Batch prevDeltas,
                AlignedFloatVector& gradientSum, ExecutionContext&) override {
    const size_t n = inputCount;
    const size_t m = outputCount;
    for (size_t s = 0; s < inputs.size(); ++s) {
      for (size_t k = 0; k < n; ++k) {
        // Float additions round, so the outputs must be added in ascending order to give equal
        // bits.
        float sum = 0;
        for (size_t j = 0; j < m; ++j) sum += (*deltas[s])[j] * Weights()[j * n + k];
        (*prevDeltas[s])[k] = sum;
      }
    }
    for (size_t j = 0; j < m; ++j) {
      // Each weight collects its samples in batch order, on top of what gradientSum already holds.
      for (size_t s = 0; s < inputs.size(); ++s) {
        for (size_t k = 0; k < n; ++k) gradientSum[j * n + k] += (*deltas[s])[j] * (*inputs[s])[k];
      }
    }
    // The biases follow the n * m weights.
    for (size_t s = 0; s < inputs.size(); ++s) {
      for (size_t j = 0; j < m; ++j) gradientSum[n * m + j] += (*deltas[s])[j];
    }
  }
};

}  // namespace Torv::NN
