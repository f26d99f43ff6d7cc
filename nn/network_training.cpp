// One training step and the evaluation. What strings steps together is in training_epochs.cpp.

#include "nn/network_training.h"

#include <algorithm>

#include "nn/tensor.h"

namespace Torv::NN::Training {
namespace {

ITrainableLayer* AsTrainable(ILayer& layer) {
  return layer.IsTrainable() ? static_cast<ITrainableLayer*>(&layer) : nullptr;
}

}  // namespace

NetworkTraining::NetworkTraining(const std::shared_ptr<NeuralNetwork>& network,
                                 std::shared_ptr<INetworkOptimizer> optimizer,
                                 std::shared_ptr<ICostFunction> cost)
    : NetworkInference(network), optimizer_(std::move(optimizer)), cost_(std::move(cost)) {
  for (const auto& layer : network->Layers()) {
    const ITrainableLayer* trainable = AsTrainable(*layer);
    const AlignedFloatVector zeros(trainable ? trainable->GetParameterCount() : 0);
    layerStates_.push_back({zeros, std::vector(optimizer_->GetStateVectorCount(), zeros)});
  }
}

void NetworkTraining::ResetWorkBuffers() {
  NetworkInference::ResetWorkBuffers();
  trainingContext_.ResetBuffers();
}

void NetworkTraining::ResetLayerWorkBuffers(const std::vector<size_t>& layerIndices) {
  NetworkInference::ResetLayerWorkBuffers(layerIndices);
  trainingContext_.ResetLayerBuffers(layerIndices);
}

void NetworkTraining::AllocateTrainingBuffers(size_t batchSize) {
  if (batch_.inputs.size() == batchSize) return;
  // Emptied first and set last, so that a failed allocation leaves no half-made batch behind.
  batch_ = {};
  trainingContext_.Prepare(Network(), batchSize);
  batch_ = {.inputs = SampleList(batchSize),
            .targets = SampleList(batchSize),
            .outputs = MakeLayerStorage(LayerCount(), batchSize),
            .deltas = MakeLayerStorage(LayerCount(), batchSize),
            .inputDeltas = BatchStorage(batchSize, Network()->GetInputCount())};
}

void NetworkTraining::FillBatch(const SampleList& inputs, const SampleList& targets,
                                size_t batchIndex, bool randomPick) {
  const size_t batchSize = batch_.inputs.size();
  for (size_t j = 0; j < batchSize && !inputs.empty(); ++j) {
    const size_t sample = PickSample(batchIndex * batchSize + j, inputs.size(), randomPick);
    batch_.inputs[j] = inputs[sample];
    batch_.targets[j] = targets.at(sample);
  }
}

float NetworkTraining::TrainPreparedBatch() {
  ForwardBatch();
  const float cost = ComputeCost();
  BackwardPass();
  UpdateWeights();
  return cost;
}

void NetworkTraining::ForwardBatch() {
  if (!CheckBatch()) return;
  ForwardPass(batch_.inputs, batch_.outputs, trainingContext_);
}

float NetworkTraining::ComputeCost() {
  if (!CheckBatch()) return 0;
  float sum = 0;
  for (size_t j = 0; j < batch_.targets.size(); ++j) {
    const AlignedFloatVector& output = batch_.outputs.back()[j];
    sum += cost_->Cost(output, *batch_.targets[j]);
    batch_.deltas.back()[j] = cost_->Gradient(output, *batch_.targets[j]);
  }
  return sum / static_cast<float>(batch_.targets.size());
}

void NetworkTraining::BackwardPass() {
  if (!CheckBatch()) return;
  for (size_t i = LayerCount(); i-- > 0;) {
    const ConstBatch inputs = i > 0 ? batch_.outputs[i - 1].Pointers() : ConstBatch(batch_.inputs);
    const BatchStorage& prevDeltas = i > 0 ? batch_.deltas[i - 1] : batch_.inputDeltas;
    trainingContext_.layerIndex = i;
    Layer(i).Backward(inputs, batch_.outputs[i].Pointers(), batch_.deltas[i].Pointers(),
                      prevDeltas.Pointers(), layerStates_[i].gradientSum, trainingContext_);
  }
}

void NetworkTraining::UpdateWeights() {
  if (!HasBatch()) return;
  const float perSample = 1 / static_cast<float>(batch_.inputs.size());
  for (size_t i = 0; i < LayerCount(); ++i) {
    ITrainableLayer* layer = AsTrainable(Layer(i));
    if (!layer) continue;
    AlignedFloatVector& gradient = layerStates_[i].gradientSum;
    for (float& element : gradient) element *= perSample;
    optimizer_->Update(gradient, layerStates_[i].optimizerState);
    layer->UpdateParameters(gradient);
    std::fill(gradient.begin(), gradient.end(), 0.0f);
  }
}

float NetworkTraining::EvaluateSample(const AlignedFloatVector& input,
                                      const AlignedFloatVector& target,
                                      AlignedFloatVector& output) {
  if (LayerCount() == 0) return 0;
  const AlignedFloatVector& result = RunSample(input);
  const float cost = cost_->Cost(result, target);
  output = result;
  return cost;
}

size_t NetworkTraining::Evaluate(const SampleList& inputs, const std::vector<size_t>& labels,
                                 const SampleList& targets, float* meanCost) {
  if (LayerCount() == 0 || inputs.empty()) {
    if (meanCost) *meanCost = 0;
    return 0;
  }
  RequireFit(inputs, targets);
  RequireLabels(labels, inputs.size());
  size_t correct = 0;
  float sum = 0;
  for (size_t i = 0; i < inputs.size(); ++i) {
    const AlignedFloatVector& output = RunSample(*inputs[i]);
    sum += cost_->Cost(output, *targets[i]);
    correct += ArgMax(output) == labels[i];
  }
  if (meanCost) *meanCost = sum / static_cast<float>(inputs.size());
  return correct;
}

size_t NetworkTraining::EvaluateSamples(const std::vector<AlignedFloatVector>& inputs,
                                        const std::vector<size_t>& labels,
                                        const std::vector<AlignedFloatVector>& targets,
                                        float* meanCost) {
  return Evaluate(PointersTo(inputs), labels, PointersTo(targets), meanCost);
}

bool NetworkTraining::CheckBatch() const {
  RequireFit(batch_.inputs, batch_.targets);
  return HasBatch();
}

void NetworkTraining::RequireFit(ConstBatch inputs, ConstBatch targets) const {
  if (LayerCount() == 0) return;
  RequireSamples(inputs, inputs.size(), Layer(0).inputCount);
  RequireSamples(targets, inputs.size(), Layer(LayerCount() - 1).outputCount);
}

}  // namespace Torv::NN::Training
