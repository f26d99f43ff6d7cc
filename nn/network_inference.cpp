#include "nn/network_inference.h"

#include <stdexcept>

#include "nn/tensor.h"

namespace Torv::NN {

NetworkInference::NetworkInference(const std::shared_ptr<NeuralNetwork>& network)
    : network_(network), layerOutputs_(MakeLayerStorage(network->GetLayerCount(), 1)) {
  inferenceContext_.Prepare(network_, 1);
}

void NetworkInference::ResetWorkBuffers() { inferenceContext_.ResetBuffers(); }

void NetworkInference::ResetLayerWorkBuffers(const std::vector<size_t>& layerIndices) {
  inferenceContext_.ResetLayerBuffers(layerIndices);
}

void NetworkInference::ForwardPass(ConstBatch inputs, const std::vector<BatchStorage>& outputs,
                                   ExecutionContext& context) {
  if (inputs.empty()) return;
  RequireSamples(inputs, inputs.size(), network_->GetInputCount());
  for (size_t i = 0; i < LayerCount(); ++i) {
    context.layerIndex = i;
    Layer(i).Forward(inputs, outputs[i].Pointers(), context);
    inputs = outputs[i].Pointers();
  }
}

void NetworkInference::Compute(const AlignedFloatVector& input, AlignedFloatVector& output) {
  if (LayerCount() > 0) output = RunSample(input);
}

size_t NetworkInference::Classify(const AlignedFloatVector& input) {
  return LayerCount() > 0 ? ArgMax(RunSample(input)) : 0;
}

size_t NetworkInference::Test(const std::vector<AlignedFloatVector>& inputs,
                              const std::vector<size_t>& labels) {
  if (LayerCount() == 0) return 0;
  RequireLabels(labels, inputs.size());
  size_t correct = 0;
  for (size_t i = 0; i < inputs.size(); ++i) correct += Classify(inputs[i]) == labels[i];
  return correct;
}

std::vector<BatchStorage> NetworkInference::MakeLayerStorage(size_t layerCount,
                                                             size_t sampleCount) const {
  std::vector<BatchStorage> storage;
  storage.reserve(layerCount);
  for (size_t i = 0; i < layerCount; ++i) storage.emplace_back(sampleCount, Layer(i).outputCount);
  return storage;
}

const AlignedFloatVector& NetworkInference::RunSample(const AlignedFloatVector& input) {
  const AlignedFloatVector* const inputs[] = {&input};
  ForwardPass(inputs, layerOutputs_, inferenceContext_);
  return layerOutputs_.back()[0];
}

void NetworkInference::RequireLabels(const std::vector<size_t>& labels, size_t count) {
  if (labels.size() != count) throw std::invalid_argument("every sample needs one label");
}

}  // namespace Torv::NN
