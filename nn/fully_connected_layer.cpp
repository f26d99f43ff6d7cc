#include "nn/fully_connected_layer.h"

#include <algorithm>
#include <array>

#include "nn/tensor.h"
#include "nn/vector_tools.h"

namespace Torv::NN {
namespace {

// The backward pass takes its terms in groups whose rows stay in the first-level cache while
// every sum runs over them. Each sum still meets its terms in ascending order.
constexpr size_t kGroup = 60;

template <class Body>
void ForEachGroup(size_t total, Body body) {
  for (size_t first = 0; first < total; first += kGroup)
    body(first, std::min(kGroup, total - first));
}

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
  ForEachGroup(inputs.size(), [&](size_t first, size_t count) {
    const ConstBatch groupDeltas = deltas.subspan(first, count);
    WriteInputGradient(groupDeltas, prevDeltas.subspan(first, count));
    AddParameterGradient(inputs.subspan(first, count), groupDeltas, gradientSum.data());
  });
}

// A sample's gradient is the sum of the weight rows, each scaled by its output's delta.
void FullyConnectedLayer::WriteInputGradient(ConstBatch deltas, Batch prevDeltas) const {
  std::array<const float*, kGroup> rows, factors;
  std::array<float*, kGroup> sums;
  for (size_t s = 0; s < deltas.size(); ++s) {
    sums[s] = prevDeltas[s]->data();
    std::fill_n(sums[s], inputCount, 0.0f);
  }
  ForEachGroup(outputCount, [&](size_t first, size_t count) {
    for (size_t j = 0; j < count; ++j) rows[j] = Weights() + (first + j) * inputCount;
    for (size_t s = 0; s < deltas.size(); ++s) factors[s] = deltas[s]->data() + first;
    gVectorTools->AddScaledRows(
        {rows.data(), count, factors.data(), sums.data(), deltas.size(), inputCount});
  });
}

// A weight row's gradient is the sum of the inputs, each scaled by its delta for that row.
void FullyConnectedLayer::AddParameterGradient(ConstBatch inputs, ConstBatch deltas,
                                               float* gradientSum) const {
  std::array<const float*, kGroup> rows, factors;
  std::array<float*, kGroup> sums;
  float deltasByOutput[kGroup][kGroup];
  for (size_t s = 0; s < inputs.size(); ++s) {
    rows[s] = inputs[s]->data();
    gVectorTools->Add(deltas[s]->data(), gradientSum + WeightCount(), outputCount);
  }
  ForEachGroup(outputCount, [&](size_t first, size_t count) {
    for (size_t s = 0; s < inputs.size(); ++s) {
      for (size_t j = 0; j < count; ++j) deltasByOutput[j][s] = (*deltas[s])[first + j];
    }
    for (size_t j = 0; j < count; ++j) {
      factors[j] = deltasByOutput[j];
      sums[j] = gradientSum + (first + j) * inputCount;
    }
    gVectorTools->AddScaledRows(
        {rows.data(), inputs.size(), factors.data(), sums.data(), count, inputCount});
  });
}

}  // namespace Torv::NN
