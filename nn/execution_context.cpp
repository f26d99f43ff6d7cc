#include "nn/execution_context.h"

#include <algorithm>
#include <new>

#include "nn/neural_network.h"

namespace Torv::NN {
namespace {

AlignedFloatVector ZeroedBuffer(size_t bytes) {
  const size_t floats = bytes / sizeof(float) + (bytes % sizeof(float) != 0);
  if (floats > AlignedFloatVector().max_size()) throw BadAllocation();
  return AlignedFloatVector(floats);
}

void Zero(ExecutionContext::LayerBuffers& buffers) {
  for (auto& samples : buffers) {
    for (AlignedFloatVector& buffer : samples) std::fill(buffer.begin(), buffer.end(), 0.0f);
  }
}

}  // namespace

void ExecutionContext::Prepare(const std::shared_ptr<NeuralNetwork>& network, size_t sampleCount) {
  Release();
  std::vector<LayerBuffers> prepared;
  for (const auto& layer : network->Layers()) {
    LayerBuffers& buffers = prepared.emplace_back();
    for (const size_t bytes : layer->GetWorkBufferSizes(training)) {
      buffers.emplace_back(sampleCount, ZeroedBuffer(bytes));
    }
  }
  workBuffers = std::move(prepared);
}

void ExecutionContext::ResetBuffers() {
  for (LayerBuffers& buffers : workBuffers) Zero(buffers);
}

void ExecutionContext::ResetLayerBuffers(const std::vector<size_t>& layerIndices) {
  // A trainer's context has no layers yet before its first batch.
  for (const size_t index : layerIndices) {
    if (index < workBuffers.size()) Zero(workBuffers[index]);
  }
}

}  // namespace Torv::NN
