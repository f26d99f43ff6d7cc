#pragma once

#include <memory>
#include <vector>

#include "nn/aligned_vector.h"

namespace Torv::NN {

class NeuralNetwork;

// Tells a layer whether it runs for training, and owns the scratch memory it asked for.
struct ExecutionContext {
  explicit ExecutionContext(bool forTraining) : training(forTraining) {}

  // Replaces the work buffers by zeroed ones for `sampleCount` samples. Throws std::bad_alloc,
  // and is then left without any.
  void Prepare(const std::shared_ptr<NeuralNetwork>& network, size_t sampleCount);
  void Release() { workBuffers.clear(); }

  // Nothing else zeroes a buffer: it keeps what its layer left there.
  void ResetBuffers();
  void ResetLayerBuffers(const std::vector<size_t>& layerIndices);

  // A buffer of the layer being called.
  AlignedFloatVector& WorkBuffer(size_t buffer, size_t sample) {
    return workBuffers[layerIndex][buffer][sample];
  }

  // By buffer, then by sample.
  using LayerBuffers = std::vector<std::vector<AlignedFloatVector>>;

  const bool training;
  size_t layerIndex = 0;  // set by the caller before each call of a layer
  std::vector<LayerBuffers> workBuffers;
};

}  // namespace Torv::NN
