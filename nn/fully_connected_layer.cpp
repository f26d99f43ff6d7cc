#include "nn/fully_connected_layer.h"

#include <algorithm>
#include <array>

#include "nn/tensor.h"
#include "nn/vector_tools.h"

namespace Torv::NN {
namespace {

// The backward pass takes its terms in groups whose rows stay in the first-level cache while
// every sum runs over them. Each sum still meets its terms in ascending order.
constexpr size_t kGroup = 32;

}  // namespace

FullyConnectedLayer::FullyConnectedLayer(size_t inputs, size_t outputs)
    : WeightedLayer(LayerType::FullyConnected, inputs, outputs) {
  CreateParameters(ElementCount({inputs, outputs}), outputs, inputs);
}

void FullyConnectedLayer::SetSizes(size_t inputs, size_t outputs) {
  if (inputs == inputCount && outputs == outputCount) return;
  CreateParameters(ElementCount({inputs, outputs}), outputs, inputs);
  ILayer::SetSizes(inputs, outputs);
}

void FullyConnectedLayer::Forward(ConstBatch inputs, Batch outputs, ExecutionContext&) {
  ForEachIndex(inputs.size(), [&](size_t s) {
    float* output = outputs[s]->data();
    gVectorTools->DotRows(inputs[s]->data(), Weights(), outputCount, output, inputCount);
    gVectorTools->Add(Biases(), output, outputCount);
  });
}

void FullyConnectedLayer::Backward(ConstBatch inputs, ConstBatch, ConstBatch deltas,
                                   Batch prevDeltas, AlignedFloatVector& gradientSum,
                                   ExecutionContext&) {
  WriteInputGradient(deltas, prevDeltas.first(inputs.size()));
  for (size_t first = 0; first < inputs.size(); first += kGroup) {
    const size_t count = std::min(kGroup, inputs.size() - first);
    AddParameterGradient(inputs.subspan(first, count), deltas.subspan(first, count),
                         gradientSum.data());
  }
}

// A sample's gradient is the sum of the weight rows, each scaled by its output's delta.
void FullyConnectedLayer::WriteInputGradient(ConstBatch deltas, Batch prevDeltas) const {
  for (AlignedFloatVector* gradient : prevDeltas) std::fill_n(gradient->data(), inputCount, 0.0f);
  std::array<const float*, kGroup> rows;
  for (size_t first = 0; first < outputCount; first += kGroup) {
    const size_t count = std::min(kGroup, outputCount - first);
    for (size_t j = 0; j < count; ++j) rows[j] = Weights() + (first + j) * inputCount;
    ForEachIndex(prevDeltas.size(), [&](size_t s) {
      gVectorTools->AddScaledRows(rows.data(), deltas[s]->data() + first, count,
                                  prevDeltas[s]->data(), inputCount);
    });
  }
}

// For one group of samples. A weight row's gradient is the sum of the inputs, each scaled by its
// delta for that row's output.
void FullyConnectedLayer::AddParameterGradient(ConstBatch inputs, ConstBatch deltas,
                                               float* gradientSum) const {
  std::array<const float*, kGroup> rows;
  std::array<float, kGroup> factors;
  for (size_t s = 0; s < inputs.size(); ++s) {
    rows[s] = inputs[s]->data();
    gVectorTools->Add(deltas[s]->data(), gradientSum + WeightCount(), outputCount);
  }
  ForEachIndex(outputCount, [&](size_t j) {
    for (size_t s = 0; s < inputs.size(); ++s) factors[s] = (*deltas[s])[j];
    gVectorTools->AddScaledRows(rows.data(), factors.data(), inputs.size(),
                                gradientSum + j * inputCount, inputCount);
  });
}

}  // namespace Torv::NN
